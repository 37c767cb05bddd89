// The t-z curve shapes, the stiffness of the USACE sand curve, the q-w tip
// curves and the depth lookups that feed them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "settlement/load_settlement.h"
#include "settlement/settlement_common.h"
#include "test_support.h"

namespace {

using namespace quvar;
using namespace quvar::testing;

constexpr int POINTS = 10;
constexpr int CURVE = 7;
constexpr int DEFAULT_SHAPES = 4;
constexpr int USACE_SHAPES = 2;

// Movement at points 1..10 as multiples of the movement at peak, and the load
// transfer up to the peak (points 1..6) as fractions of the maximum.
const double DEFAULT_Z_RATIOS[POINTS] = {0, 0.16, 0.31, 0.57, 0.80, 1, 2, 3, 5, 20};
const double DEFAULT_RISE[6] = {0, 0.30, 0.50, 0.75, 0.90, 1.0};
const double USACE_Z[POINTS] = {0, 0.01, 0.02, 0.04, 0.06, 0.08, 0.12, 0.16, 0.5, 10.0};

// Single-precision constants of the curves: agreement to about 1e-7.
void expect_close(double actual, double expected) {
    EXPECT_NEAR(actual, expected, 2e-7 * std::abs(expected) + 1e-12);
}

class TzCurves : public ::testing::Test {
protected:
    TzCurves() : model(fresh_model()), m(*model), c(m.TZ_CURVE_STORE) {
        m.PILE_DATA.UNIT_SYSTEM = ENGLISH_UNITS;
        m.PILE_DATA.OUTSIDE_DIAMETER = 12;
        m.PILE_OPTIONS.LOAD_TRANSFER_METHOD = DEFAULT_SHAPES;
        c.CURVE_POINTS(CURVE) = POINTS;
        c.CURVE_TMAX(CURVE) = 10;
    }
    std::unique_ptr<AnalysisModel> model;
    AnalysisModel& m;
    TzCurveStore& c;
};

TEST_F(TzCurves, CohesiveDefaultShapeScalesByPeakMovementAndSoftensToResidualRatio) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double zp, r, peak, residual;
    };
    // Given values; 0 for the defaults 0.01 D and 0.9; a movement that is not a
    // number and a negative ratio take the defaults too; a ratio above 1 rises
    // above the maximum after the peak.
    for (const Case& k : {Case{0.2, 0.7, 0.2, 0.7}, Case{0, 0, 0.12, 0.9}, Case{nan, -1, 0.12, 0.9},
                          Case{0.1, 1.2, 0.1, 1.2}}) {
        SCOPED_TRACE(k.zp);
        TZ_CURVE_COHESIVE(m, CURVE, k.zp, k.r);
        for (int j = 1; j <= POINTS; ++j) {
            expect_close(c.CURVE_Z(j, CURVE), DEFAULT_Z_RATIOS[j - 1] * k.peak);
            expect_close(c.CURVE_T(j, CURVE), 10 * (j <= 6 ? DEFAULT_RISE[j - 1] : k.residual));
        }
    }
}

TEST_F(TzCurves, CohesionlessDefaultShapeHoldsTheMaximumBeyondThePeak) {
    TZ_CURVE_COHESIONLESS(m, CURVE, 0.3);
    for (int j = 1; j <= POINTS; ++j) {
        expect_close(c.CURVE_Z(j, CURVE), DEFAULT_Z_RATIOS[j - 1] * 0.3);
        expect_close(c.CURVE_T(j, CURVE), 10 * (j <= 6 ? DEFAULT_RISE[j - 1] : 1.0));
    }
}

TEST_F(TzCurves, UsaceClayShapeHasFixedMovementsInInchesOrMetres) {
    const double ratios[POINTS] = {0, 0.18, 0.38, 0.79, 0.97, 1.0, 0.97, 0.93, 0.93, 0.93};
    m.PILE_OPTIONS.LOAD_TRANSFER_METHOD = USACE_SHAPES;
    for (const int units : {ENGLISH_UNITS, SI_UNITS}) {
        m.PILE_DATA.UNIT_SYSTEM = units;
        TZ_CURVE_COHESIVE(m, CURVE, 0.5, 0.5);  // movement at peak and residual ratio play no part
        for (int j = 1; j <= POINTS; ++j) {
            expect_close(c.CURVE_Z(j, CURVE), units == ENGLISH_UNITS ? USACE_Z[j - 1] : USACE_Z[j - 1] / 39.37);
            expect_close(c.CURVE_T(j, CURVE), 10 * ratios[j - 1]);
        }
    }
}

