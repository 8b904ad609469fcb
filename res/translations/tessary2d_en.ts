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
            <extracomment>string 600</extracomment>
            <source>程序将在下次启动时以所选的语言显示。</source>
            <translation>The program will show the chosen language the next time it starts.</translation>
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
    </context>
</TS>
