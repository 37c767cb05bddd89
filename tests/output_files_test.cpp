// The report and the plot file: a call succeeds only when both took every
// record, and they are written only where the user named them: each to a file
// of its own, never over a file that the analysis reads, and never under a
// name that the file system would cut short or that does not fit its field.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "run/analysis_run.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace quvar;
using namespace quvar::testing;

const fs::path EXAMPLE_INPUT = fs::path(QUVAR_EXAMPLES_DIR) / "english-pipe" / "input";
const std::set<std::string> INPUT_FILES = {"names.dat", "pile.dat", "pile.cpt"};

// A control file with records 1 to 4 and the given file-name records.
std::string control_file(const std::vector<std::string>& name_records) {
    std::string text = crlf_lines({"2026.12", "EXAMPLE CONTROL FILE", "ENGLISH UNITS", "1"});
    for (const std::string& name : name_records) text += name + "\r\n";
    return text;
}

// The name spelled with "./" steps (and one "//" where the count is odd) to
// exactly the width of a file-name field.
std::string at_field_width(const std::string& name) {
    constexpr std::size_t FIELD = 255;
    const std::size_t steps = FIELD - name.size();
    std::string spelled;
    for (std::size_t i = 0; i < steps / 2; ++i) spelled += "./";
    if (steps % 2 == 1) spelled += "/";
    return spelled + name;
}

std::set<std::string> directory_entries(const fs::path& directory) {
    std::set<std::string> entries;
    for (const auto& entry : fs::directory_iterator(directory)) entries.insert(entry.path().filename().string());
    return entries;
}

class OutputFilesTest : public ::testing::Test {
protected:
    OutputFilesTest() {
        for (const char* file : {"pile.dat", "pile.cpt"}) fs::copy_file(EXAMPLE_INPUT / file, dir.path() / file);
    }

    int run(const std::vector<std::string>& name_records) {
        dir.write("names.dat", control_file(name_records));
        int result = 0;
        AXIAL_ANALYSIS_RUN(*fresh_model(), console.platform(), result);
        return result;
    }

    std::vector<std::string> console_lines() const { return lines_of(console.output.str()); }

    ScratchDirectory dir;
    TestConsole console;
};

struct FaultCase {
    const char* kind;
    std::vector<std::string> name_records;  // records 5 to 8 of the control file
    std::vector<std::string> message;       // what the last console line names
    std::string console_answers = "";       // typed at the prompts when the control file ends early
    std::string link_to_cone_file = "";     // a name made a symbolic link to pile.cpt first
};

bool writes_to_full_disk(const FaultCase& c) {
    return std::find(c.name_records.begin(), c.name_records.end(), "/dev/full") != c.name_records.end();
}

