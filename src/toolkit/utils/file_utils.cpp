/*
 * Reads sizes through the error_code overloads of std::filesystem, so a failure gives 0 instead of
 * an exception. The larger units divide the same byte count.
 */
#include "toolkit/utils/file_utils.h"

#include <filesystem>
#include <system_error>

namespace VAdiva::Modules::Utils {

int64_t FileUtils::GetSaveSizeInBytes(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec) || ec) return 0;
    auto size = std::filesystem::file_size(path, ec);
    // The file can vanish after the check above, so the error is tested again.
    return ec ? 0 : static_cast<int64_t>(size);
}

double FileUtils::GetSaveSizeInKiloBytes(const std::string& path) {
    return static_cast<double>(GetSaveSizeInBytes(path)) / 1024.0;
}

double FileUtils::GetSaveSizeInMegaBytes(const std::string& path) {
    return static_cast<double>(GetSaveSizeInBytes(path)) / 1024.0 / 1024.0;
}

}  // namespace VAdiva::Modules::Utils
