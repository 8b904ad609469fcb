/*
 * Builds the prompt by joining two string-table texts, a prefix for undo or redo and the name of
 * the step that the document reports. StepNameId turns the step's kind into its text, so a new
 * StepKind needs a case there and a string of its own.
 */
#include "HistoryPrompt.h"

#include "CTessaryDoc.h"
#include "MessageText.h"
#include "resource.h"

namespace {

unsigned StepNameId(StepKind kind) {
    switch (kind) {
        case StepKind::Paint:
            return IDS_STEP_PAINT;
        case StepKind::Erase:
            return IDS_STEP_ERASE;
        case StepKind::RectangleFill:
            return IDS_STEP_RECTANGLE_FILL;
        case StepKind::FloodFill:
            return IDS_STEP_FLOOD_FILL;
        case StepKind::Paste:
            return IDS_STEP_PASTE;
        case StepKind::Cut:
            return IDS_STEP_CUT;
        case StepKind::Clear:
            return IDS_STEP_CLEAR;
        case StepKind::Expand:
            return IDS_STEP_EXPAND;
        case StepKind::AddLayer:
            return IDS_STEP_ADD_LAYER;
        case StepKind::DuplicateLayer:
            return IDS_STEP_DUPLICATE_LAYER;
        case StepKind::RemoveLayer:
            return IDS_STEP_REMOVE_LAYER;
        case StepKind::RenameLayer:
            return IDS_STEP_RENAME_LAYER;
        case StepKind::MoveLayer:
            return IDS_STEP_MOVE_LAYER;
        case StepKind::LayerVisibility:
            return IDS_STEP_LAYER_VISIBILITY;
        case StepKind::LayerLock:
            return IDS_STEP_LAYER_LOCK;
        case StepKind::LayerOpacity:
            return IDS_STEP_LAYER_OPACITY;
        case StepKind::AddTileset:
            return IDS_STEP_ADD_TILESET;
    }
    // The switch has no default, which lets a compiler warn of an enumerator without a case; a
    // value that matches none is named as painting.
    return IDS_STEP_PAINT;
}

}  // namespace

std::optional<std::string> HistoryPrompt(unsigned commandId, const CTessaryDoc& document) {
    std::optional<StepKind> kind;
    unsigned prefixId = 0;
    if (commandId == ID_EDIT_UNDO) {
        kind = document.UndoKind();
        prefixId = IDS_UNDO_STEP;
    } else if (commandId == ID_EDIT_REDO) {
        kind = document.RedoKind();
        prefixId = IDS_REDO_STEP;
    }
    // Empty for any other command and when the document has no step to take, so prefixId is no
    // longer 0 below this line.
    if (!kind) return std::nullopt;
    return MessageText::Shown(prefixId) + MessageText::Shown(StepNameId(*kind));
}
