#pragma once

#include <string>
#include <string_view>
#include <vector>

// The keys the accelerator table uses, independent of any toolkit's key codes.
enum class AccelKey {
    C,
    N,
    O,
    P,
    S,
    V,
    X,
    Z,
    Backspace,
    Delete,
    Insert,
    F6,
    Y,
    Equal,
    Plus,
    Minus,
    Zero,
    B,
    F,
    R,
    Escape,
    A,
    D
};

// Modifier bits of an accelerator; several may be combined.
enum AccelModifier : unsigned {
    kAccelNoModifier = 0,
    kAccelShift = 1u << 0,
    kAccelCtrl = 1u << 1,
    kAccelAlt = 1u << 2,
};

struct Accelerator {
    AccelKey key;
    unsigned modifiers;  // AccelModifier bits
    unsigned command;
};

// The accelerator table IDR_MAINFRAME: which key, with which modifiers, sends which command.
class AcceleratorTable {
public:
    // In the table's order.
    static const std::vector<Accelerator>& Entries();
    // The map pane's own keys, single keys that choose the editing tool and move the held
    // stamp. They act only while the map pane or the palette has the keyboard focus, never as
    // the window's accelerators: elsewhere the letters stay letters.
    static const std::vector<Accelerator>& MapPaneEntries();
    // Every accelerator of a command, in the table's order.
    static std::vector<Accelerator> For(unsigned command);

    static std::string_view KeyName(AccelKey key);
    // The modifiers as they stand before a key or a mouse gesture: "Ctrl+Shift+", or empty.
    static std::string ModifierText(unsigned modifiers);
    // The key as people write it, modifiers first: "Ctrl+S", "Shift+F6", "Alt+Backspace".
    static std::string Text(const Accelerator& accelerator);
};
