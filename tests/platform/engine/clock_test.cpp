#include "platform/engine/clock.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace brindle {
namespace {

TEST(DateTimeParseIso, AcceptsTheFormsScriptsAndFilesUse) {
    struct Case {
        const char* text;
        const char* iso;  // as written back
    };
    const Case cases[] = {
        {"2026-12-23T10:15:00", "2026-12-23T10:15:00"},
        {"2026-12-23 10:15:00", "2026-12-23T10:15:00"},
        {"2026-12-23T10:15", "2026-12-23T10:15:00"},
        {"2026-12-23", "2026-12-23T00:00:00"},
        {"2026-1-2T3:04:05", "2026-01-02T03:04:05"},
        {"2026-12-23T10:15:00.25", "2026-12-23T10:15:00.250000"},
        {"2026-12-23T10:15:00Z", "2026-12-23T10:15:00"},
        {"2026-12-23T10:15:00+01:00", "2026-12-23T10:15:00"},
        {"2024-02-29T00:00:00", "2024-02-29T00:00:00"},
        {"0001-01-01T00:00:00", "0001-01-01T00:00:00"},
        {"9999-12-31T23:59:59", "9999-12-31T23:59:59"},
    };
    for (const Case& c : cases) {
        auto t = DateTime::ParseIso(c.text);
        ASSERT_TRUE(t) << c.text;
        EXPECT_EQ(t->ToIso(), c.iso) << c.text;
    }
}

TEST(DateTimeParseIso, RefusesYearsTheConversionCannotHoldAndOtherBadText) {
    for (const char* text : {
             "292278-01-01T00:00:00",       // past the 64-bit microsecond range
             "10000-01-01T00:00:00",        // past year 9999
             "99999999999999999999-01-01",  // would overflow an int while read
             "0000-01-01T00:00:00",         // before year 1
             "-0001-01-01T00:00:00",
             "2026-13-01",
             "2026-00-10",
             "2026-02-30",
             "2025-02-29",
             "2026-04-31",
             "2026-12-23T24:00:00",
             "2026-12-23T10:60",
             "2026-12-23T10",
             "2026-12-23T10:15:00.",
             "2026-12-23T10:15:00 junk",
             "2026-12-23T10:15:00+25:00",
             "yesterday",
             "",
             "2026",
         })
        EXPECT_FALSE(DateTime::ParseIso(text)) << text;
}

TEST(DateTimeRange, CoversExactlyTheYearsTheParsersAccept) {
    const auto first = DateTime::FromCivil(DateTime::kMinYear, 1, 1);
    const auto last = DateTime::FromCivil(DateTime::kMaxYear, 12, 31, 23, 59, 59);
    EXPECT_TRUE(DateTime::InRange(static_cast<double>(first.micros())));
    EXPECT_TRUE(DateTime::InRange(static_cast<double>(last.micros())));
    EXPECT_FALSE(DateTime::InRange(static_cast<double>(first.micros()) - 1e6));
    EXPECT_FALSE(DateTime::InRange(static_cast<double>(last.micros()) + 2e6));
    EXPECT_FALSE(DateTime::InRange(1e300));
    EXPECT_EQ(last.year(), 9999);
    EXPECT_EQ(first.year(), 1);
}

}  // namespace
}  // namespace brindle
