/*
 * Loads the C maths library at run time through LoadLibraryApi and calls it through a table of
 * function pointers, then checks how a missing library or function is reported.
 */
#include "platform/engine/shared_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace brindle {
namespace {

// Two functions of the C maths library, which every process of the game has loaded.
#define TEST_MATHS_FUNCTIONS(X) X(Cosine, cos) X(Hypotenuse, hypot)

// The one function list is expanded twice, here into members and in the test into lookups, so the
// two cannot drift apart.
struct MathsApi {
    TEST_MATHS_FUNCTIONS(BRINDLE_LIBRARY_MEMBER)
};

TEST(SharedLibraryTest, ATableOfFunctionsCallsTheLibrary) {
    auto loaded = LoadLibraryApi<MathsApi>(
        "libm.so.6", [](const SharedLibrary& library, MathsApi& api, std::string& error) {
            // Each expansion continues the expression that `true` begins.
            return true TEST_MATHS_FUNCTIONS(BRINDLE_LIBRARY_RESOLVE);
        });
    ASSERT_TRUE(loaded.api) << loaded.error;
    EXPECT_DOUBLE_EQ(loaded.api->Cosine(0.0), 1.0);
    EXPECT_DOUBLE_EQ(loaded.api->Hypotenuse(3.0, 4.0), 5.0);
}

TEST(SharedLibraryTest, AMissingLibraryOrFunctionFailsWithTheReason) {
    std::string error;
    SharedLibrary missing = SharedLibrary::Open("libbrindle-no-such-library.so.9", error);
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(error.find("libbrindle-no-such-library.so.9"), std::string::npos) << error;

    struct Api {
        double (*fn)(double) = nullptr;
    };
    auto loaded =
        LoadLibraryApi<Api>("libm.so.6", [](const SharedLibrary& library, Api& api, std::string& error) {
            // The first lookup succeeds and fills fn before the second fails, so the table is
            // partly filled when the callback returns false.
            return library.Resolve("cos", api.fn, error) &&
                   library.Resolve("brindle_no_such_function", api.fn, error);
        });
    EXPECT_FALSE(loaded.api) << "a table with a function missing is not handed out half filled";
    EXPECT_EQ(loaded.error, "'libm.so.6' has no 'brindle_no_such_function'");
}

}  // namespace
}  // namespace brindle
