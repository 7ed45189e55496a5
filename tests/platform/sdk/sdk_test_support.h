// Shared set-up of the SDK stand-in tests: an engine with the UI event system and one SDK
// system (recording or desktop), a temporary data folder, and frame stepping.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/sdk/sdk_system.h"
#include "platform/storage/persistent_data.h"
#include "platform/ui/event_system.h"

namespace brindle::sdktest {

// Owns a temporary directory for as long as the object lives: made in the constructor, deleted
// with its contents in the destructor.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brindle_sdk_XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so it needs a writable buffer that
        // ends in a zero byte.
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (!::mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
        path_ = buf.data();
    }
    ~ScratchFolder() {
        // The error_code overload reports file system errors without throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    std::string Read(const std::string& name) const {
        std::ifstream in(file(name));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::string path_;
};

class SdkTest : public ::testing::Test {
protected:
    // Leaves the engine without an SDK system; a test adds one with UseRecording() or
    // UseDesktop(). The clock is frozen, and Frame() is what advances it.
    void SetUp() override {
        Log::ClearCapture();
        PersistentData::SetPath(folder.path());
        clock = std::make_shared<AdjustableClock>(DateTime::FromCivil(2026, 12, 23, 10, 0, 0));
        clock->Freeze(true);
        Clock::SetCurrent(clock);
        engine = std::make_unique<Engine>();
        engine->EmplaceSystem<EventSystem>();
    }
    void TearDown() override {
        // The engine goes first, while the clock and the data path are still set for its systems.
        engine.reset();
        Clock::SetCurrent(nullptr);
        PersistentData::ResetForTesting();
    }

    SdkSystem& UseRecording() { return engine->AddSystem(SdkSystem::Recording()); }
    SdkSystem& UseDesktop(DesktopSdkOptions o = {}) {
        // Set whatever the caller passed; a data folder is replaced only when it was left empty.
        o.headless = true;
        if (o.dataFolder.empty()) o.dataFolder = folder.path();
        return engine->AddSystem(SdkSystem::Desktop(o));
    }
    void Frame(float dt = 1.0f / 60.0f) {
        // The clock moves before the step, so systems stepped here already read the new time.
        clock->Advance(dt);
        engine->Step(dt);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames of 1/60 s until `seconds` of frame time have passed.
    void Wait(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Belongs to the fixture, not to SetUp(), so its files outlast a TearDown() and SetUp() pair
    // inside one test. Declared first, it is destroyed last of these members.
    ScratchFolder folder;
    std::shared_ptr<AdjustableClock> clock;
    std::unique_ptr<Engine> engine;
};

}  // namespace brindle::sdktest
