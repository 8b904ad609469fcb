#include "EditHistory.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A painting step of `cells` changed cells (one at least), which the history weighs by their
// number; the first cell's new value is the marker that tells the steps apart.
EditStep StepWeighing(std::size_t cells, int32_t marker = 0) {
    EditStep step;
    step.cells.assign(cells, CellChange{0, 0, 0, 0});
    step.cells.front().after = marker;
    return step;
}

// Null gives -1, which matches none of the markers used, so a missing step fails a comparison and
// does not crash the test.
int32_t MarkerOf(const EditStep* step) { return step ? step->cells.at(0).after : -1; }

}  // namespace

TEST(EditHistory, UndoAndRedoWalkTheStepsAndTheSavedMarkFollowsThePosition) {
    EditHistory history;
    EXPECT_TRUE(history.AtSaved());
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.StepBack(), nullptr);
    EXPECT_EQ(history.StepForward(), nullptr);

    history.Record(StepWeighing(1, 1));
    history.MarkSaved();
    history.Record(StepWeighing(1, 2));
    EXPECT_FALSE(history.AtSaved());
    EXPECT_EQ(MarkerOf(history.NextUndo()), 2);

    EXPECT_EQ(MarkerOf(history.StepBack()), 2);
    EXPECT_TRUE(history.AtSaved());
    EXPECT_EQ(MarkerOf(history.StepBack()), 1);
    EXPECT_FALSE(history.AtSaved());
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(MarkerOf(history.NextRedo()), 1);
    EXPECT_EQ(MarkerOf(history.StepForward()), 1);
    EXPECT_TRUE(history.AtSaved());
}

TEST(EditHistory, RecordingAfterUndoDropsTheRedoStepsAndASavedStateAmongThem) {
    EditHistory history;
    history.Record(StepWeighing(100, 1));
    history.Record(StepWeighing(100, 2));
    history.MarkSaved();
    const std::size_t twoSteps = history.Bytes();
    history.StepBack();
    history.StepBack();

    history.Record(StepWeighing(100, 3));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.StepCount(), 1u);
    EXPECT_EQ(history.Bytes(), twoSteps / 2);
    // The saved state lay on the dropped branch: no undo or redo reaches it again.
    EXPECT_FALSE(history.AtSaved());
    history.StepBack();
    EXPECT_FALSE(history.AtSaved());
}

TEST(EditHistory, TheByteLimitDropsTheOldestStepsButKeepsTheNewest) {
    const std::size_t step = StepWeighing(1000).Bytes();
    EditHistory history(3 * step);
    for (int32_t marker = 1; marker <= 5; ++marker) history.Record(StepWeighing(1000, marker));
    EXPECT_EQ(history.StepCount(), 3u);
    EXPECT_LE(history.Bytes(), 3 * step);
    EXPECT_EQ(MarkerOf(history.StepBack()), 5);
    EXPECT_EQ(MarkerOf(history.StepBack()), 4);
    EXPECT_EQ(MarkerOf(history.StepBack()), 3);
    EXPECT_FALSE(history.CanUndo());

    // A step heavier than the whole limit is kept alone.
    history.Record(StepWeighing(10 * 1000, 6));
    EXPECT_EQ(history.StepCount(), 1u);
    EXPECT_EQ(MarkerOf(history.NextUndo()), 6);
}

TEST(EditHistory, DroppingTheSavedStateForgetsItAndLaterOnesMoveWithTheSteps) {
    const std::size_t step = StepWeighing(1000).Bytes();
    EditHistory history(2 * step);
    history.MarkSaved();  // before any step
    history.Record(StepWeighing(1000, 1));
    history.Record(StepWeighing(1000, 2));
    history.Record(StepWeighing(1000, 3));  // drops step 1 and with it the saved state
    history.StepBack();
    history.StepBack();
    // The position is now before step 2, the oldest one left. The saved state was before step 1
    // and can no longer be reached.
    EXPECT_FALSE(history.AtSaved());

    history.StepForward();
    history.MarkSaved();                    // after step 2
    history.Record(StepWeighing(1000, 4));  // drops step 2; the mark moves down with the rest
    history.StepBack();
    EXPECT_TRUE(history.AtSaved());
}

TEST(EditHistory, ClearForgetsStepsBytesAndTheSavedState) {
    EditHistory history;
    history.Record(StepWeighing(100, 1));
    history.Clear();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.Bytes(), 0u);
    // A new history counts as saved, but a cleared one does not until it is marked again.
    EXPECT_FALSE(history.AtSaved());
    history.MarkSaved();
    EXPECT_TRUE(history.AtSaved());
}
