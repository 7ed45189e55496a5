// A fresh folder under the system's temporary directory for one toolkit test, removed afterwards.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace toolkit_testing {

class ScratchFolder {
public:
    ScratchFolder() {
        static std::atomic<int> counter{0};
        // The process id keeps parallel test processes apart, and the counter keeps folders within
        // one process apart.
        path_ = std::filesystem::temp_directory_path() /
                ("brindle-toolkit-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids get reused, so a crashed run may have left files here.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        // Takes the error instead of letting remove_all throw out of a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy's destructor would delete the folder under the other object.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace toolkit_testing
