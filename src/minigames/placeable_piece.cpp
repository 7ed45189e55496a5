/*
 * Carries a piece through press, drag, release and its two outcomes. A press raises it in the draw
 * order, grows it slightly and stores the grab offset; a release undoes the rise and raises
 * OnDrop, whose listener answers with Place or Rewind. Press, release, Place and Rewind each stop
 * the running tweens before starting their own, and isPlacedCorrectly shuts out later presses.
 */
#include "minigames/placeable_piece.h"

#include "minigames/puzzle_effects.h"
#include "platform/engine/node.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "services/audio_manager.h"

using brindle::Tween;
using brindle::Vec3;

namespace {

AudioManager* Audio() {
    return AudioManager::Find();
}

}  // namespace

void PlaceablePiece::Start() {
    spriteRenderer = GetComponent<brindle::SpriteRenderer>();
    if (node().childCount() > 0) placeParticles = node().GetChild(0)->GetComponent<brindle::ParticleSystem>();
    startScale = transform().localScale().x;
    startPos = transform().position();
}

Vec3 PlaceablePiece::GetMouseWorldPos() {
    brindle::Camera* cam = brindle::Camera::main();
    if (!cam) return {};
    const brindle::Vec2 screen = brindle::Input::mousePosition();
    Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    world.z = 0;
    return world;
}

void PlaceablePiece::StopAnimations() {
    scale_.Kill();
    move_.Kill();
    rewind_.Kill();
    // A wobble cut short would leave the piece tilted, and a tilted piece would stay tilted
    // in its slot.
    transform().SetLocalRotation(0);
}

void PlaceablePiece::OnMouseDown() {
    if (isPlacedCorrectly) return;
    if (auto* sr = spriteRenderer.get()) sr->sortingOrder += kDragOrderRise;
    if (AudioManager* a = Audio()) a->PlayTangramPieceUp();
    StopAnimations();
    scale_ = Tween::Scale(&node(), targetScale * kDragScale, kScaleSeconds);
    // Keeps the grabbed spot under the pointer: a piece at x 2.0 pressed at x 1.7 stores 0.3, so a
    // pointer at 3.0 puts it at 3.3.
    dragOffset = transform().position() - GetMouseWorldPos();
    isDragged = true;
}

void PlaceablePiece::OnMouseDrag() {
    if (!isDragged) return;
    transform().SetPosition(GetMouseWorldPos() + dragOffset);
}

void PlaceablePiece::OnMouseUp() {
    if (isPlacedCorrectly) return;
    if (auto* sr = spriteRenderer.get()) sr->sortingOrder -= kDragOrderRise;
    StopAnimations();
    scale_ = Tween::Scale(&node(), targetScale, kScaleSeconds);
    isDragged = false;
    // Comes last because Place or Rewind may follow from it, and their StopAnimations must find
    // the size tween above already stored in order to kill it.
    OnDrop.Emit(*this);
}

void PlaceablePiece::Place(Vec3 target) {
    if (AudioManager* a = Audio()) a->PlayTangramPiecePlaced();
    StopAnimations();
    scale_ = Tween::Scale(&node(), targetScale, kScaleSeconds);
    brindle::Ref<PlaceablePiece> self(this);
    move_ = Tween::Move(&node(), target, kScaleSeconds).OnComplete([self] {
        PlaceablePiece* p = self.get();
        if (!p) return;
        if (auto* fx = p->placeParticles.get()) PuzzleEffects::PlayWithChildren(*fx);
    });
    isPlacedCorrectly = true;
    // The release has already undone the rise, so this step sinks the piece below its first order:
    // 20 becomes 30 on press, 20 on release and 10 here.
    if (auto* sr = spriteRenderer.get()) sr->sortingOrder -= kDragOrderRise;
}

void PlaceablePiece::Rewind() {
    if (AudioManager* a = Audio()) a->PlayTangramPiecePlacedBad();
    StopAnimations();
    brindle::Node* n = &node();
    // The wobble takes 0.3 s and ends upright; the move and the resize then run together for
    // another 0.3 s.
    rewind_ = brindle::Sequence::Create(this)
                  .Append(Tween::Rotate(n, 15, 0.1f))
                  .Append(Tween::Rotate(n, -15, 0.1f))
                  .Append(Tween::Rotate(n, 0, 0.1f))
                  .Append(Tween::Move(n, startPos, 0.3f))
                  .Join(Tween::Scale(n, startScale, 0.3f));
}
