// Guesses the family of the device from the screen's aspect ratio, for layouts that differ
// between phones, tall phones and tablets.
#pragma once

namespace VAdiva::Modules::MobileDeviceDetector {

enum class MobileDevices { Unknown = 0, IPhone = 1, IPhoneX = 2, IPad = 3 };

class DeviceDetector {
public:
    static constexpr float MarginError = 0.1f;

    // From the engine's screen size.
    static MobileDevices Detect();
    // Short side over long side, against the portrait ratios in the order IPhone (0.5625),
    // IPhoneX (0.46182266), IPad (0.75): the first closer than MarginError wins, else Unknown.
    static MobileDevices Detect(int width, int height);
};

}  // namespace VAdiva::Modules::MobileDeviceDetector
