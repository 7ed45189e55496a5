/*
 * Classifies a screen by comparing its short-to-long side ratio with a small table, so portrait
 * and landscape give the same answer.
 */
#include "toolkit/mobile_device_detector/device_detector.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"

namespace VAdiva::Modules::MobileDeviceDetector {

namespace {
struct PortraitRatio {
    MobileDevices device;
    float ratio;
};
constexpr PortraitRatio kRatios[] = {
    {MobileDevices::IPhone, 0.5625f},
    {MobileDevices::IPhoneX, 0.46182266f},
    {MobileDevices::IPad, 0.75f},
};
}  // namespace

MobileDevices DeviceDetector::Detect() {
    return Detect(brindle::Screen::width(), brindle::Screen::height());
}

MobileDevices DeviceDetector::Detect(int width, int height) {
    int shortSide = std::min(width, height), longSide = std::max(width, height);
    // A positive short side also guarantees a non-zero divisor below.
    if (shortSide <= 0) return MobileDevices::Unknown;
    float x = static_cast<float>(shortSide) / static_cast<float>(longSide);
    for (const PortraitRatio& r : kRatios)
        if (std::fabs(r.ratio - x) < MarginError) return r.device;
    return MobileDevices::Unknown;
}

}  // namespace VAdiva::Modules::MobileDeviceDetector
