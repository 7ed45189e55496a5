// A sound held in memory: mono float samples (-1..1) at a fixed rate, with a name for logs
// and tests. Clips are immutable and shared by every player that uses them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brindle {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples,
                                                   int sampleRate = kSampleRate);
    // Non-finite samples are replaced by silence so that one bad value cannot reach the device.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kSampleRate);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    size_t sampleCount() const { return samples_.size(); }
    // Seconds.
    float length() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }
    float Peak() const;
    // Unique for the life of the process (never reused, unlike an address), so back ends can
    // key their converted copies by it.
    uint64_t id() const { return id_; }

private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
    uint64_t id_;
};

}  // namespace brindle
