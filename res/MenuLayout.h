#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "AcceleratorTable.h"

// Whether an item's shortcut column shows its command's first accelerator. Some commands have
// keys that their item does not show.
enum class MenuKey { Hidden, Shown };

// An entry of a pop-up: a command with its text, a separator (id ID_SEPARATOR, no text), or a
// submenu (id ID_SEPARATOR too, with its text and its own items). The key is never written here:
// the accelerator table holds it, and ShownText adds it.
struct MenuItem {
    unsigned id;
    std::string_view text;  // before the shortcut column
    MenuKey key = MenuKey::Hidden;
    std::string_view afterKey = {};  // what follows the key in its column, such as a mnemonic
    std::vector<MenuItem> submenu = {};

    bool IsSeparator() const;
    bool IsSubmenu() const;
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
    // The item that sends id, or null when no item does; submenus are searched too.
    static const MenuItem* FindItem(unsigned id);
    // The pop-up of the menu bar holding the item that sends id (in a submenu of it too), or null.
    static const MenuPopup* FindPopup(unsigned id);

    // The item's text as the menu shows it: for an item that shows its key, a tab, then the
    // first of the command's accelerators, then what follows the key. Without an accelerator
    // there is no shortcut column.
    static std::string ShownText(const MenuItem& item,
                                 const std::vector<Accelerator>& accelerators);
    // With the window's accelerators and the map pane's keys.
    static std::string ShownText(const MenuItem& item);
};
