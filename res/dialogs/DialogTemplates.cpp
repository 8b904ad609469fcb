/*
 * Describes the program's dialogs as plain data: the position, size, text, id and flags of their
 * controls. One builder per dialog fills a DialogTemplate, using small helpers that set a
 * control's kind and usual flags. All() runs the builders once and keeps the results, and Get()
 * searches that list, so a new dialog needs both a builder and a place in All(). Control ids
 * repeat between dialogs, as IDC_TILE_WIDTH does, so an id identifies a control only within its
 * own dialog.
 */
#include "DialogTemplates.h"

#include <string>
#include <utility>

#include "VersionInfo.h"
#include "resource.h"

namespace {

using Kind = DialogTemplate::Kind;
constexpr unsigned kTabStop = DialogTemplate::kTabStop;
constexpr unsigned kGroup = DialogTemplate::kGroup;
constexpr unsigned kNoPrefix = DialogTemplate::kNoPrefix;
// Shared by the texts and the icon, so none of them can be told apart by id.
constexpr int kStatic = IDC_STATIC;

// Static texts are groups of their own, as the resource compiler makes them.
DialogTemplate::Control Text(std::string text, int x, int y, int cx, int cy, unsigned flags = 0) {
    return {Kind::StaticText, kStatic, std::move(text), x, y, cx, cy, kGroup | flags};
}

DialogTemplate::Control Edit(unsigned id, int x, int y, int cx, int cy) {
    return {Kind::Edit, static_cast<int>(id), "", x, y, cx, cy, kTabStop};
}

DialogTemplate::Control OkButton(int x, int y, int cx, int cy, unsigned flags = 0) {
    return {Kind::DefPushButton, static_cast<int>(IDOK), "确定", x, y, cx, cy, kTabStop | flags};
}

DialogTemplate::Control CancelButton(int x, int y, int cx, int cy) {
    return {Kind::PushButton, static_cast<int>(IDCANCEL), "取消", x, y, cx, cy, kTabStop};
}

// Sets no flag of its own: the first radio of a set must be given kGroup and the rest left without
// it, so that they form one group.
DialogTemplate::Control Radio(unsigned id, const char* text, int x, int y, int cx, int cy,
                              unsigned flags = 0) {
    return {Kind::AutoRadioButton, static_cast<int>(id), text, x, y, cx, cy, flags};
}

// "Version 1.0": the major and minor numbers of the product version.
std::string VersionLine() {
    // Only two of the four numbers are read: {1, 0, 0, 1} gives "Version 1.0", and a change to the
    // last two does not show.
    const auto& version = VersionInfo::kProductVersion;
    return "Tessary2D地图编辑器 Version " + std::to_string(version[0]) + "." +
           std::to_string(version[1]);
}

DialogTemplate AboutBox() {
    DialogTemplate t;
    t.id = IDD_ABOUTBOX;
    t.caption = "关于 Tessary2D地图编辑器";
    t.cx = 235;
    t.cy = 69;
    t.pointSize = 9;
    // The icon's text is its resource number in decimal, "128" for IDR_MAINFRAME.
    t.controls = {
        {Kind::Icon, kStatic, std::to_string(IDR_MAINFRAME), 11, 17, 20, 20, 0},
        Text(VersionLine(), 40, 10, 119, 8, kNoPrefix),
        Text("Copyright (C) 2026 Tessary2D 开发组", 50, 25, 92, 8),
        OkButton(178, 7, 50, 16, kGroup),
        Text("tessary2d@example.org", 58, 37, 75, 8),
        Text("https://tessary2d.example.org", 56, 49, 80, 8),
    };
    return t;
}

DialogTemplate MapSetting() {
    DialogTemplate t;
    t.id = IDD_MAPSETTING;
    t.caption = "地图设置";
    t.cx = 254;
    t.cy = 113;
    t.weight = 400;
    // Labels match their fields by position, not by list order: the height label at y 56 goes with
    // IDC_MAP_ROWS at y 53.
    t.controls = {
        OkButton(189, 17, 50, 14),
        CancelButton(189, 38, 50, 14),
        Edit(IDC_TILE_WIDTH, 81, 31, 40, 14),
        Text("地图元分割宽度", 19, 33, 57, 8),
        Text("地图元分割高度", 19, 16, 57, 8),
        Edit(IDC_TILE_HEIGHT, 81, 13, 40, 14),
        Text("地图高度(以地图元为单位)", 20, 56, 94, 8),
        Edit(IDC_MAP_ROWS, 121, 53, 40, 14),
        Text("地图宽度(以地图元为单位)", 20, 73, 94, 8),
        Edit(IDC_MAP_COLS, 121, 70, 40, 14),
        Text("(估计值)", 169, 73, 30, 8),
    };
    return t;
}

DialogTemplate MetaMapSetting() {
    DialogTemplate t;
    t.id = IDD_METAMAPSETTING;
    t.caption = "设置地图元属性";
    t.cx = 207;
    t.cy = 90;
    t.weight = 400;
    t.controls = {
        OkButton(146, 23, 50, 14),         CancelButton(146, 41, 50, 14),
        Text("地图元宽度", 17, 25, 41, 8), Edit(IDC_TILE_WIDTH, 69, 22, 40, 14),
        Text("地图元高度", 17, 46, 41, 8), Edit(IDC_TILE_HEIGHT, 69, 42, 40, 14),
    };
    return t;
}

DialogTemplate AddTileset() {
    DialogTemplate t;
    t.id = IDD_ADDTILESET;
    t.caption = "添加地图元集";
    t.cx = 207;
    t.cy = 110;
    t.weight = 400;
    // The first six controls repeat MetaMapSetting's ids and places; margin and spacing continue
    // its fields in steps of 20.
    t.controls = {
        OkButton(146, 23, 50, 14),         CancelButton(146, 41, 50, 14),
        Text("地图元宽度", 17, 25, 41, 8), Edit(IDC_TILE_WIDTH, 69, 22, 40, 14),
        Text("地图元高度", 17, 46, 41, 8), Edit(IDC_TILE_HEIGHT, 69, 42, 40, 14),
        Text("边距", 17, 67, 41, 8),       Edit(IDC_TILE_MARGIN, 69, 62, 40, 14),
        Text("间距", 17, 88, 41, 8),       Edit(IDC_TILE_SPACING, 69, 82, 40, 14),
    };
    return t;
}

DialogTemplate ExtMapSetting() {
    DialogTemplate t;
    t.id = IDD_EXTMAPSETTING;
    t.caption = "扩展地图";
    t.cx = 186;
    t.cy = 78;
    t.weight = 400;
    // kGroup on the first radio parts the pair from the group begun by the text before; a control
    // added after the second needs kGroup too, or it joins them.
    t.controls = {
        OkButton(124, 14, 50, 14),
        CancelButton(124, 31, 50, 14),
        Text("新宽度", 15, 19, 25, 8),
        Text("新高度", 15, 39, 25, 8),
        Edit(IDC_NEW_WIDTH, 55, 15, 40, 14),
        Edit(IDC_NEW_HEIGHT, 55, 34, 40, 14),
        Radio(IDC_EXPAND_UP, "上扩", 31, 55, 32, 10, kGroup),
        Radio(IDC_EXPAND_DOWN, "下扩", 70, 55, 32, 10),
    };
    return t;
}

// The list of keys and mouse gestures, filled when the dialog opens.
DialogTemplate Keys() {
    DialogTemplate t;
    t.id = IDD_KEYS;
    t.caption = "快捷键";
    t.cx = 320;
    t.cy = 250;
    t.weight = 400;
    // The list's text holds both column headings, separated by a newline.
    t.controls = {
        {Kind::ListView, static_cast<int>(IDC_KEYS_LIST), "按键或鼠标操作\n作用", 7, 7, 306, 214,
         kTabStop},
        OkButton(263, 229, 50, 14),
    };
    return t;
}

}  // namespace

const std::vector<DialogTemplate>& DialogTemplates::All() {
    static const std::vector<DialogTemplate> kTemplates = {
        AboutBox(), MapSetting(), MetaMapSetting(), ExtMapSetting(), AddTileset(), Keys()};
    return kTemplates;
}

const DialogTemplate& DialogTemplates::Get(unsigned id) {
    // Static, so that the reference returned for an unknown id stays valid after the call.
    static const DialogTemplate kUnknown;
    for (const DialogTemplate& t : All()) {
        if (t.id == id) return t;
    }
    return kUnknown;
}
