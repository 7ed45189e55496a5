// Sizes of saved files, for settings screens and diagnostics.
#pragma once

#include <cstdint>
#include <string>

namespace VAdiva::Modules::Utils {

class FileUtils {
public:
    // 0 when there is no regular file at `path` (missing, a folder, unreadable).
    static int64_t GetSaveSizeInBytes(const std::string& path);
    // Fractional, so a small save reads 0.5 KB rather than 0.
    static double GetSaveSizeInKiloBytes(const std::string& path);
    static double GetSaveSizeInMegaBytes(const std::string& path);
};

}  // namespace VAdiva::Modules::Utils
