/*
 * Plays voices through SDL_mixer, whose functions are called through a table filled at run time.
 * Open loads that table, starts SDL audio, opens the device and leaves closing it to Impl. Play
 * gets a device-format copy of the clip from ChunkFor, starts it on a free channel and records the
 * pairing both ways, channel to voice and voice to channel. The other voice calls go through
 * ChannelOf, which checks one record against the other, because a channel that finishes by itself
 * updates neither.
 */
#include "platform/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/log.h"
#include "platform/engine/shared_library.h"

namespace brindle {

namespace {
// Set once the device has opened and cleared at the end of ~Impl, so a second Open fails until the
// first back end is gone.
bool g_deviceOpen = false;

// SDL_mixer is opened when the device is (on the audio worker), not linked: with its decoders'
// libraries it is a good part of what the program would otherwise load before main.
#define BRINDLE_MIXER_FUNCTIONS(X)                                                                   \
    X(OpenAudio, Mix_OpenAudio) X(CloseAudio, Mix_CloseAudio) X(QuerySpec, Mix_QuerySpec)            \
    X(AllocateChannels, Mix_AllocateChannels) X(QuickLoadRaw, Mix_QuickLoad_RAW)                     \
    X(FreeChunk, Mix_FreeChunk) X(PlayChannelTimed, Mix_PlayChannelTimed) X(Volume, Mix_Volume)     \
    X(HaltChannel, Mix_HaltChannel) X(Pause, Mix_Pause) X(Resume, Mix_Resume) X(Playing, Mix_Playing)

// One member per entry in the list above; the same list drives the lookup in Mixer, so a function
// added there is both declared and resolved.
struct MixerApi {
    BRINDLE_MIXER_FUNCTIONS(BRINDLE_LIBRARY_MEMBER)
};

// The static is initialised on the first call only, so a failed load is remembered and reported
// again, not retried. The table lives until the program ends, which lets Impl keep a plain
// reference to it.
const MixerApi* Mixer(std::string& error) {
    static const LoadedLibraryApi<MixerApi> loaded =
        LoadLibraryApi<MixerApi>(BRINDLE_SDL2_MIXER_LIBRARY, [](const SharedLibrary& library, MixerApi& api,
                                                                 std::string& error) {
            return true BRINDLE_MIXER_FUNCTIONS(BRINDLE_LIBRARY_RESOLVE);
        });
    error = loaded.error;
    return loaded.api ? &*loaded.api : nullptr;
}

// Play doubles the channel count when none is free: 16, 32, then 64 at most.
constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 64;

// Maps 0..1 to SDL_mixer's 0..128, so 0.5 gives 64. The clamp matters below zero too: Mix_Volume
// takes -1 as a query and would leave the volume unchanged.
int MixVolume(float v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

struct SdlMixerBackend::Impl {
    explicit Impl(const MixerApi& api) : mix(api) {}

    const MixerApi& mix;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;

    struct Converted {
        // Weak, so that the cache does not keep a clip alive; expiry is what marks a copy for
        // freeing.
        std::weak_ptr<const AudioClip> clip;
        std::vector<Uint8> bytes;  // the chunk points into this, so it must outlive the chunk
        Mix_Chunk* chunk = nullptr;
    };
    std::map<uint64_t, Converted> converted;
    std::vector<VoiceId> channelVoice;  // which voice each channel plays (0 = none)
    // An entry can outlive its sound, so look voices up through ChannelOf rather than here.
    std::map<VoiceId, int> voiceChannel;

    ~Impl() {
        // The order matters: channels stop before the chunks they read are freed, the chunks go
        // before the bytes they point into, and the device closes last.
        mix.HaltChannel(-1);
        for (auto& [id, c] : converted) mix.FreeChunk(c.chunk);
        converted.clear();
        mix.CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_deviceOpen = false;
    }

    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
        // A hit returns at once, so expired copies are swept only when a new clip has to be
        // converted.
        if (auto it = converted.find(clip->id()); it != converted.end()) return it->second.chunk;
        // Clips that nobody holds any more cannot be playing; free their copies.
        for (auto it = converted.begin(); it != converted.end();) {
            if (it->second.clip.expired()) {
                mix.FreeChunk(it->second.chunk);
                it = converted.erase(it);
            } else {
                ++it;
            }
        }
        SDL_AudioCVT cvt;
        // The source is mono float at the clip's own rate; the target is whatever format the
        // device reported on opening.
        if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip->sampleRate(), format, static_cast<Uint8>(channels),
                              frequency) < 0) {
            Log::Error("Audio: clip '" + clip->name() + "' cannot be converted: " + SDL_GetError());
            return nullptr;
        }
        const size_t inBytes = clip->sampleCount() * sizeof(float);
        Converted c;
        c.clip = clip;
        // SDL converts in place, and the data may grow on the way, by at most len_mult: 400 input
        // bytes with a len_mult of 2 need 800. The minimum of one byte gives even an empty clip a
        // real buffer address.
        c.bytes.resize(std::max<size_t>(1, inBytes * static_cast<size_t>(cvt.len_mult)));
        // Clamped here, once: the device would wrap out-of-range floats into loud clicks.
        std::vector<float> clamped(clip->samples());
        for (float& s : clamped) s = std::clamp(s, -1.0f, 1.0f);
        if (inBytes > 0) std::memcpy(c.bytes.data(), clamped.data(), inBytes);
        cvt.buf = c.bytes.data();
        cvt.len = static_cast<int>(inBytes);
        if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
            Log::Error("Audio: clip '" + clip->name() + "' cannot be converted: " + SDL_GetError());
            return nullptr;
        }
        // The converted length can be smaller than the buffer, so the chunk must be given len_cvt
        // and not bytes.size().
        const Uint32 outBytes = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
        c.chunk = mix.QuickLoadRaw(c.bytes.data(), outBytes);
        if (!c.chunk) {
            // Mix_GetError is a macro for SDL_GetError, so it needs no entry in the function
            // table.
            Log::Error("Audio: clip '" + clip->name() + "' cannot be loaded: " + Mix_GetError());
            return nullptr;
        }
        // Read before c is moved from. Moving the vector keeps its storage where it is, so the
        // chunk's pointer into the bytes stays valid inside the map.
        Mix_Chunk* chunk = c.chunk;
        converted.emplace(clip->id(), std::move(c));
        return chunk;
    }

    int ChannelOf(VoiceId voice) const {
        auto it = voiceChannel.find(voice);
        if (it == voiceChannel.end()) return -1;
        // A finished channel may have been handed to a newer voice since.
        return channelVoice[static_cast<size_t>(it->second)] == voice ? it->second : -1;
    }
};

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<SdlMixerBackend> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    // Each failure below undoes the steps before it. Once the flag is set, the Impl destructor
    // takes over that work.
    if (g_deviceOpen) return fail("the audio device is already open");
    std::string why;
    const MixerApi* api = Mixer(why);
    if (!api) return fail("SDL_mixer cannot be loaded: " + why);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
    if (api->OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        // Copied before the subsystem shuts down, since later SDL calls may replace the error
        // text.
        why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    g_deviceOpen = true;
    auto impl = std::make_unique<Impl>(*api);
    // Asks what was really opened, which may differ from the request; ChunkFor converts to these
    // values.
    api->QuerySpec(&impl->frequency, &impl->format, &impl->channels);
    // Sized by the count SDL_mixer returns, so each channel number is a valid index.
    impl->channelVoice.assign(static_cast<size_t>(api->AllocateChannels(kInitialChannels)), 0);
    return std::make_unique<SdlMixerBackend>(std::move(impl));
}

