// Cost of saving and loading a late-game town record, against the floor of writing the same
// bytes with plain fwrite + fsync. Set BRINDLE_BENCH_DIR to measure on a particular disk.
#include <benchmark/benchmark.h>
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

namespace {

// 40 biomes of 8 plots, every list long and every map full.
GameData FullRecord() {
    constexpr int kBiomes = 40;
    constexpr int kSlots = kBiomes * 8;
    GameData d;
    const auto start = brindle::DateTime::FromCivil(2026, 3, 1, 9, 0, 0);
    for (int g = 0; g < kSlots; ++g) {
        d.houseLevels.push_back(1 + g % 3);
        d.houseImgIndexes.push_back(g % 4);
        if (g % 4 == 3) d.areasGeneralIndexes.push_back(g);
        d.buildingTimes[g] = start.AddSeconds(g * 37.25);
        d.wasBuildingDuringBreak[g] = g % 5 == 0;
    }
    for (int b = 4; b < 4 + kBiomes; ++b) {
        d.generatedBiomes[b] = b % 6;
        d.biomeEnv.push_back({b % 3, (b + 1) % 3, (b + 2) % 3, b % 2});
    }
    d.specialBuildings = std::map<int32_t, int32_t>{};
    for (int b = 1; b <= kBiomes; ++b) (*d.specialBuildings)[b] = b % 6 + 4;
    d.vadezizuzuCollection.assign(27, std::vector<int32_t>{12, 7, 3, 1});
    d.rankRows.clear();
    for (int i = 0; i < 10; ++i) d.rankRows.push_back(std::vector<int32_t>{i, 5000 - i * 300});
    d.gold = 123456.75f;
    d.diamonds = 4321;
    d.biomesUnlocked = kBiomes;
    d.cityname = "Very Long Town Name of a Devoted Player";
    d.localizedCityName = "<font=\"Latin\">" + d.cityname + "</font>";
    d.language = "English";
    d.task1Data = {10, 4, 0};
    d.task2Data = {5, 5, 1};
    d.task3Data = {20, 19, 0};
    d.tutorialFinished = true;
    d.tutorialStage = 9;
    d.cityLvl = 57;
    d.lastDailyReward = start;
    return d;
}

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
    GameData record = FullRecord();
    town.save->Save(record);
    const size_t fileBytes = EncodeGameData(record).size();
    int64_t saves = 0;
    for (auto _ : state) {
        record.gold += 1;  // a real save always carries a change
        if (!town.save->Save(record)) state.SkipWithError("save failed");
        ++saves;
    }
    state.counters["file_bytes"] = static_cast<double>(fileBytes);
    // Each save writes the new record and the previous one as the backup.
    state.counters["bytes_written_per_save"] = static_cast<double>(2 * fileBytes);
    state.SetBytesProcessed(saves * static_cast<int64_t>(2 * fileBytes));
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the same number of bytes as one save file, written with fwrite and fsync, into
// one file (Arg 1) or two files (Arg 2, what a save with its backup writes).
void BM_PlainFwriteFsync(benchmark::State& state) {
    Folder folder;
    GameData record = FullRecord();
    record.lastSaveTime = brindle::DateTime::Now();  // as a save stamps it, so the sizes match
    const std::vector<uint8_t> bytes = EncodeGameData(record);
    const int files = static_cast<int>(state.range(0));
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
BENCHMARK(BM_PlainFwriteFsync)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Load(benchmark::State& state) {
    Town town;
    GameData record = FullRecord();
    town.save->Save(record);
    for (auto _ : state) {
        GameData loaded = town.save->Load();
        benchmark::DoNotOptimize(loaded);
        if (loaded.houseLevels.size() != record.houseLevels.size())
            state.SkipWithError("load lost the record");
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

// Encoding and decoding alone, without the disk.
void BM_Encode(benchmark::State& state) {
    const GameData record = FullRecord();
    for (auto _ : state) {
        std::vector<uint8_t> bytes = EncodeGameData(record);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMicrosecond);

void BM_Decode(benchmark::State& state) {
    const std::vector<uint8_t> bytes = EncodeGameData(FullRecord());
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
