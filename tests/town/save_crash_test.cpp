// A save killed after each file-system call it makes (for the backup and for the save file),
// then loaded by a fresh process: the load gives the old record or the new one, never anything
// else, and no temporary file of the interrupted save survives that start.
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

TEST_F(SaveCrashTest, EveryLoadAfterAKilledSaveGivesTheOldRecordOrTheNewOne) {
    using Step = AtomicFile::Step;
    // The old state: save file 200 coins, backup 100.
    GameData r = Record(100);
    ASSERT_TRUE(NewSaveSystem()->Save(r));
    r.gold = 200;
    ASSERT_TRUE(NewSaveSystem()->Save(r));
    const auto oldMain = town_test::ReadBytes(dir.file("BrindleSave.bsv"));
    const auto oldBackup = town_test::ReadBytes(dir.file("BrindleSave.bsv.bak"));

    // The calls of one save, in order: the backup is written whole before the save file.
    std::vector<Step> steps;
    {
        g_steps = &steps;
        AtomicFile::SetStepHookForTesting(CountAndMaybeDie);
        SaveSystem* s = NewSaveSystem();
        GameData loaded = s->Load();
        loaded.gold = 300;
        ASSERT_TRUE(s->Save(loaded));
        AtomicFile::SetStepHookForTesting(nullptr);
        g_steps = nullptr;
    }
    const std::vector<Step> oneFile = {Step::OpenTemp, Step::Write,  Step::Sync,
                                       Step::Close,    Step::Rename, Step::SyncDir};
    std::vector<Step> expected = oneFile;
    expected.insert(expected.end(), oneFile.begin(), oneFile.end());
    ASSERT_EQ(steps, expected) << "each file: temporary, write, fsync, close, rename, folder fsync";

    for (int n = 1; n <= static_cast<int>(steps.size()); ++n) {
        town_test::WriteBytes(dir.file("BrindleSave.bsv"), oldMain);
        town_test::WriteBytes(dir.file("BrindleSave.bsv.bak"), oldBackup);
        const int killed = InChild([&] {
            g_calls = 0;
            g_killAfter = n;
            AtomicFile::SetStepHookForTesting(CountAndMaybeDie);
            SaveSystem* s = NewSaveSystem();
            GameData loaded = s->Load();
            loaded.gold = 300;
            s->Save(loaded);
            return 3;  // not killed: the save made fewer calls than expected
        });
        ASSERT_EQ(killed, -SIGKILL) << "after call " << n;

        // The next start, in a fresh process.
        const int gold = InChild([&] {
            SaveSystem* s = NewSaveSystem();
            s->UpdateSaveFileAfterGameUpdate();
            const GameData loaded = s->Load();
            for (const auto& name : std::filesystem::directory_iterator(dir.path()))
                if (name.path().filename().string().find(".tmp-") != std::string::npos) return 1;
            return static_cast<int>(loaded.gold) / 100;
        });
        EXPECT_TRUE(gold == 2 || gold == 3)
            << "after call " << n << " of the save the next start read "
            << (gold == 1 ? "a folder with a stale temporary file"
                          : "a record of " + std::to_string(gold * 100) + " coins");
        // Once the save file has been renamed into place, only the new record can be read.
        if (n >= 11) {
            EXPECT_EQ(gold, 3) << "after call " << n;
        }
    }
}

}  // namespace
