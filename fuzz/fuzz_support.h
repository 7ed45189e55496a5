// What the fuzz targets share: a scratch folder of their own on a memory file system (so the
// readers' fsyncs cost nothing), whole-file writes into it, and a loud stop when an invariant
// breaks, which libFuzzer reports with the input that broke it.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace fuzz {

// The game's per-run state (the random generator, the once-a-run warnings, the default stores)
// belongs to a running engine, as in the game; one lives for the whole fuzzing process.
inline void RunningEngine() {
    static brindle::Engine engine;
}

// Created once per process and emptied when it ends.
inline const std::string& ScratchFolder() {
    static const std::string folder = [] {
        std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/brindle-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        static struct Cleanup {
            std::string path;
            ~Cleanup() {
                std::error_code ec;
                std::filesystem::remove_all(path, ec);
            }
        } cleanup{pattern};
        return pattern;
    }();
    return folder;
}

inline std::string Scratch(const std::string& name) {
    return ScratchFolder() + "/" + name;
}

inline void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::abort();
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The readers log every refusal; printing them would slow the run to a crawl.
inline void Quiet() {
    brindle::Log::SetEcho(false);
}

// Declared first in each run: empties the log capture as the run ends, so each run frees what it
// allocated (else every run looks like a leak to libFuzzer, which then scans memory each time).
struct Run {
    Run() = default;
    Run(const Run&) = delete;
    ~Run() { brindle::Log::ClearCapture(); }
};

[[noreturn]] inline void Broken(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "fuzz invariant broken: %s %s\n", what, detail.c_str());
    std::abort();
}

}  // namespace fuzz
