// Helpers shared by the town tests: a temporary data folder, a frozen wall clock, and the
// economy used where a test needs known starting values.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/clock.h"
#include "support/temp_dir.h"
#include "town/economy_design_data.h"

namespace town_test {

using TempDir = brindle::testing::TempDir;

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Plain write with no sync: test set-up only.
inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Installs a frozen clock for the life of the object.
class FrozenClock {
public:
    explicit FrozenClock(brindle::DateTime at) : clock_(std::make_shared<brindle::AdjustableClock>()) {
        clock_->Freeze(true);
        clock_->Set(at);
        brindle::Clock::SetCurrent(clock_);
    }
    ~FrozenClock() { brindle::Clock::SetCurrent(nullptr); }
    brindle::AdjustableClock& clock() { return *clock_; }

private:
    std::shared_ptr<brindle::AdjustableClock> clock_;
};

inline std::shared_ptr<EconomyDesignData> TestEconomy() {
    auto e = std::make_shared<EconomyDesignData>();
    e->startingGold = 150;
    e->startingPremium = 10;
    e->moneyPerMinutePerCitizen = 6;
    e->citizenAtHouseLvl = {0, 3, 6, 10};
    return e;
}

}  // namespace town_test
