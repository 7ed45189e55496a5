/*
 * Holds one row of colours per biome kind and hands it out by kind or by name. The painters ask
 * for a row through Of and read its colours; the kind found by FromName can be passed straight to
 * Of. Rows are found by position, so the table, the enum and the list in All must stay in the same
 * order.
 */
#include "town/art/biome_style.h"

namespace town::art {

namespace {

constexpr Color C(uint32_t hex) {
    return Color::Rgb(hex);
}

// Fields are filled by position in the order BiomeStyle declares them. Nearly all are colours, so
// two swapped lines still compile and merely paint the wrong thing. After the name come four
// ground and three road colours, the walls, the roofs, and then trim, beam, glass, door, accent
// and foundation.
const std::array<BiomeStyle, 6> kStyles{{
    {ArtBiome::Forest,
     "forest",
     C(0x7cc35a),
     C(0xa2d877),
     C(0x5aa443),
     C(0x3f8a3a),
     C(0xd2ab76),
     C(0xa47a4a),
     C(0xb88d5a),
     {C(0xf6e7c8), C(0xf2d3a2), C(0xe3ebcb), C(0xf7d8c2)},
     {C(0xd9534a), C(0xe07b4c), C(0xbf4a3c), C(0xe8963c)},
     C(0xfff6e0),
     C(0x7e5230),
     C(0x9fd8f0),
     C(0x8a5a34),
     C(0x5a9a48),
     C(0xa9a9b3)},
    {ArtBiome::Winter,
     "winter",
     C(0xeaf3fb),
     C(0xffffff),
     C(0xcfe0ef),
     C(0xa9c4de),
     C(0xd3dfeb),
     C(0xa6b9cd),
     C(0xbccbdc),
     {C(0xcfe3f5), C(0xc9935f), C(0xf3f6fa), C(0xb9dde3)},
     {C(0x4f74c4), C(0xc94a4a), C(0x3d8597), C(0x6a5fb8)},
     C(0xffffff),
     C(0x8a5a3a),
     C(0xffd978),
     C(0x7a4f33),
     C(0xd94848),
     C(0x9aa7b8)},
    {ArtBiome::Desert,
     "desert",
     C(0xf1d79a),
     C(0xf8e7ba),
     C(0xe2bf7c),
     C(0xc99c5c),
     C(0xdc9a62),
     C(0xac6a3c),
     C(0xc98752),
     {C(0xecc995), C(0xe3ab78), C(0xf4dfb6), C(0xdb9468)},
     {C(0x3f8fd0), C(0x38b0ab), C(0xc8643b), C(0xe2b04a)},
     C(0xfff3dd),
     C(0x8a5a34),
     C(0x3d5a6a),
     C(0x8a4f2c),
     C(0x2fa3a0),
     C(0xc79a66)},
    {ArtBiome::Boats,
     "boats",
     C(0x4fb3e8),
     C(0x86d3f5),
     C(0x3596d4),
     C(0xdff4ff),
     C(0xc99a62),
     C(0x8a5e36),
     C(0xab7c4a),
     {C(0xf7f3ea), C(0xaad7f0), C(0xf4a58c), C(0xf7d774)},
     {C(0x3d5fa8), C(0xd9534a), C(0x2f9c9a), C(0xe87a3e)},
     C(0xffffff),
     C(0x8a5e36),
     C(0xbde9f8),
     C(0x3d5fa8),
     C(0xe2533f),
     C(0xb8865a)},
    {ArtBiome::Barbie,
     "barbie",
     C(0xf6b2d1),
     C(0xfbd3e6),
     C(0xea8fbd),
     C(0xffffff),
     C(0xfff0f7),
     C(0xe08ab6),
     C(0xd7b6f2),
     {C(0xffbfdc), C(0xdcc2f7), C(0xfff0f7), C(0xffcfbf)},
     {C(0xf0609e), C(0xb07ae0), C(0xe2459a), C(0x7fd3c0)},
     C(0xffffff),
     C(0xf4a3c8),
     C(0xcdeeff),
     C(0xe2459a),
     C(0xf0506e),
     C(0xf7c6df)},
    {ArtBiome::China,
     "china",
     C(0x5fb79c),
     C(0x86cfb4),
     C(0x3f9a80),
     C(0x2f7f68),
     C(0xd3cfc3),
     C(0x8f8a80),
     C(0xb5b0a4),
     {C(0xf6ead2), C(0xfbf5ea), C(0xf3dfa9), C(0xf4e2cc)},
     {C(0x2f6f66), C(0xa8302a), C(0x42566e), C(0x2f6f66)},
     C(0xf0b93a),
     C(0xc8322c),
     C(0xfbe7b0),
     C(0xb8322a),
     C(0xe23b2e),
     C(0x9c968a)},
}};

}  // namespace

// The enum value is the row number: Desert is 2 and takes the third row. `kind` must be one of the
// six enumerators, and the reference points into the table, so callers need not copy it.
const BiomeStyle& BiomeStyle::Of(ArtBiome kind) {
    return kStyles[static_cast<size_t>(kind)];
}

const std::array<ArtBiome, 6>& BiomeStyle::All() {
    // Built once, on the first call. A new kind has to be added here as well as to the table.
    static const std::array<ArtBiome, 6> all{ArtBiome::Forest, ArtBiome::Winter, ArtBiome::Desert,
                                             ArtBiome::Boats,  ArtBiome::Barbie, ArtBiome::China};
    return all;
}

std::optional<ArtBiome> BiomeStyle::FromName(std::string_view name) {
    // Compares the text exactly, case included: "winter" is found, while "Winter" or an empty name
    // gives nullopt.
    for (const BiomeStyle& s : kStyles)
        if (name == s.name) return s.kind;
    return std::nullopt;
}

}  // namespace town::art
