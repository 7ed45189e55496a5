#pragma once

#include <optional>
#include <string>

namespace brindle {

// A library the program opens when it first needs it instead of linking it. Every linked library
// is mapped, relocated and initialised before main runs, with everything it pulls in (the mixer's
// decoders, the HTTP client's TLS, directory and SSH clients): tens of milliseconds of every
// start, and a larger scope for each later symbol look-up (the GL driver makes thousands). A
// library once opened stays open for the life of the process, as a linked one would.
class SharedLibrary {
public:
    // The library of this run-time name (its soname); fails with the loader's reason.
    static SharedLibrary Open(const char* soname, std::string& error);

    bool ok() const { return handle_ != nullptr; }

    // Points `out` at the library's function `symbol`; fails with the reason.
    template <class F>
    bool Resolve(const char* symbol, F*& out, std::string& error) const {
        out = reinterpret_cast<F*>(Find(symbol));
        if (!out) error = "'" + name_ + "' has no '" + symbol + "'";
        return out != nullptr;
    }

private:
    void* Find(const char* symbol) const;

    void* handle_ = nullptr;
    std::string name_;
};

// A table of a library's functions, each member declared with the function's own type:
//   #define MIXER_FUNCTIONS(X) X(OpenAudio, Mix_OpenAudio) X(CloseAudio, Mix_CloseAudio)
//   struct MixerApi { MIXER_FUNCTIONS(BRINDLE_LIBRARY_MEMBER) };
//   ... LoadLibraryApi<MixerApi>(soname, [](auto& library, MixerApi& api, std::string& error) {
//           return true MIXER_FUNCTIONS(BRINDLE_LIBRARY_RESOLVE); });
// Members are not named after the functions: a library may define a function's name as a macro.
#define BRINDLE_LIBRARY_MEMBER(member, function) decltype(&::function) member = nullptr;
#define BRINDLE_LIBRARY_RESOLVE(member, function) &&library.Resolve(#function, api.member, error)

template <class Api>
struct LoadedLibraryApi {
    std::optional<Api> api;  // empty when the library or one of its functions is missing
    std::string error;
};

template <class Api, class ResolveAll>
LoadedLibraryApi<Api> LoadLibraryApi(const char* soname, ResolveAll resolveAll) {
    LoadedLibraryApi<Api> loaded;
    SharedLibrary library = SharedLibrary::Open(soname, loaded.error);
    if (!library.ok()) return loaded;
    Api api;
    if (resolveAll(library, api, loaded.error)) loaded.api = api;
    return loaded;
}

}  // namespace brindle
