/*
 * Tests whole-file replacement on disk: whether a write succeeds, is cut short or fails, the path
 * must not end up with a partial version. Write() builds the new content under a temporary name
 * and renames it over the target; LinkOver() does the same with a second link to an existing file,
 * so a backup can share the save file's bytes. Faults and hooks are set on AtomicFile itself, not
 * on one call, and a fault is used up once it fires. Many tests also list the folder, since a
 * leftover temporary is as much a failure as wrong content.
 */
#include "platform/storage/atomic_file.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "support/temp_dir.h"

using namespace brindle;
using brindle::testing::TempDir;

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    // The armed fault is static state; a test that stops before using it up would otherwise hand
    // it to the next one.
    void TearDown() override { AtomicFile::SetFaultForTesting(AtomicFile::Step::None); }
    TempDir dir;
};

TEST_F(AtomicFileTest, WriteReplacesContentAndReadsBackExactBytes) {
    const std::string path = dir.file("save.bin");
    // Holds 0, 255, line feed and carriage return: bytes that string handling or text conversion
    // could cut short or change.
    const std::vector<uint8_t> first{0, 1, 2, 255, 0, 10, 13};
    ASSERT_TRUE(AtomicFile::Write(path, first).ok);
    EXPECT_EQ(AtomicFile::Read(path), first);

    // A shorter file over a longer one must not keep the old tail.
    ASSERT_TRUE(AtomicFile::Write(path, std::string_view("ab")).ok);
    EXPECT_EQ(AtomicFile::ReadText(path), "ab");

    ASSERT_TRUE(AtomicFile::Write(path, std::string_view()).ok);
    auto empty = AtomicFile::Read(path);
    ASSERT_TRUE(empty.has_value()) << "an empty file is a file, not a missing one";
    EXPECT_TRUE(empty->empty());

    // 3 MiB and 17 bytes, 3,145,745 in all, so the size is no round multiple of a block, and the
    // single 'y' shows up a piece put in the wrong place.
    std::string big(3 * 1024 * 1024 + 17, 'x');
    big[12345] = 'y';
    ASSERT_TRUE(AtomicFile::Write(path, big).ok);
    EXPECT_EQ(AtomicFile::ReadText(path), big);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"save.bin"}) << "no temporary left behind";
}

// One interruption: the step that fails, how many bytes a write gets out before it does, and which
// version should be found afterwards.
struct FaultCase {
    AtomicFile::Step step;
    size_t afterBytes;
    bool newFileExpected;  // the fault comes after the rename
};

// Adds the parameter to the plain fixture and keeps its folder and its clearing of faults.
class AtomicFileFaultTest : public AtomicFileTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(AtomicFileFaultTest, InterruptedWriteLeavesOneCompleteFileAndReportsIt) {
    const FaultCase c = GetParam();
    const std::string path = dir.file("BrindleSave.bsv");
    // The texts differ in letter and length, 5000 against 7003, so a mix of the two or a cut-off
    // new text matches neither. A fault after 4096 bytes falls inside the new text.
    const std::string oldText(5000, 'o');
    const std::string newText = std::string(7000, 'n') + "end";
    ASSERT_TRUE(AtomicFile::Write(path, oldText).ok);

    AtomicFile::SetFaultForTesting(c.step, c.afterBytes);
    WriteResult r = AtomicFile::Write(path, newText);

    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(path), std::string::npos) << "the message names the file: " << r.error;
    // Up to and including the rename step the old file must still stand. SyncDir comes after the
    // rename, so the new text is in place although the write reports failure: `ok` being false
    // does not prove that the old content is there.
    EXPECT_EQ(AtomicFile::ReadText(path), c.newFileExpected ? newText : oldText);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"BrindleSave.bsv"}) << "the temporary is removed";

    // The fault is spent: the next write goes through in full.
    ASSERT_TRUE(AtomicFile::Write(path, std::string_view("after")).ok);
    EXPECT_EQ(AtomicFile::ReadText(path), "after");
}

INSTANTIATE_TEST_SUITE_P(EachStep, AtomicFileFaultTest,
                         ::testing::Values(FaultCase{AtomicFile::Step::OpenTemp, 0, false},
                                           FaultCase{AtomicFile::Step::Write, 0, false},
                                           FaultCase{AtomicFile::Step::Write, 4096, false},
                                           FaultCase{AtomicFile::Step::Sync, 0, false},
                                           FaultCase{AtomicFile::Step::Close, 0, false},
                                           FaultCase{AtomicFile::Step::Rename, 0, false},
                                           FaultCase{AtomicFile::Step::SyncDir, 0, true}),
                         [](const auto& info) {
                             // gtest demands a distinct name for each case. The byte count keeps
                             // the two Write rows apart: one ends in After0, the other in
                             // After4096.
                             return std::string(AtomicFile::StepName(info.param.step)) + "After" +
                                    std::to_string(info.param.afterBytes);
                         });

