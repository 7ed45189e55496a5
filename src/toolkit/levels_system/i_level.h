// A level of the toolkit's level list: anything with an index, whether a scene-object template
// (LevelTemplateBase) or a designer asset (LevelAssetBase).
#pragma once

namespace VAdiva::Modules::LevelsSystem {

class ILevel {
public:
    virtual ~ILevel() = default;
    virtual int Index() const = 0;
};

}  // namespace VAdiva::Modules::LevelsSystem
