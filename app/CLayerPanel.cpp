/*
 * Mirrors the layers of the document's map in a tree, a slider and buttons, and turns the user's
 * edits there into calls on the document. Map reports other than cell changes lead to Refresh,
 * which reads everything anew from the map. Filling the widgets fires the same signals as the user
 * does, so m_refreshing must be set meanwhile and the handlers return early on it. Rows run
 * opposite to layer indices, so both directions go through LayerOfRow and RowOfLayer.
 */
#include "CLayerPanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

#include "CTessaryDoc.h"
#include "MessageText.h"
#include "ProgramText.h"
#include "resource.h"

namespace {

constexpr int kNameColumn = 0;
constexpr int kLockColumn = 1;

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

Qt::CheckState CheckOf(bool on) { return on ? Qt::Checked : Qt::Unchecked; }

// Rounds rather than cuts: 0.29 * 100.0 comes out just below 29 in a double, and a plain cast
// would set the slider back to 28.
int PercentOf(double opacity) { return static_cast<int>(std::lround(opacity * 100.0)); }

}  // namespace

CLayerPanel::CLayerPanel(CTessaryDoc& document, std::function<void(unsigned)> sendCommand,
                         QWidget* parent)
    : QWidget(parent), m_document(document), m_sendCommand(std::move(sendCommand)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("layerList"));
    m_list->setRootIsDecorated(false);
    m_list->setColumnCount(2);
    m_list->setHeaderLabels(
        {ProgramText::String(IDS_LAYER_COLUMN_NAME), ProgramText::String(IDS_LAYER_COLUMN_LOCK)});
    // A stretched last section would override the lock column's own resize mode and take the room
    // meant for the names.
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(kLockColumn, QHeaderView::ResizeToContents);
    m_list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    layout->addWidget(m_list);

    auto* opacityRow = new QHBoxLayout;
    opacityRow->addWidget(new QLabel(ProgramText::String(IDS_LAYER_OPACITY), this));
    m_opacity = new QSlider(Qt::Horizontal, this);
    m_opacity->setObjectName(QStringLiteral("layerOpacity"));
    m_opacity->setRange(0, 100);
    opacityRow->addWidget(m_opacity);
    auto* percent = new QLabel(this);
    connect(m_opacity, &QSlider::valueChanged, percent,
            [percent](int value) { percent->setText(QStringLiteral("%1 %").arg(value)); });
    opacityRow->addWidget(percent);
    layout->addLayout(opacityRow);

    // Two rows of three, so that the dock stays narrow beside the map.
    auto* buttons = new QGridLayout;
    layout->addLayout(buttons);
    constexpr int kButtonsPerRow = 3;
    for (unsigned id : {ID_LAYER_ADD, ID_LAYER_DUPLICATE, ID_LAYER_REMOVE, ID_LAYER_RENAME,
                        ID_LAYER_MOVE_UP, ID_LAYER_MOVE_DOWN}) {
        AddButton(id);
        // The button just added is the last one: ID_LAYER_RENAME has index 3, so it lands in row
        // 1, column 0.
        const int index = static_cast<int>(m_buttons.size()) - 1;
        buttons->addWidget(m_buttons.back(), index / kButtonsPerRow, index % kButtonsPerRow);
    }

    connect(m_list, &QTreeWidget::itemChanged, this, &CLayerPanel::OnItemChanged);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CLayerPanel::OnSelectionChanged);
    connect(m_opacity, &QSlider::sliderMoved, this, &CLayerPanel::OnOpacityMoved);
    connect(m_opacity, &QSlider::sliderReleased, this, &CLayerPanel::OnOpacityChosen);
    // Keys and clicks beside the handle set the opacity at once, each a step.
    connect(m_opacity, &QSlider::valueChanged, this, [this] {
        // During a drag the handle is down and this stays quiet; sliderReleased then sets the
        // final value once. Refresh's own setValue also arrives here and is dropped by
        // OnOpacityChosen.
        if (!m_opacity->isSliderDown()) OnOpacityChosen();
    });
    m_listening.Follow(m_document.Map(), [this](const MapChange& change) { OnMapChange(change); });
    Refresh();
}

// The button shows the command's tooltip text; the window's route decides whether it runs.
void CLayerPanel::AddButton(unsigned id) {
    auto* button = new QToolButton(this);
    button->setText(ProgramText::Tooltip(id));
    button->setToolTip(ProgramText::Prompt(id));
    button->setProperty("commandId", id);
    connect(button, &QToolButton::clicked, this, [this, id] { m_sendCommand(id); });
    m_buttons.push_back(button);
}

// Finds the button by the commandId property that AddButton stored; null for an id that has no
// button here.
QToolButton* CLayerPanel::Button(unsigned id) const {
    for (QToolButton* button : m_buttons) {
        if (button->property("commandId").toUInt() == id) return button;
    }
    return nullptr;
}

void CLayerPanel::EditActiveLayerName() {
    // topLevelItem gives null for a row outside the list, and then no editing starts.
    if (QTreeWidgetItem* item = m_list->topLevelItem(RowOfLayer(m_document.ActiveLayer()))) {
        m_list->editItem(item, kNameColumn);
    }
}

