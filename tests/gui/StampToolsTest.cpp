// The select tool and the painting tools with a stamp held, through the main window's map
// view with a real pointer's events, on tiles twice as wide as high and at three zooms: the
// cells a gesture selects or paints, and the one step of history each painting gesture leaves.

#include <QMouseEvent>
#include <QTest>

#include <cstdlib>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "CBitmap.h"
#include "CTessaryDoc.h"
#include "CTessaryView.h"
#include "CellStorage.h"
#include "EditorState.h"
#include "MessageText.h"
#include "TileStamp.h"
#include "ToolKind.h"
#include "ViewTestSupport.h"
#include "resource.h"

namespace {

constexpr int kTileWidth = 16;
constexpr int kTileHeight = 8;
constexpr uint32_t kColumns = 8;
constexpr uint32_t kRows = 6;
constexpr int kZooms[] = {25, 100, 300};

class StampToolsTest : public AppTest {
public:
    void SetUp() override {
        AppTest::SetUp();
        const QString path = m_dir.filePath(QStringLiteral("tiles.bmp"));
        ASSERT_TRUE(MakeTilesetImage(128, 64, kTileWidth, kTileHeight).save(path, "BMP"));
        ASSERT_TRUE(m_tileset.LoadFromFile(path));
        Palette()->ConfigurePalette(&m_tileset, kTileWidth, kTileHeight);
    }
    // A fresh empty map at the zoom, shown from its top left corner.
    void StartAt(int percent) {
        ASSERT_EQ(MapView()->StartMap(m_tileset, kTileWidth, kTileHeight, kColumns, kRows),
                  GridResult::Ok);
        ZoomToPercent(*MapView(), percent);
        MapView()->ScrollToPosition(CPoint(0, 0));
        m_percent = percent;
    }
    // Tiles 1 and 2 above 3 and 4, held as the stamp.
    static void HoldTwoByTwo() {
        g_heldStamp = TileStamp(CellGrid::Of(2, 2, {1, 2, 3, 4}));
        g_tileHeld = 1;
    }
    QPoint CellCentre(int column, int row) const {
        return {(column * kTileWidth + kTileWidth / 2) * m_percent / 100,
                (row * kTileHeight + kTileHeight / 2) * m_percent / 100};
    }
    QWidget* Pane() const { return MapView()->viewport(); }
    void Press(int column, int row, Qt::KeyboardModifiers keys = {}) {
        QTest::mousePress(Pane(), Qt::LeftButton, keys, CellCentre(column, row));
    }
    // A move with the left button held, as the window system reports one.
    void DragTo(int column, int row, Qt::KeyboardModifiers keys = {}) {
        const QPoint at = CellCentre(column, row);
        QMouseEvent move(QEvent::MouseMove, at, Pane()->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, keys);
        QCoreApplication::sendEvent(Pane(), &move);
    }
    void Release(int column, int row, Qt::KeyboardModifiers keys = {}) {
        QTest::mouseRelease(Pane(), Qt::LeftButton, keys, CellCentre(column, row));
    }
    void Drag(int fromColumn, int fromRow, int toColumn, int toRow,
              Qt::KeyboardModifiers keys = {}) {
        Press(fromColumn, fromRow, keys);
        DragTo(toColumn, toRow, keys);
        Release(toColumn, toRow, keys);
    }
    // The cells as text, a digit a tile from 1 to 9, '.' for empty.
    std::vector<std::string> Cells() const {
        std::vector<std::string> lines(Doc()->Rows());
        for (uint32_t row = 0; row < Doc()->Rows(); ++row) {
            for (uint32_t column = 0; column < Doc()->Columns(); ++column) {
                const int32_t cell = Doc()->Cell(column, row);
                lines[row] += cell == kEmptyCell ? '.' : cell < 10 ? char('0' + cell) : '?';
            }
        }
        return lines;
    }
    std::vector<std::string> Selected() const {
        std::vector<std::string> lines(Doc()->Rows(), std::string(Doc()->Columns(), '.'));
        for (uint32_t row = 0; row < Doc()->Rows(); ++row) {
            for (uint32_t column = 0; column < Doc()->Columns(); ++column)
                if (Doc()->Selection().Contains(column, row)) lines[row][column] = '#';
        }
        return lines;
    }

