/*
 * Replaces files so that readers find either the old content or the new one, by preparing a hidden
 * temporary in the target's folder and renaming it over the target. Write goes through open,
 * write, sync, close, rename and folder sync in that order, and a TempFile removes the temporary
 * on an early return. LinkOver takes the same route with a hard link to an existing file instead
 * of fresh bytes. One fault record, shared by the whole process, lets tests make a chosen step
 * fail. The other functions read, stamp, move and remove files, and sweep up temporaries left by a
 * crash.
 */
#include "platform/storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>
#include <utility>

#include "platform/engine/log.h"

namespace brindle {

namespace {

// Test settings for the whole process. The step for LinkOver has a slot of its own, so that a
// Write in between does not use it up.
struct Fault {
    std::mutex mutex;
    AtomicFile::Step step = AtomicFile::Step::None;
    // How many bytes a Write fault lets through before it reports a full disk.
    size_t afterBytes = 0;
    AtomicFile::Step linkStep = AtomicFile::Step::None;  // armed for the next LinkOver
    AtomicFile::StepHook hook = nullptr;
    // Kept in the form FolderOf returns, so that Refused can compare the text; empty refuses
    // nothing.
    std::string refusedFolder;
};

Fault& TheFault() {
    static Fault f;
    return f;
}

// Takes the armed fault (if any) for the write that is starting, so a concurrent write on
// another thread cannot consume it halfway through.
std::pair<AtomicFile::Step, size_t> TakeFault() {
    auto& f = TheFault();
    std::lock_guard lock(f.mutex);
    auto taken = std::make_pair(f.step, f.afterBytes);
    f.step = AtomicFile::Step::None;
    f.afterBytes = 0;
    return taken;
}

// Taking the fault also disarms it, so it strikes one LinkOver only.
AtomicFile::Step TakeLinkFault() {
    auto& f = TheFault();
    std::lock_guard lock(f.mutex);
    return std::exchange(f.linkStep, AtomicFile::Step::None);
}

bool IsLinkStep(AtomicFile::Step step) {
    return step == AtomicFile::Step::Link || step == AtomicFile::Step::RenameLink;
}

void StepDone(AtomicFile::Step step, const std::string& tempPath) {
    if (auto hook = TheFault().hook) hook(step, tempPath);
}

std::string Reason(int err) { return std::strerror(err); }

// The temporary names writes use: ".<name>.tmp-" and six letters or digits, as mkostemp makes
// them, so RemoveStaleTemporaries finds what a crash left of either.
std::string TemporaryPrefix(const std::string& path);

std::string FolderOf(const std::string& path);

// Whether writes into the folder of `path` are refused as if it were read-only.
bool Refused(const std::string& path) {
    auto& f = TheFault();
    std::lock_guard lock(f.mutex);
    return !f.refusedFolder.empty() && FolderOf(path) == f.refusedFolder;
}

// "a/save.dat" gives "a" and a bare "save.dat" gives ".", so the result can be opened or prefixed
// as it is.
std::string FolderOf(const std::string& path) {
    auto parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// "a/save.dat" gives "a/.save.dat.tmp-". The temporary has to share the target's folder because
// rename cannot cross file systems.
std::string TemporaryPrefix(const std::string& path) {
    return FolderOf(path) + "/." + std::filesystem::path(path).filename().string() + ".tmp-";
}

std::string RandomSuffix() {
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::minstd_rand gen{std::random_device{}()};
    // The array holds 62 characters and a closing NUL, so sizeof is 63 and the last index to pick
    // is 61.
    std::uniform_int_distribution<size_t> pick(0, sizeof kChars - 2);
    std::string out(6, 'X');
    for (char& c : out) c = kChars[pick(gen)];
    return out;
}

// One write attempt in progress; cleans up the temporary unless the rename happened.
class TempFile {
public:
    TempFile(std::pair<AtomicFile::Step, size_t> fault) : faultStep_(fault.first), faultBytes_(fault.second) {}
    // A descriptor of -1 and an empty path mean there is nothing left to clean up; Close and
    // RenameOver set them once their part is done.
    ~TempFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
    }

    int code() const { return code_; }

    // The reason of the call that just failed, keeping its errno for the caller.
    std::string Error() {
        // Copied before anything else, since later library calls may overwrite errno.
        code_ = errno;
        return Reason(code_);
    }

    // Sets errno as a failing system call would, so injected and real failures share the same
    // error path. The fault is not cleared here, so an injected EINTR would keep the loop in Sync
    // going for ever.
    bool Fails(AtomicFile::Step step, int err) {
        if (faultStep_ != step) return false;
        errno = err;
        return true;
    }

    std::string Open(const std::string& path) {
        std::string pattern = TemporaryPrefix(path) + "XXXXXX";
        // mkostemp writes the chosen name over the X letters, so it needs a writable buffer with a
        // closing NUL.
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        int fd = Fails(AtomicFile::Step::OpenTemp, EACCES) ? -1
                 : Refused(path)                           ? (errno = EROFS, -1)
                                                           : ::mkostemp(buf.data(), O_CLOEXEC);
        if (fd < 0) return "cannot create a temporary file next to '" + path + "': " + Error();
        fd_ = fd;
        // Set only after the file exists; otherwise the destructor would try to unlink a name this
        // attempt never created.
        tempPath_ = buf.data();
        Done(AtomicFile::Step::OpenTemp);
        return {};
    }

    std::string WriteAll(std::span<const uint8_t> bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            size_t want = bytes.size() - done;
            ssize_t n;
            // With 25 bytes and a limit of 10, the first pass writes the 10 that fit; the second
            // finds no room and gets ENOSPC. Content no longer than the limit never sets off the
            // fault.
            if (faultStep_ == AtomicFile::Step::Write && done + want > faultBytes_) {
                // A disk that fills up: the part that fits goes through, then ENOSPC.
                size_t room = faultBytes_ > done ? faultBytes_ - done : 0;
                if (room > 0) n = ::write(fd_, bytes.data() + done, room);
                else {
                    errno = ENOSPC;
                    n = -1;
                }
            } else {
                n = ::write(fd_, bytes.data() + done, want);
            }
            if (n < 0) {
                if (errno == EINTR) continue;
                return Error();
            }
            Done(AtomicFile::Step::Write);
            // Trying again after a zero return could loop for ever. No errno belongs to this case,
            // so code() stays 0.
            if (n == 0) return "the system accepted no more bytes";
            // A write may accept only part of the bytes; the loop goes on from there.
            done += static_cast<size_t>(n);
        }
        return {};
    }

