#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "DialogTemplate.h"
#include "DocTemplateString.h"
#include "MenuLayout.h"
#include "StringTable.h"

// The program's texts as shown: each table's text passed through Qt's translation, with a
// context per table, where the program turns it into a QString. Without an installed
// translation every text comes out as the table has it.
class ProgramText {
public:
    static constexpr const char* kStringContext = StringTable::kTranslationContext;
    static constexpr const char* kMenuContext = "Menu";
    static constexpr const char* kDialogContext = "Dialog";

    static QString Translate(const char* context, std::string_view source);

    // A string-table entry; Utf8 serves as MessageText's lookup.
    static QString String(unsigned id);
    static std::string Utf8(unsigned id);
    // A command's status-bar prompt and toolbar tooltip, the fields of its translated string.
    static QString Prompt(unsigned commandId);
    static QString Tooltip(unsigned commandId);
    static QString DocString(DocTemplateString::Index index);

    static QString PopupText(const MenuPopup& popup);
    // The item's text with its shortcut column. A translation is made of the item's label
    // (its text and what follows the key); the key column goes after the translated label.
    static QString ItemText(const MenuItem& item);
    static std::string MenuLabel(const MenuItem& item);

    // The template with its caption and control texts translated.
    static DialogTemplate Dialog(const DialogTemplate& dialogTemplate);
    // Whether a control's text is shown as text (an icon control names a resource instead).
    static bool IsShownText(const DialogTemplate::Control& control);
};
