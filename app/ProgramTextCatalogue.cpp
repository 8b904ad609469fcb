/*
 * Gathers the translatable texts by walking the string table, then the menus, then the dialogs,
 * and passing each text to one Collector. The Collector drops empty texts and repeats, so the
 * order of the walk decides which place is recorded for a text that occurs more than once.
 */
#include "ProgramTextCatalogue.h"

#include <set>
#include <utility>

#include "DialogTemplates.h"
#include "MenuLayout.h"
#include "ProgramText.h"
#include "StringTable.h"

namespace {

class Collector {
public:
    void Add(const char* context, std::string source, std::string where) {
        // The insert is also the test: its second member is false when the pair was seen before.
        // The context is part of the pair, so the same word in a menu and in a dialog gives two
        // entries.
        if (source.empty() || !m_seen.insert({context, source}).second) return;
        m_entries.push_back({context, std::move(source), std::move(where)});
    }

    void AddMenuItems(const std::vector<MenuItem>& items, const std::string& where) {
        for (const MenuItem& item : items) {
            if (item.IsSeparator()) continue;
            const std::string label = ProgramText::MenuLabel(item);
            Add(ProgramText::kMenuContext, label, where);
            // The submenu is walked even when its own label was a repeat, and the place grows with
            // each level, as in "menu A > B > C".
            if (item.IsSubmenu()) AddMenuItems(item.submenu, where + " > " + label);
        }
    }

    // Moves the list out of the collector, so it is called last, once everything has been added.
    std::vector<ProgramTextCatalogue::Entry> Take() { return std::move(m_entries); }

private:
    std::set<std::pair<std::string, std::string>> m_seen;
    std::vector<ProgramTextCatalogue::Entry> m_entries;
};

}  // namespace

std::vector<ProgramTextCatalogue::Entry> ProgramTextCatalogue::Entries() {
    Collector collector;
    for (const StringTable::Entry& entry : StringTable::Entries()) {
        collector.Add(ProgramText::kStringContext, std::string(entry.text),
                      "string " + std::to_string(entry.id));
    }
    for (const MenuPopup& popup : MenuLayout::MainMenu()) {
        const std::string where = "menu " + std::string(popup.text);
        collector.Add(ProgramText::kMenuContext, std::string(popup.text), where);
        collector.AddMenuItems(popup.items, where);
    }
    for (const DialogTemplate& dialog : DialogTemplates::All()) {
        const std::string where = "dialog " + std::to_string(dialog.id);
        collector.Add(ProgramText::kDialogContext, dialog.caption, where);
        for (const DialogTemplate::Control& control : dialog.controls) {
            if (ProgramText::IsShownText(control)) {
                collector.Add(ProgramText::kDialogContext, control.text, where);
            }
        }
    }
    return collector.Take();
}
