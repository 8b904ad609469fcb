#include "AcceleratorTable.h"

#include "resource.h"

const std::vector<Accelerator>& AcceleratorTable::Entries() {
    static const std::vector<Accelerator> entries = {
        {AccelKey::N, kAccelCtrl, ID_FILE_NEW},
        {AccelKey::O, kAccelCtrl, ID_FILE_OPEN},
        {AccelKey::S, kAccelCtrl, ID_FILE_SAVE},
        {AccelKey::P, kAccelCtrl, ID_FILE_PRINT},
        {AccelKey::Z, kAccelCtrl, ID_EDIT_UNDO},
        {AccelKey::X, kAccelCtrl, ID_EDIT_CUT},
        {AccelKey::C, kAccelCtrl, ID_EDIT_COPY},
        {AccelKey::V, kAccelCtrl, ID_EDIT_PASTE},
        {AccelKey::Backspace, kAccelAlt, ID_EDIT_UNDO},
        {AccelKey::Delete, kAccelShift, ID_EDIT_CUT},
        {AccelKey::Insert, kAccelCtrl, ID_EDIT_COPY},
        {AccelKey::Insert, kAccelShift, ID_EDIT_PASTE},
        {AccelKey::F6, kAccelNoModifier, ID_NEXT_PANE},
        {AccelKey::F6, kAccelShift, ID_PREV_PANE},
        {AccelKey::Y, kAccelCtrl, ID_EDIT_REDO},
        {AccelKey::Z, kAccelCtrl | kAccelShift, ID_EDIT_REDO},
        // The plus key may be typed with or without Shift; the keypad's keys match these too.
        {AccelKey::Equal, kAccelCtrl, ID_VIEW_ZOOM_IN},
        {AccelKey::Plus, kAccelCtrl, ID_VIEW_ZOOM_IN},
        {AccelKey::Equal, kAccelCtrl | kAccelShift, ID_VIEW_ZOOM_IN},
        {AccelKey::Minus, kAccelCtrl, ID_VIEW_ZOOM_OUT},
        {AccelKey::Zero, kAccelCtrl, ID_VIEW_ZOOM_RESET},
        {AccelKey::A, kAccelCtrl, ID_EDIT_SELECT_ALL},
    };
    return entries;
}

const std::vector<Accelerator>& AcceleratorTable::MapPaneEntries() {
    static const std::vector<Accelerator> entries = {
        {AccelKey::Escape, kAccelNoModifier, ID_DROP_HELD},
        {AccelKey::B, kAccelNoModifier, ID_TOOL_BRUSH},
        {AccelKey::R, kAccelNoModifier, ID_TOOL_RECTANGLE_FILL},
        {AccelKey::F, kAccelNoModifier, ID_TOOL_REGION_FILL},
        {AccelKey::S, kAccelNoModifier, ID_TOOL_SELECT},
        {AccelKey::Delete, kAccelNoModifier, ID_EDIT_CLEAR},
        {AccelKey::X, kAccelNoModifier, ID_STAMP_FLIP_HORIZONTAL},
        {AccelKey::Y, kAccelNoModifier, ID_STAMP_FLIP_VERTICAL},
        {AccelKey::Z, kAccelNoModifier, ID_STAMP_TURN_CLOCKWISE},
        {AccelKey::Z, kAccelShift, ID_STAMP_TURN_COUNTERCLOCKWISE},
        {AccelKey::D, kAccelNoModifier, ID_STAMP_RANDOM},
    };
    return entries;
}

// Keeps table order, so the order of rows matters to a caller that takes the first: ID_EDIT_UNDO
// gives Ctrl+Z, then Alt+Backspace. A command without a row gives an empty vector.
std::vector<Accelerator> AcceleratorTable::For(unsigned command) {
    std::vector<Accelerator> found;
    for (const Accelerator& a : Entries()) {
        if (a.command == command) found.push_back(a);
    }
    return found;
}

std::string_view AcceleratorTable::KeyName(AccelKey key) {
    switch (key) {
        case AccelKey::C:
            return "C";
        case AccelKey::N:
            return "N";
        case AccelKey::O:
            return "O";
        case AccelKey::P:
            return "P";
        case AccelKey::S:
            return "S";
        case AccelKey::V:
            return "V";
        case AccelKey::X:
            return "X";
        case AccelKey::Y:
            return "Y";
        case AccelKey::Z:
            return "Z";
        case AccelKey::Backspace:
            return "Backspace";
        case AccelKey::Delete:
            return "Delete";
        case AccelKey::Insert:
            return "Insert";
        case AccelKey::F6:
            return "F6";
        case AccelKey::Equal:
            return "=";
        case AccelKey::Plus:
            return "+";
        case AccelKey::Minus:
            return "-";
        case AccelKey::Zero:
            return "0";
        case AccelKey::B:
            return "B";
        case AccelKey::F:
            return "F";
        case AccelKey::R:
            return "R";
        case AccelKey::Escape:
            return "Esc";
        case AccelKey::A:
            return "A";
        case AccelKey::D:
            return "D";
    }
    return {};
}

std::string AcceleratorTable::ModifierText(unsigned modifiers) {
    std::string text;
    if (modifiers & kAccelCtrl) text += "Ctrl+";
    if (modifiers & kAccelShift) text += "Shift+";
    if (modifiers & kAccelAlt) text += "Alt+";
    return text;
}

std::string AcceleratorTable::Text(const Accelerator& accelerator) {
    return ModifierText(accelerator.modifiers) + std::string(KeyName(accelerator.key));
}
