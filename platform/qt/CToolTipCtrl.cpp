/*
 * Runs a tooltip as a small state machine driven by relayed mouse messages and two single-shot
 * timers. A move over a tool goes from Idle to Waiting, the show timer leads to Showing, and the
 * pop timer or a click leads to PoppedDown, from which only a real move starts a new, shorter
 * wait. Leaving the tool or its window returns to Idle. Tools can be added only after Create has
 * made the window, and the last owner and position seen are what the show timer later works from.
 */
#include "CToolTipCtrl.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QStyleHints>
#include <QWidget>

namespace {

// Where the hint goes, from the pointer: below the arrow, as hints usually sit.
const QPoint kHintOffset(2, 20);

int DoubleClickTime() { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); }

bool IsRelayedButton(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_RBUTTONDOWN ||
           message == WM_RBUTTONUP || message == WM_MBUTTONDOWN || message == WM_MBUTTONUP;
}

}  // namespace

// All three delays derive from the double-click interval: at 400 ms the hint waits 400, reshows
// after 80 and stays for 4000.
CToolTipCtrl::CToolTipCtrl()
    : m_initialDelay(DoubleClickTime()),
      m_reshowDelay(DoubleClickTime() / 5),
      m_autoPopDelay(DoubleClickTime() * 10) {
    m_showTimer.setSingleShot(true);
    m_popTimer.setSingleShot(true);
    connect(&m_showTimer, &QTimer::timeout, this, &CToolTipCtrl::ShowHint);
    connect(&m_popTimer, &QTimer::timeout, this, &CToolTipCtrl::PopDown);
}

CToolTipCtrl::~CToolTipCtrl() = default;

bool CToolTipCtrl::Create(QWidget* parent, unsigned /*style*/) {
    if (m_window != nullptr) return true;
    if (parent == nullptr) return false;
    // A window of its own, not a child of the parent, so that it may stick out of it.
    m_window = std::make_unique<QLabel>(nullptr, Qt::ToolTip | Qt::BypassGraphicsProxyWidget);
    m_window->setForegroundRole(QPalette::ToolTipText);
    m_window->setBackgroundRole(QPalette::ToolTipBase);
    m_window->setAutoFillBackground(true);
    m_window->setFrameShape(QFrame::Box);
    m_window->setMargin(2);
    m_window->setAttribute(Qt::WA_ShowWithoutActivating);
    return true;
}

void CToolTipCtrl::DestroyWindow() {
    // Hiding comes first because it stops both timers while the window still exists. The delays
    // and the active flag outlive the window.
    Hide(State::Idle);
    m_window.reset();
    m_tools.clear();
}

void CToolTipCtrl::SetDelayTime(unsigned which, int milliseconds) {
    // A negative value stands for the double-click interval. A timer already running keeps its old
    // interval; the new delay counts from the next start that reads it.
    const int delay = milliseconds < 0 ? DoubleClickTime() : milliseconds;
    switch (which) {
        case TTDT_AUTOMATIC:
            m_initialDelay = delay;
            m_reshowDelay = delay / 5;
            m_autoPopDelay = delay * 10;
            break;
        case TTDT_RESHOW:
            m_reshowDelay = delay;
            break;
        case TTDT_AUTOPOP:
            m_autoPopDelay = delay;
            break;
        case TTDT_INITIAL:
            m_initialDelay = delay;
            break;
        default:
            break;
    }
}

int CToolTipCtrl::GetDelayTime(unsigned which) const {
    switch (which) {
        case TTDT_RESHOW:
            return m_reshowDelay;
        case TTDT_AUTOPOP:
            return m_autoPopDelay;
        case TTDT_INITIAL:
            return m_initialDelay;
        default:
            return -1;
    }
}

bool CToolTipCtrl::AddTool(QWidget* owner, const QString& text, const CRect& rect, unsigned id) {
    if (m_window == nullptr || owner == nullptr) return false;
    for (Tool& tool : m_tools) {
        // Owner and id together identify a tool, so two owners may use the same id. The owner is a
        // QPointer that turns null when its widget is destroyed, so such an entry no longer
        // matches a live widget.
        if (tool.owner == owner && tool.id == id) {
            tool.text = text;
            tool.rect = rect;
            if (IsShowing() && m_owner == owner && m_shownId == id) {
                m_window->setText(text);
                m_window->adjustSize();
            }
            return true;
        }
    }
    m_tools.push_back(Tool{owner, id, text, rect});
    // Qt keeps a filter object only once per watched object, so an owner with several tools still
    // reports each event here once.
    owner->installEventFilter(this);
    return true;
}

