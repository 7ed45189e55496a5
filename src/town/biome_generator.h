// Builds the biome sections above the three of the scene: restores the stored ones at start
// and generates a new one at each unlock beyond the third, each a copy of one section
// template 10.7 units above the last, of a kind other than the one below it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/prefab.h"
#include "platform/engine/routine.h"

namespace brindle {
class Node;
}
class Biome;
class BiomeType;
class GameControler;

class BiomeGenerator : public brindle::Component {
public:
    static constexpr float kSectionHeight = 10.7f;

    // The kinds a generated section may take (all six unless the designers narrow it).
    std::vector<const BiomeType*> biomeTypes;
    // The section template; the town world's own one when not set.
    brindle::PrefabRef biome;
    // The town controller, handed over by the scene that builds this (null without a town);
    // each new section is handed it too.
    brindle::Ref<GameControler> controller;
    // Parent of the new sections; the controller's city when not set.
    brindle::Ref<brindle::Node> city;
    // The decoration choices of the section being generated.
    std::array<int32_t, 4> env{};
    brindle::Ref<Biome> lastBiome;

    // The kind of a stored code, null for a code outside 0..5.
    static const BiomeType* GetBiomeType(int32_t num);

    void Start() override;
    // Rebuilds the generated sections from the record (only when more than three are open).
    // A section the record lacks (its kind or its decorations) is drawn afresh and stored, so
    // it stays the same from then on.
    void LoadBiomes();
    // One new section above the last, its kind and decorations drawn and handed to the
    // controller's record (the caller saves). False, with nothing changed, when it cannot be
    // built.
    bool GenerateBiom();
    // Draws the four decoration choices into `env` (0 and 2 differ, and so do 1 and 3) and
    // places them on the section.
    void GenerateEnvDetails(Biome& section);
    // Hands the kind of the new section and its decorations to the record.
    void SaveBiome(const BiomeType* biomeType);
    bool loaded() const { return loaded_; }

private:
    brindle::Routine LoadWhenTownStarted();
    // A copy of the template above the top section, of that kind and numbered after it,
    // appended to the controller's sections; null when none can be made.
    Biome* NewSection(const BiomeType* kind);
    // A kind other than `below`, uniformly among the others.
    const BiomeType* DrawKind(const BiomeType* below) const;
    void Resolve();
    bool loaded_ = false;
};
