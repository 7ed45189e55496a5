/*
 * Stores JSON values one per line and reads them back. Append opens, writes, flushes and closes
 * the file on each call, so no handle stays open between calls. Both directions ask path() anew,
 * so with an empty folder they follow the persistent data folder if it changes.
 */
#include "platform/sdk/jsonl_file.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "platform/storage/persistent_data.h"

namespace brindle {

JsonLinesFile::JsonLinesFile(std::string fileName, std::string folder)
    : fileName_(std::move(fileName)), folder_(std::move(folder)) {}

std::string JsonLinesFile::path() const {
    return folder_.empty() ? PersistentData::Combine(fileName_) : folder_ + "/" + fileName_;
}

bool JsonLinesFile::Append(const nlohmann::ordered_json& line) {
    const std::string file = path();
    // Indent -1 keeps the value on one line, and the replace handler substitutes invalid UTF-8
    // where dump would otherwise throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // The ending is checked once per path, on the first append to it.
    if (checkedPath_ != file) {
        checkedPath_ = file;
        // A previous run cut off mid-line would glue this line to the torn one.
        if (std::FILE* in = std::fopen(file.c_str(), "rb")) {
            // Seeking to -1 fails on an empty file, so no blank first line is written.
            if (std::fseek(in, -1, SEEK_END) == 0 && std::fgetc(in) != '\n') text.insert(text.begin(), '\n');
            std::fclose(in);
        }
    }
    std::FILE* out = std::fopen(file.c_str(), "ab");
    bool ok = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // The call stands before "&& ok" so that flush and close still run after a failed write.
    if (out) ok = std::fflush(out) == 0 && ok;
    if (out) ok = std::fclose(out) == 0 && ok;
    if (!ok && !reportedFailure_) {
        reportedFailure_ = true;
        Log::Warning("Cannot append to " + file + "; SDK calls are no longer written there");
    }
    // A success arms the warning again, so each new spell of failures is logged once.
    if (ok) reportedFailure_ = false;
    return ok;
}

std::vector<nlohmann::ordered_json> JsonLinesFile::ReadAll() const {
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(path());
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        auto j = nlohmann::ordered_json::parse(line, nullptr, false);
        if (!j.is_discarded()) out.push_back(std::move(j));
    }
    return out;
}

}  // namespace brindle
