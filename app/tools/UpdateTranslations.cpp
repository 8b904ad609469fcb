// Brings a translation file in step with the program's tables: every text of the string table,
// the menu layout and the dialog templates is there once, with the translation it had; texts
// gone from the tables are dropped. Lists what still needs a translation.
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <set>
#include <utility>

#include "ProgramTextCatalogue.h"
#include "TranslationFile.h"

namespace {

void Print(std::FILE* stream, const char* label, const TranslationFile::Message& message) {
    std::fprintf(stream, "%s [%s] %s: %s\n", label, message.where.c_str(), message.context.c_str(),
                 message.source.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.ts\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    std::vector<TranslationFile::Message> existing;
    QString error;
    if (QFileInfo::exists(path)) {
        auto read = TranslationFile::Read(path, error);
        if (!read) {
            std::fprintf(stderr, "%s: %s; the file is left as it is\n", argv[1],
                         error.toLocal8Bit().constData());
            return 1;
        }
        existing = std::move(*read);
    }
    const std::vector<TranslationFile::Message> merged =
        TranslationFile::Merge(ProgramTextCatalogue::Entries(), existing);
    std::set<std::pair<std::string, std::string>> kept;
    for (const TranslationFile::Message& message : merged) {
        kept.insert({message.context, message.source});
        if (!message.finished) Print(stdout, "untranslated", message);
    }
    for (const TranslationFile::Message& message : existing) {
        if (kept.count({message.context, message.source}) == 0) Print(stdout, "dropped", message);
    }
    if (!TranslationFile::Write(path, merged, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
