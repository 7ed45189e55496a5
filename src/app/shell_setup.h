// The service shell's start (`brindle --shell`): its scene and what it gives the test driver.
#pragma once

namespace brindle::app {

class GameHost;

void RegisterShell(GameHost& host);

}  // namespace brindle::app
