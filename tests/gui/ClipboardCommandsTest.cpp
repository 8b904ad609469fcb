/*
 * Drives the editor's copy, cut, delete, select-all and paste commands through their command ids
 * and checks the clipboard, the cells, the undo history and the held stamp afterwards. A copy or
 * cut writes the selected cells to the system clipboard in a private format and as map text. A
 * paste reads them back into the global held stamp rather than into the map, and a later click
 * with the brush places it. The clipboard and the g_ variables outlive a single test, so tests set
 * the values they depend on before running a command.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

#include <string>
#include <vector>

#include "CommandTestSupport.h"
#include "EditorState.h"
#include "MessageText.h"
#include "StampText.h"
#include "resource.h"

namespace {

using CommandTestSupport::CommandTest;

// The clipboard is searched by this exact name, so it must match the one the editor writes. The
// private format brings the flips back on a paste; in the map text a mirrored 3 is a plain 04.
constexpr const char* kCellsMime = "application/x-tessary2d-cells";

// A 4 x 3 map: row 0 holds 1 2 3 (the 3 mirrored), row 1 holds 4 in its second cell.
class ClipboardCommands : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        // The clipboard belongs to the whole process, so text left by an earlier test could enable
        // Paste here.
        QGuiApplication::clipboard()->clear();
        StartMap(4, 3);
        // The order matters: cell (1, 1) is painted last, and the copy test expects one undo to
        // empty just that cell.
        Doc()->SetCell(0, 0, 1);
        Doc()->SetCell(1, 0, 2);
        Doc()->SetCell(2, 0, 3, kFlipHorizontal);
        Doc()->SetCell(1, 1, 4);
    }
    // The end column and end row lie outside the range: (1, 3, 0, 1) selects columns 1 and 2 of
    // row 0.
    void Select(uint32_t firstColumn, uint32_t endColumn, uint32_t firstRow, uint32_t endRow) {
        Doc()->Selection().Replace({firstColumn, endColumn, firstRow, endRow});
    }
    static void PutText(const QString& text) { QGuiApplication::clipboard()->setText(text); }
    static QByteArray ClipboardData(const char* format) {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        // A clipboard without data and one that lacks the format both give an empty array.
        return data == nullptr ? QByteArray() : data->data(QString::fromLatin1(format));
    }
    static TileStamp StampOf(uint32_t columns, uint32_t rows, const std::vector<int32_t>& cells) {
        return TileStamp(CellGrid::Of(columns, rows, cells));
    }
};

TEST_F(ClipboardCommands, SelectionCommandsActOnlyOnASelectionOfAnUnlockedLayer) {
    const unsigned selectionCommands[] = {ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_CLEAR};
    for (unsigned id : selectionCommands) {
        EXPECT_FALSE(IsEnabled(id)) << id;
        EXPECT_FALSE(Command(id)) << id;
    }
    EXPECT_TRUE(IsEnabled(ID_EDIT_SELECT_ALL));
    Select(0, 2, 0, 1);
    for (unsigned id : selectionCommands) EXPECT_TRUE(IsEnabled(id)) << id;

    ASSERT_TRUE(Doc()->SetLayerLocked(0, true));
    // Copying only reads the cells, so a locked layer still allows it; cutting and clearing would
    // change them.
    EXPECT_TRUE(IsEnabled(ID_EDIT_COPY));
    EXPECT_FALSE(IsEnabled(ID_EDIT_CUT));
    EXPECT_FALSE(IsEnabled(ID_EDIT_CLEAR));
}

TEST_F(ClipboardCommands, PasteIsEnabledByOurCellsOrByTextThatStartsLikeMapText) {
    EXPECT_FALSE(IsEnabled(ID_EDIT_PASTE)) << "an empty clipboard";
    const struct {
        QString text;
        bool enabled;
    } texts[] = {
        {QStringLiteral("2|1\r\n01|02"), true},
        {QStringLiteral("2|1\n01|x"), true},  // refused only once it is read
        {QStringLiteral("hello 2|1"), false},
        {QStringLiteral("地图"), false},
    };
    for (const auto& t : texts) {
        PutText(t.text);
        EXPECT_EQ(IsEnabled(ID_EDIT_PASTE), t.enabled) << t.text.toStdString();
    }
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kCellsMime), "tessary2d-cells 1\n1 1\n1\n");
    // The clipboard takes ownership of the data, so it is not deleted here. It replaces the text
    // of the last round, which leaves the private format alone to enable Paste.
    QGuiApplication::clipboard()->setMimeData(data);
    EXPECT_TRUE(IsEnabled(ID_EDIT_PASTE));
}

TEST_F(ClipboardCommands, CopyPutsTheCellsInBothFormatsAndChangesNothing) {
    Select(0, 3, 0, 2);
    Doc()->Selection().Subtract({0, 1, 1, 2});
    const std::vector<int32_t> before = Cells();
    ASSERT_TRUE(Command(ID_EDIT_COPY));

    const TileStamp copied = Doc()->CopyCells(Doc()->Selection());
    EXPECT_EQ(ClipboardData(kCellsMime).toStdString(), StampText::CellsText(copied));
    // Map text starts with columns|rows and stores a cell as its value plus one, with 00 for
    // empty: 1 2 3 becomes 02|03|04.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "3|2\r\n02|03|04\r\n00|05|00");
    EXPECT_EQ(Cells(), before);
    // No step of its own: undo takes back the last cell painted.
    ASSERT_TRUE(Command(ID_EDIT_UNDO));
    EXPECT_EQ(Doc()->Cell(1, 1), kEmptyCell);
}

TEST_F(ClipboardCommands, CutCopiesThenEmptiesTheSelectionInOneUndoStep) {
    Select(0, 2, 0, 2);
    const std::vector<int32_t> before = Cells();
    ASSERT_TRUE(Command(ID_EDIT_CUT));
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "2|2\r\n02|03\r\n00|05");
    EXPECT_EQ(Doc()->Cell(0, 0), kEmptyCell);
    EXPECT_EQ(Doc()->Cell(1, 1), kEmptyCell);
    EXPECT_EQ(Doc()->Cell(2, 0), 3) << "outside the selection";
    EXPECT_EQ(Doc()->UndoKind(), StepKind::Cut);

    ASSERT_TRUE(Command(ID_EDIT_UNDO));
    EXPECT_EQ(Cells(), before);
}

TEST_F(ClipboardCommands, DeleteEmptiesTheSelectionAndLeavesTheClipboard) {
    PutText(QStringLiteral("kept"));
    Select(1, 3, 0, 1);
    ASSERT_TRUE(Command(ID_EDIT_CLEAR));
    // Cells run row by row, four to a row. Columns 1 and 2 of row 0 are emptied, while the 1
    // before them and the 4 at index 5 stay.
    EXPECT_EQ(Cells(), (std::vector<int32_t>{1, -1, -1, -1, -1, 4, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(Doc()->UndoKind(), StepKind::Clear);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

TEST_F(ClipboardCommands, SelectAllSelectsTheWholeLayer) {
    ASSERT_TRUE(Command(ID_EDIT_SELECT_ALL));
    const CellRange& all = Doc()->Selection().Bounds();
    EXPECT_EQ(std::vector<uint32_t>({all.firstColumn, all.endColumn, all.firstRow, all.endRow}),
              (std::vector<uint32_t>{0, 4, 0, 3}));
    EXPECT_TRUE(Doc()->Selection().IsRectangle());
}

// Our own cells come back with their flips, and win over the text beside them.
TEST_F(ClipboardCommands, PasteOfCopiedCellsHoldsThemAsTheStampWithTheirFlips) {
    // Delete mode starts switched on so that the check below proves the paste turned it off.
    g_deleteMode = 1;
    Select(1, 3, 0, 1);
    ASSERT_TRUE(Command(ID_EDIT_COPY));
    ASSERT_TRUE(Command(ID_EDIT_PASTE));
    EXPECT_EQ(g_heldStamp, Doc()->CopyCells(Doc()->Selection()));
    // The stamp counts from its own corner: map column 2, the mirrored 3, is its column 1.
    EXPECT_EQ(g_heldStamp.Flips(1, 0), kFlipHorizontal);
    EXPECT_EQ(g_tileHeld, 1);
    EXPECT_EQ(g_deleteMode, 0);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ClipboardCommands, PasteOfMapTextHoldsItsCells) {
    // Bare line feeds and one after the last row are accepted here, although a copy writes a
    // carriage return as well.
    PutText(QStringLiteral("3|1\n05|00|07\n"));
    ASSERT_TRUE(Command(ID_EDIT_PASTE));
    EXPECT_EQ(g_heldStamp, StampOf(3, 1, {4, kEmptyCell, 6}));
    EXPECT_EQ(g_tileHeld, 1);
}

TEST_F(ClipboardCommands, BadClipboardTextIsToldAndChangesNothing) {
    const TileStamp held = StampOf(1, 1, {9});
    // One text per kind of refusal: a cell that is no number, two cells where 2 x 2 needs four, a
    // width of zero, and a size of 400 million cells. The last also has too few cells, yet the
    // size is what gets reported.
    const struct {
        QString text;
        unsigned message;
    } texts[] = {
        {QStringLiteral("2|1\r\n01|zz"), IDS_PASTE_BAD_CELL},
        {QStringLiteral("2|2\r\n01|02"), IDS_PASTE_WRONG_COUNT},
        {QStringLiteral("0|2\r\n01|02"), IDS_PASTE_NOT_CELLS},
        {QStringLiteral("20000|20000\r\n01"), IDS_PASTE_TOO_LARGE},
    };
    for (const auto& t : texts) {
        // These are the opposite of what a successful paste leaves behind, and they are set again
        // each round so one case cannot hide a change made by another.
        g_heldStamp = held;
        g_tileHeld = 0;
        g_deleteMode = 1;
        m_user.m_messages.clear();
        PutText(t.text);
        // The command counts as carried out even when the text is refused; the refusal shows only
        // in the message.
        ASSERT_TRUE(Command(ID_EDIT_PASTE)) << t.text.toStdString();
        EXPECT_TRUE(Said(MessageText::Shown(t.message), IUserDialogs::Icon::Error))
            << t.text.toStdString();
        EXPECT_EQ(g_heldStamp, held);
        EXPECT_EQ(g_tileHeld, 0);
        EXPECT_EQ(g_deleteMode, 1);
    }
}

}  // namespace

// The select tool would take the placing click for itself: a paste chooses the brush, and the
// click then places the region with its middle under the pointer.
TEST_F(ClipboardCommands, PasteWithTheSelectToolChoosesTheBrushAndAClickPlacesIt) {
    ASSERT_TRUE(Command(ID_TOOL_SELECT));
    Select(0, 2, 0, 1);
    ASSERT_TRUE(Command(ID_EDIT_COPY));
    ASSERT_TRUE(Command(ID_EDIT_PASTE));
    EXPECT_EQ(MapView()->CurrentTool(), ToolKind::Brush);
    EXPECT_FALSE(Doc()->Selection().IsEmpty()) << "the selection stays";
    // The map's cells are 32 pixels at 1:1; the pointer in cell (2, 2) holds the stamp's (1, 0).
    const QPoint cell(2 * 32 + 10, 2 * 32 + 10);
    // The pointer at pixel 74 is in cell 74 / 32 = 2 both ways. With the stamp's (1, 0) there, its
    // left cell lands on (1, 2), so the 1 and 2 appear at indexes 9 and 10.
    QTest::mouseClick(MapView()->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(Cells(), (std::vector<int32_t>{1, 2, 3, -1, -1, 4, -1, -1, -1, 1, 2, -1}));
    EXPECT_TRUE(Doc()->CanUndo());
}
