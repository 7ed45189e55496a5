// What game modules give the test driver: the record it dumps, sets and checks, the panels it
// lists, and commands of their own (e.g. "ads fail").
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace brindle::app {

struct DriverHooks {
    // The game record as JSON with its own field names (null: nothing to dump yet).
    std::function<nlohmann::json()> dumpState;
    // Changes one value of the record (dot path, JSON value) and saves; false with a reason.
    std::function<bool(const std::string& path, const nlohmann::json& value, std::string& error)> setState;
    // What must hold of the record, checked by the monkey after each action: an error text
    // naming what broke (empty when all holds). `before` is the record after the previous action.
    std::function<std::string(const nlohmann::json& before, const nlohmann::json& now)> checkRecord;
    // True once a frame has shown the town (start-up is over); null: there is no town.
    std::function<bool()> townShown;
    // Class names of the panels visible now.
    std::function<std::vector<std::string>()> visiblePanels;
    // The showing screens by UI layer ([{"index": 0, "canvases": [...]}, ...]); null: no layers.
    std::function<nlohmann::json()> uiLayers;
    // Extra sections of dump-ui by name (null: left out), e.g. "packing".
    std::map<std::string, std::function<nlohmann::json()>> uiSections;
    // Extra commands: handler gets the arguments and returns an error text (empty: success).
    std::map<std::string, std::function<std::string(const std::vector<std::string>& args)>> commands;
};

}  // namespace brindle::app