TEST_F(AtomicFileTest, FailedFirstWriteCreatesNoFile) {
    const std::string path = dir.file("prefs.json");
    // Three of the ten bytes go out before the fault. With no earlier version to keep, the path
    // must stay absent rather than hold "012".
    AtomicFile::SetFaultForTesting(AtomicFile::Step::Write, 3);
    WriteResult r = AtomicFile::Write(path, std::string_view("0123456789"));
    EXPECT_FALSE(r.ok);
    // The start of the system's message for ENOSPC, so the simulated fault reads like a full disk.
    EXPECT_NE(r.error.find("No space left"), std::string::npos) << r.error;
    EXPECT_FALSE(AtomicFile::Exists(path)) << "a torn three-byte file must not appear";
    EXPECT_TRUE(dir.entries().empty());
}

TEST_F(AtomicFileTest, RealFailuresAreReportedAndLeaveNothingBehind) {
    // The folder does not exist: nothing can be created.
    WriteResult missing = AtomicFile::Write(dir.file("nope/save.bin"), std::string_view("x"));
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("nope/save.bin"), std::string::npos) << missing.error;
    EXPECT_TRUE(dir.entries().empty());

    // A folder stands where the file should go: the rename fails after the temporary was written.
    std::filesystem::create_directory(dir.file("blocked"));
    WriteResult blocked = AtomicFile::Write(dir.file("blocked"), std::string_view("payload"));
    EXPECT_FALSE(blocked.ok);
    EXPECT_NE(blocked.error.find("cannot replace"), std::string::npos) << blocked.error;
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("blocked")));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"blocked"});

    // An empty path is refused through the result, like the other failures.
    EXPECT_FALSE(AtomicFile::Write("", std::string_view("x")).ok);
}

TEST_F(AtomicFileTest, ReadOfMissingFileIsEmptyWithoutError) {
    Log::ClearCapture();
    EXPECT_FALSE(AtomicFile::Read(dir.file("absent")).has_value());
    EXPECT_FALSE(AtomicFile::ReadText(dir.file("absent")).has_value());
    EXPECT_TRUE(Log::Captured().empty()) << "a first start has no files; that is not an error";

    // The caller gets the same empty optional as for an absent file; only the log tells the two
    // apart.
    EXPECT_FALSE(AtomicFile::Read(dir.path()).has_value()) << "a folder is not a file";
    EXPECT_TRUE(Log::Contains("it is a folder"));
}

TEST_F(AtomicFileTest, MoveAndRemove) {
    const std::string a = dir.file("a"), b = dir.file("b");
    ASSERT_TRUE(AtomicFile::Write(a, std::string_view("A")).ok);
    ASSERT_TRUE(AtomicFile::Write(b, std::string_view("B")).ok);

    // The target already exists and is replaced, so its "B" is gone.
    EXPECT_TRUE(AtomicFile::Move(a, b));
    EXPECT_FALSE(AtomicFile::Exists(a));
    EXPECT_EQ(AtomicFile::ReadText(b), "A");

    Log::ClearCapture();
    // A failed move returns false, logs, and leaves the target as it was.
    EXPECT_FALSE(AtomicFile::Move(a, b)) << "the source is gone";
    EXPECT_TRUE(Log::Contains("cannot move"));
    EXPECT_EQ(AtomicFile::ReadText(b), "A");

    EXPECT_TRUE(AtomicFile::Remove(b));
    EXPECT_FALSE(AtomicFile::Exists(b));
    EXPECT_TRUE(AtomicFile::Remove(b)) << "already gone counts as removed";
    EXPECT_FALSE(AtomicFile::Remove(dir.path())) << "a folder is not removed as a file";
    EXPECT_TRUE(std::filesystem::is_directory(dir.path()));
}