SdlMixerBackend::SdlMixerBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here because the unique_ptr needs the complete Impl to destroy it.
SdlMixerBackend::~SdlMixerBackend() = default;

bool SdlMixerBackend::Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!clip) return false;
    Mix_Chunk* chunk = impl_->ChunkFor(clip);
    if (!chunk) return false;
    // Channel -1 means the first free one, a loop count of -1 repeats without end while 0 plays
    // once, and the last -1 sets no time limit.
    int ch = impl_->mix.PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    if (ch < 0 && static_cast<int>(impl_->channelVoice.size()) < kMaxChannels) {
        const int wanted = std::min(kMaxChannels, static_cast<int>(impl_->channelVoice.size()) * 2);
        int n = impl_->mix.AllocateChannels(wanted);
        // Must grow along with the mixer, before the retry can return one of the new channel
        // numbers.
        impl_->channelVoice.resize(static_cast<size_t>(n), 0);
        ch = impl_->mix.PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    }
    if (ch < 0) {
        Log::Warning("Audio: no free channel for '" + clip->name() + "': " + Mix_GetError());
        return false;
    }
    // The volume can be set only now, because the channel is not known until the clip has started
    // on it.
    impl_->mix.Volume(ch, MixVolume(volume));
    if (auto old = impl_->channelVoice[static_cast<size_t>(ch)]) impl_->voiceChannel.erase(old);
    impl_->channelVoice[static_cast<size_t>(ch)] = voice;
    impl_->voiceChannel[voice] = ch;
    return true;
}

void SdlMixerBackend::Stop(VoiceId voice) {
    int ch = impl_->ChannelOf(voice);
    if (ch >= 0) {
        impl_->mix.HaltChannel(ch);
        impl_->channelVoice[static_cast<size_t>(ch)] = 0;
    }
    // Erased even when the channel has passed to another voice; that voice is not halted, because
    // ChannelOf gave -1.
    impl_->voiceChannel.erase(voice);
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
    if (int ch = impl_->ChannelOf(voice); ch >= 0) impl_->mix.Volume(ch, MixVolume(volume));
}

void SdlMixerBackend::SetPaused(VoiceId voice, bool paused) {
    int ch = impl_->ChannelOf(voice);
    if (ch < 0) return;
    if (paused) impl_->mix.Pause(ch);
    else impl_->mix.Resume(ch);
}

bool SdlMixerBackend::IsPlaying(VoiceId voice) const {
    int ch = impl_->ChannelOf(voice);
    // Mix_Playing also counts a paused channel, so a paused voice still reads as playing.
    return ch >= 0 && impl_->mix.Playing(ch) != 0;
}

size_t SdlMixerBackend::convertedClipCount() const { return impl_->converted.size(); }
int SdlMixerBackend::deviceFrequency() const { return impl_->frequency; }
int SdlMixerBackend::deviceChannels() const { return impl_->channels; }

}  // namespace brindle
