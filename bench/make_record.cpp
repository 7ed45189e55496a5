// Writes a generated town record with N biomes into a data folder:
//   bench_make_record N DIR [--finished-build]
// The start-up and hour-of-play scripts start the game on it.
#include <cstdlib>
#include <iostream>
#include <string>

#include "record_maker.h"

int main(int argc, char** argv) {
    const bool finishedBuild = argc == 4 && std::string(argv[3]) == "--finished-build";
    if (argc != 3 && !finishedBuild) {
        std::cerr << "usage: bench_make_record BIOMES DIR [--finished-build]\n";
        return 2;
    }
    char* end = nullptr;
    const long biomes = std::strtol(argv[1], &end, 10);
    if (*end != '\0' || biomes < 1 || biomes > 999) {
        std::cerr << "bench_make_record: BIOMES must be 1 to 999, got '" << argv[1] << "'\n";
        return 2;
    }
    std::string error;
    if (!bench::WriteTownRecord(argv[2], static_cast<int>(biomes), error, finishedBuild)) {
        std::cerr << "bench_make_record: " << error << "\n";
        return 1;
    }
    return 0;
}
