<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
    <context>
        <name>StringTable</name>
        <message>
            <extracomment>string 128</extracomment>
            <source>Tessary2D地图编辑器

Tessary2D地图编辑器


Tessary2D.Document
Tessary2D地图编辑器.Document</source>
            <translation>Tessary2D Map Editor

Tessary2D Map Editor


Tessary2D.Document
Tessary2D Map Editor.Document</translation>
        </message>
        <message>
            <extracomment>string 301</extracomment>
            <source>不能载入地图元</source>
            <translation>The tileset could not be loaded.</translation>
        </message>
        <message>
            <extracomment>string 302</extracomment>
            <source>将使用缺省配置！</source>
            <translation>The default settings will be used.</translation>
        </message>
        <message>
            <extracomment>string 303</extracomment>
            <source>打开文件失败!</source>
            <translation>The file could not be opened.</translation>
        </message>
        <message>
            <extracomment>string 304</extracomment>
            <source>打开相应的地图元文件</source>
            <translation>Open the Map's Tileset</translation>
        </message>
        <message>
            <extracomment>string 305</extracomment>
            <source>鼠标指针载入失败，使用默认设置!</source>
            <translation>The eraser pointer could not be loaded; the default pointer is used.</translation>
        </message>
        <message>
            <extracomment>string 306</extracomment>
            <source>地图尺寸只能扩大，不能收缩！
保存时程序将会自动优化以保存地图的最小尺寸!</source>
            <translation>A map can only be enlarged, not shrunk.
Saving keeps only the smallest block that holds every painted cell.</translation>
        </message>
        <message>
            <extracomment>string 307</extracomment>
            <source>create tooltip failed!</source>
            <translation>create tooltip failed!</translation>
        </message>
        <message>
            <extracomment>string 310</extracomment>
            <source>地图元的宽度和高度必须至少为 1 像素，且宽度不能超过地图元图片的宽度（地图元图片为 %1 × %2 像素）。
当前的设置是 %3 × %4 像素。</source>
            <translation>The tile width and height must be at least 1 pixel, and the width cannot exceed the width of the tileset image (the image is %1 × %2 pixels).
The current setting is %3 × %4 pixels.</translation>
        </message>
        <message>
            <extracomment>string 311</extracomment>
            <source>地图的宽度和高度必须至少为 1 个地图元，总格数不能超过 %1。
当前的设置是宽 %2、高 %3。</source>
            <translation>The map width and height must be at least 1 tile, and the map cannot have more than %1 cells.
The current setting is %2 wide and %3 high.</translation>
        </message>
        <message>
            <extracomment>string 312</extracomment>
            <source>地图的总格数不能超过 %1，地图没有改变。</source>
            <translation>A map cannot have more than %1 cells. The map is unchanged.</translation>
        </message>
        <message>
            <extracomment>string 313</extracomment>
            <source>内存不足，无法建立这样大小的地图，地图没有改变。</source>
            <translation>There is not enough memory for a map of this size. The map is unchanged.</translation>
        </message>
        <message>
            <extracomment>string 314</extracomment>
            <source>地图的宽度和高度必须至少为 1 个地图元，地图没有改变。</source>
            <translation>The map width and height must be at least 1 tile. The map is unchanged.</translation>
        </message>
        <message>
            <extracomment>string 315</extracomment>
            <source>这个文件不是地图文件：它的开头没有“宽度|高度”形式的地图尺寸。
地图没有改变。</source>
            <translation>This file is not a map file: it does not start with a map size written as &quot;width|height&quot;.
The map is unchanged.</translation>
        </message>
        <message>
            <extracomment>string 316</extracomment>
            <source>地图文件中的地图尺寸无效：宽度和高度必须至少为 1。
地图没有改变。</source>
            <translation>The map size in the map file is invalid: the width and height must be at least 1.
The map is unchanged.</translation>
        </message>
        <message>
            <extracomment>string 317</extracomment>
            <source>地图文件中的地图太大：总格数不能超过 %1。
地图没有改变。</source>
            <translation>The map in the map file is too large: a map cannot have more than %1 cells.
The map is unchanged.</translation>
        </message>
        <message>
            <extracomment>string 318</extracomment>
            <source>地图文件从第 %1 行第 %2 列起已损坏，只载入了此前的内容，其余的格子为空。
保存时将只保存已载入的内容。</source>
            <translation>The map file is damaged from line %1, column %2 on. Only what comes before was loaded; the other cells are empty.
Saving keeps only what was loaded.</translation>
        </message>
        <message>
            <extracomment>string 319</extracomment>
            <source>%1
地图没有改变。</source>
            <translation>%1
The map is unchanged.</translation>
        </message>
        <message>
            <extracomment>string 320</extracomment>
            <source>%1
请重新输入。</source>
            <translation>%1
Please enter the values again.</translation>
        </message>
        <message>
            <extracomment>string 340</extracomment>
            <source>不能载入地图元：文件或其中的图像太大。
地图元文件不能超过 %1 GB，也不能比其中的图像所需的大得多。</source>
            <translation>The tileset could not be loaded: the file or its image is too large.
A tileset file cannot exceed %1 GB, nor be much larger than its image needs.</translation>
        </message>
        <message>
            <extracomment>string 341</extracomment>
            <source>内存不足，命令没有完成。
地图没有改变。</source>
            <translation>There is not enough memory; the command was not completed.
The map is unchanged.</translation>
        </message>
        <message>
            <extracomment>string 345</extracomment>
            <source>程序上次没有正常退出，地图“%1”有未保存的修改。
要恢复这些修改吗？</source>
            <translation>The program did not exit normally last time, and the map &quot;%1&quot; has unsaved changes.
