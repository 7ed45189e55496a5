// The desktop stand-in of a full-screen video advert: "Advert" with a countdown and a close
// button (`ad.close`). It runs on unscaled frame time, since the game stops its clock while an
// advert plays, and reports once whether it was watched to the end or closed early.
#pragma once

#include <functional>
#include <optional>

#include "platform/engine/component.h"

namespace brindle {

class Text;

class AdvertOverlay : public Component {
public:
    static constexpr const char* kCloseButton = "ad.close";

    struct Options {
        bool rewarded = false;
        float seconds = 5.0f;
        // Set: the simulated player closes the advert after this long.
        std::optional<float> closeAfter;
    };

    static AdvertOverlay* Open(const Options& options, std::function<void(bool watchedToEnd)> onEnded);

    // Ends the advert early, as the close button does.
    void CloseEarly() { End(false); }
    // Takes the overlay away without reporting (the SDK ended the advert itself).
    void Dismiss();
    float remaining() const { return remaining_; }
    bool rewarded() const { return options_.rewarded; }

    void Update() override;

private:
    void End(bool watchedToEnd);
    void RefreshCountdown();

    Options options_;
    std::function<void(bool)> onEnded_;
    Ref<Text> countdown_;
    float remaining_ = 0;
    float shown_ = 0;
    bool ended_ = false;
};

}  // namespace brindle
