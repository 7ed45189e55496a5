// Cost of saving and loading a town record of 1 and 40 biomes, against the floor of writing the
// same bytes with plain fwrite + fsync in the same run. Set BRINDLE_BENCH_DIR to measure on a particular disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/storage/persistent_data.h"
#include "town/game_data_codec.h"
#include "town/save_system.h"
#include "record_maker.h"

namespace {

struct Folder {
    Folder() {
        const char* chosen = std::getenv("BRINDLE_BENCH_DIR");
        std::string base = chosen ? chosen : std::filesystem::temp_directory_path().string();
        std::string pattern = base + "/brindle_bench_XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        path = ::mkdtemp(buf.data()) ? buf.data() : base;
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

struct Town {
    Town() {
        brindle::Log::SetEcho(false);
        brindle::PersistentData::SetPath(folder.path);
        save = brindle::Node::Create("SaveSystem")->AddComponent<SaveSystem>();
        save->economyDesignData = std::make_shared<EconomyDesignData>();
    }
    Folder folder;
    brindle::Engine engine;
    SaveSystem* save = nullptr;
};

void BM_Save(benchmark::State& state) {
    Town town;
    GameData record = bench::MakeTownRecord(static_cast<int>(state.range(0)));
    town.save->Save(record);
    const size_t fileBytes = EncodeGameData(record).size();
    int64_t saves = 0;
    for (auto _ : state) {
        record.gold += 1;  // a real save always carries a change
        if (!town.save->Save(record)) state.SkipWithError("save failed");
        ++saves;
    }
    state.counters["file_bytes"] = static_cast<double>(fileBytes);
    state.SetBytesProcessed(saves * static_cast<int64_t>(fileBytes));
}
BENCHMARK(BM_Save)->Arg(1)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the same number of bytes as one save file of that many biomes, written with fwrite
// and fsync into one file (second Arg 1) or two files (2, what a save with its backup writes).
void BM_PlainFwriteFsync(benchmark::State& state) {
    Folder folder;
    GameData record = bench::MakeTownRecord(static_cast<int>(state.range(0)));
    record.lastSaveTime = brindle::DateTime::Now();  // as a save stamps it, so the sizes match
    const std::vector<uint8_t> bytes = EncodeGameData(record);
    const int files = static_cast<int>(state.range(1));
    for (auto _ : state) {
        for (int f = 0; f < files; ++f) {
            const std::string path = folder.path + "/plain" + std::to_string(f) + ".bin";
            FILE* out = std::fopen(path.c_str(), "wb");
            if (!out) {
                state.SkipWithError("cannot open");
                break;
            }
            std::fwrite(bytes.data(), 1, bytes.size(), out);
            std::fflush(out);
            ::fsync(::fileno(out));
            std::fclose(out);
        }
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * files *
                            static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_PlainFwriteFsync)->Args({1, 1})->Args({40, 1})->Args({40, 2})->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of any write that can never leave a torn file: the same bytes into a temporary
// file, fsync, rename over the target, fsync the folder (the rename's own journal commit is what
// the plain write above does not pay).
void BM_PlainDurableReplace(benchmark::State& state) {
    Folder folder;
    GameData record = bench::MakeTownRecord(static_cast<int>(state.range(0)));
    record.lastSaveTime = brindle::DateTime::Now();
    const std::vector<uint8_t> bytes = EncodeGameData(record);
    const std::string temp = folder.path + "/.plain.tmp";
    const std::string target = folder.path + "/plain.bin";
    for (auto _ : state) {
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.c_str(), target.c_str()) != 0) {
            state.SkipWithError("cannot write");
            break;
        }
        int dir = ::open(folder.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0 || ::fsync(dir) != 0) state.SkipWithError("cannot sync the folder");
        if (dir >= 0) ::close(dir);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PlainDurableReplace)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Load(benchmark::State& state) {
    Town town;
    GameData record = bench::MakeTownRecord(static_cast<int>(state.range(0)));
    town.save->Save(record);
    for (auto _ : state) {
        GameData loaded = town.save->Load();
        benchmark::DoNotOptimize(loaded);
        if (loaded.houseLevels.size() != record.houseLevels.size())
            state.SkipWithError("load lost the record");
    }
}
BENCHMARK(BM_Load)->Arg(1)->Arg(40)->Unit(benchmark::kMicrosecond);

// Encoding and decoding alone, without the disk.
void BM_Encode(benchmark::State& state) {
    const GameData record = bench::MakeTownRecord(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<uint8_t> bytes = EncodeGameData(record);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_Encode)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_Decode(benchmark::State& state) {
    const std::vector<uint8_t> bytes = EncodeGameData(bench::MakeTownRecord(40));
    for (auto _ : state) {
        GameData back;
        std::string error;
        if (!DecodeGameData(bytes, back, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