Do you want to restore them?</translation>
        </message>
        <message>
            <extracomment>string 346</extracomment>
            <source>程序上次没有正常退出，但保留的未保存地图已损坏，无法恢复，已将其删除。</source>
            <translation>The program did not exit normally last time, but the unsaved map kept aside is damaged and cannot be restored. It has been deleted.</translation>
        </message>
        <message>
            <extracomment>string 347</extracomment>
            <source>未能恢复上次未保存的地图，下次启动时将再次询问。</source>
            <translation>The unsaved map from last time could not be restored. You will be asked again at the next start.</translation>
        </message>
        <message>
            <extracomment>string 400</extracomment>
            <source>这个文件不是有效的 XML 文件。</source>
            <translation>This file is not a valid XML file.</translation>
        </message>
        <message>
            <extracomment>string 401</extracomment>
            <source>这个文件不是有效的 JSON 文件。</source>
            <translation>This file is not a valid JSON file.</translation>
        </message>
        <message>
            <extracomment>string 402</extracomment>
            <source>这个文件不是 Tiled 地图：找不到地图（map）。</source>
            <translation>This file is not a Tiled map: no map was found.</translation>
        </message>
        <message>
            <extracomment>string 403</extracomment>
            <source>只能读入正交（orthogonal）地图，这个地图的方向是“%1”。</source>
            <translation>Only orthogonal maps can be read; this map's orientation is “%1”.</translation>
        </message>
        <message>
            <extracomment>string 404</extracomment>
            <source>地图中没有图层（tile layer）。</source>
            <translation>The map has no tile layer.</translation>
        </message>
        <message>
            <extracomment>string 405</extracomment>
            <source>地图中没有名为“%1”的图层。</source>
            <translation>The map has no tile layer named “%1”.</translation>
        </message>
        <message>
            <extracomment>string 406</extracomment>
            <source>“%1”的值必须是 %2 到 %3 之间的整数。</source>
            <translation>The value of “%1” must be an integer from %2 to %3.</translation>
        </message>
        <message>
            <extracomment>string 407</extracomment>
            <source>图层太大：宽 %1、高 %2，总格数不能超过 %3。</source>
            <translation>The layer is too large: %1 wide and %2 high, and a layer cannot have more than %3 cells.</translation>
        </message>
        <message>
            <extracomment>string 408</extracomment>
            <source>不支持图层数据的编码“%1”（只支持 csv 和 base64）。</source>
            <translation>The layer data's encoding “%1” is not supported (only csv and base64 are).</translation>
        </message>
        <message>
            <extracomment>string 409</extracomment>
            <source>不支持图层数据的压缩方式“%1”（只支持 zlib 和 gzip）。</source>
            <translation>The layer data's compression “%1” is not supported (only zlib and gzip are).</translation>
        </message>
        <message>
            <extracomment>string 410</extracomment>
            <source>base64 数据无效：这里有不属于 base64 的字符，或数据不完整。</source>
            <translation>The base64 data is invalid: there is a character here that is not base64, or the data is incomplete.</translation>
        </message>
        <message>
            <extracomment>string 411</extracomment>
            <source>压缩的图层数据已损坏或不完整。</source>
            <translation>The compressed layer data is damaged or incomplete.</translation>
        </message>
        <message>
            <extracomment>string 412</extracomment>
            <source>图层数据多于图层的 %1 格。</source>
            <translation>The layer data holds more than the layer's %1 cells.</translation>
        </message>
        <message>
            <extracomment>string 413</extracomment>
            <source>图层数据不足：图层有 %1 格，数据只有 %2 格。</source>
            <translation>The layer data is too short: the layer has %1 cells, the data only %2.</translation>
        </message>
        <message>
            <extracomment>string 414</extracomment>
            <source>图层数据太短，填不满图层的 %1 格。</source>
            <translation>The layer data is too short to fill the layer's %1 cells.</translation>
        </message>
        <message>
            <extracomment>string 415</extracomment>
            <source>这里应是 0 到 4294967295 之间的地图元编号。</source>
            <translation>A tile number from 0 to 4294967295 should be here.</translation>
        </message>
        <message>
            <extracomment>string 416</extracomment>
            <source>格子 (%1, %2) 的地图元带有翻转标志（gid %3）；用 --drop-flips 可以去掉翻转。</source>
            <translation>The tile of cell (%1, %2) has flip flags (gid %3); --drop-flips drops the flips.</translation>
        </message>
        <message>
            <extracomment>string 417</extracomment>
            <source>格子 (%1, %2) 的地图元不属于第一个地图元集（gid %3）。</source>
            <translation>The tile of cell (%1, %2) does not belong to the first tileset (gid %3).</translation>
        </message>
        <message>
            <extracomment>string 418</extracomment>
            <source>图层没有数据（data）。</source>
            <translation>The layer has no data.</translation>
        </message>
        <message>
            <extracomment>string 419</extracomment>
            <source>内存不足，无法读入这样大小的地图。</source>
            <translation>There is not enough memory to read a map of this size.</translation>
        </message>
        <message>
            <extracomment>string 420</extracomment>
            <source>格子 (%1, %2) 的地图元编号 %3 太大，无法写入。</source>
            <translation>The tile number %3 of cell (%1, %2) is too large to be written.</translation>
        </message>
        <message>
            <extracomment>string 421</extracomment>
            <source>写入失败。</source>
            <translation>Writing failed.</translation>
        </message>
        <message>
            <extracomment>string 422</extracomment>
            <source>写入这种格式需要地图元图片和地图元大小。</source>
            <translation>Writing this format needs a tileset image and a tile size.</translation>
        </message>
        <message>
            <extracomment>string 423</extracomment>
            <source>图层组的嵌套太深，无法读入。</source>
            <translation>The layer groups are nested too deeply to be read.</translation>
        </message>
        <message>
            <extracomment>string 450</extracomment>
            <source>地图文件从这里起已损坏：这里应当是一个数字。</source>
            <translation>The map file is damaged from here on: a number should be here.</translation>
        </message>
        <message>
            <extracomment>string 451</extracomment>
            <source>不是地图文件：开头没有“宽度|高度”形式的地图尺寸。</source>
            <translation>Not a map file: it does not start with a map size written as “width|height”.</translation>
        </message>
        <message>
            <extracomment>string 452</extracomment>
            <source>地图尺寸无效：宽度和高度必须至少为 1。</source>
            <translation>The map size is invalid: the width and height must be at least 1.</translation>
        </message>
        <message>
            <extracomment>string 453</extracomment>
            <source>地图太大：总格数不能超过 %1。</source>
            <translation>The map is too large: it cannot have more than %1 cells.</translation>
        </message>
        <message>
            <extracomment>string 454</extracomment>
            <source>内存不足，无法处理这个地图。</source>
            <translation>There is not enough memory to process this map.</translation>
        </message>
        <message>
            <extracomment>string 455</extracomment>
            <source>文件不存在。</source>
            <translation>The file does not exist.</translation>
        </message>
        <message>
            <extracomment>string 456</extracomment>
            <source>没有访问这个文件的权限。</source>
            <translation>There is no permission to access this file.</translation>
        </message>
        <message>
            <extracomment>string 457</extracomment>
            <source>这是一个文件夹，不是文件。</source>
            <translation>This is a folder, not a file.</translation>
        </message>
        <message>
            <extracomment>string 458</extracomment>
            <source>不是普通文件（而是管道、设备或套接字），不能读取。</source>
            <translation>Not a regular file (but a pipe, a device or a socket); it cannot be read.</translation>
        </message>
        <message>
            <extracomment>string 459</extracomment>
            <source>磁盘已满，文件没有写入。</source>
            <translation>The disk is full; the file was not written.</translation>
        </message>
        <message>
            <extracomment>string 460</extracomment>
            <source>读写文件失败（错误 %1）。</source>
            <translation>Reading or writing the file failed (error %1).</translation>
        </message>
        <message>
            <extracomment>string 461</extracomment>
            <source>输出文件已存在，没有替换它；要替换，请加上 --force。</source>
            <translation>The output file exists and was not replaced; add --force to replace it.</translation>
        </message>
        <message>
            <extracomment>string 462</extracomment>
            <source>这里应当是一个整数（-1 表示空格子），后面是逗号或行尾。</source>
            <translation>An integer should be here (-1 for an empty cell), followed by a comma or the end of the line.</translation>
        </message>
        <message>
            <extracomment>string 463</extracomment>
            <source>这一行有 %1 个格子，而第一行有 %2 个。</source>
            <translation>This line has %1 cells, but the first has %2.</translation>
        </message>
        <message>
            <extracomment>string 464</extracomment>
            <source>文件中没有格子。</source>
            <translation>The file holds no cells.</translation>
        </message>
        <message>
            <extracomment>string 465</extracomment>
            <source>未知的子命令“%1”。用 --help 查看可用的子命令。</source>
            <translation>Unknown command “%1”. Use --help to see the available commands.</translation>
        </message>
        <message>
            <extracomment>string 466</extracomment>
            <source>未知的选项“%1”。用 --help 查看用法。</source>
            <translation>Unknown option “%1”. Use --help to see the usage.</translation>
        </message>
        <message>
            <extracomment>string 467</extracomment>
            <source>选项 %1 需要一个值。</source>
            <translation>The option %1 needs a value.</translation>
        </message>
        <message>
            <extracomment>string 468</extracomment>
            <source>文件参数的个数不对。用 --help 查看用法。</source>
            <translation>Wrong number of file arguments. Use --help to see the usage.</translation>
        </message>
        <message>
            <extracomment>string 469</extracomment>
            <source>--tile-size 的值应为“宽x高”，例如 32x32，宽和高至少为 1。</source>
            <translation>The value of --tile-size should be “WIDTHxHEIGHT”, for example 32x32, with a width and height of at least 1.</translation>
        </message>
        <message>
            <extracomment>string 470</extracomment>
            <source>--scale 的值应为 1 到 %1 之间的整数。</source>
            <translation>The value of --scale should be an integer from 1 to %1.</translation>
        </message>
        <message>
            <extracomment>string 471</extracomment>
            <source>写入 %1 文件需要 --tileset 和 --tile-size。</source>
            <translation>Writing a %1 file needs --tileset and --tile-size.</translation>
        </message>
        <message>
            <extracomment>string 472</extracomment>
            <source>不能载入地图元图片（%1）。</source>
            <translation>The tileset image could not be loaded (%1).</translation>
        </message>
        <message>
            <extracomment>string 473</extracomment>
            <source>图像太大（%1 × %2 像素）：PNG 的宽度和高度不能超过 %3 像素。请减小 --scale，或换用更小的地图元。</source>
            <translation>The image is too large (%1 × %2 pixels): a PNG image cannot be wider or higher than %3 pixels. Lower --scale, or use smaller tiles.</translation>
        </message>
        <message>
            <extracomment>string 474</extracomment>
            <source>写入 PNG 失败（%1）。</source>
            <translation>Writing the PNG image failed (%1).</translation>
        </message>
        <message>
            <extracomment>string 475</extracomment>
            <source>这个程序构建时没有包含 %1 格式。</source>
            <translation>This program was built without the %1 format.</translation>
        </message>
        <message>
            <extracomment>string 476</extracomment>
            <source>缺少子命令。用 --help 查看可用的子命令。</source>
            <translation>A command is missing. Use --help to see the available commands.</translation>
        </message>
        <message>
            <extracomment>string 477</extracomment>
            <source>标准输入只能读取一次。</source>
            <translation>Standard input can be read only once.</translation>
        </message>
        <message>
            <extracomment>string 478</extracomment>
            <source>用法：tessary2d-map 子命令 [选项] 文件...
检查、查看、转换和绘制 Tessary2D 地图文件。

子命令：
  check FILE... [--quiet]      按编辑器打开文件的方式检查地图文件
  info FILE [--json]           显示地图的尺寸、保存的区域和用到的地图元
  convert IN OUT [选项]        在地图文件、TMX、TMJ 和 CSV 之间转换
  render IN OUT.png [选项]     把地图按编辑器的画法绘制成 PNG 图像

选项：
  --help       显示帮助（在子命令后显示该子命令的帮助）
  --version    显示版本

退出状态：0 成功；1 文件损坏或转换失败；2 用法错误。
文件名“-”表示标准输入（check、info、convert 的 IN）或标准输出（convert 的 OUT）。
</source>
            <translation>Usage: tessary2d-map COMMAND [OPTIONS] FILE...
Checks, inspects, converts and renders Tessary2D map files.

Commands:
  check FILE... [--quiet]      check map files the way the editor opens them
  info FILE [--json]           show the map's size, the saved block and the tiles used
  convert IN OUT [OPTIONS]     convert between map files, TMX, TMJ and CSV
  render IN OUT.png [OPTIONS]  draw the map as the editor does, into a PNG image

