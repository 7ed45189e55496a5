// Brings a packing level into the scene: slides it up into view, sends the loose furniture to
// the items bar and pops the items that start inside onto their cells; takes it away again.
#pragma once

#include <memory>
#include <vector>

#include "packing/level_services.h"
#include "packing/sprite_material.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace Packing {

class LevelSpawner : public brindle::Component, public ILevelSpawnerService {
public:
    static constexpr float kHiddenY = -30.0f;
    static constexpr float kShownY = -1.775f;
    static constexpr float kSlideInDuration = 0.5f;
    static constexpr float kSlideOutDuration = 0.3f;
    static constexpr float kPopDuration = 0.2f;
    static constexpr float kPopDelay = 0.3f;
    static constexpr float kPopStep = 0.1f;

    // Set by the scene.
    std::shared_ptr<SpriteMaterial> _onGridMaterial = std::make_shared<SpriteMaterial>("OnGridItems");
    brindle::Ref<brindle::Component> _cameraSystem;      // not used by the spawner itself
    std::vector<std::vector<brindle::Color>> _palettes;  // not applied by the spawner itself

    void SpawnLevel(const GameLevelRef& level) override;
    void DeSpawnLevel() override;
    void HideLevel() override;
    GameLevel* GetSpawnedLevel() const override { return _spawnedLevel.get(); }
    void SetOnGridItemsColorT(float t) override;

    int spawnedLevels() const { return _spawnedLevels; }
    static const char* ColorChangeShaderProperty() { return SpriteMaterial::kColorChange; }

private:
    brindle::Ref<GameLevel> _spawnedLevel;
    int _spawnedLevels = 0;
};

}  // namespace Packing
