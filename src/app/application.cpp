#include "app/application.h"

namespace brindle::app {

int RunApplication(int argc, char** argv) { return 0; }

}  // namespace brindle::app
