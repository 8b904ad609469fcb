/*
 * Checks how CCommandRoute takes a command id along an ordered list of targets. Update looks for
 * the first update handler and otherwise goes by whether some target has a command handler.
 * Execute runs the first command handler, but only if the command comes out enabled. The targets
 * of the fixture write to one shared log, so its contents tell who ran and in what order. The last
 * tests call DispatchCommand on a single target, which goes by its own message map and asks no
 * update rule.
 */
#include "CCommandRoute.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CCmdTarget.h"
#include "CCmdUI.h"

namespace {

constexpr unsigned kCommand = 40001;
constexpr unsigned kOther = 40002;

// A target whose message map the test writes; every handler run is logged with its name.
class Target : public CCmdTarget {
public:
    // The log is kept by reference, so it has to outlive the target.
    Target(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}

    void Handles(unsigned id) {
        // The handler holds this, so the target must stay where it is for as long as its message
        // map can be used.
        OnCommand(id, [this] { m_log.push_back(m_name); });
    }
    void Updates(unsigned id, bool enable) {
        OnUpdateCommandUI(id, [this, enable](CCmdUI* ui) {
            m_log.push_back(m_name + ":update");
            ui->Enable(enable);
        });
    }
    // Leaves out Enable on purpose: a handler that says nothing about enabling must not settle
    // that question.
    void ChecksOnly(unsigned id, int check) {
        OnUpdateCommandUI(id, [this, check](CCmdUI* ui) {
            m_log.push_back(m_name + ":update");
            ui->SetCheck(check);
        });
    }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

class CommandRoute : public ::testing::Test {
protected:
    // Members are built in the order of declaration. The log comes first because the targets refer
    // to it, and the route last because it takes their addresses.
    std::vector<std::string> m_log;
    Target m_view{"view", m_log};
    Target m_document{"document", m_log};
    Target m_frame{"frame", m_log};
    Target m_app{"app", m_log};
    // This order is the order of the search, so the view is asked before the document, the frame
    // and the app.
    CCommandRoute m_route{{&m_view, &m_document, &m_frame, &m_app}};
};

TEST_F(CommandRoute, WithoutUpdateHandlerACommandIsEnabledExactlyWhenSomeTargetHandlesIt) {
    EXPECT_FALSE(m_route.IsEnabled(kCommand));
    EXPECT_FALSE(m_route.Execute(kCommand));

    m_app.Handles(kCommand);
    EXPECT_TRUE(m_route.IsEnabled(kCommand));
    EXPECT_FALSE(m_route.IsEnabled(kOther));
    EXPECT_TRUE(m_route.Execute(kCommand));
    EXPECT_EQ(m_log, std::vector<std::string>{"app"});
}

TEST_F(CommandRoute, TheFirstHandlerOnTheRouteRunsAndOnlyIt) {
    // Handlers are registered in another order than the route has, so the log shows that the place
    // on the route decides and not the time of registration.
    m_app.Handles(kCommand);
    m_document.Handles(kCommand);
    m_frame.Handles(kCommand);
    EXPECT_TRUE(m_route.Execute(kCommand));
    EXPECT_EQ(m_log, std::vector<std::string>{"document"});
}

TEST_F(CommandRoute, TheFirstUpdateHandlerDecidesWhateverComesBeforeOrAfterIt) {
    m_view.Handles(kCommand);
    m_frame.Updates(kCommand, false);
    m_app.Updates(kCommand, true);

    CCmdUI ui(kCommand);
    // The view comes earlier but has only a command handler, and the app comes later with the
    // opposite answer. Neither changes what the frame says.
    m_route.Update(ui);
    EXPECT_FALSE(ui.m_bEnabled);
    EXPECT_EQ(m_log, std::vector<std::string>{"frame:update"});
}

TEST_F(CommandRoute, ADisabledCommandNeverRuns) {
    m_view.Handles(kCommand);
    m_app.Handles(kCommand);
    m_app.Updates(kCommand, false);

    // The rule sits on the last target and the view's handler on the first, yet the rule is asked
    // before anything runs.
    EXPECT_FALSE(m_route.Execute(kCommand));
    EXPECT_EQ(m_log, std::vector<std::string>{"app:update"});
}

TEST_F(CommandRoute, AnUpdateHandlerThatEnablesWithoutACommandHandlerRunsNothing) {
    m_app.Updates(kCommand, true);
    // Enabled does not promise that Execute succeeds, because a rule may enable a command that no
    // target handles.
    EXPECT_TRUE(m_route.IsEnabled(kCommand));
    EXPECT_FALSE(m_route.Execute(kCommand));
}

TEST_F(CommandRoute, AnUpdateHandlerThatOnlyChecksLeavesEnablingToTheHandlers) {
    m_document.ChecksOnly(kCommand, 1);

    CCmdUI unhandled(kCommand);
    m_route.Update(unhandled);
    EXPECT_FALSE(unhandled.m_bEnabled);
    EXPECT_EQ(unhandled.m_nCheck, 1);

    m_app.Handles(kCommand);
    CCmdUI handled(kCommand);
    m_route.Update(handled);
    EXPECT_TRUE(handled.m_bEnabled);
    EXPECT_EQ(handled.m_nCheck, 1);
}

TEST_F(CommandRoute, AReusedCmdUIFollowsTheRouteItIsUpdatedOn) {
    m_view.Handles(kCommand);
    Target palette{"palette", m_log};
    // Differs from m_route in its first target only, so the view's handler is out of reach here.
    CCommandRoute paletteActive({&palette, &m_document, &m_frame, &m_app});

    CCmdUI ui(kCommand);
    m_route.Update(ui);
    EXPECT_TRUE(ui.m_bEnabled);
    // The object still says enabled from the update before. Update has to work out the state
    // afresh, or a disabled command would keep the old answer.
    paletteActive.Update(ui);
    EXPECT_FALSE(ui.m_bEnabled);
    m_route.Update(ui);
    EXPECT_TRUE(ui.m_bEnabled);
}

TEST_F(CommandRoute, MissingTargetsAreSkippedAndAnEmptyRouteDisablesEverything) {
    m_app.Handles(kCommand);
    CCommandRoute withGaps({nullptr, &m_document, nullptr, &m_app});
    EXPECT_TRUE(withGaps.Execute(kCommand));
    EXPECT_EQ(m_log, std::vector<std::string>{"app"});

    CCommandRoute empty({});
    EXPECT_FALSE(empty.IsEnabled(kCommand));
    EXPECT_FALSE(empty.Execute(kCommand));
}

// Message maps written the usual way: member functions registered in constructors, a derived
// class overriding a virtual handler of its base and replacing one of the base's entries.
class BaseTarget : public CCmdTarget {
public:
    BaseTarget() {
        // A call through a pointer to a virtual member picks the override at the time of the call.
        // The entry made here, before the derived part exists, therefore still reaches the derived
        // class.
        OnCommand(kCommand, &BaseTarget::OnVirtual);
        OnCommand(kOther, &BaseTarget::OnReplaced);
    }
    virtual void OnVirtual() { m_ran.push_back("base virtual"); }
    void OnReplaced() { m_ran.push_back("base replaced"); }

