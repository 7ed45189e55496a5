// Makes the game-services component for the running platform (on every platform the
// engine runs on today, the logging stand-in).
#pragma once

#include "toolkit/game_center/i_game_center.h"

namespace brindle {
class Node;
}

namespace VAdiva::Modules::GameCenter {

class GameCenterFactory {
public:
    // Adds the component to `node`; with no node, to a new root "Native Platform" that is
    // kept across scene changes. The component lives as long as its node.
    static IGameCenter* Create(brindle::Node* node = nullptr);
};

}  // namespace VAdiva::Modules::GameCenter
