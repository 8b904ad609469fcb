// Moving the bar between the panes by keyboard while the window system echoes the pointer
// warps back as mouse moves, as X does.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QSplitterHandle>
#include <QTest>
#include <vector>

#include "CSplitterWnd.h"

namespace {

class SplitterTracking : public testing::Test {
protected:
    void SetUp() override {
        m_splitter.CreateStatic(2, 1);
        m_splitter.CreateView(0, 0, new QWidget, 150);
        m_splitter.CreateView(1, 0, new QWidget, CSplitterWnd::kRestOfHeight);
        m_splitter.resize(300, 500);
        m_splitter.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_splitter));
        m_start = m_splitter.BarPosition();
        m_splitter.DoKeyboardSplit();
    }
    void TearDown() override {
        if (m_splitter.IsTracking()) QTest::keyClick(&m_splitter, Qt::Key_Escape);
    }

    // What the window system sends after a warp, or after the user moved the mouse.
    void MouseMoveTo(const QPoint& global) {
        QMouseEvent move(QEvent::MouseMove, m_splitter.mapFromGlobal(global), global, Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(m_splitter.handle(1), &move);
    }
    QPoint WarpedTo() const { return QCursor::pos(); }

    CSplitterWnd m_splitter;
    int m_start = 0;
};

TEST_F(SplitterTracking, EchoesOfOurOwnWarpsDoNotDragTheBarAgain) {
    std::vector<QPoint> echoes{WarpedTo()};
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(&m_splitter, Qt::Key_Down);
        echoes.push_back(WarpedTo());
    }
    QTest::keyClick(&m_splitter, Qt::Key_Down, Qt::ControlModifier);
    echoes.push_back(WarpedTo());
    // The echoes come late, after all keys, and in order.
    for (const QPoint& echo : echoes) MouseMoveTo(echo);
    EXPECT_EQ(m_splitter.BarPosition(), m_start + 3 * 16 + 1);
}

TEST_F(SplitterTracking, EchoMergedWithOlderOnesStillLeavesTheBar) {
    QTest::keyClick(&m_splitter, Qt::Key_Down);
    QTest::keyClick(&m_splitter, Qt::Key_Down);
    MouseMoveTo(WarpedTo());  // the window system sent only the last position
    EXPECT_EQ(m_splitter.BarPosition(), m_start + 32);
}

TEST_F(SplitterTracking, TheUsersMouseMovesTheBarByAsMuchAsThePointer) {
    QTest::keyClick(&m_splitter, Qt::Key_Down);
    const QPoint onBar = WarpedTo();
    MouseMoveTo(onBar);
    MouseMoveTo(onBar + QPoint(0, 30));
    EXPECT_EQ(m_splitter.BarPosition(), m_start + 16 + 30);
    MouseMoveTo(onBar + QPoint(5, 10));
    EXPECT_EQ(m_splitter.BarPosition(), m_start + 16 + 10);
    QTest::keyClick(&m_splitter, Qt::Key_Return);
    EXPECT_FALSE(m_splitter.IsTracking());
    EXPECT_EQ(m_splitter.BarPosition(), m_start + 16 + 10);
}

}  // namespace