class OutputFileFaultTest : public OutputFilesTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(OutputFileFaultTest, StopsWithOneAndNamesTheFileOnTheConsole) {
    const FaultCase& c = GetParam();
    if (writes_to_full_disk(c) && !fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    std::set<std::string> files_before = INPUT_FILES;
    if (!c.link_to_cone_file.empty()) {
        fs::create_symlink("pile.cpt", c.link_to_cone_file);
        files_before.insert(c.link_to_cone_file);
    }
    console.input.str(c.console_answers);

    EXPECT_EQ(run(c.name_records), 1);

    const std::vector<std::string> lines = console_lines();
    ASSERT_FALSE(lines.empty());
    for (const std::string& part : c.message) EXPECT_NE(lines.back().find(part), std::string::npos) << lines.back();
    if (writes_to_full_disk(c)) return;
    // Nothing was written: no file under a name cut short, none over an input.
    EXPECT_EQ(directory_entries(dir.path()), files_before);
    EXPECT_EQ(dir.read("pile.dat"), read_file(EXAMPLE_INPUT / "pile.dat"));
    EXPECT_EQ(dir.read("pile.cpt"), read_file(EXAMPLE_INPUT / "pile.cpt"));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OutputFileFaultTest,
    ::testing::Values(
        FaultCase{"ReportOnAFullDisk", {"pile.dat", "/dev/full", "pile.plt", "pile.cpt"},
                  {"cannot write the output file \"/dev/full\""}},
        FaultCase{"PlotFileOnAFullDisk", {"pile.dat", "pile.out", "/dev/full", "pile.cpt"},
                  {"cannot write the plot output file \"/dev/full\""}},
        FaultCase{"ReportAndPlotFileOneFile", {"pile.dat", "pile.out", "./pile.out", "pile.cpt"},
                  {"output file \"pile.out\"", "plot output file \"./pile.out\"", "same file"}},
        FaultCase{"ReportOverTheInputFile", {"pile.dat", "./pile.dat", "pile.plt", "pile.cpt"},
                  {"output file \"./pile.dat\"", "input data file \"pile.dat\"", "same file"}},
        FaultCase{"PlotFileThroughALinkToTheConeFile", {"pile.dat", "pile.out", "cone-link.cpt", "pile.cpt"},
                  {"plot output file \"cone-link.cpt\"", "cone-penetration data file \"pile.cpt\"", "same file"},
                  "", "cone-link.cpt"},
        FaultCase{"PlotFileOverTheControlFile", {"pile.dat", "pile.out", "names.dat", "pile.cpt"},
                  {"plot output file \"names.dat\"", "control file \"names.dat\"", "same file"}},
        FaultCase{"NameLongerThanItsField", {"pile.dat", std::string(252, 'r') + ".out", "pile.plt", "pile.cpt"},
                  {"names.dat, record 6", "the name of the output file of at most 255 characters",
                   "a name of 256 characters"}},
        FaultCase{"NulInAName", {"pile.dat", std::string("pi\0le.out", 9), "pile.plt", "pile.cpt"},
                  {"names.dat, record 6", "the name of the output file", "control character", "\"pi^@le.out\""}},
        FaultCase{"ControlCharacterInAName", {"pile.dat", "pile.out", "pile\x1b.plt", "pile.cpt"},
                  {"names.dat, record 7", "the name of the plot output file", "\"pile^[.plt\""}},
        FaultCase{"ControlCharacterTypedAtThePrompt", {"pile.dat"},
                  {"console input, record 2", "the name of the output file", "\"pile^I.out\""},
                  "pile.dat\npile\t.out\npile.plt\n"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.kind); });

// A name that fills its field, with the blanks that pad the record past it and
// the CR of the line end, names the file it spells: the run is the example's.
TEST_F(OutputFilesTest, NamesAtTheFullWidthOfTheirFieldRunAsTheExample) {
    ASSERT_EQ(run({"pile.dat", "pile.out", "pile.plt", "pile.cpt"}), 0);
    const std::string report = dir.read("pile.out");
    const std::string plot = dir.read("pile.plt");
    const std::string console_output = console.output.str();
    fs::remove("pile.out");
    fs::remove("pile.plt");
    console.output.str("");

    std::vector<std::string> full_width;
    for (const char* name : {"pile.dat", "pile.out", "pile.plt", "pile.cpt"})
        full_width.push_back(at_field_width(name) + std::string(40, ' '));
    EXPECT_EQ(run(full_width), 0) << console.output.str();
    EXPECT_EQ(dir.read("pile.out"), report);
    EXPECT_EQ(dir.read("pile.plt"), plot);
    EXPECT_EQ(console.output.str(), console_output);
}

// A stop for another reason keeps its message; the file that the disk did not
// take is named after it.
TEST_F(OutputFilesTest, StopWithAReportOnAFullDiskKeepsItsOwnMessageFirst) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    EXPECT_EQ(run({"missing.dat", "/dev/full", "pile.plt", "pile.cpt"}), 1);
    const std::vector<std::string> lines = console_lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "cannot open the input data file \"missing.dat\"");
    EXPECT_EQ(lines.back(), "cannot write the output file \"/dev/full\"");
}

// A report that could not be created has nothing to lose: the call names the
// failed creation once, not a failed write as well.
TEST_F(OutputFilesTest, ReportThatCannotBeCreatedIsNotAlsoNamedUnwritten) {
    EXPECT_EQ(run({"pile.dat", "missing/pile.out", "pile.plt", "pile.cpt"}), 1);
    EXPECT_EQ(console_lines().back(), "cannot create the output file \"missing/pile.out\"");
    EXPECT_EQ(console.output.str().find("cannot write"), std::string::npos) << console.output.str();
}

}  // namespace
