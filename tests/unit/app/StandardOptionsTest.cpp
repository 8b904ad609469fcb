/*
 * Runs argument lists through StandardOptions::Answer and checks which result comes back: no
 * answer, the help text or the version text. Each table row becomes one parameterised test, and
 * the expected outcome picks the assertion. A separate test checks what both texts contain, since
 * the table compares answers only with the functions that supply them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "StandardOptions.h"

namespace {

enum class Answer { Starts, Help, Version };

struct OptionsCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits.
    const char* name;
    std::vector<std::string> args;
    Answer expected;
};

class StandardOptionsTest : public testing::TestWithParam<OptionsCase> {};

}  // namespace

// The editor's own flags, a map file and near misses start the editor as before.
TEST_P(StandardOptionsTest, AnswersOnlyTheExactOptions) {
    const OptionsCase& c = GetParam();
    const std::optional<std::string> answer = StandardOptions::Answer(c.args);
    switch (c.expected) {
        case Answer::Starts:
            // The streamed operand is evaluated only when the assertion fails, which is when the
            // optional holds a value to dereference.
            EXPECT_FALSE(answer.has_value()) << *answer;
            break;
        case Answer::Help:
            // An empty optional equals no string, so a missing answer fails here without a
            // separate has_value check.
            EXPECT_EQ(answer, StandardOptions::HelpText());
            break;
        case Answer::Version:
            EXPECT_EQ(answer, StandardOptions::VersionText());
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, StandardOptionsTest,
    testing::Values(OptionsCase{"None", {}, Answer::Starts},
                    OptionsCase{"MapFile", {"level.map"}, Answer::Starts},
                    OptionsCase{"Unregister", {"/Unregister"}, Answer::Starts},
                    OptionsCase{"DashUnregister", {"-unregister"}, Answer::Starts},
                    OptionsCase{"SingleDashHelp", {"-help"}, Answer::Starts},
                    OptionsCase{"UpperCaseHelp", {"--HELP"}, Answer::Starts},
                    OptionsCase{"Help", {"--help"}, Answer::Help},
                    OptionsCase{"Version", {"--version"}, Answer::Version},
                    OptionsCase{"HelpAfterAFile", {"level.map", "--help"}, Answer::Help},
                    OptionsCase{"FirstWins", {"--version", "--help"}, Answer::Version}),
    [](const testing::TestParamInfo<OptionsCase>& info) { return std::string(info.param.name); });

TEST(StandardOptions, TheTextsNameTheFlagsAndTheVersion) {
    const std::string help = StandardOptions::HelpText();
    for (const char* flag : {"/Unregister", "/Register", "--open", "--help", "--version"}) {
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
    }
    // A search with rfind from position 0 can match only at index 0, so this tests how the text
    // begins.
    EXPECT_EQ(help.rfind("Usage: tessary2d", 0), 0u);
    EXPECT_EQ(StandardOptions::VersionText(),
              "tessary2d 1.0.0.1 (Tessary2D地图编辑器 Beta 1.0.0)\n");
}
