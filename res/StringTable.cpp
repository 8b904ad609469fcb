/*
 * Holds the program's built-in texts and finds them by numeric id. The first lookup gathers the
 * written list and the recent-file entries into one vector, sorts it by id and keeps it for the
 * rest of the run; later lookups are binary searches over that shared, unchanging table. Callers
 * get views into the text rather than copies, and an unknown id gives an empty view instead of an
 * error. Some texts pack several fields into one string with line breaks between them, and the
 * substring function cuts a single field out of such a view, again without copying.
 */
#include "StringTable.h"

#include <algorithm>

#include "resource.h"

namespace {

// The strings as written, in any order; Entries() sorts them once.
std::vector<StringTable::Entry> WrittenEntries() {
    // An edit to a text must keep its line breaks and its %n marks. In the command texts a line
    // break parts the fields: field 0 of ID_FILE_NEW is "创建新文档" and field 1 is "新建". The marks %1
    // to %9 are the places MessageText::Format fills, so their numbers must match the order of the
    // arguments, though they may stand anywhere in the text and may recur, as %1 does in
    // IDS_TILED_ASK_LOSSES_OR_TMX. Adjacent literals join without a gap, so the "%" and "1" split
    // between two literals in IDS_TILED_ORIENTATION_SHOWN_SQUARE still make one mark.
    std::vector<StringTable::Entry> entries = {
        {IDR_MAINFRAME,
         "Tessary2D地图编辑器\n\nTessary2D地图编辑器\n\n\nTessary2D.Document\n"
         "Tessary2D地图编辑器.Document"},
        {ID_OPEN_TILESET, "打开地图元文件"},
        {ID_DELETE_MODE, "删除地图小格"},
        {ID_SHOW_COORDS, "提示地图坐标"},
        {AFX_IDS_APP_TITLE, "Tessary2D地图编辑器"},
        {AFX_IDS_IDLEMESSAGE, "就绪"},
        {ID_FILE_NEW, "创建新文档\n新建"},
        {ID_FILE_OPEN, "打开现有文档\n打开"},
        {ID_FILE_CLOSE, "关闭活动文档\n关闭"},
        {ID_FILE_SAVE, "保存活动文档\n保存"},
        {ID_FILE_SAVE_AS, "用新名称保存活动文档\n另存为"},
        {ID_FILE_PAGE_SETUP, "更改页面布局设置\n页面设置"},
        {ID_FILE_PRINT_SETUP, "更改打印机选项和打印选项\n打印设置"},
        {ID_FILE_PRINT, "打印活动文档\n打印"},
        {ID_FILE_PRINT_PREVIEW, "显示整页\n打印预览"},
        {ID_EDIT_CLEAR, "删除选定内容\n清除"},
        {ID_EDIT_CLEAR_ALL, "删除全部内容\n全部清除"},
        {ID_EDIT_COPY, "复制选定内容并将其放到剪贴板上\n复制"},
        {ID_EDIT_CUT, "剪切选定内容并将其放到剪贴板上\n剪切"},
        {ID_EDIT_FIND, "查找指定文本\n查找"},
        {ID_EDIT_PASTE, "插入剪贴板内容\n粘贴"},
        {ID_EDIT_REPEAT, "再次执行上一操作\n重复"},
        {ID_EDIT_REPLACE, "把指定文本替换为其他文本\n替换"},
        {ID_EDIT_SELECT_ALL, "选定整个文档\n全选"},
        {ID_EDIT_UNDO, "撤消上一操作\n撤消"},
        {ID_EDIT_REDO, "重新执行已撤消的操作\n重做"},
        {ID_WINDOW_SPLIT, "将活动窗口拆分为多个窗格\n拆分"},
        {ID_APP_ABOUT, "显示程序信息、版本号和版权\n关于"},
        {ID_APP_EXIT, "退出应用程序；提示保存文档\n退出"},
        {ID_NEXT_PANE, "切换到下一个窗格\n下一窗格"},
        {ID_PREV_PANE, "切换回上一个窗格\n上一窗格"},
        {ID_INDICATOR_EXT, "EXT"},
        {ID_INDICATOR_CAPS, "CAP"},
        {ID_INDICATOR_NUM, "NUM"},
        {ID_INDICATOR_SCRL, "SCRL"},
        {ID_INDICATOR_OVR, "OVR"},
        {ID_INDICATOR_REC, "REC"},
        {ID_VIEW_TOOLBAR, "显示或隐藏工具栏\n切换工具栏"},
        {ID_VIEW_STATUS_BAR, "显示或隐藏状态栏\n切换状态栏"},
        {AFX_IDS_SCSIZE, "更改窗口大小"},
        {AFX_IDS_SCMOVE, "更改窗口位置"},
        {AFX_IDS_SCMINIMIZE, "将窗口缩小为图标"},
        {AFX_IDS_SCMAXIMIZE, "使窗口最大化显示"},
        {AFX_IDS_SCNEXTWINDOW, "切换到下一个文档窗口"},
        {AFX_IDS_SCPREVWINDOW, "切换到前一个文档窗口"},
        {AFX_IDS_SCCLOSE, "关闭活动窗口并提示保存文档"},
        {AFX_IDS_SCRESTORE, "将窗口恢复到正常大小"},
        {AFX_IDS_SCTASKLIST, "激活任务列表"},
        {AFX_IDS_PREVIEW_CLOSE, "关闭打印预览模式\n取消预览"},
        {IDS_TILESET_LOAD_FAILED, "不能载入地图元"},
        {IDS_USE_DEFAULTS, "将使用缺省配置！"},
        {IDS_FILE_OPEN_FAILED, "打开文件失败!"},
        {IDS_MAP_TILESET_TITLE, "打开相应的地图元文件"},
        {IDS_CURSOR_LOAD_FAILED, "鼠标指针载入失败，使用默认设置!"},
        {IDS_SHRINK_REFUSED,
         "地图尺寸只能扩大，不能收缩！\n保存时程序将会自动优化以保存地图的最小尺寸!"},
        {IDS_TOOLTIP_FAILED, "create tooltip failed!"},
        {IDS_TILE_SIZE_REFUSED,
         "地图元的宽度和高度必须至少为 1 像素，且宽度不能超过地图元图片的宽度（地图元图片为 %1 × "
         "%2 像素）。\n"
         "当前的设置是 %3 × %4 像素。"},
        {IDS_MAP_SIZE_REFUSED,
         "地图的宽度和高度必须至少为 1 个地图元，总格数不能超过 %1。\n当前的设置是宽 %2、高 %3。"},
        {IDS_GRID_TOO_LARGE, "地图的总格数不能超过 %1，地图没有改变。"},
        {IDS_GRID_NO_MEMORY, "内存不足，无法建立这样大小的地图，地图没有改变。"},
        {IDS_GRID_BAD_COUNT, "地图的宽度和高度必须至少为 1 个地图元，地图没有改变。"},
        {IDS_HEADER_UNREADABLE,
         "这个文件不是地图文件：它的开头没有“宽度|高度”形式的地图尺寸。\n地图没有改变。"},
        {IDS_HEADER_NOT_POSITIVE,
         "地图文件中的地图尺寸无效：宽度和高度必须至少为 1。\n地图没有改变。"},
        {IDS_HEADER_TOO_LARGE, "地图文件中的地图太大：总格数不能超过 %1。\n地图没有改变。"},
        {IDS_MAP_DAMAGED,
         "地图文件从第 %1 行第 %2 列起已损坏，只载入了此前的内容，其余的格子为空。\n"
         "保存时将只保存已载入的内容。"},
        {IDS_REFUSED_MAP_UNCHANGED, "%1\n地图没有改变。"},
        {IDS_REFUSED_ENTER_AGAIN, "%1\n请重新输入。"},
        {IDS_TILESET_TOO_LARGE,
         "不能载入地图元：文件或其中的图像太大。\n"
         "地图元文件不能超过 %1 GB，也不能比其中的图像所需的大得多。"},
        {IDS_OUT_OF_MEMORY, "内存不足，命令没有完成。\n地图没有改变。"},
        {IDS_RECOVERY_ASK, "程序上次没有正常退出，地图“%1”有未保存的修改。\n要恢复这些修改吗？"},
        {IDS_RECOVERY_DAMAGED,
         "程序上次没有正常退出，但保留的未保存地图已损坏，无法恢复，已将其删除。"},
        {IDS_RECOVERY_KEPT, "未能恢复上次未保存的地图，下次启动时将再次询问。"},
        // The command-line companion.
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
        {IDS_CLI_INFO_LAYER, "图层 %1：“%2”，%3 × %4，%5，不透明度 %6，已绘制的格子 %7\n"},
        {IDS_CLI_INFO_TILESET,
         "地图元集 %1：“%2”，图片 %3，地图元 %4，边距 %5，间距 %6，首个编号 %7，地图元个数 %8\n"},
        {IDS_CLI_SHOWN, "显示"},
        {IDS_CLI_HIDDEN, "隐藏"},
        {IDS_CLI_NOT_KEPT, "写入时不保留：%1"},
        {IDS_CLI_TILESET_DRAWN_MISSING, "不能载入地图元图片（%1），它的地图元画成缺失的品红色。"},
        {IDS_CLI_TILESET_WITHOUT_IMAGE,
         "首个编号为 %1 的地图元集没有能载入的图片，它的地图元不能画出。"},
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
        // The outside map formats (TMX, TMJ).
        {IDS_TILED_NOT_XML, "这个文件不是有效的 XML 文件。"},
        {IDS_TILED_NOT_JSON, "这个文件不是有效的 JSON 文件。"},
        {IDS_TILED_NO_MAP, "这个文件不是 Tiled 地图：找不到地图（map）。"},
        {IDS_TILED_NOT_ORTHOGONAL, "只能读入正交（orthogonal）地图，这个地图的方向是“%1”。"},
        {IDS_TILED_NO_TILE_LAYER, "地图中没有图层（tile layer）。"},
        {IDS_TILED_LAYER_NOT_FOUND, "地图中没有名为“%1”的图层。"},
        {IDS_TILED_BAD_NUMBER, "“%1”的值必须是 %2 到 %3 之间的整数。"},
        {IDS_TILED_LAYER_TOO_LARGE, "图层太大：宽 %1、高 %2，总格数不能超过 %3。"},
        {IDS_TILED_BAD_ENCODING, "不支持图层数据的编码“%1”（只支持 csv 和 base64）。"},
        {IDS_TILED_BAD_COMPRESSION, "不支持图层数据的压缩方式“%1”（只支持 zlib 和 gzip）。"},
        {IDS_TILED_BAD_BASE64, "base64 数据无效：这里有不属于 base64 的字符，或数据不完整。"},
        {IDS_TILED_BAD_COMPRESSED, "压缩的图层数据已损坏或不完整。"},
        {IDS_TILESET_IMAGE_UNREADABLE,
         "不能载入地图元：无法读取图像文件“%1”（%2）。\n地图元和地图没有改变。"},
        {IDS_IMAGE_DAMAGED, "图像数据已损坏"},
        {IDS_IMAGE_TRUNCATED, "文件在图像结束之前就中断了"},
        {IDS_FILTER_IMAGE_FILES, "图像文件"},
        {IDS_FILTER_ALL_FILES, "所有文件"},
        {IDS_IMAGE_DAMAGED_BECAUSE, "图像数据已损坏：%1"},
        {IDS_IMAGE_TOO_LARGE, "图像为 %1 × %2 像素，超过了 %3 像素的上限"},
        {IDS_IMAGE_UNKNOWN_TYPE, "不是能读取的图像格式（能读取 BMP、PNG、GIF 和 JPEG）"},
        {IDS_IMAGE_NO_MEMORY, "内存不足，无法载入图像"},
        {IDS_UNDO_STEP, "撤销 "},
        {IDS_REDO_STEP, "重做 "},
        {IDS_STEP_PAINT, "绘制"},
        {IDS_STEP_ERASE, "擦除"},
        {IDS_STEP_RECTANGLE_FILL, "矩形填充 (Shift+拖动)"},
        {IDS_STEP_FLOOD_FILL, "区域填充 (Ctrl+单击)"},
        {IDS_STEP_EXPAND, "扩展地图"},
        {IDS_STEP_ADD_LAYER, "新建图层"},
        {IDS_STEP_DUPLICATE_LAYER, "复制图层"},
        {IDS_STEP_REMOVE_LAYER, "删除图层"},
        {IDS_STEP_RENAME_LAYER, "重命名图层"},
        {IDS_STEP_MOVE_LAYER, "移动图层"},
        {IDS_STEP_LAYER_VISIBILITY, "显示/隐藏图层"},
        {IDS_STEP_LAYER_LOCK, "锁定/解锁图层"},
        {IDS_STEP_LAYER_OPACITY, "图层不透明度"},
        {ID_VIEW_LAYERS, "显示或隐藏图层面板\n切换图层面板"},
        {ID_LAYER_ADD, "在当前图层之上新建一个空图层\n新建图层"},
        {ID_LAYER_DUPLICATE, "在当前图层之上复制出它的图块和设置\n复制图层"},
        {ID_LAYER_REMOVE, "删除当前图层；地图至少保留一个图层\n删除图层"},
        {ID_LAYER_RENAME, "更改当前图层的名称\n重命名图层"},
        {ID_LAYER_MOVE_UP, "把当前图层向上移动一层\n上移图层"},
        {ID_LAYER_MOVE_DOWN, "把当前图层向下移动一层\n下移图层"},
        {IDS_LAYERS_TITLE, "图层"},
        {IDS_LAYER_COLUMN_NAME, "名称"},
        {IDS_LAYER_COLUMN_LOCK, "锁定"},
        {IDS_NEW_LAYER_NAME, "图层 %1"},
        {IDS_LAYER_COPY_NAME, "%1 副本"},
        {IDS_LAYER_OPACITY, "不透明度"},
        {IDS_SAVE_ONE_LAYER,
         "地图文本只能保存一个图层，而这张地图有 %1 "
         "个图层。\n要只保存当前图层“%2”吗？其他图层不会写入文件。"},
        {IDS_TILESET_IMAGE_MISSING, "地图元集的图像“%1”不能载入，它的地图元显示为缺失。\n%2"},
        {IDS_TILED_OPEN_REFUSED_AT,
         "不能打开这个 Tiled 地图：第 %1 行第 %2 列：%3\n屏幕上的地图没有改变。"},
        {IDS_TILED_OPEN_REFUSED, "不能打开这个 Tiled 地图：%1\n屏幕上的地图没有改变。"},
        {IDS_SAVE_LOSES_FLIPS,
         "地图文本不能保存格子的翻转，翻转的格子会按未翻转保存。\n仍要保存吗？"},
        {ID_ADD_TILESET, "为地图添加一个地图元集，在地图元面板中另占一页\n添加地图元集"},
        {IDS_STEP_ADD_TILESET, "添加地图元集"},
        {IDS_STEP_PASTE, "粘贴"},
        {IDS_STEP_CUT, "剪切"},
        {IDS_STEP_CLEAR, "删除"},
        {IDS_PASTE_NOT_CELLS, "剪贴板上的内容不是地图格子，没有粘贴。"},
        {IDS_PASTE_BAD_CELL, "剪贴板上的地图文本里有不是地图元编号的格子，没有粘贴。"},
        {IDS_PASTE_WRONG_COUNT, "剪贴板上的地图文本的格子数与开头写的大小不符，没有粘贴。"},
        {IDS_PASTE_TOO_LARGE, "剪贴板上的格子比一张地图最多能有的还多，没有粘贴。"},
        {IDS_TILESET_NOT_CELL_SIZE,
         "地图元集的地图元大小必须与地图的格子大小相同（%1 × %2 像素）：地图按格子绘制，"
         "其他大小的地图元无法完整显示。\n当前的设置是 %3 × %4 像素。"},
        {IDS_TILESET_NO_WHOLE_TILE,
         "按这样的边距和间距，地图元图片（%1 × %2 像素）中放不下一个完整的 %3 × %4 "
         "像素的地图元。\n当前的边距是 %5 像素，间距是 %6 像素。"},
        {IDS_TILESET_TAB_UNNAMED, "地图元集 %1"},
        {IDS_TILESET_NO_GID, "地图的地图元编号已经用尽，不能再添加地图元集。\n地图没有改变。"},
        {IDS_SAVE_LOSES_TILESETS,
         "地图文本只能保存第一个地图元集的地图元，当前图层中取自其他地图元集的格子再次打开时"
         "将显示为第一个地图元集的地图元或缺失。\n仍要保存吗？"},
        {IDS_TILED_ASK_LOSSES, "以 %1 格式保存不能保留以下内容：\n%2\n仍要保存吗？"},
        {ID_LANGUAGE_CHINESE, "以简体中文显示程序的文字（下次启动时生效）\n中文(简体)"},
        {ID_LANGUAGE_ENGLISH, "以英文显示程序的文字（下次启动时生效）\nEnglish"},
        {IDS_LANGUAGE_NEXT_START, "程序将在下次启动时以所选的语言显示。"},
        {IDS_OPENING_MAP, "正在打开地图…"},
        {IDS_SAVING_MAP, "正在保存地图…"},
        {IDS_EXPANDING_MAP, "正在扩展地图…"},
        {IDS_STOP_OPENING, "取消"},
        {IDS_EARLIER_ASK,
         "上次保存文件“%1”时被中断，它之前的内容保存在“%2”。\n要把这些内容放回这个文件吗？"},
        {IDS_EARLIER_LEFT, "文件“%1”之前的内容没有放回，仍保存在“%2”。"},
        {IDS_EARLIER_NOT_PUT_BACK, "%1\n文件“%2”之前的内容没有放回，仍保存在“%3”。"},
        {IDS_TILED_INFINITE_READ,
         "无限地图读作包含所有区块的 %1 × %2 个格子，左上角在 Tiled 坐标 (%3, "
         "%4)；保存时仍写成无限地图。"},
        {IDS_TILED_TILESET_UNREAD,
         "无法读取地图元集“%1”：它的地图元显示为缺失，保存时仍引用这个文件。"},
        {IDS_TILED_TILESET_SKIPPED,
         "首个编号为 %1 的地图元集与前一个重叠，地图不使用它，保存时原样写回。"},
        {IDS_TILED_HEX_TURNS_DROPPED,
         "%1 个格子带有六边形地图元的旋转标志，正交地图不保存它，写回时将去掉。"},
        {IDS_TILED_LOSES_COMMENTS, "%1 条 XML 注释：%2 格式无法保存注释。"},
        {IDS_TILED_LOSES_JSON_VALUE, "“%1”的值（%2 个）：TMX 格式中没有对应的写法。"},
        {IDS_TILED_LOSES_REPEATED,
         "重复的“%1”元素（%2 个）：TMJ 格式中每个键只能出现一次，只保留第一个。"},
        {IDS_TILED_LOSES_TEXT, "“%1”元素中的文字（%2 处）：TMJ 格式中没有对应的写法。"},
        {IDS_TILED_LOSES_NOT_UTF8,
         "%1 处文字不是 UTF-8 编码：TMJ 格式只能保存 UTF-8，其中无法读出的字节将写成 U+FFFD。"},
        {IDS_TILED_REPEATED_ATTRIBUTE, "属性“%1”在同一个元素中出现了不止一次。"},
        {IDS_TILED_LOSES_CONTROLS, "%1 处文字含有控制字符：TMX 格式无法保存它们，将写成 U+FFFD。"},
        {IDS_TILED_ORIENTATION_UNKNOWN,
         "不认识地图的方向“%1”：Tiled 的地图方向是 orthogonal、isometric、staggered 和 "
         "hexagonal。"},
        {IDS_TILED_ORIENTATION_SHOWN_SQUARE,
         "这个地图的方向是“%"
         "1”：编辑器按正交网格显示和编辑它的格子，保存时地图的方向和它的设置不变。"},
        {IDS_CLI_RENDER_NOT_ORTHOGONAL, "只能绘制正交（orthogonal）地图，这个地图的方向是“%1”。"},
        {IDS_TILED_LOSES_DATA_NAME,
         "图块层的属性“%1”（%2 处）：TMJ 格式用这个名称说明图层数据的写法，不会写入。"},
        {IDS_FILTER_MAP_TEXT, "地图文本文件"},
        {IDS_FILTER_TMX, "Tiled XML 地图"},
        {IDS_FILTER_TMJ, "Tiled JSON 地图"},
        {IDS_FILTER_CSV, "CSV 文件"},
        {IDS_TILED_ASK_LOSSES_OR_TMX,
         "以 %1 格式保存不能保留以下内容：\n%2\n"
         "选“是”仍以 %1 格式保存，选“否”改为另存为 TMX 格式，选“取消”不保存。"},
        {IDS_CSV_ONE_LAYER,
         "CSV 文件只能保存一个图层，而这张地图有 %1 "
         "个图层。\n要只保存当前图层“%2”吗？其他图层不会写入文件。"},
        {IDS_CSV_LOSES_FLIPS,
         "CSV 文件不能保存格子的翻转，翻转的格子会按未翻转保存。\n仍要保存吗？"},
        {IDS_HELD_TILE, "图块 %1"},
        {IDS_HELD_STAMP, "%1 × %2 图块"},
        {IDS_NO_TILE_HELD, "未选图块"},
        {IDS_HELD_DELETE_MODE, "删除模式"},
        {IDS_HELD_ON_LAYER, "%1 · %2"},
        {IDS_HELD_ON_LOCKED_LAYER, "%1 · %2（已锁定，不能编辑）"},
        {IDS_TILED_DATA_TOO_LONG, "图层数据多于图层的 %1 格。"},
        {IDS_TILED_DATA_TOO_SHORT, "图层数据不足：图层有 %1 格，数据只有 %2 格。"},
        {IDS_TILED_DATA_CANNOT_FILL, "图层数据太短，填不满图层的 %1 格。"},
        {IDS_TILED_BAD_GID, "这里应是 0 到 4294967295 之间的地图元编号。"},
        {IDS_TILED_FLIPPED_CELL,
         "格子 (%1, %2) 的地图元带有翻转标志（gid %3）；用 --drop-flips 可以去掉翻转。"},
        {IDS_TILED_OTHER_TILESET, "格子 (%1, %2) 的地图元不属于第一个地图元集（gid %3）。"},
        {IDS_TILED_NO_DATA, "图层没有数据（data）。"},
        {IDS_TILED_NO_MEMORY, "内存不足，无法读入这样大小的地图。"},
        {IDS_TILED_CELL_TOO_LARGE, "格子 (%1, %2) 的地图元编号 %3 太大，无法写入。"},
        {IDS_TILED_WRITE_FAILED, "写入失败。"},
        {IDS_TILED_NEEDS_TILESET, "写入这种格式需要地图元图片和地图元大小。"},
        {IDS_TILED_GROUPS_TOO_DEEP, "图层组的嵌套太深，无法读入。"},
        {IDS_TILE_SIZE_NEEDS_TILESET, "--tile-size 只能与 --tileset 一起使用。"},
        {IDS_EDITOR_OPTION_ERROR, "tessary2d：%1\n用 tessary2d --help 查看用法。"},
        {IDS_RECENT_MAP_MISSING,
         "无法打开最近的地图“%1”：文件不存在或无法读取。\n已将它从最近的地图中去掉。"},
        {IDS_STARTUP_MAP_REFUSED, "无法打开命令行中的地图“%1”：%2\n程序以空白地图启动。"},
        {IDS_OPTION_GIVEN_TWICE, "选项 %1 只能给出一次。"},
        {IDS_OPEN_BESIDE_FILE, "--open 不能与文件参数一起使用：要打开的地图只能给出一个。"},
        {IDS_OVERWRITE_CHANGED_MAP,
         "地图文件“%1”在打开或上次保存之后已被其他程序修改。\n要用这里的地图覆盖它吗？"},
        {IDS_RELOAD_CHANGED_MAP, "地图文件“%1”已被其他程序修改。\n要重新载入它吗？"},
        {IDS_RELOAD_CHANGED_MAP_LOSING,
         "地图文件“%1”已被其他程序修改。\n要重新载入它吗？这里未保存的修改将会丢失。"},
        {ID_TOOL_CLICK, "单击地图格，写入手中的地图元\n单击绘制"},
        {ID_TOOL_BRUSH, "按住左键拖动，绘制指针经过的每个地图格\n画笔"},
        {ID_TOOL_RECTANGLE_FILL, "按住左键拖出矩形，松开时填充整个矩形\n矩形填充"},
        {ID_TOOL_REGION_FILL, "单击地图格，填充与它相连、相同的区域\n区域填充"},
        {ID_TOOL_SELECT, "拖出矩形选择地图格；Shift 加选，Ctrl 减选\n选择"},
        {ID_STAMP_FLIP_HORIZONTAL, "把手中的地图元左右翻转\n水平翻转"},
        {ID_STAMP_FLIP_VERTICAL, "把手中的地图元上下翻转\n垂直翻转"},
        {ID_STAMP_TURN_CLOCKWISE, "把手中的地图元顺时针旋转 90 度\n顺时针旋转"},
        {ID_STAMP_TURN_COUNTERCLOCKWISE, "把手中的地图元逆时针旋转 90 度\n逆时针旋转"},
        {ID_STAMP_RANDOM, "绘制的每个地图格随机取手中地图元中的一个\n随机模式"},
        {ID_DROP_HELD, "放下手中的多格地图元；没有时取消选择，再按回到单击绘制\n放下"},
        {ID_HELP_KEYS, "列出全部快捷键和鼠标操作\n快捷键"},
        {IDS_GESTURE_NAMES, "左键单击\n左键拖动\n右键单击\n右键拖动\n滚轮"},
        {IDS_KEYS_WINDOW, "在整个窗口中"},
        {IDS_KEYS_MAP_PANE, "在地图窗格中"},
        {IDS_GESTURES_OTHER, "任何工具"},
        {IDS_GESTURE_PAINT_CELL, "在这个地图格绘制手中的地图元"},
        {IDS_GESTURE_PAINT_STROKE, "绘制指针经过的每个地图格"},
        {IDS_GESTURE_FILL_RECTANGLE, "拖出矩形，松开时填充整个矩形"},
        {IDS_GESTURE_FILL_REGION, "填充与这个地图格相连、相同的区域"},
        {IDS_GESTURE_SELECT, "选择矩形中的地图格，取代原来的选择"},
        {IDS_GESTURE_SELECT_ADD, "把矩形中的地图格加入选择"},
        {IDS_GESTURE_SELECT_SUBTRACT, "从选择中去掉矩形中的地图格"},
        {IDS_GESTURE_SELECT_CLEAR, "在选择之外单击：取消选择"},
        {IDS_GESTURE_PALETTE_PICK, "在地图元面板上：选中指针下的地图元，拿起或放下它"},
        {IDS_GESTURE_PALETTE_STAMP, "在地图元面板上（单击绘制以外的工具）：拿起拖过的多个地图元"},
        {IDS_KEY_DOES_NOTHING, "不起作用"},
        {IDS_GESTURE_PALETTE_RIGHT_PICK,
         "在地图元面板上（任何工具）：拿起指针下的地图元，结束删除模式"},
        {IDS_GESTURE_PALETTE_RIGHT_STAMP, "在地图元面板上（任何工具）：拿起拖过的多个地图元"},
        {IDS_GESTURE_PICK_TILE, "在地图格上：拿起它的地图元和翻转"},
        {IDS_GESTURE_PICK_REGION, "在地图上：拿起拖过的区域（活动图层）"},
        {IDS_GESTURE_PICK_ERASER, "在空地图格上：拿起橡皮擦（删除模式）"},
        {IDS_GESTURE_ZOOM, "放大或缩小指针下的窗格"},
        {IDS_GESTURE_SCROLL, "上下滚动指针下的窗格"},
        {ID_VIEW_ZOOM_IN, "放大活动窗格的显示\n放大"},
        {ID_VIEW_ZOOM_OUT, "缩小活动窗格的显示\n缩小"},
        {ID_VIEW_ZOOM_RESET, "把活动窗格恢复为实际大小 (100%)\n实际大小"},
        {ID_INDICATOR_ZOOM, "800%  列 00000, 行 00000"},
        {IDS_ZOOM_ONLY, "%1%"},
        {IDS_ZOOM_MAP_CELL, "%1%  列 %2, 行 %3"},
        {IDS_ZOOM_PALETTE_TILE, "%1%  地图元 %2"},
    };
    // The upper bound is inclusive, so the last recent-file id gets its entry too. The loop counts
    // up by one, which reaches the recent-file commands only while resource.h numbers them
    // consecutively and in rising order. Another command's id placed inside this range would also
    // be given the text below, unless the list above already has an entry for it.
    for (unsigned id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_FILE16; ++id) {
        // These entries come after the written list, which matters when an id is in both: the
        // stable sort leaves the list's entry in front, and the lookup returns that one. A special
        // text for one recent-file id can therefore be written in the list without changing this
        // loop.
        entries.push_back({id, "打开此文档"});
    }
    // The result is still in written order, so it must go through the sort in Entries() before it
    // is searched. A binary search over it as it stands could miss ids that are present.
    return entries;
}

// Shared by LoadString and Contains, so both agree on which ids exist. The result is null for an
// unknown id; otherwise it points into the static table, which is not changed after it is built,
// so the pointer remains good after the call and must not be deleted.
const StringTable::Entry* FindEntry(unsigned id) {
    // Bound by reference, because a copy here would cost the whole table on each lookup and leave
    // the returned pointer dangling once the function ends. On the first call in the program this
    // line also builds and sorts the table.
    const std::vector<StringTable::Entry>& entries = StringTable::Entries();
    // Finds the first entry whose id is not less than the wanted one, in a number of steps that
    // grows with the logarithm of the table size. The comparison must order entries just as the
    // sort in Entries() does, by rising id. With ids 10, 20, 20 and 30, a search for 20 stops at
    // the first 20, a search for 25 stops at 30, and a search for 40 reaches the end.
    auto it =
        std::lower_bound(entries.begin(), entries.end(), id,
                         [](const StringTable::Entry& e, unsigned key) { return e.id < key; });
    // The search gives a position even when the id is absent, so equality has to be checked: in
    // the example of ids 10, 20, 20 and 30, looking for 25 lands on 30 and must yield null. The
    // test against end() comes first because an id above the largest one leaves nothing to
    // dereference. The "&*" turns the iterator into a plain pointer to the same element.
    return it != entries.end() && it->id == id ? &*it : nullptr;
}

}  // namespace

