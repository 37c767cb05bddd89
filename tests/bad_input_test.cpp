// Input that no engineer means to give, one case for each kind of fault that
// such input used to cause: every one a clean stop with result 1 and one
// message that names the file, the record and the field, written before
// anything of the report past the input echo; or, where the value is valid
// after all, a run to the end. Each case is the English pipe example with one
// field changed.
#include <gtest/gtest.h>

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

const fs::path EXAMPLE_INPUT = fs::path(QUVAR_EXAMPLES_DIR) / "english-pipe" / "input";

// A change to one input file: in record `record` (counted from 1) the first
// `from` becomes `to`; an empty `from` replaces the whole record (and the
// records after it up to `last_record`, when that is given), and `to` may then
// hold several records, separated by line ends.
struct FileEdit {
    std::string file;
    int record;
    std::string from;
    std::string to;
    int last_record = 0;
};

// How far the report gets: a stop before the input echo leaves the header
// and the message; a stop after the echo leaves the echo and the message; a
// valid input runs to the end.
enum class ReportEnd { BeforeEcho, AfterEcho, Complete };

struct BadInputCase {
    const char* kind;
    std::vector<FileEdit> edits;
    int result;
    std::vector<std::string> message;  // fragments of the one message line
    ReportEnd report_end;
};

// The record after the edit; a record that ends with CR keeps it.
std::string edited(const std::string& record, const FileEdit& edit) {
    if (edit.from.empty()) return edit.to + (!record.empty() && record.back() == '\r' ? "\r" : "");
    const std::size_t at = record.find(edit.from);
    if (at == std::string::npos) throw std::invalid_argument(edit.file + ": no " + edit.from + " in " + record);
    return std::string(record).replace(at, edit.from.size(), edit.to);
}

void apply(const ScratchDirectory& dir, const FileEdit& edit) {
    std::istringstream in(dir.read(edit.file));
    std::string contents;
    int number = 0;
    for (std::string record; std::getline(in, record);) {
        ++number;
        if (number > edit.record && number <= edit.last_record) continue;
        contents += (number == edit.record ? edited(record, edit) : record) + "\n";
    }
    if (number < edit.record) throw std::invalid_argument(edit.file + " is shorter than the edit");
    dir.write(edit.file, contents);
}

std::string verification_depths(int count) {
    std::string records = "1\n" + std::to_string(count);
    for (int k = 1; k <= count; ++k) records += "\n" + std::to_string(0.5 * k);
    return records;
}

// Records of the example's pile.dat: 4 units and counts, 5 pile data, 6 end
// section and batter, 7 pile options (the cone-data switch is 1), 9 profile
// depth, 10 to 21 the six soil rows (two records each; rows 5 and 6 clay),
// 22 the verification switch.
// Sand rows 2.5 ft apart from the ground to the given depth: every pair of
// rows forms a layer with three t-z curves of its own.
std::string sand_rows_to(double deepest) {
    std::string records;
    for (double depth = 0; depth <= deepest; depth += 2.5)
        records += (records.empty() ? "" : "\n") + std::to_string(depth) +
                   " 1 0.8 115.0 32.0 0.0\n0 0 0 12 0 0 60000 0 0 1 1 0 0 0";
    return records;
}

// Unit weight 0 in every soil row: no effective stress anywhere.
std::vector<FileEdit> weightless_soil() {
    std::vector<FileEdit> edits;
    for (int record : {10, 12}) edits.push_back({"pile.dat", record, "115.0", "0.0"});
    for (int record : {14, 16}) edits.push_back({"pile.dat", record, "57.6", "0.0"});
    for (int record : {18, 20}) edits.push_back({"pile.dat", record, "55.0", "0.0"});
    return edits;
}

