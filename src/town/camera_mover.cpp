#include "town/camera_mover.h"

#include <algorithm>

#include "platform/engine/node.h"

void CameraMover::Move(float deltaY) {
    // A drag takes over from a glide in progress.
    glide_.Kill();
    brindle::Vec3 p = transform().localPosition();
    p.y = std::clamp(p.y + deltaY, minY, std::max(minY, maxY));
    transform().SetLocalPosition(p);
}

void CameraMover::MoveSmooth(float yCoordinate) {
    glide_.Kill();
    glide_ = brindle::Tween::LocalMoveY(&node(), yCoordinate, 2.0f).SetOwner(*this);
}
