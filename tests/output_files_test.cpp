// The report and the plot file: a call succeeds only when both took every
// record, and they are written only where the user named them: each to a file
// of its own, never over a file that the analysis reads, and never under a
// name that the file system would cut short or that does not fit its field.
// Every file is taken only when it is of a kind that the analysis can read or
// write, so that a named pipe does not keep the call waiting.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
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
        // A name that still runs on after a column of 255 characters is cut,
        // whatever follows it.
        FaultCase{"NameRunningPastItsFieldBeforeAComment",
                  {"pile.dat", "pile.out", std::string(252, 'p') + ".plt ! the plot file", "pile.cpt"},
                  {"names.dat, record 7", "the name of the plot output file of at most 255 characters",
                   "a name of 256 characters"}},
        FaultCase{"NameRunningPastItsFieldTypedAtThePrompt", {"pile.dat"},
                  {"console input, record 1", "the name of the input file of at most 255 characters",
                   "a name of 257 characters"},
                  std::string(253, 'p') + ".dat\npile.out\npile.plt\n"},
        FaultCase{"NulInAName", {"pile.dat", std::string("pi\0le.out", 9), "pile.plt", "pile.cpt"},
                  {"names.dat, record 6", "the name of the output file", "control character", "\"pi^@le.out\""}},
        FaultCase{"ControlCharacterInAName", {"pile.dat", "pile.out", "pile\x1b.plt", "pile.cpt"},
                  {"names.dat, record 7", "the name of the plot output file", "\"pile^[.plt\""}},
        FaultCase{"ControlCharacterTypedAtThePrompt", {"pile.dat"},
                  {"console input, record 2", "the name of the output file", "\"pile^I.out\""},
                  "pile.dat\npile\t.out\npile.plt\n"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.kind); });

// The record of a file name as a user may write it: the name, in a field of
// 255 columns, and what follows the field.
struct NameRecordCase {
    const char* name;
    std::string (*record_of)(const std::string& name);
};

// The name at the full width of its field, then the blanks that pad the record.
std::string full_width_then_blanks(const std::string& name) { return at_field_width(name) + std::string(40, ' '); }
// The name at the full width of its field, then a blank and a comment.
std::string full_width_then_a_comment(const std::string& name) { return at_field_width(name) + " ! " + name; }
// The name padded with blanks to the end of its field, a comment from the column after it.
std::string comment_after_the_field(const std::string& name) {
    return name + std::string(255 - name.size(), ' ') + "! the file " + name;
}

class NameRecordTest : public OutputFilesTest, public ::testing::WithParamInterface<NameRecordCase> {};

// Whatever follows the field is not read: each file is found or written under
// the name that its field gives, and the run is the example's.
TEST_P(NameRecordTest, NamesTheFileItsFieldSpellsAndRunsAsTheExample) {
    ASSERT_EQ(run({"pile.dat", "pile.out", "pile.plt", "pile.cpt"}), 0);
    const std::string report = dir.read("pile.out");
    const std::string plot = dir.read("pile.plt");
    const std::string console_output = console.output.str();
    fs::remove("pile.out");
    fs::remove("pile.plt");
    console.output.str("");

    std::vector<std::string> records;
    for (const char* name : {"pile.dat", "pile.out", "pile.plt", "pile.cpt"}) records.push_back(GetParam().record_of(name));
    EXPECT_EQ(run(records), 0) << console.output.str();
    std::set<std::string> files = INPUT_FILES;
    files.insert({"pile.out", "pile.plt"});
    EXPECT_EQ(directory_entries(dir.path()), files);
    EXPECT_EQ(dir.read("pile.out"), report);
    EXPECT_EQ(dir.read("pile.plt"), plot);
    EXPECT_EQ(console.output.str(), console_output);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NameRecordTest,
    ::testing::Values(NameRecordCase{"FullWidthThenBlanks", full_width_then_blanks},
                      NameRecordCase{"FullWidthThenACommentAfterABlank", full_width_then_a_comment},
                      NameRecordCase{"CommentFromTheColumnAfterTheField", comment_after_the_field}),
    CaseName());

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

// A file that the analysis cannot take as it is: a named pipe or a directory,
// made under its name first, or a device that it names.
struct KindCase {
    const char* kind;
    std::vector<std::string> name_records;  // records 5 to 8 of the control file
    std::string message;                    // the last console line
    std::string named_pipe = "";
    std::string directory = "";
};

class FileOfTheWrongKindTest : public OutputFilesTest, public ::testing::WithParamInterface<KindCase> {};

