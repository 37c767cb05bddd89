// The start of every analysis: the control file, the console dialogue for the
// file names, the banner and the report header with the file names and the
// date and time.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run/analysis_run.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace quvar;
using namespace quvar::testing;

// The count must not be negative: the cast to an unsigned size would turn -1 into a length that no
// string can have.
std::string blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }
std::string equals_row() { return blanks(5) + std::string(73, '='); }
std::string dash_row() { return blanks(5) + std::string(73, '-'); }

// The caller pads the version to the 12 columns of its field, as in "2026.12     " (7 characters
// and 5 blanks). Console and report are compared with this same text, so a change of the banner
// has to reach both.
std::string banner(const std::string& version_field) {
    return crlf_lines({equals_row(), "", blanks(20) + "  QUVAR for Windows, Version " + version_field, "",
                       blanks(20) + "   A Program for Analyzing the Axial Capacity ",
                       blanks(20) + "   and Short-term Settlement of Driven Piles ",
                       blanks(20) + "             under Axial Loading. ", "", equals_row(), "", ""});
}

// The answer that the user types is not part of the console output, so consecutive prompts can be
// joined without anything between them.
std::string prompt(const std::string& text) { return crlf_lines({"", "", blanks(7) + text, " ENTER >"}); }

// Four records come first, so the file names start at record 5: input, output, plot and cone file
// in that order. A list of n names ends the file after record 4 + n, which is how the tests make a
// control file that stops early.
std::string control_file(std::initializer_list<std::string> file_names) {
    std::string text = crlf_lines({"2026.12", "EXAMPLE CONTROL FILE", "ENGLISH UNITS", "1"});
    for (const std::string& name : file_names) text += name + "\r\n";
    return text;
}

// Read at each call, not once, because every test has its own scratch directory as the current
// one. The slash is added because the report shows directories with it at their end.
std::string current_directory() { return fs::current_path().string() + "/"; }

// The expected path line: @CWD@/ stands for the current directory and
// @PARENT@/ for its parent.
std::string expected_path(const std::string& pattern) {
    // A search with rfind from position 0 can match at the start only, so this is a prefix test.
    // "@CWD@/sub/" loses its first 6 characters and becomes the current directory followed by
    // "sub/".
    if (pattern.rfind("@CWD@/", 0) == 0) return current_directory() + pattern.substr(6);
    if (pattern.rfind("@PARENT@/", 0) == 0) return fs::current_path().parent_path().string() + "/" + pattern.substr(9);
    return pattern;
}

// The framework builds a new object of this class for each test, so names, console text and clock
// readings set by one test do not reach the next.
class ControlFileTest : public ::testing::Test {
protected:
    // Runs the start of the analysis in the scratch directory; the report is
    // closed afterwards so that the test can read it.
    void start_report() {
        // The session is local so that it ends with this call, also when START_REPORT throws. Held
        // as a member, it would keep the report open while the test reads it.
        RunSession session{*model, console.platform(), {}, {}};
        START_REPORT(session);
    }

    // Returns a copy of the stop, so that the test can look at its channel and text after the
    // handler has ended. An exception of another type is not caught here and fails the test by
    // itself.
    AnalysisStop start_report_expecting_stop() {
        try {
            start_report();
        } catch (const AnalysisStop& stop) {
            return stop;
        }
        // ADD_FAILURE records the failure and goes on, where FAIL would need a function without a
        // return value. The empty stop below is there only to have something to return.
        ADD_FAILURE() << "the start of the analysis did not stop";
        return AnalysisStop("", StopChannel::Console);
    }

    // The last line of the report, without its CR LF.
    std::string last_report_line(const std::string& report_name) const {
        // Needs a report of at least two lines, each ended by CR LF. For "A\r\nBC\r\n" the last
        // pair is at 5 and, searching back from 4, the one before it at 1: the line starts at 3
        // and has 5 - 1 - 2 = 2 characters, "BC".
        const std::string report = dir.read(report_name);
        const std::size_t end = report.rfind("\r\n");
        const std::size_t begin = report.rfind("\r\n", end - 1);
        return report.substr(begin + 2, end - begin - 2);
    }

