// The whole analysis run on copies of the English pipe example, each case a
// few edited input lines: the stops and their messages, orderly stops on bad
// input, repeated calls in one model, the rows of the capacity tables, the
// factor on unit bearing, the load-transfer selection and the printed tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "run/analysis_run.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace quvar;
using namespace quvar::testing;

const fs::path EXAMPLE = fs::path(QUVAR_EXAMPLES_DIR) / "english-pipe";

// One line of an input file, counted from 1, replaced by new text; the line
// keeps its own line end.
struct LineEdit {
    std::string file;
    int line;
    std::string text;
};
using Edits = std::vector<LineEdit>;

void replace_line(const ScratchDirectory& dir, const LineEdit& edit) {
    std::string contents = dir.read(edit.file);
    std::size_t start = 0;
    for (int line = 1; line < edit.line; ++line) {
        start = contents.find('\n', start);
        if (start == std::string::npos) throw std::invalid_argument(edit.file + " is shorter than the edit");
        ++start;
    }
    const std::size_t end = std::min(contents.find_first_of("\r\n", start), contents.size());
    contents.replace(start, end - start, edit.text);
    dir.write(edit.file, contents);
}

// What one call left behind.
struct Outcome {
    int result = 0;
    std::string console;
    std::string report;
    bool plot_exists = false;
    std::string plot;
    std::string workdir;  // with its trailing separator, as the report names it
};

std::string read_if_present(const ScratchDirectory& dir, const std::string& name) {
    return dir.exists(name) ? dir.read(name) : std::string();
}

Outcome run_in(const ScratchDirectory& dir, AnalysisModel& m) {
    TestConsole console;
    Outcome outcome;
    AXIAL_ANALYSIS_RUN(m, console.platform(), outcome.result);
    outcome.console = console.output.str();
    outcome.report = read_if_present(dir, "pile.out");
    outcome.plot_exists = dir.exists("pile.plt");
    outcome.plot = read_if_present(dir, "pile.plt");
    outcome.workdir = dir.path().string() + "/";
    return outcome;
}

void copy_example_input(const ScratchDirectory& dir) {
    for (const auto& entry : fs::directory_iterator(EXAMPLE / "input"))
        fs::copy_file(entry.path(), dir.path() / entry.path().filename());
}

// Copies the example input into a scratch directory, applies the edits,
// removes the named input file (if any) and runs the analysis there.
Outcome run_example(AnalysisModel& m, const Edits& edits = {}, const std::string& removed_file = "") {
    ScratchDirectory dir;
    copy_example_input(dir);
    for (const LineEdit& edit : edits) replace_line(dir, edit);
    if (!removed_file.empty()) fs::remove(dir.path() / removed_file);
    return run_in(dir, m);
}

Outcome run_example(const Edits& edits = {}, const std::string& removed_file = "") {
    auto model = fresh_model();
    return run_example(*model, edits, removed_file);
}

const std::string PROGRESS_LINE = crlf_lines({"", "", "         COMPUTATION IS PROCEEDING........"});
const std::string ECHO_END = crlf_lines({"          * COMPUTATION RESULT *", "          **********************"});

// The console banner: what the example's console shows before its progress line.
std::string console_banner() {
    const std::string console = read_file(EXAMPLE / "expected" / "console.txt");
    if (console.size() < PROGRESS_LINE.size() ||
        console.compare(console.size() - PROGRESS_LINE.size(), PROGRESS_LINE.size(), PROGRESS_LINE) != 0)
        throw std::logic_error("the example's console does not end with the progress line");
    return console.substr(0, console.size() - PROGRESS_LINE.size());
}

// The report header of a run in the working directory: banner, file names
// and the date and time line, as the example's report has them.
std::string report_header(const std::string& workdir) {
    const std::string report = read_file(EXAMPLE / "expected" / "pile.out");
    const std::string header = report.substr(0, report.find("\r\n", report.find("Date:  ")) + 2);
    const std::string placeholder = "@WORKDIR@/";
    return std::string(header).replace(header.find(placeholder), placeholder.size(), workdir);
}

std::string after_header(const Outcome& run) { return run.report.substr(report_header(run.workdir).size()); }

// Two runs that write the same: console, report below its header (which
// names the working directory and the time) and plot file.
void expect_same_outputs(const Outcome& run, const Outcome& reference) {
    EXPECT_EQ(run.console, reference.console);
    EXPECT_EQ(after_header(run), after_header(reference));
    EXPECT_EQ(run.plot, reference.plot);
}

// Runs the example with `edits` and with `reference_edits`: both run to their
// end and write the same. The run with `edits` is returned.
Outcome run_alike(const Edits& edits, const Edits& reference_edits) {
    const Outcome reference = run_example(reference_edits);
    const Outcome run = run_example(edits);
    EXPECT_EQ(reference.result, 0);
    EXPECT_EQ(run.result, 0);
    expect_same_outputs(run, reference);
    return run;
}

bool starts_with(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The numbers of one row of a table, the plug mark taken out.
std::vector<double> numbers_of(std::string line) {
    std::replace(line.begin(), line.end(), '*', ' ');
    std::istringstream in(line);
    std::vector<double> numbers;
    for (double value = 0; in >> value;) numbers.push_back(value);
    return numbers;
}

bool starts_with_number(const std::string& line) {
    const std::size_t first = line.find_first_not_of(' ');
    return first != std::string::npos && std::isdigit(static_cast<unsigned char>(line[first]));
}

// The numeric rows that follow the first line holding the title: from the
// first line that begins with a number to the first one that does not.
std::vector<std::vector<double>> rows_after(const std::string& report, const std::string& title) {
    const std::vector<std::string> lines = lines_of(report);
    auto line = std::find_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(title) != std::string::npos; });
    if (line == lines.end()) return {};
    line = std::find_if(line, lines.end(), starts_with_number);
    std::vector<std::vector<double>> rows;
    for (; line != lines.end() && starts_with_number(*line); ++line) rows.push_back(numbers_of(*line));
    return rows;
}

std::vector<double> column(const std::vector<std::vector<double>>& rows, std::size_t index) {
    std::vector<double> values;
    for (const auto& row : rows) values.push_back(row.at(index));
    return values;
}

// The four integers of the plot file's header record.
std::vector<double> plot_header(const std::string& plot) {
    const std::vector<std::string> lines = lines_of(plot);
    return lines.empty() ? std::vector<double>{} : numbers_of(lines.front());
}

const std::string API_TITLE = "*  API RP-2A (2010)  *";
const std::string QW_TITLE = "TIP   LOAD        TIP MOVEMENT";
const std::string LOAD_SETTLEMENT_TITLE = "* COMPUTE LOAD-DISTRIBUTION AND LOAD-SETTLEMENT *";

// The load-settlement part of a report, to its end.
std::string load_settlement_section(const std::string& report) {
    const std::size_t start = report.find(LOAD_SETTLEMENT_TITLE);
    return start == std::string::npos ? std::string() : report.substr(start);
}

