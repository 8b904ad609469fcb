#include "MenuLayout.h"

#include "resource.h"

namespace {

const MenuItem kSeparator = {ID_SEPARATOR, {}};

std::vector<MenuPopup> BuildMainMenu() {
    return {
        {"文件(&F)",
         {
             {ID_OPEN_TILESET, "打开地图元..."},
             {ID_ADD_TILESET, "添加地图元集..."},
             {ID_FILE_OPEN, "打开文件..."},
             {ID_FILE_SAVE, "保存", MenuKey::Shown, "(&S)"},
             {ID_FILE_SAVE_AS, "另存为(&A)..."},
             kSeparator,
             {ID_FILE_PRINT, "打印...", MenuKey::Shown, "(&P)"},
             {ID_FILE_PRINT_PREVIEW, "打印预览(&V)"},
             {ID_FILE_PRINT_SETUP, "打印设置(&R)..."},
             kSeparator,
             {ID_APP_EXIT, "退出(&X)"},
         }},
        {"编辑(&E)",
         {
             {ID_DELETE_MODE, "删除模式"},
             {ID_EXPAND_MAP, "扩展地图..."},
             kSeparator,
             {ID_EDIT_UNDO, "撤销(&U)", MenuKey::Shown},
             {ID_EDIT_REDO, "重做(&R)", MenuKey::Shown},
             kSeparator,
             // The editing tools; their keys work in the map pane and the palette.
             {ID_TOOL_CLICK, "单击绘制", MenuKey::Shown},
             {ID_TOOL_BRUSH, "画笔", MenuKey::Shown},
             {ID_TOOL_RECTANGLE_FILL, "矩形填充", MenuKey::Shown},
             {ID_TOOL_REGION_FILL, "区域填充", MenuKey::Shown},
             {ID_TOOL_SELECT, "选择", MenuKey::Shown},
             kSeparator,
             {ID_EDIT_CUT, "剪切(&T)", MenuKey::Shown},
             {ID_EDIT_COPY, "复制(&C)", MenuKey::Shown},
             {ID_EDIT_PASTE, "粘贴(&P)", MenuKey::Shown},
             {ID_EDIT_CLEAR, "删除(&D)", MenuKey::Shown},
             {ID_EDIT_SELECT_ALL, "全选(&A)", MenuKey::Shown},
             kSeparator,
             // What the held stamp does; the keys work in the map pane and the palette.
             {ID_STAMP_FLIP_HORIZONTAL, "水平翻转", MenuKey::Shown},
             {ID_STAMP_FLIP_VERTICAL, "垂直翻转", MenuKey::Shown},
             {ID_STAMP_TURN_CLOCKWISE, "顺时针旋转", MenuKey::Shown},
             {ID_STAMP_TURN_COUNTERCLOCKWISE, "逆时针旋转", MenuKey::Shown},
             {ID_STAMP_RANDOM, "随机模式", MenuKey::Shown},
             {ID_DROP_HELD, "放下", MenuKey::Shown},
         }},
        {"视图(&V)",
         {
             {ID_VIEW_TOOLBAR, "工具栏(&T)"},
             {ID_VIEW_STATUS_BAR, "状态栏(&S)"},
             {ID_WINDOW_SPLIT, "拆分(&P)"},
             kSeparator,
             {ID_SHOW_COORDS, "坐标提示"},
             kSeparator,
             {ID_VIEW_ZOOM_IN, "放大(&I)", MenuKey::Shown},
             {ID_VIEW_ZOOM_OUT, "缩小(&O)", MenuKey::Shown},
             {ID_VIEW_ZOOM_RESET, "实际大小(&Z)", MenuKey::Shown},
             kSeparator,
             {ID_VIEW_LAYERS, "图层(&Y)"},
             kSeparator,
             // Named in both languages, so that it is found whichever one is shown.
             {ID_SEPARATOR,
              "语言 / Language(&L)",
              MenuKey::Hidden,
              {},
              {{ID_LANGUAGE_CHINESE, "中文(简体)"}, {ID_LANGUAGE_ENGLISH, "English"}}},
         }},
        {"帮助(&H)",
         {
             {ID_APP_ABOUT, "关于 Tessary地图编辑器(&A)..."},
             {ID_HELP_KEYS, "快捷键(&K)..."},
         }},
    };
}

// Searches depth first. The id of a submenu's own entry is not compared, as it is ID_SEPARATOR and
// sends no command; only the items inside it can match.
const MenuItem* FindIn(const std::vector<MenuItem>& items, unsigned id) {
    for (const MenuItem& item : items) {
        if (item.IsSubmenu()) {
            if (const MenuItem* found = FindIn(item.submenu, id)) return found;
        } else if (item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

}  // namespace

// Separators and submenus share ID_SEPARATOR, so the nested items tell them apart: an entry with
// that id and an empty submenu counts as a separator.
bool MenuItem::IsSeparator() const { return id == ID_SEPARATOR && !IsSubmenu(); }

bool MenuItem::IsSubmenu() const { return !submenu.empty(); }

const std::vector<MenuPopup>& MenuLayout::MainMenu() {
    static const std::vector<MenuPopup> menu = BuildMainMenu();
    return menu;
}

const MenuPopup* MenuLayout::FindPopup(unsigned id) {
    // Without this, FindIn would match the first separator and report its pop-up. FindItem relies
    // on this check too.
    if (id == ID_SEPARATOR) return nullptr;
    for (const MenuPopup& popup : MainMenu()) {
        if (FindIn(popup.items, id) != nullptr) return &popup;
    }
    return nullptr;
}

const MenuItem* MenuLayout::FindItem(unsigned id) {
    const MenuPopup* popup = FindPopup(id);
    return popup != nullptr ? FindIn(popup->items, id) : nullptr;
}

std::string MenuLayout::ShownText(const MenuItem& item,
                                  const std::vector<Accelerator>& accelerators) {
    std::string shown(item.text);
    if (item.key == MenuKey::Hidden) return shown;
    // The first match wins, so the order of the list decides which of several keys is shown.
    for (const Accelerator& accelerator : accelerators) {
        if (accelerator.command != item.id) continue;
        shown += '\t';
        shown += AcceleratorTable::Text(accelerator);
        break;
    }
    // Added even when no key was found, so a mnemonic kept here is not lost: the save item gives
    // "保存", a tab, "Ctrl+S(&S)" with that key, and "保存(&S)" with none.
    shown += item.afterKey;
    return shown;
}

// The window's accelerators first, then the map pane's keys.
std::string MenuLayout::ShownText(const MenuItem& item) {
    static const std::vector<Accelerator> keys = [] {
        std::vector<Accelerator> all = AcceleratorTable::Entries();
        const std::vector<Accelerator>& pane = AcceleratorTable::MapPaneEntries();
        all.insert(all.end(), pane.begin(), pane.end());
        return all;
    }();
    return ShownText(item, keys);
}
