// The build puzzle's particle effects: the sparkle of a piece snapping into its slot and the
// confetti of a finished building, both made to be played on demand.
#pragma once

#include <string>

namespace brindle {
class Node;
class ParticleSystem;
}  // namespace brindle

class PuzzleEffects {
public:
    // A burst of gold sparks, on a child node of `parent`.
    static brindle::ParticleSystem* Sparkle(brindle::Node* parent, int sortingOrder);
    // Confetti in the town's colours: one effect on a node named `name` with a child effect
    // per further colour; PlayWithChildren plays them all.
    static brindle::ParticleSystem* Confetti(brindle::Node* parent, const std::string& name,
                                             int sortingOrder);
    static void PlayWithChildren(brindle::ParticleSystem& effect);
};