    // Has to come before the rename: otherwise a power cut could leave the final name pointing at
    // data that never reached the disk.
    std::string Sync() {
        int rc;
        do {
            rc = Fails(AtomicFile::Step::Sync, EIO) ? -1 : ::fsync(fd_);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0) return Error();
        Done(AtomicFile::Step::Sync);
        return {};
    }

    std::string Close() {
        int fd = fd_;
        // Cleared before the call so that the destructor cannot close the same number again, which
        // another thread may have been given by then.
        fd_ = -1;
        // close() is not retried on EINTR: on Linux the descriptor is gone either way.
        int rc = ::close(fd);
        // The real close has already run, so a simulated failure leaks no descriptor.
        if (Fails(AtomicFile::Step::Close, EIO)) rc = -1;
        if (rc != 0) return Error();
        Done(AtomicFile::Step::Close);
        return {};
    }

    std::string RenameOver(const std::string& path) {
        int rc = Fails(AtomicFile::Step::Rename, EXDEV) ? -1 : ::rename(tempPath_.c_str(), path.c_str());
        if (rc != 0) return Error();
        // Comes before the path is cleared, so the hook still receives the temporary's name.
        Done(AtomicFile::Step::Rename);
        tempPath_.clear();  // it is the real file now
        return {};
    }

    // The rename is a change to the folder's entries, so the folder needs its own fsync for the
    // new name to survive a power cut. On failure the reason is taken before the folder is closed,
    // which could change errno.
    std::string SyncFolder(const std::string& path) {
        if (Fails(AtomicFile::Step::SyncDir, EIO)) return Error();
        int dfd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd < 0) return Error();
        int rc;
        do {
            rc = ::fsync(dfd);
        } while (rc != 0 && errno == EINTR);
        // Some file systems cannot sync a directory at all; that is not a failure of ours.
        std::string err = (rc == 0 || errno == EINVAL || errno == EROFS) ? std::string() : Error();
        ::close(dfd);
        if (err.empty()) Done(AtomicFile::Step::SyncDir);
        return err;
    }

private:
    void Done(AtomicFile::Step step) { StepDone(step, tempPath_); }

