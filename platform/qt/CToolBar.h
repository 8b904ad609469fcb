#pragma once

#include <QImage>
#include <QToolBar>
#include <map>
#include <vector>

class QAction;

// A flat toolbar whose buttons send command ids. Its pictures come from one strip, one per
// button in button order; it tells which button the pointer rests on, for the status bar.
class CToolBar : public QToolBar {
    Q_OBJECT

public:
    explicit CToolBar(QWidget* parent = nullptr);

    // Builds the buttons from the ids (0 is a separator) and the picture strip. False, and no
    // button, when the strip holds fewer pictures than there are buttons.
    bool LoadToolBar(const QImage& strip, int buttonWidth, int buttonHeight,
                     const std::vector<unsigned>& ids);
    // Null for an id that no button sends.
    QAction* ButtonAction(unsigned id) const;
    // The buttons' ids from the left, separators left out.
    const std::vector<unsigned>& ButtonIds() const { return m_ids; }

signals:
    void commandTriggered(unsigned id);
    void buttonHovered(unsigned id);
    void buttonLeft();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<unsigned> m_ids;
    std::map<unsigned, QAction*> m_actions;
    std::map<QObject*, unsigned> m_buttonIds;
};
