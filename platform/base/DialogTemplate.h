#pragma once

#include <string>
#include <vector>

// A dialog's layout as its resource gives it: caption, size and controls in dialog units.
struct DialogTemplate {
    // The kinds of control. A list view shows rows of read-only text in columns; its text holds
    // the column headings, one a line.
    enum class Kind {
        StaticText,
        Edit,
        DefPushButton,
        PushButton,
        Icon,
        AutoRadioButton,
        ListView
    };

    // Style bits of a control that change how it behaves.
    enum Flags : unsigned {
        kNone = 0,
        kTabStop = 1u << 0,   // reached with Tab
        kGroup = 1u << 1,     // starts a group (of radio buttons, for instance)
        kNoPrefix = 1u << 2,  // '&' is shown as it is
    };

    struct Control {
        Kind kind;
        int id;
        std::string text;  // for an icon control, the icon's resource id in decimal
        int x, y, cx, cy;
        unsigned flags;

        bool Has(Flags flag) const { return (flags & flag) != 0; }
    };

    unsigned id = 0;
    std::string caption;
    int cx = 0, cy = 0;
    int pointSize = 8;
    int weight = 0;                 // 0: the font's own
    std::vector<Control> controls;  // in template order
};
