// The same seed, wall clock and driver script give the same game, byte for byte: every file a
// headless run writes (the record dumped twice, screenshots, the log) is the same in two runs of
// the built game side by side. The start moment is an input like the seed (--clock); everything
// after it moves with the frames only, so any difference is nondeterminism in the game.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

extern char** environ;

namespace {

// Played after a new player's whole path: taps here and there, a drag, a wall-clock jump, the
// record dumped, a restart, more play, then everything written out.
constexpr const char* kMorePlay = R"(
press build.close
wait 0.5
tap 540 1200
wait 1.3
tap 300 700
frames 45
drag 540 1400 540 600 0.8
wait 2
clock +600
wait 1.5
dump-state before_restart.json
restart
frames 90
tap 800 900
wait 3
tap-node HouseSlot/1
wait 0.7
screenshot end.png
dump-state end.json
log run.log
)";

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every file under `dir`, by its relative name.
std::map<std::string, std::string> Files(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out[fs::relative(e.path(), dir).string()] = ReadFile(e.path());
    return out;
}

class DeterminismTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("brindle_determinism_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        const fs::path newPlayer =
            fs::path(BRINDLE_ASSETS_DIR).parent_path() / "tests/scenarios/new_player.txt";
        const std::string played = ReadFile(newPlayer);
        ASSERT_FALSE(played.empty()) << newPlayer;
        script = root / "script.txt";
        std::ofstream(script) << played << kMorePlay;
    }
    void TearDown() override { fs::remove_all(root); }

    // Starts the built game headless on a fresh data folder of its own.
    pid_t Start(const std::string& name, int seed) {
        const fs::path out = root / name / "out";
        fs::create_directories(out);
        std::vector<std::string> args = {std::string(BRINDLE_TEST_BINARY_DIR) + "/brindle",
                                         "--headless",
                                         "--seed",
                                         std::to_string(seed),
                                         "--clock",
                                         "2027-03-01T10:00:00",
                                         "--script",
                                         script.string(),
                                         "--data-dir",
                                         (root / name / "data").string(),
                                         "--fresh-data",
                                         "--out-dir",
                                         out.string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string console = (root / name / "console.txt").string();
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, console.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        pid_t pid = -1;
        const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(rc, 0) << "could not start " << argv[0];
        return rc == 0 ? pid : -1;
    }
    // Waits for the run and checks that its script went through.
    void Finish(pid_t pid, const std::string& name) {
        ASSERT_GT(pid, 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << " failed:\n"
                                                                   << ReadFile(root / name / "console.txt");
    }

    fs::path root, script;
};

TEST_F(DeterminismTest, TheSameSeedAndScriptWriteTheSameFiles) {
    const pid_t a = Start("a", 7), b = Start("b", 7), other = Start("other", 8);
    Finish(a, "a");
    Finish(b, "b");
    Finish(other, "other");
    const auto first = Files(root / "a" / "out"), second = Files(root / "b" / "out");
    ASSERT_TRUE(first.count("end.json") && first.count("before_restart.json") && first.count("end.png") &&
                first.count("run.log"));
    std::vector<std::string> names, second_names;
    for (const auto& [name, bytes] : first) names.push_back(name);
    for (const auto& [name, bytes] : second) second_names.push_back(name);
    ASSERT_EQ(names, second_names);
    for (const auto& [name, bytes] : first) EXPECT_TRUE(bytes == second.at(name)) << name << " differs";

    // The comparison sees what the seed decides: another seed gives another league table.
    EXPECT_NE(ReadFile(root / "other" / "out" / "end.json"), first.at("end.json"));
}

}  // namespace
