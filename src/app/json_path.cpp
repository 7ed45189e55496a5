/*
 * Turns a text path into steps, follows the steps through a JSON document to read or write a
 * value, and compares values for the driver. ParseJsonPath comes first; its steps then go to
 * FindJsonPath or AssignJsonPath, which agree on how a key of digits is read: an index on a list,
 * a member name on an object. Bad input is reported through the error text and not by exceptions.
 */
#include "app/json_path.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace brindle::app {

using nlohmann::json;

namespace {
// Decimal digits only, and a value that fits: a path is outside input, and an index of forty
// digits must be an error, not an exception.
bool ParseIndex(const std::string& s, size_t& out) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}
}  // namespace

// Each round takes one step from position i. "houseLevels[2]" gives the key "houseLevels" and
// stops at the bracket (i = 11); the next round reads index 2 and ends at i = 14.
std::optional<std::vector<PathStep>> ParseJsonPath(const std::string& path, std::string& error) {
    std::vector<PathStep> steps;
    size_t i = 0;
    if (path.empty()) {
        error = "empty path";
        return std::nullopt;
    }
    while (i < path.size()) {
        if (path[i] == '[') {
            size_t close = path.find(']', i);
            // A missing bracket gives an empty number, which ParseIndex refuses, so close is a
            // real position by the time i moves past it.
            std::string num = close == std::string::npos ? "" : path.substr(i + 1, close - i - 1);
            size_t index = 0;
            if (!ParseIndex(num, index)) {
                error = "bad index in path '" + path + "'";
                return std::nullopt;
            }
            steps.push_back({"", index});
            i = close + 1;
            if (i < path.size() && path[i] == '.') ++i;
            continue;
        }
        size_t end = path.find_first_of(".[", i);
        std::string key = path.substr(i, end == std::string::npos ? std::string::npos : end - i);
        // Catches a leading dot and two dots in a row, as in "a..b".
        if (key.empty()) {
            error = "empty name in path '" + path + "'";
            return std::nullopt;
        }
        steps.push_back({key, std::nullopt});
        if (end == std::string::npos) break;
        // A dot is skipped, but a bracket is kept, as the next round recognises an index by it.
        i = path[end] == '.' ? end + 1 : end;
    }
    return steps;
}

namespace {
bool IsDigits(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}
// A key of digits on a list names an entry; one too large for any list names none.
size_t EntryIndex(const std::string& s) {
    size_t k = 0;
    return ParseIndex(s, k) ? k : SIZE_MAX;
}
}  // namespace

// The result points into doc, so it lasts no longer than doc does. A member that is present with
// the value null gives a valid pointer to a JSON null, unlike an absent one. No steps at all give
// doc itself.
const json* FindJsonPath(const json& doc, const std::vector<PathStep>& steps) {
    const json* cur = &doc;
    for (const auto& s : steps) {
        if (s.index) {
            if (!cur->is_array() || *s.index >= cur->size()) return nullptr;
            cur = &(*cur)[*s.index];
        } else if (cur->is_object()) {
            auto it = cur->find(s.key);
            if (it == cur->end()) return nullptr;
            cur = &*it;
        } else if (cur->is_array() && IsDigits(s.key)) {
            size_t k = EntryIndex(s.key);
            if (k >= cur->size()) return nullptr;
            cur = &(*cur)[k];
        } else {
            return nullptr;
        }
    }
    return cur;
}

// Members are created on the way down, so a failure can leave doc partly changed: "a.b[0]" on an
// empty object fails at the index, yet leaves {"a": {"b": null}}. Pass a copy where that matters.
bool AssignJsonPath(json& doc, const std::vector<PathStep>& steps, const json& value, std::string& error) {
    json* cur = &doc;
    for (size_t i = 0; i < steps.size(); ++i) {
        const auto& s = steps[i];
        bool last = i + 1 == steps.size();
        std::optional<size_t> idx = s.index;
        if (!idx && cur->is_array() && IsDigits(s.key)) idx = EntryIndex(s.key);
        if (idx) {
            if (!cur->is_array() || *idx >= cur->size()) {
                error = "index " + std::to_string(*idx) + " is outside the list";
                return false;
            }
            cur = &(*cur)[*idx];
        } else {
            // A member just created by the step before is null; it becomes an object here so that
            // the path can go on.
            if (cur->is_null()) *cur = json::object();
            if (!cur->is_object()) {
                error = "'" + s.key + "' is not inside an object";
                return false;
            }
            cur = &(*cur)[s.key];
        }
        if (last) *cur = value;
    }
    return true;
}

// False means either that the comparison does not hold or that it cannot be made; only the second
// sets error. This function does not clear error, so start with an empty one.
bool CompareJson(const json& actual, const std::string& op, const json& expected, std::string& error) {
    if (op == "contains") {
        if (actual.is_string() && expected.is_string())
            return actual.get<std::string>().find(expected.get<std::string>()) != std::string::npos;
        if (actual.is_array()) {
            for (auto& v : actual)
                if (v == expected || (v.is_number() && expected.is_number() &&
                                      v.get<double>() == expected.get<double>()))
                    return true;
            return false;
        }
        // On an object, contains asks for a member name, not a value.
        if (actual.is_object() && expected.is_string()) return actual.contains(expected.get<std::string>());
        error = "contains needs a text, list or object";
        return false;
    }
    bool numbers = actual.is_number() && expected.is_number();
    if (op == "==" || op == "!=") {
        // The tolerance grows with the expected value but is never below 1e-6: for 1000 it is
        // 0.001, for 0.5 it is 0.000001. Values that are not both numbers must match exactly, so
        // the text "5" differs from the number 5 without an error.
        bool eq = numbers ? std::fabs(actual.get<double>() - expected.get<double>()) <=
                                1e-6 * std::max(1.0, std::fabs(expected.get<double>()))
                          : actual == expected;
        return op == "==" ? eq : !eq;
    }
    if (op == "<" || op == "<=" || op == ">" || op == ">=") {
        if (!numbers && !(actual.is_string() && expected.is_string())) {
            error = "'" + op + "' needs two numbers or two texts";
            return false;
        }
        int c;
        // Ordering has no tolerance, so 1.0000005 is both == 1 and > 1.
        if (numbers) {
            double a = actual.get<double>(), b = expected.get<double>();
            c = a < b ? -1 : (a > b ? 1 : 0);
        } else {
            // Texts are ordered character by character, so "10" comes before "9".
            c = actual.get<std::string>().compare(expected.get<std::string>());
        }
        if (op == "<") return c < 0;
        if (op == "<=") return c <= 0;
        if (op == ">") return c > 0;
        return c >= 0;
    }
    error = "unknown operator '" + op + "' (use == != < <= > >= contains)";
    return false;
}

json ParseScriptValue(const std::string& text) {
    // With exceptions off, text that is not JSON comes back as a discarded value. So 12 becomes a
    // number and true a boolean, Russian stays text, and "12" in its own quotes is the way to give
    // digits as text.
    json v = json::parse(text, nullptr, false);
    if (v.is_discarded()) return json(text);
    return v;
}

}  // namespace brindle::app
