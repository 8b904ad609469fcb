#pragma once

#include <QProxyStyle>

// The application's style with three changes for menus: greyed items can be reached with the
// arrow keys (so their prompts show from the keyboard too) and show the highlight bar while
// active, and a checkable item draws its check column only while it is checked, like a plain
// item otherwise.
class CMenuStyle : public QProxyStyle {
    Q_OBJECT

public:
    CMenuStyle() = default;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};