Options:
  --help       show help (after a command, that command's help)
  --version    show the version

Exit status: 0 success; 1 a damaged file or a failed conversion; 2 a usage error.
The file name “-” means standard input (check, info, and convert's IN) or standard output (convert's OUT).
</translation>
        </message>
        <message>
            <extracomment>string 479</extracomment>
            <source>用法：tessary2d-map check FILE... [--quiet]
按编辑器打开文件的方式读取每个地图文件（同样的读取代码和限制）。
完好的文件不输出任何内容；提前结束的文件也算完好（其余格子为空）。
损坏的文件输出“FILE:行:列: 原因”，不能读取的文件输出“FILE: 原因”。
保存时被中断、之前的内容还保存在别处的文件不算完好，输出那些内容所在的位置。

  --quiet    不输出任何内容，只用退出状态表示结果

退出状态：0 全部完好；1 有文件不完好；2 用法错误。
</source>
            <translation>Usage: tessary2d-map check FILE... [--quiet]
Reads each map file the way the editor opens it (the same reading code and limits).
A sound file prints nothing; a file that ends early is sound too (its other cells are empty).
A damaged file prints “FILE:LINE:COLUMN: reason”, a file that cannot be read “FILE: reason”.
A file whose save was cut short, its earlier contents still kept elsewhere, is not sound; where those contents are is printed.

  --quiet    print nothing; only the exit status tells the result

Exit status: 0 all sound; 1 a file is not sound; 2 a usage error.
</translation>
        </message>
        <message>
            <extracomment>string 480</extracomment>
            <source>用法：tessary2d-map info FILE [--json] [--layer NAME]
显示地图文件头中的列数和行数、保存时保留的区域、已绘制的格子数、不同地图元的个数和最大的地图元编号。
FILE 的格式由扩展名决定，与 convert 相同。TMX 或 TMJ 地图还列出每个图块层和每个地图元集。

  --json     以 JSON 格式输出
  --layer NAME  TMX 或 TMJ 地图中统计这个名称的图块层（默认为第一个）
</source>
            <translation>Usage: tessary2d-map info FILE [--json] [--layer NAME]
Shows the columns and rows in the map file's header, the block a save keeps, the number of painted cells, the number of distinct tiles and the largest tile number.
The format of FILE is decided by its extension, as for convert. A TMX or TMJ map also lists every tile layer and every tileset.

  --json     print as JSON
  --layer NAME  in a TMX or TMJ map, count the tile layer of this name (the first by default)
</translation>
        </message>
        <message>
            <extracomment>string 481</extracomment>
            <source>用法：tessary2d-map convert IN OUT [--tileset IMAGE --tile-size WxH] [--layer NAME] [--drop-flips] [--force]
两边的格式由扩展名决定：.tmx（Tiled XML）、.tmj 或 .json（Tiled JSON）、
.csv（每行一行地图，地图元编号从 0 起，-1 表示空格子），其他扩展名为编辑器自己的地图文件。
TMX 与 TMJ 之间转换整个地图（所有图层、地图元集和其他内容），
目标格式无法保存的内容逐条在标准错误中列出；转换为其他格式时只取一个图块层。
输出文件以编辑器保存文件的方式原子地写入。

  --tileset IMAGE    地图元图片（BMP、PNG、GIF 或 JPEG），写入 TMX 或 TMJ 时需要
  --tile-size WxH    地图元的宽度和高度（像素），写入 TMX 或 TMJ 时需要
  --layer NAME       读取 TMX 或 TMJ 时使用这个名称的图块层（默认为第一个）
  --drop-flips       读取 TMX 或 TMJ 时去掉翻转标志，而不是报错
  --force            替换已存在的输出文件
</source>
            <translation>Usage: tessary2d-map convert IN OUT [--tileset IMAGE --tile-size WxH] [--layer NAME] [--drop-flips] [--force]
The format of each side is decided by its extension: .tmx (Tiled XML), .tmj or .json (Tiled JSON),
.csv (one map row per line, tile numbers from 0, -1 for an empty cell); any other extension is the editor's own map file.
Between TMX and TMJ the whole map is converted (every layer, tileset and everything else);
what the target format cannot hold is listed item by item on standard error; into the other formats one tile layer is taken.
The output file is written atomically, the way the editor saves a file.

  --tileset IMAGE    the tileset image (BMP, PNG, GIF or JPEG), needed to write TMX or TMJ
  --tile-size WxH    the tile width and height in pixels, needed to write TMX or TMJ
  --layer NAME       read the tile layer of this name from TMX or TMJ (the first by default)
  --drop-flips       drop the flip flags when reading TMX or TMJ instead of refusing them
  --force            replace an existing output file
</translation>
        </message>
        <message>
            <extracomment>string 482</extracomment>
            <source>用法：tessary2d-map render IN OUT.png [--tileset IMAGE --tile-size WxH [--layer NAME] [--drop-flips]] [--scale S] [--grid] [--force]
把地图按编辑器的画法绘制成 PNG 图像：地图元取自地图元图片，图片中没有的地图元显示为品红色，
空格子透明。图像逐行写入，占用的内存与图像的高度无关。
TMX 或 TMJ 地图不带 --tileset、--tile-size 和 --layer 时绘制整个地图：显示的图层按顺序叠加（含不透明度和翻转），
地图元取自地图自己的地图元集，图片从地图所在的文件夹找起；不能载入的图片在标准错误中列出，
它的地图元画成缺失的品红色，退出状态仍为 0。其他格式的地图需要 --tileset 和 --tile-size。

  --tileset IMAGE    地图元图片（BMP、PNG、GIF 或 JPEG），只绘制一个图层
  --tile-size WxH    地图元的宽度和高度（像素）
  --layer NAME       与 --tileset 一起使用：绘制 TMX 或 TMJ 中这个名称的图块层（默认为第一个）
  --drop-flips       与 --tileset 一起使用：读取 TMX 或 TMJ 时去掉翻转标志，而不是报错
  --scale S          把每个像素放大为 S × S 个像素（1 到 64，默认为 1）
  --grid             像编辑器一样用蓝色点线画出空格子（在每个显示的图层中都为空）的轮廓
  --force            替换已存在的输出文件
</source>
            <translation>Usage: tessary2d-map render IN OUT.png [--tileset IMAGE --tile-size WxH [--layer NAME] [--drop-flips]] [--scale S] [--grid] [--force]
Draws the map as the editor does, into a PNG image: the tiles come from the tileset image, a tile the image does not have is magenta,
and empty cells are transparent. The image is written row by row; the memory it takes does not grow with its height.
A TMX or TMJ map without --tileset, --tile-size and --layer is drawn whole: its shown layers one over another in order (with their opacity and flips),
the tiles from the map's own tilesets, whose images are looked for from the map's folder; an image that cannot be loaded is named on standard error,
its tiles are drawn as missing, in magenta, and the exit status is still 0. A map in another format needs --tileset and --tile-size.

  --tileset IMAGE    the tileset image (BMP, PNG, GIF or JPEG), to draw one layer
  --tile-size WxH    the tile width and height in pixels
  --layer NAME       with --tileset: draw the tile layer of this name from TMX or TMJ (the first by default)
  --drop-flips       with --tileset: drop the flip flags when reading TMX or TMJ instead of refusing them
  --scale S          enlarge each pixel to S × S pixels (1 to 64, 1 by default)
  --grid             outline the empty cells (empty in every shown layer) with blue dotted lines, as the editor does
  --force            replace an existing output file
</translation>
        </message>
        <message>
            <extracomment>string 483</extracomment>
            <source>列数：%1
行数：%2
保存的区域：%3 × %4
已绘制的格子：%5
不同的地图元：%6
最大的地图元编号：%7
</source>
            <translation>Columns: %1
Rows: %2
Saved block: %3 × %4
Painted cells: %5
Distinct tiles: %6
Largest tile number: %7
</translation>
        </message>
        <message>
            <extracomment>string 484</extracomment>
            <source>无</source>
            <translation>none</translation>
        </message>
        <message>
            <extracomment>string 485</extracomment>
            <source>地图元的宽度不能超过地图元图片的宽度（地图元图片为 %1 × %2 像素，地图元为 %3 × %4 像素）。</source>
            <translation>A tile cannot be wider than the tileset image (the image is %1 × %2 pixels, the tile %3 × %4 pixels).</translation>
        </message>
        <message>
            <extracomment>string 486</extracomment>
            <source>图层 %1：“%2”，%3 × %4，%5，不透明度 %6，已绘制的格子 %7
</source>
            <translation>Layer %1: &quot;%2&quot;, %3 × %4, %5, opacity %6, painted cells %7
</translation>
        </message>
        <message>
            <extracomment>string 487</extracomment>
            <source>地图元集 %1：“%2”，图片 %3，地图元 %4，边距 %5，间距 %6，首个编号 %7，地图元个数 %8
</source>
            <translation>Tileset %1: &quot;%2&quot;, image %3, tiles %4, margin %5, spacing %6, first id %7, tile count %8
</translation>
        </message>
        <message>
            <extracomment>string 488</extracomment>
            <source>显示</source>
            <translation>shown</translation>
        </message>
        <message>
            <extracomment>string 489</extracomment>
            <source>隐藏</source>
            <translation>hidden</translation>
        </message>
        <message>
            <extracomment>string 490</extracomment>
            <source>写入时不保留：%1</source>
            <translation>not kept when writing: %1</translation>
        </message>
        <message>
            <extracomment>string 491</extracomment>
            <source>不能载入地图元图片（%1），它的地图元画成缺失的品红色。</source>
            <translation>The tileset image could not be loaded (%1); its tiles are drawn as missing, in magenta.</translation>
        </message>
        <message>
            <extracomment>string 492</extracomment>
            <source>首个编号为 %1 的地图元集没有能载入的图片，它的地图元不能画出。</source>
            <translation>The tileset of first gid %1 has no image that could be loaded; its tiles cannot be drawn.</translation>
        </message>
        <message>
            <extracomment>string 495</extracomment>
            <source>这个文件的一次保存没有完成，它之前的内容保存在 %1。</source>
            <translation>A save of this file was not completed; its earlier contents are kept in %1.</translation>
        </message>
        <message>
            <extracomment>string 496</extracomment>
            <source>这个文件夹不能新建文件，而文件之前的内容无法先保存到 %1，所以没有改写文件，文件没有改动。原因：%2</source>
            <translation>This folder takes no new file, and the file's earlier contents could not be kept in %1 first, so the file was not rewritten and is unchanged. Cause: %2</translation>
        </message>
        <message>
            <extracomment>string 497</extracomment>
            <source>这个文件夹不能新建文件，而没有可以先保存文件之前内容的文件夹，所以没有改写文件，文件没有改动。</source>
            <translation>This folder takes no new file, and there is no folder to keep the file's earlier contents in first, so the file was not rewritten and is unchanged.</translation>
        </message>
        <message>
            <extracomment>string 498</extracomment>
            <source>文件现在只有一部分新内容，它之前的内容保存在 %1。</source>
            <translation>The file now holds only part of the new contents; its earlier contents are kept in %1.</translation>
        </message>
        <message>
            <extracomment>string 500</extracomment>
            <source>撤销 </source>
            <translation>Undo </translation>
        </message>
        <message>
            <extracomment>string 501</extracomment>
            <source>重做 </source>
            <translation>Redo </translation>
        </message>
        <message>
            <extracomment>string 502</extracomment>
            <source>绘制</source>
            <translation>Paint</translation>
        </message>
        <message>
            <extracomment>string 503</extracomment>
            <source>擦除</source>
            <translation>Erase</translation>
        </message>
        <message>
            <extracomment>string 504</extracomment>
            <source>矩形填充 (Shift+拖动)</source>
            <translation>Rectangle Fill (Shift+Drag)</translation>
        </message>
        <message>
            <extracomment>string 505</extracomment>
            <source>区域填充 (Ctrl+单击)</source>
            <translation>Region Fill (Ctrl+Click)</translation>
        </message>
        <message>
            <extracomment>string 506</extracomment>
            <source>扩展地图</source>
            <translation>Expand Map</translation>
        </message>
        <message>
            <extracomment>string 507</extracomment>
            <source>新建图层</source>
            <translation>New Layer</translation>
        </message>
        <message>
            <extracomment>string 508</extracomment>
            <source>复制图层</source>
            <translation>Duplicate Layer</translation>
        </message>
        <message>
            <extracomment>string 509</extracomment>
            <source>删除图层</source>
            <translation>Delete Layer</translation>
        </message>
        <message>
            <extracomment>string 510</extracomment>
            <source>重命名图层</source>
            <translation>Rename Layer</translation>
        </message>
        <message>
            <extracomment>string 511</extracomment>
            <source>移动图层</source>
            <translation>Move Layer</translation>
        </message>
        <message>
            <extracomment>string 512</extracomment>
            <source>显示/隐藏图层</source>
            <translation>Show/Hide Layer</translation>
        </message>
        <message>
            <extracomment>string 513</extracomment>
            <source>锁定/解锁图层</source>
            <translation>Lock/Unlock Layer</translation>
        </message>
        <message>
            <extracomment>string 514</extracomment>
            <source>图层不透明度</source>
            <translation>Layer Opacity</translation>
        </message>
        <message>
            <extracomment>string 520</extracomment>
            <source>不能载入地图元：无法读取图像文件“%1”（%2）。
地图元和地图没有改变。</source>
            <translation>Cannot load the tileset: the image file “%1” could not be read (%2).
The tileset and the map are unchanged.</translation>
        </message>
        <message>
            <extracomment>string 521</extracomment>
            <source>图像数据已损坏</source>
            <translation>the image data is damaged</translation>
        </message>
        <message>
            <extracomment>string 522</extracomment>
            <source>文件在图像结束之前就中断了</source>
            <translation>the file ends before the image does</translation>
        </message>
        <message>
            <extracomment>string 523</extracomment>
            <source>图像文件</source>
            <translation>Image Files</translation>
        </message>
        <message>
            <extracomment>string 524</extracomment>
            <source>所有文件</source>
            <translation>All Files</translation>
        </message>
        <message>
            <extracomment>string 525</extracomment>
            <source>图像数据已损坏：%1</source>
            <translation>the image data is damaged: %1</translation>
        </message>
        <message>
            <extracomment>string 526</extracomment>
            <source>图像为 %1 × %2 像素，超过了 %3 像素的上限</source>
            <translation>the image is %1 × %2 pixels, more than the %3 pixels allowed</translation>
        </message>
        <message>
            <extracomment>string 527</extracomment>
            <source>不是能读取的图像格式（能读取 BMP、PNG、GIF 和 JPEG）</source>
            <translation>not an image format that can be read (BMP, PNG, GIF and JPEG can)</translation>
        </message>
        <message>
            <extracomment>string 528</extracomment>
            <source>内存不足，无法载入图像</source>
            <translation>there is not enough memory to load the image</translation>
        </message>
        <message>
            <extracomment>string 540</extracomment>
            <source>800%  列 00000, 行 00000</source>
            <translation>800%  Column 00000, Row 00000</translation>
        </message>
        <message>
            <extracomment>string 541</extracomment>
            <source>%1%</source>
            <translation>%1%</translation>
        </message>
        <message>
            <extracomment>string 542</extracomment>
            <source>%1%  列 %2, 行 %3</source>
            <translation>%1%  Column %2, Row %3</translation>
        </message>
        <message>
            <extracomment>string 543</extracomment>
            <source>%1%  地图元 %2</source>
            <translation>%1%  Tile %2</translation>
        </message>
        <message>
            <extracomment>string 560</extracomment>
            <source>--tile-size 只能与 --tileset 一起使用。</source>
            <translation>--tile-size can only be used together with --tileset.</translation>
        </message>
        <message>
            <extracomment>string 561</extracomment>
            <source>tessary2d：%1
用 tessary2d --help 查看用法。</source>
            <translation>tessary2d: %1
See tessary2d --help for usage.</translation>
        </message>
        <message>
            <extracomment>string 562</extracomment>
            <source>无法打开最近的地图“%1”：文件不存在或无法读取。
已将它从最近的地图中去掉。</source>
            <translation>Cannot open the recent map “%1”: the file does not exist or cannot be read.
It has been removed from the recent maps.</translation>
        </message>
        <message>
            <extracomment>string 563</extracomment>
            <source>无法打开命令行中的地图“%1”：%2
程序以空白地图启动。</source>
            <translation>Cannot open the map “%1” given on the command line: %2
The program starts with an empty map.</translation>
        </message>
        <message>
            <extracomment>string 564</extracomment>
            <source>选项 %1 只能给出一次。</source>
            <translation>The option %1 can be given only once.</translation>
        </message>
        <message>
            <extracomment>string 565</extracomment>
            <source>--open 不能与文件参数一起使用：要打开的地图只能给出一个。</source>
            <translation>--open cannot be used together with a file argument: give only one map to open.</translation>
        </message>
        <message>
            <extracomment>string 570</extracomment>
            <source>地图文件“%1”在打开或上次保存之后已被其他程序修改。
要用这里的地图覆盖它吗？</source>
            <translation>The map file “%1” has been changed by another program since it was opened or last saved.
Do you want to overwrite it with the map here?</translation>
        </message>
        <message>
            <extracomment>string 571</extracomment>
            <source>地图文件“%1”已被其他程序修改。
要重新载入它吗？</source>
            <translation>The map file “%1” has been changed by another program.
Do you want to reload it?</translation>
        </message>
        <message>
            <extracomment>string 572</extracomment>
            <source>地图文件“%1”已被其他程序修改。
要重新载入它吗？这里未保存的修改将会丢失。</source>
            <translation>The map file “%1” has been changed by another program.
Do you want to reload it? The unsaved changes here will be lost.</translation>
        </message>
        <message>
            <extracomment>string 580</extracomment>
            <source>图块 %1</source>
            <translation>Tile %1</translation>
        </message>
        <message>
            <extracomment>string 581</extracomment>
            <source>未选图块</source>
            <translation>No tile selected</translation>
        </message>
        <message>
            <extracomment>string 582</extracomment>
            <source>删除模式</source>
            <translation>Delete mode</translation>
        </message>
        <message>
            <extracomment>string 583</extracomment>
            <source>%1 · %2</source>
            <translation>%1 · %2</translation>
        </message>
        <message>
            <extracomment>string 584</extracomment>
            <source>%1 · %2（已锁定，不能编辑）</source>
            <translation>%1 · %2 (locked: no edits)</translation>
        </message>
        <message>
            <extracomment>string 590</extracomment>
            <source>图层</source>
            <translation>Layers</translation>
        </message>
        <message>
            <extracomment>string 591</extracomment>
            <source>名称</source>
            <translation>Name</translation>
        </message>
        <message>
            <extracomment>string 592</extracomment>
            <source>锁定</source>
            <translation>Locked</translation>
        </message>
        <message>
            <extracomment>string 593</extracomment>
            <source>图层 %1</source>
            <translation>Layer %1</translation>
        </message>
        <message>
            <extracomment>string 594</extracomment>
            <source>%1 副本</source>
            <translation>%1 copy</translation>
        </message>
        <message>
            <extracomment>string 595</extracomment>
            <source>不透明度</source>
            <translation>Opacity</translation>
        </message>
        <message>
            <extracomment>string 596</extracomment>
            <source>地图文本只能保存一个图层，而这张地图有 %1 个图层。
要只保存当前图层“%2”吗？其他图层不会写入文件。</source>
            <translation>Map text holds only one layer, and this map has %1 layers.
Save only the current layer “%2”? The other layers are not written to the file.</translation>
        </message>
        <message>
            <extracomment>string 597</extracomment>
            <source>地图元集的图像“%1”不能载入，它的地图元显示为缺失。
%2</source>
            <translation>The tileset image “%1” could not be loaded; its tiles are shown as missing.
%2</translation>
        </message>
        <message>
            <extracomment>string 598</extracomment>
            <source>不能打开这个 Tiled 地图：第 %1 行第 %2 列：%3
屏幕上的地图没有改变。</source>
            <translation>Cannot open this Tiled map: line %1, column %2: %3
The map on screen is unchanged.</translation>
        </message>
        <message>
            <extracomment>string 599</extracomment>
            <source>不能打开这个 Tiled 地图：%1
屏幕上的地图没有改变。</source>
            <translation>Cannot open this Tiled map: %1
The map on screen is unchanged.</translation>
        </message>
        <message>
            <extracomment>string 600</extracomment>
            <source>程序将在下次启动时以所选的语言显示。</source>
            <translation>The program will show the chosen language the next time it starts.</translation>
        </message>
        <message>
            <extracomment>string 606</extracomment>
            <source>以 %1 格式保存不能保留以下内容：
%2
仍要保存吗？</source>
            <translation>Saving in the %1 format cannot keep the following:
%2
Save anyway?</translation>
        </message>
        <message>
            <extracomment>string 607</extracomment>
            <source>地图文本不能保存格子的翻转，翻转的格子会按未翻转保存。
仍要保存吗？</source>
            <translation>Map text cannot keep the flips of cells: the flipped cells are saved unflipped.
Save anyway?</translation>
        </message>
        <message>
            <extracomment>string 640</extracomment>
            <source>正在打开地图…</source>
            <translation>Opening the map…</translation>
        </message>
        <message>
            <extracomment>string 641</extracomment>
            <source>正在保存地图…</source>
            <translation>Saving the map…</translation>
        </message>
        <message>
            <extracomment>string 642</extracomment>
            <source>正在扩展地图…</source>
            <translation>Expanding the map…</translation>
        </message>
        <message>
            <extracomment>string 643</extracomment>
            <source>取消</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <extracomment>string 660</extracomment>
            <source>上次保存文件“%1”时被中断，它之前的内容保存在“%2”。
要把这些内容放回这个文件吗？</source>
            <translation>Saving the file &quot;%1&quot; was interrupted last time; its earlier contents are kept in &quot;%2&quot;.
Do you want to put them back into the file?</translation>
        </message>
        <message>
            <extracomment>string 661</extracomment>
            <source>文件“%1”之前的内容没有放回，仍保存在“%2”。</source>
            <translation>The earlier contents of the file &quot;%1&quot; were not put back; they are still kept in &quot;%2&quot;.</translation>
        </message>
        <message>
            <extracomment>string 662</extracomment>
            <source>%1
文件“%2”之前的内容没有放回，仍保存在“%3”。</source>
            <translation>%1
The earlier contents of the file &quot;%2&quot; were not put back; they are still kept in &quot;%3&quot;.</translation>
        </message>
        <message>
            <extracomment>string 680</extracomment>
            <source>无限地图读作包含所有区块的 %1 × %2 个格子，左上角在 Tiled 坐标 (%3, %4)；保存时仍写成无限地图。</source>
            <translation>The infinite map was read as the %1 × %2 cells that hold all its chunks, its top left at Tiled's (%3, %4); it is saved as an infinite map again.</translation>
        </message>
        <message>
            <extracomment>string 681</extracomment>
            <source>无法读取地图元集“%1”：它的地图元显示为缺失，保存时仍引用这个文件。</source>
            <translation>The tileset &quot;%1&quot; could not be read: its tiles show as missing, and the map still names the file when saved.</translation>
        </message>
        <message>
            <extracomment>string 682</extracomment>
            <source>首个编号为 %1 的地图元集与前一个重叠，地图不使用它，保存时原样写回。</source>
            <translation>The tileset whose first gid is %1 overlaps the one before it: the map does not use it, and it is written back as it was.</translation>
        </message>
        <message>
            <extracomment>string 683</extracomment>
            <source>%1 个格子带有六边形地图元的旋转标志，正交地图不保存它，写回时将去掉。</source>
            <translation>%1 cells carry the turn flag of hexagonal tiles, which an orthogonal map does not keep: it is left out when written back.</translation>
        </message>
        <message>
            <extracomment>string 684</extracomment>
            <source>%1 条 XML 注释：%2 格式无法保存注释。</source>
            <translation>%1 XML comments: the %2 format cannot hold comments.</translation>
        </message>
        <message>
            <extracomment>string 685</extracomment>
            <source>“%1”的值（%2 个）：TMX 格式中没有对应的写法。</source>
            <translation>The values of &quot;%1&quot; (%2): the TMX format has no way to write them.</translation>
        </message>
        <message>
            <extracomment>string 686</extracomment>
            <source>重复的“%1”元素（%2 个）：TMJ 格式中每个键只能出现一次，只保留第一个。</source>
            <translation>Repeated &quot;%1&quot; elements (%2): a key appears once in the TMJ format, so only the first is kept.</translation>
        </message>
        <message>
            <extracomment>string 687</extracomment>
            <source>“%1”元素中的文字（%2 处）：TMJ 格式中没有对应的写法。</source>
            <translation>The text inside &quot;%1&quot; elements (%2): the TMJ format has no way to write it.</translation>
        </message>
        <message>
            <extracomment>string 688</extracomment>
            <source>%1 处文字不是 UTF-8 编码：TMJ 格式只能保存 UTF-8，其中无法读出的字节将写成 U+FFFD。</source>
            <translation>Text that is not UTF-8 (%1 places): TMJ holds UTF-8 only, so the bytes that cannot be read are written as U+FFFD.</translation>
        </message>
        <message>
            <extracomment>string 689</extracomment>
            <source>属性“%1”在同一个元素中出现了不止一次。</source>
            <translation>The attribute “%1” appears more than once in the same element.</translation>
        </message>
        <message>
            <extracomment>string 690</extracomment>
            <source>%1 处文字含有控制字符：TMX 格式无法保存它们，将写成 U+FFFD。</source>
            <translation>Text with control characters (%1 places): TMX cannot hold them, so they are written as U+FFFD.</translation>
        </message>
        <message>
            <extracomment>string 691</extracomment>
            <source>图块层的属性“%1”（%2 处）：TMJ 格式用这个名称说明图层数据的写法，不会写入。</source>
            <translation>The tile layer attribute “%1” (%2 places): TMJ uses this name for how the layer's data is written, so it is not written.</translation>
        </message>
        <message>
            <extracomment>string 692</extracomment>
            <source>不认识地图的方向“%1”：Tiled 的地图方向是 orthogonal、isometric、staggered 和 hexagonal。</source>
            <translation>Unknown map orientation “%1”: Tiled's map orientations are orthogonal, isometric, staggered and hexagonal.</translation>
        </message>
        <message>
            <extracomment>string 693</extracomment>
            <source>这个地图的方向是“%1”：编辑器按正交网格显示和编辑它的格子，保存时地图的方向和它的设置不变。</source>
            <translation>This map's orientation is “%1”: the editor shows and edits its cells in a square grid, and a save keeps the orientation and its settings as they are.</translation>
        </message>
        <message>
            <extracomment>string 694</extracomment>
            <source>只能绘制正交（orthogonal）地图，这个地图的方向是“%1”。</source>
            <translation>Only orthogonal maps can be drawn; this map's orientation is “%1”.</translation>
        </message>
        <message>
            <extracomment>string 700</extracomment>
            <source>添加地图元集</source>
            <translation>Add Tileset</translation>
        </message>
        <message>
            <extracomment>string 701</extracomment>
            <source>地图元集的地图元大小必须与地图的格子大小相同（%1 × %2 像素）：地图按格子绘制，其他大小的地图元无法完整显示。
当前的设置是 %3 × %4 像素。</source>
            <translation>The tiles of a tileset must be of the map's cell size (%1 × %2 pixels): the map is drawn in cells, and tiles of another size cannot be shown whole.
The current setting is %3 × %4 pixels.</translation>
        </message>
        <message>
            <extracomment>string 702</extracomment>
            <source>按这样的边距和间距，地图元图片（%1 × %2 像素）中放不下一个完整的 %3 × %4 像素的地图元。
当前的边距是 %5 像素，间距是 %6 像素。</source>
            <translation>With this margin and spacing, the tileset image (%1 × %2 pixels) holds no whole tile of %3 × %4 pixels.
The margin is now %5 pixels, the spacing %6 pixels.</translation>
        </message>
        <message>
            <extracomment>string 703</extracomment>
            <source>地图元集 %1</source>
            <translation>Tileset %1</translation>
        </message>
        <message>
            <extracomment>string 704</extracomment>
            <source>地图文本只能保存第一个地图元集的地图元，当前图层中取自其他地图元集的格子再次打开时将显示为第一个地图元集的地图元或缺失。
仍要保存吗？</source>
            <translation>Map text keeps the tiles of the first tileset only: the cells of the current layer taken from other tilesets will show tiles of the first tileset, or missing tiles, when the map is opened again.
Save anyway?</translation>
        </message>
        <message>
            <extracomment>string 705</extracomment>
            <source>地图的地图元编号已经用尽，不能再添加地图元集。
地图没有改变。</source>
            <translation>The map has used up its tile numbers: no further tileset can be added.
The map has not changed.</translation>
        </message>
        <message>
            <extracomment>string 720</extracomment>
            <source>地图文本文件</source>
            <translation>Map Text Files</translation>
        </message>
        <message>
            <extracomment>string 721</extracomment>
            <source>Tiled XML 地图</source>
            <translation>Tiled XML Maps</translation>
        </message>
        <message>
            <extracomment>string 722</extracomment>
            <source>Tiled JSON 地图</source>
            <translation>Tiled JSON Maps</translation>
        </message>
        <message>
            <extracomment>string 723</extracomment>
            <source>CSV 文件</source>
            <translation>CSV Files</translation>
        </message>
        <message>
            <extracomment>string 724</extracomment>
            <source>以 %1 格式保存不能保留以下内容：
%2
选“是”仍以 %1 格式保存，选“否”改为另存为 TMX 格式，选“取消”不保存。</source>
            <translation>Saving in the %1 format cannot keep the following:
%2
Yes saves in %1 anyway, No saves as TMX instead, Cancel saves nothing.</translation>
        </message>
        <message>
            <extracomment>string 725</extracomment>
            <source>CSV 文件只能保存一个图层，而这张地图有 %1 个图层。
要只保存当前图层“%2”吗？其他图层不会写入文件。</source>
            <translation>A CSV file holds only one layer, and this map has %1 layers.
Save only the current layer “%2”? The other layers are not written to the file.</translation>
        </message>
        <message>
            <extracomment>string 726</extracomment>
            <source>CSV 文件不能保存格子的翻转，翻转的格子会按未翻转保存。
仍要保存吗？</source>
            <translation>A CSV file cannot keep the flips of cells: the flipped cells are saved unflipped.
Save anyway?</translation>
        </message>
        <message>
            <extracomment>string 740</extracomment>
            <source>粘贴</source>
            <translation>Paste</translation>
        </message>
        <message>
            <extracomment>string 741</extracomment>
            <source>剪切</source>
            <translation>Cut</translation>
        </message>
        <message>
            <extracomment>string 742</extracomment>
            <source>删除</source>
            <translation>Delete</translation>
        </message>
        <message>
            <extracomment>string 743</extracomment>
            <source>在地图元面板上（任何工具）：拿起指针下的地图元，结束删除模式</source>
            <translation>In the tile palette (any tool): take up the tile under the pointer, ending delete mode</translation>
        </message>
        <message>
            <extracomment>string 744</extracomment>
            <source>在地图元面板上（任何工具）：拿起拖过的多个地图元</source>
            <translation>In the tile palette (any tool): take up the tiles dragged over</translation>
        </message>
        <message>
            <extracomment>string 755</extracomment>
            <source>%1 × %2 图块</source>
            <translation>%1 × %2 Tiles</translation>
        </message>
        <message>
            <extracomment>string 765</extracomment>
            <source>剪贴板上的内容不是地图格子，没有粘贴。</source>
            <translation>The clipboard does not hold map cells. Nothing was pasted.</translation>
        </message>
        <message>
            <extracomment>string 766</extracomment>
            <source>剪贴板上的地图文本里有不是地图元编号的格子，没有粘贴。</source>
            <translation>The map text on the clipboard has a cell that is not a tile number. Nothing was pasted.</translation>
        </message>
        <message>
            <extracomment>string 767</extracomment>
            <source>剪贴板上的地图文本的格子数与开头写的大小不符，没有粘贴。</source>
            <translation>The map text on the clipboard does not hold as many cells as the size at its start says. Nothing was pasted.</translation>
        </message>
        <message>
            <extracomment>string 768</extracomment>
            <source>剪贴板上的格子比一张地图最多能有的还多，没有粘贴。</source>
            <translation>The clipboard holds more cells than a map can have. Nothing was pasted.</translation>
        </message>
        <message>
            <extracomment>string 780</extracomment>
            <source>左键单击
左键拖动
右键单击
右键拖动
滚轮</source>
            <translation>Left click
Left drag
Right click
Right drag
Wheel</translation>
        </message>
        <message>
            <extracomment>string 781</extracomment>
            <source>在整个窗口中</source>
            <translation>Anywhere in the window</translation>
        </message>
        <message>
            <extracomment>string 782</extracomment>
            <source>在地图窗格中</source>
            <translation>In the map pane</translation>
        </message>
        <message>
            <extracomment>string 783</extracomment>
            <source>任何工具</source>
            <translation>With any tool</translation>
        </message>
        <message>
            <extracomment>string 784</extracomment>
            <source>在这个地图格绘制手中的地图元</source>
            <translation>Paint the held tiles at this cell</translation>
        </message>
        <message>
            <extracomment>string 785</extracomment>
            <source>绘制指针经过的每个地图格</source>
            <translation>Paint every cell the pointer passes</translation>
        </message>
        <message>
            <extracomment>string 786</extracomment>
            <source>拖出矩形，松开时填充整个矩形</source>
            <translation>Drag out a rectangle and fill it on release</translation>
        </message>
        <message>
            <extracomment>string 787</extracomment>
            <source>填充与这个地图格相连、相同的区域</source>
            <translation>Fill the region of like cells joined to this one</translation>
        </message>
        <message>
            <extracomment>string 788</extracomment>
            <source>选择矩形中的地图格，取代原来的选择</source>
            <translation>Select the cells of the rectangle in place of the selection</translation>
        </message>
        <message>
            <extracomment>string 789</extracomment>
            <source>把矩形中的地图格加入选择</source>
            <translation>Add the cells of the rectangle to the selection</translation>
        </message>
        <message>
            <extracomment>string 790</extracomment>
            <source>从选择中去掉矩形中的地图格</source>
            <translation>Take the cells of the rectangle out of the selection</translation>
        </message>
        <message>
            <extracomment>string 791</extracomment>
            <source>在选择之外单击：取消选择</source>
            <translation>Outside the selection: clear the selection</translation>
        </message>
        <message>
            <extracomment>string 792</extracomment>
            <source>在地图元面板上：选中指针下的地图元，拿起或放下它</source>
            <translation>In the tile palette: pick the tile under the pointer and take it up or let it go</translation>
        </message>
        <message>
            <extracomment>string 793</extracomment>
            <source>在地图元面板上（单击绘制以外的工具）：拿起拖过的多个地图元</source>
            <translation>In the tile palette (any tool but Click Paint): take up the tiles dragged over</translation>
        </message>
        <message>
            <extracomment>string 794</extracomment>
            <source>在地图格上：拿起它的地图元和翻转</source>
            <translation>On a map cell: take up its tile with its flips</translation>
        </message>
        <message>
            <extracomment>string 795</extracomment>
            <source>在地图上：拿起拖过的区域（活动图层）</source>
            <translation>On the map: take up the region dragged over (active layer)</translation>
        </message>
        <message>
            <extracomment>string 796</extracomment>
            <source>在空地图格上：拿起橡皮擦（删除模式）</source>
            <translation>On an empty map cell: take up the eraser (delete mode)</translation>
        </message>
        <message>
            <extracomment>string 797</extracomment>
            <source>放大或缩小指针下的窗格</source>
            <translation>Zoom the pane under the pointer in or out</translation>
        </message>
        <message>
            <extracomment>string 798</extracomment>
            <source>上下滚动指针下的窗格</source>
            <translation>Scroll the pane under the pointer up or down</translation>
        </message>
        <message>
            <extracomment>string 799</extracomment>
            <source>不起作用</source>
            <translation>Does nothing</translation>
        </message>
        <message>
            <extracomment>string 32776</extracomment>
            <source>打开地图元文件</source>
            <translation>Open a tileset for a new map</translation>
        </message>
        <message>
            <extracomment>string 32778</extracomment>
            <source>删除地图小格</source>
            <translation>Erase map cells</translation>
        </message>
        <message>
            <extracomment>string 32780</extracomment>
            <source>提示地图坐标</source>
            <translation>Show the map coordinates</translation>
        </message>
        <message>
            <extracomment>string 32800</extracomment>
            <source>放大活动窗格的显示
放大</source>
            <translation>Zoom in the active pane
Zoom In</translation>
        </message>
        <message>
            <extracomment>string 32801</extracomment>
            <source>缩小活动窗格的显示
缩小</source>
            <translation>Zoom out the active pane
Zoom Out</translation>
        </message>
        <message>
            <extracomment>string 32802</extracomment>
            <source>把活动窗格恢复为实际大小 (100%)
实际大小</source>
            <translation>Show the active pane at actual size (100%)
Actual Size</translation>
        </message>
        <message>
            <extracomment>string 32820</extracomment>
            <source>以简体中文显示程序的文字（下次启动时生效）
中文(简体)</source>
            <translation>Show the program in Chinese (Simplified) from the next start
中文(简体)</translation>
        </message>
        <message>
            <extracomment>string 32821</extracomment>
            <source>以英文显示程序的文字（下次启动时生效）
English</source>
            <translation>Show the program in English from the next start
English</translation>
        </message>
        <message>
            <extracomment>string 32830</extracomment>
            <source>单击地图格，写入手中的地图元
单击绘制</source>
            <translation>Click a map cell to write the held tile into it
Click Paint</translation>
        </message>
        <message>
            <extracomment>string 32831</extracomment>
            <source>按住左键拖动，绘制指针经过的每个地图格
画笔</source>
            <translation>Drag with the left button to paint every map cell the pointer passes
Brush</translation>
        </message>
        <message>
            <extracomment>string 32832</extracomment>
            <source>按住左键拖出矩形，松开时填充整个矩形
矩形填充</source>
            <translation>Drag out a rectangle with the left button to fill it on release
Rectangle Fill</translation>
        </message>
        <message>
            <extracomment>string 32833</extracomment>
            <source>单击地图格，填充与它相连、相同的区域
区域填充</source>
            <translation>Click a map cell to fill the region of equal cells joined to it
Region Fill</translation>
        </message>
        <message>
            <extracomment>string 32834</extracomment>
            <source>拖出矩形选择地图格；Shift 加选，Ctrl 减选
选择</source>
            <translation>Drag out a rectangle to select cells; Shift adds, Ctrl takes away
Select</translation>
        </message>
        <message>
            <extracomment>string 32840</extracomment>
            <source>显示或隐藏图层面板
切换图层面板</source>
            <translation>Show or hide the layers panel
Toggle Layers Panel</translation>
        </message>
        <message>
            <extracomment>string 32841</extracomment>
            <source>在当前图层之上新建一个空图层
新建图层</source>
            <translation>Create an empty layer above the current layer
New Layer</translation>
        </message>
        <message>
            <extracomment>string 32842</extracomment>
            <source>在当前图层之上复制出它的图块和设置
复制图层</source>
            <translation>Copy the current layer, its tiles and settings, above it
Duplicate Layer</translation>
        </message>
        <message>
            <extracomment>string 32843</extracomment>
            <source>删除当前图层；地图至少保留一个图层
删除图层</source>
            <translation>Delete the current layer; a map keeps at least one layer
Delete Layer</translation>
        </message>
        <message>
            <extracomment>string 32844</extracomment>
            <source>更改当前图层的名称
重命名图层</source>
            <translation>Change the name of the current layer
Rename Layer</translation>
        </message>
        <message>
            <extracomment>string 32845</extracomment>
            <source>把当前图层向上移动一层
上移图层</source>
            <translation>Move the current layer up one place
Move Layer Up</translation>
        </message>
        <message>
            <extracomment>string 32846</extracomment>
            <source>把当前图层向下移动一层
下移图层</source>
            <translation>Move the current layer down one place
Move Layer Down</translation>
        </message>
        <message>
            <extracomment>string 32850</extracomment>
            <source>为地图添加一个地图元集，在地图元面板中另占一页
添加地图元集</source>
            <translation>Add a tileset to the map, shown on a tab of its own in the tile palette
Add Tileset</translation>
        </message>
        <message>
            <extracomment>string 32860</extracomment>
            <source>把手中的地图元左右翻转
水平翻转</source>
            <translation>Mirror the held tiles left to right
Flip Horizontally</translation>
        </message>
        <message>
            <extracomment>string 32861</extracomment>
            <source>把手中的地图元上下翻转
垂直翻转</source>
            <translation>Mirror the held tiles top to bottom
Flip Vertically</translation>
        </message>
        <message>
            <extracomment>string 32862</extracomment>
            <source>把手中的地图元顺时针旋转 90 度
顺时针旋转</source>
            <translation>Turn the held tiles 90 degrees clockwise
Rotate Clockwise</translation>
        </message>
        <message>
            <extracomment>string 32863</extracomment>
            <source>把手中的地图元逆时针旋转 90 度
逆时针旋转</source>
            <translation>Turn the held tiles 90 degrees counterclockwise
Rotate Counterclockwise</translation>
        </message>
        <message>
            <extracomment>string 32864</extracomment>
            <source>绘制的每个地图格随机取手中地图元中的一个
随机模式</source>
            <translation>Each cell painted takes one of the held tiles at random
Random Mode</translation>
        </message>
        <message>
            <extracomment>string 32865</extracomment>
            <source>放下手中的多格地图元；没有时取消选择，再按回到单击绘制
放下</source>
            <translation>Let go of the held tiles; with none, clear the selection; then go back to Click Paint
Let Go</translation>
        </message>
        <message>
            <extracomment>string 32870</extracomment>
            <source>列出全部快捷键和鼠标操作
快捷键</source>
            <translation>List every key and mouse gesture
Keys</translation>
        </message>
        <message>
            <extracomment>string 57344</extracomment>
            <source>Tessary2D地图编辑器</source>
            <translation>Tessary2D Map Editor</translation>
        </message>
        <message>
            <extracomment>string 57345</extracomment>
            <source>就绪</source>
            <translation>Ready</translation>
        </message>
        <message>
            <extracomment>string 57600</extracomment>
            <source>创建新文档
新建</source>
            <translation>Create a new document
New</translation>
        </message>
        <message>
            <extracomment>string 57601</extracomment>
            <source>打开现有文档
打开</source>
            <translation>Open an existing document
Open</translation>
        </message>
        <message>
            <extracomment>string 57602</extracomment>
            <source>关闭活动文档
关闭</source>
            <translation>Close the active document
Close</translation>
        </message>
        <message>
            <extracomment>string 57603</extracomment>
            <source>保存活动文档
保存</source>
            <translation>Save the active document
Save</translation>
        </message>
        <message>
            <extracomment>string 57604</extracomment>
            <source>用新名称保存活动文档
另存为</source>
            <translation>Save the active document with a new name
Save As</translation>
        </message>
        <message>
            <extracomment>string 57605</extracomment>
            <source>更改页面布局设置
页面设置</source>
            <translation>Change the page layout settings
Page Setup</translation>
        </message>
        <message>
            <extracomment>string 57606</extracomment>
            <source>更改打印机选项和打印选项
打印设置</source>
            <translation>Change the printer and printing options
Print Setup</translation>
        </message>
        <message>
            <extracomment>string 57607</extracomment>
            <source>打印活动文档
打印</source>
            <translation>Print the active document
Print</translation>
        </message>
        <message>
            <extracomment>string 57609</extracomment>
            <source>显示整页
打印预览</source>
            <translation>Display full pages
Print Preview</translation>
        </message>
        <message>
            <extracomment>string 57616</extracomment>
            <source>打开此文档</source>
            <translation>Open this document</translation>
        </message>
        <message>
            <extracomment>string 57632</extracomment>
            <source>删除选定内容
清除</source>
            <translation>Erase the selection
Erase</translation>
        </message>
        <message>
            <extracomment>string 57633</extracomment>
            <source>删除全部内容
全部清除</source>
            <translation>Erase everything
Erase All</translation>
        </message>
        <message>
            <extracomment>string 57634</extracomment>
            <source>复制选定内容并将其放到剪贴板上
复制</source>
            <translation>Copy the selection and put it on the Clipboard
Copy</translation>
        </message>
        <message>
            <extracomment>string 57635</extracomment>
            <source>剪切选定内容并将其放到剪贴板上
剪切</source>
            <translation>Cut the selection and put it on the Clipboard
Cut</translation>
        </message>
        <message>
            <extracomment>string 57636</extracomment>
            <source>查找指定文本
查找</source>
            <translation>Find the specified text
Find</translation>
        </message>
        <message>
            <extracomment>string 57637</extracomment>
            <source>插入剪贴板内容
粘贴</source>
            <translation>Insert Clipboard contents
Paste</translation>
        </message>
        <message>
            <extracomment>string 57640</extracomment>
            <source>再次执行上一操作
重复</source>
            <translation>Repeat the last action
Repeat</translation>
        </message>
        <message>
            <extracomment>string 57641</extracomment>
            <source>把指定文本替换为其他文本
替换</source>
            <translation>Replace specific text with different text
Replace</translation>
        </message>
        <message>
            <extracomment>string 57642</extracomment>
            <source>选定整个文档
全选</source>
            <translation>Select the entire document
Select All</translation>
        </message>
        <message>
            <extracomment>string 57643</extracomment>
            <source>撤消上一操作
撤消</source>
            <translation>Undo the last action
Undo</translation>
        </message>
        <message>
            <extracomment>string 57644</extracomment>
            <source>重新执行已撤消的操作
重做</source>
            <translation>Redo the previously undone action
Redo</translation>
        </message>
        <message>
            <extracomment>string 57653</extracomment>
            <source>将活动窗口拆分为多个窗格
拆分</source>
            <translation>Split the active window into panes
Split</translation>
        </message>
        <message>
            <extracomment>string 57664</extracomment>
            <source>显示程序信息、版本号和版权
关于</source>
            <translation>Display program information, version number and copyright
About</translation>
        </message>
        <message>
            <extracomment>string 57665</extracomment>
            <source>退出应用程序；提示保存文档
退出</source>
            <translation>Quit the application; prompts to save documents
Exit</translation>
        </message>
        <message>
            <extracomment>string 57680</extracomment>
            <source>切换到下一个窗格
下一窗格</source>
            <translation>Switch to the next window pane
Next Pane</translation>
        </message>
        <message>
            <extracomment>string 57681</extracomment>
            <source>切换回上一个窗格
上一窗格</source>
            <translation>Switch back to the previous window pane
Previous Pane</translation>
        </message>
        <message>
            <extracomment>string 59136</extracomment>
            <source>EXT</source>
            <translation>EXT</translation>
        </message>
        <message>
            <extracomment>string 59137</extracomment>
            <source>CAP</source>
            <translation>CAP</translation>
        </message>
        <message>
            <extracomment>string 59138</extracomment>
            <source>NUM</source>
            <translation>NUM</translation>
        </message>
        <message>
            <extracomment>string 59139</extracomment>
            <source>SCRL</source>
            <translation>SCRL</translation>
        </message>
        <message>
            <extracomment>string 59140</extracomment>
            <source>OVR</source>
            <translation>OVR</translation>
        </message>
        <message>
            <extracomment>string 59141</extracomment>
            <source>REC</source>
            <translation>REC</translation>
        </message>
        <message>
            <extracomment>string 59392</extracomment>
            <source>显示或隐藏工具栏
切换工具栏</source>
            <translation>Show or hide the toolbar
Toggle Toolbar</translation>
        </message>
        <message>
            <extracomment>string 59393</extracomment>
            <source>显示或隐藏状态栏
切换状态栏</source>
            <translation>Show or hide the status bar
Toggle Status Bar</translation>
        </message>
        <message>
            <extracomment>string 61184</extracomment>
            <source>更改窗口大小</source>
            <translation>Change the window size</translation>
        </message>
        <message>
            <extracomment>string 61185</extracomment>
            <source>更改窗口位置</source>
            <translation>Change the window position</translation>
        </message>
        <message>
            <extracomment>string 61186</extracomment>
            <source>将窗口缩小为图标</source>
            <translation>Reduce the window to an icon</translation>
        </message>
        <message>
            <extracomment>string 61187</extracomment>
            <source>使窗口最大化显示</source>
            <translation>Enlarge the window to full size</translation>
        </message>
        <message>
            <extracomment>string 61188</extracomment>
            <source>切换到下一个文档窗口</source>
            <translation>Switch to the next document window</translation>
        </message>
        <message>
            <extracomment>string 61189</extracomment>
            <source>切换到前一个文档窗口</source>
            <translation>Switch to the previous document window</translation>
        </message>
        <message>
            <extracomment>string 61190</extracomment>
            <source>关闭活动窗口并提示保存文档</source>
            <translation>Close the active window and prompt to save the documents</translation>
        </message>
        <message>
            <extracomment>string 61202</extracomment>
            <source>将窗口恢复到正常大小</source>
            <translation>Restore the window to normal size</translation>
        </message>
        <message>
            <extracomment>string 61203</extracomment>
            <source>激活任务列表</source>
            <translation>Activate Task List</translation>
        </message>
        <message>
            <extracomment>string 61445</extracomment>
            <source>关闭打印预览模式
取消预览</source>
            <translation>Close print preview mode
Cancel Preview</translation>
        </message>
    </context>
    <context>
        <name>Menu</name>
        <message>
            <extracomment>menu 文件(&amp;F)</extracomment>
            <source>文件(&amp;F)</source>
            <translation>&amp;File</translation>
        </message>
        <message>
            <extracomment>menu 文件(&amp;F)</extracomment>
            <source>打开地图元...</source>
            <translation>Open &amp;Tileset...</translation>
        </message>
        <message>
            <extracomment>menu 文件(&amp;F)</extracomment>
            <source>添加地图元集...</source>
            <translation>Add Tileset...</translation>
        </message>
        <message>
            <extracomment>menu 文件(&amp;F)</extracomment>
            <source>打开文件...</source>
            <translation>&amp;Open File...</translation>
        </message>
        <message>
            <extracomment>menu 文件(&amp;F)</extracomment>
            <source>保存(&amp;S)</source>
            <translation>&amp;Save</translation>
        </message>
        <message>
            <extracomment>menu 文件(&amp;F)</extracomment>
            <source>另存为(&amp;A)...</source>
            <translation>Save &amp;As...</translation>
        </message>
        <message>
            <extracomment>menu 文件(&amp;F)</extracomment>
            <source>打印...(&amp;P)</source>
            <translation>&amp;Print...</translation>
        </message>
        <message>
            <extracomment>menu 文件(&amp;F)</extracomment>
            <source>打印预览(&amp;V)</source>
            <translation>Print Pre&amp;view</translation>
        </message>
        <message>
            <extracomment>menu 文件(&amp;F)</extracomment>
            <source>打印设置(&amp;R)...</source>
            <translation>P&amp;rint Setup...</translation>
        </message>
        <message>
            <extracomment>menu 文件(&amp;F)</extracomment>
            <source>退出(&amp;X)</source>
            <translation>E&amp;xit</translation>
        </message>
        <message>
            <extracomment>menu 编辑(&amp;E)</extracomment>
            <source>编辑(&amp;E)</source>
            <translation>&amp;Edit</translation>
        </message>
        <message>
            <extracomment>menu 编辑(&amp;E)</extracomment>
            <source>删除模式</source>
            <translation>&amp;Delete Mode</translation>
        </message>
        <message>
            <extracomment>menu 编辑(&amp;E)</extracomment>
            <source>扩展地图...</source>
            <translation>E&amp;xpand Map...</translation>
        </message>
        <message>
            <extracomment>menu 编辑(&amp;E)</extracomment>
            <source>撤销(&amp;U)</source>
            <translation>&amp;Undo</translation>
        </message>
        <message>
            <extracomment>menu 编辑(&amp;E)</extracomment>
            <source>重做(&amp;R)</source>
            <translation>&amp;Redo</translation>
        </message>
        <message>
            <extracomment>menu 编辑(&amp;E)</extracomment>
            <source>单击绘制</source>
            <translation>&amp;Click Paint</translation>
        </message>
        <message>
            <extracomment>menu 编辑(&amp;E)</extracomment>
            <source>画笔</source>
            <translation>&amp;Brush</translation>
        </message>
        <message>
            <extracomment>menu 编辑(&amp;E)</extracomment>
            <source>矩形填充</source>
            <translation>Rec&amp;tangle Fill</translation>
        </message>
        <message>
            <extracomment>menu 编辑(&amp;E)</extracomment>
            <source>区域填充</source>
            <translation>Region &amp;Fill</translation>
        </message>
        <message>
            <extracomment>menu 编辑(&amp;E)</extracomment>
            <source>选择</source>
            <translation>Select</translation>
        </message>
        <message>
            <extracomment>menu 编辑(&amp;E)</extracomment>
            <source>剪切(&amp;T)</source>
            <translation>Cu&amp;t</translation>
        </message>
        <message>
            <extracomment>menu 编辑(&amp;E)</extracomment>
            <source>复制(&amp;C)</source>
            <translation>&amp;Copy</translation>
        </message>
        <message>
            <extracomment>menu 编辑(&amp;E)</extracomment>
            <source>粘贴(&amp;P)</source>
            <translation>&amp;Paste</translation>
        </message>
        <message>
            <extracomment>menu 编辑(&amp;E)</extracomment>
            <source>删除(&amp;D)</source>
            <translation>&amp;Delete</translation>
        </message>
        <message>
            <extracomment>menu 编辑(&amp;E)</extracomment>
            <source>全选(&amp;A)</source>
            <translation>Select &amp;All</translation>
        </message>
        <message>
            <extracomment>menu 编辑(&amp;E)</extracomment>
            <source>水平翻转</source>
            <translation>Flip Horizontally</translation>
        </message>
        <message>
            <extracomment>menu 编辑(&amp;E)</extracomment>
            <source>垂直翻转</source>
            <translation>Flip Vertically</translation>
        </message>
        <message>
            <extracomment>menu 编辑(&amp;E)</extracomment>
            <source>顺时针旋转</source>
            <translation>Rotate Clockwise</translation>
        </message>
        <message>
            <extracomment>menu 编辑(&amp;E)</extracomment>
            <source>逆时针旋转</source>
            <translation>Rotate Counterclockwise</translation>
        </message>
        <message>
            <extracomment>menu 编辑(&amp;E)</extracomment>
            <source>随机模式</source>
            <translation>Random Mode</translation>
        </message>
        <message>
            <extracomment>menu 编辑(&amp;E)</extracomment>
            <source>放下</source>
            <translation>Let Go</translation>
        </message>
        <message>
            <extracomment>menu 视图(&amp;V)</extracomment>
            <source>视图(&amp;V)</source>
            <translation>&amp;View</translation>
        </message>
        <message>
            <extracomment>menu 视图(&amp;V)</extracomment>
            <source>工具栏(&amp;T)</source>
            <translation>&amp;Toolbar</translation>
        </message>
        <message>
            <extracomment>menu 视图(&amp;V)</extracomment>
            <source>状态栏(&amp;S)</source>
            <translation>&amp;Status Bar</translation>
        </message>
        <message>
            <extracomment>menu 视图(&amp;V)</extracomment>
            <source>拆分(&amp;P)</source>
            <translation>S&amp;plit</translation>
        </message>
        <message>
            <extracomment>menu 视图(&amp;V)</extracomment>
            <source>坐标提示</source>
            <translation>&amp;Coordinate Tips</translation>
        </message>
        <message>
            <extracomment>menu 视图(&amp;V)</extracomment>
            <source>放大(&amp;I)</source>
            <translation>Zoom &amp;In</translation>
        </message>
        <message>
            <extracomment>menu 视图(&amp;V)</extracomment>
            <source>缩小(&amp;O)</source>
            <translation>Zoom &amp;Out</translation>
        </message>
        <message>
            <extracomment>menu 视图(&amp;V)</extracomment>
            <source>实际大小(&amp;Z)</source>
            <translation>Actual Si&amp;ze</translation>
        </message>
        <message>
            <extracomment>menu 视图(&amp;V)</extracomment>
            <source>图层(&amp;Y)</source>
            <translation>La&amp;yers</translation>
        </message>
        <message>
            <extracomment>menu 视图(&amp;V)</extracomment>
            <source>语言 / Language(&amp;L)</source>
            <translation>&amp;Language / 语言</translation>
        </message>
        <message>
            <extracomment>menu 视图(&amp;V) &gt; 语言 / Language(&amp;L)</extracomment>
            <source>中文(简体)</source>
            <translation>中文(简体)</translation>
        </message>
        <message>
            <extracomment>menu 视图(&amp;V) &gt; 语言 / Language(&amp;L)</extracomment>
            <source>English</source>
            <translation>English</translation>
        </message>
        <message>
            <extracomment>menu 帮助(&amp;H)</extracomment>
            <source>帮助(&amp;H)</source>
            <translation>&amp;Help</translation>
        </message>
        <message>
            <extracomment>menu 帮助(&amp;H)</extracomment>
            <source>关于 Tessary地图编辑器(&amp;A)...</source>
            <translation>&amp;About Tessary Map Editor...</translation>
        </message>
        <message>
            <extracomment>menu 帮助(&amp;H)</extracomment>
            <source>快捷键(&amp;K)...</source>
            <translation>&amp;Keys...</translation>
        </message>
    </context>
    <context>
        <name>Dialog</name>
        <message>
            <extracomment>dialog 100</extracomment>
            <source>关于 Tessary2D地图编辑器</source>
            <translation>About Tessary2D Map Editor</translation>
        </message>
        <message>
            <extracomment>dialog 100</extracomment>
            <source>Tessary2D地图编辑器 Version 1.0</source>
            <translation>Tessary2D Map Editor Version 1.0</translation>
        </message>
        <message>
            <extracomment>dialog 100</extracomment>
            <source>Copyright (C) 2026 Tessary2D 开发组</source>
            <translation>Copyright (C) 2026 the Tessary2D developers</translation>
        </message>
        <message>
            <extracomment>dialog 100</extracomment>
            <source>确定</source>
            <translation>OK</translation>
        </message>
        <message>
            <extracomment>dialog 100</extracomment>
            <source>tessary2d@example.org</source>
            <translation>tessary2d@example.org</translation>
        </message>
        <message>
            <extracomment>dialog 100</extracomment>
            <source>https://tessary2d.example.org</source>
            <translation>https://tessary2d.example.org</translation>
        </message>
        <message>
            <extracomment>dialog 130</extracomment>
            <source>地图设置</source>
            <translation>Map Settings</translation>
        </message>
        <message>
            <extracomment>dialog 130</extracomment>
            <source>取消</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <extracomment>dialog 130</extracomment>
            <source>地图元分割宽度</source>
            <translation>Tile width</translation>
        </message>
        <message>
            <extracomment>dialog 130</extracomment>
            <source>地图元分割高度</source>
            <translation>Tile height</translation>
        </message>
        <message>
            <extracomment>dialog 130</extracomment>
            <source>地图高度(以地图元为单位)</source>
            <translation>Map height (in tiles)</translation>
        </message>
        <message>
            <extracomment>dialog 130</extracomment>
            <source>地图宽度(以地图元为单位)</source>
            <translation>Map width (in tiles)</translation>
        </message>
        <message>
            <extracomment>dialog 130</extracomment>
            <source>(估计值)</source>
            <translation>(estimate)</translation>
        </message>
        <message>
            <extracomment>dialog 136</extracomment>
            <source>设置地图元属性</source>
            <translation>Tile Properties</translation>
        </message>
        <message>
            <extracomment>dialog 136</extracomment>
            <source>地图元宽度</source>
            <translation>Tile width</translation>
        </message>
        <message>
            <extracomment>dialog 136</extracomment>
            <source>地图元高度</source>
            <translation>Tile height</translation>
        </message>
        <message>
            <extracomment>dialog 137</extracomment>
            <source>扩展地图</source>
            <translation>Expand Map</translation>
        </message>
        <message>
            <extracomment>dialog 137</extracomment>
            <source>新宽度</source>
            <translation>New width</translation>
        </message>
        <message>
            <extracomment>dialog 137</extracomment>
            <source>新高度</source>
            <translation>New height</translation>
        </message>
        <message>
            <extracomment>dialog 137</extracomment>
            <source>上扩</source>
            <translation>Up</translation>
        </message>
        <message>
            <extracomment>dialog 137</extracomment>
            <source>下扩</source>
            <translation>Down</translation>
        </message>
        <message>
            <extracomment>dialog 138</extracomment>
            <source>添加地图元集</source>
            <translation>Add Tileset</translation>
        </message>
        <message>
            <extracomment>dialog 138</extracomment>
            <source>边距</source>
            <translation>Margin</translation>
        </message>
        <message>
            <extracomment>dialog 138</extracomment>
            <source>间距</source>
            <translation>Spacing</translation>
        </message>
        <message>
            <extracomment>dialog 139</extracomment>
            <source>快捷键</source>
            <translation>Keys</translation>
        </message>
        <message>
            <extracomment>dialog 139</extracomment>
            <source>按键或鼠标操作
作用</source>
            <translation>Key or mouse gesture
What it does</translation>
        </message>
    </context>
</TS>
