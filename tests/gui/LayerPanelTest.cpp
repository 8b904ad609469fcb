// The 图层 panel as the user meets it: hidden on a one-layer map, shown from 视图 › 图层 and by
// a second layer; its buttons and checks are steps of the history; edits go to the layer
// selected; the status bar names it; a save of several layers asks first.

#include <QDockWidget>
#include <QFile>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "CLayerPanel.h"
#include "CommandTestSupport.h"
#include "HistoryPrompt.h"
#include "resource.h"

namespace {

using CommandTestSupport::CommandTest;

constexpr int kTile = 32;

class LayerPanel : public CommandTest {
protected:
    CLayerPanel* Panel() const { return Frame()->LayerPanel(); }
    QDockWidget* Dock() const { return Frame()->LayerDock(); }
    // As a user clicks a button of the panel: once the panel is open.
    void Click(unsigned id) {
        if (Dock()->isHidden()) {
            ASSERT_TRUE(Command(ID_VIEW_LAYERS));
        }
        QToolButton* button = Panel()->Button(id);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The row of a layer: the top layer first.
    QTreeWidgetItem* Row(int row) const { return Panel()->List()->topLevelItem(row); }
    void HoldPaletteTile(int column, int row) {
        QTest::mouseClick(Palette()->viewport(), Qt::LeftButton, {},
                          QPoint(column * kTile + 5, row * kTile + 7));
    }
    void ClickMapCell(int column, int row) {
        QTest::mouseClick(MapView()->viewport(), Qt::LeftButton, {},
                          QPoint(column * kTile + kTile / 2, row * kTile + kTile / 2));
    }
    QRgb MapPixelAtCell(int column, int row) {
        const QImage shown = MapView()->viewport()->grab().toImage();
        return shown.pixel(column * kTile + kTile / 2, row * kTile + kTile / 2);
    }
    std::vector<int32_t> LayerCells(std::size_t layer) const {
        return Doc()->Map().Layer(layer).Cells().ToVector();
    }
    std::string UndoPrompt() const { return HistoryPrompt(ID_EDIT_UNDO, *Doc()).value_or(""); }
};

constexpr int32_t E = kEmptyCell;

TEST_F(LayerPanel, HiddenOnAOneLayerMapShownFromTheMenuAndByASecondLayer) {
    ASSERT_NE(Dock(), nullptr);
    EXPECT_TRUE(Dock()->isHidden());
    StartMap(3, 2);
    EXPECT_TRUE(Dock()->isHidden()) << "a one-layer map shows the window as ever";
    EXPECT_EQ(Panel()->List()->topLevelItemCount(), 1);
    EXPECT_FALSE(IsEnabled(ID_LAYER_REMOVE)) << "the last layer stays";

    ASSERT_TRUE(Command(ID_VIEW_LAYERS));
    EXPECT_FALSE(Dock()->isHidden());
    EXPECT_EQ(ShownMenuItem(ID_VIEW_LAYERS)->isChecked(), true);
    EXPECT_EQ(Frame()->dockWidgetArea(Dock()), Qt::RightDockWidgetArea);
    ASSERT_TRUE(Command(ID_VIEW_LAYERS));
    EXPECT_TRUE(Dock()->isHidden());

    ASSERT_TRUE(Command(ID_LAYER_ADD));
    EXPECT_FALSE(Dock()->isHidden()) << "shown by itself for a second layer";
    ASSERT_EQ(Panel()->List()->topLevelItemCount(), 2);
    EXPECT_EQ(Row(0)->text(0), QStringLiteral("图层 2"));
    EXPECT_TRUE(Row(0)->isSelected()) << "the new layer is active, and on top";
    EXPECT_EQ(UndoPrompt(), "撤销 新建图层");

    ASSERT_TRUE(Command(ID_EDIT_UNDO));
    EXPECT_EQ(Panel()->List()->topLevelItemCount(), 1);
    EXPECT_FALSE(Doc()->IsModified());
}

// Painted through the map pane into the layer selected, and seen there; the show/hide check is
// a step that undo takes back, as is the paint.
TEST_F(LayerPanel, EditsGoToTheSelectedLayerAndEachChangeIsUndone) {
    StartMap(3, 2);
    const QRgb empty = MapPixelAtCell(1, 0);
    Click(ID_LAYER_ADD);
    HoldPaletteTile(2, 1);
    ClickMapCell(1, 0);
    EXPECT_EQ(LayerCells(1), (std::vector<int32_t>{E, 12, E, E, E, E}));
    EXPECT_EQ(LayerCells(0), (std::vector<int32_t>(6, E)));
    EXPECT_NE(MapPixelAtCell(1, 0), empty);
    EXPECT_EQ(MapPixelAtCell(1, 0), QImage(m_tileset).pixel(2 * kTile + 16, kTile + 16));

    Row(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(Doc()->Map().Layer(1).IsVisible());
    EXPECT_EQ(UndoPrompt(), "撤销 显示/隐藏图层");
    ASSERT_TRUE(Command(ID_EDIT_UNDO));
    EXPECT_TRUE(Doc()->Map().Layer(1).IsVisible());
    EXPECT_EQ(Row(0)->checkState(0), Qt::Checked);

    ASSERT_TRUE(Command(ID_EDIT_UNDO));
    EXPECT_EQ(LayerCells(1), (std::vector<int32_t>(6, E)));
    EXPECT_EQ(MapPixelAtCell(1, 0), empty);

    // The bottom layer selected takes the next click.
    Panel()->List()->setCurrentItem(Row(1));
    EXPECT_EQ(Doc()->ActiveLayer(), 0U);
    ClickMapCell(0, 1);
    EXPECT_EQ(LayerCells(0), (std::vector<int32_t>{E, E, E, 12, E, E}));
}

TEST_F(LayerPanel, ALockedLayerTakesNoClickAndThePaneSaysWhy) {
    StartMap(3, 2);
    HoldPaletteTile(2, 1);
    EXPECT_EQ(HeldPaneText(), QStringLiteral("图块 12")) << "one layer: as ever";
    Click(ID_LAYER_ADD);
    EXPECT_EQ(HeldPaneText(), QStringLiteral("图块 12 · 图层 2"));
    Row(0)->setCheckState(1, Qt::Checked);
    EXPECT_TRUE(Doc()->ActiveLayerLocked());
    EXPECT_EQ(HeldPaneText(), QStringLiteral("图块 12 · 图层 2（已锁定，不能编辑）"));
    ClickMapCell(0, 0);
    EXPECT_EQ(LayerCells(1), (std::vector<int32_t>(6, E)));
    EXPECT_EQ(UndoPrompt(), "撤销 锁定/解锁图层");
}

// The slider's drag shows each opacity and is one step from where it began.
TEST_F(LayerPanel, AnOpacityDragIsOneStep) {
    StartMap(3, 2);
    Click(ID_LAYER_ADD);
    QSlider* slider = Panel()->OpacitySlider();
    EXPECT_EQ(slider->value(), 100);
    const std::size_t steps = Doc()->History().StepCount();
    slider->setSliderDown(true);
    for (int value : {90, 70, 40}) {
        slider->setSliderPosition(value);
        EXPECT_DOUBLE_EQ(Doc()->Map().Layer(1).Opacity(), value / 100.0);
    }
    EXPECT_EQ(Doc()->History().StepCount(), steps);
    slider->setSliderDown(false);
    EXPECT_EQ(Doc()->History().StepCount(), steps + 1);
    EXPECT_EQ(UndoPrompt(), "撤销 图层不透明度");
    ASSERT_TRUE(Command(ID_EDIT_UNDO));
    EXPECT_DOUBLE_EQ(Doc()->Map().Layer(1).Opacity(), 1.0);
    EXPECT_EQ(slider->value(), 100);
}

// Map text holds one layer: Yes writes the active one's cells, Cancel writes nothing.
TEST_F(LayerPanel, SavingSeveralLayersAsksAndWritesTheActiveLayerOnly) {
    StartMap(3, 2);
    Doc()->SetCell(0, 0, 4);
    Click(ID_LAYER_ADD);
    Doc()->SetCell(1, 0, 12);
    const QString path = m_folder.filePath(QStringLiteral("layers.map"));

    m_user.m_answers.push_back(IUserDialogs::Answer::Cancel);
    EXPECT_FALSE(Doc()->DoSave(path.toStdString()));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(Doc()->IsModified());
    ASSERT_EQ(m_user.m_questions.size(), 1U);
    EXPECT_NE(m_user.m_questions[0].find("只能保存一个图层"), std::string::npos);
    EXPECT_NE(m_user.m_questions[0].find("图层 2"), std::string::npos);

    m_user.m_answers.push_back(IUserDialogs::Answer::Yes);
    ASSERT_TRUE(Doc()->DoSave(path.toStdString()));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    // The text holds each tile as its number plus one.
    EXPECT_EQ(text, QByteArray("2|1\r\n00|13")) << "the lower layer's tile 4 stays out";
    EXPECT_FALSE(Doc()->IsModified());
}

}  // namespace
