/*
 * Reads and writes Qt's XML translation source format and merges it with the program's texts. Read
 * descends from TS through context to message and flattens the tree into a list in which each
 * message carries its context; Write rebuilds the context elements from that list. In Merge, the
 * catalogue decides which messages exist and in what order, while the existing file supplies only
 * translations and their finished state.
 */
#include "TranslationFile.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <map>
#include <utility>

namespace {

using Key = std::pair<std::string, std::string>;

// Starts with the reader on the message's start tag and ends on its end tag, where
// readNextStartElement returns false. For that to hold, each branch must consume its child element
// completely.
void ReadMessage(QXmlStreamReader& xml, const std::string& context,
                 std::vector<TranslationFile::Message>& messages) {
    TranslationFile::Message message;
    message.context = context;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText().toStdString();
        } else if (xml.name() == QLatin1String("extracomment")) {
            message.where = xml.readElementText().toStdString();
        } else if (xml.name() == QLatin1String("translation")) {
            // Read before the text, because readElementText moves on to the end tag, which has no
            // attributes.
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            message.translation = xml.readElementText().toStdString();
            // A type of whatever value, such as "unfinished", leaves the message unfinished, and
            // so does an empty translation.
            message.finished = type.isEmpty() && !message.translation.empty();
        } else {
            // Other children are not kept, so reading a file and writing it back drops them.
            xml.skipCurrentElement();
        }
    }
    messages.push_back(std::move(message));
}

void ReadContext(QXmlStreamReader& xml, std::vector<TranslationFile::Message>& messages) {
    std::string context;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("name")) {
            // The name must come before the messages, as each is given the context read so far.
            context = xml.readElementText().toStdString();
        } else if (xml.name() == QLatin1String("message")) {
            ReadMessage(xml, context, messages);
        } else {
            xml.skipCurrentElement();
        }
    }
}

void WriteMessage(QXmlStreamWriter& xml, const TranslationFile::Message& message) {
    xml.writeStartElement(QStringLiteral("message"));
    if (!message.where.empty()) {
        xml.writeTextElement(QStringLiteral("extracomment"), QString::fromStdString(message.where));
    }
    xml.writeTextElement(QStringLiteral("source"), QString::fromStdString(message.source));
    xml.writeStartElement(QStringLiteral("translation"));
    // Finished messages get no type attribute, which is how ReadMessage recognises them.
    if (!message.finished) xml.writeAttribute(QStringLiteral("type"), QStringLiteral("unfinished"));
    xml.writeCharacters(QString::fromStdString(message.translation));
    xml.writeEndElement();
    xml.writeEndElement();
}

}  // namespace

std::optional<std::vector<TranslationFile::Message>> TranslationFile::Read(const QString& path,
                                                                           QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return std::nullopt;
    }
    QXmlStreamReader xml(&file);
    std::vector<Message> messages;
    // An empty file ends here too, having no start element.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("TS")) {
        error = QStringLiteral("not a translation file (no <TS> element)");
        return std::nullopt;
    }
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("context")) {
            ReadContext(xml, messages);
        } else {
            xml.skipCurrentElement();
        }
    }
    // The loops above also stop at malformed XML, so only this check tells a broken file from a
    // complete one. Messages read until then are discarded.
    if (xml.hasError()) {
        error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        return std::nullopt;
    }
    return messages;
}

bool TranslationFile::Write(const QString& path, const std::vector<Message>& messages,
                            QString& error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE TS>"));
    xml.writeStartElement(QStringLiteral("TS"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));
    xml.writeAttribute(QStringLiteral("language"), QStringLiteral("en"));
    xml.writeAttribute(QStringLiteral("sourcelanguage"), QStringLiteral("zh_CN"));
    // The inner loop does the advancing and takes at least one message per round, so this loop
    // ends. Contexts A, A, B give two elements, but A, B, A would give three; equal contexts
    // should stand together, as they do in the catalogue's order.
    for (std::size_t at = 0; at < messages.size();) {
        const std::string& context = messages[at].context;
        xml.writeStartElement(QStringLiteral("context"));
        xml.writeTextElement(QStringLiteral("name"), QString::fromStdString(context));
        for (; at < messages.size() && messages[at].context == context; ++at) {
            WriteMessage(xml, messages[at]);
        }
        xml.writeEndElement();
    }
    // Also closes the TS element, which is still open.
    xml.writeEndDocument();
    // After an XML error commit is not called, and QSaveFile then discards its temporary file.
    if (xml.hasError() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

// Matching is by context and exact source: a text whose source was edited starts without a
// translation, and existing messages that match no text are not carried over.
std::vector<TranslationFile::Message> TranslationFile::Merge(
    const std::vector<ProgramTextCatalogue::Entry>& texts, const std::vector<Message>& existing) {
    std::map<Key, const Message*> known;
    // The map points into existing, which must stay unchanged meanwhile. For a repeated key the
    // last message wins.
    for (const Message& message : existing) known[{message.context, message.source}] = &message;
    std::vector<Message> merged;
    for (const ProgramTextCatalogue::Entry& text : texts) {
        // The place is taken from the catalogue, so a text that has moved gets its new one.
        Message message{text.context, text.source, {}, false, text.where};
        auto it = known.find({text.context, text.source});
        if (it != known.end()) {
            message.translation = it->second->translation;
            message.finished = it->second->finished;
        }
        merged.push_back(std::move(message));
    }
    return merged;
}
