#include <new>
#include <utility>

#include "CTessaryDoc.h"

// The layer commands. Each one's step holds the other side of what it changed, so that doing
// it, undoing it and redoing it are the same trade of the map's side for the step's.

namespace {

EditStep LayerStepOf(StepKind kind, std::size_t layer) {
    EditStep step;
    step.kind = kind;
    step.layerStep.layer = layer;
    return step;
}

// The layer a step adds or removes, or the two names of a renaming.
std::size_t HeldBytes(const EditStep& step, const MapModel& map) {
    const LayerStep& layerStep = step.layerStep;
    const MapLayer& layer = layerStep.kept ? *layerStep.kept : map.Layer(layerStep.layer);
    if (layerStep.kept || step.kind == StepKind::RemoveLayer) {
        return layer.Cells().Bytes() + layer.Name().size();
    }
    return layer.Name().size() + layerStep.otherName.size();
}

}  // namespace

bool CTessaryDoc::SetActiveLayer(std::size_t layer) {
    if (m_editDepth > 0 || layer >= m_map.LayerCount()) return false;
    m_activeLayer = layer;
    return true;
}

bool CTessaryDoc::AddLayer(std::string name) {
    if (m_editDepth > 0) return false;
    CellGrid cells;
    if (HasGrid() && !cells.Reset(m_map.Columns(), m_map.Rows())) return false;
    EditStep step = LayerStepOf(StepKind::AddLayer, m_activeLayer + 1);
    step.layerStep.kept.emplace(std::move(name), std::move(cells));
    return KeepLayerStep(std::move(step));
}

bool CTessaryDoc::DuplicateLayer(std::string name) {
    if (m_editDepth > 0) return false;
    EditStep step = LayerStepOf(StepKind::DuplicateLayer, m_activeLayer + 1);
    try {
        step.layerStep.kept.emplace(m_map.Layer(m_activeLayer));
    } catch (const std::bad_alloc&) {
        return false;
    }
    step.layerStep.kept->SetName(std::move(name));
    return KeepLayerStep(std::move(step));
}

bool CTessaryDoc::RemoveLayer() {
    if (m_editDepth > 0 || m_map.LayerCount() < 2) return false;
    EditStep step = LayerStepOf(StepKind::RemoveLayer, m_activeLayer);
    const bool wasTop = m_activeLayer + 1 == m_map.LayerCount();
    step.layerStep.otherActive = wasTop ? m_activeLayer - 1 : m_activeLayer;
    return KeepLayerStep(std::move(step));
}

bool CTessaryDoc::MoveActiveLayer(int places) {
    const auto to = static_cast<std::ptrdiff_t>(m_activeLayer) + places;
    if (m_editDepth > 0 || places == 0 || to < 0 ||
        to >= static_cast<std::ptrdiff_t>(m_map.LayerCount())) {
        return false;
    }
    EditStep step = LayerStepOf(StepKind::MoveLayer, m_activeLayer);
    step.layerStep.toLayer = static_cast<std::size_t>(to);
    return KeepLayerStep(std::move(step));
}

bool CTessaryDoc::RenameLayer(std::size_t layer, std::string name) {
    if (m_editDepth > 0 || m_map.Layer(layer).Name() == name) return false;
    EditStep step = LayerStepOf(StepKind::RenameLayer, layer);
    step.layerStep.otherName = std::move(name);
    return KeepLayerStep(std::move(step));
}

bool CTessaryDoc::SetLayerVisible(std::size_t layer, bool visible) {
    if (m_editDepth > 0 || m_map.Layer(layer).IsVisible() == visible) return false;
    EditStep step = LayerStepOf(StepKind::LayerVisibility, layer);
    step.layerStep.otherFlag = visible;
    return KeepLayerStep(std::move(step));
}

bool CTessaryDoc::SetLayerLocked(std::size_t layer, bool locked) {
    if (m_editDepth > 0 || m_map.Layer(layer).IsLocked() == locked) return false;
    EditStep step = LayerStepOf(StepKind::LayerLock, layer);
    step.layerStep.otherFlag = locked;
    return KeepLayerStep(std::move(step));
}

void CTessaryDoc::ShowLayerOpacity(std::size_t layer, double opacity) {
    if (m_editDepth > 0) return;
    if (!m_shownOpacity || m_shownOpacity->layer != layer) {
        m_shownOpacity = ShownOpacity{layer, m_map.Layer(layer).Opacity()};
    }
    m_map.SetLayerOpacity(layer, opacity);
}