    AtomicFile::Step faultStep_;
    int code_ = 0;
    size_t faultBytes_;
    int fd_ = -1;
    std::string tempPath_;
};

// The caller decides how to report it (a save failure is shown differently from a cache miss).
WriteResult Failed(std::string message, int code = 0) {
    return WriteResult{false, std::move(message), code};
}

}  // namespace

WriteResult AtomicFile::Write(const std::string& path, std::span<const uint8_t> bytes) {
    if (path.empty()) return Failed("cannot write a file with an empty name");
    // Taken after the name check, so a call with an empty name leaves the fault armed.
    TempFile temp(TakeFault());
    if (auto err = temp.Open(path); !err.empty()) return Failed(err, temp.code());
    if (auto err = temp.WriteAll(bytes); !err.empty())
        return Failed("cannot write '" + path + "': " + err + "; the old file is kept", temp.code());
    if (auto err = temp.Sync(); !err.empty())
        return Failed("cannot flush '" + path + "' to disk: " + err + "; the old file is kept", temp.code());
    if (auto err = temp.Close(); !err.empty())
        return Failed("cannot finish writing '" + path + "': " + err + "; the old file is kept", temp.code());
    if (auto err = temp.RenameOver(path); !err.empty())
        return Failed("cannot replace '" + path + "': " + err + "; the old file is kept", temp.code());
    // The new content is already in place here, so this failure, unlike the ones above, does not
    // promise that the old file is kept.
    if (auto err = temp.SyncFolder(path); !err.empty())
        return Failed("wrote '" + path + "' but could not flush its folder: " + err, temp.code());
    return WriteResult{true, {}};
}

