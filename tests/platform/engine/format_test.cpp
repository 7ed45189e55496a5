/*
 * Pins down the text formatter and the small string helpers. Most cases are rows of a format
 * string, its arguments and the exact text expected, run through FormatArgs by one shared loop.
 * Others call Format directly, where the C++ type of each argument decides how it is stored.
 * Rounding, sign, grouping, padding and alignment are each checked where they meet an edge.
 */
#include "platform/engine/format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace brindle {
namespace {

struct Case {
    const char* fmt;
    std::vector<FormatArg> args;
    const char* expected;
};

// The format string labels a failure, so rows that share a format are told apart only by the
// values printed.
void ExpectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(FormatArgs(c.fmt, c.args), c.expected) << c.fmt;
}

// Ties move away from zero on both sides: 2.5 gives 3 and -2.5 gives -3, where rounding to even
// would give 2 and -2. Rounding looks at the whole value once, so 2.4999 stays 2 instead of
// climbing through 2.5. Grouping comes after rounding, which is why 999.5 gains a separator and
// becomes 1,000.
TEST(Format, RoundsHalfAwayFromZero) {
    // Halves that a double holds exactly, so only the rounding rule decides.
    ExpectAll({
        {"{0:0}", {0.5}, "1"},
        {"{0:0}", {1.5}, "2"},
        {"{0:0}", {2.5}, "3"},
        {"{0:0}", {-0.5}, "-1"},
        {"{0:0}", {-2.5}, "-3"},
        {"{0:0}", {2.4999}, "2"},
        {"{0:0.0}", {0.25}, "0.3"},
        {"{0:0.0}", {-0.25}, "-0.3"},
        {"{0:0.0}", {2.25}, "2.3"},
        {"{0:0.0}", {2.2499}, "2.2"},
        {"{0:0.00}", {0.125}, "0.13"},
        {"{0:F0}", {2.5}, "3"},
        {"{0:F2}", {1.125}, "1.13"},
        {"{0:F2}", {-1.125}, "-1.13"},
        {"{0:N0}", {999.5}, "1,000"},
        {"{0:N0}", {-999.5}, "-1,000"},
        {"{0:N1}", {0.25}, "0.3"},
    });
}

TEST(Format, WhatRoundsToZeroHasNoSign) {
    ExpectAll({
        {"{0:0}", {-0.4}, "0"},
        {"{0:0.0}", {-0.04}, "0.0"},
        {"{0:N0}", {-0.4}, "0"},
        {"{0:F2}", {-0.001}, "0.00"},
        {"{0:0}", {-0.0}, "0"},
    });
}

// A 0 in a pattern forces a digit and a # shows one only if it matters, so 0.5 under #.0 starts
// with the point. N and F without a count use two decimals. Padding counts digits and not the
// sign, so -7 under D3 is -007, and D drops a fraction instead of rounding it: 7.9 gives 7.
TEST(Format, TheGamesOwnFormats) {
    ExpectAll({
        // Timers: minutes as they come, seconds on two digits.
        {"{0:0}:{1:00}", {int64_t{3}, int64_t{7}}, "3:07"},
        {"{0:0}:{1:00}", {int64_t{0}, int64_t{0}}, "0:00"},
        {"{0:0}:{1:00}", {int64_t{125}, int64_t{59}}, "125:59"},
        {"{0:00}", {int64_t{-5}}, "-05"},
        // Coins, with thousands grouped.
        {"{0:N0}", {int64_t{0}}, "0"},
        {"{0:N0}", {int64_t{999}}, "999"},
        {"{0:N0}", {int64_t{1000}}, "1,000"},
        {"{0:N0}", {int64_t{1234567}}, "1,234,567"},
        {"{0:N0}", {int64_t{-1234567}}, "-1,234,567"},
        {"{0:N0}", {1234567.4}, "1,234,567"},
        {"{0:N2}", {1234.5}, "1,234.50"},
        {"{0:N}", {int64_t{12}}, "12.00"},
        {"{0:#,0}", {int64_t{1234567}}, "1,234,567"},
        // Income a minute and other one-decimal values.
        {"{0:0.0}", {12.0}, "12.0"},
        {"{0:0.0}", {0.96}, "1.0"},
        {"{0:0.0}", {int64_t{7}}, "7.0"},
        {"{0:F1}", {int64_t{7}}, "7.0"},
        {"{0:F}", {1.5}, "1.50"},
        // Optional decimals appear only when they are not zero.
        {"{0:0.#}", {2.0}, "2"},
        {"{0:0.#}", {2.25}, "2.3"},
        {"{0:0.##}", {2.5}, "2.5"},
        {"{0:#.0}", {0.5}, ".5"},
        // Zero-padded counts.
        {"{0:D3}", {int64_t{7}}, "007"},
        {"{0:D3}", {int64_t{-7}}, "-007"},
        {"{0:D3}", {int64_t{1234}}, "1234"},
        {"{0:D}", {7.9}, "7"},
    });
}

