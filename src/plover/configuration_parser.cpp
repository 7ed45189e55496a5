/*
 * Turns the text members of a ConfigurationJson into the typed Configuration. The timestamps come
 * first, then the networks, the content and the metadata. A bad timestamp or network number ends
 * the parse with false, while a bad content number is only logged. All numbers pass through one
 * template that accepts a text only if the whole of it is a number.
 */
#include "plover/configuration_parser.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/engine/format.h"
#include "plover/logger.h"

namespace plover::Config {

namespace {

// std::from_chars accepts neither leading blanks nor a plus sign, so both are removed here: " +5 "
// becomes "5". The result is a view into `s`, which must outlive it.
std::string_view Trimmed(const std::string& s) {
    std::string_view v(s);
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t' || v.front() == '\n' || v.front() == '\r'))
        v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\n' || v.back() == '\r'))
        v.remove_suffix(1);
    // A lone "+" is left as it is, to fail as not a number.
    if (v.size() > 1 && v.front() == '+') v.remove_prefix(1);
    return v;
}

// `out` is written only on success, so a caller's default survives a failure.
template <class T>
bool ParseNumber(const JsonText& text, const char* what, T& out, std::string& error) {
    if (!text) {
        error = std::string(what) + " is missing";
        return false;
    }
    std::string_view v = Trimmed(*text);
    T value{};
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    // from_chars stops at the first character it cannot use, so the end must be checked too:
    // "12abc" yields 12 but is refused. For an int32_t, "5000000000" is reported as not in range.
    if (v.empty() || ec != std::errc() || end != v.data() + v.size()) {
        error = std::string(what) + ": '" + *text + "' is not " +
                (ec == std::errc::result_out_of_range ? "in range" : "a number");
        return false;
    }
    // from_chars reads "inf" and "nan" as valid doubles; they are refused so that later arithmetic
    // never meets them.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) {
            error = std::string(what) + ": '" + *text + "' is not a finite number";
            return false;
        }
    }
    out = value;
    return true;
}

}  // namespace

bool ConfigurationParser::ParseInt64(const JsonText& t, const char* what, int64_t& out, std::string& error) {
    return ParseNumber(t, what, out, error);
}
bool ConfigurationParser::ParseInt32(const JsonText& t, const char* what, int32_t& out, std::string& error) {
    return ParseNumber(t, what, out, error);
}
bool ConfigurationParser::ParseDouble(const JsonText& t, const char* what, double& out, std::string& error) {
    return ParseNumber(t, what, out, error);
}

// The match is exact and case-sensitive: "gif" is known, "GIF" gives Unknown. An unrecognised type
// is not an error.
ContentType ConfigurationParser::ParseContentType(const std::optional<std::string>& text) {
    if (!text) return ContentType::Unknown;
    if (*text == "image") return ContentType::Image;
    if (*text == "gif") return ContentType::Gif;
    if (*text == "video") return ContentType::Video;
    return ContentType::Unknown;
}

bool ConfigurationParser::Parse(const ConfigurationJson& json, Configuration& out) {
    out = Configuration{};
    out.ApplicationKey = json.app_id.value_or("");

    std::string error;
    // The chain stops at the first failure, so `error` names that member, the timestamps before it
    // are already stored and the ones after it are not tried.
    if (!ParseInt64(json.config_ts, "config_ts", out.ConfigurationTimestamp, error) ||
        !ParseInt64(json.adn_ts, "adn_ts", out.AdsNetworksTimestamp, error) ||
        !ParseInt64(json.cdn_ts, "cdn_ts", out.ContentTimestamp, error) ||
        !ParseInt64(json.meta_ts, "meta_ts", out.MetadataTimestamp, error)) {
        Logger::Error(brindle::Format("timestamps parser error: {0}", error));
        return false;
    }

    // Networks before a bad one stay in `out`. Since the parse ends there, content and metadata
    // are then not filled at all.
    if (json.networks) {
        for (const NetworkJson& n : *json.networks) {
            AdsNetworkInfo info;
            if (!ParseInt32(n.network_id, "network_id", info.Id, error) ||
                !ParseInt32(n.type_id, "type_id", info.TypeId, error) ||
                !ParseDouble(n.weight, "weight", info.Weight, error)) {
                Logger::Error(brindle::Format("ads network parser error: {0}", error));
                return false;
            }
            info.NetworkName = n.network_iid.value_or("");
            info.TypeName = n.type_iid.value_or("");
            out.AdsNetworks.push_back(std::move(info));
        }
    }

    if (json.content) {
        // Made even for an empty list, so that "no content member" and "a content member listing
        // nothing" stay distinguishable.
        out.Content.emplace();
        for (const ContentJson& c : *json.content) {
            ContentEntry e;
            e.Name = c.name.value_or("");
            e.FilePath = c.file.value_or("");
            e.Url = c.url.value_or("");
            e.Type = ParseContentType(c.type);
            // An absent number is fine and leaves the entry's default. The first bad one stops the
            // chain, so with a bad limit the validto is kept, the two timestamps stay at their
            // defaults and the entry is still added.
            bool ok = (!c.validto || ParseInt64(c.validto, "validto", e.ValidTo, error)) &&
                      (!c.limit || ParseInt32(c.limit, "limit", e.Limit, error)) &&
                      (!c.metats || ParseInt64(c.metats, "metats", e.MetaTimestamp, error)) &&
                      (!c.filets || ParseInt64(c.filets, "filets", e.FileTimestamp, error));
            if (!ok) Logger::Error("content parse error: " + error);
            out.Content->push_back(std::move(e));
        }
    }

    // Present after every successful parse, even without a meta member, unlike Content. A value
    // may still be absent within its pair.
    out.Metadata.emplace();
    if (json.meta)
        for (const MetaJson& m : *json.meta) out.Metadata->push_back({m.key.value_or(""), m.value});
    return true;
}

const char* ContentTypeName(ContentType type) {
    switch (type) {
        case ContentType::Image:
            return "Image";
        case ContentType::Gif:
            return "Gif";
        case ContentType::Video:
            return "Video";
        default:
            return "Unknown";
    }
}

}  // namespace plover::Config
