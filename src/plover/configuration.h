// The SDK's configuration as the game reads it: ad networks per ad type with weights, the
// content files to keep on the device and the free key/value metadata by which the server
// tunes the client.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plover::Config {

enum class ContentType : int32_t { Unknown = 0, Image = 1, Gif = 2, Video = 3 };
const char* ContentTypeName(ContentType type);

// One network serving one ad type; a network serving two types is listed twice.
struct AdsNetworkInfo {
    int32_t Id = 0;
    int32_t TypeId = 0;
    std::string NetworkName;
    std::string TypeName;
    double Weight = 0;
};

struct ContentEntry {
    std::string Name;
    ContentType Type = ContentType::Unknown;
    std::string FilePath;
    int64_t ValidTo = 0;
    int32_t Limit = 0;
    std::string Url;
    int64_t MetaTimestamp = 0;
    int64_t FileTimestamp = 0;
};

struct MetadataEntry {
    std::string Key;
    std::optional<std::string> Value;
};

class Configuration {
public:
    std::string ApplicationKey;
    int64_t ConfigurationTimestamp = 0;
    int64_t AdsNetworksTimestamp = 0;
    int64_t ContentTimestamp = 0;
    int64_t MetadataTimestamp = 0;
    std::vector<AdsNetworkInfo> AdsNetworks;
    // Absent when the document had none (content) or was never fully read (metadata).
    std::optional<std::vector<ContentEntry>> Content;
    std::optional<std::vector<MetadataEntry>> Metadata;
};

}  // namespace plover::Config
