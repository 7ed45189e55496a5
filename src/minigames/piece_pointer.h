// Presses on the build puzzle's pieces, delivered the way an engine's collider callbacks are:
// the piece under a press gets OnMouseDown, the same piece OnMouseDrag every frame the
// pointer stays down, and OnMouseUp when it lifts, wherever that is. A press that starts on
// the interface belongs to the interface.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

class PlaceablePiece;

class PiecePointer : public brindle::Component {
public:
    void Update() override;
    void OnDisable() override;

    // The piece a press at this world point takes: among the pieces whose collider holds the
    // point, one whose picture is opaque there before one where it is not, then the one
    // drawn on top. Null when no piece is there.
    static PlaceablePiece* PieceAt(brindle::Vec2 world);

private:
    void Release();
    brindle::Ref<PlaceablePiece> pressed_;
};
