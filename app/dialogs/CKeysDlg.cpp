/*
 * Fills a two-column tree once, while the dialog is constructed. FillList walks the accelerator
 * and gesture tables and adds a heading and then the rows of each group, with the wording taken
 * from ProgramText. Keys get their meaning through CommandMeaning, which consults m_handled, so
 * that member has to be set before FillList runs.
 */
#include "CKeysDlg.h"

#include <QTreeWidget>
#include <utility>
#include <vector>

#include "AcceleratorTable.h"
#include "DialogTemplates.h"
#include "GestureTable.h"
#include "ProgramText.h"
#include "resource.h"

namespace {

QString GestureText(const Gesture& gesture) {
    // One string holds the gesture names, a line for each, in the order of TextIndex: index 2
    // takes the third line. An index past the last line gives an empty name, leaving just the
    // modifiers.
    const QString names = ProgramText::String(IDS_GESTURE_NAMES);
    const auto index = static_cast<int>(GestureTable::TextIndex(gesture));
    return QString::fromStdString(AcceleratorTable::ModifierText(gesture.modifiers)) +
           names.section(QLatin1Char('\n'), index, index);
}

}  // namespace

CKeysDlg::CKeysDlg(CommandCheck handled, QWidget* parent)
    : CDialog(ProgramText::Dialog(DialogTemplates::Get(IDD_KEYS)), parent),
      m_handled(std::move(handled)) {
    FillList();
}

// A command's name and its prompt: "保存 — 保存活动文档"; or that it does nothing.
QString CKeysDlg::CommandMeaning(unsigned command) const {
    // The emptiness test comes first because calling an empty std::function throws.
    const bool handled = !m_handled || m_handled(command);
    return ProgramText::Tooltip(command) + QStringLiteral(" — ") +
           (handled ? ProgramText::Prompt(command) : ProgramText::String(IDS_KEY_DOES_NOTHING));
}

QTreeWidget* CKeysDlg::List() const {
    // The cast is unchecked: the template's IDC_KEYS_LIST control has to be a QTreeWidget.
    return static_cast<QTreeWidget*>(GetDlgItem(static_cast<int>(IDC_KEYS_LIST)));
}

void CKeysDlg::FillList() {
    const auto addKeys = [this](unsigned heading, const std::vector<Accelerator>& keys) {
        AddHeading(ProgramText::String(heading));
        for (const Accelerator& key : keys) {
            AddRow(QString::fromStdString(AcceleratorTable::Text(key)),
                   CommandMeaning(key.command));
        }
    };
    // Gestures carry their own meaning text, so no command check is made for them.
    const auto addGestures = [this](const QString& heading, const std::vector<Gesture>& list) {
        AddHeading(heading);
        for (const Gesture& gesture : list) {
            AddRow(GestureText(gesture), ProgramText::String(gesture.meaning));
        }
    };
    addKeys(IDS_KEYS_WINDOW, AcceleratorTable::Entries());
    addKeys(IDS_KEYS_MAP_PANE, AcceleratorTable::MapPaneEntries());
    for (const ToolGestures& tool : GestureTable::Tools()) {
        addGestures(ProgramText::Tooltip(tool.toolCommand), tool.gestures);
    }
    addGestures(ProgramText::String(IDS_GESTURES_OTHER), GestureTable::Others());
    // The keys and gestures are short: their column shows them whole, whatever the language.
    List()->resizeColumnToContents(0);
}

// A heading spans both columns, in bold, and cannot be selected.
void CKeysDlg::AddHeading(const QString& text) {
    // Constructed with the tree as parent, the item is owned by it, and spanning takes effect only
    // once the item is in a tree.
    auto* item = new QTreeWidgetItem(List(), QStringList{text});
    item->setFirstColumnSpanned(true);
    item->setFlags(Qt::ItemIsEnabled);
    QFont bold = List()->font();
    bold.setBold(true);
    item->setFont(0, bold);
}

void CKeysDlg::AddRow(const QString& keyOrGesture, const QString& meaning) {
    // The tree takes ownership through the parent argument, so the pointer is not kept.
    new QTreeWidgetItem(List(), QStringList{keyOrGesture, meaning});
}
