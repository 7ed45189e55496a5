/*
 * Attaches a GameCenterNull to the given node, or to a new persistent root, and returns it through
 * the IGameCenter interface.
 */
#include "toolkit/game_center/game_center_factory.h"

#include "platform/engine/node.h"
#include "toolkit/game_center/game_center_null.h"

namespace VAdiva::Modules::GameCenter {

IGameCenter* GameCenterFactory::Create(brindle::Node* node) {
    if (!node) {
        node = brindle::Node::Create("Native Platform");
        node->DontDestroyOnLoad();
    }
    return node->AddComponent<GameCenterNull>();
}

}  // namespace VAdiva::Modules::GameCenter