TEST_F(AtomicFileTest, StaleTemporariesOfAFileAreRemovedAndNothingElse) {
    const std::string path = dir.file("save.bin");
    ASSERT_TRUE(AtomicFile::Write(path, std::string_view("kept")).ok);
    // The pattern is a dot, the file's name, ".tmp-" and six letters or digits. Both of these fit
    // it for save.bin.
    const std::vector<std::string> stale = {".save.bin.tmp-Ab3dE9", ".save.bin.tmp-000000"};
    // None of these fits the pattern for save.bin. The .bak one would be a temporary of
    // save.bin.bak, which is cleaned by a call with that path.
    const std::vector<std::string> others = {".save.bin.tmp-Ab3dE",  // not the six characters mkostemp makes
                                             ".save.bin.tmp-Ab3dE9x",  // one more
                                             ".save.bin.tmp-Ab3-E9",   // not a letter or digit
                                             "save.bin.tmp-Ab3dE9",    // not hidden
                                             ".other.bin.tmp-Ab3dE9",  // another file's
                                             ".save.bin.bak.tmp-Ab3dE9", "notes.txt"};
    for (const auto& name : stale)
        ASSERT_TRUE(AtomicFile::Write(dir.file(name), std::string_view("half")).ok);
    for (const auto& name : others) ASSERT_TRUE(AtomicFile::Write(dir.file(name), std::string_view("x")).ok);
    // "Folder" has six letters, so the name fits the pattern and only its being a directory spares
    // it.
    std::filesystem::create_directory(dir.file(".save.bin.tmp-Folder"));

    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(path), 2);
    for (const auto& name : stale) EXPECT_FALSE(AtomicFile::Exists(dir.file(name))) << name;
    for (const auto& name : others) EXPECT_TRUE(AtomicFile::Exists(dir.file(name))) << name;
    EXPECT_TRUE(std::filesystem::is_directory(dir.file(".save.bin.tmp-Folder"))) << "only files are removed";
    EXPECT_EQ(AtomicFile::ReadText(path), "kept");
    // A second pass finds nothing, as the first removed what it counted.
    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(path), 0);
    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(dir.file("missing/save.bin")), 0)
        << "a missing folder is no error";
}

TEST_F(AtomicFileTest, LinkOverGivesTheSameFileASecondNameOnlyWhileItIsTheVersionExpected) {
    const std::string save = dir.file("save.bin");
    const std::string backup = dir.file("save.bin.bak");
    ASSERT_TRUE(AtomicFile::Write(save, std::string_view("generation 2")).ok);
    ASSERT_TRUE(AtomicFile::Write(backup, std::string_view("generation 1")).ok);
    // The stamp stands for one version of the file. LinkOver() takes it as a condition and refuses
    // when the file is no longer that version.
    const auto stamp = AtomicFile::Stamp(save);
    ASSERT_TRUE(stamp.has_value());
    // The text "generation 2" is 12 bytes long.
    EXPECT_EQ(stamp->size, 12);

    ASSERT_TRUE(AtomicFile::LinkOver(save, backup, *stamp).ok);
    EXPECT_EQ(AtomicFile::ReadText(backup), "generation 2");
    // A stamp taken before linking still equals one taken after, so it must hold nothing that
    // gaining a second name changes.
    EXPECT_EQ(AtomicFile::Stamp(backup), stamp) << "the same file, not a copy";
    // The next write replaces the save file's name only; the backup keeps its bytes.
    ASSERT_TRUE(AtomicFile::Write(save, std::string_view("generation 3")).ok);
    EXPECT_EQ(AtomicFile::ReadText(backup), "generation 2");
    EXPECT_NE(AtomicFile::Stamp(save), stamp);

    // A file that changed since its stamp (replaced, or rewritten in place) is not linked.
    WriteResult stale = AtomicFile::LinkOver(save, backup, *stamp);
    EXPECT_FALSE(stale.ok);
    EXPECT_NE(stale.error.find("has changed"), std::string::npos) << stale.error;
    EXPECT_EQ(AtomicFile::ReadText(backup), "generation 2");
    {
        const auto now = AtomicFile::Stamp(save);
        // Appending keeps the same file and name but grows it from 12 to 13 bytes, so the stamp in
        // `now` is out of date. The fclose() has to come before LinkOver(), because until then the
        // byte may sit in the stdio buffer.
        std::FILE* f = std::fopen(save.c_str(), "ab");
        ASSERT_NE(f, nullptr);
        std::fputs("!", f);
        std::fclose(f);
        EXPECT_FALSE(AtomicFile::LinkOver(save, backup, *now).ok);
    }
    EXPECT_FALSE(AtomicFile::LinkOver(dir.file("missing.bin"), backup, *stamp).ok);
    EXPECT_EQ(AtomicFile::ReadText(backup), "generation 2");
    EXPECT_FALSE(AtomicFile::Stamp(dir.file("missing.bin")).has_value());
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"save.bin", "save.bin.bak"})) << "no link left behind";
}