// 10 psi (1440 psf) and 30 degrees (K = 8666.6): t = z / (z / 1440 + 1 / K) / 144.
TEST_F(TzCurves, UsaceSandShapeIsAHyperbolaWorkedInPsfAndInches) {
    m.PILE_OPTIONS.LOAD_TRANSFER_METHOD = USACE_SHAPES;
    c.CURVE_PHI(CURVE) = 30;
    TZ_CURVE_COHESIONLESS(m, CURVE, 0.5);
    EXPECT_EQ(c.CURVE_T(1, CURVE), 0);
    EXPECT_EQ(c.CURVE_Z(1, CURVE), 0);
    expect_close(c.CURVE_T(2, CURVE), 0.5676814706);
    expect_close(c.CURVE_T(8, CURVE), 4.9056411534);
    expect_close(c.CURVE_T(10, CURVE), 9.8365605067);
    expect_close(c.CURVE_Z(10, CURVE), 10.0);
    // SI: 50 kPa is 1044.5 psf; the movements turn into metres after t is computed.
    m.PILE_DATA.UNIT_SYSTEM = SI_UNITS;
    c.CURVE_TMAX(CURVE) = 50;
    TZ_CURVE_COHESIONLESS(m, CURVE, 0.5);
    expect_close(c.CURVE_T(2, CURVE), 3.8308258912);
    expect_close(c.CURVE_Z(2, CURVE), 0.01 / 39.37);
}

// A curve without load transfer (above the zero-friction length, in the
// stick-up) is zero in every shape.
TEST_F(TzCurves, ZeroMaximumGivesZeroCurveInEveryShape) {
    c.CURVE_TMAX(CURVE) = 0;
    c.CURVE_PHI(CURVE) = 30;
    for (const int method : {DEFAULT_SHAPES, USACE_SHAPES}) {
        m.PILE_OPTIONS.LOAD_TRANSFER_METHOD = method;
        for (const bool cohesive : {true, false}) {
            for (int j = 1; j <= POINTS; ++j) c.CURVE_T(j, CURVE) = -1;
            if (cohesive)
                TZ_CURVE_COHESIVE(m, CURVE, 0, 0);
            else
                TZ_CURVE_COHESIONLESS(m, CURVE, 0);
            for (int j = 1; j <= POINTS; ++j) EXPECT_EQ(c.CURVE_T(j, CURVE), 0) << method << cohesive << j;
        }
    }
}

// A curve is read on the line between the two points around the movement and
// held at its end values outside them: a movement below the first point (the
// pile moving up under tension, or where the friction has turned negative)
// takes the first point's load transfer, 0, and one beyond the last point the
// last point's. Points at 0, 0.016, ..., 0.1 (the peak, 10 psi), 0.2 ... 2 in,
// softening to 7 psi.
TEST_F(TzCurves, CurveIsReadBetweenItsPointsAndHeldAtItsEndValues) {
    TZ_CURVE_COHESIVE(m, CURVE, 0.1, 0.7);
    struct Case {
        double w, t;
    };
    for (const Case& k : {Case{-5, 0}, Case{-0.001, 0}, Case{0, 0}, Case{0.008, 1.5}, Case{0.1, 10}, Case{0.15, 8.5},
                          Case{2, 7}, Case{50, 7}})
        expect_close(CURVE_T_AT_MOVEMENT(c, CURVE, k.w), k.t);
}

// A grid angle falls in the lower row of the table.
TEST(UsaceSandStiffness, TableAtTheGridAngles) {
    struct Case {
        double phi, stiffness;
    };
    for (const Case& k : {Case{20, 6000}, Case{28, 6000}, Case{29.5, 7999.95}, Case{31, 9999.9}, Case{31.5, 10000},
                          Case{32, 10000}, Case{34, 12666.6}, Case{34.0001, 14000}, Case{35, 14000},
                          Case{38, 17999.9}, Case{38.0001, 18000}, Case{45, 18000}})
        EXPECT_NEAR(USACE_SAND_STIFFNESS(k.phi), k.stiffness, 1e-3) << k.phi;
}