    std::vector<std::string> m_ran;
};

class DerivedTarget : public BaseTarget {
public:
    // The base constructor has already registered this id, and the later entry takes its place.
    DerivedTarget() { OnCommand(kOther, &DerivedTarget::OnOther); }
    void OnVirtual() override { m_ran.push_back("derived virtual"); }
    void OnOther() { m_ran.push_back("derived other"); }
};

TEST(CommandMessageMap, MemberHandlersReachTheirOwnObjectAndTheMostDerivedOverride) {
    // Two objects of one class show that a handler runs on the object it was registered for.
    DerivedTarget first;
    DerivedTarget second;
    EXPECT_TRUE(first.DispatchCommand(kCommand));
    EXPECT_TRUE(first.DispatchCommand(kOther));
    EXPECT_FALSE(first.DispatchCommand(kOther + 1));
    EXPECT_EQ(first.m_ran, (std::vector<std::string>{"derived virtual", "derived other"}));
    EXPECT_TRUE(second.m_ran.empty());
}

// A message map written as one table: a row may name only a handler or only an update rule.
class TableTarget : public BaseTarget {
public:
    // These continue the ids at the top, 40003 and 40004, so a new constant there must not take
    // the same numbers.
    static constexpr unsigned kRuleOnly = kOther + 1;
    static constexpr unsigned kHandlerOnly = kOther + 2;

    TableTarget() {
        // A null pointer in a row registers nothing for that side, so the id then has only a rule
        // or only a handler.
        AddMessageMap<TableTarget>({
            {kCommand, &BaseTarget::OnVirtual, &TableTarget::OnUpdateDisable},
            {kRuleOnly, nullptr, &TableTarget::OnUpdateEnable},
            {kHandlerOnly, &TableTarget::OnHandlerOnly, nullptr},
        });
    }
    void OnVirtual() override { m_ran.push_back("table virtual"); }
    void OnHandlerOnly() { m_ran.push_back("handler only"); }
    void OnUpdateDisable(CCmdUI* ui) { ui->Enable(false); }
    void OnUpdateEnable(CCmdUI* ui) { ui->Enable(true); }
};

TEST(CommandMessageMap, ATableRegistersEachHandlerAndRuleItNames) {
    TableTarget target;
    CCommandRoute route({&target});
    EXPECT_FALSE(route.IsEnabled(kCommand)) << "the row's rule decides";
    EXPECT_FALSE(route.Execute(kCommand));
    // DispatchCommand runs the handler although the route has just refused it. The "table virtual"
    // entry checked at the end comes from this call.
    EXPECT_TRUE(target.DispatchCommand(kCommand));

    EXPECT_TRUE(target.HasUpdateHandler(TableTarget::kRuleOnly));
    EXPECT_FALSE(target.HasCommandHandler(TableTarget::kRuleOnly));
    EXPECT_TRUE(route.IsEnabled(TableTarget::kRuleOnly));
    EXPECT_FALSE(route.Execute(TableTarget::kRuleOnly));

    EXPECT_FALSE(target.HasUpdateHandler(TableTarget::kHandlerOnly));
    EXPECT_TRUE(route.Execute(TableTarget::kHandlerOnly));
    EXPECT_EQ(target.m_ran, (std::vector<std::string>{"table virtual", "handler only"}));
}

}  // namespace
