/*
 * Converts configuration JSON text to a ConfigurationJson and back. Reading parses the text into a
 * tree, then copies the known members out of it, throwing at the first one of the wrong shape; the
 * public reader turns the exception into false and a message. Writing goes the other way and
 * leaves out what is absent. Unknown members are ignored on reading, so they do not appear in the
 * written form either.
 */
#include "plover/configuration_json.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace plover::Config {

namespace {

using nlohmann::json;

// The document is three levels deep; anything far deeper is not a configuration and is
// refused before it can cost stack or memory.
constexpr int kMaxDepth = 16;

// Shares the std::exception base with the JSON library's own errors, so one catch in
// ReadConfigurationJson handles both.
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Missing and null both give nullopt, while an empty string stays a present, empty text. `where`
// is the message prefix locating a list entry, and is empty for top-level members: a weight of
// true in the first network fails with "networks[0]: member 'weight' must be text or a number".
JsonText Text(const json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    // The number's form survives: 7 becomes "7" but 1.0 becomes "1.0", which the integer parser
    // later refuses.
    if (it->is_number_integer() || it->is_number_unsigned() || it->is_number_float()) return it->dump();
    throw ReadError(where + "member '" + key + "' must be text or a number");
}

// Gives nullopt for a missing or null list and an empty vector for []. One bad entry throws and so
// fails the whole document, not just that entry.
template <class T, class Fill>
std::optional<std::vector<T>> List(const json& doc, const char* key, Fill fill) {
    auto it = doc.find(key);
    if (it == doc.end() || it->is_null()) return std::nullopt;
    if (!it->is_array()) throw ReadError(std::string("member '") + key + "' must be an array");
    std::vector<T> out;
    for (size_t i = 0; i < it->size(); ++i) {
        const json& e = (*it)[i];
        std::string where = std::string(key) + "[" + std::to_string(i) + "]: ";
        if (!e.is_object()) throw ReadError(where + "must be an object");
        out.push_back(fill(e, where));
    }
    return out;
}

// Values are written as strings, so a number read as 5 comes out as "5".
void Put(json& obj, const char* key, const JsonText& v) {
    if (v) obj[key] = *v;
}

// An absent list stays absent; a present one, even empty, is written.
template <class T, class Fill>
void PutList(json& doc, const char* key, const std::optional<std::vector<T>>& list, Fill fill) {
    if (!list) return;
    // Set explicitly to an array, because a default json value is null and an empty list would be
    // written as null instead of [].
    json a = json::array();
    for (const T& e : *list) {
        json o = json::object();
        fill(o, e);
        a.push_back(std::move(o));
    }
    doc[key] = std::move(a);
}

}  // namespace

// All or nothing: `out` is filled only after the whole document has been read, and is left empty
// on failure. `error` is written only on failure.
bool ReadConfigurationJson(const std::string& text, ConfigurationJson& out, std::string& error) {
    out = {};
    try {
        // The callback runs during parsing, so throwing from it stops at the offending level
        // instead of after the whole tree is built. Returning true keeps the value.
        json doc = json::parse(text, [](int depth, json::parse_event_t, json&) {
            if (depth > kMaxDepth)
                throw ReadError("the document is nested deeper than " + std::to_string(kMaxDepth) +
                                " levels");
            return true;
        });
        if (!doc.is_object()) throw ReadError("the document is not a JSON object");
        ConfigurationJson c;
        c.app_id = Text(doc, "app_id", "");
        c.config_ts = Text(doc, "config_ts", "");
        c.adn_ts = Text(doc, "adn_ts", "");
        c.cdn_ts = Text(doc, "cdn_ts", "");
        c.meta_ts = Text(doc, "meta_ts", "");
        c.networks = List<NetworkJson>(doc, "networks", [](const json& e, const std::string& w) {
            // Filled by position. The members all have the same type, so a changed order here or
            // in the struct would still compile and silently swap values; the same holds for the
            // content and meta entries below.
            return NetworkJson{Text(e, "network_id", w), Text(e, "type_id", w), Text(e, "network_iid", w),
                               Text(e, "type_iid", w), Text(e, "weight", w)};
        });
        c.content = List<ContentJson>(doc, "content", [](const json& e, const std::string& w) {
            return ContentJson{Text(e, "name", w),    Text(e, "type", w),  Text(e, "file", w),
                               Text(e, "validto", w), Text(e, "limit", w), Text(e, "url", w),
                               Text(e, "metats", w),  Text(e, "filets", w)};
        });
        c.meta = List<MetaJson>(doc, "meta", [](const json& e, const std::string& w) {
            return MetaJson{Text(e, "key", w), Text(e, "value", w)};
        });
        out = std::move(c);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

// The library's default object sorts its keys, so the output is alphabetical whatever the order of
// the calls here.
std::string ToIndentedJson(const ConfigurationJson& c) {
    json doc = json::object();
    Put(doc, "app_id", c.app_id);
    Put(doc, "config_ts", c.config_ts);
    Put(doc, "adn_ts", c.adn_ts);
    Put(doc, "cdn_ts", c.cdn_ts);
    Put(doc, "meta_ts", c.meta_ts);
    PutList(doc, "networks", c.networks, [](json& o, const NetworkJson& n) {
        Put(o, "network_id", n.network_id);
        Put(o, "type_id", n.type_id);
        Put(o, "network_iid", n.network_iid);
        Put(o, "type_iid", n.type_iid);
        Put(o, "weight", n.weight);
    });
    PutList(doc, "content", c.content, [](json& o, const ContentJson& e) {
        Put(o, "name", e.name);
        Put(o, "type", e.type);
        Put(o, "file", e.file);
        Put(o, "validto", e.validto);
        Put(o, "limit", e.limit);
        Put(o, "url", e.url);
        Put(o, "metats", e.metats);
        Put(o, "filets", e.filets);
    });
    PutList(doc, "meta", c.meta, [](json& o, const MetaJson& m) {
        Put(o, "key", m.key);
        Put(o, "value", m.value);
    });
    // Replacement instead of an exception: text from the server is shown, never trusted.
    return doc.dump(2, ' ', false, json::error_handler_t::replace);
}

}  // namespace plover::Config