    QTemporaryDir m_dir;
    CBitmap m_tileset;
    int m_percent = 100;
};

const std::vector<std::string> kEmpty(kRows, std::string(kColumns, '.'));

TEST_F(StampToolsTest, TheSelectToolDragsAddsTakesAwayAndAClickOutsideClears) {
    for (const int percent : kZooms) {
        SCOPED_TRACE(percent);
        StartAt(percent);
        MapView()->SelectTool(ToolKind::Select);
        Drag(1, 1, 3, 2);
        EXPECT_EQ(Selected(), (std::vector<std::string>{"........", ".###....", ".###....",
                                                        "........", "........", "........"}));
        Drag(5, 4, 6, 5, Qt::ShiftModifier);
        Drag(2, 0, 2, 5, Qt::ControlModifier);
        EXPECT_EQ(Selected(), (std::vector<std::string>{"........", ".#.#....", ".#.#....",
                                                        "........", ".....##.", ".....##."}));
        EXPECT_FALSE(Doc()->CanUndo()) << "selecting is not an edit";
        Drag(7, 0, 7, 0);
        EXPECT_TRUE(Doc()->Selection().IsEmpty());
        EXPECT_EQ(Cells(), kEmpty);
    }
}

// Each tool's gesture with the stamp, what it paints, and its one step undone and redone.
TEST_F(StampToolsTest, EachToolPaintsTheHeldStampAsOneStep) {
    const struct {
        const char* name;
        ToolKind tool;
        void (*gesture)(StampToolsTest&);
        std::vector<std::string> painted;
    } cases[] = {
        {"click",
         ToolKind::Click,
         [](StampToolsTest& t) { t.Drag(3, 2, 3, 2); },
         {"........", "..12....", "..34....", "........", "........", "........"}},
        {"brush stroke",
         ToolKind::Brush,
         [](StampToolsTest& t) {
             t.Press(1, 1);
             t.DragTo(4, 1);
             t.Release(6, 1);
         },
         {"12121212", "34343434", "........", "........", "........", "........"}},
        {"rectangle",
         ToolKind::RectangleFill,
         [](StampToolsTest& t) { t.Drag(4, 3, 1, 1); },
         {"........", ".1212...", ".3434...", ".1212...", "........", "........"}},
        {"region",
         ToolKind::RegionFill,
         [](StampToolsTest& t) { t.Drag(0, 0, 0, 0); },
         {"43434343", "21212121", "43434343", "21212121", "43434343", "21212121"}},
    };
    for (const auto& c : cases) {
        for (const int percent : kZooms) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(percent) + "%");
            StartAt(percent);
            MapView()->SelectTool(c.tool);
            HoldTwoByTwo();
            c.gesture(*this);
            EXPECT_EQ(Cells(), c.painted);
            ASSERT_TRUE(Doc()->Undo());
            EXPECT_EQ(Cells(), kEmpty);
            EXPECT_FALSE(Doc()->CanUndo()) << "one step";
            ASSERT_TRUE(Doc()->Redo());
            EXPECT_EQ(Cells(), c.painted);
        }
    }
}

}  // namespace

namespace {

void* RefuseStorage(void* /*block*/, std::size_t /*bytes*/) { return nullptr; }
void ReleaseStorage(void* block) { std::free(block); }

}  // namespace

// A tool that cannot obtain memory for its own copy of the stamp gives the gesture up with the
// out-of-memory message; the map takes edits as before once memory is there again.
TEST_F(StampToolsTest, AToolOutOfMemoryGivesItsGestureUpWithAMessage) {
    StartAt(100);
    HoldTwoByTwo();
    MapView()->SelectTool(ToolKind::RectangleFill);
    const CellStorage::Functions previous = CellStorage::Replace({RefuseStorage, ReleaseStorage});
    Press(1, 1);
    CellStorage::Replace(previous);
    DragTo(3, 2);
    Release(3, 2);
    ASSERT_EQ(m_user.MessageTexts().size(), 1u);
    EXPECT_EQ(m_user.MessageTexts()[0], MessageText::Shown(IDS_OUT_OF_MEMORY));
    EXPECT_EQ(Cells(), kEmpty) << "the gesture was given up";
    EXPECT_FALSE(Doc()->CanUndo());

    Drag(1, 1, 3, 2);
    EXPECT_EQ(Cells(), (std::vector<std::string>{"........", ".121....", ".343....", "........",
                                                 "........", "........"}));
    EXPECT_TRUE(Doc()->CanUndo()) << "no edit was left open";
}
