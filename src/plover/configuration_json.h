// The configuration document as read from the server, before parsing: every scalar is kept as
// text (absent when the member is missing or null), so a bad number fails in the parser with
// the member's name rather than in the reader.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace plover::Config {

using JsonText = std::optional<std::string>;

struct NetworkJson {
    JsonText network_id, type_id, network_iid, type_iid, weight;
};

struct ContentJson {
    JsonText name, type, file, validto, limit, url, metats, filets;
};

struct MetaJson {
    JsonText key, value;
};

struct ConfigurationJson {
    JsonText app_id, config_ts, adn_ts, cdn_ts, meta_ts;
    std::optional<std::vector<NetworkJson>> networks;
    std::optional<std::vector<ContentJson>> content;
    std::optional<std::vector<MetaJson>> meta;
};

// Reads a document. Numbers are taken as their decimal text; anything else where text is
// expected, a document that is not an object, invalid UTF-8 or nesting deeper than the format
// ever needs fails with a message naming the problem.
bool ReadConfigurationJson(const std::string& text, ConfigurationJson& out, std::string& error);
// The document written back out as indented JSON (for the log).
std::string ToIndentedJson(const ConfigurationJson& doc);

}  // namespace plover::Config
