#include "platform/net/connectivity.h"

#include <gtest/gtest.h>

using namespace brindle;

TEST(ConnectivityTest, ReachableByDefaultAndOverridable) {
    Connectivity::SetOverride(std::nullopt);
    EXPECT_TRUE(Connectivity::IsReachable());
    EXPECT_FALSE(Connectivity::currentOverride().has_value());

    Connectivity::SetOverride(false);
    EXPECT_FALSE(Connectivity::IsReachable());
    EXPECT_EQ(Connectivity::currentOverride(), false);

    Connectivity::SetOverride(true);
    EXPECT_TRUE(Connectivity::IsReachable());

    Connectivity::SetOverride(std::nullopt);
    EXPECT_TRUE(Connectivity::IsReachable());
}
