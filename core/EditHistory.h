#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "EditStep.h"

// The steps that can be undone and redone, and which of their states was last saved. Bounded
// by bytes: recording drops the oldest steps until the rest fit, but always keeps the newest.
class EditHistory {
public:
    static constexpr std::size_t kDefaultByteLimit = std::size_t{256} << 20;

    explicit EditHistory(std::size_t byteLimit = kDefaultByteLimit) : m_byteLimit(byteLimit) {}

    // The step is done already. Drops the steps that could have been redone.
    void Record(EditStep step);
    void Clear();

    bool CanUndo() const { return m_position > 0; }
    bool CanRedo() const { return m_position < m_steps.size(); }
    // The step an undo or redo would take back or do again; null when there is none.
    const EditStep* NextUndo() const;
    const EditStep* NextRedo() const;
    // Moves back over the step to undo, or forward over the one to redo, and hands it over for
    // the caller to apply; null when there is none.
    EditStep* StepBack();
    EditStep* StepForward();

    // The state reached now is the one in the file.
    void MarkSaved() { m_savedPosition = m_position; }
    // The file holds a state the history cannot reach again.
    void ForgetSaved() { m_savedPosition.reset(); }
    bool AtSaved() const { return m_savedPosition == m_position; }

    std::size_t Bytes() const { return m_bytes; }
    std::size_t StepCount() const { return m_steps.size(); }

private:
    void DropRedoSteps();
    void DropOldestOverLimit();

    std::deque<EditStep> m_steps;
    std::size_t m_position = 0;  // steps done; the rest can be redone
    std::optional<std::size_t> m_savedPosition = 0;
    std::size_t m_bytes = 0;
    std::size_t m_byteLimit;
};
