/*
 * Checks the report text that WRITE_INPUT_ECHO produces from an AnalysisModel, record by record
 * and down to trailing blanks. The fixture fills a fresh model with one English pipe job; a test
 * changes some fields, calls echo() and compares the result with the whole expected text or with a
 * run of consecutive records. Writing the echo also changes the model: the stick-up comes off the
 * embedded length, the batter turns into radians, and section mode 0 replaces the section area. A
 * test that echoes in a loop therefore has to set again those of these fields whose printed values
 * it asserts.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "run/analysis_run.h"
#include "test_support.h"

namespace {

using quvar::AnalysisModel;
using quvar::testing::crlf_lines;

// `text` after `skip` blanks.
std::string at(int skip, const std::string& text) { return std::string(static_cast<std::size_t>(skip), ' ') + text; }
// `text` from column 11, where most echo lines begin.
std::string t10(const std::string& text) { return at(10, text); }
// A job text as A70 or A60 writes it: blank-padded to the field.
std::string padded(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }

// The block starts at a record boundary of the echo.
::testing::AssertionResult has_block(const std::string& echo, const std::string& block) {
    // The search resumes one character after each hit, so a match in mid-record does not hide a
    // later one at a record start. Such hits are likely, because expected records begin with
    // blanks: a record indented by 10 can also match inside one indented by 12. A block that
    // begins with an empty record could likewise match the line end of the record before it.
    for (std::size_t pos = echo.find(block); pos != std::string::npos; pos = echo.find(block, pos + 1))
        if (pos == 0 || echo[pos - 1] == '\n') return ::testing::AssertionSuccess();
    // The failure carries both texts in full, since a difference is often just a blank or one more
    // empty record.
    return ::testing::AssertionFailure() << "block\n" << block << "\nnot in echo\n" << echo;
}

// Finds the text anywhere, even in mid-record, which suits the checks that a phrase is absent. For
// layout use has_block, which also fixes where a record starts and what its neighbours are.
bool has_text(const std::string& echo, const std::string& text) { return echo.find(text) != std::string::npos; }

// An English open-ended steel pipe, OD 24 in and ID 23 in, total length 60 ft
// with 5 ft stick-up and a batter of 10 degrees, with three soil rows as the
// input reader leaves them: ksf limits, psf user values, the second row with
// K and Nq of 0 and no limits.
class InputEcho : public ::testing::Test {
protected:
    // The body writes through m, which is bound to a fresh model before the body runs, so each
    // test starts from these values whatever another test changed. The unit system is set before
    // SET_UNIT_LABELS, which takes just the model and so has to find the choice in it.
    InputEcho() {
        m.PILE_DATA.UNIT_SYSTEM = quvar::ENGLISH_UNITS;
        quvar::SET_UNIT_LABELS(m);
        m.JOB_DATA.JOB_TITLE.assign("PILE TEST");
        m.JOB_DATA.DESIGNER.assign("ENGINEER");
        m.JOB_DATA.JOB_NUMBER.assign("JOB 1");
        m.PILE_OPTIONS.LOAD_TRANSFER_METHOD = 1;
        // Flags 1 and 4 select the FHWA and API entries of the computation list. Flag 4 also
        // governs the tension factor and taper angle lines, so tests of those lines switch it on
        // and off.
        m.METHOD_CONTROL.METHOD_FLAGS(1) = 1;
        m.METHOD_CONTROL.METHOD_FLAGS(4) = 1;
        m.PILE_OPTIONS.TENSION_FACTOR = 1.0;
        m.CPT_TABLE.PILE_TYPE = 1;
        m.PILE_OPTIONS.PILE_MODULUS = 29000000.0;
        // Diameter and tip area exist twice: as read, and as working values. The tip area of 144
        // square inches as read is 1.0 square foot in the working field. The echo prints the
        // values as read, so a test that expects another diameter or tip area changes the AS_READ
        // field.
        m.INPUT_VALUES.OUTSIDE_DIAMETER_AS_READ = 24.0;
        m.PILE_DATA.OUTSIDE_DIAMETER = 24.0;
        m.SOIL_PROFILE.INSIDE_DIAMETER = 23.0;
        m.INPUT_VALUES.TIP_AREA_AS_READ = 144.0;
        m.PILE_DATA.TIP_AREA = 1.0;
        m.PILE_DATA.EMBEDDED_LENGTH = 60.0;
        m.JOB_DATA.STICKUP_LENGTH = 5.0;
        m.PILE_OPTIONS.BATTER_ANGLE = 10.0;
        m.PILE_DATA.LENGTH_INCREMENT = 1.0;
        // At two decimals this still prints as 60.00, the figure the end-section lines expect.
        m.PILE_DATA.END_SECTION_LENGTH = 60.0 - 1e-7;
        m.PILE_DATA.END_SECTION_ID = 23.0;
        // Differs from the 36.91 that section mode 0 derives from 24 and 23 in, so the printed
        // area tells whether it was derived or taken from this field.
        m.JOB_DATA.SECTION_AREA_OVERRIDE = 36.9;
        m.PILE_OPTIONS.SOIL_ENTRY_COUNT = 3;
        // The columns run: soil type, K, unit weight, friction angle, Nq, friction limit, bearing
        // limit, undisturbed and remolded shear strength, blow count, PI, Qc, user skin friction,
        // user end bearing, and the two LRFD factors. The tenth column is printed twice: its 1.5
        // appears as blow count and again as yield stress ratio in the cone-data table. A limit of
        // 9999999 rounds to 0.10E+08 at two digits.
        soil_row(1, 0.0, {2, 0.8, 120, 0, 9, 0.5, 9999999, 1.0, 0.8, 1.5, 30, 40000, 200, 40000, 0.9, 0.8});
        // With K at 0 the echo shows 0.80 and one star. With Nq at 0 it takes the factor for 35 -
        // 5 = 30 degrees, which is 40.00 with two stars.
        soil_row(2, 10.0, {1, 0, 62.6, 35, 0, 9999999, 9999999, 0, 0, 25, 0, 0, 0, 0, 1, 1});
        soil_row(3, 80.0, {1, 1.0, 60, 34, 20, 2.0, 200, 0, 0, 30, 0, 150000, 0, 0, 1, 1});
        // The stars on the limits follow these flags and not the size of the limits, so a row
        // given 9999999 needs its flag set as well. Row 1 has a friction limit of its own, hence
        // just the bearing flag.
        m.SOIL_ENTRY_FLAGS.DEFAULTED_QMAX_FLAG(1) = 1;
        m.SOIL_ENTRY_FLAGS.DEFAULTED_FMAX_FLAG(2) = 1;
        m.SOIL_ENTRY_FLAGS.DEFAULTED_QMAX_FLAG(2) = 1;
    }

    // Depth and columns 1 to 16 of soil row i.
    void soil_row(int i, double depth, const std::vector<double>& columns) {
        // Rows and columns of the model count from 1 while the vector counts from 0, hence k + 1.
        // A vector with fewer than 16 values would leave the later columns as they were.
        m.SOIL_PROFILE.ENTRY_DEPTH(i) = depth;
        for (std::size_t k = 0; k < columns.size(); ++k)
            m.SOIL_PROFILE.PROPERTIES(i, static_cast<long>(k + 1)) = columns[k];
    }

    // Three soil rows that give every value, so that nothing is assumed.
    void complete_soil_rows() {
        // Sets just the four values that can be assumed or defaulted, and clears their flags; soil
        // type, weight, angle and strengths stay as the constructor left them. Values and flags go
        // together: a limit of 200 with its flag still set would keep its star and the note below
        // the table.
        for (int i = 1; i <= 3; ++i) {
            m.SOIL_PROFILE.ENTRY_K(i) = 1.0;
            m.SOIL_PROFILE.ENTRY_NQ(i) = 20.0;
            m.SOIL_PROFILE.ENTRY_FMAX(i) = 2.0;
            m.SOIL_PROFILE.ENTRY_QMAX(i) = 200.0;
            m.SOIL_ENTRY_FLAGS.DEFAULTED_FMAX_FLAG(i) = 0;
            m.SOIL_ENTRY_FLAGS.DEFAULTED_QMAX_FLAG(i) = 0;
        }
    }

    // Turns the English job into an SI one by overwriting the fields the SI checks read. Fields
    // such as the working diameter, the tip area and the job texts keep the values of the
    // constructor.
    void si_steel_pipe() {
        m.PILE_DATA.UNIT_SYSTEM = quvar::SI_UNITS;
        // The constructor has already set the labels for English units, so they are set again
        // after the change of system; otherwise the SI numbers would stand beside FT. and KSF.
        quvar::SET_UNIT_LABELS(m);
        m.INPUT_VALUES.OUTSIDE_DIAMETER_AS_READ = 610.0;
        m.SOIL_PROFILE.INSIDE_DIAMETER = 584.0;
        m.PILE_OPTIONS.PILE_MODULUS = 200000000.0;
        m.PILE_DATA.EMBEDDED_LENGTH = 20.0;
        m.JOB_DATA.STICKUP_LENGTH = 1.5;
        m.PILE_OPTIONS.BATTER_ANGLE = 0.0;
        m.PILE_DATA.LENGTH_INCREMENT = 0.5;
        m.PILE_DATA.END_SECTION_LENGTH = 3.0;
        m.PILE_DATA.END_SECTION_ID = 560.0;
        // Row 3 of the English job stays in the model. The count of 2 keeps it out of the tables,
        // which end with the row at 30 m.
        m.PILE_OPTIONS.SOIL_ENTRY_COUNT = 2;
        // SI values are shown as given, with no division by 1000: the user friction of 10 prints
        // as 10.00 and the bearing of 2000 as 2000.00. K and Nq are given in both rows, so no star
        // or note appears in the first soil table.
        soil_row(1, 0.0, {2, 0.8, 18, 0, 9, 25, 2000, 50, 40, 1.5, 30, 800, 10, 2000, 0.9, 0.8});
        soil_row(2, 30.0, {1, 1.0, 9.5, 34, 20, 100, 9999999, 0, 0, 30, 0, 5000, 0, 0, 1, 1});
        // The constructor flagged both limits of row 2 and the bearing limit of row 1. Here just
        // the bearing limit of row 2 is left open, so the other two flags are cleared to agree
        // with the new values.
        m.SOIL_ENTRY_FLAGS.DEFAULTED_FMAX_FLAG(2) = 0;
        m.SOIL_ENTRY_FLAGS.DEFAULTED_QMAX_FLAG(1) = 0;
        m.SOIL_ENTRY_FLAGS.DEFAULTED_QMAX_FLAG(2) = 1;
    }

    // Each call runs the writer on the shared model and so repeats its side effects: two calls in
    // a row take the stick-up off twice, 60 to 55 to 50 ft. Keep the returned text when several
    // checks concern the same echo.
    std::string echo() {
        std::ostringstream report;
        quvar::WRITE_INPUT_ECHO(m, report);
        return report.str();
    }

    // Has to be declared before m: members are initialised in the order of declaration, and m is
    // bound to the object held here.
    std::unique_ptr<AnalysisModel> model = quvar::testing::fresh_model();
    // A plain reference, so that tests can write m.FIELD. The model stays owned by the pointer
    // above and lives as long as the fixture.
    AnalysisModel& m = *model;
};

// The one test that compares the complete text. It fixes the order of the sections and the number
// of empty records between them, which the block checks elsewhere see just in part.
TEST_F(InputEcho, WritesTheWholeEnglishSection) {
    const std::string stars21(21, '*');
    const std::string stars22(22, '*');
    // Several figures differ from the stored ones. The user friction of 200 psf prints as 0.20 ksf
    // and the user bearing of 40000 psf as 40.00. The area is 0.7854 x (24 x 24 - 23 x 23) =
    // 0.7854 x 47 = 36.91 and not the stored 36.9. The length shows the full 60.00 because the
    // stick-up is taken off after that line.
    const std::string expected = crlf_lines({
        "", "", "", "1", t10(stars21), t10("* INPUT INFORMATION *"), t10(stars21),
        "", "", "", t10(padded("PILE TEST", 70)), "", t10("DESIGNER   : " + padded("ENGINEER", 60)), "",
        t10("JOB NUMBER : " + padded("JOB 1", 60)),
        "", "", t10("METHOD FOR UNIT LOAD TRANSFERS : "), "", t10("- FHWA (Federal Highway Administration)"),
        t10("  Unfactored Unit Side Friction and Unit Side Resistance are used."),
        "", "", "", t10("COMPUTATION METHOD(S) FOR PILE CAPACITY : "), "",
        t10("- FHWA (Federal Highway Administration)"), t10("- API RP 2A (American Petroleum Institute)"),
        "", "", t10("TYPE OF LOADING : "), t10("- COMPRESSION  "),
        "", "", t10("PILE TYPE : "), "", t10("Steel pipe pile or non-tapered portion of monotube pile"),
        t10("- Open-Ended Pile"),
        "", "", t10("DATA FOR AXIAL STIFFNESS : "), "", t10("- MODULUS OF ELASTICITY     = 0.290E+08 PSI"),
        t10("- CROSS SECTION AREA        =     36.91 IN2"),
        "", "", t10("CIRCULAR PILE PROPERTIES : "), "",
        t10("- OUTSIDE DIAMETER, OD      =     24.00 IN."),
        t10("- INTERNAL DIAMETER, ID     =     23.00 IN."),
        t10("- TOTAL PILE LENGTH, TL     =     60.00 FT."),
        t10("- BATTER ANGLE              =     10.00 DEG"),
        t10("- PILE STICKUP LENGTH, PSL  =      5.00 FT."),
        t10("- ZERO FRICTION LENGTH, ZFL =      0.00 FT."),
        t10("- INCREMENT OF PILE LENGTH"),
        t10("  USED IN COMPUTATION       =      1.00 FT."),
        t10("- LENGTH OF ENHANCED "),
        t10("  END SECTION               =     60.00 FT."),
        t10("- INTERNAL DIAMETER OF "),
        t10("  ENHANCED END SECTION      =     23.00 IN."),
        "", "", t10("PLUGGED/UNPLUGGED CONDITIONS : "), t10("Internal Pile Plug Calculated by Program"),
        "", "", "", t10("SOIL INFORMATIONS :"), "", t10(std::string(53, ' ')), "",
        t10("                  LATERAL    EFFECTIVE    FRICTION   BEARING"),
        t10("          SOIL    EARTH      UNIT         ANGLE      CAPACITY"),
        t10(" DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR"),
        at(12, "FT." + at(24, "LB/FT^3")),
        t10("   0.00   CLAY      0.80       120.00         0.00      9.00"),
        t10("  10.00   SAND      0.80*       62.60        35.00     40.00**"),
        t10("  80.00   SAND      1.00        60.00        34.00     20.00"),
        "", t10("*  VALUE ASSUMED BY THE PROGRAM "),
        t10("** VALUE ESTIMATED BY THE PROGRAM BASED ON FRICTION ANGLE"),
        "", "", "", t10("MAXIMUM   MAXIMUM   UNDISTURB  REMOLDED "),
        t10("UNIT      UNIT      SHEAR      SHEAR     BLOW   UNIT SKIN  UNIT END"),
        t10("FRICTION  BEARING   STRENGTH   STRENGTH  COUNT  FRICTION   BEARING"),
        at(12, "KSF" + at(7, "KSF") + at(8, "KSF") + at(7, "KSF") + at(15, "KSF") + at(7, "KSF")),
        at(9, " 0.50E+00  0.10E+08*       1.00      0.80   1.50       0.20     40.00"),
        at(9, " 0.10E+08* 0.10E+08*       0.00      0.00  25.00       0.00      0.00"),
        at(9, " 0.20E+01  0.20E+03        0.00      0.00  30.00       0.00      0.00"),
        "", t10("* MAXIMUM UNIT FRICTION AND/OR MAXIMUM UNIT BEARING "),
        t10("  WERE SET TO BE 0.10E+08 BECAUSE THE USER DOES NOT "), t10("  PLAN TO LIMIT THE COMPUTED DATA."),
        "", "", "", t10("         LRFD FACTOR  LRFD FACTOR    "), t10("          ON UNIT      ON UNIT       "),
        t10(" DEPTH    FRICTION     BEARING   "), at(12, "FT."),
        t10("   0.00    0.900       0.800"),
        t10("  10.00    1.000       1.000"),
        t10("  80.00    1.000       1.000"),
        "", "", "", "1", t10(stars22), t10("* COMPUTATION RESULT *"), t10(stars22),
    });
    EXPECT_EQ(echo(), expected);
}

TEST_F(InputEcho, CompletesThePileFieldsAndLeavesTheSoilTable) {
    m.INPUT_VALUES.ICPT = 0;
    // The text is not needed here; the call is made for what it does to the model.
    echo();
    // 60 ft of total length less 5 ft of stick-up. The batter below is 10 degrees times pi / 180.
    EXPECT_DOUBLE_EQ(m.PILE_DATA.EMBEDDED_LENGTH, 55.0);
    EXPECT_NEAR(m.PILE_OPTIONS.BATTER_ANGLE, 0.174533, 1e-6);
    // The tolerance is narrow enough to reject the initial 36.9, so the check fails unless the
    // derived area, about 36.914, was stored.
    EXPECT_NEAR(m.JOB_DATA.SECTION_AREA_OVERRIDE, 36.91, 0.005);
    // The echo prints 0.80 and 40.00 for this row, but these are display values: the zeros have to
    // stay, so that code reading the model later still sees that nothing was given.
    EXPECT_EQ(m.SOIL_PROFILE.ENTRY_K(2), 0.0);
    EXPECT_EQ(m.SOIL_PROFILE.ENTRY_NQ(2), 0.0);
    EXPECT_EQ(m.SOIL_PROFILE.ENTRY_PI(1), 30.0);
    // Still in psf. The division by 1000 for the cone-data and unit-resistance columns is made on
    // the printed value and must not reach the stored one.
    EXPECT_EQ(m.SOIL_PROFILE.ENTRY_QC(3), 150000.0);
    EXPECT_EQ(m.SOIL_PROFILE.ENTRY_USER_BEARING(1), 40000.0);
}

// The batter is still in degrees for the property block and radians from the
// soil table on; the total length as read is shown, the embedded length then
// decides the end section: an end section as long as the embedded pile is not shown.
TEST_F(InputEcho, ShowsTheEndSectionOnlyWhenShorterThanTheEmbeddedPile) {
    // Equals the embedded length once the stick-up is off, 60 - 5 = 55. Compared with the total
    // length of 60 it would not be equal, so the check shows which of the two lengths is used.
    m.PILE_DATA.END_SECTION_LENGTH = 55.0;
    const std::string text = echo();
    EXPECT_TRUE(has_block(text, crlf_lines({t10("- TOTAL PILE LENGTH, TL     =     60.00 FT."),
                                            t10("- BATTER ANGLE              =     10.00 DEG")})));
    EXPECT_FALSE(has_text(text, "ENHANCED"));
    // Pins the place where the end-section lines would stand: the increment line is followed by
    // two empty records and then the plug heading.
    EXPECT_TRUE(has_block(text, crlf_lines({t10("  USED IN COMPUTATION       =      1.00 FT."), "", "",
                                            t10("PLUGGED/UNPLUGGED CONDITIONS : ")})));
}

TEST_F(InputEcho, WritesTheSiSection) {
    si_steel_pipe();
    // A switch of 2 is as good as 1 for the cone-data table, which is checked at the end of this
    // test.
    m.INPUT_VALUES.ICPT = 2;
    const std::string text = echo();
    // The area is worked out in square millimetres and shown in square metres: 0.7854 x (610 x 610
    // - 584 x 584) is about 24382, which gives 0.0244 and prints as 0.02. The SI labels carry
    // trailing blanks up to the width of the English ones, M2 with one to match IN2, and has_block
    // compares those too.
    EXPECT_TRUE(has_block(text, crlf_lines({t10("- MODULUS OF ELASTICITY     = 0.200E+09 KPA"),
                                            t10("- CROSS SECTION AREA        =      0.02 M2 ")})));
    EXPECT_TRUE(has_block(text, crlf_lines({
                                    t10("- OUTSIDE DIAMETER, OD      =    610.00 MM."),
                                    t10("- INTERNAL DIAMETER, ID     =    584.00 MM."),
                                    t10("- TOTAL PILE LENGTH, TL     =     20.00 M. "),
                                    t10("- BATTER ANGLE              =      0.00 DEG"),
                                    t10("- PILE STICKUP LENGTH, PSL  =      1.50 M. "),
                                    t10("- ZERO FRICTION LENGTH, ZFL =      0.00 M. "),
                                    t10("- INCREMENT OF PILE LENGTH"),
                                    t10("  USED IN COMPUTATION       =      0.50 M. "),
                                    t10("- LENGTH OF ENHANCED "),
                                    t10("  END SECTION               =      3.00 M. "),
                                    t10("- INTERNAL DIAMETER OF "),
                                    t10("  ENHANCED END SECTION      =    560.00 MM."),
                                })));
    // The three empty records after the last row show that no note was written, as one would start
    // after a single empty record.
    EXPECT_TRUE(has_block(text, crlf_lines({
                                    t10(" DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR"),
                                    at(12, "M. " + at(24, "KN/M^3 ")),
                                    t10("   0.00   CLAY      0.80        18.00         0.00      9.00"),
                                    t10("  30.00   SAND      1.00         9.50        34.00     20.00"),
                                    "", "", "",
                                })));
    // The limits of 25 and 2000 print as 0.25E+02 and 0.20E+04. The open bearing limit of row 2
    // has its star while the friction limit of 100 beside it has none, and that one star is enough
    // for the note.
    EXPECT_TRUE(has_block(text, crlf_lines({
                                    at(12, "KPA" + at(7, "KPA") + at(8, "KPA") + at(7, "KPA") + at(15, "KPA") +
                                               at(7, "KPA")),
                                    at(9, " 0.25E+02  0.20E+04       50.00     40.00   1.50      10.00   2000.00"),
                                    at(9, " 0.10E+03  0.10E+08*       0.00      0.00  30.00       0.00      0.00"),
                                    "", t10("* MAXIMUM UNIT FRICTION AND/OR MAXIMUM UNIT BEARING "),
                                })));
    EXPECT_TRUE(has_block(text, crlf_lines({t10(" DEPTH    FRICTION     BEARING   "), at(12, "M. "),
                                            t10("   0.00    0.900       0.800"), t10("  30.00    1.000       1.000")})));
    // Qc is shown in kPa as given, 800 as 0.800E+03. The yield ratio column repeats the blow
    // counts, 1.50 and 30.00.
    EXPECT_TRUE(has_block(text, crlf_lines({
                                    "", "", t10(std::string(53, ' ')), "",
                                    t10("        PLASTIC    YIELD      Qc                             "),
                                    t10("         INDEX    STRESS     FROM                            "),
                                    t10(" DEPTH     PI      RATIO     CPT                             "),
                                    at(12, "M. " + at(6, "%") + at(17, "KPA")),
                                    t10("   0.00  30.00     1.50    0.800E+03"),
                                    t10("  30.00   0.00    30.00    0.500E+04"),
                                    "", "", "", "1",
                                })));
    // Two decimals in the text can't tell 0.0244 from 0.02, so the stored area is checked here
    // with a tolerance of one square millimetre.
    EXPECT_NEAR(m.JOB_DATA.SECTION_AREA_OVERRIDE, 0.7854 * (610.0 * 610.0 - 584.0 * 584.0) / 1e6, 1e-6);
    EXPECT_DOUBLE_EQ(m.PILE_DATA.EMBEDDED_LENGTH, 18.5);
}

// The cone-data table follows the switch: any positive value prints it, in
// ksf from the psf of the input.
TEST_F(InputEcho, PrintsTheConeDataTableForAPositiveSwitch) {
    // Begins with the last row of the LRFD table and ends with the page record of the next
    // heading, so it fixes the place of the cone-data table as well as its rows. Qc of 40000, 0
    // and 150000 psf becomes 40, 0 and 150 ksf.
    const std::string table = crlf_lines({
        t10("  80.00    1.000       1.000"),
        "", "", t10(std::string(53, ' ')), "",
        t10("        PLASTIC    YIELD      Qc                             "),
        t10("         INDEX    STRESS     FROM                            "),
        t10(" DEPTH     PI      RATIO     CPT                             "),
        at(12, "FT." + at(6, "%") + at(17, "KSF")),
        t10("   0.00  30.00     1.50    0.400E+02"),
        t10("  10.00   0.00    25.00    0.000E+00"),
        t10("  80.00   0.00    30.00    0.150E+03"),
        "", "", "", "1",
    });
    // The values run across zero: -1 and 0 print no table, 1 and 2 do. The second check looks for
    // a word of the table heading, so that a table in another layout would not pass as absent.
    for (int icpt : {-1, 0, 1, 2}) {
        m.INPUT_VALUES.ICPT = icpt;
        const std::string text = echo();
        EXPECT_EQ(has_block(text, table), icpt > 0) << "ICPT " << icpt;
        EXPECT_EQ(has_text(text, "PLASTIC"), icpt > 0) << "ICPT " << icpt;
    }
}

TEST_F(InputEcho, ShortSoilRowsAndNoNotesWhenEveryValueIsGiven) {
    complete_soil_rows();
    const std::string text = echo();
    // A row without marks ends right after its Nq figure, with no blanks in place of the stars.
    // Three empty records then lead to the limits table, with no note between.
    EXPECT_TRUE(has_block(text, crlf_lines({
                                    t10("   0.00   CLAY      1.00       120.00         0.00     20.00"),
                                    t10("  10.00   SAND      1.00        62.60        35.00     20.00"),
                                    t10("  80.00   SAND      1.00        60.00        34.00     20.00"),
                                    "", "", "", t10("MAXIMUM   MAXIMUM   UNDISTURB  REMOLDED "),
                                })));
    EXPECT_FALSE(has_text(text, "BY THE PROGRAM"));
    // The limits rows do keep a blank where a star would stand, which is why there is one more
    // blank after 0.20E+03 than after a starred figure.
    EXPECT_TRUE(has_block(text, crlf_lines({
                                    at(9, " 0.20E+01  0.20E+03        0.00      0.00  30.00       0.00      0.00"),
                                    "", "", "", t10("         LRFD FACTOR  LRFD FACTOR    "),
                                })));
    EXPECT_FALSE(has_text(text, "PLAN TO LIMIT"));
}

// Each row carries only its own marks; the notes name only the marks used.
// An Nq of 0 takes the API factor 5 degrees below the friction angle, for
// sand and clay alike, clamped below the chart (8.00 for an angle of 0).
TEST_F(InputEcho, MarksEachAssumedValueAndNotesOnlyTheMarksUsed) {
    // The first four fields go into row 2 of the soil table; row and notes are the expected text.
    // Soil types 1, 2 and 3 print SAND, CLAY and SILT, while 4 prints blanks of the same width.
    struct Case {
        double k, phi, nq, soil_type;
        std::string row, notes;
    };
    const std::string k_note = t10("*  VALUE ASSUMED BY THE PROGRAM ");
    const std::string nq_note = t10("** VALUE ESTIMATED BY THE PROGRAM BASED ON FRICTION ANGLE");
    // One star on K is enough for the long form of a row, so the first case ends in two blanks
    // where the Nq stars would be. In the third, 28 - 5 = 23 degrees lies between 12 at 20 degrees
    // and 20 at 25, and 12 + 3/5 x 8 = 16.80. In the fourth, 45 - 5 = 40 degrees gives 50.00, the
    // top value. The last case has no mark and ends at its figure.
    const std::vector<Case> cases = {
        {0.0, 30.0, 15.0, 1.0, t10("  10.00   SAND      0.80*       62.60        30.00     15.00  "), k_note},
        {1.2, 0.0, 0.0, 1.0, t10("  10.00   SAND      1.20        62.60         0.00      8.00**"), nq_note},
        {1.2, 28.0, 0.0, 2.0, t10("  10.00   CLAY      1.20        62.60        28.00     16.80**"), nq_note},
        {1.2, 45.0, 0.0, 3.0, t10("  10.00   SILT      1.20        62.60        45.00     50.00**"), nq_note},
        {1.2, 30.0, 15.0, 4.0, t10("  10.00" + at(13, "1.20        62.60        30.00     15.00")), ""},
    };
    for (const Case& c : cases) {
        // Clears the marks of rows 1 and 3, since a star there would bring a note that the case
        // does not expect.
        complete_soil_rows();
        m.SOIL_PROFILE.ENTRY_SOIL_TYPE(2) = c.soil_type;
        m.SOIL_PROFILE.ENTRY_K(2) = c.k;
        m.SOIL_PROFILE.ENTRY_PHI(2) = c.phi;
        m.SOIL_PROFILE.ENTRY_NQ(2) = c.nq;
        // A note comes with one empty record before it. With no note both have to go, and passing
        // an empty text to crlf_lines would add two empty records instead.
        const std::string notes = c.notes.empty() ? std::string() : crlf_lines({"", c.notes});
        const std::string expected =
            crlf_lines({c.row, t10("  80.00   SAND      1.00        60.00        34.00     20.00")}) + notes +
            crlf_lines({"", "", "", t10("MAXIMUM   MAXIMUM   UNDISTURB  REMOLDED ")});
        EXPECT_TRUE(has_block(echo(), expected)) << c.row;
    }
}

// A defaulted limit shows 0.10E+08 and its mark; either flag brings the note.
TEST_F(InputEcho, MarksEachDefaultedLimit) {
    complete_soil_rows();
    // Value and flag are set separately: the number prints as 0.10E+08 from the first, the star
    // comes from the second.
    m.SOIL_PROFILE.ENTRY_QMAX(3) = 9999999.0;
    m.SOIL_ENTRY_FLAGS.DEFAULTED_QMAX_FLAG(3) = 1;
    const std::string text = echo();
    EXPECT_TRUE(has_block(text, crlf_lines({
                                    at(9, " 0.20E+01  0.10E+08*       0.00      0.00  30.00       0.00      0.00"),
                                    "", t10("* MAXIMUM UNIT FRICTION AND/OR MAXIMUM UNIT BEARING "),
                                })));
    // A row past the count does not count, whatever an earlier call left there.
    m.SOIL_ENTRY_FLAGS.DEFAULTED_QMAX_FLAG(3) = 0;
    // The count is 3, so this flag lies just beyond the rows in use. Row 3 still holds 9999999 but
    // its flag is clear, which shows that the note depends on flags within the count and not on
    // the values.
    m.SOIL_ENTRY_FLAGS.DEFAULTED_FMAX_FLAG(4) = 1;
    EXPECT_FALSE(has_text(echo(), "PLAN TO LIMIT"));
}

TEST_F(InputEcho, ListsTheLoadTransferMethodAndItsResistanceOption) {
    struct Case {
        int method, reduced;
        std::string lines;
    };
    const std::string reduced = t10("  Reduced Unit Side Friction and Unit Side Resistance are used.");
    const std::string unfactored = t10("  Unfactored Unit Side Friction and Unit Side Resistance are used.");
    // Methods 10 and 0 have no name line, yet the line on the resistance option is still written.
    // That option alternates between the cases, so both of its texts appear with and without a
    // method name.
    const std::vector<Case> cases = {
        {2, 1, crlf_lines({t10("- USACE (U.S. Army Corps of Engineers)"), reduced})},
        {5, 0, crlf_lines({t10("- Load-transfer Units specified by User"), unfactored})},
        {9, 1, crlf_lines({t10("- UWA (University of Western Australia)"), reduced})},
        {10, 0, crlf_lines({unfactored})},
        {0, 1, crlf_lines({reduced})},
    };
    for (const Case& c : cases) {
        m.PILE_OPTIONS.LOAD_TRANSFER_METHOD = c.method;
        m.METHOD_RESULTS.REDUCED_RESISTANCE_OPTION = c.reduced;
        const std::string expected = crlf_lines({t10("METHOD FOR UNIT LOAD TRANSFERS : "), ""}) + c.lines +
                                     crlf_lines({"", "", "", t10("COMPUTATION METHOD(S) FOR PILE CAPACITY : ")});
        EXPECT_TRUE(has_block(echo(), expected)) << "method " << c.method;
    }
}

// All nine methods in order, each with its options; the cone methods are
// listed by their flags though cone data are off; a flag other than 1 does
// not select.
TEST_F(InputEcho, ListsEverySelectedMethodWithItsOptions) {
    for (int k = 1; k <= quvar::METHOD_COUNT; ++k) m.METHOD_CONTROL.METHOD_FLAGS(k) = 1;
    // The third method is left out of the expected list because its flag is 2; a test for any
    // nonzero value would have listed it.
    m.METHOD_CONTROL.METHOD_FLAGS(3) = 2;
    // Option 2 is the one that prints a depth, so CRITICAL_DEPTH matters just here. The critical
    // depth and long pile lines come under USACE, the drained line under ICP/MTD.
    m.CPT_TABLE.CRITICAL_DEPTH_OPTION = 2;
    m.CPT_TABLE.CRITICAL_DEPTH = 12.5;
    m.PILE_OPTIONS.LONG_PILE_OPTION = 1;
    m.PILE_OPTIONS.CLAY_DRAINED = 1;
    m.INPUT_VALUES.ICPT = 0;
    EXPECT_TRUE(has_block(echo(), crlf_lines({
                                      t10("COMPUTATION METHOD(S) FOR PILE CAPACITY : "), "",
                                      t10("- FHWA (Federal Highway Administration)"),
                                      t10("- USACE (U.S. Army Corps of Engineers)"),
                                      t10("  # Critical Depth Method for Sand:"),
                                      t10("    At User-Specified Critical Depth =     12.50 FT."),
                                      t10("  Use Long Pile Option"),
                                      t10("- API RP 2A (American Petroleum Institute)"),
                                      t10("- Load-transfer Units specified by User"),
                                      t10("- NGI (Norwegian Geotechnical Institute)"),
                                      t10("- ICP/MTD (Imperial College of London)"),
                                      t10("  # Use Drained Condition for Clay"),
                                      t10("- FUGRO (Offshore Driven Piles in Sand)"),
                                      t10("- UWA (University of Western Australia)"),
                                      "", "", t10("TYPE OF LOADING : "),
                                  })));
}

TEST_F(InputEcho, WritesTheUsaceAndIcpOptionLines) {
    struct Case {
        int method, option, long_pile, drained;
        std::string lines;
    };
    const std::string usace = t10("- USACE (U.S. Army Corps of Engineers)");
    const std::string icp = t10("- ICP/MTD (Imperial College of London)");
    const std::string critical = t10("  # Critical Depth Method for Sand:");
    // Option 3 drops the critical depth heading together with its text. A long pile option of 2
    // prints nothing, and a value of 1 prints nothing when the method is ICP/MTD. A drained value
    // of 2 counts as undrained, as 0 does.
    const std::vector<Case> cases = {
        {2, 0, 0, 0, crlf_lines({usace, critical, t10("    10 to 20 Pile Diameter based on the Density")})},
        {2, 1, 1, 0,
         crlf_lines({usace, critical, t10("    At Effective Stress Reaching 3,500 psf (185 kPa)"),
                     t10("  Use Long Pile Option")})},
        {2, 3, 0, 0, crlf_lines({usace})},
        {2, 3, 2, 0, crlf_lines({usace})},
        {7, 0, 1, 0, crlf_lines({icp, t10("  # Use Undrained Condition for Clay")})},
        {7, 0, 0, 2, crlf_lines({icp, t10("  # Use Undrained Condition for Clay")})},
    };
    for (const Case& c : cases) {
        // Writes every flag, so that neither the two set by the constructor nor the one of the
        // case before stays selected.
        for (int k = 1; k <= quvar::METHOD_COUNT; ++k) m.METHOD_CONTROL.METHOD_FLAGS(k) = k == c.method ? 1 : 0;
        m.CPT_TABLE.CRITICAL_DEPTH_OPTION = c.option;
        m.PILE_OPTIONS.LONG_PILE_OPTION = c.long_pile;
        m.PILE_OPTIONS.CLAY_DRAINED = c.drained;
        const std::string expected = crlf_lines({t10("COMPUTATION METHOD(S) FOR PILE CAPACITY : "), ""}) + c.lines +
                                     crlf_lines({"", "", t10("TYPE OF LOADING : ")});
        EXPECT_TRUE(has_block(echo(), expected)) << c.lines;
    }
}

// The reduction factor is shown for tension only, and only with the API method.
TEST_F(InputEcho, WritesTheLoadingAndTheTensionFactorForApiOnly) {
    struct Case {
        int loading, api_flag;
        std::string lines;
    };
    // Just the value 1 means tension; 0 and 2 both print compression. Loading type 2 with the API
    // flag set shows that the factor line depends on tension as well as on the method.
    const std::vector<Case> cases = {
        {1, 1, crlf_lines({t10("- TENSION  "), t10("  REDUCTION FACTOR FOR TENSION LOADING =      0.75")})},
        {1, 0, crlf_lines({t10("- TENSION  ")})},
        {0, 1, crlf_lines({t10("- COMPRESSION  ")})},
        {2, 1, crlf_lines({t10("- COMPRESSION  ")})},
    };
    for (const Case& c : cases) {
        m.PILE_OPTIONS.LOADING_TYPE = c.loading;
        m.PILE_OPTIONS.TENSION_FACTOR = 0.75;
        m.METHOD_CONTROL.METHOD_FLAGS(4) = c.api_flag;
        const std::string expected =
            crlf_lines({t10("TYPE OF LOADING : ")}) + c.lines + crlf_lines({"", "", t10("PILE TYPE : ")});
        EXPECT_TRUE(has_block(echo(), expected)) << c.lines;
    }
}

// The type lines with the open or closed end where the type has one, and the
// taper angle for a tapered type under the API method.
TEST_F(InputEcho, WritesThePileTypeLines) {
    struct Case {
        int type, closed_end;
        double perimeter, taper;
        int api_flag;
        std::string lines;
    };
    const std::string taper = t10("Angle of taper for a tapered pile  (degrees) =      0.70");
    // An end code of 2 gives neither the open nor the closed line. For type 3 a perimeter of 48
    // selects the square form, which has no end line. The taper needs a nonzero angle, the API
    // flag and type 2, 4, 5 or 7; types 1 and 6 ignore the 0.7. Type 8 prints no name, so the
    // heading is followed by empty records alone.
    const std::vector<Case> cases = {
        {1, 1, 0.0, 0.7, 1,
         crlf_lines({t10("Steel pipe pile or non-tapered portion of monotube pile"), t10("- Close-Ended Pile")})},
        {1, 2, 0.0, 0.0, 1, crlf_lines({t10("Steel pipe pile or non-tapered portion of monotube pile")})},
        {2, 0, 0.0, 0.7, 1, crlf_lines({t10("Timber pile"), taper})},
        {2, 0, 0.0, 0.7, 0, crlf_lines({t10("Timber pile")})},
        {2, 0, 0.0, 0.0, 1, crlf_lines({t10("Timber pile")})},
        {3, 0, 0.0, 0.0, 1,
         crlf_lines({t10("Precast concrete pile (Circular/Tubular)"), t10("- Open-Ended Pile")})},
        {3, 0, 48.0, 0.0, 1, crlf_lines({t10("Precast concrete pile (Square/Rectangular/Orthogonal)")})},
        {4, 0, 0.0, 0.7, 1, crlf_lines({t10("Raymond step-taper pile"), taper})},
        {5, 0, 0.0, 0.7, 1, crlf_lines({t10("Raymond Uniform taper pile"), taper})},
        {6, 0, 0.0, 0.7, 1, crlf_lines({t10("H-Pile/Steel Pile")})},
        {7, 0, 0.0, 0.7, 1, crlf_lines({t10("Tapered portion of Monotube pile"), taper})},
        {8, 0, 0.0, 0.7, 1, ""},
    };
    for (const Case& c : cases) {
        m.CPT_TABLE.PILE_TYPE = c.type;
        m.METHOD_CONTROL.CLOSED_END = c.closed_end;
        m.INPUT_VALUES.PILE_PERIMETER = c.perimeter;
        m.CPT_TABLE.TAPER_ANGLE = c.taper;
        m.METHOD_CONTROL.METHOD_FLAGS(4) = c.api_flag;
        // Including the next heading makes the block fail on any surplus line, such as a taper
        // line under a type that should have none.
        const std::string expected = crlf_lines({t10("PILE TYPE : "), ""}) + c.lines +
                                     crlf_lines({"", "", t10("DATA FOR AXIAL STIFFNESS : ")});
        EXPECT_TRUE(has_block(echo(), expected)) << "type " << c.type;
    }
}

// Section mode 0 derives the area from the section as read, mode 1 shows the
// area of the input, mode 2 and more the table along the pile.
TEST_F(InputEcho, WritesTheCrossSectionByMode) {
    struct Case {
        int mode, type;
        double perimeter, od, id, tip_area;
        std::string line;
    };
    // Cases with mode 0 split in two. Type 1, and type 3 without a perimeter, use the ring
    // formula: 0.7854 x (24 x 24 - 12 x 12) = 339.29. Types 6 and 2, and type 3 with a perimeter,
    // show the tip area as read; for the timber pile the ring would have given 34.56 instead of
    // 113.10. Mode -1 behaves like mode 1.
    const std::vector<Case> cases = {
        {0, 1, 0.0, 24.0, 23.0, 144.0, "     36.91 IN2"},
        {0, 6, 0.0, 14.0, 0.0, 15.5, "     15.50 IN2"},
        {0, 3, 48.0, 15.28, 0.0, 144.0, "    144.00 IN2"},
        {0, 3, 0.0, 24.0, 12.0, 144.0, "    339.29 IN2"},
        {0, 2, 0.0, 12.0, 10.0, 113.1, "    113.10 IN2"},
        {1, 1, 0.0, 24.0, 23.0, 144.0, "     36.90 IN2"},
        {-1, 1, 0.0, 24.0, 23.0, 144.0, "     36.90 IN2"},
    };
    for (const Case& c : cases) {
        m.JOB_DATA.SECTION_MODE = c.mode;
        // Mode 0 stores its result in this field. Without the reset the first mode 1 case would
        // print the 113.10 of the case before it.
        m.JOB_DATA.SECTION_AREA_OVERRIDE = 36.9;
        m.CPT_TABLE.PILE_TYPE = c.type;
        m.INPUT_VALUES.PILE_PERIMETER = c.perimeter;
        m.INPUT_VALUES.OUTSIDE_DIAMETER_AS_READ = c.od;
        m.SOIL_PROFILE.INSIDE_DIAMETER = c.id;
        m.INPUT_VALUES.TIP_AREA_AS_READ = c.tip_area;
        m.PILE_DATA.EMBEDDED_LENGTH = 60.0;
        EXPECT_TRUE(has_block(echo(), crlf_lines({t10("- MODULUS OF ELASTICITY     = 0.290E+08 PSI"),
                                                  t10("- CROSS SECTION AREA        =" + c.line), "", ""})))
            << "mode " << c.mode << " type " << c.type;
    }
}

TEST_F(InputEcho, WritesTheSectionTableAlongThePile) {
    // The table takes its length from SECTION_COUNT and its rows from the depth and area arrays,
    // which count from 1.
    m.JOB_DATA.SECTION_MODE = 2;
    m.JOB_DATA.SECTION_COUNT = 2;
    m.JOB_DATA.SECTION_DEPTH(1) = 0.0;
    m.JOB_DATA.SECTION_AREA(1) = 36.91;
    m.JOB_DATA.SECTION_DEPTH(2) = 40.0;
    m.JOB_DATA.SECTION_AREA(2) = 48.5;
    const std::string text = echo();
    EXPECT_TRUE(has_block(text, crlf_lines({
                                    t10("- MODULUS OF ELASTICITY     = 0.290E+08 PSI"),
                                    t10("- CROSS SECTION AREA ALONG PILE LENGTH"),
                                    t10(" DIST.,FT." + at(10, " AREA,IN2")),
                                    t10("      0.00" + at(10, "     36.91")),
                                    t10("     40.00" + at(10, "     48.50")),
                                    "", "", t10("CIRCULAR PILE PROPERTIES : "),
                                })));
    // In this mode no single area is derived, so the field keeps the value of the input.
    EXPECT_DOUBLE_EQ(m.JOB_DATA.SECTION_AREA_OVERRIDE, 36.9);
}

// The property block by pile type, and where the end-section and plug lines
// follow it: always for a steel pipe, for a circular concrete pile only when
// it is open-ended, never for the others.
TEST_F(InputEcho, ChoosesThePropertyBlockAndItsEndSectionAndPlugLines) {
    const std::string with_id_head = crlf_lines({t10("CIRCULAR PILE PROPERTIES : "), "",
                                                 t10("- OUTSIDE DIAMETER, OD      =     24.00 IN."),
                                                 t10("- INTERNAL DIAMETER, ID     =     23.00 IN.")});
    const std::string without_id_head = crlf_lines(
        {t10("CIRCULAR PILE PROPERTIES : "), "", t10("- OUTSIDE DIAMETER, OD      =     24.00 IN."),
         t10("- TOTAL PILE LENGTH, TL     =     60.00 FT.")});
    const std::string last_property = t10("  USED IN COMPUTATION       =      1.00 FT.");
    // Starts with the increment line, the last of the property block, so a match proves that the
    // end-section lines follow it directly. The other tail starts with the same line and goes
    // straight to the soil heading.
    const std::string end_and_plug =
        crlf_lines({last_property, t10("- LENGTH OF ENHANCED "), t10("  END SECTION               =     60.00 FT."),
                    t10("- INTERNAL DIAMETER OF "), t10("  ENHANCED END SECTION      =     23.00 IN."), "", "",
                    t10("PLUGGED/UNPLUGGED CONDITIONS : ")});
    const std::string straight_to_soil = crlf_lines({last_property, "", "", "", t10("SOIL INFORMATIONS :")});
    struct Case {
        int type, closed_end;
        double perimeter;
        std::string head, tail;
    };
    // For type 3 the closed end keeps the ID line but loses the end-section and plug lines. The
    // negative perimeter still leads to the circular block, so a perimeter has to be positive to
    // make the pile noncircular.
    const std::vector<Case> cases = {
        {1, 0, 0.0, with_id_head, end_and_plug},     {1, 1, 0.0, with_id_head, end_and_plug},
        {3, 0, 0.0, with_id_head, end_and_plug},     {3, 1, 0.0, with_id_head, straight_to_soil},
        {3, -1, -2.0, without_id_head, straight_to_soil}, {2, 0, 0.0, without_id_head, straight_to_soil},
        {7, 0, 0.0, without_id_head, straight_to_soil},
    };
    for (const Case& c : cases) {
        m.CPT_TABLE.PILE_TYPE = c.type;
        m.METHOD_CONTROL.CLOSED_END = c.closed_end;
        m.INPUT_VALUES.PILE_PERIMETER = c.perimeter;
        // Both fields were changed by the echo before. Without this the second case would print a
        // total length of 55.00, and the batter would be turned into radians once more.
        m.PILE_DATA.EMBEDDED_LENGTH = 60.0;
        m.PILE_OPTIONS.BATTER_ANGLE = 10.0;
        const std::string text = echo();
        EXPECT_TRUE(has_block(text, c.head)) << "type " << c.type << " end " << c.closed_end;
        EXPECT_TRUE(has_block(text, c.tail)) << "type " << c.type << " end " << c.closed_end;
    }
}

TEST_F(InputEcho, WritesTheNoncircularBlockWithPerimeterAndTipAreaAsRead) {
    // Both the H-pile and the concrete pile with a perimeter lead to this block. It has perimeter
    // and tip area in place of the diameters, and no end-section or plug lines before the soil
    // heading.
    for (int type : {6, 3}) {
        m.CPT_TABLE.PILE_TYPE = type;
        m.INPUT_VALUES.PILE_PERIMETER = 62.832;
        m.INPUT_VALUES.TIP_AREA_AS_READ = 15.5;
        m.PILE_DATA.EMBEDDED_LENGTH = 60.0;
        m.PILE_OPTIONS.BATTER_ANGLE = 10.0;
        EXPECT_TRUE(has_block(echo(), crlf_lines({
                                          t10("NONCIRCULAR PILE PROPERTIES : "), "",
                                          t10("- TOTAL PILE LENGTH, TL     =     60.00 FT."),
                                          t10("- BATTER ANGLE              =     10.00 DEG"),
                                          t10("- PILE STICKUP LENGTH, PSL  =      5.00 FT."),
                                          t10("- ZERO FRICTION LENGTH, ZFL =      0.00 FT."),
                                          t10("- PERIMETER OF PILE         =     62.83 IN."),
                                          t10("- TIP AREA OF PILE          =     15.50 IN2"),
                                          t10("- INCREMENT OF PILE LENGTH"),
                                          t10("  USED IN COMPUTATION       =      1.00 FT."),
                                          "", "", "", t10("SOIL INFORMATIONS :"),
                                      })))
            << "type " << type;
    }
}

TEST_F(InputEcho, WritesThePlugConditionLine) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "Internal Pile Plug Calculated by Program"},
        {1, "Plugged for open-ended pile"},
        {2, "Unplugged for open-ended pile"},
    };
    for (const auto& [condition, line] : cases) {
        // Conditions 0, 1 and 2 each have a text of their own under the same heading; the records
        // before and after are part of the block, so just one of the texts can be there.
        m.PILE_OPTIONS.PLUG_CONDITION = condition;
        m.PILE_DATA.EMBEDDED_LENGTH = 60.0;
        EXPECT_TRUE(has_block(echo(), crlf_lines({t10("  ENHANCED END SECTION      =     23.00 IN."), "", "",
                                                  t10("PLUGGED/UNPLUGGED CONDITIONS : "), t10(line), "", "", "",
                                                  t10("SOIL INFORMATIONS :")})));
    }
    // An unknown condition drops the heading along with its text. The two empty records before the
    // heading go too, and the three before the soil heading remain.
    m.PILE_OPTIONS.PLUG_CONDITION = 3;
    m.PILE_DATA.EMBEDDED_LENGTH = 60.0;
    const std::string text = echo();
    EXPECT_FALSE(has_text(text, "PLUGGED/UNPLUGGED"));
    EXPECT_TRUE(has_block(text, crlf_lines({t10("  ENHANCED END SECTION      =     23.00 IN."), "", "", "",
                                            t10("SOIL INFORMATIONS :")})));
}

}  // namespace
