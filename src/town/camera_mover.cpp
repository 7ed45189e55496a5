/*
 * Shifts the town camera's local height by drag or by a glide, and refits its orthographic size to
 * the screen on each update.
 */
#include "town/camera_mover.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/render/camera.h"

void CameraMover::Move(float deltaY) {
    // A drag takes over from a glide in progress.
    glide_.Kill();
    brindle::Vec3 p = transform().localPosition();
    // std::clamp needs ordered bounds, so a maxY below minY counts as minY.
    p.y = std::clamp(p.y + deltaY, minY, std::max(minY, maxY));
    transform().SetLocalPosition(p);
}

void CameraMover::MoveSmooth(float yCoordinate) {
    glide_.Kill();
    glide_ = brindle::Tween::LocalMoveY(&node(), yCoordinate, 2.0f).SetOwner(*this);
}

void CameraMover::Update() {
    brindle::Camera* cam = GetComponent<brindle::Camera>();
    if (!cam || brindle::Screen::width() <= 0 || brindle::Screen::height() <= 0) return;
    const float aspect =
        static_cast<float>(brindle::Screen::width()) / static_cast<float>(brindle::Screen::height());
    // At 9:18 the aspect is 0.5, and 2.8125 / 0.5 = 5.625 wins over 5.
    cam->orthographicSize = std::max(halfHeight, minHalfWidth / aspect);
}
