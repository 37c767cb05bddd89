// The verification t-z curves: which depths get a curve, the curve each one
// gets, and the report and plot records.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/analysis_stop.h"
#include "settlement/load_settlement.h"
#include "test_support.h"

namespace {

using namespace quvar;
using namespace quvar::testing;

// A 12 in pile with 1.44 ksf (10 psi) of friction at nodes 0 to 20 ft.
std::unique_ptr<AnalysisModel> verification_model(std::initializer_list<SoilRow> rows,
                                                  std::initializer_list<double> depths) {
    auto model = fresh_model();
    AnalysisModel& m = *model;
    m.PILE_DATA.UNIT_SYSTEM = ENGLISH_UNITS;
    m.PILE_DATA.OUTSIDE_DIAMETER = 12;
    m.PILE_OPTIONS.LOAD_TRANSFER_METHOD = 4;
    m.LOAD_SETTLEMENT_RESULTS.NODE_COUNT = 21;
    for (int n = 1; n <= 21; ++n) {
        m.NODE_PROFILE.NODE_DEPTH(n) = n - 1;
        m.NODE_PROFILE.NODE_LIMITED_FRICTION(n) = 1.44;
    }
    set_soil_rows(m, rows);
    int i = 0;
    for (const double depth : depths) m.JOB_DATA.VERIFICATION_DEPTHS(++i) = depth;
    m.JOB_DATA.VERIFICATION_COUNT = i;
    return model;
}

// Sand from 0 to 10 ft (30 to 34 degrees), clay from 10 to 20 ft.
std::unique_ptr<AnalysisModel> sand_over_clay(std::initializer_list<double> depths) {
    return verification_model({{0, 1, 30, 0}, {10, 1, 34, 0}, {10, 2, 0, 0}, {20, 2, 0, 0}}, depths);
}

struct Output {
    std::ostringstream report;
    std::ostringstream plot;
};

const char* const NOT_PRINTED = "               CURVE NOT PRINTED SINCE DEPTH OUTSIDE SOIL RANGE";

// The default sand curve at 10 psi with a movement at peak of 0.01 D = 0.12 in.
const std::string SAND_CURVE_POINTS = crlf_lines({
    "                                               0.0000E+00      0.0000E+00",
    "                                               0.3000E+01      0.1920E-01",
    "                                               0.5000E+01      0.3720E-01",
    "                                               0.7500E+01      0.6840E-01",
    "                                               0.9000E+01      0.9600E-01",
    "                                               0.1000E+02      0.1200E+00",
    "                                               0.1000E+02      0.2400E+00",
    "                                               0.1000E+02      0.3600E+00",
    "                                               0.1000E+02      0.6000E+00",
    "                                               0.1000E+02      0.2400E+01",
});

TEST(VerificationCurves, ReportsEveryDepthAndPrintsCurvesInsideTheSoilRange) {
    auto m = sand_over_clay({-1, 5, 25});
    Output out;
    TZ_VERIFICATION_REPORT(*m, out.report, out.plot);
    EXPECT_EQ(out.report.str(),
              crlf_lines({
                  "",
                  "",
                  "                *************************************************",
                  "                * COMPUTE INTERNALLY-GENERATED LOAD-TRANSFER    *",
                  "                * (t-z) CURVES FOR VERIFICATION                 *",
                  "                *************************************************",
                  "",
                  "",
                  "        T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD TRANSFER   PILE MOVEMENT",
                  "           NO.      POINTS        FT.              PSI             IN.",
                  "",
                  "            1         10     -0.1000E+01",
                  NOT_PRINTED,
                  "            2         10      0.5000E+01",
              }) + SAND_CURVE_POINTS +
                  crlf_lines({"            3         10      0.2500E+02", NOT_PRINTED}));
    EXPECT_EQ(out.plot.str(), crlf_lines({"           1", "            2         10      0.5000E+01"}) +
                                  SAND_CURVE_POINTS);
    EXPECT_EQ(m->LOAD_SETTLEMENT_RESULTS.CURVES_IN_STORE, 3);
}

// The ground surface and the last soil row are inside the range; the curve
// numbers are the positions in the list, so the plot file's numbers have gaps.
// In English the depths inside the range are kept in inches.
TEST(VerificationCurves, RangeIncludesBothEndsAndKeepsInputPositions) {
    auto m = sand_over_clay({-1, 0, 5, 15, 20, 25});
    Output out;
    TZ_VERIFICATION_REPORT(*m, out.report, out.plot);
    const std::vector<std::string> plot = lines_of(out.plot.str());
    ASSERT_EQ(plot.size(), 1u + 4u * 11u);
    EXPECT_EQ(plot[0], "           4");
    EXPECT_EQ(plot[1], "            2         10      0.0000E+00");
    EXPECT_EQ(plot[12], "            3         10      0.5000E+01");
    EXPECT_EQ(plot[23], "            4         10      0.1500E+02");
    EXPECT_EQ(plot[34], "            5         10      0.2000E+02");
    const double stored[6] = {-1, 0, 60, 180, 240, 25};
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(m->JOB_DATA.VERIFICATION_DEPTHS(i), stored[i - 1]) << i;
    // Sand above 10 ft, clay below: the clay curve softens to 0.9 of its maximum.
    EXPECT_EQ(m->TZ_CURVE_STORE.CURVE_SOIL_TYPE(3), 1);
    EXPECT_EQ(m->TZ_CURVE_STORE.CURVE_SOIL_TYPE(4), 2);
    EXPECT_NEAR(m->TZ_CURVE_STORE.CURVE_T(10, 4), 9, 1e-5);
    const std::string report = out.report.str();
    std::size_t count = 0;
    for (std::size_t at = report.find(NOT_PRINTED); at != std::string::npos; at = report.find(NOT_PRINTED, at + 1))
        ++count;
    EXPECT_EQ(count, 2u);
}

// USACE shapes: the friction angle on the line through the layer's rows, 32
// degrees half-way between 30 and 34, gives K = 10000 psf/in:
// t = z / (z / 1440 + 1 / 10000) / 144.
TEST(VerificationCurves, UsaceSandCurveTakesTheInterpolatedFrictionAngle) {
    auto m = sand_over_clay({5});
    m->PILE_OPTIONS.LOAD_TRANSFER_METHOD = 2;
    Output out;
    TZ_VERIFICATION_REPORT(*m, out.report, out.plot);
    EXPECT_DOUBLE_EQ(m->TZ_CURVE_STORE.CURVE_PHI(1), 32);
    EXPECT_NEAR(m->TZ_CURVE_STORE.CURVE_T(2, 1), 0.6493506494, 1e-6);
    EXPECT_NEAR(m->TZ_CURVE_STORE.CURVE_T(9, 1), 7.7639751553, 1e-6);
}

// The friction angle is taken from the layer's top row along the line to its
// bottom row: at 4.15 ft in the 3.7 to 4.6 ft layer (30 to 38 degrees) that is
// exactly 34 degrees, the last angle of the 10000 + 1333.3 (phi - 32) row
// (K = 12666.6 psf/in); a hair above 34 would take K = 14000 instead.
TEST(VerificationCurves, UsaceSandFrictionAngleIsTakenFromTheTopRow) {
    auto m = verification_model({{0, 1, 30, 0}, {3.7, 1, 30, 0}, {3.7, 1, 30, 0}, {4.6, 1, 38, 0}}, {4.15});
    m->PILE_OPTIONS.LOAD_TRANSFER_METHOD = 2;
    Output out;
    TZ_VERIFICATION_REPORT(*m, out.report, out.plot);
    EXPECT_EQ(m->TZ_CURVE_STORE.CURVE_PHI(1), 34);
    const double stiffness = 10000 + 2 * static_cast<double>(1333.3f);
    EXPECT_NEAR(m->TZ_CURVE_STORE.CURVE_T(2, 1), 0.01 / (0.01 / 1440 + 1 / stiffness) / 144, 1e-6);
}

// Silt is cohesive here (the march takes it as cohesionless).
TEST(VerificationCurves, SiltGetsTheCohesiveCurve) {
    auto m = verification_model({{0, 3, 30, 0}, {20, 3, 30, 0}}, {5});
    Output out;
    TZ_VERIFICATION_REPORT(*m, out.report, out.plot);
    EXPECT_EQ(m->TZ_CURVE_STORE.CURVE_SOIL_TYPE(1), 2);
    EXPECT_NEAR(m->TZ_CURVE_STORE.CURVE_T(10, 1), 9, 1e-5);
}

// Rows at 0, 10 | 20: a depth of 15 ft lies below the last complete layer and
// above the odd last row, so its curve keeps the movement at peak of the curve
// before it, or the default (0.01 D) when it comes first.
TEST(VerificationCurves, DepthInNoLayerKeepsThePreviousPeakMovement) {
    for (const bool after_another : {false, true}) {
        auto m = after_another ? verification_model({{0, 1, 30, 0.2}, {10, 1, 30, 0.2}, {20, 1, 30, 0.5}}, {5, 15})
                               : verification_model({{0, 1, 30, 0.2}, {10, 1, 30, 0.2}, {20, 1, 30, 0.5}}, {15});
        Output out;
        TZ_VERIFICATION_REPORT(*m, out.report, out.plot);
        const int curve = after_another ? 2 : 1;
        EXPECT_NEAR(m->TZ_CURVE_STORE.CURVE_Z(6, curve), after_another ? 0.2 : 0.12, 1e-7) << after_another;
    }
}

// A depth at a layer top takes that top row's movement at peak, though the
// depth, kept in inches, comes back as 12 x 12.34 / 12 = 12.339999999999998
// ft: rows 0, 12.34 | 12.34, 20 ft with 0.2 in in row 1 only give the
// default 0.01 D = 0.12 in at 12.34 ft, where the first layer's line gave a
// rigid curve of 2.9e-17 in. 0.01 ft above the boundary the curve stays on
// that line: 0.2 in x 0.01 / 12.34.
TEST(VerificationCurves, DepthAtALayerTopTakesTheTopRow) {
    auto m = verification_model({{0, 1, 30, 0.2}, {12.34, 1, 30, 0}, {12.34, 1, 30, 0}, {20, 1, 30, 0}},
                                {12.34, 12.33});
    Output out;
    TZ_VERIFICATION_REPORT(*m, out.report, out.plot);
    EXPECT_NEAR(m->TZ_CURVE_STORE.CURVE_Z(6, 1), 0.12, 1e-8);
    EXPECT_NEAR(m->TZ_CURVE_STORE.CURVE_Z(6, 2), 0.2 * 0.01 / 12.34, 1e-15);
    const std::vector<std::string> plot = lines_of(out.plot.str());
    EXPECT_EQ(plot[1], "            1         10      0.1234E+02");
    EXPECT_EQ(plot[7], "                                               0.1000E+02      0.1200E+00");
    EXPECT_EQ(plot[18], "                                               0.1000E+02      0.1621E-03");
}

// Inside the range but reached by no layer of curves (the deepest rows form a
// layer thinner than 0.11 ft): no curve is defined, so none is printed.
TEST(VerificationCurves, DepthInAThinLastLayerIsNotPrinted) {
    auto m = verification_model({{0, 1, 30, 0}, {10, 1, 30, 0}, {10, 2, 0, 0}, {10.05, 2, 0, 0}}, {10.02, 5});
    Output out;
    TZ_VERIFICATION_REPORT(*m, out.report, out.plot);
    const std::vector<std::string> report = lines_of(out.report.str());
    EXPECT_EQ(report[11], "            1         10      0.1002E+02");
    EXPECT_EQ(report[12], NOT_PRINTED);
    EXPECT_EQ(lines_of(out.plot.str())[0], "           1");
    EXPECT_EQ(m->JOB_DATA.VERIFICATION_DEPTHS(1), 10.02);
}

// The per-curve fields hold 90 curves: more depths stop before anything is written.
TEST(VerificationCurves, MoreThanNinetyDepthsStop) {
    auto m = sand_over_clay({});
    m->JOB_DATA.VERIFICATION_COUNT = 91;
    for (int i = 1; i <= 91; ++i) m->JOB_DATA.VERIFICATION_DEPTHS(i) = 5;
    Output out;
    EXPECT_THROW(TZ_VERIFICATION_REPORT(*m, out.report, out.plot), AnalysisStop);
    EXPECT_EQ(out.report.str(), "");
    EXPECT_EQ(out.plot.str(), "");
    m->JOB_DATA.VERIFICATION_COUNT = 90;
    TZ_VERIFICATION_REPORT(*m, out.report, out.plot);
    EXPECT_EQ(lines_of(out.plot.str())[0], "          90");
}

// SI: depths stay in metres, stresses are in kPa and movements in metres.
TEST(VerificationCurves, SiLabelsAndDepths) {
    auto m = sand_over_clay({5});
    m->PILE_DATA.UNIT_SYSTEM = SI_UNITS;
    m->PILE_DATA.OUTSIDE_DIAMETER = 0.3;
    Output out;
    TZ_VERIFICATION_REPORT(*m, out.report, out.plot);
    const std::vector<std::string> report = lines_of(out.report.str());
    EXPECT_EQ(report[9], "           NO.      POINTS        M.               KPA             M. ");
    EXPECT_EQ(report[11], "            1         10      0.5000E+01");
    EXPECT_EQ(m->JOB_DATA.VERIFICATION_DEPTHS(1), 5);
    EXPECT_DOUBLE_EQ(m->TZ_CURVE_STORE.CURVE_TMAX(1), 1.44);
    EXPECT_NEAR(m->TZ_CURVE_STORE.CURVE_Z(6, 1), 0.003, 1e-9);
}

}  // namespace
