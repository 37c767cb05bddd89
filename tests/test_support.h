// Helpers shared by the tests: a scratch working directory, a fixed clock, a
// console that a test can feed and read, and file access.
#pragma once

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "model/analysis_model.h"
#include "run/platform.h"

namespace quvar::testing {

// A fresh directory that the test works in; the previous current directory is
// restored and the directory removed when it goes out of scope.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& name, const std::string& contents) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// 21 December 2026, 09:05:07 local time, unless a test sets another reading.
class FixedClock : public Clock {
public:
    ClockReading reading{2026, 12, 21, 0, 9, 5, 7, 0};
    ClockReading local_now() const override { return reading; }
};

// A console whose input a test gives and whose output it reads.
struct TestConsole {
    std::ostringstream output;
    std::istringstream input;
    FixedClock clock;
    Platform platform() { return Platform{output, input, clock}; }
};

// The records are large; a test keeps its own on the heap.
inline std::unique_ptr<AnalysisModel> fresh_model() { return std::make_unique<AnalysisModel>(); }

std::string read_file(const std::filesystem::path& path);

// Text lines joined with CR LF, each line ended by it, as the writer makes them.
std::string crlf_lines(std::initializer_list<std::string> lines);

}  // namespace quvar::testing
