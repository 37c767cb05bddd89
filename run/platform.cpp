#include "platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <utility>

namespace quvar {
namespace {

// Room for many records, so that a report goes out in few writes.
constexpr std::size_t FILE_BUFFER_SIZE = 1 << 16;

FileKind kind_of(mode_t mode) {
    if (S_ISREG(mode)) return FileKind::Regular;
    if (S_ISCHR(mode)) return FileKind::CharacterDevice;
    if (S_ISDIR(mode)) return FileKind::Directory;
    if (S_ISFIFO(mode)) return FileKind::NamedPipe;
    if (S_ISSOCK(mode)) return FileKind::Socket;
    if (S_ISBLK(mode)) return FileKind::BlockDevice;
    return FileKind::Other;
}

FileStatus status_from(const struct stat& info) { return {kind_of(info.st_mode), {info.st_dev, info.st_ino}}; }

// Opened without waiting, a descriptor blocks from then on as any file does:
// reads wait for data, writes for room.
bool make_blocking(int descriptor) {
    const int flags = fcntl(descriptor, F_GETFL);
    return flags != -1 && fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != -1;
}

// Writes every byte, through partial writes and interruptions by a signal.
bool write_all(int descriptor, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Reads what the file gives, up to `size` bytes: 0 at its end, -1 when it
// cannot be read.
ssize_t read_some(int descriptor, char* data, std::size_t size) {
    for (;;) {
        const ssize_t count = ::read(descriptor, data, size);
        if (count >= 0 || errno != EINTR) return count;
    }
}

}  // namespace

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

std::optional<FileStatus> status_of_file(const std::string& name) {
    struct stat info {};
    if (stat(name.c_str(), &info) != 0) return std::nullopt;
    return status_from(info);
}

FileBuffer::~FileBuffer() { close(); }

bool FileBuffer::open(const std::string& name, Access access) {
    if (is_open()) return false;
    const int flags = access == Access::Read ? O_RDONLY : O_WRONLY | O_CREAT;
    const int descriptor = ::open(name.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (descriptor < 0) return false;
    struct stat info {};
    if (fstat(descriptor, &info) != 0 || !make_blocking(descriptor)) {
        ::close(descriptor);
        return false;
    }
    descriptor_ = descriptor;
    status_ = status_from(info);
    // The buffer takes bytes before it gives any: it starts uninitialised.
    if (!storage_) storage_.reset(new char[FILE_BUFFER_SIZE]);
    char* const begin = storage_.get();
    if (access == Access::Read)
        setg(begin, begin, begin);
    else
        setp(begin, begin + FILE_BUFFER_SIZE);
    return true;
}

bool FileBuffer::empty_regular_file() {
    return status_.kind != FileKind::Regular || ftruncate(descriptor_, 0) == 0;
}

bool FileBuffer::close() {
    if (!is_open()) return true;
    const bool written = write_buffered();
    const bool closed = ::close(descriptor_) == 0;
    descriptor_ = -1;
    setg(nullptr, nullptr, nullptr);
    setp(nullptr, nullptr);
    return written && closed;
}

void FileBuffer::swap(FileBuffer& other) {
    std::streambuf::swap(other);
    std::swap(descriptor_, other.descriptor_);
    std::swap(status_, other.status_);
    storage_.swap(other.storage_);  // the buffer areas stay where they point
}

FileBuffer::int_type FileBuffer::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    const ssize_t count = read_some(descriptor_, storage_.get(), FILE_BUFFER_SIZE);
    if (count <= 0) return traits_type::eof();
    setg(storage_.get(), storage_.get(), storage_.get() + count);
    return traits_type::to_int_type(*gptr());
}

// A file opened for reading has no put area and takes no byte.
FileBuffer::int_type FileBuffer::overflow(int_type c) {
    if (pbase() == nullptr || !write_buffered()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

int FileBuffer::sync() { return write_buffered() ? 0 : -1; }

// The buffer is free again afterwards, whether the bytes reached the file or not.
bool FileBuffer::write_buffered() {
    const bool written = write_all(descriptor_, pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(pbase(), epptr());
    return written;
}

FileStream::FileStream() : std::iostream(nullptr) { rdbuf(&buffer_); }

FileStream::FileStream(FileStream&& other) noexcept : FileStream() { swap(other); }

// The file that this stream had open is closed here, not left to `other`.
FileStream& FileStream::operator=(FileStream&& other) noexcept {
    FileStream taken(std::move(other));
    swap(taken);
    return *this;
}

void FileStream::close() {
    if (!buffer_.close()) setstate(std::ios::failbit);
}

void FileStream::swap(FileStream& other) {
    std::iostream::swap(other);
    buffer_.swap(other.buffer_);
}

}  // namespace quvar
