// The six kinds of biome a town section can be. Kinds are compared by identity: every
// reference to "forest" points at the one Forest object of the registry below.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

class BiomeType {
public:
    BiomeType(const BiomeType&) = delete;
    BiomeType& operator=(const BiomeType&) = delete;

    // The code stored in the record for generated biomes: 0 forest, 1 winter, 2 desert,
    // 3 boats, 4 barbie, 5 china.
    int32_t code() const { return code_; }
    // Lower-case key used in the designer data ("forest").
    const std::string& key() const { return key_; }
    // Name used in analytics texts ("Forest").
    const std::string& name() const { return name_; }

    static const BiomeType& Forest();
    static const BiomeType& Winter();
    static const BiomeType& Desert();
    static const BiomeType& Boats();
    static const BiomeType& Barbie();
    static const BiomeType& China();

    // All six kinds in code order.
    static const std::array<const BiomeType*, 6>& All();
    // The kind of a stored code, or null for a code outside 0..5.
    static const BiomeType* FromCode(int32_t code);
    // The kind with that designer-data key, or null.
    static const BiomeType* FromKey(std::string_view key);

private:
    BiomeType(int32_t code, std::string key, std::string name)
        : code_(code), key_(std::move(key)), name_(std::move(name)) {}

    int32_t code_;
    std::string key_;
    std::string name_;
};
