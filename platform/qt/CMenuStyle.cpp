#include "CMenuStyle.h"

#include <QPainter>
#include <QStyleOptionMenuItem>

int CMenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const {
    if (hint == SH_Menu_AllowActiveAndDisabled) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void CMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuItem || item == nullptr) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    QStyleOptionMenuItem shown(*item);
    if (shown.checkType != QStyleOptionMenuItem::NotCheckable && !shown.checked) {
        shown.checkType = QStyleOptionMenuItem::NotCheckable;
    }
    // Qt draws no bar under a greyed item, so a keyboard user could not see where they are: the
    // bar is drawn here, and the item's greyed text over it.
    const bool greyedAndActive = (shown.state & State_Selected) && !(shown.state & State_Enabled);
    if (greyedAndActive && shown.menuItemType != QStyleOptionMenuItem::Separator) {
        painter->fillRect(shown.rect, shown.palette.brush(QPalette::Active, QPalette::Highlight));
        shown.state &= ~State_Selected;
    }
    QProxyStyle::drawControl(element, &shown, painter, widget);
}
