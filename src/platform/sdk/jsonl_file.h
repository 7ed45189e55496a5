// A file of JSON lines in the data folder that the desktop SDK stand-ins append to, one line
// per call, so a person or a test can read exactly what was sent (analytics.jsonl,
// notifications.jsonl). Lines are appended whole, each with one write and a flush; a line torn
// by a crash is closed off before the next one, so every later line still parses.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace brindle {

class JsonLinesFile {
public:
    // `folder` empty: the persistent data folder at the time of each write.
    explicit JsonLinesFile(std::string fileName, std::string folder = "");

    std::string path() const;
    // False (logged once) when the file cannot be written; the game goes on.
    bool Append(const nlohmann::ordered_json& line);
    // Every line that parses, in order (unreadable ones are skipped).
    std::vector<nlohmann::ordered_json> ReadAll() const;

private:
    std::string fileName_;
    std::string folder_;
    std::string checkedPath_;  // the file whose end was checked for a torn line
    bool reportedFailure_ = false;
};

}  // namespace brindle