    // Declared first, so it is built before the console and the model and removed after them.
    ScratchDirectory dir;
    TestConsole console;
    std::unique_ptr<AnalysisModel> model = fresh_model();
};

// The record added after the four names is the ninth: it must change neither the names nor the
// output.
TEST_F(ControlFileTest, BannerOnConsoleAndFullHeaderInReport) {
    dir.write("names.dat", control_file({"pile.dat", "pile.out", "pile.plt", "pile.cpt"}) + "ignored record\r\n");
    start_report();

    // Compares the whole console text, which also shows that no prompt appears when the four names
    // are there.
    EXPECT_EQ(console.output.str(), banner("2026.12     "));
    const std::string header =
        crlf_lines({blanks(5) + "Path to file locations      : " + current_directory(),
                    blanks(5) + "Name of input data file     : pile.dat",
                    blanks(5) + "Name of output file         : pile.out",
                    blanks(5) + "Name of plot output file    : pile.plt", "", dash_row(),
                    blanks(26) + "Time and Date of Analysis", dash_row(), "",
                    blanks(15) + "Date:  December 21, 2026     Time:  09:05:07"});
    EXPECT_EQ(dir.read("pile.out"), banner("2026.12     ") + header);

    const RunFiles& files = model->RUN_FILES;
    EXPECT_EQ(files.INPUT_FILE_NAME.trimmed(), "pile.dat");
    EXPECT_EQ(files.PLOT_FILE_NAME.trimmed(), "pile.plt");
    EXPECT_EQ(files.CPT_FILE_NAME.trimmed(), "pile.cpt");
    // A name fills a field of 255 characters with blanks behind it, which is why the other checks
    // compare the trimmed text.
    EXPECT_EQ(files.INPUT_FILE_NAME.view().size(), 255u);
    const ClockReading clock = console.clock.reading;
    // The model counts the date items from 1, the clock reading from 0. Items that the date line
    // leaves out are stored too.
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(model->DATE_TIME.ANALYSIS_DATE(i), clock[i - 1]) << "item " << i;
}

TEST_F(ControlFileTest, VersionTextIsCutToTwelveCharacters) {
    // Written out by hand because control_file fixes the first record. The 18 characters of this
    // version are cut after "VERSION-2026", which fills the field without padding.
    dir.write("names.dat", "VERSION-2026-12-21\r\nA\r\nB\r\n1\r\npile.dat\r\npile.out\r\npile.plt\r\npile.cpt\r\n");
    start_report();
    EXPECT_EQ(model->RUN_FILES.VERSION_TEXT.view(), "VERSION-2026");
    EXPECT_EQ(dir.read("pile.out").substr(0, banner("VERSION-2026").size()), banner("VERSION-2026"));
}

// Items 1 to 3 of the reading are year, month and day, items 5 to 7 hour, minute and second. Items
// 4 and 8 leave no trace in the line: the 60 of the January case and the 999 of the February case
// do not shift the time.
struct DateCase {
    ClockReading reading;
    std::string line;
};

// A case is named by the month of its date line.
std::string month_of(const ::testing::TestParamInfo<DateCase>& info) {
    // The first colon is the one after "Date", and the month runs from the next non-blank to the
    // blank behind it. Test names must be unique within a suite, so a second case for the same
    // month would clash.
    const std::string& line = info.param.line;
    const std::size_t month = line.find_first_not_of(' ', line.find(':') + 1);
    return line.substr(month, line.find(' ', month) - month);
}

// ControlFileTest is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second test base.
class DateLineTest : public ControlFileTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(DateLineTest, ShowsTheMonthByNameAndZeroPaddedFields) {
    dir.write("names.dat", control_file({"pile.dat", "pile.out", "pile.plt", "pile.cpt"}));
    console.clock.reading = GetParam().reading;
    start_report();
    EXPECT_EQ(last_report_line("pile.out"), blanks(15) + GetParam().line);
}

