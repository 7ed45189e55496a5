// The minigames the town carries in and out behind the fade. One table says, for each game,
// its scene, whether it sends progression events and counts as a minigame played, whether it
// is the mowing game (which keeps the town's panels free and hides the top bar), and how its
// scene's controller is handed the callback that brings the town back.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class BiomeType;
namespace Packing {
class LevelTemplate;
}
class GameControler;

class MinigameRunner {
public:
    enum class Game { BuildPuzzle, PackingPuzzle, Mowing };
    // What the game is played for: the biome and picture of the building, or the packing
    // puzzle's counter and the level it picks (none: the scene's own choice).
    struct Request {
        const BiomeType* biome = nullptr;
        int32_t index = 0;
        std::shared_ptr<const Packing::LevelTemplate> packingLevel;
    };
    // When the result is handed to the town: once the town is shown again, or (the packing
    // puzzle's upgrade) before the top bar returns.
    enum class Hand { AfterTheTown, BeforeTheBars };

    explicit MinigameRunner(GameControler& town) : town_(town) {}

    void Run(Game game, Request request, std::function<void()> result = {}, Hand hand = Hand::AfterTheTown);
    bool running() const { return scene_ >= 0; }
    int32_t scene() const { return scene_; }

private:
    struct Entry;
    static const Entry& Of(Game game);

    GameControler& town_;
    int32_t scene_ = -1;
};
