// Small device services: haptic feedback and the platform's app-rating prompt.
#pragma once

namespace brindle {

enum class HapticStyle { Light, Medium, Heavy };

class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual void Impact(HapticStyle style) = 0;
};

class IRatingPrompt {
public:
    virtual ~IRatingPrompt() = default;
    // The platform decides whether the prompt really appears; nothing comes back.
    virtual void RequestReview() = 0;
};

const char* HapticStyleName(HapticStyle style);

}  // namespace brindle
