// Runs every input set of examples/ and compares what it writes, byte for
// byte, with the files the set expects. The clock is fixed so that the date
// and time lines are part of the comparison.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../include/quvar.h"
#include "run/analysis_run.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace quvar;
using namespace quvar::testing;

std::vector<std::string> example_names() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(QUVAR_EXAMPLES_DIR))
        if (fs::is_directory(entry.path() / "expected")) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

fs::path example_dir(const std::string& name) { return fs::path(QUVAR_EXAMPLES_DIR) / name; }

void copy_inputs(const std::string& name, const ScratchDirectory& dir) {
    for (const auto& entry : fs::directory_iterator(example_dir(name) / "input"))
        fs::copy_file(entry.path(), dir.path() / entry.path().filename());
}

// An expected file with the marker of the working directory replaced by the
// directory where the example ran.
std::string expected_file(const fs::path& path, const ScratchDirectory& dir) {
    const std::string marker = "@WORKDIR@/";
    std::string text = read_file(path);
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at))
        text.replace(at, marker.size(), dir.path().string() + "/");
    return text;
}

int expected_result(const std::string& name) { return std::stoi(read_file(example_dir(name) / "expected" / "result")); }

class ExampleRun : public ::testing::TestWithParam<std::string> {};

TEST_P(ExampleRun, WritesTheExpectedFiles) {
    const std::string name = GetParam();
    ScratchDirectory dir;
    copy_inputs(name, dir);
    TestConsole console;
    auto model = fresh_model();
    int result = 0;
    AXIAL_ANALYSIS_RUN(*model, console.platform(), result);
    EXPECT_EQ(result, expected_result(name));
    for (const auto& entry : fs::directory_iterator(example_dir(name) / "expected")) {
        const std::string file = entry.path().filename().string();
        if (file == "result") continue;
        const std::string actual = file == "console.txt" ? console.output.str() : dir.read(file);
        EXPECT_EQ(actual, expected_file(entry.path(), dir)) << "file " << file << " of example " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleRun, ::testing::ValuesIn(example_names()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string id = info.param;
                             for (char& c : id)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return id;
                         });

// The report with its date line taken out.
std::string without_date_line(const std::string& report) {
    const std::string date_line = "               Date:  ";
    std::string text = report;
    const std::size_t at = text.find("\r\n" + date_line);
    if (at != std::string::npos) text.erase(at + 2, text.find("\r\n", at + 2) - at);
    return text;
}

// The host program runs the same analysis through the shared library with the
// real clock: everything but the date line agrees.
TEST(HostProgram, RunsEveryExampleThroughTheLibrary) {
    for (const std::string& name : example_names()) {
        ScratchDirectory dir;
        copy_inputs(name, dir);
        const std::string command =
            std::string(QUVAR_HOST_PROGRAM) + " " + dir.path().string() + " 2>console.txt </dev/null";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), expected_result(name)) << name;
        for (const auto& entry : fs::directory_iterator(example_dir(name) / "expected")) {
            const std::string file = entry.path().filename().string();
            if (file == "result") continue;
            EXPECT_EQ(without_date_line(dir.read(file)), without_date_line(expected_file(entry.path(), dir))) << file << " of " << name;
        }
    }
}

// One example run through the entry point, on the records of the process,
// in a scratch directory of its own.
struct EntryPointRun {
    ScratchDirectory dir;
    int result = 0;

    explicit EntryPointRun(const std::string& name) {
        copy_inputs(name, dir);
        result = IQUVAR(QUVAR_INTERFACE_CODE);
    }
};

void expect_own_outputs(const EntryPointRun& run, const std::string& name, const std::string& after) {
    EXPECT_EQ(run.result, expected_result(name)) << name << " after " << after;
    for (const auto& entry : fs::directory_iterator(example_dir(name) / "expected")) {
        const std::string file = entry.path().filename().string();
        if (file == "result" || file == "console.txt") continue;
        EXPECT_EQ(without_date_line(run.dir.read(file)), without_date_line(expected_file(entry.path(), run.dir)))
            << file << " of " << name << " after " << after;
    }
}

// Every call starts from the records as they are when the library is loaded:
// an example analysed after any other one (itself included) in the same
// process writes its own outputs, whatever the call before it left behind (a
// longer pile, other methods, another unit system).
TEST(EntryPoint, EveryCallWritesItsOwnOutputsWhateverCameBefore) {
    const std::vector<std::string> names = example_names();
    for (const std::string& first : names) {
        for (const std::string& second : names) {
            { EntryPointRun before(first); }
            const EntryPointRun after(second);
            expect_own_outputs(after, second, first);
        }
    }
}

}  // namespace
