#include "town/save_system.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/engine/clock.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/persistent_data.h"
#include "town/game_data_check.h"
#include "town/game_data_codec.h"

using brindle::AtomicFile;
using brindle::Format;
using brindle::Log;

namespace {

constexpr const char* kDefaultFilename = "BrindleSave.bsv";
// A town record is a few kilobytes; anything this large is not one, and reading it whole could
// exhaust memory.
constexpr size_t kMaxSaveBytes = 64u * 1024u * 1024u;

// The save must stay inside the data folder whatever the field says.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

std::string Stamp(brindle::DateTime t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02dT%02d%02d%02d", t.year(), t.month(), t.day(), t.hour(),
                  t.minute(), t.second());
    return buf;
}

}  // namespace

SaveSystem::SaveSystem() : localizeCityName([](const std::string& name) { return name; }) {}

void SaveSystem::ComputePath() {
    if (!IsPlainFileName(filename)) {
        Log::Error(Format("SaveSystem: '{0}' is not a plain file name; saving as '{1}' instead", filename,
                          kDefaultFilename));
        filename = kDefaultFilename;
    }
    path = brindle::PersistentData::Combine(filename);
    if (path != lastGoodPath_) {
        // What we knew about the old file says nothing about this one.
        lastGood_.reset();
        lastGoodStamp_.reset();
        backupHoldsLastGood_ = false;
        mainNeedsSetAside_ = false;
        lastGoodPath_ = path;
    }
}

GameData SaveSystem::FreshRecord() const {
    if (!economyDesignData) {
        Log::Error("SaveSystem: no economy data; the fresh town starts without coins or diamonds");
        return GameData::Fresh(EconomyDesignData{});
    }
    return GameData::Fresh(*economyDesignData);
}

std::optional<std::string> SaveSystem::SetAside(const std::string& file, const std::string& suffix) const {
    const std::string base = file + suffix + Stamp(brindle::DateTime::Now());
    std::string target = base;
    for (int n = 2; AtomicFile::Exists(target); ++n) {
        if (n > 1000) return std::nullopt;
        target = base + "-" + std::to_string(n);
    }
    if (!AtomicFile::Move(file, target)) return std::nullopt;
    return target;
}

std::optional<GameData> SaveSystem::ReadRecord(const std::string& file, std::vector<uint8_t>& bytes,
                                               std::string& bad, bool& present, int32_t& newer) const {
    newer = 0;
    present = AtomicFile::Exists(file);
    if (!present) return std::nullopt;
    auto raw = AtomicFile::Read(file);
    if (!raw) {
        bad = "it could not be read";
        return std::nullopt;
    }
    if (raw->size() > kMaxSaveBytes) {
        bad = Format("it is {0} bytes long, far more than any town record", raw->size());
        return std::nullopt;
    }
    GameData data;
    std::string error;
    if (!DecodeGameData(*raw, data, error)) {
        bad = error;
        return std::nullopt;
    }
    if (data.gameVersion > GameData::kCurrentVersion) {
        // Fields this release does not know would be lost by writing it again.
        newer = data.gameVersion;
        bad = Format("it was written by a newer version of the game (record version {0})", newer);
        return std::nullopt;
    }
    GameDataCheck check;
    if (!check.Apply(data)) {
        bad = "not a town this game can show: " + check.unusable;
        return std::nullopt;
    }
    for (const std::string& note : check.clamped) Log::Warning(Format("SaveSystem: '{0}': {1}", file, note));
    bytes = std::move(*raw);
    return data;
}