// The step goes from the opacity before the drag to the one it ended at, whatever it showed
// between.
bool CTessaryDoc::SetLayerOpacity(std::size_t layer, double opacity) {
    if (m_editDepth > 0) return false;
    const std::optional<ShownOpacity> shown = std::exchange(m_shownOpacity, std::nullopt);
    const double before =
        shown && shown->layer == layer ? shown->before : m_map.Layer(layer).Opacity();
    m_map.SetLayerOpacity(layer, opacity);
    if (m_map.Layer(layer).Opacity() == before) return false;
    EditStep step = LayerStepOf(StepKind::LayerOpacity, layer);
    step.layerStep.otherOpacity = before;
    try {
        m_history.Record(std::move(step));
    } catch (const std::bad_alloc&) {
        DropHistory();
    }
    SetFlagFollowingHistory(true);
    return true;
}

// The step is done by applying it as a redo; an opacity, changed beforehand, is kept directly.
// What it may hold is counted once, before, as the history counts it to the end.
bool CTessaryDoc::KeepLayerStep(EditStep step) {
    m_shownOpacity.reset();
    step.layerStep.bytes = HeldBytes(step, m_map);
    ApplyLayerStep(step, false);
    KeepStep(std::move(step));
    SetFlagFollowingHistory(true);
    return true;
}

bool CTessaryDoc::ApplyLayerStep(EditStep& step, bool undo) {
    LayerStep& layerStep = step.layerStep;
    switch (step.kind) {
        case StepKind::AddLayer:
        case StepKind::DuplicateLayer:
            undo ? TakeLayerOut(layerStep) : PutLayerIn(layerStep);
            break;
        case StepKind::RemoveLayer:
            undo ? PutLayerIn(layerStep) : TakeLayerOut(layerStep);
            break;
        case StepKind::MoveLayer:
            MoveLayerOf(layerStep, undo);
            break;
        default:
            TradeLayerSetting(step.kind, layerStep);
            break;
    }
    return true;
}

// The layer becomes active; the one active before is kept for taking it out again. The active
// layer changes first, so that the map's listeners find it among the layers.
void CTessaryDoc::PutLayerIn(LayerStep& step) {
    step.otherActive = std::exchange(m_activeLayer, step.layer);
    m_map.InsertLayer(step.layer, std::move(*step.kept));
    step.kept.reset();
}

// The active layer becomes the step's other one: the one active before the layer came in, or
// the one active after it went.
void CTessaryDoc::TakeLayerOut(LayerStep& step) {
    std::swap(m_activeLayer, step.otherActive);
    step.kept.emplace(m_map.TakeLayer(step.layer));
}

// The moved layer stays active.
void CTessaryDoc::MoveLayerOf(LayerStep& step, bool undo) {
    const std::size_t from = undo ? step.toLayer : step.layer;
    const std::size_t to = undo ? step.layer : step.toLayer;
    m_activeLayer = to;
    m_map.MoveLayer(from, to);
}

void CTessaryDoc::TradeLayerSetting(StepKind kind, LayerStep& step) {
    const MapLayer& layer = m_map.Layer(step.layer);
    if (kind == StepKind::RenameLayer) {
        std::string name = layer.Name();
        m_map.SetLayerName(step.layer, std::exchange(step.otherName, std::move(name)));
    } else if (kind == StepKind::LayerVisibility) {
        m_map.SetLayerVisible(step.layer, std::exchange(step.otherFlag, layer.IsVisible()));
    } else if (kind == StepKind::LayerLock) {
        m_map.SetLayerLocked(step.layer, std::exchange(step.otherFlag, layer.IsLocked()));
    } else if (kind == StepKind::LayerOpacity) {
        m_map.SetLayerOpacity(step.layer, std::exchange(step.otherOpacity, layer.Opacity()));
    }
}

// A new map starts as the program's usual map: one layer, as a first start shows it.
void CTessaryDoc::KeepOnlyFirstLayer() {
    m_activeLayer = kMapLayer;
    while (m_map.LayerCount() > 1) m_map.TakeLayer(m_map.LayerCount() - 1);
    m_map.SetLayerName(kMapLayer, {});
    m_map.SetLayerVisible(kMapLayer, true);
    m_map.SetLayerLocked(kMapLayer, false);
    m_map.SetLayerOpacity(kMapLayer, 1.0);
}