// A named pipe would keep the call waiting for its other end, and a directory
// or a device holds no records of the analysis: the call stops at once,
// naming the file and what it is.
TEST_P(FileOfTheWrongKindTest, StopsNamingTheFileAndItsKindWithoutWaiting) {
    const KindCase& c = GetParam();
    if (!c.named_pipe.empty()) {
        ASSERT_EQ(mkfifo(c.named_pipe.c_str(), 0600), 0);
    }
    if (!c.directory.empty()) fs::create_directory(c.directory);

    EXPECT_EQ(run(c.name_records), 1);

    const std::vector<std::string> lines = console_lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), c.message);
    EXPECT_EQ(dir.read("pile.dat"), read_file(EXAMPLE_INPUT / "pile.dat"));
    EXPECT_EQ(dir.read("pile.cpt"), read_file(EXAMPLE_INPUT / "pile.cpt"));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FileOfTheWrongKindTest,
    ::testing::Values(
        KindCase{"InputDataFileANamedPipe", {"pipe.dat", "pile.out", "pile.plt", "pile.cpt"},
                 "cannot open the input data file \"pipe.dat\": it is a named pipe, not a regular file", "pipe.dat"},
        KindCase{"ConeFileANamedPipe", {"pile.dat", "pile.out", "pile.plt", "pipe.cpt"},
                 "cannot open the cone-penetration data file \"pipe.cpt\": it is a named pipe, not a regular file",
                 "pipe.cpt"},
        KindCase{"ReportANamedPipe", {"pile.dat", "pipe.out", "pile.plt", "pile.cpt"},
                 "cannot create the output file \"pipe.out\": it is a named pipe, not a regular file or a character "
                 "device",
                 "pipe.out"},
        KindCase{"PlotFileANamedPipe", {"pile.dat", "pile.out", "pipe.plt", "pile.cpt"},
                 "cannot create the plot output file \"pipe.plt\": it is a named pipe, not a regular file or a "
                 "character device",
                 "pipe.plt"},
        KindCase{"ReportADirectory", {"pile.dat", "reports", "pile.plt", "pile.cpt"},
                 "cannot create the output file \"reports\": it is a directory, not a regular file or a character "
                 "device",
                 "", "reports"},
        KindCase{"InputDataFileADirectory", {"inputs", "pile.out", "pile.plt", "pile.cpt"},
                 "cannot open the input data file \"inputs\": it is a directory, not a regular file", "", "inputs"},
        KindCase{"InputDataFileADevice", {"/dev/zero", "pile.out", "pile.plt", "pile.cpt"},
                 "cannot open the input data file \"/dev/zero\": it is a character device, not a regular file"}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.kind); });