// Day and time fields are padded with zeros but the year with blanks, as the year 999 shows: it
// takes four columns, "03,  999".
INSTANTIATE_TEST_SUITE_P(
    EveryMonth, DateLineTest,
    ::testing::Values(DateCase{{2026, 1, 1, 60, 0, 0, 0, 0}, "Date:  January 01, 2026     Time:  00:00:00"},
                      DateCase{{2027, 2, 28, 0, 23, 59, 59, 999}, "Date:  February 28, 2027     Time:  23:59:59"},
                      DateCase{{2026, 3, 5, 0, 14, 9, 7, 0}, "Date:  March 05, 2026     Time:  14:09:07"},
                      DateCase{{2026, 4, 30, 0, 8, 30, 0, 0}, "Date:  April 30, 2026     Time:  08:30:00"},
                      DateCase{{2026, 5, 9, 0, 12, 1, 2, 0}, "Date:  May 09, 2026     Time:  12:01:02"},
                      DateCase{{2026, 6, 15, 0, 6, 7, 8, 0}, "Date:  June 15, 2026     Time:  06:07:08"},
                      DateCase{{2026, 7, 31, 0, 19, 45, 10, 0}, "Date:  July 31, 2026     Time:  19:45:10"},
                      DateCase{{2026, 8, 2, 0, 1, 2, 3, 0}, "Date:  August 02, 2026     Time:  01:02:03"},
                      DateCase{{2026, 9, 11, 0, 10, 11, 12, 0}, "Date:  September 11, 2026     Time:  10:11:12"},
                      DateCase{{2026, 10, 20, 0, 20, 0, 40, 0}, "Date:  October 20, 2026     Time:  20:00:40"},
                      DateCase{{999, 11, 3, 0, 4, 5, 6, 0}, "Date:  November 03,  999     Time:  04:05:06"},
                      DateCase{{2026, 12, 25, 0, 18, 0, 0, 0}, "Date:  December 25, 2026     Time:  18:00:00"}),
    month_of);

struct PathCase {
    const char* name;
    std::string input_name;
    std::string path_line;  // as expected_path reads it
    std::string name_line;
};

class PathSplitTest : public ControlFileTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PathSplitTest, ShowsTheAbsoluteDirectoryAndTheNameWithItsExtension) {
    const PathCase& c = GetParam();
    dir.write("names.dat", control_file({c.input_name, "pile.out", "pile.plt", "pile.cpt"}));
    start_report();
    const std::string report = dir.read("pile.out");
    const std::string lines = crlf_lines({blanks(5) + "Path to file locations      : " + expected_path(c.path_line),
                                          blanks(5) + "Name of input data file     : " + c.name_line});
    // Searching for banner and lines as one text also checks that the path line follows the banner
    // directly.
    EXPECT_NE(report.find(banner("2026.12     ") + lines), std::string::npos) << report;
}

// The extension starts at the last dot and keeps five characters with it: "deep.name.dat" stays
// whole, ".extension" becomes ".exte". Leading blanks belong to the name. None of these input
// files exists, so the start must not depend on opening them.
INSTANTIATE_TEST_SUITE_P(
    InputNames, PathSplitTest,
    ::testing::Values(PathCase{"WithoutADirectory", "run1.dat", "@CWD@/", "run1.dat"},
                      PathCase{"InASubdirectory", "sub/deep.name.dat", "@CWD@/sub/", "deep.name.dat"},
                      PathCase{"InTheParentDirectory", "../up.dat", "@PARENT@/", "up.dat"},
                      PathCase{"WithoutAnExtension", "noextension", "@CWD@/", "noextension"},
                      PathCase{"AbsoluteWithALongExtension", "/data/piles/run.extension", "/data/piles/", "run.exte"},
                      PathCase{"WithLeadingBlanks", "  leading.dat", "@CWD@/", "  leading.dat"}),
    CaseName());