class TipCurve : public TzCurves {
protected:
    TipCurve() { m.PILE_DATA.OUTSIDE_DIAMETER = 24; }
};

TEST_F(TipCurve, DefaultShapeScalesByDiameterAndEndBearing) {
    const double z_ratios[POINTS] = {0, 0.0005, 0.001, 0.002, 0.013, 0.042, 0.073, 0.1, 0.15, 0.2};
    const double q_ratios[POINTS] = {0, 0.0625, 0.125, 0.25, 0.5, 0.75, 0.9, 1.0, 1.0, 1.0};
    QW_TIP_CURVE(m, 80000, 2, 0.7, 30);
    for (int j = 1; j <= POINTS; ++j) {
        expect_close(c.QW_MOVEMENT(j), z_ratios[j - 1] * 24);
        expect_close(c.QW_LOAD(j), q_ratios[j - 1] * 80000);
    }
}

// Sand and silt tips: Q = Qtip (z / zc)^e, zc = 0.05 D = 1.2 in unless given,
// not limited to Qtip; e = 0.5, 0.333 or 0.25 by friction angle.
TEST_F(TipCurve, UsaceSandShapeGrowsBeyondTheEndBearing) {
    m.PILE_OPTIONS.LOAD_TRANSFER_METHOD = USACE_SHAPES;
    const double movements[POINTS] = {0, 0.0001, 0.005, 0.01, 0.05, 0.1, 0.2, 0.5, 1.0, 2.0};
    for (const int soil_type : {1, 3}) {
        QW_TIP_CURVE(m, 1000, soil_type, 0, 30);
        for (int j = 1; j <= POINTS; ++j) expect_close(c.QW_MOVEMENT(j), movements[j - 1]);
        expect_close(c.QW_LOAD(9), 1000 * 0.9128709292);
        expect_close(c.QW_LOAD(10), 1000 * 1.2909944487);
    }
    QW_TIP_CURVE(m, 1000, 1, 0.5, 31);
    expect_close(c.QW_LOAD(8), 1000);
    QW_TIP_CURVE(m, 1000, 1, 0, 35);
    expect_close(c.QW_LOAD(8), 1000 * 0.7471187857);
    QW_TIP_CURVE(m, 1000, 1, -1, 40);
    expect_close(c.QW_LOAD(8), 1000 * 0.8034284189);
}

// Clay tips: Q = 0.5 Qtip (z / 0.01 D)^0.5, capped at Qtip from 0.04 D on.
TEST_F(TipCurve, UsaceClayShapeReachesTheEndBearingAtFourPercentOfTheDiameter) {
    m.PILE_OPTIONS.LOAD_TRANSFER_METHOD = USACE_SHAPES;
    QW_TIP_CURVE(m, 1000, 2, 0, 30);
    expect_close(c.QW_LOAD(8), 1000 * 0.7216878365);
    EXPECT_EQ(c.QW_LOAD(9), 1000);
    EXPECT_EQ(c.QW_LOAD(10), 1000);
    m.PILE_DATA.UNIT_SYSTEM = SI_UNITS;
    m.PILE_DATA.OUTSIDE_DIAMETER = 0.6;
    QW_TIP_CURVE(m, 1000, 2, 0, 30);
    expect_close(c.QW_MOVEMENT(8), 0.5 / 39.37);
    // 0.5 in against 0.01 x 0.6 m
    expect_close(c.QW_LOAD(8), 500 * std::sqrt(0.5 / 39.37 / 0.006));
}

// Node profile of four nodes 1 ft apart: 0.5, 1, 2 and 2 ksf.
class FrictionLookup : public ::testing::Test {
protected:
    FrictionLookup() : model(fresh_model()), m(*model) {
        m.PILE_DATA.UNIT_SYSTEM = ENGLISH_UNITS;
        m.LOAD_SETTLEMENT_RESULTS.NODE_COUNT = 4;
        const double friction[4] = {0.5, 1, 2, 2};
        for (int n = 1; n <= 4; ++n) {
            m.NODE_PROFILE.NODE_DEPTH(n) = n - 1;
            m.NODE_PROFILE.NODE_LIMITED_FRICTION(n) = friction[n - 1];
        }
    }
    std::unique_ptr<AnalysisModel> model;
    AnalysisModel& m;
};

