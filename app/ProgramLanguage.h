#pragma once

#include <QString>
#include <QTranslator>
#include <memory>

#include "LanguageChoice.h"

// The translation of the program's texts into one language, installed in the application
// while this object lives. Chinese, the language the tables are written in, needs none.
class ProgramLanguage {
public:
    // The built translation into English, compiled into the program's resources.
    static constexpr const char* kEnglishFile = ":/i18n/tessary2d_en.qm";

    explicit ProgramLanguage(Language language);
    ~ProgramLanguage();
    ProgramLanguage(const ProgramLanguage&) = delete;
    ProgramLanguage& operator=(const ProgramLanguage&) = delete;

    // The language the texts are shown in: Chinese when the translation could not be loaded.
    Language Shown() const { return m_shown; }

    // A string-table text as it reads in that language, whichever one is installed.
    static QString StringIn(Language language, unsigned id);

private:
    std::unique_ptr<QTranslator> m_translator;
    Language m_shown = Language::Chinese;
};