GameData SaveSystem::Load() {
    ComputePath();
    std::vector<uint8_t> bytes;
    std::string whyMain;
    bool mainPresent = false;
    int32_t mainNewer = 0;
    mainNeedsSetAside_ = false;
    newerVersion_ = 0;
    if (auto data = ReadRecord(path, bytes, whyMain, mainPresent, mainNewer)) {
        // The next save replaces the backup: a newer release's record there is kept apart first.
        std::vector<uint8_t> unused;
        std::string why;
        bool present = false;
        int32_t backupNewer = 0;
        if (!ReadRecord(backupPath(), unused, why, present, backupNewer) && backupNewer) {
            auto aside = SetAside(backupPath(), Format("{0}{1}-", kNewerSuffix, backupNewer));
            Log::Warning(Format("SaveSystem: the backup '{0}' was written by a newer version of the game{1}",
                                backupPath(), aside ? "; it was kept as '" + *aside + "'" : std::string()));
        }
        lastGood_ = std::move(bytes);
        lastGoodStamp_ = AtomicFile::Stamp(path);
        backupHoldsLastGood_ = false;
        lastLoadSource_ = LoadSource::File;
        return std::move(*data);
    }

    // The main file is missing or unusable. A missing file with no backup is a first run (or a
    // reset) and needs no word; everything else is reported.
    const std::string backup = backupPath();
    std::string whyBackup;
    bool backupPresent = false;
    int32_t backupNewer = 0;
    std::optional<GameData> fromBackup = ReadRecord(backup, bytes, whyBackup, backupPresent, backupNewer);
    if (!fromBackup && (mainNewer || backupNewer)) {
        // The only record there is belongs to a newer release: every file stays as it is, and
        // this run saves nothing, so that release finds it again untouched.
        newerVersion_ = mainNewer ? mainNewer : backupNewer;
        lastGood_.reset();
        lastGoodStamp_.reset();
        backupHoldsLastGood_ = false;
        lastLoadSource_ = LoadSource::Fresh;
        Log::Warning(
            Format("SaveSystem: '{0}' was written by a newer version of the game (record version {1}); "
                   "it is kept as it is, a fresh town is played and nothing is saved",
                   mainNewer ? path : backup, newerVersion_));
        return FreshRecord();
    }

    std::string story;
    bool mainSetAside = !mainPresent;
    if (mainNewer) {
        auto aside = SetAside(path, Format("{0}{1}-", kNewerSuffix, mainNewer));
        mainSetAside = aside.has_value();
        mainNeedsSetAside_ = !mainSetAside;
        story = aside ? Format(
                            "the save file '{0}' was written by a newer version of the game (record version "
                            "{1}); it was kept as '{2}'",
                            path, mainNewer, *aside)
                      : Format(
                            "the save file '{0}' was written by a newer version of the game and could not be "
                            "set aside",
                            path);
    } else if (mainPresent) {
        auto aside = SetAside(path, kCorruptSuffix);
        mainSetAside = aside.has_value();
        mainNeedsSetAside_ = !mainSetAside;
        story = aside ? Format("the save file '{0}' could not be used ({1}); it was kept as '{2}'", path,
                               whyMain, *aside)
                      : Format("the save file '{0}' could not be used ({1}) and could not be set aside", path,
                               whyMain);
    } else {
        story = Format("the save file '{0}' is missing", path);
    }

    if (auto& data = fromBackup) {
        // Put the backup back as the save file, so the town survives even if nothing is saved
        // before the next start. A bad file that could not be set aside is not overwritten.
        std::string restored;
        lastGoodStamp_.reset();
        if (mainSetAside) {
            if (auto written = AtomicFile::Write(path, std::span<const uint8_t>(bytes)); written) {
                restored = " and restored as the save file";
                lastGoodStamp_ = AtomicFile::Stamp(path);
            } else {
                restored = " (restoring it as the save file failed: " + written.error + ")";
            }
        }
        Log::Warning(
            Format("SaveSystem: {0}; the backup '{1}' was used instead{2}", story, backup, restored));
        lastGood_ = std::move(bytes);
        backupHoldsLastGood_ = true;
        lastLoadSource_ = LoadSource::Backup;
        return std::move(*data);
    }

    lastGood_.reset();
    lastGoodStamp_.reset();
    backupHoldsLastGood_ = false;
    lastLoadSource_ = LoadSource::Fresh;
    if (!mainPresent && !backupPresent) return FreshRecord();

    std::string backupStory = "there is no backup";
    if (backupPresent) {
        auto aside = SetAside(backup, kCorruptSuffix);
        backupStory = aside ? Format("the backup '{0}' could not be used either ({1}); it was kept as '{2}'",
                                     backup, whyBackup, *aside)
                            : Format("the backup '{0}' could not be used either ({1})", backup, whyBackup);
    }
    Log::Warning(Format("SaveSystem: {0}; {1}; a fresh town was started", story, backupStory));
    return FreshRecord();
}

void SaveSystem::Failed(SaveProblem problem) {
    if (problem_ == SaveProblem::None) ++failureStreaks_;
    problem_ = problem;
}

namespace {
SaveSystem::SaveProblem ProblemOf(int code) {
    switch (code) {
        case ENOSPC:
        case EDQUOT:
            return SaveSystem::SaveProblem::DeviceFull;
        case EROFS:
        case EACCES:
        case EPERM:
            return SaveSystem::SaveProblem::ReadOnly;
        default:
            return SaveSystem::SaveProblem::Other;
    }
}
}  // namespace

