// One loose piece of a build puzzle: the player presses it, drags it and lets go; the puzzle
// then either places it in its slot (final) or sends it back to where it started with a wobble.
#pragma once

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/signal.h"
#include "platform/tween/sequence.h"

namespace brindle {
class ParticleSystem;
class SpriteRenderer;
}  // namespace brindle

class PlaceablePiece : public brindle::Component {
public:
    // Draw-order steps: a dragged piece rises over the others, a placed one sinks below them.
    static constexpr int kDragOrderRise = 10;
    static constexpr float kScaleSeconds = 0.2f;
    static constexpr float kDragScale = 1.01f;

    int32_t Index = 0;                        // the slot this piece belongs to
    brindle::Signal<PlaceablePiece&> OnDrop;  // raised when the player lets go
    float targetScale = 1;
    bool isDragged = false;
    bool isPlacedCorrectly = false;
    brindle::Vec3 dragOffset{};
    brindle::Ref<brindle::SpriteRenderer> spriteRenderer;
    brindle::Ref<brindle::ParticleSystem> placeParticles;  // on the first child
    float startScale = 1;
    brindle::Vec3 startPos{};

    void Start() override;

    // The pointer callbacks on the piece's collider (see PiecePointer).
    void OnMouseDown();
    void OnMouseDrag();
    void OnMouseUp();

    // Flies into the slot at `target` (world) and stays there.
    void Place(brindle::Vec3 target);
    // Wobbles, then flies back to where it started at its starting size.
    void Rewind();
    bool CanMove() const { return !isPlacedCorrectly; }
    void SetTargetScale(float scale) { targetScale = scale; }
    // The pointer in world space (main camera), z 0.
    static brindle::Vec3 GetMouseWorldPos();

private:
    void StopAnimations();
    brindle::Tween scale_, move_;
    brindle::Sequence rewind_;
};
