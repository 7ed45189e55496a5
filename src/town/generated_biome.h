// Dresses one town section for its biome kind: the kind's road, paths and background, the
// plots set out in their staggered columns, the roads mirrored and the bridge moved on even
// sections, and the four decorations drawn from the kind's odd and even template sets.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/prefab.h"

namespace brindle {
class Node;
class SpriteRenderer;
}  // namespace brindle
class Biome;
class BiomeEnvironmentCollection;
class BiomeType;

class GeneratedBiome : public brindle::Component {
public:
    // Three decoration templates of one kind for odd or even sections.
    using DecorationSet = std::array<brindle::PrefabRef, 3>;

    // Plot columns. The rows alternate between a column pair shifted right and one shifted
    // left, so the plots zig-zag along the road; an even section swaps the two.
    static constexpr float kInnerLeftX = -0.7f, kOuterRightX = 1.09f;
    static constexpr float kOuterLeftX = -1.09f, kInnerRightX = 0.7f;
    static constexpr float kEvenBridgeX = 2.0f;

    std::vector<brindle::Ref<brindle::SpriteRenderer>> roads;  // the first is the long road
    brindle::Ref<brindle::SpriteRenderer> background;
    // The ground's mirrored continuations beyond the town (seen in a wide window): left and
    // right, and under the first section below it.
    std::vector<brindle::Ref<brindle::SpriteRenderer>> sideBackgrounds;
    brindle::Ref<brindle::Node> bridge;
    float oddBridgeX = -2.0f;  // where the bridge stands on an odd section
    // The special plot stands at this x on an odd section and mirrored on an even one.
    brindle::Ref<brindle::Node> specialPlot;
    float oddSpecialPlotX = 1.5f;
    brindle::Ref<Biome> biome;
    std::shared_ptr<const BiomeEnvironmentCollection> biomeCollection;
    // The plots by column group: *1 the left column, *2 the right one, of the odd and even rows
    // (first, third... and second, fourth... rows from the bottom).
    std::vector<brindle::Ref<brindle::Node>> oddHouseSlots1, oddHouseSlots2, evenHouseSlots1, evenHouseSlots2;
    // The paths from the road to each plot: they follow their plot's column.
    std::vector<brindle::Ref<brindle::Node>> paths;
    // Where the four decorations stand on an odd section; an even one mirrors them.
    std::array<brindle::Ref<brindle::Node>, 4> spawnPoints;
    DecorationSet oddForest, evenForest, oddWinter, evenWinter, oddDesert, evenDesert, oddBoats, evenBoats,
        oddBarbie, evenBarbie, oddChina, evenChina;

    // A section is odd when its biome number is.
    bool IsOdd() const;
    // Places the decorations: own set (odd or even, as the section) at spawn points 0 and 2,
    // the other set at 1 and 3. Each choice is an index 0..2 into its set; one outside the set
    // places nothing there.
    void GenerateEnvironment(const std::array<int32_t, 4>& env);
    // Pictures, mirroring, columns and depth order for the section's kind and number. Runs when
    // the section starts, and before decorations are placed; it can run again.
    void Dress();
    void Start() override;

    // The decorations placed, by spawn point (null where none was placed).
    const std::array<brindle::Ref<brindle::Node>, 4>& decorations() const { return decorations_; }

private:
    const DecorationSet& SetOf(const BiomeType* kind, bool odd) const;
    std::array<brindle::Ref<brindle::Node>, 4> decorations_;
    std::array<float, 4> spawnX_{};
    bool spawnXKnown_ = false;
};