TEST_F(FrictionLookup, EnglishDepthInInchesAndResultInPsi) {
    struct Case {
        double inches, ksf;
    };
    for (const Case& k : {Case{-6, 0.5}, Case{0, 0.5}, Case{6, 0.75}, Case{12, 1}, Case{18, 1.5}, Case{36, 2},
                          Case{100, 2}})
        EXPECT_DOUBLE_EQ(SIDE_FRICTION_AT_DEPTH(m, k.inches), k.ksf * 1000 / 144) << k.inches;
}

TEST_F(FrictionLookup, SiDepthInMetresAndResultInKpa) {
    m.PILE_DATA.UNIT_SYSTEM = SI_UNITS;
    EXPECT_EQ(SIDE_FRICTION_AT_DEPTH(m, 1), 1);
    EXPECT_DOUBLE_EQ(SIDE_FRICTION_AT_DEPTH(m, 1.25), 1.25);
    EXPECT_EQ(SIDE_FRICTION_AT_DEPTH(m, 7), 2);
}

// Soil rows at 0, 10 | 12, 20 | 25 ft: two layers with a gap between them and
// an odd last row. Column 18 holds 0.1, 0.3 | 0.5, 0.9 | 2.0; column 19 ten
// times as much; the friction angle 30, 32 | 34, 38 | 40.
class SoilLookup : public ::testing::Test {
protected:
    SoilLookup() : model(fresh_model()), m(*model) {
        m.PILE_DATA.UNIT_SYSTEM = ENGLISH_UNITS;
        set_rows({0, 10, 12, 20, 25}, {0.1, 0.3, 0.5, 0.9, 2.0}, {1, 3, 5, 9, 20}, {30, 32, 34, 38, 40});
    }
    using Column = std::array<double, 5>;
    // Five soil rows: depth, movement at peak, residual ratio (column 19) and
    // friction angle.
    void set_rows(const Column& depth, const Column& peak, const Column& ratio, const Column& phi) {
        m.PILE_OPTIONS.SOIL_ENTRY_COUNT = 5;
        for (int row = 1; row <= 5; ++row) {
            m.SOIL_PROFILE.ENTRY_DEPTH(row) = depth[row - 1];
            m.SOIL_PROFILE.ENTRY_PEAK_MOVEMENT(row) = peak[row - 1];
            m.SOIL_PROFILE.ENTRY_RESIDUAL_RATIO(row) = ratio[row - 1];
            m.SOIL_PROFILE.ENTRY_PHI(row) = phi[row - 1];
        }
    }
    std::unique_ptr<AnalysisModel> model;
    AnalysisModel& m;
};

TEST_F(SoilLookup, LayerwiseAtAndBetweenRows) {
    struct Case {
        double feet, peak;
    };
    // Above the ground and at it: row 1. Within a layer: on its line. At a
    // layer's top row: that row. In the gap above a layer: its line extended.
    // Below the last complete layer and above the odd last row: 0. At and below
    // the last row: the last row.
    for (const Case& k : {Case{-1, 0.1}, Case{0, 0.1}, Case{5, 0.2}, Case{11, 0.45}, Case{12, 0.5}, Case{16, 0.7},
                          Case{20, 0}, Case{22, 0}, Case{25, 2.0}, Case{30, 2.0}}) {
        SCOPED_TRACE(k.feet);
        EXPECT_NEAR(PEAK_MOVEMENT_AT_DEPTH(m, 12 * k.feet), k.peak, 1e-12);
        EXPECT_NEAR(RESIDUAL_RATIO_AT_DEPTH(m, 12 * k.feet), 10 * k.peak, 1e-11);
    }
    EXPECT_DOUBLE_EQ(FRICTION_ANGLE_AT_DEPTH(m, 12 * 16), 36);
}