bool SaveSystem::Save(GameData& saveData) {
    ComputePath();
    if (newerVersion_) {
        Log::Error(
            Format("SaveSystem: not saving: '{0}' holds a town of a newer version of the game (record "
                   "version {1}), which this version must not write over",
                   AtomicFile::Exists(path) ? path : backupPath(), newerVersion_));
        Failed(SaveProblem::NewerVersion);
        return false;
    }
    saveData.lastSaveTime = brindle::DateTime::Now();
    std::vector<uint8_t> bytes = EncodeGameData(saveData);

    // The file about to be replaced is either known to be good (and goes to the backup) or is set
    // aside first: a save never overwrites the only copy of a town, not even a damaged one.
    if (mainNeedsSetAside_ && AtomicFile::Exists(path)) {
        auto aside = SetAside(path, kCorruptSuffix);
        if (!aside) {
            Log::Error(
                Format("SaveSystem: not saving: the damaged save file '{0}' still cannot be set aside, so "
                       "writing over it would lose it",
                       path));
            Failed(SaveProblem::Other);
            return false;
        }
        Log::Warning(
            Format("SaveSystem: the damaged save file '{0}' was kept as '{1}' before saving", path, *aside));
    }
    mainNeedsSetAside_ = false;
    if (!lastGood_) {
        std::vector<uint8_t> old;
        std::string why;
        bool present = false;
        int32_t newer = 0;
        if (ReadRecord(path, old, why, present, newer)) {
            lastGood_ = std::move(old);
            lastGoodStamp_ = AtomicFile::Stamp(path);
            backupHoldsLastGood_ = false;
        } else if (present) {
            auto aside = SetAside(path, kCorruptSuffix);
            if (!aside) {
                Log::Error(Format(
                    "SaveSystem: not saving: the save file '{0}' could not be used ({1}) and could not "
                    "be set aside, so writing over it would lose it",
                    path, why));
                Failed(SaveProblem::Other);
                return false;
            }
            Log::Warning(
                Format("SaveSystem: the save file '{0}' could not be used ({1}); it was kept as '{2}' "
                       "before saving",
                       path, why, *aside));
        }
    }
    if (lastGood_ && !backupHoldsLastGood_) backupHoldsLastGood_ = BackUpLastGood();
    if (auto written = AtomicFile::Write(path, std::span<const uint8_t>(bytes)); !written) {
        Log::Error("SaveSystem: could not save the town: " + written.error + "; the previous save is kept");
        Failed(ProblemOf(written.code));
        return false;
    }
    lastGood_ = std::move(bytes);
    lastGoodStamp_ = AtomicFile::Stamp(path);
    backupHoldsLastGood_ = false;
    problem_ = SaveProblem::None;
    return true;
}

bool SaveSystem::BackUpLastGood() {
    // The save file holds the last good record: giving it the backup's name as well costs no
    // durable write of its own, and the save's rename then leaves the backup holding it.
    if (lastGoodStamp_ && AtomicFile::LinkOver(path, backupPath(), *lastGoodStamp_)) return true;
    // No hard links on this file system, or the file is not the one known good: its bytes.
    if (auto written = AtomicFile::Write(backupPath(), std::span<const uint8_t>(*lastGood_)); !written) {
        // The older backup (if any) is still whole, and the save keeps one good copy.
        Log::Warning("SaveSystem: could not update the backup: " + written.error);
        return false;
    }
    return true;
}

void SaveSystem::ResetSave() {
    ComputePath();
    if (newerVersion_) {
        Log::Warning(
            "SaveSystem: not resetting: the save belongs to a newer version of the game and is kept");
        return;
    }
    AtomicFile::Remove(path);
    AtomicFile::Remove(backupPath());
    lastGood_.reset();
    lastGoodStamp_.reset();
    backupHoldsLastGood_ = false;
    mainNeedsSetAside_ = false;
}

void SaveSystem::UpdateSaveFileAfterGameUpdate() {
    // Saves cut off by a crash or a power cut leave their temporary files behind; without this
    // they would pile up, one per interrupted save.
    ComputePath();
    AtomicFile::RemoveStaleTemporaries(path);
    AtomicFile::RemoveStaleTemporaries(backupPath());
    GameData data = Load();
    // Only older records: a newer one never reaches here (Load keeps it apart).
    if (data.gameVersion < GameData::kCurrentVersion) {
        data.gameVersion = GameData::kCurrentVersion;
        // Players of older releases skip the tutorial that came with this one.
        if (!data.tutorialFinished) {
            data.tutorialStage = 9;
            data.tutorialFinished = true;
        }
        data.localizedCityName = localizeCityName ? localizeCityName(data.cityname) : data.cityname;
        data.mowingTutorialFinished = false;
        data.specialBuildings = std::map<int32_t, int32_t>{};
        Save(data);
    }
    if (data.vadezizuzuCollection.size() != GameData::kVadezizuzuRows) {
        Log::Error("STARY SAVE!");
        std::vector<GameData::Row> rows(GameData::kVadezizuzuRows);
        // Without a finished tutorial the rows stay null; the tutorial's start fills them.
        if (data.tutorialFinished) {
            for (size_t i = 0; i < rows.size(); ++i)
                rows[i] = i < data.vadezizuzuCollection.size() ? data.vadezizuzuCollection[i]
                                                               : std::vector<int32_t>(4, 0);
        }
        data.vadezizuzuCollection = std::move(rows);
        Save(data);
    }
    if (data.rewardedCityLvl < 1) {
        // Written before claimed level-up rewards were kept: the levels reached so far count as
        // rewarded, so no reward is paid twice.
        data.rewardedCityLvl = std::max(1, data.cityLvl);
        Save(data);
    }
}

void SaveSystem::Update() {
    using brindle::Input;
    if (Input::GetKey("a") && Input::GetKey("s") && Input::GetKey("e") && Input::GetKey("r")) ResetSave();
}
