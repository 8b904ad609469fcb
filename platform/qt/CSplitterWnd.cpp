#include "CSplitterWnd.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QSplitterHandle>

#include <algorithm>

namespace {
constexpr int kKeyStep = 16;
constexpr int kFineKeyStep = 1;
// Warps whose mouse move has not come back yet; a few are enough for keys pressed in a burst.
constexpr int kMaxPendingWarps = 8;
}  // namespace

// The bar between the panes: it draws its part of the active pane's frame over itself.
class CSplitterHandle : public QSplitterHandle {
public:
    CSplitterHandle(Qt::Orientation orientation, CSplitterWnd* parent)
        : QSplitterHandle(orientation, parent), m_splitter(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QSplitterHandle::paintEvent(event);
        QPainter painter(this);
        m_splitter->PaintFocusFrame(this, painter);
    }

private:
    CSplitterWnd* m_splitter;
};

CSplitterWnd::CSplitterWnd(QWidget* parent) : QSplitter(Qt::Vertical, parent) {
    setChildrenCollapsible(true);
    // Room for the focus frame around the panes, so it never covers what they draw.
    setContentsMargins(kFocusFrameWidth, kFocusFrameWidth, kFocusFrameWidth, kFocusFrameWidth);
}

QSplitterHandle* CSplitterWnd::createHandle() { return new CSplitterHandle(orientation(), this); }

void CSplitterWnd::SetActivePane(QWidget* pane) {
    if (pane != nullptr && indexOf(pane) < 0) return;
    m_activePane = pane;
    update();
    for (int i = 0; i < count(); ++i) handle(i)->update();
}

QRect CSplitterWnd::FocusFrameRect() const {
    if (m_activePane == nullptr || m_activePane->isHidden()) return QRect();
    return m_activePane->geometry().adjusted(-kFocusFrameWidth, -kFocusFrameWidth, kFocusFrameWidth,
                                             kFocusFrameWidth);
}

void CSplitterWnd::paintEvent(QPaintEvent* event) {
    QSplitter::paintEvent(event);
    QPainter painter(this);
    PaintFocusFrame(this, painter);
}

// A ring of the palette's highlight colour; only the part outside the panes shows.
void CSplitterWnd::PaintFocusFrame(QWidget* child, QPainter& painter) const {
    const QRect frame = FocusFrameRect();
    if (frame.isEmpty()) return;
    const QRect local = frame.translated(-child->mapTo(this, QPoint(0, 0)));
    const QColor colour = palette().color(QPalette::Highlight);
    const int w = kFocusFrameWidth;
    painter.fillRect(QRect(local.left(), local.top(), local.width(), w), colour);
    painter.fillRect(QRect(local.left(), local.bottom() - w + 1, local.width(), w), colour);
    painter.fillRect(QRect(local.left(), local.top(), w, local.height()), colour);
    painter.fillRect(QRect(local.right() - w + 1, local.top(), w, local.height()), colour);
}

CSplitterWnd::~CSplitterWnd() {
    if (m_tracking) qApp->removeEventFilter(this);
}

bool CSplitterWnd::CreateStatic(int rows, int cols) {
    if (rows < 1 || cols != 1 || m_rows != 0) return false;
    m_rows = rows;
    m_idealHeights = QList<int>(rows, 0);
    return true;
}

bool CSplitterWnd::CreateView(int row, int col, QWidget* view, int idealHeight) {
    if (view == nullptr || col != 0 || row < 0 || row >= m_rows || row != count()) return false;
    insertWidget(row, view);
    view->setMinimumHeight(0);
    m_idealHeights[row] = idealHeight;
    // Panes with an ideal height keep it when the window grows; the last pane takes the rest.
    setStretchFactor(row, idealHeight > 0 ? 0 : 1);
    return true;
}

QWidget* CSplitterWnd::GetPane(int row, int col) const {
    if (col != 0 || row < 0 || row >= count()) return nullptr;
    return widget(row);
}

