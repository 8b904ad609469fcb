/*
 * Checks how the settings dialogs carry values between their members and their fields. Opening
 * shows the members, and OK reads the fields back one after another in a fixed order, stopping at
 * the first that holds no valid number. Each test gives RunDialog a script that acts on the shown
 * dialog as a user would and finally closes it; the result code and the members are examined
 * afterwards. A refused OK leaves the dialog open, so the script goes on from there.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <cstdint>
#include <vector>

#include "CExtMapSettingDlg.h"
#include "CMapSettingDlg.h"
#include "CMetaMapSettingDlg.h"
#include "DialogTestSupport.h"
#include "resource.h"

namespace {

using namespace DialogTestSupport;

// Adds nothing to DialogTest; it gives these tests a suite name of their own.
class DialogExchange : public DialogTest {};

TEST_F(DialogExchange, NewMapDialogShowsItsDefaultsAndEnterAcceptsThem) {
    CMapSettingDlg dialog;
    const unsigned result = RunDialog(dialog, [](CDialog* shown) {
        EXPECT_EQ(Edit(shown, IDC_TILE_HEIGHT)->text(), "32");
        EXPECT_EQ(Edit(shown, IDC_TILE_WIDTH)->text(), "32");
        EXPECT_EQ(Edit(shown, IDC_MAP_ROWS)->text(), "6");
        EXPECT_EQ(Edit(shown, IDC_MAP_COLS)->text(), "100");
        // The focus starts on OK, not in a field, so Enter straight after opening accepts the
        // values as shown.
        EXPECT_EQ(shown->focusWidget(), Button(shown, IDOK));
        QTest::keyClick(shown->focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_tileHeight, 32u);
    EXPECT_EQ(dialog.m_tileWidth, 32u);
    EXPECT_EQ(dialog.m_mapRows, 6u);
    EXPECT_EQ(dialog.m_mapCols, 100u);
}

TEST_F(DialogExchange, FieldsAreReadAsUnsignedNumbers) {
    struct Case {
        const char* text;
        std::uint32_t expected;
    };
    // Leading blanks are skipped and reading stops at the first character that is no digit, so
    // "12abc" gives 12. "-1" wraps round to 2^32 - 1 = 4294967295. Neither that nor 0 is refused:
    // the dialog checks that there is a number, not that it makes a sensible map, so the caller
    // has to deal with such sizes.
    for (const Case& c : std::vector<Case>{
             {"48", 48u}, {"12abc", 12u}, {"   7", 7u}, {"0", 0u}, {"-1", 4294967295u}}) {
        CMapSettingDlg dialog;
        const unsigned result = RunDialog(dialog, [&c](CDialog* shown) {
            Edit(shown, IDC_MAP_COLS)->setText(QString::fromUtf8(c.text));
            // Enter in an edit field presses the default button.
            QTest::keyClick(Edit(shown, IDC_MAP_COLS), Qt::Key_Return);
        });
        EXPECT_EQ(result, IDOK) << c.text;
        EXPECT_EQ(dialog.m_mapCols, c.expected) << c.text;
    }
}

TEST_F(DialogExchange, FieldWithoutNumberIsRefusedWithItsTextSelected) {
    // A number beyond 32 bits is refused too, rather than kept wrapped round to a small one.
    for (const char* text : {"", "abc", "  x1", "4294967296"}) {
        // 4294967296 is 2^32, one more than the member can hold, and would wrap round to 0. "  x1"
        // does contain a digit, but a letter comes before it.
        CMapSettingDlg dialog;
        const unsigned result = RunDialog(dialog, [text](CDialog* shown) {
            QLineEdit* rows = Edit(shown, IDC_MAP_ROWS);
            rows->setText(QString::fromUtf8(text));
            ExpectRefusedOk(shown);
            EXPECT_EQ(shown->focusWidget(), rows) << text;
            // With the whole text selected, the next key typed replaces the faulty entry.
            EXPECT_EQ(rows->selectedText(), rows->text()) << text;
            EXPECT_EQ(rows->text(), QString::fromUtf8(text)) << "the field keeps what was typed";
            QTest::mouseClick(Button(shown, IDCANCEL), Qt::LeftButton);
        });
        EXPECT_EQ(result, IDCANCEL) << text;
    }
}

// The height comes first in the exchange, though the width comes first on Tab.
TEST_F(DialogExchange, NewMapDialogChecksHeightBeforeWidth) {
    CMapSettingDlg dialog;
    const unsigned result = RunDialog(dialog, [](CDialog* shown) {
        // Both fields are wrong at once, so the focus after the refusal tells which of them is
        // read first.
        Edit(shown, IDC_TILE_WIDTH)->setText("w");
        Edit(shown, IDC_TILE_HEIGHT)->setText("h");
        ExpectRefusedOk(shown);
        EXPECT_EQ(shown->focusWidget(), Edit(shown, IDC_TILE_HEIGHT));

        // With the height mended, the exchange gets past it and stops at the width instead.
        Edit(shown, IDC_TILE_HEIGHT)->setText("24");
        ExpectRefusedOk(shown);
        EXPECT_EQ(shown->focusWidget(), Edit(shown, IDC_TILE_WIDTH));

        Edit(shown, IDC_TILE_WIDTH)->setText("16");
        QTest::mouseClick(Button(shown, IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_tileHeight, 24u);
    EXPECT_EQ(dialog.m_tileWidth, 16u);
}

// Members are set as their fields are read, and a later refusal does not take them back. Height 40
// and width 48 are stored, "zz" stops the exchange, and the valid 300 behind it is never reached,
// so rows and columns keep 6 and 100. After a cancel the members may thus be a mixture, and
// callers must go by the result code.
TEST_F(DialogExchange, FieldsReadBeforeARefusalKeepTheirValuesAfterCancel) {
    CMapSettingDlg dialog;
    const unsigned result = RunDialog(dialog, [](CDialog* shown) {
        Edit(shown, IDC_TILE_HEIGHT)->setText("40");
        Edit(shown, IDC_TILE_WIDTH)->setText("48");
        Edit(shown, IDC_MAP_ROWS)->setText("zz");
        Edit(shown, IDC_MAP_COLS)->setText("300");
        ExpectRefusedOk(shown);
        QTest::keyClick(shown->focusWidget(), Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dialog.m_tileHeight, 40u);
    EXPECT_EQ(dialog.m_tileWidth, 48u);
    EXPECT_EQ(dialog.m_mapRows, 6u);
    EXPECT_EQ(dialog.m_mapCols, 100u);
}

TEST_F(DialogExchange, CancelEscapeAndCloseBoxReadNothing) {
    // The Cancel button, the Escape key and closing the window must all give the same result code.
    const std::vector<std::function<void(CDialog*)>> ways = {
        [](CDialog* shown) { QTest::mouseClick(Button(shown, IDCANCEL), Qt::LeftButton); },
        [](CDialog* shown) { QTest::keyClick(Edit(shown, IDC_TILE_WIDTH), Qt::Key_Escape); },
        [](CDialog* shown) { shown->close(); },
    };
    for (std::size_t i = 0; i < ways.size(); ++i) {
        CMetaMapSettingDlg dialog;
        const unsigned result = RunDialog(dialog, [&ways, i](CDialog* shown) {
            // A valid number other than the default 32, so it would show in the member if any of
            // these ways read the fields.
            Edit(shown, IDC_TILE_WIDTH)->setText("64");
            ways[i](shown);
        });
        EXPECT_EQ(result, IDCANCEL) << "way " << i;
        EXPECT_EQ(dialog.m_tileWidth, 32u) << "way " << i;
    }
}

TEST_F(DialogExchange, TileSizeDialogShowsDefaultsAndChecksWidthFirst) {
    CMetaMapSettingDlg dialog;
    const unsigned result = RunDialog(dialog, [](CDialog* shown) {
        EXPECT_EQ(Edit(shown, IDC_TILE_WIDTH)->text(), "32");
        EXPECT_EQ(Edit(shown, IDC_TILE_HEIGHT)->text(), "32");
        // Both fields are made faulty to show the order, which is the reverse of the new-map
        // dialog's: here the width is read first.
        Edit(shown, IDC_TILE_WIDTH)->setText("");
        Edit(shown, IDC_TILE_HEIGHT)->setText("");
        ExpectRefusedOk(shown);
        EXPECT_EQ(shown->focusWidget(), Edit(shown, IDC_TILE_WIDTH));
        Edit(shown, IDC_TILE_WIDTH)->setText("8");
        // A leading plus sign is accepted and the field reads as 16.
        Edit(shown, IDC_TILE_HEIGHT)->setText("+16");
        QTest::mouseClick(Button(shown, IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_tileWidth, 8u);
    EXPECT_EQ(dialog.m_tileHeight, 16u);
}

TEST_F(DialogExchange, ExpandDialogShowsTheCallersSizeWithDownwardChecked) {
    CExtMapSettingDlg dialog;
    // Set before the dialog is shown, as the caller does with the size it wants to offer;
    // untouched fields hand the same numbers back.
    dialog.m_newWidth = 120;
    dialog.m_newHeight = 9;
    const unsigned result = RunDialog(dialog, [](CDialog* shown) {
        EXPECT_EQ(Edit(shown, IDC_NEW_WIDTH)->text(), "120");
        EXPECT_EQ(Edit(shown, IDC_NEW_HEIGHT)->text(), "9");
        EXPECT_FALSE(Radio(shown, IDC_EXPAND_UP)->isChecked());
        EXPECT_TRUE(Radio(shown, IDC_EXPAND_DOWN)->isChecked());
        QTest::keyClick(shown->focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_newWidth, 120u);
    EXPECT_EQ(dialog.m_newHeight, 9u);
    // The direction is the position of the checked button: 0 for up, 1 for down. Code that uses it
    // depends on this order.
    EXPECT_EQ(dialog.m_expandDirection, 1);
}

TEST_F(DialogExchange, ExpandDirectionIsTheClickedButtonsIndex) {
    CExtMapSettingDlg dialog;
    const unsigned result = RunDialog(dialog, [](CDialog* shown) {
        // Down is checked at first, so this click has to take the mark away from it as well as set
        // its own.
        QTest::mouseClick(Radio(shown, IDC_EXPAND_UP), Qt::LeftButton);
        EXPECT_TRUE(Radio(shown, IDC_EXPAND_UP)->isChecked());
        EXPECT_FALSE(Radio(shown, IDC_EXPAND_DOWN)->isChecked())
            << "the buttons exclude each other";
        QTest::mouseClick(Button(shown, IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_expandDirection, 0);
}

TEST_F(DialogExchange, ExpandDirectionWithoutAMatchingButtonClearsBothAndReadsMinusOne) {
    // Values on both sides of the valid range 0 to 1. For 2 and 1000 the -1 read back shows that
    // the result comes from the buttons and not from the old member.
    for (int direction : {-1, 2, 1000}) {
        CExtMapSettingDlg dialog;
        dialog.m_expandDirection = direction;
        const unsigned result = RunDialog(dialog, [](CDialog* shown) {
            EXPECT_FALSE(Radio(shown, IDC_EXPAND_UP)->isChecked());
            EXPECT_FALSE(Radio(shown, IDC_EXPAND_DOWN)->isChecked());
            QTest::mouseClick(Button(shown, IDOK), Qt::LeftButton);
        });
        // OK is not refused when no direction is checked, so a caller can receive -1 together with
        // IDOK.
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dialog.m_expandDirection, -1) << direction;
    }
}

}  // namespace