bool CToolTipCtrl::eventFilter(QObject* watched, QEvent* event) {
    // Only the owner last recorded counts; a Leave from another tool's window must not end the
    // current wait. The event itself is passed on, not consumed.
    if (event->type() == QEvent::Leave && watched == m_owner) Hide(State::Idle);
    return QObject::eventFilter(watched, event);
}

void CToolTipCtrl::Activate(bool active) {
    if (m_active == active) return;
    m_active = active;
    if (!active) Hide(State::Idle);
}

void CToolTipCtrl::RelayEvent(const MSG* message) {
    if (message == nullptr || m_window == nullptr || !m_active) return;
    const QPoint position(GET_X_LPARAM(message->lParam), GET_Y_LPARAM(message->lParam));
    if (message->message == WM_MOUSEMOVE) {
        OnMouseMove(message->hwnd, position);
    } else if (IsRelayedButton(message->message)) {
        // A click puts the hint away; it comes back shortly after the pointer moves on.
        m_owner = message->hwnd;
        // Recording the click's position lets a following move message at the same spot be
        // recognised as no move, so the hint stays away.
        m_position = position;
        Hide(State::PoppedDown);
    }
}

void CToolTipCtrl::OnMouseMove(QWidget* owner, QPoint position) {
    const Tool* tool = ToolAt(owner, position);
    if (tool == nullptr) {
        Hide(State::Idle);
        return;
    }
    // The same position again is no move: it neither restarts a wait nor brings a hint back.
    const bool moved = owner != m_owner || position != m_position;
    m_owner = owner;
    m_position = position;
    switch (m_state) {
        case State::Idle:
            m_state = State::Waiting;
            m_showTimer.start(m_initialDelay);
            break;
        case State::Waiting:
            // Restarting with the timer's own interval keeps the kind of wait: one begun with the
            // 80 ms reshow delay stays at 80 rather than growing to the initial 400.
            if (moved) m_showTimer.start(m_showTimer.interval());
            break;
        case State::Showing:
            break;
        case State::PoppedDown:
            if (!moved) break;
            m_state = State::Waiting;
            m_showTimer.start(m_reshowDelay);
            break;
    }
}

// Where rectangles overlap, the tool added first wins. The result points into m_tools and is good
// only until that vector changes.
const CToolTipCtrl::Tool* CToolTipCtrl::ToolAt(const QWidget* owner, QPoint position) const {
    for (const Tool& tool : m_tools) {
        if (tool.owner == owner && tool.rect.PtInRect(CPoint(position.x(), position.y()))) {
            return &tool;
        }
    }
    return nullptr;
}

void CToolTipCtrl::ShowHint() {
    if (m_window == nullptr || m_owner == nullptr) return;
    // The tool is looked up again because its text or rectangle may have changed during the wait.
    // Without a text to show, the state falls back to Idle so that a later move can start a new
    // wait.
    const Tool* tool = ToolAt(m_owner, m_position);
    if (tool == nullptr || tool->text.isEmpty()) {
        m_state = State::Idle;
        return;
    }
    m_shownId = tool->id;
    m_window->setText(tool->text);
    m_window->adjustSize();
    // The stored position is in the owner's client coordinates, while a top-level window is placed
    // on the screen: a pointer at screen (100, 50) puts the hint at (102, 70).
    m_window->move(m_owner->mapToGlobal(m_position) + kHintOffset);
    m_window->show();
    m_state = State::Showing;
    m_popTimer.start(m_autoPopDelay);
}

void CToolTipCtrl::PopDown() { Hide(State::PoppedDown); }

// Every way of ending a wait or a hint passes through here, so no timer is left to fire into the
// next state. The caller picks that state: Idle asks for the full initial delay, PoppedDown for a
// move and the reshow delay.
void CToolTipCtrl::Hide(State next) {
    m_showTimer.stop();
    m_popTimer.stop();
    if (m_window != nullptr) m_window->hide();
    m_state = next;
}

// Asks the window itself rather than m_state, so a wait in progress does not count as showing.
bool CToolTipCtrl::IsShowing() const { return m_window != nullptr && m_window->isVisible(); }

QString CToolTipCtrl::CurrentText() const { return IsShowing() ? m_window->text() : QString(); }

QString CToolTipCtrl::ToolText(const QWidget* owner, unsigned id) const {
    for (const Tool& tool : m_tools) {
        if (tool.owner == owner && tool.id == id) return tool.text;
    }
    return QString();
}