// Cells change nothing the panel shows.
void CLayerPanel::OnMapChange(const MapChange& change) {
    if (change.kind != MapChange::Kind::Cells) Refresh();
}

void CLayerPanel::Refresh() {
    m_refreshing = true;
    const MapModel& map = m_document.Map();
    // The row count is matched to the map before any row is filled, since LayerOfRow counts down
    // from the map's layer count. Rows that stay are reused; a row taken out no longer belongs to
    // the tree and must be deleted here.
    while (m_list->topLevelItemCount() > static_cast<int>(map.LayerCount())) {
        delete m_list->takeTopLevelItem(m_list->topLevelItemCount() - 1);
    }
    while (m_list->topLevelItemCount() < static_cast<int>(map.LayerCount())) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setFlags(item->flags() | Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
    }
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        FillRow(m_list->topLevelItem(row), LayerOfRow(row));
    }
    // Without layers there is no active one to look up, and the slider keeps its last value.
    if (map.LayerCount() != 0) {
        m_list->setCurrentItem(m_list->topLevelItem(RowOfLayer(m_document.ActiveLayer())));
        m_opacity->setValue(PercentOf(map.Layer(m_document.ActiveLayer()).Opacity()));
    }
    m_refreshing = false;
    // Told only after the rows are filled and m_refreshing is cleared, so a listener finds the
    // panel complete. The constructor's first Refresh emits before outside code can connect.
    if (map.LayerCount() != m_shownCount) {
        m_shownCount = map.LayerCount();
        emit layerCountChanged(m_shownCount);
    }
}

// A nameless layer is numbered from one: index 0 gets the name made for 1.
std::string CLayerPanel::ShownName(const MapModel& map, std::size_t layer) {
    const std::string& name = map.Layer(layer).Name();
    return name.empty() ? MessageText::LayerName(layer + 1) : name;
}

void CLayerPanel::FillRow(QTreeWidgetItem* item, std::size_t layer) {
    const MapLayer& shown = m_document.Map().Layer(layer);
    item->setText(kNameColumn, Utf8(ShownName(m_document.Map(), layer)));
    item->setCheckState(kNameColumn, CheckOf(shown.IsVisible()));
    item->setCheckState(kLockColumn, CheckOf(shown.IsLocked()));
}

void CLayerPanel::OnItemChanged(QTreeWidgetItem* item, int column) {
    if (m_refreshing) return;
    const std::size_t layer = LayerOfRow(m_list->indexOfTopLevelItem(item));
    const bool checked = item->checkState(column) == Qt::Checked;
    if (column == kLockColumn) {
        // The check goes to the document first; the row takes its final state from the map in the
        // closing Refresh.
        m_document.SetLayerLocked(layer, checked);
    } else if (checked != m_document.Map().Layer(layer).IsVisible()) {
        // The signal tells the column but not whether the text or the check changed. A check that
        // differs from the map's visibility means a click on the box; an equal one means the name
        // was edited.
        m_document.SetLayerVisible(layer, checked);
    } else {
        const std::string name = item->text(kNameColumn).trimmed().toStdString();
        // A name of spaces alone trims to nothing, so the layer keeps its old name.
        if (!name.empty()) m_document.RenameLayer(layer, name);
    }
    // A refused change, or a name left empty, shows the layer as it is.
    Refresh();
}

void CLayerPanel::OnSelectionChanged() {
    if (m_refreshing) return;
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty()) return;
    const std::size_t layer = LayerOfRow(m_list->indexOfTopLevelItem(selected.front()));
    // Choosing the layer that is already active ends here, without a signal.
    if (layer == m_document.ActiveLayer() || !m_document.SetActiveLayer(layer)) return;
    // Brings the slider to the new layer's opacity before activeLayerChosen goes out.
    Refresh();
    emit activeLayerChosen();
}

void CLayerPanel::OnOpacityMoved(int percent) {
    if (m_refreshing) return;
    // Shows the opacity while the handle moves, 45 becoming 0.45; OnOpacityChosen sets it at the
    // release.
    m_document.ShowLayerOpacity(m_document.ActiveLayer(), percent / 100.0);
}

void CLayerPanel::OnOpacityChosen() {
    if (m_refreshing) return;
    m_document.SetLayerOpacity(m_document.ActiveLayer(), m_opacity->value() / 100.0);
}

// The top layer is the first row.
std::size_t CLayerPanel::LayerOfRow(int row) const {
    // With three layers, row 0 is layer 2 and row 2 is layer 0. The row must exist: the arithmetic
    // is unsigned and would wrap around.
    return m_document.Map().LayerCount() - 1 - static_cast<std::size_t>(row);
}

// The inverse of LayerOfRow, right only while the tree has one row per layer.
int CLayerPanel::RowOfLayer(std::size_t layer) const {
    return static_cast<int>(m_document.Map().LayerCount() - 1 - layer);
}