const BadInputCase BAD_INPUT_CASES[] = {
    {"FloatToIntegerCast", {{"pile.dat", 10, "   1 ", "   1e10 "}}, 1,
     {"pile.dat", "record 10", "soil type (column 1 of soil row 1)", "1e+10"}, ReportEnd::BeforeEcho},
    {"FloatToIntegerCastOfTheNodeCount", {{"pile.dat", 5, "60.0, 2.0", "1e12, 2.0"}}, 1,
     {"pile.dat", "record 7", "pile-length increment (item 2 of the pile options)", "at most 500 nodes", "1e+12 nodes"},
     ReportEnd::BeforeEcho},
    // The rows of every table are counted so that no sum passes the integer
    // range: the tables print the head and the tip.
    {"SignedIntegerOverflow", {{"pile.dat", 4, "1, 5,", "1, 2147483647,"}}, 0, {}, ReportEnd::Complete},
    {"DivisionByZeroReachingTheResults", {{"pile.dat", 12, "20.0", "90.0"}}, 1,
     {"pile.dat", "record 14", "depth of soil row 3", "never decrease", "found 20"}, ReportEnd::BeforeEcho},
    {"DivisionByZeroNoRowAtTheGround", {{"pile.dat", 10, "0.0   1", "5.0   1"}}, 1,
     {"pile.dat", "record 10", "a depth of 0 for soil row 1", "found 5"}, ReportEnd::BeforeEcho},
    {"DivisionByZeroModulus", {{"pile.dat", 5, "29000000.0", "0.0"}}, 1,
     {"pile.dat", "record 5", "modulus of elasticity (item 5 of the pile data)", "greater than 0", "found 0"},
     ReportEnd::BeforeEcho},
    {"DivisionByZeroOutsideDiameter", {{"pile.dat", 5, "24.0, 23.0", "0.0, 0.0"}}, 1,
     {"pile.dat", "record 5", "outside diameter (item 3 of the pile data)", "greater than 0", "found 0"},
     ReportEnd::BeforeEcho},
    // A real beyond any quantity of the analysis, whose products would pass
    // the range of real numbers.
    {"DivisionByZeroHugeOutsideDiameter", {{"pile.dat", 5, "24.0, 23.0", "-1e308, 0.0"}}, 1,
     {"pile.dat", "record 5", "from 1e-12 to 1e+12 in magnitude", "value 3 of the pile data", "found -1e+308"},
     ReportEnd::BeforeEcho},
    // A real too small for any quantity of the analysis, whose products
    // vanish: the pile's axial stiffness would be 0.
    {"DivisionByZeroVanishingOutsideDiameter", {{"pile.dat", 5, "24.0, 23.0", "1e-300, 0.0"}}, 1,
     {"pile.dat", "record 5", "a number of 0 or from 1e-12 to 1e+12 in magnitude", "value 3 of the pile data",
      "found 1e-300"},
     ReportEnd::BeforeEcho},
    {"DivisionByZeroIncrementLongerThanThePile", {{"pile.dat", 7, "0.0, 1.0,", "0.0, 1e9,"}}, 1,
     {"pile.dat", "record 7", "pile-length increment (item 2 of the pile options)", "2 nodes", "found 1e+09"},
     ReportEnd::BeforeEcho},
    // Only the sub-layers show that no stress acts anywhere: the stop comes
    // after the echo, before any table.
    {"DivisionByZeroNoStress", weightless_soil(), 1,
     {"pile.dat", "soil rows 1 and 2", "effective vertical stress greater than 0", "ICP/MTD"}, ReportEnd::AfterEcho},
    {"RealOutOfRange", {{"pile.dat", 10, "32.0 0.0", "32.0 1e400"}}, 1, {"pile.dat", "record 10", "soil row 1", "Nq"},
     ReportEnd::BeforeEcho},
    {"NonsenseAccepted", {{"pile.dat", 10, "115.0", "-115.0"}}, 1,
     {"pile.dat", "record 10", "unit weight (column 3 of soil row 1)", "at least 0", "-115"}, ReportEnd::BeforeEcho},
    // Found by fuzzing: a sub-layer whose middle lies past the lower row of its
    // layer takes the line through the two rows extended, here from 0 degrees
    // at the ground to 89.6 at 20.4 ft, to 90.04 degrees at 20.5 ft.
    {"NonsenseExtendedFrictionAngle",
     {{"pile.dat", 10, "32.0", "0.0"}, {"pile.dat", 12, "20.0  1 0.8 115.0 32.0", "20.4  1 0.8 115.0 89.6"},
      {"pile.dat", 14, "20.0", "20.4"}},
     1, {"pile.dat", "soil rows 1 and 2", "friction angle less than 90 degrees", "from 20 to 21", "found 90.039"},
     ReportEnd::AfterEcho},
    // Found by fuzzing: a tip area and a cross-section area whose forces and
    // self weight pass the range of real numbers.
    {"NonsenseTipArea", {{"pile.dat", 5, "0.0, 0.0, 24.0", "0.0, 1e308, 24.0"}}, 1,
     {"pile.dat", "record 5", "from 1e-12 to 1e+12 in magnitude", "value 2 of the pile data", "found 1e+308"},
     ReportEnd::BeforeEcho},
    {"NonsenseSectionArea", {{"pile.dat", 9, "80.0, 0.0", "80.0, 0.01e308"}}, 1,
     {"pile.dat", "record 9", "from 1e-12 to 1e+12 in magnitude", "value 2 of the soil profile depth and cross-section area",
      "found 1e+306"},
     ReportEnd::BeforeEcho},
    // Found by fuzzing: areas along the pile whose line, extended above the
    // first row, leaves the top of the pile without axial stiffness.
    {"NonsenseAreasAboveTheFirstSection",
     {{"pile.dat", 25, "0, 0", "2, 2\n5.0 5.0\n16.0 30.0"}}, 1,
     {"pile.dat", "record 27", "section rows 1 and 2", "up to the pile head, stays above 0", "found -6.36364 at the head"},
     ReportEnd::BeforeEcho},
    {"NonsenseTensionFactor", {{"pile.dat", 23, "0, 1.0", "0, -0.5"}}, 1,
     {"pile.dat", "record 23", "reduction factor for tension (item 2 of the loading)", "from 0 to 1", "found -0.5"},
     ReportEnd::BeforeEcho},
    // Settlement prints the t-z curves of 90 verification depths at most.
    {"LateStop", {{"pile.dat", 22, "", verification_depths(95)}}, 1,
     {"pile.dat", "record 23", "from 0 to 90 verification depths", "found 95"}, ReportEnd::BeforeEcho},
    // 33 rows make 32 layers, with the stick-up 99 t-z curves: the load-transfer
    // computation holds 90.
    {"LateStopTzCurves",
     {{"pile.dat", 4, "1, 5, 6,", "1, 5, 33,"}, {"pile.dat", 10, "", sand_rows_to(80.0), 21}}, 1,
     {"pile.dat", "record 75", "at most 90 t-z curves", "32 layers and a stick-up (99 curves)"}, ReportEnd::BeforeEcho},
    {"LateStopBore", {{"pile.dat", 5, "24.0, 23.0", "24.0, 25.0"}}, 1,
     {"pile.dat", "record 5", "inside diameter (item 4 of the pile data)", "less than the outside diameter 24",
      "found 25"},
     ReportEnd::BeforeEcho},
    {"OutputFilesOneFile", {{"names.dat", 7, "pile.plt", "pile.out"}}, 1,
     {"output file \"pile.out\"", "same file as the plot output file \"pile.out\""}, ReportEnd::BeforeEcho},
    // A record longer than any that the reader takes; a device that gives an
    // endless one (/dev/zero) is no regular file and is not read at all.
    {"HostileFileEndlessRecord", {{"pile.dat", 1, "", std::string(70000, 'x')}}, 1,
     {"pile.dat", "record 1", "a record of at most 65536 characters"}, ReportEnd::BeforeEcho},
    {"HostileFileADevice", {{"names.dat", 5, "pile.dat", "/dev/zero"}}, 1,
     {"cannot open the input data file \"/dev/zero\": it is a character device, not a regular file"},
     ReportEnd::BeforeEcho},
    {"UnclearMessage", {{"pile.dat", 6, "0.0, 0.0, 0.0", "0.0, 0.0, 1e308"}}, 1,
     {"pile.dat", "record 6", "value 3 of the end section", "from 1e-12 to 1e+12 in magnitude", "found 1e+308"},
     ReportEnd::BeforeEcho},
    // The stop shows the NUL that the record holds instead of ending there.
    {"UnclearMessageNulInARecord", {{"pile.dat", 9, "80.0, 0.0", std::string("80.0\0, 0.0", 10)}}, 1,
     {"pile.dat", "record 9", "^@"}, ReportEnd::BeforeEcho},
    {"UnclearMessageProfileDepth", {{"pile.dat", 9, "80.0, 0.0", "0.0, 0.0"}}, 1,
     {"pile.dat", "record 9", "soil profile depth (item 1 of the soil profile depth and cross-section area)",
      "at least one pile-length increment", "found 0"},
     ReportEnd::BeforeEcho},
    {"SilentlyAccepted", {{"pile.cpt", 1, "1 6", "1 -6"}}, 1, {"pile.cpt", "record 1", "cone points", "found -6"},
     ReportEnd::BeforeEcho},
    {"SilentlyAcceptedOneNodePile", {{"pile.dat", 4, "1, 5,", "1, 2147483647,"}, {"pile.dat", 7, "0.0, 1.0,", "0.0, 58.5,"}},
     1, {"pile.dat", "record 7", "pile-length increment", "2 nodes that the load-settlement curve needs"},
     ReportEnd::BeforeEcho},
    {"OrdinaryLookingInput", {{"pile.dat", 19, "1500.0 600.0", "1500.0 0.0"}}, 1,
     {"pile.dat", "record 19", "remolded shear strength (column 9 of soil row 5)", "ICP/MTD", "found 0"},
     ReportEnd::BeforeEcho},
    // A load-transfer method that the call does not compute: the user method
    // without user unit values, shown once the sub-layers are built.
    {"UncomputedLoadTransferMethodUser", {{"pile.dat", 7, "0.0, 1.0, 1, 0.0, 4,", "0.0, 1.0, 1, 0.0, 5,"}}, 1,
     {"pile.dat", "soil table", "soil columns 13 and 14", "load-transfer method 5", "found none in the 80 sub-layers"},
     ReportEnd::AfterEcho},
    {"UncomputedLoadTransferMethodCone", {{"pile.dat", 7, "0.0, 1.0, 1, 0.0, 4, 1,", "0.0, 1.0, 1, 0.0, 8, 0,"}}, 1,
     {"pile.dat", "record 7", "load-transfer method (item 5 of the pile options)", "cone-data switch",
      "found 8 with the cone-data switch at 0"},
     ReportEnd::BeforeEcho},
    // The user values of a single row make the user method run.
    {"LoadTransferByTheUserMethod",
     {{"pile.dat", 7, "0.0, 1.0, 1, 0.0, 4,", "0.0, 1.0, 1, 0.0, 5,"},
      {"pile.dat", 11, "0.0 0.0 0.0 12.0 0.0 0.0 60000.0 0.0 0.0", "0.0 0.0 0.0 12.0 0.0 0.0 60000.0 300.0 0.0"}},
     0, {}, ReportEnd::Complete},
    {"TaperLeavingNoTip", {{"pile.dat", 7, "0.0, 1.0, 1, 0.0,", "0.0, 1.0, 1, 1.0,"}}, 1,
     {"pile.dat", "record 7", "taper angle (item 4 of the pile options)", "diameter greater than 0 at its tip",
      "at the tip)"},
     ReportEnd::BeforeEcho},
    // Battered 45 degrees, the tip node of the 58 ft embedded lies 41.01 ft
    // deep and the zone of its end bearing reaches 44.01 ft: the 80 sub-layers
    // of the example reach 56.57 ft, a profile depth of 47 ft (enough for the
    // 45.01 ft that the depth check asks) only 33.23 ft.
    {"TipZoneWithinTheSubLayers", {{"pile.dat", 6, "0.0, 0.0, 0.0", "0.0, 0.0, 45.0"}}, 0, {}, ReportEnd::Complete},
    {"TipZoneBelowTheSubLayers", {{"pile.dat", 6, "0.0, 0.0, 0.0", "0.0, 0.0, 45.0"},
                                 {"pile.dat", 9, "80.0, 0.0", "47.0, 0.0"}},
     1, {"pile.dat", "record 9", "whose sub-layers reach the depth 44.0122", "below the pile tip",
         "found 47 (its 47 sub-layers reach the depth 33.234)"},
     ReportEnd::BeforeEcho},
};

