/*
 * Done and redoable steps share one deque, split at m_position, so undo and redo merely move that
 * split. Recording cuts the tail, appends, then trims the front. The saved position is shifted or
 * forgotten to match.
 */
#include "EditHistory.h"

#include <utility>

void EditHistory::Record(EditStep step) {
    DropRedoSteps();
    // Measured before the move, which takes the cells' capacity away from step.
    const std::size_t bytes = step.Bytes();
    m_steps.push_back(std::move(step));
    m_bytes += bytes;
    ++m_position;
    DropOldestOverLimit();
}

void EditHistory::Clear() {
    m_steps.clear();
    m_position = 0;
    m_bytes = 0;
    // What is on screen now has not been saved by itself; the caller marks it when it is.
    m_savedPosition.reset();
}

const EditStep* EditHistory::NextUndo() const {
    return CanUndo() ? &m_steps[m_position - 1] : nullptr;
}

const EditStep* EditHistory::NextRedo() const { return CanRedo() ? &m_steps[m_position] : nullptr; }

EditStep* EditHistory::StepBack() {
    if (!CanUndo()) return nullptr;
    return &m_steps[--m_position];
}

EditStep* EditHistory::StepForward() {
    if (!CanRedo()) return nullptr;
    return &m_steps[m_position++];
}

void EditHistory::DropRedoSteps() {
    // A saved state among the redo steps goes with them.
    if (m_savedPosition && *m_savedPosition > m_position) m_savedPosition.reset();
    while (m_steps.size() > m_position) {
        m_bytes -= m_steps.back().Bytes();
        m_steps.pop_back();
    }
}

void EditHistory::DropOldestOverLimit() {
    while (m_bytes > m_byteLimit && m_steps.size() > 1) {
        m_bytes -= m_steps.front().Bytes();
        m_steps.pop_front();
        // Cannot wrap: Record has just made m_position equal the step count, here at least 2.
        --m_position;
        // Saved at 0 means before the dropped step, now unreachable; saved at 3 becomes 2.
        if (m_savedPosition == std::size_t{0}) {
            m_savedPosition.reset();
        } else if (m_savedPosition) {
            --*m_savedPosition;
        }
    }
}
