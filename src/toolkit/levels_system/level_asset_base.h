// A level authored as a designer asset: a named plain object carrying the level's index.
#pragma once

#include <string>

#include "toolkit/levels_system/i_level.h"
#include "toolkit/scriptable_object.h"

namespace VAdiva::Modules::LevelsSystem {

class LevelAssetBase : public ScriptableObject, public ILevel {
public:
    explicit LevelAssetBase(std::string name = {}, int index = 0)
        : ScriptableObject(std::move(name)), _index(index) {}

    int Index() const override { return _index; }
    // One-based, as shown to the player.
    int Number() const { return Index() + 1; }

protected:
    int _index;
};

}  // namespace VAdiva::Modules::LevelsSystem
