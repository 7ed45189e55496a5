// A level authored as a scene-object template: a component carrying the level's index on
// the template's root node.
#pragma once

#include "platform/engine/component.h"
#include "toolkit/levels_system/i_level.h"

namespace VAdiva::Modules::LevelsSystem {

class LevelTemplateBase : public brindle::Component, public ILevel {
public:
    // Designer-set, zero-based.
    int _index = 0;

    int Index() const override { return _index; }
    // One-based, as shown to the player.
    int Number() const { return Index() + 1; }
};

}  // namespace VAdiva::Modules::LevelsSystem
