/*
 * Fetches texts from the program's tables and passes them through Qt's translation under the
 * context of their table. Translate is the common path; prompts, tooltips and document strings are
 * newline-separated fields cut from an already translated string. The source text is itself the
 * lookup key, so it must match the catalogue's exactly.
 */
#include "ProgramText.h"

#include <QCoreApplication>

#include "AcceleratorTable.h"
#include "StringTable.h"
#include "resource.h"

namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Field(const QString& text, int index) {
    // Fields count from 0, and one past the end comes out empty: "a\nb" gives "b" for 1 and
    // nothing for 2.
    return text.section(QLatin1Char('\n'), index, index);
}

}  // namespace

QString ProgramText::Translate(const char* context, std::string_view source) {
    if (source.empty()) return {};
    // A string_view need not end in a zero byte, which translate's const char* needs.
    const std::string terminated(source);
    return QCoreApplication::translate(context, terminated.c_str());
}

QString ProgramText::String(unsigned id) {
    return Translate(kStringContext, StringTable::LoadString(id));
}

std::string ProgramText::Utf8(unsigned id) { return String(id).toStdString(); }

QString ProgramText::Prompt(unsigned commandId) { return Field(String(commandId), 0); }

QString ProgramText::Tooltip(unsigned commandId) { return Field(String(commandId), 1); }

QString ProgramText::DocString(DocTemplateString::Index index) {
    return Field(String(IDR_MAINFRAME), static_cast<int>(index));
}

QString ProgramText::PopupText(const MenuPopup& popup) {
    return Translate(kMenuContext, popup.text);
}

std::string ProgramText::MenuLabel(const MenuItem& item) {
    // The catalogue lists items under this same label, so joining it differently would leave
    // existing translations unfound.
    return std::string(item.text) + std::string(item.afterKey);
}

QString ProgramText::ItemText(const MenuItem& item) {
    const std::string label = MenuLabel(item);
    const QString translated = Translate(kMenuContext, label);
    // An unchanged label counts as untranslated and gets the layout's own text.
    if (translated == FromUtf8(label)) return FromUtf8(MenuLayout::ShownText(item));
    // The key column is what the layout adds between the text and what follows the key.
    MenuItem keyOnly = item;
    keyOnly.text = {};
    keyOnly.afterKey = {};
    return translated + FromUtf8(MenuLayout::ShownText(keyOnly));
}

bool ProgramText::IsShownText(const DialogTemplate::Control& control) {
    return control.kind != DialogTemplate::Kind::Icon && !control.text.empty();
}

DialogTemplate ProgramText::Dialog(const DialogTemplate& dialogTemplate) {
    // Working on a copy keeps the source texts in the caller's template, where they serve as keys
    // for the next call.
    DialogTemplate translated = dialogTemplate;
    translated.caption = Translate(kDialogContext, translated.caption).toStdString();
    for (DialogTemplate::Control& control : translated.controls) {
        if (IsShownText(control)) {
            control.text = Translate(kDialogContext, control.text).toStdString();
        }
    }
    return translated;
}
