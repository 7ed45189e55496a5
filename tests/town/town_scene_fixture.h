// The running town of the town tests, with no SDKs of its own (the tests that want them add
// the recording ones).
#pragma once

#include "support/town_fixture.h"

namespace town_test {

class TownSceneTest : public TownFixture {};

}  // namespace town_test
