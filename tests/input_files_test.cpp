/*
 * Tests how READ_INPUT_FILES turns an input data file and a cone-penetration file into the fields
 * of AnalysisModel, and which stops it raises on bad input. InputDeck holds a readable input as
 * text; a test alters a few records, then the fixture writes both files, runs the reader and hands
 * back the AnalysisStop or nothing. The tests check model fields, console text and the report
 * file. Expected messages count records from the default deck, so a record added to it shifts
 * their numbers. The last tests call the label and derivation functions directly on a fresh model,
 * without files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "run/analysis_run.h"
#include "test_support.h"

namespace quvar {
namespace {

// An input data file, record by record; English steel pipe by default: total
// length 60 ft, stick-up 5 ft, OD 24 in, soil and profile to 80 ft.
struct InputDeck {
    // The fields from title to profile are records 1 to 9, one line each by default. A value may
    // contain '\n' to add records: verification set to "1\n91" fills records 18 and 19 and pushes
    // the loading down to record 20.
    std::string title = "PILE TEST";
    std::string designer = "DESIGNER";
    std::string job_number = "JOB 1";
    // Unit system, output interval, number of soil rows and closed-end switch. The third item must
    // agree with the soil vector, which holds two strings to a row: 4 rows here, 8 strings below.
    // A test that supplies another number of rows has to change both.
    std::string units = "1, 1, 4, 0";
    // Perimeter, tip area, outside diameter, inside diameter, modulus, total length and stick-up.
    // The embedded length is 60 - 5 = 55 ft and two diameters of 24 in add 4 ft, so soil and
    // profile must reach 59 ft. The tests of the depth checks build on this figure.
    std::string pile = "0, 144, 24, 23, 29000000, 60, 5";
    std::string end_section = "0, 0, 0";
    // Zero-friction length, pile-length increment, pile type, taper angle, load-transfer method,
    // cone-data switch and reduced-resistance option. An increment of 1 ft on 55 ft embedded gives
    // 56 nodes, within both the node limit and the table-row limit.
    std::string options = "0, 1, 1, 0, 1, 0, 0";
    std::string flags = "1 0 0 1 0 0 0 0 0";
    std::string profile = "80, 36.9";
    // Each row takes two strings: columns 0 to 5 (depth, soil type, ..., unit weight in column 3,
    // friction angle in column 4), then columns 6 to 19 from the maximum unit friction to the
    // residual ratio. Two rows bound a layer, hence the two rows at 10 ft. Row 1 starts at depth
    // 0, which the reader insists on.
    std::vector<std::string> soil = {
        "0 2 0.8 120 0 0",   "500 0 1000 800 1.5 20 30000 200 40000 0.9 0.8 0.1 0.2 0.9",
        "10 2 0.8 115 0 0",  "500 0 1000 800 1.5 20 30000 200 40000 0.9 0.8 0.1 0.2 0.9",
        "10 1 0 62.6 30 20", "0 0 0 25 0.7 0 0 0 0 1 1 0 0 0",
        "80 1 0 60 34 20",   "2000 200000 0 30 0 0 0 0 0 1 1 0 0 0",
    };
    // With the switch at 0 no count and no depths follow, so the loading is the next record. Only
    // the value 1 brings further verification records.
    std::string verification = "0";
    std::string loading = "0, 1.0";
    std::string clay_plug = "0 0 0";
    std::string sections = "0 0";
    std::string critical = "0 0";

    // Joins the records in the order in which the reader takes them; the order of the two lists is
    // the file format, not a matter of style. Every record ends in a line break, the last one
    // included, and '\n' inside a field becomes a record boundary just like the ones added here.
    std::string text() const {
        std::string lines;
        for (const std::string& record : {title, designer, job_number, units, pile, end_section, options, flags, profile})
            lines += record + "\n";
        for (const std::string& record : soil) lines += record + "\n";
        for (const std::string& record : {verification, loading, clay_plug, sections, critical}) lines += record + "\n";
        return crlf(lines);
    }

    // Puts a carriage return before every '\n'. The argument must hold bare '\n' only: text that
    // already has "\r\n" would come out as "\r\r\n".
    static std::string crlf(const std::string& lines) {
        std::string text;
        for (char c : lines) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return text;
    }
};

// Sand rows at the given depths and effective unit weights.
std::vector<std::string> sand_rows(const std::vector<double>& depths, const std::vector<double>& weights) {
    // Two strings to a depth, ready for InputDeck::soil. weights must be at least as long as
    // depths, since it is indexed without a check, and the caller must set the row count in the
    // units record to depths.size().
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < depths.size(); ++i) {
        // std::to_string writes six decimals, so 32.399998 reaches the file unchanged, while a
        // depth that needs a seventh decimal would be rounded. Soil type 1 marks the row as sand;
        // 30 is its friction angle.
        rows.push_back(std::to_string(depths[i]) + " 1 0 " + std::to_string(weights[i]) + " 30 20");
        // Columns 6 to 19: no limits given on unit friction and bearing, 25 in column 10, and
        // factors of 1 in columns 15 and 16 for friction and bearing.
        rows.push_back("0 0 0 0 25 0 0 0 0 1 1 0 0 0");
    }
    return rows;
}

// The first n records of a text of CR LF records.
std::string first_records(const std::string& text, int n) {
    std::size_t end = 0;
    // Each search starts just behind the previous "\r\n", so end always stands at the start of a
    // record. The text must hold at least n records, because the result of find is used unchecked.
    // n = 0 gives an empty text.
    for (int k = 0; k < n; ++k) end = text.find("\r\n", end) + 2;
    return text.substr(0, end);
}

// Each test gets a new fixture and so a new model, scratch directory and console. Several reads
// within one test share them, however: values in m and text in the console carry over from one
// case to the next unless the test resets them.
class InputFilesTest : public ::testing::Test {
protected:
    // Sets what the reader needs beforehand: the four file names, and starting values for the
    // water table and the tension factor. The names have no directory, so the run and the dir
    // helper must resolve them to the same place; the names written in read_text and read_files
    // have to match the ones here.
    InputFilesTest() {
        RunFiles& files = m.RUN_FILES;
        files.INPUT_FILE_NAME.assign("pile.dat");
        files.OUTPUT_FILE_NAME.assign("pile.out");
        files.PLOT_FILE_NAME.assign("pile.plt");
        files.CPT_FILE_NAME.assign("cone.dat");
        // 99999 stands for no water table found: it is what the water-table test expects when no
        // soil row is light enough to be buoyant.
        m.METHOD_CONTROL.WATER_TABLE_DEPTH = 99999.0;
        m.PILE_OPTIONS.TENSION_FACTOR = 1.0;
    }

    // Writes both files and reads them as the run does; the stop, if one came.
    std::optional<AnalysisStop> read(const InputDeck& deck, const std::string& cone = "0 0\r\n") {
        return read_text(deck.text(), cone);
    }

    // Takes raw text, so that a test can cut a file short or damage a record in ways an InputDeck
    // would not produce. Both files are rewritten at each call, so nothing of an earlier case's
    // input remains.
    std::optional<AnalysisStop> read_text(const std::string& input, const std::string& cone) {
        dir.write("pile.dat", input);
        dir.write("cone.dat", cone);
        return read_files();
    }

    // Runs the reader on whatever files are there, which lets a test leave one out. An
    // AnalysisStop becomes the return value; any other exception passes through and fails the
    // test. An empty result means that the reader came to its end.
    std::optional<AnalysisStop> read_files() {
        RunSession session{m, console.platform(), {}, {}};
        // The report is opened here because the reader writes its depth messages to it. The
        // session is local, so it is gone by the time a test reads pile.out back.
        session.report = create_output_file("pile.out", "output file");
        try {
            READ_INPUT_FILES(session);
        } catch (const AnalysisStop& stop) {
            return stop;
        }
        return std::nullopt;
    }

    // For input that must be accepted. The assertion is fatal but leaves only this function: after
    // a failure the calling test still goes on to its own checks, so look at the first failure
    // reported. ASSERT_ macros also need the void return type.
    void read_ok(const InputDeck& deck, const std::string& cone = "0 0\r\n") {
        const std::optional<AnalysisStop> stop = read(deck, cone);
        // The text after << is evaluated only when the assertion fails, so stop is dereferenced
        // only when it holds a value. The tests below that stream stop->what() after EXPECT_FALSE
        // rely on the same rule.
        ASSERT_FALSE(stop) << stop->what();
    }

    testing::ScratchDirectory dir;
    testing::TestConsole console;
    std::unique_ptr<AnalysisModel> model = testing::fresh_model();
    // Bound to *model, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    AnalysisModel& m = *model;
};

// Follows each item of both files to its field in one read. Records with optional parts are used
// at length here: verification adds three records and the sections two, so a wrong record count
// anywhere would throw off the fields checked after it.
TEST_F(InputFilesTest, ReadsEveryRecordIntoItsField) {
    InputDeck deck;
    // Seven characters more than the 72 that are kept. The check below expects 72 letters and 183
    // blanks, a field of 255 characters without any of "CUT OFF".
    deck.title = std::string(72, 'T') + "CUT OFF";
    deck.units = "1, 3, 4, 1";
    deck.pile = "0, 144, 24, 23, 29000000, 60, 5";
    deck.end_section = "12, 22, 10";
    // Method 6 is a cone method, accepted only with the cone-data switch (item 6) at 1, so these
    // two items have to change together. The taper of 0.5 degrees still leaves a tip: 2 - 2
    // tan(0.5 degree) x 60 is about 0.95 ft.
    deck.options = "1.5, 2, 3, 0.5, 6, 1, 1";
    deck.flags = "1 0 1 0 1 0 1 0 1";
    deck.profile = "75, 36.9";
    // Switch 1, then a count of 2, then one depth to a record.
    deck.verification = "1\n2\n10\n20.5";
    deck.loading = "1, 0.7";
    deck.clay_plug = "1 2 1";
    deck.sections = "2 2\n0 36.9\n30 20.5";
    deck.critical = "2 25";
    // The second item of the first cone record is the number of points; the records after it hold
    // depth and cone resistance.
    read_ok(deck, "7, 2\r\n1.5 100\r\n3 250\r\n");

    EXPECT_EQ(m.JOB_DATA.JOB_TITLE.view(), std::string(72, 'T') + std::string(183, ' '));
    EXPECT_EQ(m.JOB_DATA.DESIGNER.trimmed(), "DESIGNER");
    EXPECT_EQ(m.JOB_DATA.JOB_NUMBER.trimmed(), "JOB 1");
    EXPECT_EQ(m.PILE_DATA.UNIT_SYSTEM, 1);
    EXPECT_EQ(m.PILE_OPTIONS.OUTPUT_INTERVAL, 3);
    EXPECT_EQ(m.PILE_OPTIONS.SOIL_ENTRY_COUNT, 4);
    EXPECT_EQ(m.METHOD_CONTROL.CLOSED_END, 1);
    EXPECT_EQ(m.INPUT_VALUES.PILE_PERIMETER, 0.0);
    EXPECT_EQ(m.PILE_DATA.OUTSIDE_DIAMETER, 24.0);
    EXPECT_EQ(m.SOIL_PROFILE.INSIDE_DIAMETER, 23.0);
    EXPECT_EQ(m.PILE_OPTIONS.PILE_MODULUS, 29000000.0);
    EXPECT_EQ(m.PILE_DATA.EMBEDDED_LENGTH, 60.0);  // the total length until the echo derives it
    EXPECT_EQ(m.JOB_DATA.STICKUP_LENGTH, 5.0);
    EXPECT_EQ(m.PILE_DATA.END_SECTION_LENGTH, 12.0);
    EXPECT_EQ(m.PILE_DATA.END_SECTION_ID, 22.0);
    EXPECT_EQ(m.PILE_OPTIONS.BATTER_ANGLE, 10.0);  // degrees until the echo derives radians
    EXPECT_EQ(m.PILE_DATA.ZERO_FRICTION_LENGTH, 1.5);
    EXPECT_EQ(m.PILE_DATA.LENGTH_INCREMENT, 2.0);
    EXPECT_EQ(m.CPT_TABLE.PILE_TYPE, 3);
    EXPECT_EQ(m.CPT_TABLE.TAPER_ANGLE, 0.5);
    EXPECT_EQ(m.PILE_OPTIONS.LOAD_TRANSFER_METHOD, 6);
    EXPECT_EQ(m.INPUT_VALUES.ICPT, 1);
    EXPECT_EQ(m.METHOD_RESULTS.REDUCED_RESISTANCE_OPTION, 1);
    // The flags record alternates 1 and 0 from the first method on, so flag k equals k % 2, and a
    // shift by one place would fail at every method.
    for (int k = 1; k <= METHOD_COUNT; ++k) EXPECT_EQ(m.METHOD_CONTROL.METHOD_FLAGS(k), k % 2) << "method " << k;
    EXPECT_EQ(m.PILE_OPTIONS.PROFILE_DEPTH, 75.0);
    EXPECT_EQ(m.JOB_DATA.SECTION_AREA_OVERRIDE, 36.9);
    EXPECT_EQ(m.SOIL_PROFILE.ENTRY_DEPTH(4), 80.0);
    EXPECT_EQ(m.SOIL_PROFILE.ENTRY_SOIL_TYPE(2), 2.0);
    EXPECT_EQ(m.SOIL_PROFILE.ENTRY_PHI(4), 34.0);
    EXPECT_EQ(m.SOIL_PROFILE.ENTRY_RESIDUAL_RATIO(1), 0.9);
    EXPECT_EQ(m.INPUT_VALUES.VERIFICATION_SWITCH, 1);
    EXPECT_EQ(m.JOB_DATA.VERIFICATION_COUNT, 2);
    EXPECT_EQ(m.JOB_DATA.VERIFICATION_DEPTHS(1), 10.0);
    EXPECT_EQ(m.JOB_DATA.VERIFICATION_DEPTHS(2), 20.5);
    EXPECT_EQ(m.PILE_OPTIONS.LOADING_TYPE, 1);
    EXPECT_EQ(m.PILE_OPTIONS.TENSION_FACTOR, 0.7);
    EXPECT_EQ(m.PILE_OPTIONS.CLAY_DRAINED, 1);
    EXPECT_EQ(m.PILE_OPTIONS.PLUG_CONDITION, 2);
    EXPECT_EQ(m.PILE_OPTIONS.LONG_PILE_OPTION, 1);
    EXPECT_EQ(m.JOB_DATA.SECTION_COUNT, 2);
    EXPECT_EQ(m.JOB_DATA.SECTION_MODE, 2);
    EXPECT_EQ(m.JOB_DATA.SECTION_DEPTH(2), 30.0);
    EXPECT_EQ(m.JOB_DATA.SECTION_AREA(2), 20.5);
    EXPECT_EQ(m.CPT_TABLE.CRITICAL_DEPTH_OPTION, 2);
    EXPECT_EQ(m.CPT_TABLE.CRITICAL_DEPTH, 25.0);
    EXPECT_EQ(m.CPT_TABLE.CPT_COUNT, 2);
    EXPECT_EQ(m.CPT_TABLE.CPT_DEPTH(1), 1.5);
    EXPECT_EQ(m.CPT_TABLE.CPT_QC(2), 250.0);
    EXPECT_EQ(m.UNIT_LABELS.LENGTH_LABEL.view(), "FT.");
}

// Checks the English conversions on the default deck: tip area from square inches to square feet
// (144 / 144 = 1) and columns 6 to 9 divided by 1000 (500 becomes 0.5). EXPECT_EQ asks for the
// exact double, so a different order of arithmetic in the reader may fail here through rounding
// alone.
TEST_F(InputFilesTest, EnglishInputConvertsTipAreaAndSoilStresses) {
    // Row 4 gives both limits, so its flag must come out 0. Setting it to 1 first shows that the
    // reader clears flags as well as setting them.
    m.SOIL_ENTRY_FLAGS.DEFAULTED_FMAX_FLAG(4) = 1;  // left by an earlier call
    read_ok(InputDeck{});
    SoilProfile& s = m.SOIL_PROFILE;
    EXPECT_EQ(m.PILE_DATA.TIP_AREA, 1.0);
    // The area and diameter as read are kept beside the converted ones; DERIVE_SECTION_AREA works
    // from these input values later.
    EXPECT_EQ(m.INPUT_VALUES.TIP_AREA_AS_READ, 144.0);
    EXPECT_EQ(m.INPUT_VALUES.OUTSIDE_DIAMETER_AS_READ, 24.0);
    // columns 6 to 9 from psf to ksf; a missing limit becomes 9999999 and is flagged
    EXPECT_EQ(s.ENTRY_FMAX(1), 0.5);
    EXPECT_EQ(s.ENTRY_QMAX(1), 9999999.0);
    EXPECT_EQ(s.ENTRY_SU(1), 1.0);
    EXPECT_EQ(s.ENTRY_SU_REMOLDED(1), 0.8);
    EXPECT_EQ(m.SOIL_ENTRY_FLAGS.DEFAULTED_FMAX_FLAG(1), 0);
    EXPECT_EQ(m.SOIL_ENTRY_FLAGS.DEFAULTED_QMAX_FLAG(1), 1);
    EXPECT_EQ(s.ENTRY_FMAX(3), 9999999.0);
    EXPECT_EQ(m.SOIL_ENTRY_FLAGS.DEFAULTED_FMAX_FLAG(3), 1);
    EXPECT_EQ(s.ENTRY_FMAX(4), 2.0);
    EXPECT_EQ(s.ENTRY_QMAX(4), 200.0);
    EXPECT_EQ(m.SOIL_ENTRY_FLAGS.DEFAULTED_FMAX_FLAG(4), 0);
    EXPECT_EQ(m.SOIL_ENTRY_FLAGS.DEFAULTED_QMAX_FLAG(4), 0);
    // cone resistance, user values and movements keep the input's units
    EXPECT_EQ(s.ENTRY_N_OR_YSR(1), 1.5);
    EXPECT_EQ(s.ENTRY_QC(1), 30000.0);
    EXPECT_EQ(s.ENTRY_USER_FRICTION(1), 200.0);
    EXPECT_EQ(s.ENTRY_USER_BEARING(1), 40000.0);
    EXPECT_EQ(s.ENTRY_COLUMN_17(1), 0.1);
    EXPECT_EQ(s.ENTRY_PEAK_MOVEMENT(1), 0.2);
}

// In SI the stresses and the tip area are stored as given, while columns 17 and 18 go from
// millimetres to metres: 5 becomes 0.005 and 10 becomes 0.01. English input is the other way
// round, with stresses converted and movements kept.
TEST_F(InputFilesTest, SiInputConvertsMovementsOnly) {
    InputDeck deck;
    deck.units = "2, 1, 2, 0";
    deck.pile = "0, 0.3, 610, 584, 2.0E8, 20, 1";
    deck.profile = "30, 0.02";
    // Row 1 leaves out the bearing limit and row 2 the friction limit, so each default of 9999999
    // is tried beside a limit that must be kept.
    deck.soil = {"0 2 0.8 18 0 0", "25 0 50 40 1.5 20 3000 10 2000 0.9 0.8 5 10 0.9",
                 "30 2 0.8 18 0 0", "0 600 50 40 1.5 20 3000 10 2000 0.9 0.8 5 10 0.9"};
    read_ok(deck);
    SoilProfile& s = m.SOIL_PROFILE;
    EXPECT_EQ(m.PILE_DATA.TIP_AREA, 0.3);
    EXPECT_EQ(s.ENTRY_FMAX(1), 25.0);
    EXPECT_EQ(s.ENTRY_SU(1), 50.0);
    EXPECT_EQ(s.ENTRY_SU_REMOLDED(1), 40.0);
    EXPECT_EQ(s.ENTRY_FMAX(2), 9999999.0);
    EXPECT_EQ(m.SOIL_ENTRY_FLAGS.DEFAULTED_FMAX_FLAG(2), 1);
    EXPECT_EQ(s.ENTRY_QMAX(2), 600.0);
    EXPECT_EQ(s.ENTRY_QC(1), 3000.0);
    EXPECT_EQ(s.ENTRY_COLUMN_17(1), 0.005);
    EXPECT_EQ(s.ENTRY_PEAK_MOVEMENT(1), 0.01);
    EXPECT_EQ(m.UNIT_LABELS.LENGTH_LABEL.view(), "M. ");
}

TEST_F(InputFilesTest, NoncircularPileGetsEquivalentDiameterAndWholePileEndSection) {
    InputDeck deck;
    deck.pile = "62.832, 144, 24, 23, 29000000, 60, 5";
    read_ok(deck);
    EXPECT_NEAR(m.PILE_DATA.OUTSIDE_DIAMETER, 20.0, 1e-5);
    // The exact check ties the result to the single-precision constant 3.1416f, which is why the
    // check above can ask only for nearness to 20.
    EXPECT_EQ(m.PILE_DATA.OUTSIDE_DIAMETER, 62.832 / f32(3.1416f));
    EXPECT_EQ(m.SOIL_PROFILE.INSIDE_DIAMETER, 0.0);
    EXPECT_EQ(m.INPUT_VALUES.OUTSIDE_DIAMETER_AS_READ, 24.0);
    EXPECT_EQ(m.PILE_DATA.END_SECTION_ID, 0.0);  // the bore after the noncircular rule
    EXPECT_EQ(m.PILE_DATA.END_SECTION_LENGTH, 60.0 - f32(1e-7f));
}

// End-section items of 0 mean none given: the end section then has the bore of the pile and runs
// along the whole length, less 1e-7.
TEST_F(InputFilesTest, MissingEndSectionTakesThePileBore) {
    read_ok(InputDeck{});
    EXPECT_EQ(m.PILE_DATA.END_SECTION_ID, 23.0);
    EXPECT_EQ(m.PILE_DATA.END_SECTION_LENGTH, 60.0 - f32(1e-7f));
    // Shows that the 1e-7 survives. In single precision, where neighbouring values near 60 lie
    // about 4e-6 apart, the subtraction would give 60 again.
    EXPECT_LT(m.PILE_DATA.END_SECTION_LENGTH, 60.0);
}

// Column 9 means remolded strength on a clay row and blow count on a sand row. For sand the reader
// moves the 25 to column 10 and leaves 0 in column 9. The count must escape the division by 1000
// that column 9 gets on a clay row, or it would arrive as 0.025.
TEST_F(InputFilesTest, SandRowMovesBlowCountToColumnTen) {
    read_ok(InputDeck{});
    SoilProfile& s = m.SOIL_PROFILE;
    EXPECT_EQ(s.ENTRY_N_OR_YSR(3), 25.0);  // replaces the 0.7 given in column 10
    EXPECT_EQ(s.ENTRY_SU_REMOLDED(3), 0.0);
    EXPECT_EQ(s.ENTRY_N_OR_YSR(1), 1.5);  // a clay row keeps its yield stress ratio
    EXPECT_EQ(s.ENTRY_SU_REMOLDED(1), 0.8);
}

// The water table is the depth of the first row whose unit weight is low enough to be buoyant. The
// cases bracket the limit: 70 counts and 75 does not in English units, 11.9 counts and 12 does not
// in SI. In the third case row 1 settles it at depth 0, although the row after it is heavy again.
TEST_F(InputFilesTest, WaterTableAtFirstBuoyantRow) {
    struct Case {
        const char* units;
        std::vector<double> weights;
        double water_table;
    };
    const std::vector<double> depths{0, 10, 10, 80};
    const Case cases[] = {
        {"1, 1, 4, 0", {120, 115, 62.6, 60}, 10.0},
        {"1, 1, 4, 0", {120, 115, 75, 80}, 99999.0},
        {"1, 1, 4, 0", {70, 115, 62.6, 60}, 0.0},
        {"2, 1, 4, 0", {18, 17, 11.9, 9}, 10.0},
        {"2, 1, 4, 0", {18, 17, 12, 13}, 99999.0},
    };
    for (const Case& c : cases) {
        // The model is shared by all cases, so the depth found in the case before must not pass
        // for the result of this one.
        m.METHOD_CONTROL.WATER_TABLE_DEPTH = 99999.0;
        InputDeck deck;
        deck.units = c.units;
        deck.soil = sand_rows(depths, c.weights);
        read_ok(deck);
        EXPECT_EQ(m.METHOD_CONTROL.WATER_TABLE_DEPTH, c.water_table) << c.units << " weight " << c.weights[0];
    }
}

// A switch other than 1 sets the count to 0 and leaves the depth array alone, so code that uses
// the depths must go by the count. The deck holds no count record here; a reader that looked for
// one would consume the loading.
TEST_F(InputFilesTest, VerificationDepthsOnlyWhenSwitchIsOne) {
    for (const char* verification_switch : {"0", "2"}) {
        m.JOB_DATA.VERIFICATION_COUNT = 3;  // an earlier call's depths
        m.JOB_DATA.VERIFICATION_DEPTHS(1) = 12.0;
        InputDeck deck;
        deck.verification = verification_switch;
        deck.loading = "1, 0.6";
        read_ok(deck);
        EXPECT_EQ(m.JOB_DATA.VERIFICATION_COUNT, 0) << verification_switch;
        EXPECT_EQ(m.JOB_DATA.VERIFICATION_DEPTHS(1), 12.0);
        EXPECT_EQ(m.PILE_OPTIONS.TENSION_FACTOR, 0.6);  // the next record is the loading
    }
}

// A point count of 0 is valid and is stored, replacing the 4. The points of an earlier call stay
// in the array, so CPT_COUNT alone tells how many are current.
TEST_F(InputFilesTest, ConeFileWithoutPointsLeavesPointsUntouched) {
    m.CPT_TABLE.CPT_COUNT = 4;
    m.CPT_TABLE.CPT_DEPTH(1) = 7.0;
    read_ok(InputDeck{}, "5, 0\r\n");
    EXPECT_EQ(m.CPT_TABLE.CPT_COUNT, 0);
    EXPECT_EQ(m.CPT_TABLE.CPT_DEPTH(1), 7.0);
}

// 80 soil rows in 29 layers of 3 ft (the rows below them at the last depth):
// with the stick-up, the 90 t-z curves that the load-transfer computation
// holds; and the 90 verification depths that it prints.
TEST_F(InputFilesTest, ReadsUpToEveryCapacity) {
    InputDeck deck;
    std::vector<double> depths, weights;
    for (int i = 0; i < MAX_SOIL_ROWS; ++i) {
        // Rows 1 to 30 go down to 3 x 29 = 87 ft and the other 50 repeat that depth, which the
        // rule that depths never decrease allows.
        depths.push_back(3.0 * std::min(i, 29));
        weights.push_back(120);
    }
    // The counts 80, 90, 50 and 1000 are written out in the records, whereas the loops run to the
    // capacity constants. When a capacity changes, its literal here and the last-element checks
    // below must change with it.
    deck.units = "1, 1, 80, 0";
    deck.profile = "79, 36.9";
    deck.soil = sand_rows(depths, weights);
    deck.verification = "1\n90";
    for (int k = 1; k <= MAX_TZ_CURVES; ++k) deck.verification += "\n" + std::to_string(k);
    deck.sections = "50 2";
    // Section depths run 1, 2, 3 and so on, because row 2 must lie below row 1 and later rows may
    // not go up.
    for (int k = 1; k <= MAX_SECTIONS; ++k) deck.sections += "\n" + std::to_string(k) + " 10";
    std::string cone = "0 1000\r\n";
    for (int p = 1; p <= MAX_CPT_POINTS; ++p) cone += std::to_string(p) + " 5\r\n";
    read_ok(deck, cone);
    EXPECT_EQ(m.SOIL_PROFILE.ENTRY_DEPTH(80), 87.0);
    EXPECT_EQ(m.JOB_DATA.VERIFICATION_DEPTHS(90), 90.0);
    EXPECT_EQ(m.JOB_DATA.SECTION_DEPTH(50), 50.0);
    EXPECT_EQ(m.CPT_TABLE.CPT_DEPTH(1000), 1000.0);
}

// The exact limit passes: 60 - 5 = 55 ft embedded plus two diameters of 2 ft is 59 ft, and both
// the soil table and the profile end there. The message that the run proceeds goes to the console
// only; the report stays empty.
TEST_F(InputFilesTest, SoilAndProfileDeepEnoughProceed) {
    InputDeck deck;
    deck.soil = sand_rows({0, 10, 10, 59}, {120, 120, 120, 120});
    deck.profile = "59, 36.9";
    read_ok(deck);
    EXPECT_EQ(m.INPUT_VALUES.REQUIRED_SOIL_DEPTH, 59.0);
    EXPECT_EQ(console.output.str(), testing::crlf_lines({"", "", "         COMPUTATION IS PROCEEDING........"}));
    EXPECT_EQ(dir.read("pile.out"), "");
}

// The stop carries the channel AlreadyWritten because the reader itself has put the whole message
// on the console and in the report before it throws. The depth printed is the one required, not
// the one found: the first case ends at 58 ft and prints 59.00.
TEST_F(InputFilesTest, ShallowSoilTableStopsWithMessageOnConsoleAndReport) {
    struct Case {
        const char* units;
        const char* pile;
        const char* end_section;
        double last_depth;
        const char* depth_line;
    };
    // The second case tests batter and SI units: 50 cos(10 degrees) + 2 x 0.6 = 50.4404 m, and a
    // table ending at 50.44 m falls short by 0.4 mm. The two decimals of the message then show the
    // same figure as the table.
    const Case cases[] = {
        {"1, 1, 4, 0", "0, 144, 24, 23, 29000000, 60, 5", "0, 0, 0", 58.0,
         "          WAS PROVIDED AT THE DEPTH      59.00 FT."},
        {"2, 1, 4, 0", "0, 0.3, 600, 580, 2.0E8, 50, 0", "0, 0, 10", 50.44,
         "          WAS PROVIDED AT THE DEPTH      50.44 M. "},
    };
    for (const Case& c : cases) {
        // The console gathers text over all cases, so it is emptied before each one. The report
        // needs no such step: each read creates it anew.
        console.output.str("");
        InputDeck deck;
        deck.units = c.units;
        deck.pile = c.pile;
        deck.end_section = c.end_section;
        deck.soil = sand_rows({0, 10, 10, c.last_depth}, {120, 120, 120, 120});
        deck.profile = "40, 36.9";  // shallower too: the soil-table check comes first
        const std::optional<AnalysisStop> stop = read(deck);
        ASSERT_TRUE(stop) << c.units;
        EXPECT_EQ(stop->channel(), StopChannel::AlreadyWritten);
        const std::string message =
            testing::crlf_lines({"", "", "", "          COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL INFORMATION",
                                 c.depth_line, "          PLEASE NOTE THAT SOIL SHOULD EXTEND AT LEAST THE ",
                                 "           PILE LENGTH PLUS TWO PILE DIAMETERS"});
        EXPECT_EQ(console.output.str(), message);
        EXPECT_EQ(dir.read("pile.out"), message);
    }
    // Uses the model as the last case left it, so the battered SI pile must stay last in the
    // table.
    EXPECT_NEAR(m.INPUT_VALUES.REQUIRED_SOIL_DEPTH, 50.0 * std::cos(10.0 * f32(3.1415927f) / 180.0) + 1.2, 1e-12);
}

// The soil table reaches 80 ft, so the first depth check passes and the profile alone is short, at
// 58 of 59 ft. This message starts with two blank lines, the one for the soil table with three.
TEST_F(InputFilesTest, ShallowProfileStopsWithMessageOnConsoleAndReport) {
    InputDeck deck;
    deck.profile = "58, 36.9";
    const std::optional<AnalysisStop> stop = read(deck);
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->channel(), StopChannel::AlreadyWritten);
    const std::string message = testing::crlf_lines(
        {"", "", "          COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL PROFILE   58.00 FT.",
         "          IS LESS THAN PILE EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER      59.00 FT."});
    EXPECT_EQ(console.output.str(), message);
    EXPECT_EQ(dir.read("pile.out"), message);
}

// 31.1 ft less a stick-up of 0.7 ft, plus two diameters of 12 in: the pile
// needs soil to 32.400000000000006 ft, which is 32.4 but for rounding. A soil
// table and profile that end at 32.4 reach it; 2e-6 ft less falls short of
// it, by more than the depth tolerance.
TEST_F(InputFilesTest, SoilAndProfileEndingAtTheRequiredDepthButForRoundingProceed) {
    struct Case {
        const char* name;
        double last_row;
        const char* profile;
        const char* message;  // of the stop; none for a run that proceeds
    };
    // The cases bracket the depth tolerance: a shortfall of 5e-7 ft passes and one of 2e-6 ft
    // stops. Both failing cases still print 32.40, since two decimals hide the difference.
    const Case cases[] = {
        {"both at 32.4", 32.4, "32.4", nullptr},
        {"profile within the tolerance of it", 32.4, "32.3999995", nullptr},
        {"soil table short of it", 32.399998, "32.4",
         "          WAS PROVIDED AT THE DEPTH      32.40 FT."},
        {"profile short of it", 32.4, "32.399998",
         "          COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL PROFILE   32.40 FT."},
    };
    for (const Case& c : cases) {
        console.output.str("");
        InputDeck deck;
        deck.pile = "0, 113.1, 12, 11, 29000000, 31.1, 0.7";
        // The last row passes through six decimals, enough for 32.399998. The profile depth is
        // kept as text because 32.3999995 needs a seventh.
        deck.soil = sand_rows({0, 10, 10, c.last_row}, {120, 120, 120, 120});
        deck.profile = std::string(c.profile) + ", 36.9";
        const std::optional<AnalysisStop> stop = read(deck);
        // The stored depth keeps its rounding error; the tolerance belongs to the comparison and
        // does not alter the value.
        EXPECT_EQ(m.INPUT_VALUES.REQUIRED_SOIL_DEPTH, 32.400000000000006) << c.name;
        EXPECT_GT(m.INPUT_VALUES.REQUIRED_SOIL_DEPTH, 32.4) << c.name;
        const std::vector<std::string> console_lines = testing::lines_of(console.output.str());
        if (c.message == nullptr) {
            EXPECT_FALSE(stop) << c.name << ": " << stop->what();
            EXPECT_EQ(console.output.str(), testing::crlf_lines({"", "", "         COMPUTATION IS PROCEEDING........"}))
                << c.name;
        } else {
            ASSERT_TRUE(stop) << c.name;
            EXPECT_EQ(stop->channel(), StopChannel::AlreadyWritten) << c.name;
            EXPECT_NE(std::find(console_lines.begin(), console_lines.end(), c.message), console_lines.end())
                << c.name << ": " << console.output.str();
        }
    }
}

// Each count or divisor is refused at its own record, before the records it announces are read:
// the deck with "81" still holds 4 soil rows, and the cone file with "1001" holds no points. The
// node count is embedded length / increment + 1, so 55 / 0.1 gives 551 and 55 / 56 gives a single
// node.
TEST_F(InputFilesTest, CountsBeyondCapacityAndDivisorsStopAtTheirRecord) {
    struct Case {
        const char* name;
        void (*change)(InputDeck&);
        const char* cone;
        const char* message;
    };
    const Case cases[] = {
        {"81 soil rows", [](InputDeck& d) { d.units = "1, 1, 81, 0"; }, "0 0",
         "pile.dat, record 4: expected from 2 to 80 soil rows (a layer is two rows), found 81"},
        {"1 soil row", [](InputDeck& d) { d.units = "1, 1, 1, 0"; }, "0 0",
         "pile.dat, record 4: expected from 2 to 80 soil rows (a layer is two rows), found 1"},
        {"output interval 0", [](InputDeck& d) { d.units = "1, 0, 4, 0"; }, "0 0",
         "pile.dat, record 4: expected an output interval (item 2 of the units and counts) of at least 1, found 0"},
        {"increment 0", [](InputDeck& d) { d.options = "0, 0, 1, 0, 1, 0, 0"; }, "0 0",
         "pile.dat, record 7: expected a pile-length increment (item 2 of the pile options) greater than 0, found 0"},
        {"increment -0.5", [](InputDeck& d) { d.options = "0, -0.5, 1, 0, 1, 0, 0"; }, "0 0",
         "pile.dat, record 7: expected a pile-length increment (item 2 of the pile options) greater than 0, found "
         "-0.5"},
        {"91 verification depths", [](InputDeck& d) { d.verification = "1\n91"; }, "0 0",
         "pile.dat, record 19: expected from 0 to 90 verification depths (the t-z curves that the load-transfer "
         "computation holds), found 91"},
        {"51 sections", [](InputDeck& d) { d.sections = "51 2"; }, "0 0",
         "pile.dat, record 21: expected from 0 to 50 sections, found 51"},
        {"1001 cone points", [](InputDeck&) {}, "0 1001",
         "cone.dat, record 1: expected from 0 to 1000 cone points, found 1001"},
        {"-1 cone points", [](InputDeck&) {}, "0 -1", "cone.dat, record 1: expected from 0 to 1000 cone points, found -1"},
        // 55 ft embedded in increments of 0.1 ft.
        {"551 nodes", [](InputDeck& d) { d.options = "0, 0.1, 1, 0, 1, 0, 0"; }, "0 0",
         "pile.dat, record 7: expected a pile-length increment (item 2 of the pile options) that puts at most 500 "
         "nodes on the embedded length 55, found 0.1 (551 nodes)"},
        {"one node", [](InputDeck& d) { d.options = "0, 56, 1, 0, 1, 0, 0"; }, "0 0",
         "pile.dat, record 7: expected a pile-length increment (item 2 of the pile options) of at most the embedded "
         "length 55, which then holds the 2 nodes that the load-settlement curve needs at least, found 56"},
        // 90 ft embedded in 1 ft increments: 91 nodes, a row at each. The
        // stop comes once the pile options give the node count, and names the
        // record of the output interval.
        {"91 table rows", [](InputDeck& d) { d.pile = "0, 144, 24, 23, 29000000, 95, 5"; }, "0 0",
         "pile.dat, record 4: expected an output interval (item 2 of the units and counts) that makes at most 90 "
         "table rows and t-z curves of the 91 nodes, found 1 (91 rows)"},
    };
    // The default deck is rebuilt for each case, so that only the one change is at work. The whole
    // message is compared, so rewording it in the reader means editing the table above.
    for (const Case& c : cases) {
        InputDeck deck;
        c.change(deck);
        const std::optional<AnalysisStop> stop = read(deck, std::string(c.cone) + "\r\n");
        ASSERT_TRUE(stop) << c.name;
        EXPECT_EQ(stop->channel(), StopChannel::ConsoleAndReport) << c.name;
        EXPECT_EQ(std::string(stop->what()), c.message) << c.name;
    }
}

// One field outside what the computation takes: the stop names the file, the
// record that holds it (records 10 to 17 are the soil rows, two each), the
// field with its range, and the value found.
TEST_F(InputFilesTest, ValuesOutsideTheirRangeStopAtTheirRecord) {
    // The change functions are lambdas without captures, which convert to a plain function
    // pointer. The message is put together in the loop as record, expected and found.
    struct Case {
        const char* name;
        void (*change)(InputDeck&);
        const char* cone;
        const char* record;
        const char* expected;
        const char* found;
    };
    // soil[i] is record 10 + i: soil[2] is record 12, columns 0 to 5 of row 2, and soil[3] is
    // record 13, columns 6 to 19. A real outside 1e-12 to 1e12 is refused by a general check that
    // names its place in the record. The soil type 1e10 passes that one and is refused by the
    // check of the type, though it exceeds a 32-bit integer.
    const Case cases[] = {
        {"unit system 3", [](InputDeck& d) { d.units = "3, 1, 4, 0"; }, "0 0", "pile.dat, record 4",
         "a unit system (item 1 of the units and counts) from 1 to 2 (1 English, 2 SI)", "3"},
        {"negative tip area", [](InputDeck& d) { d.pile = "0, -1, 24, 23, 29000000, 60, 5"; }, "0 0",
         "pile.dat, record 5", "a tip area (item 2 of the pile data) of at least 0", "-1"},
        {"outside diameter 0", [](InputDeck& d) { d.pile = "0, 144, 0, 0, 29000000, 60, 5"; }, "0 0",
         "pile.dat, record 5", "an outside diameter (item 3 of the pile data) greater than 0", "0"},
        {"bore as wide as the pile", [](InputDeck& d) { d.pile = "0, 144, 24, 24, 29000000, 60, 5"; }, "0 0",
         "pile.dat, record 5",
         "an inside diameter (item 4 of the pile data) of at least 0 and less than the outside diameter 24", "24"},
        {"modulus 0", [](InputDeck& d) { d.pile = "0, 144, 24, 23, 0, 60, 5"; }, "0 0", "pile.dat, record 5",
         "a modulus of elasticity (item 5 of the pile data) greater than 0", "0"},
        {"stick-up longer than the pile", [](InputDeck& d) { d.pile = "0, 144, 24, 23, 29000000, 60, 61"; }, "0 0",
         "pile.dat, record 5", "a stick-up length (item 7 of the pile data) from 0 to the total pile length 60", "61"},
        {"end section wider than the pile", [](InputDeck& d) { d.end_section = "12, 25, 0"; }, "0 0",
         "pile.dat, record 6",
         "an inside diameter of the enhanced end section (item 2 of the end section) of at least 0 and less than "
         "the outside diameter 24",
         "25"},
        {"batter of 90 degrees", [](InputDeck& d) { d.end_section = "0, 0, 90"; }, "0 0", "pile.dat, record 6",
         "a batter angle (item 3 of the end section) greater than -90 and less than 90 degrees", "90"},
        {"total length 1e13", [](InputDeck& d) { d.pile = "0, 144, 24, 23, 29000000, 1e13, 5"; }, "0 0",
         "pile.dat, record 5",
         "a number of 0 or from 1e-12 to 1e+12 in magnitude (value 6 of the pile data (perimeter, tip area, "
         "outside diameter, inside diameter, modulus of elasticity, total length, stick-up length))",
         "1e+13"},
        {"pile type 8", [](InputDeck& d) { d.options = "0, 1, 8, 0, 1, 0, 0"; }, "0 0", "pile.dat, record 7",
         "a pile type (item 3 of the pile options) from 1 to 7", "8"},
        {"load-transfer method 11", [](InputDeck& d) { d.options = "0, 1, 1, 0, 11, 0, 0"; }, "0 0",
         "pile.dat, record 7",
         "a load-transfer method (item 5 of the pile options) from 0 to 10 (a method number, or 0 or 10 for none)",
         "11"},
        {"profile depth 0", [](InputDeck& d) { d.profile = "0, 36.9"; }, "0 0", "pile.dat, record 9",
         "a soil profile depth (item 1 of the soil profile depth and cross-section area) of at least one "
         "pile-length increment, 1",
         "0"},
        // Sub-layer 81 begins at 80 ft, the last row's depth: no pair of rows holds its top.
        {"profile deeper than the soil table", [](InputDeck& d) { d.profile = "81, 36.9"; }, "0 0",
         "pile.dat, record 9",
         "a soil profile depth (item 1 of the soil profile depth and cross-section area) whose sub-layers all begin "
         "above the last soil row, at 80 brought onto the pile-length increment (80 as given)",
         "81 (the deepest of its 81 sub-layers begins at 80)"},
        // The last row at 80.7 goes down to 81 on the increment of 1 ft, yet
        // sub-layer 82 would begin there.
        {"profile below the regularised last row",
         [](InputDeck& d) {
             d.profile = "82, 36.9";
             d.soil = sand_rows({0, 10, 10, 80, 80, 80.7}, {120, 120, 120, 120, 120, 120});
             // Six rows need the new count. The stop still names record 9, although the reader can
             // judge the profile depth only after the soil rows that follow it.
             d.units = "1, 1, 6, 0";
         },
         "0 0", "pile.dat, record 9",
         "a soil profile depth (item 1 of the soil profile depth and cross-section area) whose sub-layers all begin "
         "above the last soil row, at 81 brought onto the pile-length increment (80.7 as given)",
         "82 (the deepest of its 82 sub-layers begins at 81)"},

        {"cone method for the load transfer without the cone methods",
         [](InputDeck& d) { d.options = "0, 1, 1, 0, 7, 0, 0"; }, "0 0", "pile.dat, record 7",
         "a load-transfer method (item 5 of the pile options) that the analysis computes: the cone methods 6 to 9 "
         "run only with the cone-data switch (item 6) at 1",
         "7 with the cone-data switch at 0"},
        {"cone method for the load transfer with the cone-data switch at 2",
         [](InputDeck& d) { d.options = "0, 1, 1, 0, 9, 2, 0"; }, "0 0", "pile.dat, record 7",
         "a load-transfer method (item 5 of the pile options) that the analysis computes: the cone methods 6 to 9 "
         "run only with the cone-data switch (item 6) at 1",
         "9 with the cone-data switch at 2"},
        // 2 ft at the head less 2 tan(1 degree) x 60 ft leaves nothing at the tip.
        {"taper that leaves no diameter", [](InputDeck& d) { d.options = "0, 1, 1, 1, 1, 0, 0"; }, "0 0",
         "pile.dat, record 7",
         "a taper angle (item 4 of the pile options) that leaves the pile a diameter greater than 0 at its tip, "
         "over its length 60 from a diameter of 2 at the head",
         "1 (a diameter of -0.0942125 at the tip)"},
        // Battered 60 degrees: 60 sub-layers of 0.5 ft reach 30 ft, the zone
        // below the tip node 27.5 + 1.5 x 2 ft.
        {"battered pile whose tip zone lies below the sub-layers",
         [](InputDeck& d) {
             d.end_section = "0, 0, 60";
             // The depth check alone would accept this profile, since it asks for only 27.5 + 2 x
             // 2 = 31.5. The sub-layers are counted along the pile and shortened by cos(60
             // degrees), so they end at 30, not at 60.
             d.profile = "60, 36.9";
         },
         "0 0", "pile.dat, record 9",
         "a soil profile depth (item 1 of the soil profile depth and cross-section area) whose sub-layers reach the "
         "depth 30.5, one and a half outside diameters below the pile tip, over which the end bearing at the tip is "
         "averaged",
         "60 (its 60 sub-layers reach the depth 30)"},
        // Increments of 5 ft: the tip node at 55 ft, 11 sub-layers to 55 ft.
        {"profile depth between two increments",
         [](InputDeck& d) {
             d.options = "0, 5, 1, 0, 1, 0, 0";
             // 59.9 passes the depth check at 59, but 59.9 / 5 holds only 11 whole increments,
             // which end at 55 and miss the 58 needed for the end bearing at the tip.
             d.profile = "59.9, 36.9";
         },
         "0 0", "pile.dat, record 9",
         "a soil profile depth (item 1 of the soil profile depth and cross-section area) whose sub-layers reach the "
         "depth 58, one and a half outside diameters below the pile tip, over which the end bearing at the tip is "
         "averaged",
         "59.9 (its 11 sub-layers reach the depth 55)"},
        {"no row at the ground", [](InputDeck& d) { d.soil[0] = "5 2 0.8 120 0 0"; }, "0 0", "pile.dat, record 10",
         "a depth of 0 for soil row 1: the soil table starts at the ground", "5"},
        {"depths going up", [](InputDeck& d) { d.soil[4] = "5 1 0 62.6 30 20"; }, "0 0", "pile.dat, record 14",
         "a depth of soil row 3 of at least the depth 10 of soil row 2: the depths of the soil table never decrease",
         "5"},
        {"soil type 1e10", [](InputDeck& d) { d.soil[2] = "10 1e10 0.8 115 0 0"; }, "0 0", "pile.dat, record 12",
         "a soil type (column 1 of soil row 2) of 1 (sand), 2 (clay) or 3 (silt)", "1e+10"},
        {"negative unit weight", [](InputDeck& d) { d.soil[2] = "10 2 0.8 -115 0 0"; }, "0 0", "pile.dat, record 12",
         "a unit weight (column 3 of soil row 2) of at least 0", "-115"},
        {"friction angle 90", [](InputDeck& d) { d.soil[4] = "10 1 0 62.6 90 20"; }, "0 0", "pile.dat, record 14",
         "a friction angle (column 4 of soil row 3) of at least 0 and less than 90 degrees", "90"},
        {"negative factor on unit friction",
         [](InputDeck& d) { d.soil[3] = "500 0 1000 800 1.5 20 30000 200 40000 -0.1 0.8 0.1 0.2 0.9"; }, "0 0",
         "pile.dat, record 13", "a factor on unit friction (column 15 of soil row 2) of at least 0", "-0.1"},
        {"negative factor on unit bearing",
         [](InputDeck& d) { d.soil[7] = "2000 200000 0 30 0 0 0 0 0 1 -2 0 0 0"; }, "0 0", "pile.dat, record 17",
         "a factor on unit bearing (column 16 of soil row 4) of at least 0", "-2"},
        // A factor has no bound above but the one of every real of the input.
        {"factor on unit bearing beyond any quantity",
         [](InputDeck& d) { d.soil[7] = "2000 200000 0 30 0 0 0 0 0 1 1e13 0 0 0"; }, "0 0", "pile.dat, record 17",
         "a number of 0 or from 1e-12 to 1e+12 in magnitude (value 11 of soil row 4 (columns 6 to 19, maximum unit "
         "friction to residual ratio))",
         "1e+13"},
        {"remolded strength 0 with the cone methods",
         [](InputDeck& d) {
             // The same 0 is accepted while the cone-data switch is not 1, as the next test shows,
             // so this case must turn the switch on.
             d.options = "0, 1, 1, 0, 1, 1, 0";
             d.soil[3] = "500 0 1000 0 1.5 20 30000 200 40000 0.9 0.8 0.1 0.2 0.9";
         },
         "0 0", "pile.dat, record 13",
         "a remolded shear strength (column 9 of soil row 2) greater than 0, since the clay rule of the ICP/MTD, "
         "FUGRO and UWA methods (cone-data switch 1) divides by it",
         "0"},
        {"tension factor -0.5", [](InputDeck& d) { d.loading = "1, -0.5"; }, "0 0", "pile.dat, record 19",
         "a reduction factor for tension (item 2 of the loading) from 0 to 1", "-0.5"},
        {"tension factor 1.5", [](InputDeck& d) { d.loading = "1, 1.5"; }, "0 0", "pile.dat, record 19",
         "a reduction factor for tension (item 2 of the loading) from 0 to 1", "1.5"},
        {"plug condition 3", [](InputDeck& d) { d.clay_plug = "0 3 0"; }, "0 0", "pile.dat, record 20",
         "a plug condition (item 2 of the clay, plug and long-pile options) from 0 to 2 (0 computed, 1 plugged, "
         "2 unplugged)",
         "3"},
        {"one section along the pile", [](InputDeck& d) { d.sections = "1 2\n0 36.9"; }, "0 0",
         "pile.dat, record 21", "from 2 to 50 sections along the pile", "1"},
        {"sections at one depth", [](InputDeck& d) { d.sections = "2 2\n0 36.9\n0 20"; }, "0 0",
         "pile.dat, record 23", "a depth (section row 2) greater than 0, the depth of the row above", "0"},
        // A step is taken below the first two rows only.
        {"step between the first two sections",
         [](InputDeck& d) { d.sections = "4 2\n0 36.9\n0 72.3\n30 72.3\n60 72.3"; }, "0 0", "pile.dat, record 23",
         "a depth (section row 2) greater than 0, the depth of the row above", "0"},
        {"section depths going up", [](InputDeck& d) { d.sections = "4 2\n0 36.9\n30 36.9\n20 72.3\n60 72.3"; },
         "0 0", "pile.dat, record 24", "a depth (section row 3) of at least 30, the depth of the row above", "20"},
        {"critical depth option 3", [](InputDeck& d) { d.critical = "3 0"; }, "0 0", "pile.dat, record 22",
         "a critical depth option (item 1 of the critical depth) from 0 to 2 (0 by density, 1 at the stress "
         "threshold, 2 at the given depth)",
         "3"},
        {"cone points going up", [](InputDeck&) {}, "0 2\r\n5 100\r\n4 200", "cone.dat, record 3",
         "a depth (cone point 2) of at least the depth 5 of cone point 1: the cone points never go up", "4"},
        {"negative cone resistance", [](InputDeck&) {}, "0 1\r\n5 -100", "cone.dat, record 2",
         "a cone resistance (cone point 1) of at least 0", "-100"},
    };
    for (const Case& c : cases) {
        InputDeck deck;
        c.change(deck);
        const std::optional<AnalysisStop> stop = read(deck, std::string(c.cone) + "\r\n");
        ASSERT_TRUE(stop) << c.name;
        EXPECT_EQ(stop->channel(), StopChannel::ConsoleAndReport) << c.name;
        EXPECT_EQ(std::string(stop->what()), std::string(c.record) + ": expected " + c.expected + ", found " + c.found)
            << c.name;
    }
}

// A value that the Parts give a meaning to outside the plain range is read:
// no load-transfer method (0 or 10), a missing remolded strength while the
// cone methods do not run, a negative plasticity index (no data).
TEST_F(InputFilesTest, ValuesWithAMeaningOfTheirOwnAreRead) {
    // The second set pairs method 10 with a cone-data switch of 2: the strength of 0 is refused at
    // switch 1 only, not at every switch other than 0.
    for (const char* options : {"0, 1, 1, 0, 0, 0, 0", "0, 1, 1, 0, 10, 2, 0"}) {
        InputDeck deck;
        deck.options = options;
        deck.soil[1] = "500 0 1000 0 1.5 -1 30000 200 40000 0.9 0.8 0.1 0.2 0.9";
        read_ok(deck);
        EXPECT_EQ(m.SOIL_PROFILE.ENTRY_SU_REMOLDED(1), 0.0) << options;
        EXPECT_EQ(m.SOIL_PROFILE.ENTRY_PI(1), -1.0) << options;
    }
}

// Factors on unit friction and bearing above 1, as set-up gives them, are
// read as given; the reduction factor for tension may be 1.
TEST_F(InputFilesTest, FactorsAboveOneAreRead) {
    InputDeck deck;
    deck.soil[1] = "500 0 1000 800 1.5 20 30000 200 40000 1.2 2.5 0.1 0.2 0.9";
    // The friction factor of 1e12 is the largest magnitude that the general check of reals lets
    // through, and the bearing factor of 0 is the lower limit. Both ends of the range are
    // included.
    deck.soil[7] = "2000 200000 0 30 0 0 0 0 0 1e12 0 0 0 0";
    deck.loading = "1, 1";
    read_ok(deck);
    EXPECT_EQ(m.SOIL_PROFILE.ENTRY_FRICTION_FACTOR(1), 1.2);
    EXPECT_EQ(m.SOIL_PROFILE.ENTRY_BEARING_FACTOR(1), 2.5);
    EXPECT_EQ(m.SOIL_PROFILE.ENTRY_FRICTION_FACTOR(4), 1e12);
    EXPECT_EQ(m.SOIL_PROFILE.ENTRY_BEARING_FACTOR(4), 0.0);
    EXPECT_EQ(m.PILE_OPTIONS.TENSION_FACTOR, 1.0);
}

// Two section rows at one depth below the first two make a step in the
// section, once or several times, at the last row too.
TEST_F(InputFilesTest, StepsInTheSectionTableAreRead) {
    // Each table is a flat list of depth and area pairs. The second one has three rows at 20 ft,
    // so the area goes from 36.9 over 50 to 72.3 at one depth, and it ends with a step at 40 ft.
    const std::vector<std::vector<double>> tables = {
        {0, 36.9, 30, 36.9, 30, 72.3, 60, 72.3},
        {0, 36.9, 20, 36.9, 20, 50, 20, 72.3, 40, 72.3, 40, 80},
    };
    for (const std::vector<double>& rows : tables) {
        InputDeck deck;
        const int count = static_cast<int>(rows.size() / 2);
        deck.sections = std::to_string(count) + " 2";
        for (std::size_t k = 0; k < rows.size(); k += 2)
            deck.sections += "\n" + std::to_string(rows[k]) + " " + std::to_string(rows[k + 1]);
        read_ok(deck);
        ASSERT_EQ(m.JOB_DATA.SECTION_COUNT, count);
        for (int j = 1; j <= count; ++j) {
            // Model rows count from 1 and the flat list from 0: row 2 takes rows[2] as its depth
            // and rows[3] as its area.
            EXPECT_EQ(m.JOB_DATA.SECTION_DEPTH(j), rows[2 * (j - 1)]) << "row " << j;
            EXPECT_EQ(m.JOB_DATA.SECTION_AREA(j), rows[2 * (j - 1) + 1]) << "row " << j;
        }
    }
}

// The limits of the sub-layers and of the taper, reached but not passed.
TEST_F(InputFilesTest, SubLayersAndTaperAtTheirLimitsAreRead) {
    struct Case {
        const char* name;
        void (*change)(InputDeck&);
    };
    const Case cases[] = {
        // The last row at 80 closes up to 79.7, yet the deepest of the 80
        // sub-layers begins at 79 ft, above it.
        {"last layer thinner than half an increment",
         [](InputDeck& d) {
             d.soil = sand_rows({0, 10, 10, 79.7, 79.7, 80}, {120, 120, 120, 120, 120, 120});
             d.units = "1, 1, 6, 0";
         }},
        // Battered 60 degrees: 61 sub-layers of 0.5 ft reach 30.5 ft, the zone
        // below the tip node exactly.
        {"tip zone at the bottom of the sub-layers",
         [](InputDeck& d) {
             d.end_section = "0, 0, 60";
             d.profile = "61, 36.9";
         }},
        // 2 ft at the head less 2 tan(0.9 degree) x 60 ft leaves 0.115 ft.
        {"taper that leaves a diameter", [](InputDeck& d) { d.options = "0, 1, 1, 0.9, 1, 0, 0"; }},
        {"negative taper", [](InputDeck& d) { d.options = "0, 1, 1, -10, 1, 0, 0"; }},
        {"user method for the load transfer", [](InputDeck& d) { d.options = "0, 1, 1, 0, 5, 0, 0"; }},
    };
    // Only acceptance is checked. EXPECT_FALSE lets the remaining cases run after a failure.
    for (const Case& c : cases) {
        InputDeck deck;
        c.change(deck);
        const std::optional<AnalysisStop> stop = read(deck);
        EXPECT_FALSE(stop) << c.name << ": " << stop->what();
    }
}

// Covers damaged and truncated files. The stop must name the file, the record at which reading
// failed and the item wanted there, together with the text found or the end of the file.
TEST_F(InputFilesTest, UnreadableRecordsStopNamingFileAndRecord) {
    const InputDeck deck;
    const std::string full = deck.text();
    std::string letters = full;
    // The search text must occur in the default deck: with no match, find returns npos and replace
    // throws std::out_of_range. A change to the default pile or units record therefore has to be
    // repeated here.
    letters.replace(letters.find("0, 144, 24"), 10, "0, 144, XX");
    std::string real_count = full;
    // 4.0 is a whole number, yet it is refused where an integer is expected.
    real_count.replace(real_count.find("1, 1, 4, 0"), 10, "1, 1, 4.0, 0");
    struct Case {
        std::string input;
        std::string cone;
        std::string file_and_record;
        std::vector<std::string> mentions;
    };
    // first_records(full, 14) ends after columns 0 to 5 of soil row 3, so record 15 is the first
    // one lacking; 17 records end with the last soil row, so the verification switch at 18 is
    // lacking. A cone file that announces 3 points and holds 2 fails at record 1 + 3 = 4.
    const Case cases[] = {
        {letters, "0 0\r\n", "pile.dat, record 5: ", {"the pile data (perimeter, tip area, outside diameter", "XX"}},
        {real_count, "0 0\r\n", "pile.dat, record 4: ", {"an integer", "number of soil rows", "4.0"}},
        {"", "0 0\r\n", "pile.dat, record 1: ", {"the title line", "end of the file"}},
        {first_records(full, 14), "0 0\r\n", "pile.dat, record 15: ", {"soil row 3 (columns 6 to 19", "end of the file"}},
        {first_records(full, 17), "0 0\r\n", "pile.dat, record 18: ", {"the verification switch", "end of the file"}},
        {full, "0 3\r\n1 100\r\n2 200\r\n", "cone.dat, record 4: ", {"cone point 3 (depth, cone resistance)", "end of the file"}},
        {full, "0 2\r\n1 100\r\n2 2OO\r\n", "cone.dat, record 3: ", {"cone point 2", "2OO"}},
    };
    for (const Case& c : cases) {
        const std::optional<AnalysisStop> stop = read_text(c.input, c.cone);
        ASSERT_TRUE(stop) << c.file_and_record;
        EXPECT_EQ(stop->channel(), StopChannel::ConsoleAndReport);
        const std::string message = stop->what();
        // rfind with position 0 can match only at the start, so this asks whether the message
        // begins with the file and record.
        EXPECT_EQ(message.rfind(c.file_and_record, 0), 0u) << message;
        for (const std::string& mention : c.mentions) EXPECT_NE(message.find(mention), std::string::npos) << message;
    }
}

// Checks the order in which the files are opened through the plot file: a missing input file stops
// the run before pile.plt is created, a missing cone file only after it. The second half relies on
// the first one leaving no pile.plt behind.
TEST_F(InputFilesTest, MissingFilesStopNamingTheFile) {
    dir.write("cone.dat", "0 0\r\n");
    std::optional<AnalysisStop> stop = read_files();
    ASSERT_TRUE(stop);
    EXPECT_NE(std::string(stop->what()).find("input data file \"pile.dat\""), std::string::npos) << stop->what();
    EXPECT_FALSE(dir.exists("pile.plt"));  // the plot file comes after the input file

    m.RUN_FILES.CPT_FILE_NAME.assign("none.dat");
    dir.write("pile.dat", InputDeck{}.text());
    stop = read_files();
    ASSERT_TRUE(stop);
    EXPECT_NE(std::string(stop->what()).find("cone-penetration data file \"none.dat\""), std::string::npos)
        << stop->what();
    EXPECT_TRUE(dir.exists("pile.plt"));
}

// Only 1 selects English labels; any other number tried gets SI, 0 and 3 included. Refusing an
// unknown unit system is left to the reader. The labels have a fixed width, so the shorter SI ones
// carry trailing blanks, "M. " against "FT.".
TEST(UnitLabels, EnglishForOneAndSiOtherwise) {
    const auto model = testing::fresh_model();
    for (int unit_system : {1, 2, 0, 3}) {
        model->PILE_DATA.UNIT_SYSTEM = unit_system;
        SET_UNIT_LABELS(*model);
        const UnitLabels& l = model->UNIT_LABELS;
        const bool english = unit_system == 1;
        EXPECT_EQ(l.LENGTH_LABEL.view(), english ? "FT." : "M. ");
        EXPECT_EQ(l.SMALL_LENGTH_LABEL.view(), english ? "IN." : "MM.");
        EXPECT_EQ(l.FORCE_LABEL.view(), english ? "KIP" : "KN.");
        EXPECT_EQ(l.STRESS_LABEL.view(), english ? "KSF" : "KPA");
        EXPECT_EQ(l.UNIT_WEIGHT_LABEL.view(), english ? "LB/FT^3" : "KN/M^3 ");
        EXPECT_EQ(l.AREA_LABEL.view(), english ? "IN2" : "M2 ");
    }
}

// Both functions overwrite the field they start from: 60 total less 5 stick-up puts 55 in the
// field that held 60, and 10 degrees become 0.174533 in the same field. What these fields mean
// thus depends on whether the derivation has run.
TEST(PileDerivations, EmbeddedLengthAndBatterInRadians) {
    const auto model = testing::fresh_model();
    model->PILE_DATA.EMBEDDED_LENGTH = 60.0;
    model->JOB_DATA.STICKUP_LENGTH = 5.0;
    model->PILE_OPTIONS.BATTER_ANGLE = 10.0;
    DERIVE_EMBEDDED_LENGTH(*model);
    DERIVE_BATTER_RADIANS(*model);
    EXPECT_EQ(model->PILE_DATA.EMBEDDED_LENGTH, 55.0);
    EXPECT_NEAR(model->PILE_OPTIONS.BATTER_ANGLE, 0.174533, 1e-6);
    EXPECT_EQ(model->PILE_OPTIONS.BATTER_ANGLE, 10.0 * f32(3.1415927f) / 180.0);
}

// In section mode 0 the area is computed from the pile type and the values as read; in modes 1 and
// 2 the area given is left alone. A hollow circle yields 0.7854 (24 x 24 - 23 x 23) = 36.91 square
// inches. SI diameters in millimetres yield square metres through two divisions by 1000.
TEST(PileDerivations, SectionAreaFromTheSectionAsRead) {
    struct Case {
        int unit_system, mode, type;
        double perimeter, od, id, tip_area, expected;
    };
    const double quarter_pi = f32(0.7854f);
    const Case cases[] = {
        {1, 0, 1, 0.0, 24, 23, 144, quarter_pi * (576 - 529)},             // steel pipe: 36.91 in2
        {1, 0, 6, 0.0, 14, 0, 15.5, 15.5},                                  // H-pile: tip area as read
        {1, 0, 3, 48.0, 24, 0, 144, 144},                                   // square concrete
        {1, 0, 3, 0.0, 24, 20, 144, quarter_pi * (576 - 400)},             // circular concrete
        {1, 0, 2, 0.0, 12, 0, 0, quarter_pi * 144},                        // timber: solid
        {2, 0, 1, 0.0, 610, 584, 0.3, quarter_pi * (372100.0 - 341056.0) / 1000 / 1000},
        {2, 0, 5, 0.0, 300, 0, 0, quarter_pi * 90000 / 1000 / 1000},
        {1, 1, 1, 0.0, 24, 23, 144, 12.5},                                  // one area given
        {1, 2, 1, 0.0, 24, 23, 144, 12.5},                                  // areas along the pile
    };
    for (const Case& c : cases) {
        // A new model for each case keeps a derived area from serving as the input of the next
        // one.
        const auto model = testing::fresh_model();
        AnalysisModel& m = *model;
        m.PILE_DATA.UNIT_SYSTEM = c.unit_system;
        m.JOB_DATA.SECTION_MODE = c.mode;
        m.CPT_TABLE.PILE_TYPE = c.type;
        m.INPUT_VALUES.PILE_PERIMETER = c.perimeter;
        m.INPUT_VALUES.OUTSIDE_DIAMETER_AS_READ = c.od;
        // Repeats the reader's rule for noncircular piles. For the square concrete pile this is 48
        // / 3.1416 = 15.28, which differs from the 24 as read, so the result would show it if the
        // wrong field were used.
        m.PILE_DATA.OUTSIDE_DIAMETER = c.perimeter > 0 ? c.perimeter / f32(3.1416f) : c.od;
        m.SOIL_PROFILE.INSIDE_DIAMETER = c.id;
        m.INPUT_VALUES.TIP_AREA_AS_READ = c.tip_area;
        // Differs on purpose from the area as read: the H-pile must return 15.5, and taking this
        // field instead would return about 0.108.
        m.PILE_DATA.TIP_AREA = c.tip_area / 144;
        // Serves as the area given in modes 1 and 2, where it must survive, and as a value to be
        // replaced in mode 0.
        m.JOB_DATA.SECTION_AREA_OVERRIDE = 12.5;
        DERIVE_SECTION_AREA(m);
        // Allows a few units in the last place, since the expected products above need not follow
        // the function's order of operations.
        EXPECT_DOUBLE_EQ(m.JOB_DATA.SECTION_AREA_OVERRIDE, c.expected)
            << "units " << c.unit_system << " mode " << c.mode << " type " << c.type;
    }
}

}  // namespace
}  // namespace quvar