WriteResult AtomicFile::Write(const std::string& path, std::string_view text) {
    return Write(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// A missing file gives nullopt without a log entry, as callers may expect that; other failures are
// logged. An empty file gives an empty vector, not nullopt.
std::optional<std::vector<uint8_t>> AtomicFile::Read(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) Log::Error("cannot open '" + path + "': " + Reason(errno));
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    struct stat st{};
    // Opening a folder read-only succeeds, so it has to be caught here to get a clear message.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        Log::Error("cannot read '" + path + "': it is a folder");
        return std::nullopt;
    }
    // The size is only a hint for the allocation. Reading goes on until read returns 0, so a file
    // that grew meanwhile is still read to its end.
    if (st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
    uint8_t buf[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Error("cannot read '" + path + "': " + Reason(errno));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return out;
}

std::optional<std::string> AtomicFile::ReadText(const std::string& path) {
    auto bytes = Read(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// True for folders too. A symbolic link is followed, so one whose target is gone counts as absent.
bool AtomicFile::Exists(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0;
}

std::optional<FileStamp> AtomicFile::Stamp(const std::string& path) {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    // Device and inode tell which file it is; size and modification time tell its version. The
    // time is in nanoseconds: 2 s and 5 ns become 2,000,000,005. Seconds are widened to 64 bits
    // before multiplying.
    return FileStamp{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                     static_cast<int64_t>(st.st_size),
                     static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

// Puts the file at `from` under the name `to` without copying, provided it still matches
// `expected`. Hard links share one inode, and linking leaves the modification time alone, so the
// stamp of the new name can be compared with one taken from `from` earlier.
WriteResult AtomicFile::LinkOver(const std::string& from, const std::string& to, const FileStamp& expected) {
    // Taken before the name check, so even a call refused for an empty name uses the fault up.
    const Step fault = TakeLinkFault();
    if (from.empty() || to.empty()) return Failed("cannot link a file with an empty name");
    std::string temp;
    int rc = -1;
    if (fault == Step::Link) {
        errno = EPERM;  // what file systems without hard links (FAT, exFAT) answer
    } else if (Refused(to)) {
        errno = EROFS;
    } else {
        // A link never replaces an existing name, so a name that is taken is drawn again. A save
        // file that is a symbolic link is linked through to the file it names, whose version the
        // stamp describes.
        for (int tries = 0; tries < 100; ++tries) {
            temp = TemporaryPrefix(to) + RandomSuffix();
            rc = ::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW);
            // Only a taken name is worth another draw. After 100 taken names the loop ends and
            // EEXIST is reported.
            if (rc == 0 || errno != EEXIST) break;
        }
    }
    if (rc != 0) {
        // Saved first, because building the message may change errno.
        const int err = errno;
        return Failed("cannot link '" + from + "' as '" + to + "': " + Reason(err), err);
    }
    StepDone(Step::Link, temp);
    // Checked on the new name itself: it is the very file the rename below puts in place.
    if (Stamp(temp) != expected) {
        ::unlink(temp.c_str());
        // No code is passed: no system call failed, so callers see 0 and can tell this from an
        // errno.
        return Failed("cannot link '" + from + "' as '" + to +
                      "': the file has changed since it was last read");
    }
    rc = fault == Step::RenameLink ? (errno = EIO, -1) : ::rename(temp.c_str(), to.c_str());
    if (rc != 0) {
        // Saved before unlink, which may set errno itself.
        const int err = errno;
        ::unlink(temp.c_str());
        return Failed("cannot replace '" + to + "': " + Reason(err), err);
    }
    StepDone(Step::RenameLink, temp);
    return WriteResult{true, {}};
}

// A single rename: it replaces an existing target and fails across file systems, with no copy as a
// fallback.
bool AtomicFile::Move(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        Log::Error("cannot move '" + from + "' to '" + to + "': " + Reason(errno));
        return false;
    }
    return true;
}

bool AtomicFile::Remove(const std::string& path) {
    // A file that is already gone counts as removed.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        Log::Error("cannot remove '" + path + "': " + Reason(errno));
        return false;
    }
    return true;
}

// Must not run while a write to the same path is under way: its live temporary matches the pattern
// as well and would be deleted.
int AtomicFile::RemoveStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string prefix = "." + fs::path(path).filename().string() + ".tmp-";
    constexpr size_t kRandomPart = 6;  // mkostemp's XXXXXX: letters and digits
    auto ours = [&](const std::string& name) {
        // The length must match exactly. For "a" the prefix has 7 characters, so ".a.tmp-Xy12Zq"
        // with 13 is accepted and ".a.tmp-Xy12Zq9" is not.
        if (name.size() != prefix.size() + kRandomPart || name.compare(0, prefix.size(), prefix) != 0)
            return false;
        return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                           [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
    };
    int removed = 0;
    std::error_code ec;
    // The error code overloads keep this from throwing; a folder that cannot be opened ends the
    // loop at once with nothing removed.
    for (fs::directory_iterator it(FolderOf(path), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!ours(name) || !it->is_regular_file(ec)) continue;
        if (::unlink(it->path().c_str()) == 0) {
            ++removed;
        } else if (errno != ENOENT) {
            Log::Warning("cannot remove the stale temporary file '" + it->path().string() +
                         "': " + Reason(errno));
        }
    }
    if (removed > 0)
        Log::Info("removed " + std::to_string(removed) +
                  " temporary file(s) left by interrupted writes of '" + path + "'");
    return removed;
}

void AtomicFile::SetStepHookForTesting(StepHook hook) {
    auto& f = TheFault();
    std::lock_guard lock(f.mutex);
    f.hook = hook;
}

void AtomicFile::SetRefusedFolderForTesting(const std::string& folder) {
    auto& f = TheFault();
    std::lock_guard lock(f.mutex);
    // Sent through FolderOf with a made-up file name, so that it takes the same form as the
    // folders Refused compares it with.
    f.refusedFolder = folder.empty() ? std::string() : FolderOf(folder + "/x");
}

void AtomicFile::SetFaultForTesting(Step step, size_t afterBytes) {
    auto& f = TheFault();
    std::lock_guard lock(f.mutex);
    // None disarms both slots, while any other step fills only its own and leaves the other as it
    // was.
    if (step == Step::None) f.linkStep = Step::None;
    if (IsLinkStep(step)) {
        f.linkStep = step;
        return;
    }
    f.step = step;
    f.afterBytes = afterBytes;
}

const char* AtomicFile::StepName(Step step) {
    switch (step) {
        case Step::None: return "None";
        case Step::OpenTemp: return "OpenTemp";
        case Step::Write: return "Write";
        case Step::Sync: return "Sync";
        case Step::Close: return "Close";
        case Step::Rename: return "Rename";
        case Step::SyncDir: return "SyncDir";
        case Step::Link: return "Link";
        case Step::RenameLink: return "RenameLink";
    }
    // Reached only by a value outside the enum.
    return "?";
}

}  // namespace brindle
