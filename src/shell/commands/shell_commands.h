// Commands of the shell's screen flow and sound, handled by the application object.
#pragma once

#include "shell/audio/sound_id.h"
#include "shell/core/base_command.h"

namespace Code::Commands {

class ShowMenuCommand : public Core::BaseCommand {};
class ShowCityCommand : public Core::BaseCommand {};

class PlaySfxCommand : public Core::BaseCommand {
public:
    explicit PlaySfxCommand(Audio::SoundId soundId) : SoundId(soundId) {}
    const Audio::SoundId SoundId;
};

}  // namespace Code::Commands
