#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "ProgramTextCatalogue.h"

// The messages of a Qt translation source file (.ts): read, merged with the program's texts,
// and written back, so that the file follows the tables without losing a translation.
class TranslationFile {
public:
    struct Message {
        std::string context;
        std::string source;
        std::string translation;
        bool finished = false;
        std::string where;
    };

    // Null, with error set, when the file cannot be read or is no translation file.
    static std::optional<std::vector<Message>> Read(const QString& path, QString& error);
    // Written into a new file that takes the old one's place only once complete.
    static bool Write(const QString& path, const std::vector<Message>& messages, QString& error);

    // The catalogue's texts in its order, each with the translation it had in existing;
    // the others are left unfinished.
    static std::vector<Message> Merge(const std::vector<ProgramTextCatalogue::Entry>& texts,
                                      const std::vector<Message>& existing);
};
