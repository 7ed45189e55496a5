// A save killed after each file-system call it makes (for the backup and for the save file),
// then loaded by a fresh process: the load gives the old record or the new one, never anything
// else, the backup holds the record before it, and no temporary file of the interrupted save
// survives that start.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/persistent_data.h"
#include "town/game_data_codec.h"
#include "town/save_system.h"
#include "town_test_support.h"

using brindle::AtomicFile;

namespace {

int g_killAfter = 0;
int g_calls = 0;
std::vector<AtomicFile::Step>* g_steps = nullptr;

void CountAndMaybeDie(AtomicFile::Step step, const std::string&) {
    if (g_steps) g_steps->push_back(step);
    if (++g_calls == g_killAfter) ::kill(::getpid(), SIGKILL);
}

class SaveCrashTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(brindle::PersistentData::SetPath(dir.path())); }
    void TearDown() override {
        AtomicFile::SetStepHookForTesting(nullptr);
        brindle::PersistentData::ResetForTesting();
    }

    SaveSystem* NewSaveSystem() {
        auto* s = brindle::Node::Create("SaveSystem")->AddComponent<SaveSystem>();
        s->economyDesignData = economy;
        return s;
    }
    static GameData Record(float gold) {
        GameData d;
        d.gold = gold;
        d.tutorialFinished = true;
        d.tutorialStage = 9;
        d.vadezizuzuCollection.assign(GameData::kVadezizuzuRows, std::vector<int32_t>{0, 0, 0, 0});
        return d;
    }
    // Runs `body` in a child process and returns its exit code, or -signal when killed.
    static int InChild(const std::function<int()>& body) {
        pid_t pid = ::fork();
        if (pid == 0) ::_exit(body());
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

    brindle::Engine engine;
    town_test::TempDir dir;
    town_test::FrozenClock clock{brindle::DateTime::FromCivil(2026, 3, 1, 10, 0, 0)};
    std::shared_ptr<EconomyDesignData> economy = town_test::TestEconomy();
};

// How the previous save becomes the backup: renamed in as a second name of the file where the
// file system has hard links, copied where it has none.
struct CrashCase {
    const char* name;
    bool hardLinks;
};

class SaveCrashStepsTest : public SaveCrashTest, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(SaveCrashStepsTest, EveryLoadAfterAKilledSaveGivesTheOldRecordOrTheNewOne) {
    using Step = AtomicFile::Step;
    const CrashCase c = GetParam();
    // The old state: save file 200 coins, backup 100.
    GameData r = Record(100);
    ASSERT_TRUE(NewSaveSystem()->Save(r));
    r.gold = 200;
    ASSERT_TRUE(NewSaveSystem()->Save(r));
    const auto oldMain = town_test::ReadBytes(dir.file("BrindleSave.bsv"));
    const auto oldBackup = town_test::ReadBytes(dir.file("BrindleSave.bsv.bak"));
    auto saveThreeHundred = [&] {
        if (!c.hardLinks) AtomicFile::SetFaultForTesting(Step::Link);
        SaveSystem* s = NewSaveSystem();
        GameData loaded = s->Load();
        loaded.gold = 300;
        return s->Save(loaded);
    };

    // The calls of one save, in order: the backup is in place before the save file is replaced.
    std::vector<Step> steps;
    {
        g_steps = &steps;
        AtomicFile::SetStepHookForTesting(CountAndMaybeDie);
        ASSERT_TRUE(saveThreeHundred());
        AtomicFile::SetStepHookForTesting(nullptr);
        g_steps = nullptr;
    }
    const std::vector<Step> oneFile = {Step::OpenTemp, Step::Write,  Step::Sync,
                                       Step::Close,    Step::Rename, Step::SyncDir};
    std::vector<Step> expected;
    if (c.hardLinks)
        expected = {Step::Link, Step::RenameLink};
    else
        expected = oneFile;
    expected.insert(expected.end(), oneFile.begin(), oneFile.end());
    ASSERT_EQ(steps, expected) << "the backup (linked or copied), then the save file: temporary, write, "
                                  "fsync, close, rename, folder fsync";
    const int saveRenamed = static_cast<int>(expected.size()) - 1;  // the save file's rename

    for (int n = 1; n <= static_cast<int>(steps.size()); ++n) {
        // Removed first: a save killed after its link leaves both names on one file.
        for (const char* name : {"BrindleSave.bsv", "BrindleSave.bsv.bak"})
            std::filesystem::remove(dir.file(name));
        town_test::WriteBytes(dir.file("BrindleSave.bsv"), oldMain);
        town_test::WriteBytes(dir.file("BrindleSave.bsv.bak"), oldBackup);
        const int killed = InChild([&] {
            g_calls = 0;
            g_killAfter = n;
            AtomicFile::SetStepHookForTesting(CountAndMaybeDie);
            saveThreeHundred();
            return 3;  // not killed: the save made fewer calls than expected
        });
        ASSERT_EQ(killed, -SIGKILL) << "after call " << n;

        // The next start, in a fresh process: what it plays, and what its backup holds.
        const int found = InChild([&] {
            SaveSystem* s = NewSaveSystem();
            s->UpdateSaveFileAfterGameUpdate();
            const GameData loaded = s->Load();
            for (const auto& name : std::filesystem::directory_iterator(dir.path()))
                if (name.path().filename().string().find(".tmp-") != std::string::npos) return 1;
            const auto backup = town_test::ReadBytes(dir.file("BrindleSave.bsv.bak"));
            GameData kept;
            std::string error;
            if (!DecodeGameData(backup, kept, error)) return 2;
            return static_cast<int>(loaded.gold) / 100 * 10 + static_cast<int>(kept.gold) / 100;
        });
        ASSERT_NE(found, 1) << "after call " << n << " a stale temporary file survived the next start";
        ASSERT_NE(found, 2) << "after call " << n << " the backup is not a record";
        const int played = found / 10;
        const int backup = found % 10;
        EXPECT_TRUE(played == 2 || played == 3)
            << "after call " << n << " of the save the next start read a record of " << played * 100
            << " coins";
        // The previous good record always survives: beside the new one, the old one is kept.
        if (played == 3) {
            EXPECT_EQ(backup, 2) << "after call " << n;
        } else {
            EXPECT_TRUE(backup == 1 || backup == 2) << "after call " << n;
        }
        // Once the save file has been renamed into place, only the new record can be read.
        if (n >= saveRenamed) {
            EXPECT_EQ(played, 3) << "after call " << n;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Backups, SaveCrashStepsTest,
                         ::testing::Values(CrashCase{"Linked", true},
                                           CrashCase{"CopiedWithoutHardLinks", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
