/*
 * Checks how the dialogs look and how they are reached rather than what they read: Tab order,
 * geometry, sizes that follow the font, texts, icons and object names. The controls exist as soon
 * as a dialog is constructed, so layout and texts are examined without showing it; the tests that
 * need focus or keys go through RunDialog. The helpers collect a dialog's controls, walk its Tab
 * order and find the text beside a field. The resource icon is set through a static function and
 * outlives a dialog, so the test that sets it also clears it.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPixmap>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "CAboutDlg.h"
#include "CExtMapSettingDlg.h"
#include "CMapSettingDlg.h"
#include "CMetaMapSettingDlg.h"
#include "DialogTestSupport.h"
#include "resource.h"

namespace {

using namespace DialogTestSupport;

class DialogLayout : public DialogTest {};

// The overlap and name tests run over this list, so a new dialog is covered by them only once it
// is added here.
std::vector<std::unique_ptr<CDialog>> AllDialogs() {
    std::vector<std::unique_ptr<CDialog>> dialogs;
    dialogs.push_back(std::make_unique<CAboutDlg>());
    dialogs.push_back(std::make_unique<CMapSettingDlg>());
    dialogs.push_back(std::make_unique<CMetaMapSettingDlg>());
    dialogs.push_back(std::make_unique<CExtMapSettingDlg>());
    return dialogs;
}

// Joins the controls found by id with the labels found as children. The pointers are not owned by
// the vector and die with the dialog.
std::vector<QWidget*> Controls(CDialog* dialog) {
    std::vector<QWidget*> controls;
    for (const DialogTemplate::Control& control : dialog->GetTemplate().controls) {
        // Statics share one id; take them by position among the dialog's children instead.
        if (control.id != IDC_STATIC) controls.push_back(dialog->GetDlgItem(control.id));
    }
    // Direct children only: a label inside another control would be reported as overlapping it,
    // and its position would not be relative to the dialog.
    for (QLabel* label : dialog->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        controls.push_back(label);
    }
    return controls;
}

// The order Tab visits, starting from the focus at opening, until it comes round again.
std::vector<QWidget*> TabCycle(CDialog* shown) {
    std::vector<QWidget*> visited;
    QWidget* start = shown->focusWidget();
    QWidget* current = start;
    // Each key goes to the widget that has the focus at that moment. In the about box Tab leads
    // from OK back to OK, so the body runs once and the result is just that button. The limit of
    // 20 ends the walk if the order runs into a loop that does not contain the start.
    do {
        visited.push_back(current);
        QTest::keyClick(current, Qt::Key_Tab);
        current = shown->focusWidget();
    } while (current && current != start && visited.size() < 20);
    return visited;
}

TEST_F(DialogLayout, TabVisitsOkCancelAndTheEditsInTemplateOrder) {
    struct Case {
        // A function rather than a dialog, so that each one is built in its own turn of the loop
        // and is gone before the next.
        std::function<std::unique_ptr<CDialog>()> make;
        std::vector<unsigned> order;
    };
    const std::vector<Case> cases = {
        {[] { return std::make_unique<CMapSettingDlg>(); },
         {IDOK, IDCANCEL, IDC_TILE_WIDTH, IDC_TILE_HEIGHT, IDC_MAP_ROWS, IDC_MAP_COLS}},
        {[] { return std::make_unique<CMetaMapSettingDlg>(); },
         {IDOK, IDCANCEL, IDC_TILE_WIDTH, IDC_TILE_HEIGHT}},
        // The radio buttons are reached with the mouse only.
        {[] { return std::make_unique<CExtMapSettingDlg>(); },
         {IDOK, IDCANCEL, IDC_NEW_WIDTH, IDC_NEW_HEIGHT}},
        {[] { return std::make_unique<CAboutDlg>(); }, {IDOK}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CDialog> dialog = c.make();
        std::vector<QWidget*> expected;
        // Looked up before the dialog runs; the same object is then shown, so the pointers can be
        // compared directly.
        for (unsigned id : c.order) expected.push_back(dialog->GetDlgItem(static_cast<int>(id)));
        RunDialog(*dialog, [&expected](CDialog* shown) {
            EXPECT_EQ(TabCycle(shown), expected) << shown->windowTitle().toStdString();
            shown->reject();
        });
    }
}

TEST_F(DialogLayout, ControlsSitInsideTheDialogWithoutOverlapOrCutText) {
    // The temporary vector lives until the loop ends, and so do the dialogs whose controls are
    // measured here.
    for (const std::unique_ptr<CDialog>& dialog : AllDialogs()) {
        const std::string name = dialog->windowTitle().toStdString();
        const std::vector<QWidget*> controls = Controls(dialog.get());
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const QRect rect = controls[i]->geometry();
            EXPECT_TRUE(dialog->rect().contains(rect)) << name << " control " << i;
            // Starting at i + 1 compares each pair once and never a control with itself.
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                EXPECT_FALSE(rect.intersects(controls[j]->geometry()))
                    << name << " controls " << i << " and " << j;
            }
            // Labels with a picture are left out, as they have no text to cut off. The others need
            // the full width their text asks for, but only the height of one line.
            if (auto* label = qobject_cast<QLabel*>(controls[i]);
                label && label->pixmap().isNull()) {
                EXPECT_GE(rect.width(), label->sizeHint().width())
                    << name << ": " << label->text().toStdString();
                EXPECT_GE(rect.height(), label->fontMetrics().height()) << name;
            }
            // Covers push buttons and radio buttons alike. Only the text is measured, without
            // frame or radio mark, so this is the least width that could do.
            if (auto* button = qobject_cast<QAbstractButton*>(controls[i])) {
                EXPECT_GE(rect.width(), button->fontMetrics().horizontalAdvance(button->text()))
                    << name << ": " << button->text().toStdString();
            }
        }
    }
}

// Dialog units are fractions of the dialog font's letters: a quarter of the average width,
// an eighth of the height. Here only roughly, with the sizes of the templates.
TEST_F(DialogLayout, PixelSizesFollowTheDialogUnits) {
    CMapSettingDlg dialog;
    const QFontMetrics metrics(dialog.font());
    EXPECT_EQ(dialog.font().pointSize(), 8);
    // The template is 254 x 113 dialog units, so these are pixels per unit. If the dialog were 381
    // pixels wide, unitX would be 1.5, an average letter 6 pixels and the 52 letters together 312.
    // The tolerance of 52 allows one pixel per letter for rounding.
    const double unitX = dialog.width() / 254.0;
    const double unitY = dialog.height() / 113.0;
    EXPECT_NEAR(unitX * 4 * 52,
                metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"),
                52);
    EXPECT_NEAR(unitY * 8, metrics.height(), 1);
    // Equal limits leave the user no room to resize the dialog.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "a fixed frame";

    // On screen the height row lies above the width row; OK stands right of the fields.
    const QRect height = dialog.GetDlgItem(static_cast<int>(IDC_TILE_HEIGHT))->geometry();
    const QRect width = dialog.GetDlgItem(static_cast<int>(IDC_TILE_WIDTH))->geometry();
    const QRect ok = dialog.GetDlgItem(static_cast<int>(IDOK))->geometry();
    EXPECT_LT(height.bottom(), width.top());
    EXPECT_EQ(height.left(), width.left());
    // The field stands at 81, 31 in the template; one pixel is allowed for rounding units to whole
    // pixels.
    EXPECT_NEAR(width.left(), 81 * unitX, 1);
    EXPECT_NEAR(width.top(), 31 * unitY, 1);
    EXPECT_NEAR(ok.width(), 50 * unitX, 1);
    EXPECT_NEAR(ok.height(), 14 * unitY, 1);
    EXPECT_GT(ok.left(), width.right());

    CAboutDlg about;
    EXPECT_EQ(about.font().pointSize(), 9);
    // Multiplied crosswise to stay in integers: the about box must be wider than 69/113, about
    // 0.61, of this dialog.
    EXPECT_GT(about.width() * 113, dialog.width() * 69) << "wider in proportion than tall";
}

TEST_F(DialogLayout, AboutBoxShowsNameVersionAndMakerWithTheIcon) {
    QPixmap picture(32, 32);
    picture.fill(Qt::red);
    // A plain red picture, so that any pixel of the label can tell whether this icon was used.
    CDialog::SetResourceIcon(IDR_MAINFRAME, QIcon(picture));
    CAboutDlg about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("关于 Tessary2D地图编辑器"));
    QStringList texts;
    bool iconShown = false;
    for (QLabel* label : about.findChildren<QLabel*>()) {
        if (!label->pixmap().isNull()) {
            iconShown = true;
            EXPECT_EQ(label->size(), QSize(32, 32));
            EXPECT_EQ(label->pixmap().toImage().pixelColor(5, 5), QColor(Qt::red));
        } else {
            texts << label->text();
        }
    }
    // Without this the part below would not run without an icon, and later tests would inherit the
    // red one. No ASSERT comes before it that could leave the test early.
    CDialog::SetResourceIcon(IDR_MAINFRAME, QIcon());
    EXPECT_TRUE(iconShown);
    // Sorting makes the result independent of the order of the labels. The expected list must be
    // kept in the same order, in which capitals come before small letters.
    texts.sort();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Copyright (C) 2026 Tessary2D 开发组"),
                                  QStringLiteral("Tessary2D地图编辑器 Version 1.0"),
                                  QStringLiteral("https://tessary2d.example.org"),
                                  QStringLiteral("tessary2d@example.org")}));

    {
        // Without an icon of its own the box shows the main window's.
        QMainWindow window;
        // Another colour than before, so that a leftover of the red icon cannot pass for the
        // window's.
        picture.fill(Qt::green);
        window.setWindowIcon(QIcon(picture));
        window.show();
        // The box is given no parent and has to find the main window by itself.
        CAboutDlg owned;
        const QList<QLabel*> labels = owned.findChildren<QLabel*>();
        const auto icon = std::find_if(labels.begin(), labels.end(),
                                       [](QLabel* label) { return !label->pixmap().isNull(); });
        // Stops here if no label has a picture, since the end iterator must not be dereferenced
        // below.
        ASSERT_NE(icon, labels.end());
        EXPECT_EQ((*icon)->pixmap().toImage().pixelColor(5, 5), QColor(Qt::green));
    }

    // The box has no Cancel button on its Tab round, yet Escape must still end it with IDCANCEL.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        CAboutDlg box;
        const unsigned result = RunDialog(box, [key](CDialog* shown) {
            EXPECT_EQ(shown->focusWidget(), Button(shown, IDOK));
            QTest::keyClick(shown->focusWidget(), key);
        });
        EXPECT_EQ(result, key == Qt::Key_Return ? IDOK : IDCANCEL);
    }
}

// The text left of a field on its row, which is what the user reads as the field's name.
QString LabelBeside(CDialog* dialog, unsigned id) {
    // A label counts as beside the field if it ends left of it and its vertical centre lies
    // between the field's top and bottom. The first match is returned; with none the text is
    // empty, which fails the comparison in the test below.
    const QRect field = dialog->GetDlgItem(static_cast<int>(id))->geometry();
    for (QLabel* label : dialog->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QRect rect = label->geometry();
        if (rect.right() < field.left() && rect.center().y() >= field.top() &&
            rect.center().y() <= field.bottom()) {
            return label->text();
        }
    }
    return {};
}

// Ties each id to the words the user sees. If two ids were swapped, a height would be stored as a
// width while the dialog still looked right.
TEST_F(DialogLayout, EachFieldIsNamedByTheTextOnItsRow) {
    struct Case {
        std::function<std::unique_ptr<CDialog>()> make;
        QString caption;
        std::vector<std::pair<unsigned, QString>> fields;
    };
    const std::vector<Case> cases = {
        {[] { return std::make_unique<CMapSettingDlg>(); },
         QStringLiteral("地图设置"),
         {{IDC_TILE_HEIGHT, QStringLiteral("地图元分割高度")},
          {IDC_TILE_WIDTH, QStringLiteral("地图元分割宽度")},
          {IDC_MAP_ROWS, QStringLiteral("地图高度(以地图元为单位)")},
          {IDC_MAP_COLS, QStringLiteral("地图宽度(以地图元为单位)")}}},
        {[] { return std::make_unique<CMetaMapSettingDlg>(); },
         QStringLiteral("设置地图元属性"),
         {{IDC_TILE_WIDTH, QStringLiteral("地图元宽度")},
          {IDC_TILE_HEIGHT, QStringLiteral("地图元高度")}}},
        {[] { return std::make_unique<CExtMapSettingDlg>(); },
         QStringLiteral("扩展地图"),
         {{IDC_NEW_WIDTH, QStringLiteral("新宽度")}, {IDC_NEW_HEIGHT, QStringLiteral("新高度")}}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CDialog> dialog = c.make();
        EXPECT_EQ(dialog->windowTitle(), c.caption);
        for (const auto& [id, label] : c.fields) {
            EXPECT_EQ(LabelBeside(dialog.get(), id), label) << c.caption.toStdString() << " " << id;
        }
        EXPECT_EQ(Button(dialog.get(), IDOK)->text(), QStringLiteral("确定"));
        EXPECT_EQ(Button(dialog.get(), IDCANCEL)->text(), QStringLiteral("取消"));
        // The default button is the one that Enter presses from within an edit field.
        EXPECT_TRUE(Button(dialog.get(), IDOK)->isDefault());
    }
    CExtMapSettingDlg expand;
    EXPECT_EQ(Radio(&expand, IDC_EXPAND_UP)->text(), QStringLiteral("上扩"));
    EXPECT_EQ(Radio(&expand, IDC_EXPAND_DOWN)->text(), QStringLiteral("下扩"));
}

// Scripts that hold a dialog only as a QWidget find its controls by the names of their ids.
TEST_F(DialogLayout, ControlsCarryTheNamesOfTheirIds) {
    for (const std::unique_ptr<CDialog>& dialog : AllDialogs()) {
        for (const DialogTemplate::Control& control : dialog->GetTemplate().controls) {
            // The static texts share one id, so a name made from it could not single out one of
            // them.
            if (control.id == IDC_STATIC) continue;
            QWidget* found = dialog->findChild<QWidget*>(CDialog::ControlName(control.id));
            ASSERT_NE(found, nullptr) << control.id;
            EXPECT_EQ(found, dialog->GetDlgItem(control.id));
        }
    }
    CMapSettingDlg dialog;
    // Written out on purpose: the loop above takes its names from ControlName and would follow a
    // change of their form, while scripts that use the literal name would break.
    EXPECT_NE(dialog.findChild<QLineEdit*>(QStringLiteral("dlgItem1000")), nullptr);
    // A script waiting for one settings dialog is not fooled by another.
    CMetaMapSettingDlg tileSize;
    // Held as a plain QWidget, as a script would have it, so only the object's own class can
    // decide the casts.
    QWidget* shown = &tileSize;
    EXPECT_EQ(qobject_cast<CMapSettingDlg*>(shown), nullptr);
    EXPECT_EQ(qobject_cast<CMetaMapSettingDlg*>(shown), &tileSize);
}

}  // namespace