// Rows written one after another with a step at 20 ft (0, 10 | 20, 20 |
// 30, 40) pair into a layer without thickness at 20 ft: it has no line to
// extend, so the gap above it takes its top row's value. The gap above the
// next layer follows that layer's line.
TEST_F(SoilLookup, GapAboveALayerWithoutThicknessTakesItsTopRow) {
    m.PILE_OPTIONS.SOIL_ENTRY_COUNT = 6;
    const double depth[6] = {0, 10, 20, 20, 30, 40};
    const double peak[6] = {0.1, 0.3, 0.5, 0.9, 2.0, 3.0};
    for (int row = 1; row <= 6; ++row) {
        m.SOIL_PROFILE.ENTRY_DEPTH(row) = depth[row - 1];
        m.SOIL_PROFILE.ENTRY_PEAK_MOVEMENT(row) = peak[row - 1];
    }
    struct Case {
        double feet, peak;
    };
    for (const Case& k : {Case{15, 0.5}, Case{20, 0.5}, Case{25, 1.5}})
        EXPECT_NEAR(PEAK_MOVEMENT_AT_DEPTH(m, 12 * k.feet), k.peak, 1e-12) << k.feet;
}

// Depths within 1e-6 ft of a row are at that row. Rows at 0, 12.34 | 12.34, 40
// | 50 ft, an odd last row: the movement at peak falls from 0.2 in to 0 along
// the first layer and rises from 0 to 0.7 along the second; the last row
// holds 2.0, and the friction angle and the residual ratio follow other
// values. A curve at 12.34 ft reaches the lookup as 12 x 12.34 in, which is
// 12.339999999999998 ft: it is at the top of the second layer and takes that
// row, not the first layer's line just above its bottom (a rigid curve of
// 2.9e-17 in). A depth 0.01 ft or 2e-6 ft above the boundary stays on the line;
// a depth within 1e-6 ft above the second layer's bottom is at that bottom,
// in no layer; one within 1e-6 ft above the last row is at the last row.
TEST_F(SoilLookup, DepthsWithinTheToleranceOfARowAreAtThatRow) {
    set_rows({0, 12.34, 12.34, 40, 50}, {0.2, 0, 0, 0.7, 2.0}, {0.64, 0, 0.5, 0.8, 0.9}, {34, 34, 0, 0, 40});
    struct Case {
        const char* what;
        double inches, peak;
    };
    const Case cases[] = {
        {"12.34 ft through inches", 12 * 12.34, 0},
        {"5e-7 ft below the boundary", 12 * (12.34 + 5e-7), 0},
        {"0.01 ft above the boundary", 12 * 12.33, 0.2 * 0.01 / 12.34},
        {"2e-6 ft above the boundary", 12 * (12.34 - 2e-6), 0.2 * 2e-6 / 12.34},
        {"5e-7 ft above the bottom of the last layer", 12 * (40 - 5e-7), 0},
        {"5e-7 ft above the last row", 12 * (50 - 5e-7), 2.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_NEAR(PEAK_MOVEMENT_AT_DEPTH(m, k.inches), k.peak, 1e-15);
    }
    EXPECT_EQ(PEAK_MOVEMENT_AT_DEPTH(m, 12 * 12.34), 0);
    EXPECT_EQ(RESIDUAL_RATIO_AT_DEPTH(m, 12 * 12.34), 0.5);
    EXPECT_EQ(FRICTION_ANGLE_AT_DEPTH(m, 12 * 12.34), 0);
    // SI through the stick-up and back: (6.63 + 2.4) - 2.4 m is 6.629999999999999.
    m.PILE_DATA.UNIT_SYSTEM = SI_UNITS;
    m.SOIL_PROFILE.ENTRY_DEPTH(2) = m.SOIL_PROFILE.ENTRY_DEPTH(3) = 6.63;
    EXPECT_EQ(RESIDUAL_RATIO_AT_DEPTH(m, (6.63 + 2.4) - 2.4), 0.5);
}

TEST_F(SoilLookup, SiDepthInMetres) {
    m.PILE_DATA.UNIT_SYSTEM = SI_UNITS;
    EXPECT_DOUBLE_EQ(PEAK_MOVEMENT_AT_DEPTH(m, 5), 0.2);
    EXPECT_EQ(PEAK_MOVEMENT_AT_DEPTH(m, 12), 0.5);
}

}  // namespace