// Gives out the one table by const reference, ordered by rising id, with repeated ids left in the
// order they were written. Callers may keep the reference, and FindEntry relies on that order.
const std::vector<StringTable::Entry>& StringTable::Entries() {
    // A function-local static is initialized when control first reaches it, so the table is ready
    // even for a caller that runs during the start-up of another source file. The language makes
    // concurrent first callers wait until one of them has finished the work. If building it
    // throws, for example for lack of memory, the static counts as uninitialized and the next call
    // tries again. The lambda lets the finished vector be const.
    static const std::vector<Entry> sorted = [] {
        // A working copy that may still be reordered; it becomes the constant table only when the
        // lambda returns.
        std::vector<Entry> entries = WrittenEntries();
        // Sorting here is what allows the list above to be written in any order. A stable sort is
        // used so that a repeated id has a defined outcome: if id 20 is written first with text A
        // and later with text B, A stays in front, and the lower-bound search returns A. With an
        // ordinary sort either one could come first.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.id < b.id; });
        // The vector is moved or built in place rather than copied, so the entries are not
        // duplicated on their way into the static.
        return entries;
    }();
    // Later calls come straight here after a check that the static is initialized, without sorting
    // again.
    return sorted;
}

// The whole text is returned as it was written, with its line breaks, its trailing spaces and its
// unfilled %n marks. A caller that wants one field passes the view on to ExtractSubString, and one
// that needs the values filled in goes through MessageText. The view does not own its characters;
// a caller that wants to change or extend the text makes its own string, as
// ProgramFolders::Application() does.
std::string_view StringTable::LoadString(unsigned id) {
    // Null here means that the id has no entry, which is not the same as an entry with an empty
    // text.
    const Entry* entry = FindEntry(id);
    // The default view has size zero and a null data pointer, so its data() must not be handed to
    // code that expects a C string. Because an entry with an empty text also gives an empty view,
    // a caller that has to tell the two apart asks Contains.
    return entry != nullptr ? entry->text : std::string_view{};
}

