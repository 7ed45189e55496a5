#include "platform/render/camera.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"

namespace brindle {

namespace {
// Enabled cameras in the order they were enabled. One engine runs at a time, and a camera
// leaves this list when it is disabled or destroyed, so no entry outlives its camera.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

void Unregister(Camera* c) {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), c), r.end());
}

// A zero or negative size would divide by zero; the smallest usable view stands in for it.
constexpr float kMinOrthographicSize = 1e-4f;
}  // namespace

Camera::~Camera() {
    Unregister(this);
}

void Camera::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Camera::OnDisable() {
    Unregister(this);
}

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

float Camera::pixelsPerUnit() const {
    return static_cast<float>(Screen::height()) / (2.0f * std::max(orthographicSize, kMinOrthographicSize));
}

bool Camera::Sees(int layer) const {
    if (layer < 0 || layer >= 32) return cullingMask == ~0u;
    return (cullingMask >> layer) & 1u;
}

Mat3 Camera::worldToScreenMatrix() const {
    const float k = pixelsPerUnit();
    const Vec3 c = transform().position();
    return {k, 0, 0, k, Screen::width() * 0.5f - c.x * k, Screen::height() * 0.5f - c.y * k};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 p = worldToScreenMatrix().Apply(world.xy());
    // z is the distance in front of the camera, as the screen-to-world direction expects it back.
    return {p.x, p.y, world.z - transform().position().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const float k = pixelsPerUnit();
    const Vec3 c = transform().position();
    return {c.x + (screen.x - Screen::width() * 0.5f) / k, c.y + (screen.y - Screen::height() * 0.5f) / k,
            c.z + screen.z};
}

Vec2 Camera::ViewportToWorldPoint(Vec2 viewport) const {
    Vec3 w = ScreenToWorldPoint({viewport.x * Screen::width(), viewport.y * Screen::height(), 0});
    return w.xy();
}

Rect Camera::worldRect() const {
    const float k = pixelsPerUnit();
    const float w = Screen::width() / k, h = Screen::height() / k;
    const Vec3 c = transform().position();
    return {c.x - w / 2, c.y - h / 2, w, h};
}

Camera* Camera::main() {
    const auto& r = Registry();
    for (Camera* c : r)
        if (c->node().CompareTag("MainCamera")) return c;
    return r.empty() ? nullptr : r.front();
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out = Registry();
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

}  // namespace brindle
