#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <memory>
#include <vector>

#include "CRect.h"
#include "WindowMessages.h"

class QLabel;
class QWidget;

// Which delay SetDelayTime sets. TTDT_AUTOMATIC sets all three from one value: the initial
// delay, a fifth of it to reshow, ten times it before the hint pops down.
constexpr unsigned TTDT_AUTOMATIC = 0;
constexpr unsigned TTDT_RESHOW = 1;
constexpr unsigned TTDT_AUTOPOP = 2;
constexpr unsigned TTDT_INITIAL = 3;

// A hint window that shows the text of a tool (a rectangle of its owner's window) near the
// pointer once the pointer has rested over the tool, and hides it again after a while. It
// learns of moves and clicks only from the messages its owner relays; that the pointer left
// the owner's window it notices itself.
class CToolTipCtrl : public QObject {
    Q_OBJECT

public:
    CToolTipCtrl();
    ~CToolTipCtrl() override;

    // Makes the hint window; once it exists, later calls keep it and its tools.
    bool Create(QWidget* parent, unsigned style = 0);
    bool IsCreated() const { return m_window != nullptr; }
    void DestroyWindow();

    void SetDelayTime(unsigned which, int milliseconds);
    int GetDelayTime(unsigned which) const;

    // Adds a tool, or gives the tool of that owner and id its new text and rectangle (also
    // the hint on screen, when it is showing that tool).
    bool AddTool(QWidget* owner, const QString& text, const CRect& rect, unsigned id);
    // An inactive control hides its hint and ignores relayed messages.
    void Activate(bool active);
    bool IsActive() const { return m_active; }
    // Moves, and the presses and releases of the three buttons, in the owner's client
    // coordinates; anything else is ignored.
    void RelayEvent(const MSG* message);

    // What the user sees.
    bool IsShowing() const;
    QString CurrentText() const;
    // The text the tool of that owner and id holds, or an empty string.
    QString ToolText(const QWidget* owner, unsigned id) const;

protected:
    // The pointer leaving a tool's window ends any wait for a hint and puts the hint away,
    // as no relayed message would tell of it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Tool {
        QPointer<QWidget> owner;
        unsigned id = 0;
        QString text;
        CRect rect;
    };
    enum class State { Idle, Waiting, Showing, PoppedDown };

    const Tool* ToolAt(const QWidget* owner, QPoint position) const;
    void OnMouseMove(QWidget* owner, QPoint position);
    void ShowHint();
    void PopDown();
    void Hide(State next);

    std::unique_ptr<QLabel> m_window;
    std::vector<Tool> m_tools;
    QTimer m_showTimer;
    QTimer m_popTimer;
    bool m_active = true;
    State m_state = State::Idle;
    QPointer<QWidget> m_owner;
    QPoint m_position;
    unsigned m_shownId = 0;
    int m_initialDelay;
    int m_reshowDelay;
    int m_autoPopDelay;
};