// Answers from the presence of the entry and not from its text, so it is true even for an entry
// whose text is empty. It runs the same search as LoadString, so calling both for one id searches
// twice.
bool StringTable::Contains(unsigned id) { return FindEntry(id) != nullptr; }

// Fields are counted from 0, and the result is a view into the caller's text, so it lives only as
// long as that text does. It is usually not null-terminated where the field ends: the data() of
// field 0 runs on through the separator into field 1, so its size must be respected. In UTF-8 an
// ASCII separator cannot match a byte inside a Chinese character, so a bytewise search cuts
// between whole characters.
std::string_view StringTable::ExtractSubString(std::string_view text, unsigned index,
                                               char separator) {
    // Each round drops one leading field, so after index rounds the wanted field is at the front;
    // index 0 skips the loop. Adjacent separators enclose an empty field that still counts. In the
    // IDR_MAINFRAME text, field 1 is empty, field 2 is the title again, fields 3 and 4 are empty
    // and field 5 is "Tessary2D.Document", so removing a seemingly spare line break there would
    // renumber the later fields.
    for (; index > 0; --index) {
        // The search starts at the front of what is left, because the earlier fields have already
        // been cut off.
        std::size_t end = text.find(separator);
        // Fewer fields than asked for gives an empty view. For "创建新文档\n新建" and index 2, the first
        // round leaves "新建" and the second finds no separator and ends here. The check also has to
        // come before the removal below, since npos + 1 wraps to 0 and would remove nothing,
        // leaving the last field to be returned for any index too high.
        if (end == std::string_view::npos) return {};
        // Cuts the field together with its separator. As end is a valid position, end + 1 is at
        // most the size; when the separator is the last character the view becomes empty, so a
        // field after a trailing separator reads the same as a missing one. The parameter is a
        // copy of the caller's view, so only this local view is shortened.
        text.remove_prefix(end + 1);
    }
    // For the last field find returns npos, and substr takes that as everything to the end, so no
    // special case is needed. "创建新文档\n新建" with index 0 stops before the line break, and with index
    // 1 gives the whole remainder, "新建". An empty text yields an empty view.
    return text.substr(0, text.find(separator));
}
