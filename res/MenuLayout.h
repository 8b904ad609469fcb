#pragma once

#include <string_view>
#include <vector>

// An entry of a pop-up: a command with its text, or a separator (id ID_SEPARATOR, no text).
// A text may hold a tab, after which the shortcut column begins.
struct MenuItem {
    unsigned id;
    std::string_view text;

    bool IsSeparator() const;
};

struct MenuPopup {
    std::string_view text;
    std::vector<MenuItem> items;
};

// The main menu IDR_MAINFRAME: its pop-ups in order, each with its items in order. No item is
// checked or greyed here; update handlers decide that.
class MenuLayout {
public:
    static const std::vector<MenuPopup>& MainMenu();
    // The item that sends id, or null when no item does.
    static const MenuItem* FindItem(unsigned id);
    // The pop-up holding the item that sends id, or null.
    static const MenuPopup* FindPopup(unsigned id);
};