TEST_F(OutputFilesTest, ControlFileANamedPipeStopsWithoutWaiting) {
    ASSERT_EQ(mkfifo("names.dat", 0600), 0);
    int result = 0;
    AXIAL_ANALYSIS_RUN(*fresh_model(), console.platform(), result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(console_lines().back(),
              "cannot open the control file \"names.dat\": it is a named pipe, not a regular file");
}

// A device is no file of the analysis to keep apart: /dev/null takes and
// discards both outputs.
TEST_F(OutputFilesTest, DevNullTakesBothOutputs) {
    EXPECT_EQ(run({"pile.dat", "/dev/null", "/dev/null", "pile.cpt"}), 0) << console.output.str();
    EXPECT_EQ(directory_entries(dir.path()), INPUT_FILES);
}

// Two names of one file that does not exist yet, which only the created file
// shows to be one: another spelling of the path, or a link that dangles until
// the file it names is created.
struct LateClashCase {
    const char* kind;
    std::vector<std::string> name_records;  // records 5 to 8 of the control file
    std::string message;                    // the last console line
    std::string left_empty;                 // the file created under both names
    std::pair<std::string, std::string> link = {};  // a name made a link to a file not there yet
    std::string console_answers = "";
};

// A case that spells a path through the link to the working directory.
bool names_the_working_directory_link(const LateClashCase& c) {
    return c.message.find("/proc/self/cwd/") != std::string::npos;
}

class LateClashTest : public OutputFilesTest, public ::testing::WithParamInterface<LateClashCase> {};

TEST_P(LateClashTest, StopsBeforeARecordReachesTheFile) {
    const LateClashCase& c = GetParam();
    if (names_the_working_directory_link(c) && !fs::exists("/proc/self/cwd"))
        GTEST_SKIP() << "no /proc/self/cwd on this system";
    if (!c.link.first.empty()) fs::create_symlink(c.link.second, c.link.first);
    console.input.str(c.console_answers);

    EXPECT_EQ(run(c.name_records), 1);

    const std::vector<std::string> lines = console_lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), c.message);
    EXPECT_EQ(dir.read(c.left_empty), "");
    EXPECT_EQ(dir.read("pile.dat"), read_file(EXAMPLE_INPUT / "pile.dat"));
    EXPECT_EQ(dir.read("pile.cpt"), read_file(EXAMPLE_INPUT / "pile.cpt"));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LateClashTest,
    ::testing::Values(
        LateClashCase{"ReportThroughTheWorkingDirectoryLink",
                      {"pile.dat", "/proc/self/cwd/pile.plt", "pile.plt", "pile.cpt"},
                      "names.dat, records 6 and 7: cannot write the output file \"/proc/self/cwd/pile.plt\": it is "
                      "the same file as the plot output file \"pile.plt\"; each output file needs a file of its own",
                      "pile.plt"},
        LateClashCase{"PlotFileThroughTheWorkingDirectoryLink",
                      {"pile.dat", "pile.out", "/proc/self/cwd/pile.out", "pile.cpt"},
                      "names.dat, records 6 and 7: cannot write the output file \"pile.out\": it is the same file "
                      "as the plot output file \"/proc/self/cwd/pile.out\"; each output file needs a file of its own",
                      "pile.out"},
        LateClashCase{"PlotFileADanglingLinkToTheReport", {"pile.dat", "pile.out", "link.plt", "pile.cpt"},
                      "names.dat, records 6 and 7: cannot write the output file \"pile.out\": it is the same file "
                      "as the plot output file \"link.plt\"; each output file needs a file of its own",
                      "pile.out", {"link.plt", "pile.out"}},
        LateClashCase{"ReportADanglingLinkToThePlotFile", {"pile.dat", "link.out", "pile.plt", "pile.cpt"},
                      "names.dat, records 6 and 7: cannot write the output file \"link.out\": it is the same file "
                      "as the plot output file \"pile.plt\"; each output file needs a file of its own",
                      "pile.plt", {"link.out", "pile.plt"}},
        LateClashCase{"InputDataFileADanglingLinkToTheReport", {"link.dat", "pile.out", "pile.plt", "pile.cpt"},
                      "names.dat, records 5 and 6: cannot write the output file \"pile.out\": it is the same file "
                      "as the input data file \"link.dat\"; each output file needs a file of its own",
                      "pile.out", {"link.dat", "pile.out"}},
        // Found once the plot file is created, after the report header.
        LateClashCase{"ConeFileADanglingLinkToThePlotFile", {"pile.dat", "pile.out", "pile.plt", "link.cpt"},
                      "names.dat, records 7 and 8: cannot write the plot output file \"pile.plt\": it is the same "
                      "file as the cone-penetration data file \"link.cpt\"; each output file needs a file of its own",
                      "pile.plt", {"link.cpt", "pile.plt"}},
        // Names typed at the prompts come from no record of the control file.
        LateClashCase{"TypedNamesThroughTheWorkingDirectoryLink", {"pile.dat"},
                      "cannot write the output file \"/proc/self/cwd/pile.plt\": it is the same file as the plot "
                      "output file \"pile.plt\"; each output file needs a file of its own",
                      "pile.plt", {}, "pile.dat\n/proc/self/cwd/pile.plt\npile.plt\n"}),
    [](const ::testing::TestParamInfo<LateClashCase>& info) { return std::string(info.param.kind); });

// A plot file that turns out to be the report once it is open is left as it
// is: the report keeps every record written to it so far.
TEST_F(OutputFilesTest, PlotFileFoundToBeTheReportLeavesTheReportWhole) {
    auto model = fresh_model();
    RunFiles& files = model->RUN_FILES;
    files.INPUT_FILE_NAME.assign("pile.dat");
    files.OUTPUT_FILE_NAME.assign("pile.out");
    files.PLOT_FILE_NAME.assign("./pile.out");
    files.CPT_FILE_NAME.assign("pile.cpt");
    RunSession session{*model, console.platform(), {}, {}};
    session.report = create_output_file("pile.out", "output file");
    WRITE_LAYOUT(session.report, "(A)", {"REPORT HEADER"});
    session.report.flush();

    try {
        READ_INPUT_FILES(session);
        ADD_FAILURE() << "the plot file was created over the report";
    } catch (const AnalysisStop& stop) {
        EXPECT_EQ(std::string(stop.what()),
                  "cannot write the plot output file \"./pile.out\": it is the same file as the output file "
                  "\"pile.out\"; each output file needs a file of its own");
    }
    EXPECT_EQ(dir.read("pile.out"), "REPORT HEADER\r\n");
}

}  // namespace
