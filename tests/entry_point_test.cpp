/*
 * Calls IQUVAR as a host program would and checks its integer result, which is 1 both for a wrong
 * interface code and for a report that cannot be written. The second case also reads the message
 * from standard error, redirected for the length of the call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>

#include "include/quvar.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using quvar::testing::ScratchDirectory;

TEST(EntryPoint, WrongInterfaceCodeReturnsOneAndCreatesNothing) {
    ScratchDirectory dir;
    // Zero, both neighbours and the negated code, so that a comparison by range or by magnitude
    // would not pass.
    for (int code : {0, QUVAR_INTERFACE_CODE - 1, QUVAR_INTERFACE_CODE + 1, -QUVAR_INTERFACE_CODE}) {
        EXPECT_EQ(IQUVAR(code), 1) << "code " << code;
    }
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

// Standard error, where the call writes its messages, kept for the test.
class CapturedStandardError {
public:
    CapturedStandardError() : previous_(std::cerr.rdbuf(captured_.rdbuf())) {}
    // The old buffer goes back before captured_ is destroyed; otherwise std::cerr would keep a
    // dangling pointer.
    ~CapturedStandardError() { std::cerr.rdbuf(previous_); }
    std::string text() const { return captured_.str(); }

private:
    // Declared before previous_, whose initializer already takes this stream's buffer.
    std::ostringstream captured_;
    std::streambuf* previous_;
};

// The host learns of a report that the disk did not take from the result.
TEST(EntryPoint, ReportOnAFullDiskReturnsOne) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    ScratchDirectory dir;
    const fs::path input = fs::path(QUVAR_EXAMPLES_DIR) / "english-pipe" / "input";
    for (const char* file : {"pile.dat", "pile.cpt"}) fs::copy_file(input / file, dir.path() / file);
    // The sixth line sends one output to /dev/full, which can be opened but refuses written data
    // with "no space left".
    dir.write("names.dat", "2026.12\r\nA\r\nB\r\n1\r\npile.dat\r\n/dev/full\r\npile.plt\r\npile.cpt\r\n");
    CapturedStandardError console;
    EXPECT_EQ(IQUVAR(QUVAR_INTERFACE_CODE), 1);
    EXPECT_NE(console.text().find("cannot write the output file \"/dev/full\""), std::string::npos) << console.text();
}

}  // namespace