TEST_F(ControlFileTest, OutputAndPlotLinesShowOnlyNameAndExtension) {
    // The relative path works because the scratch directory is the current one. No directory is
    // made for the plot file, and the start has to get past that.
    fs::create_directory("reports");
    dir.write("names.dat", control_file({"pile.dat", "reports/pile.out", "/plots/here/pile.plots", "pile.cpt"}));
    start_report();
    const std::string report = dir.read("reports/pile.out");
    EXPECT_NE(report.find(crlf_lines({blanks(5) + "Name of output file         : pile.out",
                                      blanks(5) + "Name of plot output file    : pile.plot", ""})),
              std::string::npos)
        << report;
    // The parts of the last split name are those of the plot file.
    const FilePathParts& parts = model->RUN_FILES.FILE_PATH_PARTS;
    EXPECT_EQ(parts.DRIVE.trimmed(), "");
    EXPECT_EQ(parts.DIRECTORY.trimmed(), "/plots/here/");
    EXPECT_EQ(parts.NAME.trimmed(), "pile");
    // The untrimmed view is compared: ".plots" is cut to the five characters that fill the field.
    EXPECT_EQ(parts.EXTENSION.view(), ".plot");
}

TEST_F(ControlFileTest, ControlFileEndingAfterTheOutputNameAsksForThreeNames) {
    dir.write("names.dat", control_file({"first.dat", "first.out"}));
    // Set beforehand to show that the dialogue, which asks for three names, leaves the cone file
    // name as it was.
    model->RUN_FILES.CPT_FILE_NAME.assign("earlier.cpt");
    // The answers end with CR LF or with LF alone, and both must give the bare name. The fourth
    // line stays unread.
    console.input.str("answer.dat\r\nanswer.out\nanswer.plt\nnot read\n");
    start_report();

    EXPECT_EQ(console.output.str(), prompt("ENTER A FILE NAME FOR YOUR INPUT FILE.") +
                                        prompt("ENTER A FILE NAME FOR YOUR OUTPUT FILE.") +
                                        prompt("ENTER A FILE NAME FOR YOUR GRAPHIC DATA FILE.") +
                                        banner("2026.12     "));
    const RunFiles& files = model->RUN_FILES;
    EXPECT_EQ(files.INPUT_FILE_NAME.trimmed(), "answer.dat");
    EXPECT_EQ(files.OUTPUT_FILE_NAME.trimmed(), "answer.out");
    EXPECT_EQ(files.PLOT_FILE_NAME.trimmed(), "answer.plt");
    EXPECT_EQ(files.CPT_FILE_NAME.trimmed(), "earlier.cpt");
    // The names already read from the control file are replaced as well, and no report is created
    // under the old one.
    EXPECT_FALSE(dir.exists("first.out"));
    const std::string report = dir.read("answer.out");
    EXPECT_NE(report.find("Name of input data file     : answer.dat\r\n"), std::string::npos);
    EXPECT_NE(report.find("Name of plot output file    : answer.plt\r\n"), std::string::npos);
}

// An answer is read as a record of the control file is: its first 255
// columns, less the blanks that pad them.
TEST_F(ControlFileTest, ConsoleAnswersAreTheirFieldWhateverFollowsIt) {
    dir.write("names.dat", control_file({"first.dat"}));
    // 251 letters and ".dat" fill the 255 columns exactly, so the remark behind them starts at
    // column 256. The second answer gets there with 10 characters and 245 blanks.
    const std::string full_width_name = std::string(251, 'a') + ".dat";
    console.input.str(full_width_name + " ! the input\n" + "answer.out" + std::string(245, ' ') + "! the report\n" +
                      "answer.plt\n");
    start_report();
    const RunFiles& files = model->RUN_FILES;
    EXPECT_EQ(files.INPUT_FILE_NAME.trimmed(), full_width_name);
    EXPECT_EQ(files.OUTPUT_FILE_NAME.trimmed(), "answer.out");
    EXPECT_EQ(files.PLOT_FILE_NAME.trimmed(), "answer.plt");
    EXPECT_TRUE(dir.exists("answer.out"));
}

