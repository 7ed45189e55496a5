/*
 * Keeps the six biome kinds as function-local statics, each built on first use, and one table of
 * their addresses that both lookups read.
 */
#include "town/biome_type.h"

const BiomeType& BiomeType::Forest() {
    static const BiomeType kind(0, "forest", "Forest");
    return kind;
}
const BiomeType& BiomeType::Winter() {
    static const BiomeType kind(1, "winter", "Winter");
    return kind;
}
const BiomeType& BiomeType::Desert() {
    static const BiomeType kind(2, "desert", "Desert");
    return kind;
}
const BiomeType& BiomeType::Boats() {
    static const BiomeType kind(3, "boats", "Boats");
    return kind;
}
const BiomeType& BiomeType::Barbie() {
    static const BiomeType kind(4, "barbie", "Barbie");
    return kind;
}
const BiomeType& BiomeType::China() {
    static const BiomeType kind(5, "china", "China");
    return kind;
}

// The position must equal the code, because FromCode uses the code as the index: 2 yields Desert.
const std::array<const BiomeType*, 6>& BiomeType::All() {
    static const std::array<const BiomeType*, 6> all{&Forest(), &Winter(), &Desert(),
                                                     &Boats(),  &Barbie(), &China()};
    return all;
}

const BiomeType* BiomeType::FromCode(int32_t code) {
    // Tested before the cast, so -1 and 6 give null.
    if (code < 0 || code >= static_cast<int32_t>(All().size())) return nullptr;
    return All()[static_cast<size_t>(code)];
}

// Exact, case-sensitive match: "winter" finds Winter, "Winter" gives null.
const BiomeType* BiomeType::FromKey(std::string_view key) {
    for (const BiomeType* kind : All())
        if (kind->key() == key) return kind;
    return nullptr;
}