// The float values here are held exactly, so widening them changes nothing and 0.25f still rounds
// as a tie. Without a pattern a double is written with up to 15 significant digits, which makes
// 0.1 come out short and cuts one third after 15 threes.
TEST(Format, FloatsFormatByTheirValueAsADouble) {
    EXPECT_EQ(Format("{0:0.0}", 0.25f), "0.3");
    EXPECT_EQ(Format("{0:N0}", 1500.5f), "1,501");
    EXPECT_EQ(Format("{0}", 2.0f), "2");
    EXPECT_EQ(Format("{0}", 0.1), "0.1");
    EXPECT_EQ(Format("{0}", 1.0 / 3.0), "0.333333333333333");
}

TEST(Format, IntegersAboveTwoToThe53AreWrittenDigitForDigit) {
    // 2^53 + 1 is the first integer a double cannot hold: any detour through one drops the 1.
    const int64_t big = (int64_t{1} << 53) + 1;
    const int64_t max = std::numeric_limits<int64_t>::max();
    // The minimum has no positive counterpart in 64 bits, so its digits cannot be had by simply
    // negating it.
    const int64_t min = std::numeric_limits<int64_t>::min();
    ExpectAll({
        {"{0}", {big}, "9007199254740993"},
        {"{0:0}", {big}, "9007199254740993"},
        {"{0:00}", {big}, "9007199254740993"},
        {"{0:0.00}", {big}, "9007199254740993.00"},
        {"{0:0.#}", {big}, "9007199254740993"},
        {"{0:F1}", {big}, "9007199254740993.0"},
        {"{0:N0}", {big}, "9,007,199,254,740,993"},
        {"{0:D20}", {big}, "00009007199254740993"},
        {"{0:N0}", {-big}, "-9,007,199,254,740,993"},
        {"{0}", {max}, "9223372036854775807"},
        {"{0:N0}", {max}, "9,223,372,036,854,775,807"},
        {"{0:0}", {max}, "9223372036854775807"},
        {"{0}", {min}, "-9223372036854775808"},
        {"{0:N0}", {min}, "-9,223,372,036,854,775,808"},
        {"{0:D}", {min}, "-9223372036854775808"},
        {"{0:00}", {min}, "-9223372036854775808"},
    });
    // This value needs all 32 unsigned bits; passing through a signed 32-bit integer would turn it
    // into -1.
    EXPECT_EQ(Format("{0:N0}", uint32_t{4294967295u}), "4,294,967,295");
}

// Doubled braces stand for one brace, and a lone closing brace is kept as it is. The number after
// a comma is a minimum width, padded on the left when positive and on the right when negative;
// longer text is not cut. Alignment follows formatting: 1.25 first becomes 1.3 and then gets three
// spaces to fill six.
TEST(Format, CompositeSyntax) {
    ExpectAll({
        {"{{{0}}}", {int64_t{5}}, "{5}"},
        {"{0}{0}", {std::string("ab")}, "abab"},
        {"{1} of {0}", {int64_t{8}, int64_t{3}}, "3 of 8"},
        {"{0,5}|{1,-4}|", {int64_t{12}, std::string("ab")}, "   12|ab  |"},
        {"{0,2}", {std::string("long")}, "long"},
        {"{0,6:0.0}", {1.25}, "   1.3"},
        {"{2} {0}", {int64_t{1}}, " 1"},  // a missing argument writes nothing
        {"{0", {int64_t{1}}, "{0"},       // an unclosed brace is kept as text
        {"a}b}}c", {}, "a}b}c"},
        {"no arguments", {}, "no arguments"},
    });
    EXPECT_EQ(Format("{0}/{1}", true, false), "True/False");
    EXPECT_EQ(Format("{0} {1}", std::string("a"), "b"), "a b");
}

// Splitting gives one field more than there are separators, so an empty string is one empty field
// and a trailing comma adds another.
TEST(StringHelpers, KeepEmptyFieldsAndNeverLoop) {
    EXPECT_EQ(Split("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(Split("", ','), (std::vector<std::string>{""}));
    EXPECT_EQ(Split("a,", ','), (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(ReplaceAll("aXbX", "X", "XX"), "aXXbXX") << "a replacement is never searched again";
    // An empty search text matches everywhere without moving forward, so it has to leave the input
    // as it is.
    EXPECT_EQ(ReplaceAll("abc", "", "-"), "abc");
    EXPECT_EQ(Trim(" \t a b \n"), "a b");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(ToUpper("Straße 9"), "STRAßE 9") << "bytes beyond ASCII are left alone";
    EXPECT_EQ(ToLower("ABC"), "abc");
    EXPECT_TRUE(StartsWith("house/1", "house/"));
    // Text shorter than the prefix must answer false without reading past its end.
    EXPECT_FALSE(StartsWith("ho", "house/"));
}

}  // namespace
}  // namespace brindle