TEST_F(AtomicFileTest, LinkOverOfASymbolicLinkNamesTheFileItPointsTo) {
    const std::string real = dir.file("real.bin");
    const std::string save = dir.file("save.bin");
    const std::string backup = dir.file("save.bin.bak");
    ASSERT_TRUE(AtomicFile::Write(real, std::string_view("the town")).ok);
    std::filesystem::create_symlink(real, save);
    // Stamp() follows the symbolic link, and the linking must too: a backup that named the link
    // would show the new text as soon as real.bin is rewritten below.
    ASSERT_TRUE(AtomicFile::LinkOver(save, backup, *AtomicFile::Stamp(save)).ok);
    EXPECT_FALSE(std::filesystem::is_symlink(backup)) << "a second name of the file, not of the link";
    EXPECT_EQ(AtomicFile::Stamp(backup), AtomicFile::Stamp(real));
    // The file the link named may be rewritten later; the backup keeps its bytes.
    ASSERT_TRUE(AtomicFile::Write(real, std::string_view("changed")).ok);
    EXPECT_EQ(AtomicFile::ReadText(backup), "the town");
}

TEST_F(AtomicFileTest, InterruptedLinkOverLeavesTheTargetAsItWas) {
    const std::string save = dir.file("save.bin");
    const std::string backup = dir.file("save.bin.bak");
    ASSERT_TRUE(AtomicFile::Write(save, std::string_view("new")).ok);
    ASSERT_TRUE(AtomicFile::Write(backup, std::string_view("old")).ok);
    // `save` is not written again in this test, so one stamp stays valid for all the calls below.
    const FileStamp stamp = *AtomicFile::Stamp(save);
    // Link is the making of the second name under a temporary one, RenameLink the move of it over
    // the target. A stop at either must leave the backup's old text.
    for (AtomicFile::Step step : {AtomicFile::Step::Link, AtomicFile::Step::RenameLink}) {
        SCOPED_TRACE(AtomicFile::StepName(step));
        AtomicFile::SetFaultForTesting(step);
        WriteResult r = AtomicFile::LinkOver(save, backup, stamp);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(backup), std::string::npos) << r.error;
        EXPECT_NE(r.code, 0);
        EXPECT_EQ(AtomicFile::ReadText(backup), "old");
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{"save.bin", "save.bin.bak"}));
    }
    // A link fault and a write fault are armed apart, each for its own kind of call.
    AtomicFile::SetFaultForTesting(AtomicFile::Step::Link);
    // Arming this fault must not replace the link fault above. LinkOver() then uses up the first
    // and Write() the second.
    AtomicFile::SetFaultForTesting(AtomicFile::Step::Sync);
    EXPECT_FALSE(AtomicFile::LinkOver(save, backup, stamp).ok);
    EXPECT_FALSE(AtomicFile::Write(backup, std::string_view("copy")).ok);
    EXPECT_EQ(AtomicFile::ReadText(backup), "old");
    // Both are spent.
    ASSERT_TRUE(AtomicFile::LinkOver(save, backup, stamp).ok);
    EXPECT_EQ(AtomicFile::ReadText(backup), "new");
    ASSERT_TRUE(AtomicFile::Write(backup, std::string_view("copy")).ok);
}

TEST_F(AtomicFileTest, LinksInterruptedByACrashAreStaleTemporariesOfTheirTarget) {
    const std::string save = dir.file("save.bin");
    ASSERT_TRUE(AtomicFile::Write(save, std::string_view("kept")).ok);
    // Static, so that the lambda below can use it without a capture.
    static std::string linkName;
    AtomicFile::SetStepHookForTesting([](AtomicFile::Step step, const std::string& temp) {
        // The temporary name is chosen inside LinkOver(), so it is noted during a real run and
        // used afterwards to rebuild what a crash leaves.
        if (step == AtomicFile::Step::Link) linkName = temp;
    });
    ASSERT_TRUE(AtomicFile::LinkOver(save, dir.file("save.bin.bak"), *AtomicFile::Stamp(save)).ok);
    // Without this the hook would stay set for later tests and go on changing linkName.
    AtomicFile::SetStepHookForTesting(nullptr);
    // What a crash between the link and its rename would leave: the link under its temporary name.
    ASSERT_EQ(::link(save.c_str(), linkName.c_str()), 0) << linkName;
    // The temporary is named after the target, so it is found through save.bin.bak and not
    // save.bin. Removing it takes away one name only; the bytes stay reachable through save.bin.
    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(dir.file("save.bin.bak")), 1);
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"save.bin", "save.bin.bak"}));
    EXPECT_EQ(AtomicFile::ReadText(save), "kept");
}

}  // namespace
