// Plays the build puzzle the way a player does, for the tests of the flows around it: every
// loose piece is pressed where it lies on screen and dragged onto its own slot through the
// scripted pointer; the celebration then runs and the puzzle calls the town back by itself.
#pragma once

#include <functional>

#include "minigames/placeable_piece.h"
#include "minigames/puzzle_controler.h"
#include "minigames/target_piece.h"
#include "platform/engine/node.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"

namespace brindle::testing {

// The build puzzle once it is set up and nothing of the interface (the fade) covers its pieces.
inline PuzzleControler* PlayableBuildPuzzle() {
    auto* p = brindle::FindObjectOfType<PuzzleControler>();
    if (!p || p->pieces.empty() || !p->completedCallback || !brindle::Camera::main()) return nullptr;
    for (auto& piece : p->pieces) {
        if (!piece.get()) return nullptr;
        const Vec3 at = brindle::Camera::main()->WorldToScreenPoint(piece->transform().position());
        if (brindle::EventSystem::RaycastTop(at.xy())) return nullptr;
    }
    return p;
}

inline Vec2 OnScreen(const Node& n) {
    return brindle::Camera::main()->WorldToScreenPoint(n.transform().position()).xy();
}

// A finger down on the piece, `steps` frames of moving, and up over the slot.
inline void DragPiece(ScriptedInputSource& input, const std::function<void()>& frame,
                      const PlaceablePiece& piece, const TargetPiece& slot, int steps = 10) {
    const Vec2 from = OnScreen(piece.node()), to = OnScreen(slot.node());
    auto pointer = [&](InputEvent::Type type, Vec2 at) {
        InputEvent e;
        e.type = type;
        e.position = at;
        input.Push(e);
        frame();
    };
    pointer(InputEvent::Type::PointerDown, from);
    for (int i = 1; i <= steps; ++i)
        pointer(InputEvent::Type::PointerMove,
                Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    pointer(InputEvent::Type::PointerUp, to);
}

// Waits (up to `maxFrames`) for the puzzle to be playable, then drags each piece onto its slot.
// False when no puzzle became playable or a piece was not placed.
inline bool SolveBuildPuzzle(ScriptedInputSource& input, const std::function<void()>& frame,
                             int maxFrames = 600) {
    PuzzleControler* p = nullptr;
    for (int i = 0; i < maxFrames && !(p = PlayableBuildPuzzle()); ++i) frame();
    if (!p) return false;
    brindle::Ref<PuzzleControler> puzzle(p);
    const size_t n = p->pieces.size();
    for (size_t i = 0; i < n; ++i) {
        PuzzleControler* c = puzzle.get();
        if (!c) return false;
        PlaceablePiece* piece = c->pieces[i].get();
        TargetPiece* slot = nullptr;
        for (auto& t : c->targets)
            if (t.get() && t->Index == piece->Index) slot = t.get();
        if (!piece || !slot) return false;
        DragPiece(input, frame, *piece, *slot);
        if (!piece->isPlacedCorrectly) return false;
    }
    return true;
}

}  // namespace brindle::testing
