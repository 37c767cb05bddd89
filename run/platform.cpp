/*
 * Backs the platform services with the C++ and POSIX libraries: local time, the standard streams
 * and absolute file names.
 */
#include "platform.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>

namespace quvar {

ClockReading SystemClock::local_now() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Taken from the same instant as the seconds, so the two belong together; a count ending in
    // 4123 gives 123.
    const int milliseconds = static_cast<int>(duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    // tm_gmtoff is in seconds east of UTC: 19800 gives 330.
    const int utc_offset_minutes = static_cast<int>(local.tm_gmtoff / 60);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, utc_offset_minutes,
            local.tm_hour,        local.tm_min,     local.tm_sec,  milliseconds};
}

Platform host_platform() {
    // Static because the returned Platform keeps only a reference to it.
    static const SystemClock clock;
    return Platform{std::cerr, std::cin, clock};
}

std::string absolute_path(const std::string& name) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(name, error);
    // Normalising folds "." and ".." textually, without resolving symbolic links; on failure the
    // name comes back unchanged.
    return error ? name : absolute.lexically_normal().string();
}

}  // namespace quvar