// What one call left behind.
struct Outcome {
    int result = 0;
    std::string console;
    bool report_exists = false;
    std::string report;
    std::string plot;
};

Outcome run_case(const BadInputCase& c) {
    ScratchDirectory dir;
    for (const auto& entry : fs::directory_iterator(EXAMPLE_INPUT))
        fs::copy_file(entry.path(), dir.path() / entry.path().filename());
    for (const FileEdit& edit : c.edits) apply(dir, edit);
    TestConsole console;
    auto model = fresh_model();
    Outcome outcome;
    AXIAL_ANALYSIS_RUN(*model, console.platform(), outcome.result);
    outcome.console = console.output.str();
    outcome.report_exists = dir.exists("pile.out");
    if (outcome.report_exists) outcome.report = dir.read("pile.out");
    if (dir.exists("pile.plt")) outcome.plot = dir.read("pile.plt");
    return outcome;
}

const std::string ECHO_END = crlf_lines({"          * COMPUTATION RESULT *", "          **********************"});
const std::string PROGRESS_LINE = "COMPUTATION IS PROCEEDING";
const std::string LOAD_SETTLEMENT_TITLE = "LOAD VERSUS SETTLEMENT CURVE";

// The report's header: banner, file names, and the date and time line.
std::string report_header(const std::string& report) {
    const std::size_t date = report.find("Date:  ");
    return date == std::string::npos ? std::string() : report.substr(0, report.find("\r\n", date) + 2);
}

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class BadInput : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(BadInput, StopsWhereItEntersWithOneMessageNamingFileRecordAndField) {
    const BadInputCase& c = GetParam();
    const Outcome run = run_case(c);
    ASSERT_EQ(run.result, c.result) << run.console;
    if (c.report_end == ReportEnd::Complete) {
        EXPECT_NE(run.report.find(LOAD_SETTLEMENT_TITLE), std::string::npos);
        return;
    }
    const std::vector<std::string> console_lines = lines_of(run.console);
    ASSERT_FALSE(console_lines.empty());
    const std::string message = console_lines.back() + "\r\n";
    for (const std::string& fragment : c.message)
        EXPECT_NE(message.find(fragment), std::string::npos) << fragment << " is not in " << message;
    // The report, once it is open, ends with the same message, right after
    // its header or right after the input echo.
    if (c.report_end == ReportEnd::BeforeEcho) {
        EXPECT_EQ(run.console.find(PROGRESS_LINE), std::string::npos) << run.console;
        if (run.report_exists) {
            EXPECT_EQ(run.report, report_header(run.report) + message);
        }
    } else {
        EXPECT_TRUE(ends_with(run.report, ECHO_END + message)) << run.report;
        EXPECT_EQ(run.report.find(ECHO_END), run.report.rfind(ECHO_END));
    }
    EXPECT_EQ(run.plot, "");
}

INSTANTIATE_TEST_SUITE_P(EnglishPipe, BadInput, ::testing::ValuesIn(BAD_INPUT_CASES),
                         [](const ::testing::TestParamInfo<BadInputCase>& info) {
                             return std::string(info.param.kind);
                         });

}  // namespace
