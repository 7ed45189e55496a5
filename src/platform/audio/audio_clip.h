// A sound held in memory: mono float samples (-1..1) at a fixed rate, with a name for logs
// and tests. Clips are immutable and shared by every player that uses them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace brindle {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples,
                                                   int sampleRate = kSampleRate);
    // A clip whose samples `make` computes the first time anything needs them (from any thread:
    // the first caller computes, the others wait), so a program can name all its sounds at once
    // and make them on first use or on a worker thread.
    static std::shared_ptr<const AudioClip> Later(std::string name, std::function<std::vector<float>()> make,
                                                  int sampleRate = kSampleRate);
    // Non-finite samples are replaced by silence so that one bad value cannot reach the device.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kSampleRate);
    struct MadeLater {};  // tells Later's constructor from the one taking samples
    AudioClip(std::string name, MadeLater, std::function<std::vector<float>()> make,
              int sampleRate = kSampleRate);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const {
        std::call_once(made_, [this] { Make(); });
        return samples_;
    }
    size_t sampleCount() const { return samples().size(); }
    // Seconds.
    float length() const { return static_cast<float>(sampleCount()) / static_cast<float>(sampleRate_); }
    float Peak() const;
    // Unique for the life of the process (never reused, unlike an address), so back ends can
    // key their converted copies by it.
    uint64_t id() const { return id_; }

private:
    void Make() const;
    std::string name_;
    mutable std::vector<float> samples_;
    mutable std::function<std::vector<float>()> make_;
    mutable std::once_flag made_;
    int sampleRate_;
    uint64_t id_;
};

}  // namespace brindle