// The second read of every soil row of the example up to its factors on unit
// friction and unit bearing; the t-z columns that follow are all 0.
const char* const SOIL_ROW_PROPERTIES[] = {
    "0.0 0.0 0.0 12.0 0.0 0.0 60000.0 0.0 0.0",        "0.0 0.0 0.0 18.0 0.0 0.0 90000.0 0.0 0.0",
    "0.0 0.0 0.0 18.0 0.0 0.0 90000.0 0.0 0.0",        "0.0 0.0 0.0 30.0 0.0 0.0 150000.0 0.0 0.0",
    "0.0 0.0 1500.0 600.0 1.5 25.0 30000.0 0.0 0.0",   "0.0 0.0 2500.0 1000.0 1.2 25.0 50000.0 0.0 0.0",
};

// The first and the second read of soil row `row` (counted from 1).
LineEdit soil_row(int row, const std::string& first_read) { return {"pile.dat", 8 + 2 * row, first_read}; }
LineEdit soil_row_properties(int row, const std::string& second_read) {
    return {"pile.dat", 9 + 2 * row, second_read};
}

// A second read of a soil row: `properties` up to the factors, then the
// factors on unit friction and unit bearing, then t-z columns of 0.
std::string with_factors(const std::string& properties, const std::string& friction, const std::string& bearing) {
    return properties + " " + friction + " " + bearing + " 0.0 0.0 0.0";
}

// The factors on unit friction and unit bearing in soil rows `first` to
// `last` (counted from 1) of the example.
Edits factors_in_rows(const std::string& friction, const std::string& bearing, int first, int last) {
    Edits edits;
    for (int row = first; row <= last; ++row)
        edits.push_back(soil_row_properties(row, with_factors(SOIL_ROW_PROPERTIES[row - 1], friction, bearing)));
    return edits;
}

Edits bearing_factor_in_every_row(const std::string& factor) { return factors_in_rows("1.0", factor, 1, 6); }

// Rows 1 and 2 of the example are the sand above the water table, 0 to 20 ft.
Edits friction_factor_in_dry_sand(const std::string& factor) { return factors_in_rows(factor, "1.0", 1, 2); }

// Line 7 of the example's pile.dat with another load-transfer method and cone-data switch.
LineEdit pile_options(int load_transfer_method, int icpt) {
    return {"pile.dat", 7,
            "0.0, 1.0, 1, 0.0, " + std::to_string(load_transfer_method) + ", " + std::to_string(icpt) + ", 0"};
}

LineEdit method_flags(const std::string& flags) { return {"pile.dat", 8, flags}; }
LineEdit pile_length(const std::string& total_length) {
    return {"pile.dat", 5, "0.0, 0.0, 24.0, 23.0, 29000000.0, " + total_length + ", 2.0"};
}
LineEdit output_interval(int interval) { return {"pile.dat", 4, "1, " + std::to_string(interval) + ", 6, 0"}; }
LineEdit profile_depth(const std::string& depth) { return {"pile.dat", 9, depth + ", 0.0"}; }
LineEdit deepest_soil_row(const std::string& depth) { return {"pile.dat", 20, depth + "  2 1.0 55.0 0.0 0.0"}; }
// A pile battered 60 degrees, computed in increments of 0.1 ft: its vertical
// embedment is half its length, so the profile may be shorter than the pile.
const Edits BATTERED_FINE_INCREMENTS = {{"pile.dat", 6, "0.0, 0.0, 60.0"},
                                        {"pile.dat", 7, "0.0, 0.1, 1, 0.0, 4, 1, 0"}};

