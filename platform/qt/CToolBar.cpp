/*
 * Builds icon buttons from one picture strip and reports clicks and hovering as signals.
 * LoadToolBar fills the maps that ButtonAction and eventFilter search, so until it succeeds both
 * find nothing.
 */
#include "CToolBar.h"

#include <QAction>
#include <QEvent>
#include <QToolButton>

#include "CToolBarImage.h"

CToolBar::CToolBar(QWidget* parent) : QToolBar(parent) {
    setMovable(true);
    setFloatable(true);
    setAllowedAreas(Qt::AllToolBarAreas);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

bool CToolBar::LoadToolBar(const QImage& strip, int buttonWidth, int buttonHeight,
                           const std::vector<unsigned>& ids) {
    const std::vector<QIcon> icons =
        CToolBarImage::SplitToolbarStrip(strip, buttonWidth, buttonHeight);
    std::size_t buttons = 0;
    // Separators use no picture: the ids 10, 0, 11 need two. The check comes before the first
    // change, so a failed call adds nothing.
    for (unsigned id : ids) buttons += id != 0 ? 1 : 0;
    if (icons.size() < buttons || buttons == 0) return false;

    setIconSize(QSize(buttonWidth, buttonHeight));
    std::size_t next = 0;
    for (unsigned id : ids) {
        if (id == 0) {
            addSeparator();
            continue;
        }
        // No text: a button without a tooltip string shows no tooltip at all.
        QAction* action = addAction(icons[next++], QString());
        connect(action, &QAction::triggered, this, [this, id] { emit commandTriggered(id); });
        QWidget* button = widgetForAction(action);
        button->installEventFilter(this);
        m_buttonIds[button] = id;
        // If an id occurs twice, the later button's action is the one ButtonAction finds, though
        // both buttons send the id.
        m_actions[id] = action;
        m_ids.push_back(id);
    }
    return true;
}

QAction* CToolBar::ButtonAction(unsigned id) const {
    auto it = m_actions.find(id);
    return it != m_actions.end() ? it->second : nullptr;
}

bool CToolBar::eventFilter(QObject* watched, QEvent* event) {
    auto it = m_buttonIds.find(watched);
    if (it != m_buttonIds.end()) {
        if (event->type() == QEvent::Enter) emit buttonHovered(it->second);
        if (event->type() == QEvent::Leave) emit buttonLeft();
    }
    // Hovering is only observed; the event still goes on, so the button reacts to it as usual.
    return QToolBar::eventFilter(watched, event);
}
