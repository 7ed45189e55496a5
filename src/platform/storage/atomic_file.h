// Whole-file writes that never leave a torn file: the bytes go to a temporary file in the same
// folder, are flushed to disk, and replace the old file in one rename. Also plain reads, and a
// second name for a file without copying it (how a save keeps its previous generation).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

struct [[nodiscard]] WriteResult {
    bool ok = false;
    std::string error;  // what failed and why, naming the file; empty when ok
    int code = 0;       // the errno of the call that failed (ENOSPC, EROFS, ...); 0 when ok or unknown
    explicit operator bool() const { return ok; }
};

// One version of a file: rewriting or replacing the file changes it.
struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

class AtomicFile {
public:
    // The steps of a write (OpenTemp to SyncDir) and of a LinkOver (Link, RenameLink), in order;
    // the fault hook can make any one of them fail.
    enum class Step { None, OpenTemp, Write, Sync, Close, Rename, SyncDir, Link, RenameLink };

    // Replaces `path` with `bytes`. On any failure before the rename the old file is left as it
    // was and the temporary is removed. A failure to sync the folder after the rename is still
    // reported: the new file is complete, but it may not survive a power cut.
    static WriteResult Write(const std::string& path, std::span<const uint8_t> bytes);
    static WriteResult Write(const std::string& path, std::string_view text);

    // The whole file, or nothing when it is missing or unreadable (the latter is logged).
    static std::optional<std::vector<uint8_t>> Read(const std::string& path);
    static std::optional<std::string> ReadText(const std::string& path);

    static bool Exists(const std::string& path);
    // The version of the file at `path` now; nothing when it is missing.
    static std::optional<FileStamp> Stamp(const std::string& path);

    // Makes `to` a second name of the file at `from`, replacing `to` in one rename and copying no
    // byte: a hard link under a temporary name next to `to`, renamed over it. Only while `from`
    // is still the version `expected` (so `to` gets exactly those bytes). Fails, leaving `to` as
    // it was, where the file system has no hard links, or `from` is missing or has changed; the
    // caller then copies. The folder is not synced here: the durable write that follows into the
    // same folder syncs it (and a file system that journals metadata in order commits the rename
    // with that write's fsync, before the write's own rename).
    static WriteResult LinkOver(const std::string& from, const std::string& to, const FileStamp& expected);
    // Renames `from` to `to` (same file system), replacing `to`; logs and returns false on failure.
    static bool Move(const std::string& from, const std::string& to);
    // True when the file is gone afterwards (a missing file counts); logs other failures.
    static bool Remove(const std::string& path);

    // Removes the temporary files that writes of `path` interrupted by a crash or a power cut
    // left next to it (".<name>.tmp-XXXXXX", the names Write makes), and nothing else. Run at
    // start, before anything writes `path`. Returns how many were removed.
    static int RemoveStaleTemporaries(const std::string& path);

    // Makes the next Write fail at `step` as the system call would (a Write fault lets
    // `afterBytes` bytes through first, then reports a full disk), or the next LinkOver at Link
    // (no hard links here) or RenameLink. One fault of each kind can be armed at once; each is
    // one-shot; Step::None clears both.
    static void SetFaultForTesting(Step step, size_t afterBytes = 0);
    static const char* StepName(Step step);

    // Called after each system call of every write has succeeded (the temporary file's path),
    // so a test can stop the process there; null clears it.
    using StepHook = void (*)(Step step, const std::string& tempPath);
    static void SetStepHookForTesting(StepHook hook);
    // From now on writes into `folder` fail as in a read-only folder (EROFS), even for a user
    // the system lets write anywhere; empty clears it.
    static void SetRefusedFolderForTesting(const std::string& folder);
};

}  // namespace brindle
