#pragma once

#include <QIcon>
#include <QImage>
#include <vector>

// Cuts a toolbar's picture strip into one icon per button, the background grey left transparent
// so that the buttons' own face shows through.
class CToolBarImage {
public:
    // The strip's background, drawn where the button face belongs.
    static constexpr QRgb kButtonFace = 0xC0C0C0;

    // One icon per whole `buttonWidth` x `buttonHeight` picture, left to right; none when the
    // strip is empty, lower than a button, or narrower than one button.
    static std::vector<QIcon> SplitToolbarStrip(const QImage& strip, int buttonWidth,
                                                int buttonHeight);
};
