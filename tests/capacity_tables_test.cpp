/*
 * Checks the text that the capacity-table writer and the plot-header writer produce from a model
 * filled by hand, without running any analysis. The fixture owns one model and two string streams;
 * a test puts values into the model's arrays, calls write_table with a method number, and compares
 * the report and plot text with literal records. The same model and streams last for a whole test,
 * so tests that loop over cases clear the streams they read before each call. The later tests
 * cover the choice of columns, arrays and rows, the stops that must leave both outputs empty, and
 * the count in the plot header, for which each case builds a model of its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "model/analysis_stop.h"
#include "run/analysis_run.h"
#include "test_support.h"

namespace {

using quvar::AnalysisModel;
using quvar::testing::crlf_lines;

// `text` after `skip` blanks: a heading line as the layouts place it.
std::string at(int skip, const std::string& text) { return std::string(static_cast<std::size_t>(skip), ' ') + text; }

// Splits text at each CR LF and drops the separators. After the loop start stands just past the
// last separator, so it equals the text size only when nothing follows the last CR LF; an
// unfinished last record is reported as a failure and is missing from the result. Empty text
// passes and gives no records.
std::vector<std::string> records(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "every record ends with CR LF";
    return lines;
}

// As wide as the 22-character title lines of methods 1 to 4, so the box closes flush. Methods with
// longer or shorter titles need their own row of stars.
const std::string STARS_22(22, '*');
// The angle is in radians, about 0.6435. Its cosine turns a length of 2.5 into a vertical depth of
// 2.00 and a length of 5 into 4.00, so the expected depth columns have exact decimals.
const double COS_08_BATTER = std::acos(0.8);  // a batter whose vertical depth is 0.8 of the length

class CapacityTable : public ::testing::Test {
protected:
    // Every test starts with English labels and three nodes at 0, 5 and 10, each of them printed.
    // A test that needs other units or nodes overrides these in its body, which runs after this
    // constructor.
    CapacityTable() {
        english_labels();
        set_nodes(3, 1, 5.0);
    }

    // Both labels fill three characters. The metric length label has a trailing blank for the same
    // reason: in the unit line it keeps the columns after it where they stand for the English
    // label.
    void english_labels() {
        m.UNIT_LABELS.LENGTH_LABEL.assign("FT.");
        m.UNIT_LABELS.FORCE_LABEL.assign("KIP");
    }
    void si_labels() {
        m.UNIT_LABELS.LENGTH_LABEL.assign("M. ");
        m.UNIT_LABELS.FORCE_LABEL.assign("KN.");
    }
    // Node 1 lies at the ground and node n at (n - 1) times the increment, so three nodes 5 apart
    // stand at 0, 5 and 10. Depths of nodes beyond count keep their earlier values; a call with 2
    // leaves the constructor's node 3 at 10, and the table must stop at NODE_COUNT rather than
    // read it.
    void set_nodes(int count, int interval, double increment) {
        m.LOAD_SETTLEMENT_RESULTS.NODE_COUNT = count;
        m.PILE_OPTIONS.OUTPUT_INTERVAL = interval;
        for (int n = 1; n <= count; ++n) m.NODE_PROFILE.NODE_DEPTH(n) = (n - 1) * increment;
    }
    // An open-ended pipe whose plug the computation decides.
    void open_pile() {
        // The plug columns need all three settings together: an inside diameter, an end that is
        // not closed, and a plug condition of 0. ColumnsFollowBatterLoadingAndThePlugTest changes
        // them one at a time and loses the columns each time.
        m.SOIL_PROFILE.INSIDE_DIAMETER = 12.0;
        m.METHOD_CONTROL.CLOSED_END = 0;
        m.PILE_OPTIONS.PLUG_CONDITION = 0;
    }
    // Model arrays count from 1, so the first value goes to node 1. Elements past the end of the
    // list are left as they were, and the list must not be longer than the array.
    template <typename Array>
    static void fill(Array& array, std::initializer_list<double> values) {
        int n = 1;
        for (double v : values) array(n++) = v;
    }
    // Each call appends to both streams. A test that calls it more than once has to empty a stream
    // with str("") before it can compare that stream with the text of a single table.
    void write_table(int method_number) { quvar::WRITE_CAPACITY_TABLE(m, method_number, report, plot); }

    std::unique_ptr<AnalysisModel> model = quvar::testing::fresh_model();
    // Members are initialized in the order of their declaration, so the model must stay declared
    // above this reference. With the two swapped, the reference would be bound through a pointer
    // that does not yet exist.
    AnalysisModel& m = *model;
    std::ostringstream report;
    std::ostringstream plot;
};

// ---- one table of each layout family, byte for byte --------------------------

TEST_F(CapacityTable, VerticalCompressionTableAndPlotRecords) {
    // The values carry more decimals than the table shows, so the test also fixes the rounding:
    // 35.56 prints as 35.6 and 118.02 as 118.0. Capacity is an array of its own that the test
    // fills; here it equals friction plus end bearing, 12.34 + 35.56 = 47.90.
    quvar::NodeProfile& p = m.NODE_PROFILE;
    fill(p.FHWA_NODE_RESISTANCE, {0.0, 12.34, 56.78});
    fill(p.FHWA_NODE_END_BEARING, {20.0, 35.56, 61.24});
    fill(m.CAPACITY_TABLES.FHWA_CAPACITY, {20.0, 47.9, 118.02});
    // Unit friction has no column in the report. It shows up as the last value of each plot record
    // with three decimals, so 1.2346 becomes 1.235.
    fill(p.FHWA_NODE_FRICTION, {0.0, 0.4567, 1.2346});

    write_table(1);

    // Ten records stand above the first row: three blank ones, three for the title box, one blank,
    // two heading lines and the unit line. Other tests rely on this count when they take record 7
    // as the first heading line and record 10 as the first row, counted from 0.
    EXPECT_EQ(report.str(), crlf_lines({
                                "",
                                "",
                                "",
                                at(28, STARS_22),
                                at(28, "*  FED. HWY. METHOD  *"),
                                at(28, STARS_22),
                                "",
                                at(10, "   PILE       TOTAL SKIN       END       ULTIMATE"),
                                at(10, "PENETRATION   FRICTION       BEARING     CAPACITY"),
                                "              FT.          KIP           KIP          KIP",
                                "              0.00           0.0          20.0         20.0",
                                "              5.00          12.3          35.6         47.9",
                                "             10.00          56.8          61.2        118.0",
                            }));
    EXPECT_EQ(plot.str(), crlf_lines({
                              "     0.00       0.0      20.0       20.0      0.000",
                              "     5.00      12.3      35.6       47.9      0.457",
                              "    10.00      56.8      61.2      118.0      1.235",
                          }));
}

TEST_F(CapacityTable, BatteredCompressionTableShowsVerticalDepthInSiUnits) {
    si_labels();
    set_nodes(3, 1, 2.5);
    m.PILE_OPTIONS.BATTER_ANGLE = COS_08_BATTER;
    fill(m.NODE_PROFILE.LAMBDA_NODE_RESISTANCE, {0.0, 151.24, 402.37});
    fill(m.NODE_PROFILE.NODE_END_BEARING, {80.0, 95.44, 120.06});
    fill(m.CAPACITY_TABLES.LAMBDA_CAPACITY, {80.0, 246.68, 522.43});
    // The unit friction of this method is held in the sub-layer table and not in the node profile,
    // although it is indexed by node like the other columns.
    fill(m.SUBLAYER_TABLE.LAMBDA_NODE_FRICTION, {0.0, 12.3456, 25.0004});

    write_table(3);

    EXPECT_EQ(report.str(), crlf_lines({
                                "",
                                "",
                                "",
                                at(28, STARS_22),
                                at(28, "*  LAMBDA 2 METHOD   *"),
                                at(28, STARS_22),
                                "",
                                at(10, "PILE LENGTH      DEPTH      TOTAL SKIN       END       ULTIMATE"),
                                at(10, "BELOW GND.    BELOW GND.    FRICTION       BEARING     CAPACITY"),
                                "              M.           M.           KN.           KN.          KN.",
                                "              0.00         0.00           0.0          80.0         80.0",
                                "              2.50         2.00         151.2          95.4        246.7",
                                "              5.00         4.00         402.4         120.1        522.4",
                            }));
    // The plot records keep the length along the pile even when the pile is battered: the second
    // starts with 2.50, while the report shows both 2.50 and the vertical depth 2.00.
    EXPECT_EQ(plot.str(), crlf_lines({
                              "     0.00       0.0      80.0       80.0      0.000",
                              "     2.50     151.2      95.4      246.7     12.346",
                              "     5.00     402.4     120.1      522.4     25.000",
                          }));
}

TEST_F(CapacityTable, UserTableHasItsOwnBatteredSpacingAndNeverPlugColumns) {
    // An open pile with an undecided plug would give other compression tables a plug column. The
    // user table must ignore it, so this setting is what makes the missing column a real check.
    open_pile();
    set_nodes(2, 1, 5.0);
    m.PILE_OPTIONS.BATTER_ANGLE = COS_08_BATTER;
    fill(m.NODE_PROFILE.USER_NODE_RESISTANCE, {0.0, 30.0});
    fill(m.NODE_PROFILE.USER_NODE_END_BEARING, {10.0, 15.0});
    fill(m.CAPACITY_TABLES.USER_CAPACITY, {10.0, 45.0});
    fill(m.SUBLAYER_TABLE.SUBLAYER_USER_FRICTION, {0.5, 0.75});
    // The value 2 is the one that marks a row in the other methods' columns. The user method reads
    // no tip-flag column, so no asterisk may appear here.
    m.METHOD_RESULTS.TIP_FLAGS(2, 9) = 2;

    write_table(5);

    // The second heading line differs by one blank from that of the other battered tables: BEARING
    // stands one place further right, with CAPACITY unmoved. A heading shared with the other
    // methods would fail here.
    EXPECT_EQ(report.str(), crlf_lines({
                                "",
                                "",
                                "",
                                at(29, std::string(18, '*')),
                                at(29, "* GENERAL METHOD *"),
                                at(29, std::string(18, '*')),
                                "",
                                at(10, "PILE LENGTH      DEPTH      TOTAL SKIN       END       ULTIMATE"),
                                at(10, "BELOW GND.    BELOW GND.    FRICTION        BEARING    CAPACITY"),
                                "              FT.          FT.          KIP           KIP          KIP",
                                "              0.00         0.00           0.0          10.0         10.0",
                                "              5.00         4.00          30.0          15.0         45.0",
                            }));
    EXPECT_EQ(plot.str(), crlf_lines({
                              "     0.00       0.0      10.0       10.0      0.500",
                              "     5.00      30.0      15.0       45.0      0.750",
                          }));
}

TEST_F(CapacityTable, OpenPileVerticalTableMarksRowsWhereThePlugGoverns) {
    open_pile();
    quvar::NodeProfile& p = m.NODE_PROFILE;
    fill(p.NODE_SIDE_RESISTANCE, {0.0, 20.44, 60.82});
    fill(p.NODE_END_BEARING, {30.0, 41.17, 55.93});
    fill(m.CAPACITY_TABLES.METHOD_CAPACITY, {30.0, 61.61, 116.74});
    fill(p.NODE_LIMITED_FRICTION, {0.0, 0.8123, 1.6077});
    fill(p.NODE_PLUG_LENGTH, {0.0, 3.25, 7.12});
    // Three flags separate the conditions for a mark. Node 2 has the value 2 in column 4, the
    // column of this method, and gets the asterisk; node 3 has 1 there and stays unmarked, even
    // though its flag in column 5 is 2.
    m.METHOD_RESULTS.TIP_FLAGS(2, 4) = 2;
    m.METHOD_RESULTS.TIP_FLAGS(3, 4) = 1;
    m.METHOD_RESULTS.TIP_FLAGS(3, 5) = 2;  // another method's column

    write_table(4);

    EXPECT_EQ(report.str(), crlf_lines({
                                "",
                                "",
                                "",
                                at(28, STARS_22),
                                at(28, "*  API RP-2A (2010)  *"),
                                at(28, STARS_22),
                                "",
                                at(10, "   PILE       TOTAL SKIN       END       ULTIMATE        PLUG"),
                                at(10, "PENETRATION   FRICTION       BEARING     CAPACITY       LENGTH"),
                                "              FT.          KIP           KIP          KIP          FT.",
                                "              0.00           0.0          30.0         30.0        0.00",
                                "              5.00          20.4          41.2*        61.6        3.25",
                                "             10.00          60.8          55.9        116.7        7.12",
                            }));
    EXPECT_EQ(plot.str(), crlf_lines({
                              "     0.00       0.0      30.0       30.0      0.000",
                              "     5.00      20.4      41.2       61.6      0.812",
                              "    10.00      60.8      55.9      116.7      1.608",
                          }));
    // Record 11, counted from 0, is the row of node 2, after ten heading records and the row of
    // node 1. The position from find also counts from 0, so 46 is column 47, directly after the
    // end bearing.
    EXPECT_EQ(records(report.str())[11].find('*'), 46u) << "the mark stands in column 47";
}

TEST_F(CapacityTable, OpenPileBatteredTableMarksFromTheMethodsOwnTipFlagColumn) {
    open_pile();
    set_nodes(2, 1, 10.0);
    m.PILE_OPTIONS.BATTER_ANGLE = COS_08_BATTER;
    quvar::NodeProfile& p = m.NODE_PROFILE;
    fill(p.NODE_SIDE_RESISTANCE, {0.0, 88.88});
    fill(p.NODE_END_BEARING, {40.0, 72.31});
    fill(m.CAPACITY_TABLES.METHOD_CAPACITY, {40.0, 161.19});
    fill(p.NODE_LIMITED_FRICTION, {0.0, 2.2222});
    fill(p.NODE_PLUG_LENGTH, {0.0, 6.4});
    // From method 6 on, the tip-flag column is one less than the method number, because the user
    // method 5 has none. Reading column 6 for method 6 would mark the first row instead of the
    // second.
    m.METHOD_RESULTS.TIP_FLAGS(1, 6) = 2;  // column 6 is ICP/MTD's; NGI's is 5
    m.METHOD_RESULTS.TIP_FLAGS(2, 5) = 2;

    write_table(6);

    const std::string stars(52, '*');
    EXPECT_EQ(report.str(),
              crlf_lines({
                  "",
                  "",
                  "",
                  at(10, stars),
                  at(10, "*  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *"),
                  at(10, stars),
                  "",
                  at(10, "PILE LENGTH      DEPTH      TOTAL SKIN       END       ULTIMATE        PLUG"),
                  at(10, "BELOW GND.    BELOW GND.    FRICTION       BEARING     CAPACITY       LENGTH"),
                  "              FT.          FT.          KIP           KIP          KIP          FT.",
                  "              0.00         0.00           0.0          40.0         40.0        0.00",
                  "             10.00         8.00          88.9          72.3*       161.2        6.40",
              }));
    EXPECT_EQ(plot.str(), crlf_lines({
                              "     0.00       0.0      40.0       40.0      0.000",
                              "    10.00      88.9      72.3      161.2      2.222",
                          }));
    // The vertical depth column takes 13 characters, which moves the mark from column 47 in the
    // vertical layout to column 60 here.
    EXPECT_EQ(records(report.str())[11].find('*'), 59u) << "the mark stands in column 60";
}

TEST_F(CapacityTable, TensionVerticalTableShowsSelfWeightWithoutPlugColumns) {
    open_pile();
    // Loading type 1 selects the tension layout, which drops the plug length and the mark although
    // the pile is open and a tip flag below is set to 2.
    m.PILE_OPTIONS.LOADING_TYPE = 1;
    set_nodes(2, 1, 5.0);
    quvar::NodeProfile& p = m.NODE_PROFILE;
    fill(p.NODE_SIDE_RESISTANCE, {0.0, 45.67});
    // In tension the array that otherwise holds end bearing supplies the self-weight column; there
    // is no separate array for it. The second row adds up as 45.67 + 2.46 = 48.13.
    fill(p.USACE_NODE_END_BEARING, {1.23, 2.46});
    fill(m.CAPACITY_TABLES.USACE_CAPACITY, {1.23, 48.13});
    fill(p.NODE_UNIT_FRICTION, {0.0, 0.9134});
    m.METHOD_RESULTS.TIP_FLAGS(2, 2) = 2;

    write_table(2);

    EXPECT_EQ(report.str(), crlf_lines({
                                "",
                                "",
                                "",
                                at(28, STARS_22),
                                at(28, "* ARMY CORPS METHOD  *"),
                                at(28, STARS_22),
                                "",
                                at(10, "   PILE       TOTAL SKIN       SELF      ULTIMATE"),
                                at(10, "PENETRATION   FRICTION        WEIGHT     CAPACITY"),
                                "              FT.          KIP           KIP          KIP",
                                "              0.00           0.0           1.2          1.2",
                                "              5.00          45.7           2.5         48.1",
                            }));
    EXPECT_EQ(plot.str(), crlf_lines({
                              "     0.00       0.0       1.2        1.2      0.000",
                              "     5.00      45.7       2.5       48.1      0.913",
                          }));
}

TEST_F(CapacityTable, TensionBatteredTableHasFiveColumns) {
    // The open pile again must not matter. The five columns are length, vertical depth, skin
    // friction, self weight and capacity, with no plug length after them.
    open_pile();
    m.PILE_OPTIONS.LOADING_TYPE = 1;
    m.PILE_OPTIONS.BATTER_ANGLE = COS_08_BATTER;
    set_nodes(2, 1, 5.0);
    quvar::NodeProfile& p = m.NODE_PROFILE;
    fill(p.NODE_SIDE_RESISTANCE, {0.0, 33.3});
    fill(p.NODE_END_BEARING, {0.8, 1.6});
    fill(m.CAPACITY_TABLES.METHOD_CAPACITY, {0.8, 34.9});
    fill(p.NODE_LIMITED_FRICTION, {0.0, 0.6543});

    write_table(9);

    const std::string stars(45, '*');
    EXPECT_EQ(report.str(), crlf_lines({
                                "",
                                "",
                                "",
                                at(13, stars),
                                at(13, "*  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *"),
                                at(13, stars),
                                "",
                                at(10, "PILE LENGTH      DEPTH      TOTAL SKIN       SELF      ULTIMATE"),
                                at(10, "BELOW GND.    BELOW GND.    FRICTION        WEIGHT     CAPACITY"),
                                "              FT.          FT.          KIP           KIP          KIP",
                                "              0.00         0.00           0.0           0.8          0.8",
                                "              5.00         4.00          33.3           1.6         34.9",
                            }));
    EXPECT_EQ(plot.str(), crlf_lines({
                              "     0.00       0.0       0.8        0.8      0.000",
                              "     5.00      33.3       1.6       34.9      0.654",
                          }));
}

// ---- which columns a table shows ---------------------------------------------

struct ShapeCase {
    const char* name;
    double batter;
    int loading_type;
    double inside_diameter;
    int closed_end;
    // 0 leaves the plug to the computation and is the value that can bring the plug columns; 1
    // means plugged and 2 unplugged by input, and both give the plain layout.
    int plug_condition;
    const char* first_heading_line;  // empty: no heading at all
    // The one expected data row. Its zeros come from arrays that the test never fills, so only the
    // number and position of the columns are under test.
    const char* row;
};

// The first heading line is enough to tell the six layouts apart: compression without plug
// columns, compression with them, and tension, each for a vertical and a battered pile.
const char* const H1_LINE = "             PILE       TOTAL SKIN       END       ULTIMATE";
const char* const H2_LINE = "          PILE LENGTH      DEPTH      TOTAL SKIN       END       ULTIMATE";
const char* const H3_LINE = "             PILE       TOTAL SKIN       END       ULTIMATE        PLUG";
const char* const H4_LINE = "          PILE LENGTH      DEPTH      TOTAL SKIN       END       ULTIMATE        PLUG";
const char* const H5_LINE = "             PILE       TOTAL SKIN       SELF      ULTIMATE";
const char* const H6_LINE = "          PILE LENGTH      DEPTH      TOTAL SKIN       SELF      ULTIMATE";
// Four row shapes serve six headings, because tension rows have the same columns as compression
// rows without the plug length. R1_ZERO therefore goes with H1_LINE and H5_LINE, and R2_ZERO with
// H2_LINE and H6_LINE.
const char* const R1_ZERO = "              0.00           0.0           0.0          0.0";
const char* const R2_ZERO = "              0.00         0.00           0.0           0.0          0.0";
const char* const R3_ZERO = "              0.00           0.0           0.0          0.0        0.00";
const char* const R4_ZERO = "              0.00         0.00           0.0           0.0          0.0        0.00";

TEST_F(CapacityTable, ColumnsFollowBatterLoadingAndThePlugTest) {
    // The two small values are treated differently. A batter of 1e-12 already brings the depth
    // column, so batter is compared with zero itself, whereas an inside diameter of 1e-11 counts
    // as none. Loading type 2 prints no heading, yet its row has the compression columns, plug
    // length included.
    const ShapeCase cases[] = {
        {"closed vertical", 0.0, 0, 0.0, 1, 0, H1_LINE, R1_ZERO},
        {"tiny batter", 1e-12, 0, 0.0, 1, 0, H2_LINE, R2_ZERO},
        {"open, plug decided", 0.0, 0, 12.0, 0, 0, H3_LINE, R3_ZERO},
        {"open, plug decided, battered", 0.2, 0, 12.0, 0, 0, H4_LINE, R4_ZERO},
        {"plugged by input", 0.0, 0, 12.0, 0, 1, H1_LINE, R1_ZERO},
        {"unplugged by input", 0.0, 0, 12.0, 0, 2, H1_LINE, R1_ZERO},
        {"no inside diameter", 0.0, 0, 0.0, 0, 0, H1_LINE, R1_ZERO},
        {"inside diameter below 1e-10", 0.0, 0, 1e-11, 0, 0, H1_LINE, R1_ZERO},
        {"closed end with inside diameter", 0.0, 0, 12.0, 1, 0, H1_LINE, R1_ZERO},
        {"tension, open", 0.0, 1, 12.0, 0, 0, H5_LINE, R1_ZERO},
        {"tension, open, battered", 0.2, 1, 12.0, 0, 0, H6_LINE, R2_ZERO},
        {"other loading type: no heading, compression rows", 0.0, 2, 12.0, 0, 0, "", R3_ZERO},
    };
    set_nodes(1, 1, 5.0);
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        report.str("");
        // Each case sets all five inputs that choose the columns, since the model is shared by the
        // loop and a value left from the case before would change the layout.
        m.PILE_OPTIONS.BATTER_ANGLE = c.batter;
        m.PILE_OPTIONS.LOADING_TYPE = c.loading_type;
        m.SOIL_PROFILE.INSIDE_DIAMETER = c.inside_diameter;
        m.METHOD_CONTROL.CLOSED_END = c.closed_end;
        m.PILE_OPTIONS.PLUG_CONDITION = c.plug_condition;

        write_table(4);

        const std::vector<std::string> lines = records(report.str());
        if (std::string(c.first_heading_line).empty()) {
            // The whole report is this one record: with no heading, the blank lines and the title
            // box are missing as well.
            EXPECT_EQ(lines, std::vector<std::string>{c.row});
        } else {
            // The check is fatal so that the two indexes below cannot run past the end of a
            // shorter report.
            ASSERT_EQ(lines.size(), 11u);
            EXPECT_EQ(lines[7], c.first_heading_line);
            EXPECT_EQ(lines[10], c.row);
        }
    }
}

// ---- each method: its box, its arrays and its tip-flag column ----------------

struct MethodCase {
    int method_number;
    // The column of TIP_FLAGS that the method reads. 0 stands for the user method, which has no
    // column and prints the same row in both rounds.
    int tip_flag_code;
    const char* marked_row;
    const char* unmarked_row;
    const char* plot_record;
};

TEST_F(CapacityTable, EachMethodPrintsItsOwnBoxArraysAndMark) {
    // The digits tell which array was read. Methods 4 and 6 to 9 share one set and print 21, 32,
    // 43 and 35 with 44 in the plot record; method 2 takes its friction, 21, from that set too,
    // and method 3 its end bearing and plug length, 32 and 35.
    const MethodCase cases[] = {
        {1, 1,
         "              0.00          11.0          12.0*        13.0       15.00",
         "              0.00          11.0          12.0         13.0       15.00",
         "     0.00      11.0      12.0       13.0     14.000"},
        {2, 2, "              0.00          21.0          22.0*        23.0       25.00",
         "              0.00          21.0          22.0         23.0       25.00",
         "     0.00      21.0      22.0       23.0     24.000"},
        {3, 3, "              0.00          31.0          32.0*        33.0       35.00",
         "              0.00          31.0          32.0         33.0       35.00",
         "     0.00      31.0      32.0       33.0     34.000"},
        {4, 4, "              0.00          21.0          32.0*        43.0       35.00",
         "              0.00          21.0          32.0         43.0       35.00",
         "     0.00      21.0      32.0       43.0     44.000"},
        {5, 0, "              0.00          51.0          52.0         53.0",
         "              0.00          51.0          52.0         53.0",
         "     0.00      51.0      52.0       53.0     54.000"},
        {6, 5, "              0.00          21.0          32.0*        43.0       35.00",
         "              0.00          21.0          32.0         43.0       35.00",
         "     0.00      21.0      32.0       43.0     44.000"},
        {7, 6, "              0.00          21.0          32.0*        43.0       35.00",
         "              0.00          21.0          32.0         43.0       35.00",
         "     0.00      21.0      32.0       43.0     44.000"},
        {8, 7, "              0.00          21.0          32.0*        43.0       35.00",
         "              0.00          21.0          32.0         43.0       35.00",
         "     0.00      21.0      32.0       43.0     44.000"},
        {9, 8, "              0.00          21.0          32.0*        43.0       35.00",
         "              0.00          21.0          32.0         43.0       35.00",
         "     0.00      21.0      32.0       43.0     44.000"},
    };
    // Listed in order of method number, so method k finds its title at k - 1. The indent belongs
    // to the expected record, because the boxes start in different columns.
    const std::string titles[] = {
        at(28, "*  FED. HWY. METHOD  *"),
        at(28, "* ARMY CORPS METHOD  *"),
        at(28, "*  LAMBDA 2 METHOD   *"),
        at(28, "*  API RP-2A (2010)  *"),
        at(29, "* GENERAL METHOD *"),
        at(10, "*  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *"),
        at(20, "*  IMPERIAL COLLEGE (MTD) METHOD  *"),
        at(20, "*    FUGRO 2004 (FUGRO) METHOD    *"),
        at(13, "*  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *"),
    };
    open_pile();
    set_nodes(1, 1, 5.0);
    quvar::NodeProfile& p = m.NODE_PROFILE;
    quvar::CapacityTables& c = m.CAPACITY_TABLES;
    // Every array gets a number of its own, so a column filled from the wrong array shows in the
    // row. Two arrays with equal values would hide such a mix-up.
    p.FHWA_NODE_RESISTANCE(1) = 11, p.FHWA_NODE_END_BEARING(1) = 12, c.FHWA_CAPACITY(1) = 13;
    p.FHWA_NODE_FRICTION(1) = 14, p.FHWA_NODE_PLUG_LENGTH(1) = 15;
    p.NODE_SIDE_RESISTANCE(1) = 21, p.USACE_NODE_END_BEARING(1) = 22, c.USACE_CAPACITY(1) = 23;
    p.NODE_UNIT_FRICTION(1) = 24, p.USACE_NODE_PLUG_LENGTH(1) = 25;
    p.LAMBDA_NODE_RESISTANCE(1) = 31, p.NODE_END_BEARING(1) = 32, c.LAMBDA_CAPACITY(1) = 33;
    m.SUBLAYER_TABLE.LAMBDA_NODE_FRICTION(1) = 34, p.NODE_PLUG_LENGTH(1) = 35;
    c.METHOD_CAPACITY(1) = 43, p.NODE_LIMITED_FRICTION(1) = 44;
    p.USER_NODE_RESISTANCE(1) = 51, p.USER_NODE_END_BEARING(1) = 52, c.USER_CAPACITY(1) = 53;
    m.SUBLAYER_TABLE.SUBLAYER_USER_FRICTION(1) = 54;

    for (const MethodCase& k : cases) {
        SCOPED_TRACE("method " + std::to_string(k.method_number));
        // For method 6, whose column is 5, the first round puts 2 in column 5 and 1 elsewhere, and
        // the second does the reverse. For the user method no column matches code 0, so the rounds
        // fill the whole row with 1 and then with 2, and neither may produce a mark.
        for (bool own_column_marked : {true, false}) {
            // Exactly the method's own column decides: all others say the opposite.
            for (int code = 1; code <= quvar::METHOD_COUNT; ++code)
                m.METHOD_RESULTS.TIP_FLAGS(1, code) = (code == k.tip_flag_code) == own_column_marked ? 2 : 1;
            report.str("");
            plot.str("");

            write_table(k.method_number);

            const std::vector<std::string> lines = records(report.str());
            ASSERT_EQ(lines.size(), 11u);
            EXPECT_EQ(lines[4], titles[k.method_number - 1]);
            EXPECT_EQ(lines[10], own_column_marked ? k.marked_row : k.unmarked_row);
            EXPECT_EQ(plot.str(), crlf_lines({k.plot_record}));
            // The writer leaves the mark of the last row in the model. With one node that is the
            // row just checked; for code 0 the expected mark is a blank in both rounds.
            EXPECT_EQ(m.CAPACITY_TABLES.PLUG_MARK.view(), own_column_marked && k.tip_flag_code ? "*" : " ");
        }
    }
}

// ---- which nodes are printed -------------------------------------------------

struct RowSelectionCase {
    int nodes;
    int interval;
    std::vector<int> printed;
};

TEST_F(CapacityTable, RowsAreEveryIntervalthNodeAndTheTip) {
    // With 11 nodes and interval 3 the steps give 1, 4, 7 and 10, and the tip, 11, is added. With
    // 10 nodes the last step already is the tip, which must not be printed twice. An interval
    // longer than the pile leaves the first node and the tip, and a single node makes one row.
    const RowSelectionCase cases[] = {
        {11, 3, {1, 4, 7, 10, 11}},
        {10, 3, {1, 4, 7, 10}},
        {5, 1, {1, 2, 3, 4, 5}},
        {7, 6, {1, 7}},
        {7, 9, {1, 7}},
        {7, 5, {1, 6, 7}},
        {1, 1, {1}},
        {1, 4, {1}},
        {7, 2147483647, {1, 7}},  // the largest interval: no step passes the integer range
        {1, 2147483647, {1}},
    };
    for (const RowSelectionCase& c : cases) {
        SCOPED_TRACE("N " + std::to_string(c.nodes) + ", interval " + std::to_string(c.interval));
        set_nodes(c.nodes, c.interval, 1.0);
        // Friction is 100 times the node number and the nodes are 1.0 apart, so each plot record
        // names its node twice: node 11 prints length 10.00 and friction 1100.0.
        for (int n = 1; n <= c.nodes; ++n) m.NODE_PROFILE.FHWA_NODE_RESISTANCE(n) = 100.0 * n;
        report.str("");
        plot.str("");

        write_table(1);

        std::vector<int> length_nodes;
        std::vector<int> friction_nodes;
        for (const std::string& record : records(plot.str())) {
            // The fixed positions follow the plot record's layout: the length ends at character 9
            // and the friction at character 19, counted from 1. Adding 1 turns the length back
            // into a node number, since node 1 lies at 0.
            length_nodes.push_back(static_cast<int>(std::stod(record.substr(2, 7))) + 1);
            friction_nodes.push_back(static_cast<int>(std::stod(record.substr(11, 8)) / 100.0));
        }
        EXPECT_EQ(length_nodes, c.printed);
        EXPECT_EQ(friction_nodes, c.printed) << "each row carries its own node's values";
        EXPECT_EQ(records(report.str()).size(), 10 + c.printed.size());
        // TABLE_ROW_COUNT works out the number of rows without printing, so it has to agree with
        // the writer on the tip row too: 5 for 11 nodes at interval 3, 4 for 10 nodes.
        EXPECT_EQ(static_cast<std::size_t>(quvar::TABLE_ROW_COUNT(c.nodes, c.interval)), c.printed.size());
    }
}

// ---- the last guard: values that are not finite ------------------------------

// A value that a row would print, in the report or the plot file, stops the
// table before its heading, naming the table and the row's length along the
// pile; a value in a column that the table does not show does not.
TEST_F(CapacityTable, AValueThatIsNotFiniteStopsTheTableBeforeItsHeading) {
    const double not_a_number = std::nan("");
    const double infinite = HUGE_VAL;
    struct Case {
        const char* name;
        int method_number;
        bool open;
        // A pointer to member lets each case name the array to spoil, while the loop below stays
        // the same for all of them.
        quvar::NodeArray quvar::NodeProfile::*column;
        double value;
        const char* table;  // empty: the table is printed
    };
    // The unit friction case shows that a value seen only in the plot record also stops the
    // report. The last two cases spoil the same array and differ in the pile: the plug length
    // counts when the pile is open and is ignored when it is closed.
    const Case cases[] = {
        {"FHWA skin friction", 1, false, &quvar::NodeProfile::FHWA_NODE_RESISTANCE, not_a_number,
         "FHWA CAPACITY TABLE"},
        {"API end bearing", 4, false, &quvar::NodeProfile::NODE_END_BEARING, infinite, "API RP-2A CAPACITY TABLE"},
        {"UWA unit friction of the plot record", 9, false, &quvar::NodeProfile::NODE_LIMITED_FRICTION, -infinite,
         "UWA CAPACITY TABLE"},
        {"plug length of an open pile", 6, true, &quvar::NodeProfile::NODE_PLUG_LENGTH, not_a_number,
         "NGI CAPACITY TABLE"},
        {"plug length of a closed pile, not printed", 6, false, &quvar::NodeProfile::NODE_PLUG_LENGTH, not_a_number,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new model, because the value that is not finite would otherwise remain
        // in its array and stop the cases after it.
        auto fresh = quvar::testing::fresh_model();
        AnalysisModel& model_of_case = *fresh;
        model_of_case.UNIT_LABELS = m.UNIT_LABELS;
        model_of_case.LOAD_SETTLEMENT_RESULTS.NODE_COUNT = 3;
        model_of_case.PILE_OPTIONS.OUTPUT_INTERVAL = 1;
        for (int n = 1; n <= 3; ++n) model_of_case.NODE_PROFILE.NODE_DEPTH(n) = (n - 1) * 5.0;
        if (c.open) {
            model_of_case.SOIL_PROFILE.INSIDE_DIAMETER = 12.0;
            model_of_case.PILE_OPTIONS.PLUG_CONDITION = 0;
        } else {
            model_of_case.METHOD_CONTROL.CLOSED_END = 1;
        }
        (model_of_case.NODE_PROFILE.*c.column)(2) = c.value;
        // The value goes into node 2 at a depth of 5, behind a sound first row. A check made row
        // by row while printing would already have written the heading and that row, which the
        // empty streams below rule out.
        std::ostringstream case_report;
        std::ostringstream case_plot;
        const std::string table = c.table;
        try {
            quvar::WRITE_CAPACITY_TABLE(model_of_case, c.method_number, case_report, case_plot);
            EXPECT_TRUE(table.empty()) << "no stop";
            // One plot record for each of the three nodes shows that the table ran to its end.
            EXPECT_EQ(records(case_plot.str()).size(), 3u);
        } catch (const quvar::AnalysisStop& stop) {
            // A stop in the case that expects a printed table ends the test here and shows the
            // message of the stop.
            ASSERT_FALSE(table.empty()) << stop.what();
            const std::string message = stop.what();
            EXPECT_NE(message.find(table), std::string::npos) << message;
            EXPECT_NE(message.find("AT DEPTH 5:"), std::string::npos) << message;
            EXPECT_EQ(stop.channel(), quvar::StopChannel::ConsoleAndReport);
            EXPECT_EQ(case_report.str(), "");
            EXPECT_EQ(case_plot.str(), "");
        }
    }
}

TEST_F(CapacityTable, OutputIntervalBelowOneStopsBeforeWritingAnything) {
    // Neither stream is cleared between the two calls, so the checks after the loop would catch
    // text from either one.
    for (int interval : {0, -2}) {
        m.PILE_OPTIONS.OUTPUT_INTERVAL = interval;
        EXPECT_THROW(write_table(1), quvar::AnalysisStop) << "interval " << interval;
    }
    EXPECT_EQ(report.str(), "");
    EXPECT_EQ(plot.str(), "");
}

// ---- the plot header record --------------------------------------------------

struct HeaderCase {
    const char* name;
    std::vector<int> flags;  // METHOD_FLAGS 1..9
    int icpt;
    int sublayer_count;
    // The number of the sub-layer, counted from 1, that receives a user friction. It may lie
    // beyond sublayer_count, where the value must not count.
    int user_value_sublayer;  // 0: no user unit value anywhere
    int nmeth;
};

TEST(PlotHeader, CountsTheTablesThatTheCallPrints) {
    // A table counts when its flag is exactly 1 and its own condition holds. In the third case
    // methods 3 and 7 have a 1, which gives 2. The user method also needs a user value within the
    // sub-layer count, and methods 6 to 9 need the cone switch at 1; so all nine flags give 9 with
    // cone data and 5 without.
    const HeaderCase cases[] = {
        {"no flags", {0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 3, 0, 0},
        {"first four", {1, 1, 1, 1, 0, 0, 0, 0, 0}, 1, 3, 0, 4},
        {"only exactly 1 counts", {2, -1, 1, 3, 2, 2, 1, 9, 0}, 1, 3, 2, 2},
        {"user selected, no user values", {0, 0, 0, 0, 1, 0, 0, 0, 0}, 1, 3, 0, 0},
        {"user selected, user value", {0, 0, 0, 0, 1, 0, 0, 0, 0}, 1, 3, 2, 1},
        {"user value beyond the sub-layer count", {0, 0, 0, 0, 1, 0, 0, 0, 0}, 1, 3, 4, 0},
        {"user value with no sub-layers", {0, 0, 0, 0, 1, 0, 0, 0, 0}, 1, 0, 1, 0},
        {"user values, not selected", {0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 3, 2, 0},
        {"cone methods with cone data", {0, 0, 0, 0, 0, 1, 1, 1, 1}, 1, 3, 0, 4},
        {"cone methods, switch 2", {0, 0, 0, 0, 0, 1, 1, 1, 1}, 2, 3, 0, 0},
        {"cone methods, switch 0", {0, 0, 0, 0, 0, 1, 1, 1, 1}, 0, 3, 0, 0},
        {"everything", {1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 3, 1, 9},
        {"everything without cone data", {1, 1, 1, 1, 1, 1, 1, 1, 1}, 2, 3, 1, 5},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = quvar::testing::fresh_model();
        AnalysisModel& m = *model;
        for (int k = 1; k <= quvar::METHOD_COUNT; ++k) m.METHOD_CONTROL.METHOD_FLAGS(k) = c.flags[k - 1];
        m.INPUT_VALUES.ICPT = c.icpt;
        m.PILE_DATA.SUBLAYER_COUNT = c.sublayer_count;
        if (c.user_value_sublayer > 0) m.SUBLAYER_TABLE.SUBLAYER_USER_FRICTION(c.user_value_sublayer) = 0.25;
        // The three values after the count are different from one another, so swapped fields would
        // show. All four are single digits, which is why 11 blanks before each one make up its 12
        // columns.
        m.JOB_DATA.TZ_CURVE_COUNT = 7;
        m.PILE_DATA.UNIT_SYSTEM = 2;
        m.PILE_OPTIONS.LOAD_TRANSFER_METHOD = 4;
        std::ostringstream plot;

        quvar::WRITE_PLOT_HEADER(m, plot);

        EXPECT_EQ(plot.str(), crlf_lines({at(11, std::to_string(c.nmeth)) + at(11, "7") + at(11, "2") + at(11, "4")}));
    }
}

TEST(PlotHeader, IsFourIntegersOfTwelveColumnsEach) {
    auto model = quvar::testing::fresh_model();
    AnalysisModel& m = *model;
    // These three methods depend neither on cone data nor on user values, so the count is 3
    // without further settings. The two-digit curve count shows that the numbers are set flush
    // right in their columns.
    for (int k : {1, 2, 4}) m.METHOD_CONTROL.METHOD_FLAGS(k) = 1;
    m.JOB_DATA.TZ_CURVE_COUNT = 21;
    m.PILE_DATA.UNIT_SYSTEM = 1;
    m.PILE_OPTIONS.LOAD_TRANSFER_METHOD = 5;
    std::ostringstream plot;

    quvar::WRITE_PLOT_HEADER(m, plot);

    EXPECT_EQ(plot.str(), "           3          21           1           5\r\n");
}

TEST(UserMethodCondition, AnyNonZeroUserFrictionOrBearingWithinTheSublayers) {
    auto model = quvar::testing::fresh_model();
    AnalysisModel& m = *model;
    m.PILE_DATA.SUBLAYER_COUNT = 4;
    EXPECT_FALSE(quvar::USER_METHOD_CONDITION(m));
    // The smallest departure from zero counts, whatever its sign, and bearing alone is enough
    // while every user friction is 0. Lowering the count to 3 afterwards leaves the value in place
    // but outside the sub-layers that are searched.
    m.SUBLAYER_TABLE.SUBLAYER_USER_BEARING(4) = -1e-300;
    EXPECT_TRUE(quvar::USER_METHOD_CONDITION(m));
    m.PILE_DATA.SUBLAYER_COUNT = 3;
    EXPECT_FALSE(quvar::USER_METHOD_CONDITION(m));
}

}  // namespace
