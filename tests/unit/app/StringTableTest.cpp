/*
 * Checks the texts the program shows, both as stored in the string table and after numbers and
 * names are put into them. The table tests pair ids with expected strings and compare them through
 * StringTable::LoadString, while the MessageText tests call a formatter with sample values and
 * compare the finished sentence. Others cover the rules underneath: ids in ascending order, empty
 * results for ids without a string, splitting into fields, and placeholder filling in a single
 * pass. The document template's fields and the version details are compared with fixed values too.
 */
#include "StringTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DocTemplateString.h"
#include "MessageText.h"
#include "VersionInfo.h"
#include "resource.h"

namespace {

// Pairs an id with the text expected for it. The loops send many rows through one assertion, so
// they stream the id to show which row failed.
struct Text {
    unsigned id;
    std::string text;
};

TEST(StringTable, HoldsTheStringsTheProgramShows) {
    // A newline separates the fields of a text: the prompt comes first and the tooltip second, so
    // 57601 has the prompt "打开现有文档" and the tooltip "打开". Row 128 has seven fields instead, and
    // its adjacent newlines are empty fields that must keep their places.
    const std::vector<Text> shown = {
        {128,
         "Tessary2D地图编辑器\n\nTessary2D地图编辑器\n\n\nTessary2D.Document\n"
         "Tessary2D地图编辑器.Document"},
        {32776, "打开地图元文件"},
        {32778, "删除地图小格"},
        {32780, "提示地图坐标"},
        {57344, "Tessary2D地图编辑器"},
        {57345, "就绪"},
        {57601, "打开现有文档\n打开"},
        {57603, "保存活动文档\n保存"},
        {57604, "用新名称保存活动文档\n另存为"},
        {57606, "更改打印机选项和打印选项\n打印设置"},
        {57607, "打印活动文档\n打印"},
        {57609, "显示整页\n打印预览"},
        {57653, "将活动窗口拆分为多个窗格\n拆分"},
        {57664, "显示程序信息、版本号和版权\n关于"},
        {57665, "退出应用程序；提示保存文档\n退出"},
        {59137, "CAP"},
        {59138, "NUM"},
        {59139, "SCRL"},
        {59392, "显示或隐藏工具栏\n切换工具栏"},
        {59393, "显示或隐藏状态栏\n切换状态栏"},
        {61184, "更改窗口大小"},
        {61185, "更改窗口位置"},
        {61186, "将窗口缩小为图标"},
        {61187, "使窗口最大化显示"},
        {61188, "切换到下一个文档窗口"},
        {61189, "切换到前一个文档窗口"},
        {61190, "关闭活动窗口并提示保存文档"},
        {61202, "将窗口恢复到正常大小"},
        {61203, "激活任务列表"},
        {61445, "关闭打印预览模式\n取消预览"},
    };
    for (const Text& expected : shown) {
        // EXPECT rather than ASSERT lets the loop go on, so one run reports every wrong row.
        EXPECT_EQ(StringTable::LoadString(expected.id), expected.text) << expected.id;
    }
}

// The zoom commands' prompts and tooltips, the zoom pane's width sample and its patterns.
TEST(StringTable, HoldsTheZoomTexts) {
    // In "%1%" the first two characters are the placeholder and the last percent sign is literal.
    // The two spaces after the percentage belong to the texts, in the sample as well as in the
    // patterns.
    const std::vector<Text> zoom = {
        {32800, "放大活动窗格的显示\n放大"},
        {32801, "缩小活动窗格的显示\n缩小"},
        {32802, "把活动窗格恢复为实际大小 (100%)\n实际大小"},
        {540, "800%  列 00000, 行 00000"},
        {541, "%1%"},
        {542, "%1%  列 %2, 行 %3"},
        {543, "%1%  地图元 %2"},
    };
    for (const Text& expected : zoom) {
        EXPECT_EQ(StringTable::LoadString(expected.id), expected.text) << expected.id;
    }
    EXPECT_EQ(MessageText::ZoomOnly(25), "25%");
    // The column is passed before the row: 12 fills %2 and 3 fills %3 of the pattern in row 542.
    EXPECT_EQ(MessageText::ZoomMapCell(200, 12, 3), "200%  列 12, 行 3");
    EXPECT_EQ(MessageText::ZoomPaletteTile(800, 19), "800%  地图元 19");
}

// The editing tools' prompts and the names their buttons' tooltips show.
TEST(StringTable, HoldsTheEditingToolsTexts) {
    const std::vector<Text> tools = {
        {32830, "单击地图格，写入手中的地图元\n单击绘制"},
        {32831, "按住左键拖动，绘制指针经过的每个地图格\n画笔"},
        {32832, "按住左键拖出矩形，松开时填充整个矩形\n矩形填充"},
        {32833, "单击地图格，填充与它相连、相同的区域\n区域填充"},
    };
    for (const Text& expected : tools) {
        EXPECT_EQ(StringTable::LoadString(expected.id), expected.text) << expected.id;
    }
    // The rows above use bare numbers, so this line also ties the command's name to its text: the
    // tooltip is what follows the newline, without the prompt.
    EXPECT_EQ(StringTable::Tooltip(ID_TOOL_CLICK), "单击绘制");
}

TEST(StringTable, HoldsTheProgramsMessagesAsTheyMustStand) {
    // The rows use the names from resource.h, so renumbering an id leaves them valid, while a
    // changed character, space or line break fails. The space that ends IDS_UNDO_STEP and
    // IDS_REDO_STEP is part of the text. Patterns such as IDS_HELD_TILE are expected with their %1
    // unfilled, because LoadString returns the text as stored.
    const std::vector<Text> messages = {
        {IDS_TILESET_LOAD_FAILED, "不能载入地图元"},
        {IDS_USE_DEFAULTS, "将使用缺省配置！"},
        {IDS_FILE_OPEN_FAILED, "打开文件失败!"},
        {IDS_MAP_TILESET_TITLE, "打开相应的地图元文件"},
        {IDS_CURSOR_LOAD_FAILED, "鼠标指针载入失败，使用默认设置!"},
        {IDS_SHRINK_REFUSED,
         "地图尺寸只能扩大，不能收缩！\n保存时程序将会自动优化以保存地图的最小尺寸!"},
        {IDS_TOOLTIP_FAILED, "create tooltip failed!"},
        {IDS_UNDO_STEP, "撤销 "},
        {IDS_REDO_STEP, "重做 "},
        {IDS_STEP_PAINT, "绘制"},
        {IDS_STEP_ERASE, "擦除"},
        {IDS_STEP_RECTANGLE_FILL, "矩形填充 (Shift+拖动)"},
        {IDS_STEP_FLOOD_FILL, "区域填充 (Ctrl+单击)"},
        {IDS_STEP_EXPAND, "扩展地图"},
        {IDS_HELD_TILE, "图块 %1"},
        {IDS_NO_TILE_HELD, "未选图块"},
        {IDS_HELD_DELETE_MODE, "删除模式"},
        {IDS_GRID_NO_MEMORY, "内存不足，无法建立这样大小的地图，地图没有改变。"},
        {IDS_GRID_BAD_COUNT, "地图的宽度和高度必须至少为 1 个地图元，地图没有改变。"},
        {IDS_HEADER_UNREADABLE,
         "这个文件不是地图文件：它的开头没有“宽度|高度”形式的地图尺寸。\n地图没有改变。"},
        {IDS_HEADER_NOT_POSITIVE,
         "地图文件中的地图尺寸无效：宽度和高度必须至少为 1。\n地图没有改变。"},
        {IDS_OUT_OF_MEMORY, "内存不足，命令没有完成。\n地图没有改变。"},
        {IDS_RECOVERY_DAMAGED,
         "程序上次没有正常退出，但保留的未保存地图已损坏，无法恢复，已将其删除。"},
        {IDS_RECOVERY_KEPT, "未能恢复上次未保存的地图，下次启动时将再次询问。"},
        {IDS_LANGUAGE_NEXT_START, "程序将在下次启动时以所选的语言显示。"},
        {IDS_OPENING_MAP, "正在打开地图…"},
        {IDS_SAVING_MAP, "正在保存地图…"},
        {IDS_EXPANDING_MAP, "正在扩展地图…"},
        {IDS_STOP_OPENING, "取消"},
        {IDS_EARLIER_ASK,
         "上次保存文件“%1”时被中断，它之前的内容保存在“%2”。\n要把这些内容放回这个文件吗？"},
        {IDS_EARLIER_LEFT, "文件“%1”之前的内容没有放回，仍保存在“%2”。"},
        {IDS_EARLIER_NOT_PUT_BACK, "%1\n文件“%2”之前的内容没有放回，仍保存在“%3”。"},
        {ID_LANGUAGE_CHINESE, "以简体中文显示程序的文字（下次启动时生效）\n中文(简体)"},
        {ID_LANGUAGE_ENGLISH, "以英文显示程序的文字（下次启动时生效）\nEnglish"},
        {IDS_IMAGE_DAMAGED, "图像数据已损坏"},
        {IDS_IMAGE_TRUNCATED, "文件在图像结束之前就中断了"},
        {IDS_FILTER_IMAGE_FILES, "图像文件"},
        {IDS_FILTER_ALL_FILES, "所有文件"},
    };
    for (const Text& expected : messages) {
        EXPECT_EQ(StringTable::LoadString(expected.id), expected.text) << expected.id;
    }
}

TEST(MessageText, PutsTheNumbersIntoTheMessages) {
    // The picture's size comes first and the refused tile size second. All four are plain numbers,
    // so swapping the pairs would still compile and only the sentence would be wrong.
    EXPECT_EQ(MessageText::TileSizeRefused(320, 64, 0, 40),
              "地图元的宽度和高度必须至少为 1 像素，且宽度不能超过地图元图片的宽度（地图元图片为 "
              "320 × 64 像素）。\n"
              "当前的设置是 0 × 40 像素。");
    // The limit is the first argument, then width and height. 4294967295 is the largest 32-bit
    // unsigned value; passed through a signed 32-bit type it would show as -1.
    EXPECT_EQ(MessageText::MapSizeRefused(268435456, 4294967295u, 6),
              "地图的宽度和高度必须至少为 1 个地图元，总格数不能超过 268435456。\n"
              "当前的设置是宽 4294967295、高 6。");
    EXPECT_EQ(MessageText::GridTooLarge(268435456),
              "地图的总格数不能超过 268435456，地图没有改变。");
    // The argument is the number printed before "GB", so the limit is given in gigabytes and not
    // in bytes.
    EXPECT_EQ(MessageText::TilesetTooLarge(1),
              "不能载入地图元：文件或其中的图像太大。\n"
              "地图元文件不能超过 1 GB，也不能比其中的图像所需的大得多。");
    // The second argument is the id of another text. The words stored under IDS_IMAGE_TRUNCATED
    // appear inside the parentheses, so rewording that row changes this sentence too.
    EXPECT_EQ(MessageText::TilesetImageUnreadable("/maps/tiles.png", IDS_IMAGE_TRUNCATED),
              "不能载入地图元：无法读取图像文件“/maps/tiles.png”（文件在图像结束之前就中断了）。\n"
              "地图元和地图没有改变。");
    EXPECT_EQ(MessageText::HeaderTooLarge(268435456),
              "地图文件中的地图太大：总格数不能超过 268435456。\n地图没有改变。");
    // Here the row comes before the column, the reverse of ZoomMapCell, which takes the column
    // first.
    EXPECT_EQ(MessageText::MapDamaged(3, 7),
              "地图文件从第 3 行第 7 列起已损坏，只载入了此前的内容，其余的格子为空。\n"
              "保存时将只保存已载入的内容。");
    EXPECT_EQ(MessageText::HeldTile(12), "图块 12");
    // This function and the next take a finished message and add a second line to it. Only that
    // added line differs: one says the map is unchanged, the other asks for new input.
    EXPECT_EQ(MessageText::RefusedMapUnchanged("太大"), "太大\n地图没有改变。");
    EXPECT_EQ(MessageText::RefusedEnterAgain("太大"), "太大\n请重新输入。");
    EXPECT_EQ(MessageText::AskRecovery("first"),
              "程序上次没有正常退出，地图“first”有未保存的修改。\n要恢复这些修改吗？");
    EXPECT_EQ(MessageText::AskOverwriteChangedMap("/maps/a.map"),
              "地图文件“/maps/a.map”在打开或上次保存之后已被其他程序修改。\n"
              "要用这里的地图覆盖它吗？");
    // The flag tells whether there are unsaved changes. With false the question ends after the
    // reload; with true a sentence follows which warns that those changes will be lost.
    EXPECT_EQ(MessageText::AskReloadChangedMap("/maps/a.map", false),
              "地图文件“/maps/a.map”已被其他程序修改。\n要重新载入它吗？");
    EXPECT_EQ(MessageText::AskReloadChangedMap("/maps/a.map", true),
              "地图文件“/maps/a.map”已被其他程序修改。\n"
              "要重新载入它吗？这里未保存的修改将会丢失。");
}

TEST(StringTable, HoldsTheCommandLineCompanionsTextsAsTheyMustStand) {
    // Adjacent literals are joined by the compiler, so a break between two of them adds nothing to
    // the text; only a written \n starts a new line. The usage and help texts and IDS_CLI_INFO end
    // with a newline, whereas the short error messages do not. The runs of spaces that align the
    // option lists are compared as well.
    const std::vector<Text> texts = {
        {IDS_CLI_MAP_DAMAGED, "地图文件从这里起已损坏：这里应当是一个数字。"},
        {IDS_CLI_HEADER_UNREADABLE, "不是地图文件：开头没有“宽度|高度”形式的地图尺寸。"},
        {IDS_CLI_HEADER_NOT_POSITIVE, "地图尺寸无效：宽度和高度必须至少为 1。"},
        {IDS_CLI_MAP_TOO_LARGE, "地图太大：总格数不能超过 %1。"},
        {IDS_CLI_NO_MEMORY, "内存不足，无法处理这个地图。"},
        {IDS_CLI_NOT_FOUND, "文件不存在。"},
        {IDS_CLI_ACCESS_DENIED, "没有访问这个文件的权限。"},
        {IDS_CLI_IS_FOLDER, "这是一个文件夹，不是文件。"},
        {IDS_CLI_NOT_REGULAR, "不是普通文件（而是管道、设备或套接字），不能读取。"},
        {IDS_CLI_DISK_FULL, "磁盘已满，文件没有写入。"},
        {IDS_CLI_IO_FAILED, "读写文件失败（错误 %1）。"},
        {IDS_CLI_OUTPUT_EXISTS, "输出文件已存在，没有替换它；要替换，请加上 --force。"},
        {IDS_CLI_CSV_NOT_A_NUMBER, "这里应当是一个整数（-1 表示空格子），后面是逗号或行尾。"},
        {IDS_CLI_CSV_RAGGED, "这一行有 %1 个格子，而第一行有 %2 个。"},
        {IDS_CLI_CSV_EMPTY, "文件中没有格子。"},
        {IDS_CLI_UNKNOWN_COMMAND, "未知的子命令“%1”。用 --help 查看可用的子命令。"},
        {IDS_CLI_UNKNOWN_OPTION, "未知的选项“%1”。用 --help 查看用法。"},
        {IDS_CLI_MISSING_VALUE, "选项 %1 需要一个值。"},
        {IDS_CLI_ARGUMENT_COUNT, "文件参数的个数不对。用 --help 查看用法。"},
        {IDS_CLI_BAD_TILE_SIZE, "--tile-size 的值应为“宽x高”，例如 32x32，宽和高至少为 1。"},
        {IDS_CLI_BAD_SCALE, "--scale 的值应为 1 到 %1 之间的整数。"},
        {IDS_CLI_NEEDS_TILESET, "写入 %1 文件需要 --tileset 和 --tile-size。"},
        {IDS_CLI_TILESET_UNREADABLE, "不能载入地图元图片（%1）。"},
        {IDS_CLI_PNG_TOO_LARGE,
         "图像太大（%1 × %2 像素）：PNG 的宽度和高度不能超过 %3 像素。请减小 "
         "--scale，或换用更小的地图元。"},
        {IDS_CLI_PNG_FAILED, "写入 PNG 失败（%1）。"},
        {IDS_CLI_FORMAT_MISSING, "这个程序构建时没有包含 %1 格式。"},
        {IDS_CLI_MISSING_COMMAND, "缺少子命令。用 --help 查看可用的子命令。"},
        {IDS_CLI_STDIN_TWICE, "标准输入只能读取一次。"},
        {IDS_CLI_USAGE,
         "用法：tessary2d-map 子命令 [选项] 文件...\n"
         "检查、查看、转换和绘制 Tessary2D 地图文件。\n"
         "\n"
         "子命令：\n"
         "  check FILE... [--quiet]      按编辑器打开文件的方式检查地图文件\n"
         "  info FILE [--json]           显示地图的尺寸、保存的区域和用到的地图元\n"
         "  convert IN OUT [选项]        在地图文件、TMX、TMJ 和 CSV 之间转换\n"
         "  render IN OUT.png [选项]     把地图按编辑器的画法绘制成 PNG 图像\n"
         "\n"
         "选项：\n"
         "  --help       显示帮助（在子命令后显示该子命令的帮助）\n"
         "  --version    显示版本\n"
         "\n"
         "退出状态：0 成功；1 文件损坏或转换失败；2 用法错误。\n"
         "文件名“-”表示标准输入（check、info、convert 的 IN）或标准输出（convert 的 OUT）。\n"},
        {IDS_CLI_HELP_CHECK,
         "用法：tessary2d-map check FILE... [--quiet]\n"
         "按编辑器打开文件的方式读取每个地图文件（同样的读取代码和限制）。\n"
         "完好的文件不输出任何内容；提前结束的文件也算完好（其余格子为空）。\n"
         "损坏的文件输出“FILE:行:列: 原因”，不能读取的文件输出“FILE: 原因”。\n"
         "保存时被中断、之前的内容还保存在别处的文件不算完好，输出那些内容所在的位置。\n"
         "\n"
         "  --quiet    不输出任何内容，只用退出状态表示结果\n"
         "\n"
         "退出状态：0 全部完好；1 有文件不完好；2 用法错误。\n"},
        {IDS_CLI_HELP_INFO,
         "用法：tessary2d-map info FILE [--json] [--layer NAME]\n"
         "显示地图文件头中的列数和行数、保存时保留的区域、已绘制的格子数、不同地图元的个数和最大的"
         "地图元编号。\n"
         "FILE 的格式由扩展名决定，与 convert 相同。TMX 或 TMJ "
         "地图还列出每个图块层和每个地图元集。\n"
         "\n"
         "  --json     以 JSON 格式输出\n"
         "  --layer NAME  TMX 或 TMJ 地图中统计这个名称的图块层（默认为第一个）\n"},
        {IDS_CLI_HELP_CONVERT,
         "用法：tessary2d-map convert IN OUT [--tileset IMAGE --tile-size WxH] [--layer NAME] "
         "[--drop-flips] [--force]\n"
         "两边的格式由扩展名决定：.tmx（Tiled XML）、.tmj 或 .json（Tiled JSON）、\n"
         ".csv（每行一行地图，地图元编号从 0 起，-1 "
         "表示空格子），其他扩展名为编辑器自己的地图文件。\n"
         "TMX 与 TMJ 之间转换整个地图（所有图层、地图元集和其他内容），\n"
         "目标格式无法保存的内容逐条在标准错误中列出；转换为其他格式时只取一个图块层。\n"
         "输出文件以编辑器保存文件的方式原子地写入。\n"
         "\n"
         "  --tileset IMAGE    地图元图片（BMP、PNG、GIF 或 JPEG），写入 TMX 或 TMJ 时需要\n"
         "  --tile-size WxH    地图元的宽度和高度（像素），写入 TMX 或 TMJ 时需要\n"
         "  --layer NAME       读取 TMX 或 TMJ 时使用这个名称的图块层（默认为第一个）\n"
         "  --drop-flips       读取 TMX 或 TMJ 时去掉翻转标志，而不是报错\n"
         "  --force            替换已存在的输出文件\n"},
        {IDS_CLI_HELP_RENDER,
         "用法：tessary2d-map render IN OUT.png [--tileset IMAGE --tile-size WxH [--layer NAME] "
         "[--drop-flips]] [--scale S] [--grid] [--force]\n"
         "把地图按编辑器的画法绘制成 PNG "
         "图像：地图元取自地图元图片，图片中没有的地图元显示为品红色，\n"
         "空格子透明。图像逐行写入，占用的内存与图像的高度无关。\n"
         "TMX 或 TMJ 地图不带 --tileset、--tile-size 和 --layer "
         "时绘制整个地图：显示的图层按顺序叠加（含不透明度和翻转），\n"
         "地图元取自地图自己的地图元集，图片从地图所在的文件夹找起；不能载入的图片在标准错误中列出"
         "，\n"
         "它的地图元画成缺失的品红色，退出状态仍为 0。其他格式的地图需要 --tileset 和 "
         "--tile-size。\n"
         "\n"
         "  --tileset IMAGE    地图元图片（BMP、PNG、GIF 或 JPEG），只绘制一个图层\n"
         "  --tile-size WxH    地图元的宽度和高度（像素）\n"
         "  --layer NAME       与 --tileset 一起使用：绘制 TMX 或 TMJ "
         "中这个名称的图块层（默认为第一个）\n"
         "  --drop-flips       与 --tileset 一起使用：读取 TMX 或 TMJ 时去掉翻转标志，而不是报错\n"
         "  --scale S          把每个像素放大为 S × S 个像素（1 到 64，默认为 1）\n"
         "  --grid             像编辑器一样用蓝色点线画出空格子（在每个显示的图层中都为空）的轮廓\n"
         "  --force            替换已存在的输出文件\n"},
        {IDS_CLI_INFO,
         "列数：%1\n"
         "行数：%2\n"
         "保存的区域：%3 × %4\n"
         "已绘制的格子：%5\n"
         "不同的地图元：%6\n"
         "最大的地图元编号：%7\n"},
        {IDS_CLI_NO_TILE, "无"},
        {IDS_CLI_TILE_SIZE_REFUSED,
         "地图元的宽度不能超过地图元图片的宽度（地图元图片为 %1 × %2 像素，地图元为 %3 × %4 "
         "像素）。"},
        {IDS_CLI_EARLIER_KEPT, "这个文件的一次保存没有完成，它之前的内容保存在 %1。"},
        {IDS_CLI_NOT_REWRITTEN,
         "这个文件夹不能新建文件，而文件之前的内容无法先保存到 %1，所以没有改写文件，"
         "文件没有改动。原因：%2"},
        {IDS_CLI_NO_STATE_FOLDER,
         "这个文件夹不能新建文件，而没有可以先保存文件之前内容的文件夹，所以没有改写文件，"
         "文件没有改动。"},
        {IDS_CLI_LEFT_INCOMPLETE, "文件现在只有一部分新内容，它之前的内容保存在 %1。"},
    };
    for (const Text& expected : texts) {
        EXPECT_EQ(StringTable::LoadString(expected.id), expected.text) << expected.id;
    }
}

TEST(MessageText, PutsTheNumbersIntoTheCommandLineCompanionsMessages) {
    EXPECT_EQ(MessageText::CliMapTooLarge(268435456), "地图太大：总格数不能超过 268435456。");
    EXPECT_EQ(MessageText::CliIoFailed(28), "读写文件失败（错误 28）。");
    EXPECT_EQ(MessageText::CliCsvRagged(2, 3), "这一行有 2 个格子，而第一行有 3 个。");
    // 2200000000 is larger than the signed 32-bit maximum of 2147483647, which is also the limit
    // shown. The height must therefore travel in a wider or unsigned type, or the message would
    // print a wrong number.
    EXPECT_EQ(MessageText::CliPngTooLarge(32, 2200000000, 2147483647),
              "图像太大（32 × 2200000000 像素）：PNG 的宽度和高度不能超过 2147483647 像素。"
              "请减小 --scale，或换用更小的地图元。");
    EXPECT_EQ(MessageText::CliPngFailed("x"), "写入 PNG 失败（x）。");
    EXPECT_EQ(MessageText::CliBadScale(64), "--scale 的值应为 1 到 64 之间的整数。");
    // A tile of 257 pixels is one wider than the picture's 256, the smallest excess that the
    // sentence describes. The picture's size is passed first, then the tile's, as in
    // TileSizeRefused.
    EXPECT_EQ(MessageText::CliTileSizeRefused(256, 64, 257, 32),
              "地图元的宽度不能超过地图元图片的宽度（地图元图片为 256 × 64 像素，地图元为 257 × 32 "
              "像素）。");
    // The pattern is chosen by its id and the text fills %1, so the same function can serve other
    // messages that have a single placeholder.
    EXPECT_EQ(MessageText::CliWithArgument(IDS_CLI_UNKNOWN_COMMAND, "paint"),
              "未知的子命令“paint”。用 --help 查看可用的子命令。");
    // The arguments follow the lines of the output: 5 columns, 4 rows, a saved area of 3 × 2, 3
    // painted cells, 2 different tiles and the highest tile number. That last one is passed as
    // text, so a word can stand there in place of a number.
    EXPECT_EQ(MessageText::CliInfo(5, 4, 3, 2, 3, 2, "5"),
              "列数：5\n行数：4\n保存的区域：3 × 2\n已绘制的格子：3\n不同的地图元：2\n"
              "最大的地图元编号：5\n");
}

TEST(StringTable, HoldsTheOutsideFormatsMessages) {
    const std::vector<Text> messages = {
        {IDS_TILED_NOT_XML, "这个文件不是有效的 XML 文件。"},
        {IDS_TILED_NOT_JSON, "这个文件不是有效的 JSON 文件。"},
        {IDS_TILED_NO_MAP, "这个文件不是 Tiled 地图：找不到地图（map）。"},
        {IDS_TILED_NO_TILE_LAYER, "地图中没有图层（tile layer）。"},
        {IDS_TILED_BAD_BASE64, "base64 数据无效：这里有不属于 base64 的字符，或数据不完整。"},
        {IDS_TILED_BAD_COMPRESSED, "压缩的图层数据已损坏或不完整。"},
        {IDS_TILED_BAD_GID, "这里应是 0 到 4294967295 之间的地图元编号。"},
        {IDS_TILED_NO_DATA, "图层没有数据（data）。"},
        {IDS_TILED_NO_MEMORY, "内存不足，无法读入这样大小的地图。"},
        {IDS_TILED_WRITE_FAILED, "写入失败。"},
        {IDS_TILED_NEEDS_TILESET, "写入这种格式需要地图元图片和地图元大小。"},
        {IDS_TILED_GROUPS_TOO_DEEP, "图层组的嵌套太深，无法读入。"},
        {IDS_TILE_SIZE_NEEDS_TILESET, "--tile-size 只能与 --tileset 一起使用。"},
        {IDS_EDITOR_OPTION_ERROR, "tessary2d：%1\n用 tessary2d --help 查看用法。"},
        {IDS_RECENT_MAP_MISSING,
         "无法打开最近的地图“%1”：文件不存在或无法读取。\n已将它从最近的地图中去掉。"},
        {IDS_STARTUP_MAP_REFUSED, "无法打开命令行中的地图“%1”：%2\n程序以空白地图启动。"},
    };
    for (const Text& expected : messages) {
        EXPECT_EQ(StringTable::LoadString(expected.id), expected.text) << expected.id;
    }
    // Counting upwards needs the ids from IDS_TILED_NOT_XML to IDS_TILED_GROUPS_TOO_DEEP to be
    // consecutive. An id added between them without a string fails here, even if it has no row in
    // the list above.
    for (unsigned id = IDS_TILED_NOT_XML; id <= IDS_TILED_GROUPS_TOO_DEEP; ++id) {
        EXPECT_TRUE(StringTable::Contains(id)) << id;
    }
}

TEST(MessageText, PutsTheNumbersIntoTheOutsideFormatsMessages) {
    EXPECT_EQ(MessageText::TiledNotOrthogonal("isometric"),
              "只能读入正交（orthogonal）地图，这个地图的方向是“isometric”。");
    EXPECT_EQ(MessageText::TiledLayerNotFound("sky"), "地图中没有名为“sky”的图层。");
    // The bounds are those of a signed 32-bit integer, so the lower one also shows that a minus
    // sign is kept.
    EXPECT_EQ(MessageText::TiledBadNumber("x", -2147483648, 2147483647),
              "“x”的值必须是 -2147483648 到 2147483647 之间的整数。");
    // 65536 × 65536 is 4294967296 cells, one more than the largest 32-bit unsigned value. The
    // message names the two sides and the limit, not that product.
    EXPECT_EQ(MessageText::TiledLayerTooLarge(65536, 65536, 268435456),
              "图层太大：宽 65536、高 65536，总格数不能超过 268435456。");
    EXPECT_EQ(MessageText::TiledBadEncoding("hex"),
              "不支持图层数据的编码“hex”（只支持 csv 和 base64）。");
    EXPECT_EQ(MessageText::TiledBadCompression("zstd"),
              "不支持图层数据的压缩方式“zstd”（只支持 zlib 和 gzip）。");
    EXPECT_EQ(MessageText::TiledDataTooLong(6), "图层数据多于图层的 6 格。");
    // The layer's size comes first and the number of cells found second.
    EXPECT_EQ(MessageText::TiledDataTooShort(6, 5), "图层数据不足：图层有 6 格，数据只有 5 格。");
    EXPECT_EQ(MessageText::TiledDataCannotFill(6), "图层数据太短，填不满图层的 6 格。");
    // The gid 2147483654 is 2147483648 + 6: the highest of its 32 bits, which Tiled uses for a
    // horizontal flip, is set above the number 6. It is shown whole, with the flag still in it.
    // The column may be negative, so the coordinates must stay signed.
    EXPECT_EQ(
        MessageText::TiledFlippedCell(-2, 3, 2147483654),
        "格子 (-2, 3) 的地图元带有翻转标志（gid 2147483654）；用 --drop-flips 可以去掉翻转。");
    EXPECT_EQ(MessageText::TiledOtherTileset(1, 0, 7),
              "格子 (1, 0) 的地图元不属于第一个地图元集（gid 7）。");
    EXPECT_EQ(MessageText::TiledCellTooLarge(1, 0, 268435455),
              "格子 (1, 0) 的地图元编号 268435455 太大，无法写入。");
}

TEST(MessageText, FormatLeavesWhatItCannotFillAndNeverScansTheArguments) {
    struct Case {
        std::string pattern;
        std::string text;
    };
    // Each pattern gets the same two arguments, and the first, "a%2", looks like a placeholder
    // itself. Filling %1 and then %2 in separate passes would turn "%1 and %2" into "a%2 and %2"
    // and then "ab and b"; the expected "a%2 and b" needs one pass that never rereads inserted
    // text. A number without an argument, %0, %a and a percent sign at the end stay as they are.
    // "%%1" keeps its first sign and fills %1, so doubling is no escape.
    for (const Case& c : std::vector<Case>{{"%1 and %2", "a%2 and b"},
                                           {"%2%1", "ba%2"},
                                           {"%3 stays", "%3 stays"},
                                           {"100%", "100%"},
                                           {"%%1", "%a%2"},
                                           {"%0 %a", "%0 %a"},
                                           {"", ""}}) {
        EXPECT_EQ(MessageText::Format(c.pattern, {"a%2", "b"}), c.text) << c.pattern;
    }
}

TEST(StringTable, HoldsTheStandardPromptsNothingShows) {
    // These texts are checked for their shape only, a prompt and a tooltip that are both filled,
    // so their wording can change without touching this test.
    std::vector<unsigned> ids = {57600, 57602, 57605, 57680, 57681};
    for (unsigned id = 57632; id <= 57637; ++id) ids.push_back(id);
    // Both ranges include their last id; 57638 and 57639 lie between them and are not looked up.
    for (unsigned id = 57640; id <= 57644; ++id) ids.push_back(id);
    for (unsigned id : ids) {
        std::string_view text = StringTable::LoadString(id);
        EXPECT_FALSE(StringTable::Prompt(id).empty()) << id;
        EXPECT_FALSE(StringTable::Tooltip(id).empty()) << id;
        // The first and last newline coincide when there is exactly one. They would also agree
        // with none, both being npos, but then the tooltip would be empty and the check above
        // would fail.
        EXPECT_EQ(text.find('\n'), text.rfind('\n')) << id << ": more than two fields";
    }
    // The recent-file commands share one text, and the loop relies on their ids being consecutive.
    for (unsigned id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_FILE16; ++id) {
        EXPECT_EQ(StringTable::LoadString(id), "打开此文档") << id;
    }
    // Together with 59137 to 59139 in the first test, these cover the ids from 59136 to 59141.
    EXPECT_EQ(StringTable::LoadString(59136), "EXT");
    EXPECT_EQ(StringTable::LoadString(59140), "OVR");
    EXPECT_EQ(StringTable::LoadString(59141), "REC");
}

TEST(StringTable, AnIdWithoutStringGivesEmptyText) {
    // 100 is the OLE failure prompt and 32786 the expand command: neither has a string.
    for (unsigned id : {0u, 100u, ID_EXPAND_MAP, ID_FILE_PRINT_DIRECT, 61443u, 65535u}) {
        // An empty text alone could also come from a stored empty string, so Contains is asked as
        // well. The lookups below must accept such an id and give empty text rather than fail.
        EXPECT_FALSE(StringTable::Contains(id)) << id;
        EXPECT_TRUE(StringTable::LoadString(id).empty()) << id;
        EXPECT_TRUE(StringTable::Prompt(id).empty()) << id;
        EXPECT_TRUE(StringTable::Tooltip(id).empty()) << id;
    }
}

TEST(StringTable, HoldsEachIdOnce) {
    const std::vector<StringTable::Entry>& entries = StringTable::Entries();
    for (std::size_t i = 1; i < entries.size(); ++i) {
        // Strict ascent between neighbours rules out duplicates without comparing every pair. It
        // also fixes the order, so a new entry must be inserted at its place by id and not
        // appended.
        EXPECT_LT(entries[i - 1].id, entries[i].id) << "id " << entries[i].id << " twice";
    }
}

TEST(StringTable, ExtractSubStringSplitsAtTheSeparator) {
    struct Case {
        std::string text;
        unsigned index;
        std::string field;
    };
    // Fields are counted from 0. A field past the end and an empty one both give "", so the result
    // cannot tell them apart. Neighbouring separators are not merged: in "a\n\nc" field 1 is empty
    // and "c" stays at 2. A separator at the end, as in "a\nb\n", also leaves nothing at index 2.
    for (const Case& c : std::vector<Case>{{"prompt\ntip", 0, "prompt"},
                                           {"prompt\ntip", 1, "tip"},
                                           {"prompt\ntip", 2, ""},
                                           {"prompt only", 0, "prompt only"},
                                           {"prompt only", 1, ""},
                                           {"", 0, ""},
                                           {"\ntip", 0, ""},
                                           {"a\n\nc", 1, ""},
                                           {"a\n\nc", 2, "c"},
                                           {"a\nb\n", 2, ""}}) {
        EXPECT_EQ(StringTable::ExtractSubString(c.text, c.index), c.field)
            << c.text << " #" << c.index;
    }
    // Without a third argument the text is split at newlines; here the caller names another
    // separator, and field 1 is what follows the bar.
    EXPECT_EQ(StringTable::ExtractSubString("*.bmp|*.map", 1, '|'), "*.map");
}

// The expected values match the fields of string 128 in the first test, in the same order, so a
// change to that string has to be made here too.
TEST(DocTemplateString, GivesTheSevenFields) {
    using D = DocTemplateString;
    EXPECT_EQ(D::GetDocString(D::windowTitle), "Tessary2D地图编辑器");
    EXPECT_EQ(D::GetDocString(D::docName), "");
    EXPECT_EQ(D::GetDocString(D::fileNewName), "Tessary2D地图编辑器");
    EXPECT_EQ(D::GetDocString(D::filterName), "");
    EXPECT_EQ(D::GetDocString(D::filterExt), "");
    EXPECT_EQ(D::GetDocString(D::regFileTypeId), "Tessary2D.Document");
    EXPECT_EQ(D::GetDocString(D::regFileTypeName), "Tessary2D地图编辑器.Document");
}

TEST(VersionInfo, NamesTheProgramAndItsVersion) {
    EXPECT_EQ(VersionInfo::Find("FileVersion"), "Beta 1.0.0");
    EXPECT_EQ(VersionInfo::Find("ProductVersion"), "Beta 1.0.0");
    EXPECT_EQ(VersionInfo::Find("InternalName"), "Tessary2D地图编辑器.exe");
    EXPECT_EQ(VersionInfo::Find("OriginalFilename"), "Tessary2D地图编辑器.exe");
    // Only the presence of these entries is required, so their wording may change freely.
    for (const char* key : {"CompanyName", "FileDescription", "LegalCopyright", "ProductName"}) {
        EXPECT_FALSE(VersionInfo::Find(key).empty()) << key;
    }
    // An unknown key gives empty text, the same result as an entry that is present but empty.
    EXPECT_TRUE(VersionInfo::Find("Comments").empty());
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(VersionInfo::kFileVersion, (std::array<unsigned, 4>{1, 0, 0, 1}));
    EXPECT_EQ(VersionInfo::kProductVersion, (std::array<unsigned, 4>{1, 0, 0, 1}));

    // The string table's key is the language and the code page in hexadecimal.
    char key[9];
    // The zero padding matters: 0804 and 03a8 give "080403a8", while plain %x would give "8043a8".
    // Eight digits and the terminating zero fill the nine characters of the buffer exactly.
    std::snprintf(key, sizeof key, "%04x%04x", VersionInfo::kLanguage, VersionInfo::kCodePage);
    EXPECT_EQ(VersionInfo::kStringTableKey, key);
    // The comparison above only ties the key to the two constants. This one fixes the value
    // itself, so changing the constants and the key together still fails.
    EXPECT_EQ(VersionInfo::kStringTableKey, "080403a8");
}

}  // namespace
