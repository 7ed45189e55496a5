// What must hold of the town's record at any moment of play, as the driver's monkey checks it
// after each of its actions: no negative coins or diamonds, levels in their range, lists no
// longer than the town's plots, and what only rises (tutorial stage, city level, biomes
// open) never falling.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace brindle::app {

// `before` and `now` are the record as `dump-state` gives it. Returns what broke, naming the
// field and its value, or an empty text when everything holds.
std::string CheckTownRecord(const nlohmann::json& before, const nlohmann::json& now);

}  // namespace brindle::app
