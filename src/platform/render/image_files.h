#pragma once

#include <cstddef>
#include <string>

struct SDL_Surface;

namespace brindle {

// Image files in and out through SDL_image, which is opened on first use (a screenshot, a
// downloaded picture) instead of linked: with the codecs' libraries it pulls in, linking it
// would load them before every start of the game.

// Writes the surface as a PNG file; fails with the reason.
bool SavePng(SDL_Surface* surface, const std::string& path, std::string& error);

// Decodes an image file's bytes (any format SDL_image reads); null with the reason on failure.
// The caller frees the surface.
SDL_Surface* DecodeImage(const void* bytes, size_t size, std::string& error);

}  // namespace brindle
