// The shell's sound identifiers, which the audio service turns into clips.
#pragma once

namespace Code::Audio {

enum class SoundId {
    ShowTutorial = 0,
    Build = 1,
    CarPassingBy = 2,
    CarHonk = 3,
    BoxesDrop = 4,
    Pop = 5,
    Swipe = 6,
    ButtonClick = 7,
    Success = 8,
    AudienceApplause = 9,
    FanfareShort = 10,
    Coin = 11,
    CoinsShort = 12,
    Fanfare = 13,
};

}  // namespace Code::Audio
