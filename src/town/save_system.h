// Owns the town's save file: loads the record at start, writes it whole on demand, deletes it
// on a reset and upgrades records written by older releases. Every write is atomic and the
// previous good save is kept as one backup, so a damaged file never costs the player's town.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/storage/atomic_file.h"
#include "town/economy_design_data.h"
#include "town/game_data.h"

class SaveSystem : public brindle::Component {
public:
    // Where the record returned by the last Load came from.
    enum class LoadSource { Fresh, File, Backup };
    // Why saves are failing; None while they succeed.
    enum class SaveProblem { None, DeviceFull, ReadOnly, NewerVersion, Other };

    std::string filename = "BrindleSave.bsv";
    std::string path;  // the last full path computed

    // Starting coins and diamonds of a fresh record; shared with the town controller.
    std::shared_ptr<const EconomyDesignData> economyDesignData;
    // Turns the city name into its localised form for the migration; the plain name until the
    // localisation code installs its own.
    std::function<std::string(const std::string&)> localizeCityName;

    SaveSystem();

    // The stored record. No file: a fresh record. A file that cannot be read or is not a
    // GameData is renamed aside ("<file>.corrupt-<time>") and the backup is used when it is
    // good (and restored as the save file), else a fresh record; a warning says which.
    // A record written by a newer release is never rewritten: the file is renamed aside
    // ("<file>.newer-<version>-<time>") and the backup used when that is good and not newer;
    // otherwise every file stays as it is, a fresh town is played and nothing is saved.
    GameData Load();
    // Stamps lastSaveTime and writes the record. The previous good save becomes the backup first
    // (the file itself under the backup's name where hard links work, else a copy of its bytes).
    // A failed write is logged with its reason, leaves the old file in place and returns false.
    bool Save(GameData& saveData);
    // Deletes the save file and its backup; files set aside as corrupt are kept, and so is a
    // newer release's save that this one cannot save over. The record in memory is not touched.
    void ResetSave();
    // Run once at town start before the record is loaded for use: upgrades records of older
    // releases and repairs the encyclopedia's row count.
    void UpdateSaveFileAfterGameUpdate();

    // Holding A, S, E and R together resets the save (a development shortcut).
    void Update() override;

    LoadSource lastLoadSource() const { return lastLoadSource_; }
    // Saves failing in a row form a streak: its problem, and how many streaks have begun (a
    // notice shows once per streak; a save that succeeds ends it).
    SaveProblem saveProblem() const { return problem_; }
    int failureStreaks() const { return failureStreaks_; }
    std::string backupPath() const { return path + kBackupSuffix; }

    static constexpr const char* kBackupSuffix = ".bak";
    static constexpr const char* kCorruptSuffix = ".corrupt-";
    static constexpr const char* kNewerSuffix = ".newer-";

private:
    void ComputePath();
    GameData FreshRecord() const;
    // Renames a bad file aside under a name that does not exist yet; returns the new path, or
    // nothing when the rename failed.
    std::optional<std::string> SetAside(const std::string& file, const std::string& suffix) const;
    // Reads and decodes one file; nullopt when it is missing. `bad` says why a present file
    // could not be used; `newer` is the version of a record written by a newer release (which
    // is not returned either), 0 otherwise.
    std::optional<GameData> ReadRecord(const std::string& file, std::vector<uint8_t>& bytes, std::string& bad,
                                       bool& present, int32_t& newer) const;
    void Failed(SaveProblem problem);
    // Makes the backup hold lastGood_ before the save file is replaced; false when it could not.
    bool BackUpLastGood();

    LoadSource lastLoadSource_ = LoadSource::Fresh;
    // The bytes of the last save or load known to be good, for the backup of the next save.
    std::optional<std::vector<uint8_t>> lastGood_;
    // The save file's version when it held lastGood_, so that exactly that file is linked as the
    // backup; nothing when the file may hold something else.
    std::optional<brindle::FileStamp> lastGoodStamp_;
    std::string lastGoodPath_;
    bool backupHoldsLastGood_ = false;
    // The save file is damaged but could not be renamed aside at load; a save must not replace it.
    bool mainNeedsSetAside_ = false;
    // The only record is a newer release's (its version): nothing may be saved over it.
    int32_t newerVersion_ = 0;
    SaveProblem problem_ = SaveProblem::None;
    int failureStreaks_ = 0;
};
