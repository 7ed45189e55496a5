// Dot-and-index paths into JSON documents ("gold", "houseLevels[2]", "generatedBiomes.4"),
// shared by the driver's expect and set commands.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace brindle::app {

struct PathStep {
    std::string key;  // object member (or array index written with a dot)
    std::optional<size_t> index;
};

// Null result with `error` set when the path is malformed.
std::optional<std::vector<PathStep>> ParseJsonPath(const std::string& path, std::string& error);
// The value at the path, or null when it is absent.
const nlohmann::json* FindJsonPath(const nlohmann::json& doc, const std::vector<PathStep>& steps);
// Writes the value at the path, creating object members (not array slots) as needed.
bool AssignJsonPath(nlohmann::json& doc, const std::vector<PathStep>& steps, const nlohmann::json& value,
                    std::string& error);
// Compares with the driver's operators: == != < <= > >= contains.
bool CompareJson(const nlohmann::json& actual, const std::string& op, const nlohmann::json& expected,
                 std::string& error);
// A script value: JSON when it parses as JSON, else the text as a string.
nlohmann::json ParseScriptValue(const std::string& text);

}  // namespace brindle::app
