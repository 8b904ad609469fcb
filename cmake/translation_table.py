#!/usr/bin/env python3
"""Turns a Qt translation source file (.ts) into the C++ table of EnglishTranslation.

Only finished translations go in, as lrelease -nounfinished leaves them in the editor's .qm:
a translation counts when it has text and no type (unfinished, vanished, obsolete).
The output takes its place only once complete.

usage: translation_table.py IN.ts OUT.cpp
"""

import os
import sys
import xml.etree.ElementTree as ElementTree


def finished_messages(path):
    messages = []
    for context in ElementTree.parse(path).getroot().iter("context"):
        name = context.findtext("name", default="")
        for message in context.iter("message"):
            source = message.findtext("source", default="")
            translation = message.find("translation")
            if translation is None or translation.get("type") or message.get("numerus"):
                continue
            text = translation.text or ""
            if source and text:
                messages.append((name, source, text))
    return messages


def literal(text):
    """A C++ UTF-8 string literal of text, one source line per line of the text."""
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t")
    escaped = escaped.replace("\r", "\\r")
    lines = escaped.split("\n")
    parts = ['"' + line + '\\n"' for line in lines[:-1]]
    if lines[-1] or not parts:
        parts.append('"' + lines[-1] + '"')
    return "\n         ".join(parts)


def table(source_name, messages):
    rows = []
    for context, source, translation in messages:
        rows.append("        {%s,\n         %s,\n         %s}," % (
            literal(context), literal(source), literal(translation)))
    return (
        "// Generated from %s by cmake/translation_table.py; edit the .ts file instead.\n"
        "#include \"EnglishTranslation.h\"\n"
        "\n"
        "const std::vector<EnglishTranslation::Message>& EnglishTranslation::Messages() {\n"
        "    static const std::vector<Message> messages = {\n"
        "%s\n"
        "    };\n"
        "    return messages;\n"
        "}\n" % (source_name, "\n".join(rows)))


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: translation_table.py IN.ts OUT.cpp\n")
        return 2
    try:
        messages = finished_messages(argv[1])
    except (OSError, ElementTree.ParseError) as error:
        sys.stderr.write("%s: %s\n" % (argv[1], error))
        return 1
    text = table(argv[1].replace("\\", "/").split("/")[-1], messages)
    with open(argv[2] + ".new", "w", encoding="utf-8") as out:
        out.write(text)
    os.replace(argv[2] + ".new", argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