TEST_F(ControlFileTest, EndedConsoleInputStopsNamingTheMissingAnswer) {
    dir.write("names.dat", control_file({"first.dat"}));
    console.input.str("answer.dat\n");
    const AnalysisStop stop = start_report_expecting_stop();

    // The input ends at the second question, before a report has been opened, so the console is
    // the one place for the message.
    EXPECT_EQ(stop.channel(), StopChannel::Console);
    EXPECT_NE(std::string(stop.what()).find("the name of the output file"), std::string::npos) << stop.what();
    EXPECT_EQ(console.output.str(),
              prompt("ENTER A FILE NAME FOR YOUR INPUT FILE.") + prompt("ENTER A FILE NAME FOR YOUR OUTPUT FILE."));
    EXPECT_FALSE(dir.exists("first.out"));
}

// A name that was read but cannot be used is not asked for again: the user
// wrote it, so the start stops, naming the record, before the banner and
// before any file is created.
TEST_F(ControlFileTest, UnusableFileNameStopsWithoutTheConsoleDialogue) {
    // The length 9 keeps the NUL inside the name; without it the string would end at "pile", a
    // usable name. As the third name it stands in record 7.
    dir.write("names.dat", control_file({"pile.dat", "pile.out", std::string("pile\0.plt", 9), "pile.cpt"}));
    // Usable answers are waiting, so a start that wrongly fell back to the dialogue would show
    // prompts and create answer.out, and the checks below would catch it.
    console.input.str("answer.dat\nanswer.out\nanswer.plt\n");
    const AnalysisStop stop = start_report_expecting_stop();

    EXPECT_EQ(stop.channel(), StopChannel::ConsoleAndReport);
    EXPECT_NE(std::string(stop.what()).find("names.dat, record 7"), std::string::npos) << stop.what();
    EXPECT_EQ(console.output.str(), "");
    EXPECT_FALSE(dir.exists("pile.out"));
    EXPECT_FALSE(dir.exists("answer.out"));
}

// The dialogue is for a control file that ends early, not for one that is absent.
TEST_F(ControlFileTest, MissingControlFileStopsWithoutAskingAnything) {
    const AnalysisStop stop = start_report_expecting_stop();
    EXPECT_NE(std::string(stop.what()).find("names.dat"), std::string::npos) << stop.what();
    EXPECT_EQ(console.output.str(), "");
}

struct BrokenControlCase {
    const char* name;
    std::string contents;
    std::string record;
};

class BrokenControlFileTest : public ControlFileTest, public ::testing::WithParamInterface<BrokenControlCase> {};

// Only the file-name records fall back to the console; the records before
// them have to be readable.
TEST_P(BrokenControlFileTest, UnreadableLeadingRecordStopsNamingFileAndRecord) {
    dir.write("names.dat", GetParam().contents);
    const AnalysisStop stop = start_report_expecting_stop();
    const std::string message = stop.what();
    EXPECT_NE(message.find("names.dat"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().record), std::string::npos) << message;
    EXPECT_EQ(console.output.str(), "");
}

// The third case has a file name after its bad fourth record: the stop must name the record that
// cannot be read as an integer, not go on to the names.
INSTANTIATE_TEST_SUITE_P(
    LeadingRecords, BrokenControlFileTest,
    ::testing::Values(BrokenControlCase{"EmptyFile", "", "record 1"},
                      BrokenControlCase{"EndingAfterRecord2", "2026.12\r\nA\r\n", "record 3"},
                      BrokenControlCase{"LettersForTheInteger", "2026.12\r\nA\r\nB\r\none\r\npile.dat\r\n",
                                        "record 4"}),
    CaseName());

TEST(ControlFileRun, MissingControlFileEndsTheCallWithOneAndItsMessage) {
    ScratchDirectory dir;
    TestConsole console;
    auto model = fresh_model();
    // Starts at 0 so that the 1 must come from the call, which turns the stop into a result and a
    // console message instead of letting the exception out.
    int result = 0;
    AXIAL_ANALYSIS_RUN(*model, console.platform(), result);
    EXPECT_EQ(result, 1);
    EXPECT_NE(console.output.str().find("names.dat"), std::string::npos) << console.output.str();
}

}  // namespace
