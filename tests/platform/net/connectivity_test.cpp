/*
 * Checks that Connectivity reports reachable by default, follows a forced value both ways, and
 * drops it on nullopt or when another Engine is constructed.
 */
#include "platform/net/connectivity.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"

using namespace brindle;

TEST(ConnectivityTest, ReachableByDefaultAndOverridable) {
    Engine engine;
    EXPECT_TRUE(Connectivity::IsReachable());
    EXPECT_FALSE(Connectivity::currentOverride().has_value());

    Connectivity::SetOverride(false);
    EXPECT_FALSE(Connectivity::IsReachable());
    // An empty optional does not equal false, so this also proves that an override is set.
    EXPECT_EQ(Connectivity::currentOverride(), false);

    Connectivity::SetOverride(true);
    EXPECT_TRUE(Connectivity::IsReachable());

    Connectivity::SetOverride(std::nullopt);
    EXPECT_TRUE(Connectivity::IsReachable());

    Connectivity::SetOverride(false);
    Engine next;  // a new engine (a new run) is online again
    EXPECT_TRUE(Connectivity::IsReachable());
}
