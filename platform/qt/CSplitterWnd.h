#pragma once

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QSplitter>

// A static splitter of stacked panes (one column) that can also move its bar by keyboard:
// Up/Down by 16 pixels (1 with Ctrl), the mouse moves it too, Enter or a click ends, Esc cancels.
class CSplitterWnd : public QSplitter {
    Q_OBJECT

public:
    enum class Direction { Next, Previous };
    // The ideal height of a pane that takes what the panes above it leave.
    static constexpr int kRestOfHeight = 0;

    explicit CSplitterWnd(QWidget* parent = nullptr);
    ~CSplitterWnd() override;

    // Only a single column is supported: the panes are stacked top to bottom.
    bool CreateStatic(int rows, int cols);
    // Puts the view into pane (row, col); kRestOfHeight lets the pane take what is left.
    bool CreateView(int row, int col, QWidget* view, int idealHeight);
    QWidget* GetPane(int row, int col) const;
    int GetRowCount() const { return m_rows; }
    int GetColumnCount() const { return 1; }
    // The pane after (or before) the given one, wrapping around; null when there is none.
    QWidget* NextPane(QWidget* pane, Direction direction) const;

    void DoKeyboardSplit();
    bool IsTracking() const { return m_tracking; }
    // The y position of the bar, in the splitter's coordinates.
    int BarPosition() const;

    // The active pane is framed, outside the pane itself: in the splitter's margin and the bar.
    static constexpr int kFocusFrameWidth = 2;
    void SetActivePane(QWidget* pane);
    QWidget* ActivePane() const { return m_activePane; }
    // Where the frame is drawn, in the splitter's coordinates; empty when no pane is active.
    QRect FocusFrameRect() const;

signals:
    void trackingEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    QSplitterHandle* createHandle() override;

private:
    // What ending the tracking does with the bar: leaves it where it was moved, or puts it back.
    enum class BarEnd { Keep, Restore };

    bool HandleTrackingKey(int key, Qt::KeyboardModifiers modifiers);
    void MoveBarTo(int y);
    int PointerOffsetInBar() const;
    void WarpPointerToBar();
    bool IsMoveFromOurWarp(const QPoint& global);
    void TrackPointer(const QPoint& global);
    void EndTracking(BarEnd end);

    friend class CSplitterHandle;
    // Draws the part of the focus frame that lies in the area of child, in its coordinates.
    void PaintFocusFrame(QWidget* child, QPainter& painter) const;

    QPointer<QWidget> m_activePane;
    int m_rows = 0;
    QList<int> m_idealHeights;
    bool m_idealApplied = false;
    bool m_tracking = false;
    QList<int> m_sizesBeforeTracking;
    QList<QPoint> m_pendingWarps;
};
