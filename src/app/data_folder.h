// Chooses the folder the game keeps its saves and preferences in.
#pragma once

#include <string>

namespace brindle::app {

// Uses `dir` (when given) as the data folder, creating it. With `fresh` the folder is emptied
// first, but only when it is empty already or carries the game's marker file, so a mistyped
// path can never wipe someone's files. Returns an error text, empty on success.
std::string PrepareDataFolder(const std::string& dir, bool fresh);

inline constexpr const char* kDataMarker = ".brindle-data";

}  // namespace brindle::app
