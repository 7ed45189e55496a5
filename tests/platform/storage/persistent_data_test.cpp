/*
 * Checks how the folder for saved data is chosen: an explicit path is created with its missing
 * parents, a path that fails leaves the earlier one in force, and with no path set a per-user
 * folder is used. The choice is process-wide state, so the fixture resets it before and after each
 * test.
 */
#include "platform/storage/persistent_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/engine/log.h"
#include "platform/storage/atomic_file.h"
#include "support/temp_dir.h"

using namespace brindle;
using brindle::testing::TempDir;

namespace {

class PersistentDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::ClearCapture();
        PersistentData::ResetForTesting();
    }
    void TearDown() override { PersistentData::ResetForTesting(); }
    TempDir dir;
};

TEST_F(PersistentDataTest, SetPathCreatesTheFolderAndCombineJoinsNames) {
    const std::string nested = dir.file("a/b/data") + "/";
    ASSERT_TRUE(PersistentData::SetPath(nested));
    EXPECT_EQ(PersistentData::Path(), dir.file("a/b/data")) << "no trailing separator";
    EXPECT_TRUE(std::filesystem::is_directory(PersistentData::Path()));
    EXPECT_EQ(PersistentData::Combine("BrindleSave.bsv"), dir.file("a/b/data/BrindleSave.bsv"));
}

TEST_F(PersistentDataTest, FolderThatCannotBeCreatedIsReportedAndTheOldOneKept) {
    ASSERT_TRUE(PersistentData::SetPath(dir.path()));
    // A plain file now holds this name, so a folder can be made neither at that path nor below it.
    ASSERT_TRUE(AtomicFile::Write(dir.file("file"), std::string_view("x")).ok);

    EXPECT_FALSE(PersistentData::SetPath(dir.file("file")));
    EXPECT_FALSE(PersistentData::SetPath(dir.file("file/below")));
    EXPECT_FALSE(PersistentData::SetPath(""));
    EXPECT_EQ(Log::Count("cannot be created"), 3);
    EXPECT_TRUE(Log::Contains(dir.file("file/below")));
    EXPECT_EQ(PersistentData::Path(), dir.path());
}

TEST_F(PersistentDataTest, DefaultIsTheCreatedPerUserFolder) {
    // SDL follows the XDG rules on Linux, so the test can point it at its own folder.
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied, because the setenv below may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    const std::string path = PersistentData::Path();
    if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");

    EXPECT_EQ(path, dir.file("Brindle/Brindle"));
    EXPECT_TRUE(std::filesystem::is_directory(path));
    // The variable has its old value again by now, so an equal path shows that the first answer
    // was remembered.
    EXPECT_EQ(PersistentData::Path(), path) << "chosen once";
}

}  // namespace
