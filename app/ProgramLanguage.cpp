/*
 * Installs the English translator for the object's lifetime, and looks up single texts in a given
 * language with a translator of its own that is not installed.
 */
#include "ProgramLanguage.h"

#include <QCoreApplication>

#include "ProgramText.h"
#include "StringTable.h"

ProgramLanguage::ProgramLanguage(Language language) {
    if (language != Language::English) return;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QString::fromLatin1(kEnglishFile))) return;
    // Qt keeps only the pointer, so m_translator must own the object until the destructor has
    // removed it.
    QCoreApplication::installTranslator(translator.get());
    m_translator = std::move(translator);
    m_shown = Language::English;
}

ProgramLanguage::~ProgramLanguage() {
    if (m_translator) QCoreApplication::removeTranslator(m_translator.get());
}

QString ProgramLanguage::StringIn(Language language, unsigned id) {
    const std::string source(StringTable::LoadString(id));
    if (language == Language::English) {
        QTranslator english;
        if (english.load(QString::fromLatin1(kEnglishFile))) {
            const QString text = english.translate(ProgramText::kStringContext, source.c_str());
            // Null means the translation has no entry for this text.
            if (!text.isNull()) return text;
        }
    }
    return QString::fromStdString(source);
}
