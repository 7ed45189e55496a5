// Controller of the build-puzzle scene. The town hands it a completion callback, the biome of
// the plot and the building's style; it lays out that building's pieces in front of the
// biome's scenery, tests every drop against the piece's own slot, and when the last piece is
// in (or a rewarded advert paid for a skip) plays the celebration and calls the town back once.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "minigames/lvl_template.h"
#include "platform/engine/component.h"
#include "platform/engine/signal.h"
#include "platform/tween/sequence.h"
#include "town/biome_environment.h"

namespace brindle {
class Button;
class Node;
class ParticleSystem;
class Text;
}  // namespace brindle
class BiomeType;
class BuildingAnimator;
class Dude;
class PlaceablePiece;
class ProgressBar;
class TargetPiece;

class GameControler;

class PuzzleControler : public brindle::Component {
public:
    // The town that plays this game, handed over with the game by the town's minigame runner;
    // empty when the scene is played on its own (nothing is paid, no advert is offered).
    brindle::Ref<GameControler> town;

    // Scale of the figures beside a special building, and how their things shrink and step back.
    static constexpr float kSpecialDudeScale = 0.3f;
    static constexpr float kSpecialThingRaise = 0.1f;
    static constexpr const char* kHintKey = "BUILD A HOUSE BY MOVING PIECES";
    static constexpr const char* kSkipKey = "SKIP";
    static constexpr const char* kSkipAdSource = "SKipBuild";
    // The hint's finger: four stops in its parent's units, 1 s to reach each, 0.4 s at each.
    static constexpr brindle::Vec3 kFingerStops[4] = {
        {-55, -34, 0}, {-56, -1000, 0}, {19, -24, 0}, {108, -1000, 0}};
    static constexpr float kFingerMove = 1.0f, kFingerPause = 0.4f;
    // The celebration's steps.
    static constexpr float kBeforeAnimation = 0.8f, kBeforeJump = 0.1f, kBeforeParticles = 0.15f,
                           kBeforeHandBack = 3.0f, kJumpSpread = 0.15f;

    float placementTreshold = 0.45f;  // world units
    brindle::Ref<ProgressBar> progressBar;
    brindle::Ref<BuildingAnimator> completeAnimator;
    brindle::Ref<brindle::ParticleSystem> completeParticles;
    std::vector<brindle::Ref<TargetPiece>> targets;
    std::vector<brindle::Ref<PlaceablePiece>> pieces;
    std::vector<brindle::Ref<Dude>> dudes;
    std::vector<LvlTemplate> lvlTemplates;
    std::vector<BiomeEnvironment> environments;
    std::vector<brindle::Ref<brindle::Node>> dudesThings;
    brindle::Ref<brindle::Button> skipBtn;
    brindle::Ref<brindle::Text> tutorialText;
    brindle::Ref<brindle::Node> tutorialFinger;
    int32_t spriteIndex = 0;
    int32_t placedPieces = 0;
    std::function<void()> completedCallback;

    // Called once by the town after the scene loaded. `spriteIndex` above 3 is a special
    // building (its own index); a house passes the style the player picked.
    void Setup(std::function<void()> completedCallback, const BiomeType* biome, int32_t spriteIndex);
    // A piece was let go: placed when it lies within the threshold of its own slot, else sent back.
    void CheckPlacement(PlaceablePiece& piece);
    // The celebration; the town is called back at its end.
    void Complete();
    void OnDisable() override;

    // The biome the puzzle was set up with, and the layout it plays (null before Setup).
    const BiomeType* biome() const { return biome_; }
    const LvlTemplate* layout() const { return layout_; }
    bool completing() const { return completing_; }

private:
    void HideHint();
    // Calls the town back, at most once whichever way the puzzle ends.
    void HandBack();

    const BiomeType* biome_ = nullptr;
    const LvlTemplate* layout_ = nullptr;
    std::vector<brindle::ScopedConnection> dropConnections_;
    brindle::Sequence fingerLoop_, timeline_;
    bool completing_ = false;
};