Edits joined(Edits first, const Edits& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A 6 in pipe, so slender that the zone of its end bearing, one and a half
// diameters below the tip, lies within one foot.
const LineEdit SLENDER_PIPE_501_FT = {"pile.dat", 5, "0.0, 0.0, 6.0, 5.5, 29000000.0, 501.0, 2.0"};

// ------------------------------------------------------------------ stops

// Where a stop comes: at the depth checks, before the input echo, or after the
// echo, when the soil profile has been measured against the sub-layer capacity.
enum class StopPoint { DepthChecks, AfterEcho };

struct StopCase {
    const char* name;
    Edits edits;
    StopPoint point;
    std::string console_after_banner;
    std::string report_message;
};

const std::string SOIL_TABLE_MESSAGE =
    crlf_lines({"", "", "", "          COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL INFORMATION",
                "          WAS PROVIDED AT THE DEPTH      62.00 FT.",
                "          PLEASE NOTE THAT SOIL SHOULD EXTEND AT LEAST THE ",
                "           PILE LENGTH PLUS TWO PILE DIAMETERS"});
const std::string PROFILE_DEPTH_MESSAGE = crlf_lines(
    {"", "", "          COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL PROFILE   60.00 FT.",
     "          IS LESS THAN PILE EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER      62.00 FT."});
const std::string SEGMENT_LIMIT_MESSAGE =
    crlf_lines({"", "", " YOUR NUMBERS OF SEGMENT  501 IS LARGER THAN",
                " DEFAULT VALUE 500. YOU MIGHT WANT TO CHANGE THE LENGTH OF ",
                " SEGMENT OR CONSULT TRAVEK, INC. FOR CHANGING THE DEFAULT VALUE"});
const StopCase STOP_CASES[] = {
    // The pile needs soil to 58 + 2 x 2 = 62 ft; the profile ends with the soil table.
    {"SoilTableTooShallow", {deepest_soil_row("50.0"), profile_depth("50.0")}, StopPoint::DepthChecks,
     SOIL_TABLE_MESSAGE, SOIL_TABLE_MESSAGE},
    {"ProfileTooShallow", {profile_depth("60.0")}, StopPoint::DepthChecks, PROFILE_DEPTH_MESSAGE,
     PROFILE_DEPTH_MESSAGE},
    {"MoreThan500SubLayers", {profile_depth("501.0"), deepest_soil_row("501.0")}, StopPoint::AfterEcho,
     PROGRESS_LINE + SEGMENT_LIMIT_MESSAGE, SEGMENT_LIMIT_MESSAGE},
};

class AnalysisStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(AnalysisStops, WriteTheirMessageAndNothingAfterIt) {
    const StopCase& c = GetParam();
    const Outcome run = run_example(c.edits);
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(run.console, console_banner() + c.console_after_banner);
    EXPECT_TRUE(run.plot_exists);
    EXPECT_EQ(run.plot, "");
    const std::string header = report_header(run.workdir);
    if (c.point == StopPoint::DepthChecks) {
        EXPECT_EQ(run.report, header + c.report_message);
    } else {
        EXPECT_TRUE(starts_with(run.report, header));
        EXPECT_EQ(occurrences(run.report, "* INPUT INFORMATION *"), 1);
        EXPECT_TRUE(ends_with(run.report, ECHO_END + c.report_message)) << run.report;
        EXPECT_EQ(occurrences(run.report, ECHO_END), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(EnglishPipe, AnalysisStops, ::testing::ValuesIn(STOP_CASES),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// Each limit reached exactly: the analysis runs to its end.
struct LimitCase {
    const char* name;
    Edits edits;
    int nodes;
    int table_rows;
};

const LimitCase LIMIT_CASES[] = {
    {"ProfileEndsAtTheRequiredDepth", {profile_depth("62.0")}, 59, 13},
    {"Exactly90TableRows",
     {output_interval(1), pile_length("91.0"), profile_depth("100.0"), deepest_soil_row("100.0")}, 90, 90},
    // 499 ft embedded in 1 ft increments: 500 nodes; a profile of 500 ft: 500
    // sub-layers, which reach the zone below the tip (499.75 ft); 85 rows.
    {"Exactly500NodesAnd500SubLayers",
     {SLENDER_PIPE_501_FT, output_interval(6), profile_depth("500.0"), deepest_soil_row("500.0")}, 500, 85},
};

class CapacityLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(CapacityLimits, ReachedExactlyLetTheAnalysisRunToItsEnd) {
    const LimitCase& c = GetParam();
    auto model = fresh_model();
    const Outcome run = run_example(*model, c.edits);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.console, console_banner() + PROGRESS_LINE);
    EXPECT_EQ(model->LOAD_SETTLEMENT_RESULTS.NODE_COUNT, c.nodes);
    EXPECT_EQ(model->JOB_DATA.TZ_CURVE_COUNT, c.table_rows);
    EXPECT_EQ(rows_after(run.report, API_TITLE).size(), static_cast<std::size_t>(c.table_rows));
    EXPECT_NE(run.report.find("LOAD VERSUS SETTLEMENT CURVE"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(EnglishPipe, CapacityLimits, ::testing::ValuesIn(LIMIT_CASES),
                         [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ bad input

enum class PlotFile { Absent, Empty };

struct BadInputCase {
    const char* name;
    Edits edits;
    const char* removed_file;
    std::vector<std::string> message_names;  // what the one message line must name
    PlotFile plot;
};

const BadInputCase BAD_INPUT_CASES[] = {
    {"LettersForTheModulus", {{"pile.dat", 5, "0.0, 0.0, 24.0, 23.0, abc, 60.0, 2.0"}}, "",
     {"pile.dat", "record 5", "abc"}, PlotFile::Empty},
    {"LettersForTheOutputInterval", {{"pile.dat", 4, "1, five, 6, 0"}}, "", {"pile.dat", "record 4", "five"},
     PlotFile::Empty},
    {"LettersInASoilRow",
     {{"pile.dat", 13, "0.0 0.0 0.0 18.0 0.0 0.0 90000.0 0.0 0.0 1.0 x1.0 0.0 0.0 0.0"}}, "",
     {"pile.dat", "record 13", "x1.0"}, PlotFile::Empty},
    {"ConeFileEndsBeforeItsLastPoint", {{"pile.cpt", 1, "1 7"}}, "", {"pile.cpt", "record 8"}, PlotFile::Empty},
    {"ConeFileMissing", {}, "pile.cpt", {"pile.cpt"}, PlotFile::Empty},
    {"InputFileMissing", {}, "pile.dat", {"pile.dat"}, PlotFile::Absent},
    // The capacities of the node arrays and of the t-z curves, and the pile's
    // embedded length, are known once the pile options are read.
    // 50 ft of pile in 0.1 ft increments: 501 nodes.
    {"MoreThan500Nodes", joined(BATTERED_FINE_INCREMENTS, {pile_length("52.0"), profile_depth("50.0")}), "",
     {"pile.dat", "record 7", "pile-length increment", "at most 500 nodes", "501 nodes"}, PlotFile::Empty},
    // A stick-up of 2 ft on a pile of 1.5 ft leaves no embedded length.
    {"StickupLongerThanThePile", {pile_length("1.5")}, "", {"pile.dat", "record 5", "stick-up length", "found 2"},
     PlotFile::Empty},
    // 90 ft of pile, a row at every node: 91 rows. The stop names the record
    // of the output interval.
    {"MoreThan90TableRows",
     {output_interval(1), pile_length("92.0"), profile_depth("100.0"), deepest_soil_row("100.0")}, "",
     {"pile.dat, record 4: expected an output interval (item 2 of the units and counts)", "at most 90 table rows",
      "91 rows"},
     PlotFile::Empty},
};

class BadInput : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(BadInput, StopsWithOneMessageOnTheConsoleAndAtTheEndOfTheReport) {
    const BadInputCase& c = GetParam();
    const Outcome run = run_example(c.edits, c.removed_file);
    EXPECT_EQ(run.result, 1);
    const std::string banner = console_banner();
    ASSERT_TRUE(starts_with(run.console, banner));
    const std::string message = run.console.substr(banner.size());
    ASSERT_EQ(lines_of(message).size(), 1u) << message;
    EXPECT_TRUE(ends_with(message, "\r\n"));
    for (const std::string& name : c.message_names) EXPECT_NE(message.find(name), std::string::npos) << message;
    EXPECT_EQ(run.report, report_header(run.workdir) + message);
    EXPECT_EQ(run.plot_exists, c.plot == PlotFile::Empty);
    EXPECT_EQ(run.plot, "");
}

INSTANTIATE_TEST_SUITE_P(EnglishPipe, BadInput, ::testing::ValuesIn(BAD_INPUT_CASES),
                         [](const ::testing::TestParamInfo<BadInputCase>& info) {
                             return std::string(info.param.name);
                         });

// -------------------------------------------------- free-format rewrites

// An input rewritten in another free form that reads the same values: the
// call writes what the reference input makes it write.
struct RewriteCase {
    const char* name;
    Edits rewrite;
    Edits reference;
};

const RewriteCase REWRITE_CASES[] = {
    // The comma before the first value is a null value, after any number of
    // empty or blank records: the first item of the cone data header keeps
    // its value, and the FHWA flag stays unset.
    {"ConeHeaderAfterAnEmptyRecord", {{"pile.cpt", 1, "\n, 6"}}, {}},
    {"ConeHeaderAfterBlankRecords", {{"pile.cpt", 1, "   \n\t\n, 6"}}, {}},
    {"MethodFlagsAfterAnEmptyRecord", {method_flags("\n,1,1,1,1,1,1,1,1,1")}, {method_flags("0,1,1,1,1,1,1,1,1")}},
    // After a value, the end of a record and one comma are one separator.
    {"MethodFlagsContinuedAfterAValue", {method_flags("0 0\n, 0, 1, 0, 0, 0, 0, 0")}, {}},
    {"UnitsContinuedOverAnEmptyRecord", {{"pile.dat", 4, "1 5\n\n, 6, 0"}}, {}},
};

class FreeFormatRewrite : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(FreeFormatRewrite, WritesWhatTheReferenceInputWrites) {
    const RewriteCase& c = GetParam();
    run_alike(c.rewrite, c.reference);
}

INSTANTIATE_TEST_SUITE_P(EnglishPipe, FreeFormatRewrite, ::testing::ValuesIn(REWRITE_CASES), CaseName());

// --------------------------------------------------------- repeated calls

TEST(RepeatedCalls, TheSameFilesTwiceInOneModelGiveTheSameReportAndPlot) {
    auto model = fresh_model();
    ScratchDirectory dir;
    copy_example_input(dir);
    const Outcome first = run_in(dir, *model);
    const Outcome second = run_in(dir, *model);
    EXPECT_EQ(first.result, 0);
    EXPECT_EQ(second.result, 0);
    EXPECT_EQ(second.console, first.console);
    EXPECT_EQ(second.report, first.report);
    EXPECT_EQ(second.plot, first.plot);
}

// A call on a longer pile with more rows leaves table rows and curves beyond
// the example's counts; the example run after it in the same model writes
// what it writes in a fresh model.
TEST(RepeatedCalls, AnEarlierCallOnALongerPileLeavesNoTraceInTheFiles) {
    const Outcome fresh = run_example();
    auto model = fresh_model();
    const Outcome longer =
        run_example(*model, {output_interval(1), pile_length("91.0"), profile_depth("100.0"), deepest_soil_row("100.0")});
    ASSERT_EQ(longer.result, 0);
    const Outcome example = run_example(*model);
    EXPECT_EQ(example.result, 0);
    expect_same_outputs(example, fresh);
}

// ------------------------------------------------------------ table rows

struct IntervalCase {
    const char* name;
    std::string total_length;
    int nodes;
    std::vector<double> printed_lengths;  // node n lies n - 1 feet along the pile
};

const IntervalCase INTERVAL_CASES[] = {
    {"ElevenNodes", "12.0", 11, {0, 3, 6, 9, 10}},
    {"TenNodes", "11.0", 10, {0, 3, 6, 9}},
};

class OutputInterval : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(OutputInterval, ThreePrintsEveryThirdNodeAndTheTip) {
    const IntervalCase& c = GetParam();
    auto model = fresh_model();
    const Outcome run = run_example(*model, {output_interval(3), pile_length(c.total_length)});
    ASSERT_EQ(run.result, 0);
    const int rows = static_cast<int>(c.printed_lengths.size());
    EXPECT_EQ(model->LOAD_SETTLEMENT_RESULTS.NODE_COUNT, c.nodes);
    EXPECT_EQ(model->JOB_DATA.TZ_CURVE_COUNT, rows);
    EXPECT_EQ(column(rows_after(run.report, API_TITLE), 0), c.printed_lengths);
    EXPECT_EQ(plot_header(run.plot), (std::vector<double>{1, static_cast<double>(rows), 1, 4}));
    const std::vector<std::string> plot_lines = lines_of(run.plot);
    ASSERT_GT(plot_lines.size(), c.printed_lengths.size());
    std::vector<double> plotted_lengths;
    for (int row = 1; row <= rows; ++row) plotted_lengths.push_back(numbers_of(plot_lines.at(row)).at(0));
    EXPECT_EQ(plotted_lengths, c.printed_lengths);
}

INSTANTIATE_TEST_SUITE_P(EnglishPipe, OutputInterval, ::testing::ValuesIn(INTERVAL_CASES),
                         [](const ::testing::TestParamInfo<IntervalCase>& info) {
                             return std::string(info.param.name);
                         });

// ------------------------------------------------- factor on unit bearing

constexpr std::size_t SKIN_FRICTION = 1;
constexpr std::size_t END_BEARING = 2;

TEST(FactorOnUnitBearing, HalvesThePrintedEndBearingButNotTheOneHandedToTheLoadTransfer) {
    auto full_model = fresh_model();
    const Outcome full = run_example(*full_model, bearing_factor_in_every_row("1.0"));
    auto half_model = fresh_model();
    const Outcome half = run_example(*half_model, bearing_factor_in_every_row("0.5"));
    ASSERT_EQ(full.result, 0);
    ASSERT_EQ(half.result, 0);

    const auto full_rows = rows_after(full.report, API_TITLE);
    const auto half_rows = rows_after(half.report, API_TITLE);
    ASSERT_EQ(full_rows.size(), 13u);
    ASSERT_EQ(half_rows.size(), full_rows.size());
    for (std::size_t row = 0; row < full_rows.size(); ++row) {
        EXPECT_EQ(half_rows[row][SKIN_FRICTION], full_rows[row][SKIN_FRICTION]) << "row " << row;
        // Both printed to 0.1 kip: the half of a rounded value within 0.05 + 0.025.
        EXPECT_NEAR(half_rows[row][END_BEARING], full_rows[row][END_BEARING] / 2, 0.08) << "row " << row;
    }
    EXPECT_GT(full_rows.back()[END_BEARING], 50.0);

    // The API values go to the load transfer, its end bearing unfactored.
    const AnalysisModel& m = *half_model;
    const int tip = m.LOAD_SETTLEMENT_RESULTS.NODE_COUNT;
    const double handed_on = full_model->NODE_PROFILE.NODE_END_BEARING(tip);
    EXPECT_DOUBLE_EQ(m.NODE_PROFILE.NODE_END_BEARING(tip), handed_on);
    EXPECT_NEAR(full_rows.back()[END_BEARING], handed_on, 0.05);
    for (int n = 1; n <= tip; ++n) {
        EXPECT_EQ(m.NODE_PROFILE.NODE_SIDE_RESISTANCE(n), m.METHOD_RESULTS.METHOD_SIDE_RESISTANCE(n, API_METHOD));
        EXPECT_EQ(m.NODE_PROFILE.NODE_LIMITED_FRICTION(n), m.METHOD_RESULTS.METHOD_LIMITED_FRICTION(n, API_METHOD));
    }

    const auto full_qw = rows_after(full.report, QW_TITLE);
    ASSERT_EQ(full_qw.size(), 10u);
    EXPECT_EQ(rows_after(half.report, QW_TITLE), full_qw);
    const std::vector<double> loads = column(full_qw, 0);
    EXPECT_NEAR(*std::max_element(loads.begin(), loads.end()), handed_on, handed_on * 5e-4);
    EXPECT_EQ(load_settlement_section(half.report), load_settlement_section(full.report));
}

// ------------------------------------------------- factor on unit friction

// A factor above 1 (set-up, for one) raises the API side resistance of the
// dry sand, and with it the ultimate capacity, the end bearing unchanged.
TEST(FactorOnUnitFriction, AboveOneRaisesTheSideResistanceOfItsRows) {
    const Outcome example = run_example();
    const Outcome raised = run_example(friction_factor_in_dry_sand("1.2"));
    ASSERT_EQ(example.result, 0);
    ASSERT_EQ(raised.result, 0) << raised.console;
    const auto example_rows = rows_after(example.report, API_TITLE);
    const auto raised_rows = rows_after(raised.report, API_TITLE);
    ASSERT_EQ(raised_rows.size(), 13u);
    EXPECT_EQ(example_rows.back(), (std::vector<double>{58.00, 367.2, 55.1, 422.3, 39.00}));
    EXPECT_EQ(raised_rows.back(), (std::vector<double>{58.00, 377.8, 55.1, 432.9, 39.00}));
}

// ------------------------------------------------------- section table

// The section of the example, 36.9 in2, steps to a heavier wall of 72.3 in2
// below 30 ft: the echo lists the four rows, and the stiffer pile moves less
// at its head than the example's (0.2181E+01 in at the last row).
TEST(SectionTable, AStepBelowTheFirstTwoRowsIsTakenAlongThePile) {
    const Outcome run = run_example({{"pile.dat", 25, "4, 2\n0 36.9\n30 36.9\n30 72.3\n60 72.3"}});
    ASSERT_EQ(run.result, 0) << run.console;
    const std::string rows = crlf_lines({"          - CROSS SECTION AREA ALONG PILE LENGTH",
                                         "           DIST.,FT.           AREA,IN2",
                                         "                0.00               36.90",
                                         "               30.00               36.90",
                                         "               30.00               72.30",
                                         "               60.00               72.30"});
    EXPECT_NE(run.report.find(rows), std::string::npos) << run.report;
    const auto load_settlement = rows_after(run.report, "TOP  LOAD     TOP MOVEMENT");
    ASSERT_EQ(load_settlement.size(), 13u);
    EXPECT_EQ(load_settlement.back(), (std::vector<double>{0.4052E+03, 0.2157E+01, 0.5173E+02, 0.2000E+01}));
}

// ------------------------------------------------- load-transfer selection

struct NoSelectionCase {
    const char* name;
    int load_transfer_method;
    int icpt;
    int last_method;  // the method computed last, whose values stay in the node profile
};

const NoSelectionCase NO_SELECTION_CASES[] = {
    {"MethodTenAfterTheConeMethods", 10, 1, UWA_METHOD},
    {"MethodZeroAfterApi", 0, 2, API_METHOD},
};

class NoLoadTransferSelection : public ::testing::TestWithParam<NoSelectionCase> {};

// With a factor of 0.5 a copy would hand on the unfactored end bearing; the
// last method left the factored one, which its capacity holds.
TEST_P(NoLoadTransferSelection, LeavesTheNodeProfileAsTheLastMethodLeftIt) {
    const NoSelectionCase& c = GetParam();
    auto model = fresh_model();
    const Outcome run =
        run_example(*model, joined({pile_options(c.load_transfer_method, c.icpt)}, bearing_factor_in_every_row("0.5")));
    ASSERT_EQ(run.result, 0);
    EXPECT_EQ(plot_header(run.plot).at(3), c.load_transfer_method);
    const AnalysisModel& m = *model;
    const int nodes = m.LOAD_SETTLEMENT_RESULTS.NODE_COUNT;
    ASSERT_EQ(nodes, 59);
    for (int n = 1; n <= nodes; ++n) {
        EXPECT_DOUBLE_EQ(m.NODE_PROFILE.NODE_SIDE_RESISTANCE(n) + m.NODE_PROFILE.NODE_END_BEARING(n),
                         m.CAPACITY_TABLES.METHOD_CAPACITY(n))
            << "node " << n;
        EXPECT_EQ(m.NODE_PROFILE.NODE_LIMITED_FRICTION(n), m.METHOD_RESULTS.METHOD_LIMITED_FRICTION(n, c.last_method))
            << "node " << n;
    }
    const double tip_bearing = m.NODE_PROFILE.NODE_END_BEARING(nodes);
    const std::vector<double> loads = column(rows_after(run.report, QW_TITLE), 0);
    ASSERT_FALSE(loads.empty());
    EXPECT_NEAR(*std::max_element(loads.begin(), loads.end()), tip_bearing, tip_bearing * 5e-4 + 1e-9);
    EXPECT_NE(run.report.find("LOAD VERSUS SETTLEMENT CURVE"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(EnglishPipe, NoLoadTransferSelection, ::testing::ValuesIn(NO_SELECTION_CASES),
                         [](const ::testing::TestParamInfo<NoSelectionCase>& info) {
                             return std::string(info.param.name);
                         });

// --------------------------------------------------------- printed tables

const std::vector<std::string> TABLE_TITLES = {
    "*  FED. HWY. METHOD  *",
    "* ARMY CORPS METHOD  *",
    "*  LAMBDA 2 METHOD   *",
    API_TITLE,
    "* GENERAL METHOD *",
    "*  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *",
    "*  IMPERIAL COLLEGE (MTD) METHOD  *",
    "*    FUGRO 2004 (FUGRO) METHOD    *",
    "*  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *",
};

// The titles of the capacity tables in the order the report prints them.
std::vector<std::string> printed_titles(const std::string& report) {
    std::vector<std::string> titles;
    for (const std::string& line : lines_of(report))
        for (const std::string& title : TABLE_TITLES)
            if (line.find(title) != std::string::npos) titles.push_back(title);
    return titles;
}

struct TableCase {
    const char* name;
    std::string flags;
    int icpt;
    std::vector<std::string> titles;
};

const TableCase TABLE_CASES[] = {
    {"ConeFlagsWithConeDataSwitch2", "0, 0, 0, 1, 0, 1, 1, 1, 1", 2, {API_TITLE}},
    {"ConeFlagsWithConeDataSwitch1", "0, 0, 0, 1, 0, 1, 1, 1, 1", 1,
     {API_TITLE, TABLE_TITLES[5], TABLE_TITLES[6], TABLE_TITLES[7], TABLE_TITLES[8]}},
    {"UserFlagWithoutUserValues", "0, 0, 0, 1, 1, 0, 0, 0, 0", 1, {API_TITLE}},
    {"AllFlagsZero", "0, 0, 0, 0, 0, 0, 0, 0, 0", 1, {}},
};

class PrintedTables : public ::testing::TestWithParam<TableCase> {};

// The flags decide only what is printed: the plot header counts the printed
// tables, and the load-settlement part is that of the example (which prints
// the API table alone) whatever they say.
TEST_P(PrintedTables, AreCountedInThePlotHeaderAndLeaveTheLoadSettlementAlone) {
    const TableCase& c = GetParam();
    const Outcome example = run_example();
    const Outcome run = run_example({method_flags(c.flags), pile_options(4, c.icpt)});
    ASSERT_EQ(example.result, 0);
    ASSERT_EQ(run.result, 0);
    EXPECT_EQ(printed_titles(run.report), c.titles);
    const int tables = static_cast<int>(c.titles.size());
    EXPECT_EQ(plot_header(run.plot), (std::vector<double>{static_cast<double>(tables), 13, 1, 4}));

    ASSERT_NE(load_settlement_section(run.report), "");
    EXPECT_EQ(load_settlement_section(run.report), load_settlement_section(example.report));
    // After the header and 13 rows per table the plot file carries the load-settlement records.
    const std::vector<std::string> plot = lines_of(run.plot);
    const std::vector<std::string> example_plot = lines_of(example.plot);
    const std::size_t example_start = 1 + 13;
    const std::size_t start = 1 + 13 * static_cast<std::size_t>(tables);
    ASSERT_EQ(plot.size() - start, example_plot.size() - example_start);
    EXPECT_TRUE(std::equal(plot.begin() + static_cast<long>(start), plot.end(),
                           example_plot.begin() + static_cast<long>(example_start)));
}

INSTANTIATE_TEST_SUITE_P(EnglishPipe, PrintedTables, ::testing::ValuesIn(TABLE_CASES),
                         [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

// ------------------------------------------- factor on unit bearing of 0

// The example's soil rows with `factor` on unit bearing in the clay (rows 5
// and 6, from 40 ft down to the tip at 58 ft); the sand keeps 1.0. With
// `user_values` every row also carries a user unit skin friction of 400 psf
// and end bearing of 40000 psf, so that the user-specified method runs.
Edits clay_bearing_factor(const std::string& factor, bool user_values) {
    const std::string no_user_values = "0.0 0.0";  // the last two properties of every row
    Edits edits;
    for (int row = 1; row <= 6; ++row) {
        std::string properties = SOIL_ROW_PROPERTIES[row - 1];
        if (user_values) properties.replace(properties.rfind(no_user_values), no_user_values.size(), "400.0 40000.0");
        const std::string row_factor = row >= 5 ? factor : "1.0";
        edits.push_back(soil_row_properties(row, with_factors(properties, "1.0", row_factor)));
    }
    return edits;
}

const std::string ALL_METHOD_FLAGS = "1, 1, 1, 1, 1, 1, 1, 1, 1";
const char* const CLAY_FACTORS[] = {"0.0", "1e-9", "1.0"};
const std::string CLAY_TOP = "40.00";

// A run of the example with every table printed, user unit values and the
// factor in the clay, for the load-transfer method given.
Outcome run_with_clay_factor(AnalysisModel& m, int load_transfer_method, const std::string& factor) {
    return run_example(m, joined({method_flags(ALL_METHOD_FLAGS), pile_options(load_transfer_method, 1)},
                                 clay_bearing_factor(factor, true)));
}

// The plot records after the header and the nine capacity tables of 13 rows.
std::vector<std::string> plot_after_tables(const std::string& plot) {
    const std::vector<std::string> lines = lines_of(plot);
    const std::size_t start = 1 + 9 * 13;
    return lines.size() < start ? std::vector<std::string>{}
                                : std::vector<std::string>(lines.begin() + static_cast<long>(start), lines.end());
}

struct ClayFactorCase {
    const char* name;
    int load_transfer_method;
};

const ClayFactorCase CLAY_FACTOR_CASES[] = {
    {"Fhwa", FHWA_METHOD}, {"Usace", USACE_METHOD}, {"RevisedLambda", LAMBDA_METHOD},
    {"Api", API_METHOD},   {"User", USER_METHOD},   {"Ngi", NGI_METHOD},
    {"Icp", ICP_METHOD},   {"Fugro", FUGRO_METHOD}, {"Uwa", UWA_METHOD},
};

class ClayBearingFactor : public ::testing::TestWithParam<ClayFactorCase> {};

// The tip stands in the clay: whatever its factor, 0 included, the
// load-transfer computation takes the end bearing from before the factor.
TEST_P(ClayBearingFactor, LeavesTheTipCurveAndTheLoadSettlementAsTheyAreForEveryFactor) {
    const ClayFactorCase& c = GetParam();
    auto unit_model = fresh_model();
    const Outcome unit = run_with_clay_factor(*unit_model, c.load_transfer_method, "1.0");
    ASSERT_EQ(unit.result, 0);
    const int tip = unit_model->LOAD_SETTLEMENT_RESULTS.NODE_COUNT;
    const double handed_on = unit_model->NODE_PROFILE.NODE_END_BEARING(tip);
    EXPECT_GT(handed_on, 1.0);
    const auto unit_qw = rows_after(unit.report, QW_TITLE);
    ASSERT_EQ(unit_qw.size(), 10u);
    ASSERT_NE(load_settlement_section(unit.report), "");
    ASSERT_FALSE(plot_after_tables(unit.plot).empty());

    for (const char* factor : CLAY_FACTORS) {
        auto model = fresh_model();
        const Outcome run = run_with_clay_factor(*model, c.load_transfer_method, factor);
        ASSERT_EQ(run.result, 0) << "factor " << factor;
        EXPECT_EQ(model->NODE_PROFILE.NODE_END_BEARING(tip), handed_on) << "factor " << factor;
        EXPECT_EQ(rows_after(run.report, QW_TITLE), unit_qw) << "factor " << factor;
        EXPECT_EQ(load_settlement_section(run.report), load_settlement_section(unit.report)) << "factor " << factor;
        EXPECT_EQ(plot_after_tables(run.plot), plot_after_tables(unit.plot)) << "factor " << factor;
    }
}

INSTANTIATE_TEST_SUITE_P(EnglishPipe, ClayBearingFactor, ::testing::ValuesIn(CLAY_FACTOR_CASES),
                         [](const ::testing::TestParamInfo<ClayFactorCase>& info) {
                             return std::string(info.param.name);
                         });

// The example itself with a factor of 0 in the clay: its tip curve and load
// settlement stay those of the example, to the last row.
TEST(ClayBearingFactorZero, GivesTheLoadSettlementOfTheExample) {
    const Outcome run = run_example(clay_bearing_factor("0.0", false));
    ASSERT_EQ(run.result, 0);
    const std::string example = read_file(EXAMPLE / "expected" / "pile.out");
    ASSERT_NE(load_settlement_section(example), "");
    EXPECT_EQ(load_settlement_section(run.report), load_settlement_section(example));
    EXPECT_NE(run.report.find("       0.4052E+03      0.2181E+01      0.5173E+02      0.2000E+01\r\n"),
              std::string::npos);
}

// Every capacity table prints the factored end bearing: 0.0 from the clay's top
// down, with a capacity equal to the skin friction, and above it the values of
// a factor of 1.
TEST(ClayBearingFactorZero, PrintsNoEndBearingInTheClayInEveryTable) {
    auto unit_model = fresh_model();
    const Outcome unit = run_with_clay_factor(*unit_model, API_METHOD, "1.0");
    auto zero_model = fresh_model();
    const Outcome zero = run_with_clay_factor(*zero_model, API_METHOD, "0.0");
    ASSERT_EQ(unit.result, 0);
    ASSERT_EQ(zero.result, 0);
    constexpr std::size_t CAPACITY = 3;
    const double clay_top = std::stod(CLAY_TOP);
    for (const std::string& title : TABLE_TITLES) {
        const auto unit_rows = rows_after(unit.report, title);
        const auto zero_rows = rows_after(zero.report, title);
        ASSERT_EQ(unit_rows.size(), 13u) << title;
        ASSERT_EQ(zero_rows.size(), unit_rows.size()) << title;
        for (std::size_t row = 0; row < unit_rows.size(); ++row) {
            if (zero_rows[row].at(0) < clay_top) {
                EXPECT_EQ(zero_rows[row], unit_rows[row]) << title << " row " << row;
                continue;
            }
            EXPECT_GT(unit_rows[row].at(END_BEARING), 0.0) << title << " row " << row;
            EXPECT_EQ(zero_rows[row].at(END_BEARING), 0.0) << title << " row " << row;
            EXPECT_EQ(zero_rows[row].at(SKIN_FRICTION), unit_rows[row].at(SKIN_FRICTION)) << title << " row " << row;
            EXPECT_EQ(zero_rows[row].at(CAPACITY), zero_rows[row].at(SKIN_FRICTION)) << title << " row " << row;
        }
    }
}

// ------------------------------------------------ decimal depth boundaries

// Where a computed depth meets a boundary written as a decimal, the sum of
// increments, the product or the stress summed along them misses it by a
// rounding error; each case puts its boundary at the decimal value and, in its
// control, 1e-7 to the side on which the decimal value lies. The reports and
// plot files of the two are the same, and the table row that the rounding
// error would move reads as the control's.

LineEdit length_increment(const std::string& increment) {
    return {"pile.dat", 7, "0.0, " + increment + ", 1, 0.0, 4, 1, 0"};
}
// A closed-ended pipe of 24 in, `total_length` long with the example's 2 ft of
// stick-up.
Edits closed_pipe(int interval, const std::string& total_length) {
    return {{"pile.dat", 4, "1, " + std::to_string(interval) + ", 6, 1"},
            {"pile.dat", 5, "0.0, 0.0, 24.0, 0.0, 29000000.0, " + total_length + ", 2.0"}};
}

const std::string CLAY_OF_1_KSF = "0.0 0.0 1000.0 400.0 1.5 25.0 30000.0 0.0 0.0 1.0 1.0 0.0 0.0 0.0";
const std::string CLAY_OF_2_5_KSF = "0.0 0.0 2500.0 1000.0 1.5 25.0 30000.0 0.0 0.0 1.0 1.0 0.0 0.0 0.0";
const std::string CLAY_OF_THE_EXAMPLE = with_factors(SOIL_ROW_PROPERTIES[4], "1.0", "1.0");
const std::string DENSE_SAND_OF_THE_EXAMPLE = with_factors(SOIL_ROW_PROPERTIES[3], "1.0", "1.0");
// Sand rows with a blow count and no cone resistance of their own.
std::string sand_without_cone_resistance(const std::string& blow_count) {
    return "0.0 0.0 0.0 " + blow_count + " 0.0 0.0 0.0 0.0 0.0 1.0 1.0 0.0 0.0 0.0";
}
std::string clay_row(const std::string& depth) { return depth + "  2 1.0 55.0 0.0 0.0"; }

// FHWA: clay of 1 ksf to `bottom` over clay of 2.5 ksf, a pile of 40 ft in
// increments of 0.3 ft: sub-layer 40 ends at 12.000000000000007.
Edits clay_layer_ending_at(const std::string& bottom) {
    return {pile_length("42.0"),
            length_increment("0.3"),
            method_flags("1, 0, 0, 1, 0, 0, 0, 0, 0"),
            soil_row(1, clay_row("0.0")),
            soil_row_properties(1, CLAY_OF_1_KSF),
            soil_row(2, clay_row(bottom)),
            soil_row_properties(2, CLAY_OF_1_KSF),
            soil_row(3, clay_row(bottom)),
            soil_row_properties(3, CLAY_OF_2_5_KSF),
            soil_row(4, clay_row("80.0")),
            soil_row_properties(4, CLAY_OF_2_5_KSF),
            soil_row(5, clay_row("80.0")),
            soil_row_properties(5, CLAY_OF_2_5_KSF),
            soil_row(6, clay_row("90.0")),
            soil_row_properties(6, CLAY_OF_2_5_KSF)};
}

// Regularisation: sand, clay from 10.0 ft to `bottom`, sand, in increments of
// 0.7 ft: the clay is 0.34999999999999964 thick, half an increment as written.
Edits thin_clay_layer_ending_at(const std::string& bottom) {
    return joined(closed_pipe(6, "42.0"),
                  {length_increment("0.7"), soil_row(2, "10.0  1 0.8 115.0 32.0 0.0"), soil_row(3, clay_row("10.0")),
                   soil_row_properties(3, CLAY_OF_1_KSF), soil_row(4, clay_row(bottom)),
                   soil_row_properties(4, CLAY_OF_1_KSF), soil_row(5, bottom + "  1 0.8 115.0 34.0 0.0"),
                   soil_row_properties(5, DENSE_SAND_OF_THE_EXAMPLE), soil_row(6, "80.0  1 0.8 115.0 34.0 0.0"),
                   soil_row_properties(6, DENSE_SAND_OF_THE_EXAMPLE)});
}

// Clay rule of the cone methods: a pile of `total_length` less 2 ft in clay, in
// increments of 0.3 ft: for 12.8 ft, sub-layer 37 starts 1.8e-15 ft above the
// tip.
Edits pile_in_clay(const std::string& total_length) {
    Edits edits = joined(closed_pipe(5, total_length), {length_increment("0.3")});
    const char* depths[] = {"0.0", "20.0", "20.0", "40.0"};
    for (int row = 1; row <= 4; ++row) {
        edits.push_back(soil_row(row, clay_row(depths[row - 1])));
        edits.push_back(soil_row_properties(row, CLAY_OF_THE_EXAMPLE));
    }
    return edits;
}

// Cone-table lookup: sand without cone resistance of its own and two cone
// points at `step_depth`, from 60000 to 120000 psf; sub-layer 34 of 0.3 ft
// starts at 9.900000000000002.
Edits cone_step_at(const std::string& step_depth) {
    return joined(closed_pipe(5, "30.0"),
                  {length_increment("0.3"), method_flags("0, 0, 0, 1, 0, 1, 0, 0, 0"),
                   soil_row_properties(1, sand_without_cone_resistance("12.0")),
                   soil_row_properties(2, sand_without_cone_resistance("18.0")),
                   soil_row(3, "20.0  1 0.8 115.0 34.0 0.0"),
                   soil_row_properties(3, sand_without_cone_resistance("18.0")),
                   soil_row(4, "40.0  1 0.8 115.0 34.0 0.0"),
                   soil_row_properties(4, sand_without_cone_resistance("30.0")),
                   soil_row(5, "40.0  1 0.8 115.0 34.0 0.0"),
                   soil_row_properties(5, sand_without_cone_resistance("30.0")),
                   soil_row(6, "80.0  1 0.8 115.0 34.0 0.0"),
                   soil_row_properties(6, sand_without_cone_resistance("30.0")),
                   {"pile.cpt", 1, "1 4"},
                   {"pile.cpt", 3, step_depth + " 60000.0"},
                   {"pile.cpt", 4, step_depth + " 120000.0"},
                   {"pile.cpt", 5, "80.0 120000.0"}});
}

// Critical depth of option 1 on a plugged pile: sand of `unit_weight` in
// increments of 0.5 ft; at 87.5 pcf the stress sums to 3.500000000000005 ksf
// at 40 ft.
Edits sand_of_unit_weight(const std::string& unit_weight) {
    Edits edits = {length_increment("0.5"), method_flags("0, 1, 0, 0, 0, 0, 0, 0, 0"), {"pile.dat", 24, "0, 1, 0"},
                   {"pile.dat", 26, "1, 0.0"}, soil_row_properties(5, DENSE_SAND_OF_THE_EXAMPLE),
                   soil_row_properties(6, DENSE_SAND_OF_THE_EXAMPLE)};
    const char* depths[] = {"0.0", "20.0", "20.0", "40.0", "40.0", "80.0"};
    for (int row = 1; row <= 6; ++row)
        edits.push_back(soil_row(row, std::string(depths[row - 1]) + "  1 0.8 " + unit_weight + " 30.0 0.0"));
    return edits;
}

// Tip soil type: the example's pile 42.7 ft long with 2.4 ft of stick-up, so
// 40.300000000000004 ft embedded, over the sand ending at `boundary` in place
// of 40 ft, and the USACE load transfer. The sand row at the boundary is the
// tip's.
Edits tip_at_a_sand_bottom(const std::string& boundary) {
    return {{"pile.dat", 5, "0.0, 0.0, 24.0, 23.0, 29000000.0, 42.7, 2.4"},
            {"pile.dat", 7, "0.0, 1.0, 1, 0.0, 2, 1, 0"},
            soil_row(4, boundary + "  1 0.8 57.6 34.0 0.0"),
            soil_row(5, boundary + "  2 1.0 55.0 0.0 0.0")};
}

// Zero-friction length: the example's pipe 18.7 ft long without stick-up, in
// four increments and so five segments of 44.88 in; the middle of the second
// from the head lies 67.32 in below it, where a length of 5.61 ft ends.
Edits zero_friction_length_at_a_segment_middle(const std::string& length) {
    return {output_interval(1),
            {"pile.dat", 5, "0.0, 0.0, 24.0, 23.0, 29000000.0, 18.7, 0.0"},
            {"pile.dat", 7, length + ", 4.675, 1, 0.0, 4, 1, 0"}};
}

// Soil type of a uniform curve: the example's pile 22.3 ft long (20.3 ft
// embedded) in 29 increments of 0.7 ft, over clay to `boundary` and the
// example's dense sand below it; curve 10 lies at 9 x 20.3 / 29 =
// 6.300000000000001 ft, on the clay's bottom.
Edits uniform_curve_at_a_clay_bottom(const std::string& boundary) {
    return {output_interval(1),
            pile_length("22.3"),
            length_increment("0.7"),
            soil_row(1, clay_row("0.0")),
            soil_row_properties(1, CLAY_OF_THE_EXAMPLE),
            soil_row(2, clay_row(boundary)),
            soil_row_properties(2, CLAY_OF_THE_EXAMPLE),
            soil_row(3, boundary + "  1 0.8 57.6 34.0 0.0")};
}

struct DecimalBoundaryCase {
    const char* name;
    Edits decimal;
    Edits control;
    int method;               // whose table has the row, 0 for none
    std::vector<double> row;  // its length along the pile first
    // A line of the load-settlement part that the decimal input writes, or none.
    const char* load_settlement_line = nullptr;
};

const DecimalBoundaryCase DECIMAL_BOUNDARY_CASES[] = {
    {"FhwaStratumOfASublayerEndingAtARow", clay_layer_ending_at("12.0"), clay_layer_ending_at("12.0000001"),
     FHWA_METHOD, {39.9, 368.7, 70.7, 439.4, 21.27}},
    {"SoilRowsHalfAnIncrementApart", thin_clay_layer_ending_at("10.35"), thin_clay_layer_ending_at("10.3500001"),
     API_METHOD, {29.4, 134.8, 377.6, 512.4}},
    {"ClayRuleAtTheTip", pile_in_clay("12.8"), pile_in_clay("12.7999999"), 0, {}},
    {"ConeTableStepAtASublayerTop", cone_step_at("9.9"), cone_step_at("9.9000001"), NGI_METHOD,
     {7.5, 0.8, 124.5, 125.3}},
    {"StressThresholdOfTheCriticalDepth", sand_of_unit_weight("87.5"), sand_of_unit_weight("87.4999975"),
     USACE_METHOD, {45.0, 182.6, 256.1, 438.7}},
    {"TipRowAtTheEmbeddedLength", tip_at_a_sand_bottom("40.3"), tip_at_a_sand_bottom("40.3000001"), 0, {},
     "        0.3532E+03         0.2000E+01"},
    {"ZeroFrictionLengthAtASegmentMiddle", zero_friction_length_at_a_segment_middle("5.61"),
     zero_friction_length_at_a_segment_middle("5.6099999"), 0, {},
     "       0.9372E+02      0.1017E+01      0.4840E+02      0.1000E+01"},
    {"UniformCurveAtALayerBottom", uniform_curve_at_a_clay_bottom("6.3"), uniform_curve_at_a_clay_bottom("6.3000001"),
     0, {}, "       0.7823E+02      0.1015E+01      0.3381E+02      0.1000E+01"},
};

std::vector<double> row_at(const std::string& report, int method, double length) {
    for (const std::vector<double>& row : rows_after(report, TABLE_TITLES[method - 1]))
        if (!row.empty() && row.front() == length) return row;
    return {};
}

class DecimalBoundaries : public ::testing::TestWithParam<DecimalBoundaryCase> {};

TEST_P(DecimalBoundaries, FallOnTheSideOfTheDecimalValue) {
    const DecimalBoundaryCase& c = GetParam();
    const Outcome decimal = run_alike(c.decimal, c.control);
    if (c.method != 0) {
        EXPECT_EQ(row_at(decimal.report, c.method, c.row.front()), c.row);
    }
    if (c.load_settlement_line) {
        const std::string section = load_settlement_section(decimal.report);
        const std::vector<std::string> lines = lines_of(section);
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.load_settlement_line), lines.end()) << section;
    }
}

INSTANTIATE_TEST_SUITE_P(EnglishPipe, DecimalBoundaries, ::testing::ValuesIn(DECIMAL_BOUNDARY_CASES),
                         [](const ::testing::TestParamInfo<DecimalBoundaryCase>& info) {
                             return std::string(info.param.name);
                         });

// The header lines of the t-z curves in the load-settlement part: curve
// number, point count and depth.
int printed_curves(const std::string& report) {
    int curves = 0;
    for (const std::string& line : lines_of(load_settlement_section(report)))
        if (starts_with_number(line) && numbers_of(line).size() == 3) ++curves;
    return curves;
}

TEST(DecimalBoundaries, AClayLayerHalfAnIncrementThickIsWidenedAndGetsItsCurves) {
    auto model = fresh_model();
    const Outcome run = run_example(*model, thin_clay_layer_ending_at("10.35"));
    ASSERT_EQ(run.result, 0);
    EXPECT_EQ(model->SOIL_PROFILE.ENTRY_DEPTH(4), 10.7);
    EXPECT_EQ(printed_curves(run.report), 9);  // three layers
}

// 26 cohesive sub-layers start less than 8 radii (8 ft) above the tip, each
// warned of by the ICP/MTD, FUGRO and UWA methods; not sub-layer 37, at the tip.
TEST(DecimalBoundaries, TheClayRuleWarnsOfSublayersAboveTheTipOnly) {
    const Outcome run = run_example(pile_in_clay("12.8"));
    ASSERT_EQ(run.result, 0);
    EXPECT_EQ(occurrences(run.report, "WARNING - h/R SHOULD BE GREATER THAN 8."), 78);
}

TEST(DecimalBoundaries, TheStressAtTheThresholdDoesNotPassIt) {
    auto model = fresh_model();
    const Outcome run = run_example(*model, sand_of_unit_weight("87.5"));
    ASSERT_EQ(run.result, 0);
    EXPECT_EQ(model->CPT_TABLE.CRITICAL_DEPTH, 40.5);
}

}  // namespace
