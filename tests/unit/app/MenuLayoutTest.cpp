#include "MenuLayout.h"

#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AcceleratorTable.h"
#include "resource.h"

namespace {

// The id must belong to an item of the layout, since the result is dereferenced.
const MenuItem& Item(unsigned id) {
    const MenuItem* item = MenuLayout::FindItem(id);
    EXPECT_NE(item, nullptr) << id;
    return *item;
}

TEST(MenuLayout, ShortcutColumnsComeFromTheAcceleratorTable) {
    // The parts are "保存", a tab with the key "Ctrl+S", and then "(&S)" from afterKey.
    EXPECT_EQ(MenuLayout::ShownText(Item(ID_FILE_SAVE)), "保存\tCtrl+S(&S)");
    EXPECT_EQ(MenuLayout::ShownText(Item(ID_FILE_PRINT)), "打印...\tCtrl+P(&P)");
    // Ctrl+O opens a map, yet its item shows no key.
    ASSERT_FALSE(AcceleratorTable::For(ID_FILE_OPEN).empty());
    EXPECT_EQ(MenuLayout::ShownText(Item(ID_FILE_OPEN)), "打开文件...");

    // The key is written once: no text of the layout carries a shortcut column of its own.
    for (const MenuPopup& popup : MenuLayout::MainMenu()) {
        for (const MenuItem& item : popup.items) {
            EXPECT_EQ(item.text.find('\t'), std::string_view::npos) << item.text;
            EXPECT_EQ(item.afterKey.find('\t'), std::string_view::npos) << item.text;
        }
    }
}

// The tools follow undo and redo behind a separator and show the map pane's keys, which the
// window's table does not hold: elsewhere the letters stay letters.
TEST(MenuLayout, TheToolsFollowUndoWithTheMapPanesKeys) {
    const std::vector<MenuItem>& edit = MenuLayout::FindPopup(ID_EDIT_UNDO)->items;
    const auto redo = std::find_if(edit.begin(), edit.end(),
                                   [](const MenuItem& item) { return item.id == ID_EDIT_REDO; });
    ASSERT_NE(redo, edit.end());
    ASSERT_GE(edit.end() - redo, 7);
    EXPECT_TRUE(redo[1].IsSeparator());
    const struct {
        unsigned id;
        const char* shown;
    } tools[] = {
        // Esc lets go of what is held first, and chooses the click tool only after that.
        {ID_TOOL_CLICK, "单击绘制"},
        {ID_TOOL_BRUSH, "画笔\tB"},
        {ID_TOOL_RECTANGLE_FILL, "矩形填充\tR"},
        {ID_TOOL_REGION_FILL, "区域填充\tF"},
        {ID_TOOL_SELECT, "选择\tS"},
    };
    for (std::size_t i = 0; i < std::size(tools); ++i) {
        const MenuItem& item = redo[2 + static_cast<std::ptrdiff_t>(i)];
        EXPECT_EQ(item.id, tools[i].id);
        EXPECT_EQ(MenuLayout::ShownText(item), tools[i].shown);
        EXPECT_TRUE(AcceleratorTable::For(item.id).empty()) << "a key of the whole window";
    }
    for (const Accelerator& key : AcceleratorTable::MapPaneEntries()) {
        EXPECT_EQ(key.modifiers & ~kAccelShift, kAccelNoModifier);
        EXPECT_NE(MenuLayout::FindItem(key.command), nullptr) << key.command;
    }
    EXPECT_EQ(edit.back().id, ID_DROP_HELD) << "the end of the stamp's block";
    EXPECT_EQ(MenuLayout::ShownText(edit.back()), "放下\tEsc");
}

TEST(MenuLayout, AChangedAcceleratorChangesTheMenu) {
    const MenuItem& save = Item(ID_FILE_SAVE);
    struct Case {
        const char* what;
        std::vector<Accelerator> table;
        std::string shown;
    };
    // With several keys for one command the earliest entry in the table wins, so Alt+F6 is shown
    // although Ctrl+S follows. Without a key the tab goes too, and text and mnemonic stand side by
    // side.
    const std::vector<Case> cases = {
        {"another key",
         {{AccelKey::S, kAccelCtrl | kAccelShift, ID_FILE_SAVE}},
         "保存\tCtrl+Shift+S(&S)"},
        {"the first of several keys",
         {{AccelKey::O, kAccelCtrl, ID_FILE_OPEN},
          {AccelKey::F6, kAccelAlt, ID_FILE_SAVE},
          {AccelKey::S, kAccelCtrl, ID_FILE_SAVE}},
         "保存\tAlt+F6(&S)"},
        {"no key: no shortcut column, the mnemonic stays",
         {{AccelKey::O, kAccelCtrl, ID_FILE_OPEN}},
         "保存(&S)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MenuLayout::ShownText(save, c.table), c.shown) << c.what;
    }
}

TEST(MenuLayout, TheLanguageSubmenuEndsTheViewMenuBehindASeparator) {
    // A pop-up is found by the id of an item inside it, here the coordinates command of the view
    // menu.
    const std::vector<MenuItem>& view = MenuLayout::FindPopup(ID_SHOW_COORDS)->items;
    // Guards the unsigned subtraction below, which would wrap on a shorter list.
    ASSERT_GE(view.size(), 2u);
    EXPECT_TRUE(view[view.size() - 2].IsSeparator());
    const MenuItem& languages = view.back();
    ASSERT_TRUE(languages.IsSubmenu());
    EXPECT_FALSE(languages.IsSeparator());
    EXPECT_EQ(languages.text, "语言 / Language(&L)");
    ASSERT_EQ(languages.submenu.size(), 2u);
    EXPECT_EQ(languages.submenu[0].id, ID_LANGUAGE_CHINESE);
    EXPECT_EQ(languages.submenu[1].id, ID_LANGUAGE_ENGLISH);
    // The items inside are found like any other, under the pop-up that holds the submenu.
    EXPECT_EQ(MenuLayout::FindItem(ID_LANGUAGE_ENGLISH), &languages.submenu[1]);
    EXPECT_EQ(MenuLayout::FindPopup(ID_LANGUAGE_CHINESE)->text, "视图(&V)");
    // Separators cannot be looked up, even by the id that stands for them.
    EXPECT_EQ(MenuLayout::FindItem(ID_SEPARATOR), nullptr);
}

}  // namespace
