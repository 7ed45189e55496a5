// Entry of the game executable: parses the command line and runs the window or headless loop.
#pragma once

namespace brindle::app {

int RunApplication(int argc, char** argv);

}  // namespace brindle::app
