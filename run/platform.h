// The platform services an analysis uses: the console (standard error for
// messages and prompts, standard input for the answers), the local clock and
// the files, opened through their descriptors so that what a name denotes is
// known before anything is read from it or written to it. Tests put their own
// console and clock in place to capture the one and fix the other.
#pragma once

#include <sys/types.h>

#include <array>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>

namespace quvar {

// Local date and time as year, month, day, difference from UTC in minutes,
// hour, minute, second, millisecond.
using ClockReading = std::array<int, 8>;

class Clock {
public:
    virtual ~Clock() = default;
    virtual ClockReading local_now() const = 0;
};

class SystemClock : public Clock {
public:
    ClockReading local_now() const override;
};

struct Platform {
    std::ostream& console;
    std::istream& console_input;
    const Clock& clock;
};

// The platform of a real call: standard error, standard input, the system clock.
Platform host_platform();

// The name made absolute against the current directory.
std::string absolute_path(const std::string& name);

// What a file is, as far as reading and writing records goes.
enum class FileKind { Regular, CharacterDevice, Directory, NamedPipe, Socket, BlockDevice, Other };

// Device and inode: two names, or two open files, with one identity are one file.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;

    bool operator==(const FileIdentity& other) const { return device == other.device && inode == other.inode; }
};

struct FileStatus {
    FileKind kind = FileKind::Other;
    FileIdentity identity;
};

// The status of the file that the name denotes, through any links; none when
// it denotes no file.
std::optional<FileStatus> status_of_file(const std::string& name);

// A buffer of whole records between a stream and an open file descriptor,
// which it owns: it fills from the file for reading and empties into it for
// writing, one way or the other as the file was opened.
class FileBuffer : public std::streambuf {
public:
    enum class Access { Read, Write };

    FileBuffer() = default;
    ~FileBuffer() override;
    FileBuffer(const FileBuffer&) = delete;
    FileBuffer& operator=(const FileBuffer&) = delete;

    // Opens the named file without waiting for the other end of a pipe, and
    // takes its status; the open file then blocks as any file does. Opened
    // for writing, a missing file is created and an existing one keeps what
    // it holds. False when the file cannot be opened.
    bool open(const std::string& name, Access access);
    bool is_open() const { return descriptor_ >= 0; }
    const FileStatus& status() const { return status_; }
    // Cuts a regular file to nothing; any other file has nothing to cut.
    bool empty_regular_file();
    // Writes what the buffer still holds and closes the file; false when a
    // byte did not reach the file or the close failed.
    bool close();
    void swap(FileBuffer& other);

protected:
    int_type underflow() override;
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool write_buffered();

    int descriptor_ = -1;
    FileStatus status_;
    std::unique_ptr<char[]> storage_;
};

// A file of the analysis as a stream: opened for reading or for writing, and
// failed when its close finds that a record did not reach the file.
class FileStream : public std::iostream {
public:
    FileStream();
    FileStream(FileStream&& other) noexcept;
    FileStream& operator=(FileStream&& other) noexcept;

    // As FileBuffer::open.
    bool open_for_reading(const std::string& name) { return buffer_.open(name, FileBuffer::Access::Read); }
    bool open_for_writing(const std::string& name) { return buffer_.open(name, FileBuffer::Access::Write); }
    bool is_open() const { return buffer_.is_open(); }
    const FileStatus& status() const { return buffer_.status(); }
    bool empty_regular_file() { return buffer_.empty_regular_file(); }
    void close();

private:
    void swap(FileStream& other);

    FileBuffer buffer_;
};

}  // namespace quvar