QWidget* CSplitterWnd::NextPane(QWidget* pane, Direction direction) const {
    if (count() == 0) return nullptr;
    int index = indexOf(pane);
    if (index < 0) return widget(0);
    int step = direction == Direction::Next ? 1 : count() - 1;
    return widget((index + step) % count());
}

void CSplitterWnd::showEvent(QShowEvent* event) {
    QSplitter::showEvent(event);
    if (m_idealApplied || count() != m_rows) return;
    m_idealApplied = true;
    QList<int> heights = m_idealHeights;
    int fixed = 0;
    for (int h : heights) fixed += h;
    int rest = std::max(0, height() - fixed - handleWidth() * (count() - 1));
    for (int& h : heights) {
        if (h == 0) h = rest;
    }
    setSizes(heights);
}

int CSplitterWnd::BarPosition() const { return count() > 1 ? handle(1)->geometry().top() : 0; }

void CSplitterWnd::DoKeyboardSplit() {
    if (m_tracking || count() < 2) return;
    m_tracking = true;
    m_sizesBeforeTracking = sizes();
    WarpPointerToBar();
    qApp->installEventFilter(this);
}

void CSplitterWnd::MoveBarTo(int y) { moveSplitter(std::max(0, y), 1); }

int CSplitterWnd::PointerOffsetInBar() const {
    const QRect bar = handle(1)->geometry();
    return bar.center().y() - bar.top();
}

// Under a window system the warp comes back as a mouse move; it is remembered so that the move
// does not drag the bar a second time.
void CSplitterWnd::WarpPointerToBar() {
    const QPoint target = mapToGlobal(handle(1)->geometry().center());
    if (m_pendingWarps.size() == kMaxPendingWarps) m_pendingWarps.removeFirst();
    m_pendingWarps.append(target);
    QCursor::setPos(target);
}

// Moves arrive in the order of the warps: one at a warped-to place also stands for the older
// warps, whose moves the window system may have merged into it.
bool CSplitterWnd::IsMoveFromOurWarp(const QPoint& global) {
    const qsizetype index = m_pendingWarps.indexOf(global);
    if (index < 0) return false;
    m_pendingWarps.remove(0, index + 1);
    return true;
}

void CSplitterWnd::TrackPointer(const QPoint& global) {
    if (IsMoveFromOurWarp(global)) return;
    // The pointer holds the bar where it jumped onto it, at the bar's centre.
    MoveBarTo(mapFromGlobal(global).y() - PointerOffsetInBar());
}

bool CSplitterWnd::HandleTrackingKey(int key, Qt::KeyboardModifiers modifiers) {
    int step = (modifiers & Qt::ControlModifier) ? kFineKeyStep : kKeyStep;
    switch (key) {
        case Qt::Key_Up:
            MoveBarTo(BarPosition() - step);
            WarpPointerToBar();
            return true;
        case Qt::Key_Down:
            MoveBarTo(BarPosition() + step);
            WarpPointerToBar();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            EndTracking(BarEnd::Keep);
            return true;
        case Qt::Key_Escape:
            EndTracking(BarEnd::Restore);
            return true;
        default:
            return true;  // other keys are swallowed while the bar is tracked
    }
}

bool CSplitterWnd::eventFilter(QObject* watched, QEvent* event) {
    if (!m_tracking) return QSplitter::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            return HandleTrackingKey(key->key(), key->modifiers());
        }
        case QEvent::ShortcutOverride:
            // Accepted, so that no pane's shortcut (Esc in the map pane and the palette) takes
            // the key from the tracked bar.
            event->accept();
            return true;
        case QEvent::KeyRelease:
            return true;
        case QEvent::MouseMove: {
            TrackPointer(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        }
        case QEvent::MouseButtonPress:
            EndTracking(BarEnd::Keep);
            return true;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return true;
        default:
            return QSplitter::eventFilter(watched, event);
    }
}

void CSplitterWnd::EndTracking(BarEnd end) {
    m_tracking = false;
    m_pendingWarps.clear();
    qApp->removeEventFilter(this);
    if (end == BarEnd::Restore) setSizes(m_sizesBeforeTracking);
    emit trackingEnded();
}
