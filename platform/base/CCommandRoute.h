#pragma once

#include <vector>

class CCmdTarget;
class CCmdUI;

// The ordered targets a command visits: the active view, its document, the frame, the
// application. The first update handler on the route decides the state; without one, a
// command is enabled exactly when some target handles it. A disabled command never runs.
class CCommandRoute {
public:
    explicit CCommandRoute(std::vector<CCmdTarget*> targets);

    void Update(CCmdUI& ui) const;
    bool IsEnabled(unsigned id) const;
    // Whether any target carries out the command at all, enabled now or not.
    bool Handles(unsigned id) const;
    // Runs the first handler on the route; false, and nothing runs, when the command is disabled.
    bool Execute(unsigned id) const;

private:
    std::vector<CCmdTarget*> m_targets;
};
