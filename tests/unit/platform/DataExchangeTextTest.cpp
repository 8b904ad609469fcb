/*
 * Pins down how text is read as an unsigned 32-bit number and written back. Two tables, one of
 * texts that give a number and one of texts that give nullopt, feed a single parameterised test.
 * Separate tests cover how much of the text is read and the round trip through FormatUnsigned.
 */
#include "DataExchangeText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using DataExchangeText::FormatUnsigned;
using DataExchangeText::ParseUnsigned;

struct ParseCase {
    std::string text;
    std::optional<std::uint32_t> expected;
};

// GoogleTest prints a failing parameter through this operator; the quotes make leading blanks and
// the empty text visible.
std::ostream& operator<<(std::ostream& out, const ParseCase& c) {
    return out << '"' << c.text << '"';
}

class ParseUnsignedTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseUnsignedTest, ReadsLikeScanfU) {
    EXPECT_EQ(ParseUnsigned(GetParam().text), GetParam().expected);
}

// A minus sign negates modulo 2^32, so "-1" gives 4294967296 - 1 = 4294967295 and "-4294967295"
// gives 1. Reading stops at the first character that is no decimal digit, which is why "0x10"
// gives 0.
const std::vector<ParseCase> kAccepted = {
    {"32", 32u},
    {"0", 0u},
    {"007", 7u},
    {"   42", 42u},
    {"\t\n\v\f\r 7", 7u},
    {"12abc", 12u},
    {"12.5", 12u},
    {"1 2", 1u},
    {"0x10", 0u},
    {"+5", 5u},
    {"-1", 4294967295u},
    {"-0", 0u},
    {"  -32", 4294967264u},
    {"4294967295", 4294967295u},
    {"-4294967295", 1u},
    {"00000000000000000000004294967295", 4294967295u},
};
INSTANTIATE_TEST_SUITE_P(Accepted, ParseUnsignedTest, testing::ValuesIn(kAccepted));

const std::vector<ParseCase> kRefused = {
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"abc", std::nullopt},
    {"abc12", std::nullopt},
    {"+", std::nullopt},
    {"-", std::nullopt},
    {"+ 5", std::nullopt},
    {"--1", std::nullopt},
    {"+-1", std::nullopt},
    // Only the C locale's white space is skipped: no-break space and full-width forms are not.
    {"\xC2\xA0"
     "5",
     std::nullopt},
    {"\xEF\xBC\x95", std::nullopt},
    {"\xE3\x80\x80"
     "5",
     std::nullopt},
    // Beyond 32 bits the number is refused rather than wrapped into one the user never typed.
    {"4294967296", std::nullopt},
    {"-4294967296", std::nullopt},
    {"99999999999999999999999", std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Refused, ParseUnsignedTest, testing::ValuesIn(kRefused));

TEST(ParseUnsigned, ReadsOnlyTheFirst63Characters) {
    // Here the 7 is character 63, the last one read; with one more blank it falls outside and no
    // digit is left.
    EXPECT_EQ(ParseUnsigned(std::string(62, ' ') + "7"), 7u);
    EXPECT_EQ(ParseUnsigned(std::string(63, ' ') + "7"), std::nullopt);
    // The 1 is character 63 and the 9 is character 64, so the result is 1 and not 19.
    EXPECT_EQ(ParseUnsigned(std::string(62, '0') + "19"), 1u);
    // A long tail after the number does not matter.
    EXPECT_EQ(ParseUnsigned("25" + std::string(1000, 'x')), 25u);
}

TEST(FormatUnsigned, WritesPlainDecimalDigitsThatReadBack) {
    for (std::uint32_t value : {0u, 6u, 32u, 100u, 4294967295u}) {
        const std::string text = FormatUnsigned(value);
        EXPECT_EQ(text.find_first_not_of("0123456789"), std::string::npos) << text;
        EXPECT_EQ(ParseUnsigned(text), value);
    }
    EXPECT_EQ(FormatUnsigned(4294967295u), "4294967295");
}

}  // namespace
