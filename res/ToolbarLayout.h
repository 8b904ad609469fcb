#pragma once

#include <cstddef>
#include <vector>

// An entry of the toolbar: a button with its picture's index in the toolbar bitmap, or a
// separator (id ID_SEPARATOR, no picture).
struct ToolbarButton {
    unsigned id;
    int image;  // -1 for a separator

    bool IsSeparator() const { return image < 0; }
};

// The toolbar IDR_MAINFRAME: its entries from the left, and the bitmap that holds one 16 x 15
// picture per button, side by side in button order. Beside it the tool bar of the editing
// tools, one button for each, with a bitmap of its own in the same manner.
class ToolbarLayout {
public:
    static constexpr int kButtonWidth = 16;
    static constexpr int kButtonHeight = 15;

    static const std::vector<ToolbarButton>& Buttons();
    static const std::vector<ToolbarButton>& ToolButtons();
};
