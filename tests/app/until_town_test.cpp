// --until-town, which the start-up benchmarks run: the game stops at the first frame that shows
// the town and says on the standard output when that frame was, by the wall clock.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/application.h"
#include "support/temp_dir.h"

namespace {

int64_t WallNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

TEST(UntilTownTest, StopsAtTheFirstTownFrameAndSaysWhen) {
    brindle::testing::TempDir data;
    std::vector<std::string> args = {"brindle",    "--headless", "--until-town",
                                     "--data-dir", data.path(),  "--fresh-data"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    std::ostringstream out;
    auto* saved = std::cout.rdbuf(out.rdbuf());
    const int64_t before = WallNanos();
    const int code = brindle::app::RunApplication(static_cast<int>(argv.size()), argv.data());
    const int64_t after = WallNanos();
    std::cout.rdbuf(saved);

    EXPECT_EQ(code, 0);
    std::smatch m;
    const std::string text = out.str();
    ASSERT_TRUE(std::regex_search(
        text, m, std::regex(R"(^town shown at (\d+) ns \(wall clock\)$)", std::regex::multiline)))
        << text;
    const int64_t shown = std::stoll(m[1].str());
    EXPECT_GT(shown, before);
    EXPECT_LT(shown, after);
}

}  // namespace
