/*
 * Writes PNG files and decodes image bytes through function pointers taken from SDL_image at run
 * time. Both entry points fetch the same function table first and give up with its error when the
 * library cannot be loaded.
 */
#include "platform/render/image_files.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>

#include "platform/engine/shared_library.h"

namespace brindle {

namespace {

// One list feeds both the table's members and their lookup, so the two cannot drift apart.
#define BRINDLE_IMAGE_FUNCTIONS(X) X(SavePng, IMG_SavePNG) X(LoadRw, IMG_Load_RW)

struct ImageApi {
    BRINDLE_IMAGE_FUNCTIONS(BRINDLE_LIBRARY_MEMBER)
};

const ImageApi* Images(std::string& error) {
    // The static loads once and keeps a failure too, so later calls report the same error without
    // retrying.
    static const LoadedLibraryApi<ImageApi> loaded = LoadLibraryApi<ImageApi>(
        BRINDLE_SDL2_IMAGE_LIBRARY, [](const SharedLibrary& library, ImageApi& api, std::string& error) {
            return true BRINDLE_IMAGE_FUNCTIONS(BRINDLE_LIBRARY_RESOLVE);
        });
    if (!loaded.api) error = "SDL_image cannot be loaded: " + loaded.error;
    return loaded.api ? &*loaded.api : nullptr;
}

}  // namespace

bool SavePng(SDL_Surface* surface, const std::string& path, std::string& error) {
    const ImageApi* images = Images(error);
    if (!images) return false;
    if (images->SavePng(surface, path.c_str()) == 0) return true;
    error = IMG_GetError();
    return false;
}

SDL_Surface* DecodeImage(const void* bytes, size_t size, std::string& error) {
    const ImageApi* images = Images(error);
    if (!images) return nullptr;
    // SDL takes the size as an int, and a larger value would not survive the cast below.
    if (size > static_cast<size_t>(INT_MAX)) {
        error = "the file is too large";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    // The 1 makes SDL_image close the stream even when decoding fails, so it is not closed here.
    SDL_Surface* decoded = rw ? images->LoadRw(rw, 1) : nullptr;
    if (!decoded) error = IMG_GetError();
    return decoded;
}

}  // namespace brindle
