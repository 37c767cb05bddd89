// The FHWA design charts: the three adhesion charts by strength and
// penetration ratio, the ratio delta/phi by displaced volume and pile type,
// the four K_delta charts by taper angle and displaced volume, and the
// correction factor C_F; grid points, interpolation within and between
// curves, and the end values outside the tables.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "capacity/capacity_methods.h"
#include "test_support.h"

namespace {

using namespace quvar;
using quvar::testing::fresh_model;

// The tables hold single-precision values.
constexpr double CHART_TOLERANCE = 1e-6;

using AdhesionChart = void (*)(AnalysisModel&, double, double);

// One reading of an adhesion chart. The charts return nothing: each leaves its factor in
// SOIL_PROFILE.ADHESION_FACTOR of the model it is given, and reads the unit system from the same
// model.
struct AdhesionCase {
    const char* name;
    AdhesionChart chart;
    int units;
    // Undrained strength in the unit of the row's system, ksf for English and kPa for SI.
    double su;
    // Penetration ratio, a length over a diameter, so it is the same number in both unit systems.
    double b;
    double alpha;
};

// Strength and ratio are held at the ends of each chart and interpolated inside it. The two rows
// with 47.88 show that the unit system decides the reading: in SI it is 1.0 ksf and gives 0.398,
// while in English units it lies beyond the table and gives the last value, 0.186.
TEST(FhwaCharts, AdhesionFactorByStrengthAndPenetrationRatio) {
    const std::vector<AdhesionCase> cases = {
        {"case 1 below b 10 for any strength", ADHESION_FACTOR_CASE1, ENGLISH_UNITS, 3.0, 5, 1.0},
        {"case 1 at b 10", ADHESION_FACTOR_CASE1, ENGLISH_UNITS, 3.0, 10, 1.0},
        {"case 1 at b 20", ADHESION_FACTOR_CASE1, ENGLISH_UNITS, 2.0, 20, 0.95},
        // Y20 + (Y10 - Y20)(20 - b)/10 = 0.875 + 0.125 x 0.5
        {"case 1 between b 10 and 20", ADHESION_FACTOR_CASE1, ENGLISH_UNITS, 2.5, 15, 0.9375},
        // Y40 + (Y20 - Y40)(40 - b)/20 = 0.44 + 0.31 x 0.5
        {"case 1 between b 20 and 40", ADHESION_FACTOR_CASE1, ENGLISH_UNITS, 3.0, 30, 0.595},
        {"case 1 from b 40 up", ADHESION_FACTOR_CASE1, ENGLISH_UNITS, 1.5, 60, 0.815},
        {"case 2 at b 10", ADHESION_FACTOR_CASE2, ENGLISH_UNITS, 2.0, 10, 0.298},
        // Y10 + (b - 10)(Y20 - Y10)/10 = 0.398 + 0.5 x 0.348
        {"case 2 between b 10 and 20", ADHESION_FACTOR_CASE2, ENGLISH_UNITS, 1.0, 15, 0.572},
        {"case 2 at b 20", ADHESION_FACTOR_CASE2, ENGLISH_UNITS, 2.0, 20, 0.675},
        {"case 2 strength beyond the table", ADHESION_FACTOR_CASE2, ENGLISH_UNITS, 6.0, 25, 0.54},
        {"case 3 at b 10", ADHESION_FACTOR_CASE3, ENGLISH_UNITS, 2.0, 10, 0.688},
        // Y10 + (b - 10)(Y40 - Y10)/30 = 0.443 + 0.5 x 0.258
        {"case 3 between b 10 and 40", ADHESION_FACTOR_CASE3, ENGLISH_UNITS, 2.5, 25, 0.572},
        {"case 3 strength 4.5 from b 40 up", ADHESION_FACTOR_CASE3, ENGLISH_UNITS, 4.5, 40, 0.299},
        // Between strengths 2.0 and 2.5: (0.688 + 0.443)/2
        {"case 3 between two strengths", ADHESION_FACTOR_CASE3, ENGLISH_UNITS, 2.25, 5, 0.5655},
        {"negative strength reads the first value", ADHESION_FACTOR_CASE2, ENGLISH_UNITS, -1.0, 10, 0.7},
        {"SI 47.88 kPa reads 1.0 ksf", ADHESION_FACTOR_CASE2, SI_UNITS, 47.88, 10, 0.398},
        {"SI 95.76 kPa reads 2.0 ksf", ADHESION_FACTOR_CASE3, SI_UNITS, 95.76, 40, 0.9},
        {"English 47.88 ksf reads the last value", ADHESION_FACTOR_CASE2, ENGLISH_UNITS, 47.88, 10, 0.186},
    };
    for (const AdhesionCase& c : cases) {
        auto m = fresh_model();
        m->PILE_DATA.UNIT_SYSTEM = c.units;
        // No row expects -1, so a chart that returns without storing a factor fails its row
        // instead of passing on a leftover value.
        m->SOIL_PROFILE.ADHESION_FACTOR = -1;
        c.chart(*m, c.su, c.b);
        EXPECT_NEAR(m->SOIL_PROFILE.ADHESION_FACTOR, c.alpha, CHART_TOLERANCE) << c.name;
    }
}

// The volume picks the row and the pile type the curve. Volumes outside 0.08 to 1.9 take the
// nearest end row, with no extrapolation. The H-pile curve is checked at 0.6, 1.5 and 3.0 because
// it stays at 0.98 over that stretch.
TEST(FhwaCharts, FrictionAngleRatioByDisplacedVolumeAndPileType) {
    struct RatioCase {
        const char* name;
        double volume;
        int pile_type;
        double expected;
    };
    const std::vector<RatioCase> cases = {
        {"below the table: the 0.08 row", 0.05, H_PILE, 0.727},
        {"beyond the table: the 1.9 row", 2.5, UNIFORM_TAPER_PILE, 1.27},
        {"a grid value gives its row", 1.0, TIMBER_PILE, 0.693},
        // 0.41 + (0.46 - 0.4)/0.12 x (0.476 - 0.41)
        {"between two rows", 0.46, STEEL_PIPE_PILE, 0.443},
        {"H-pile at 0.6", 0.6, H_PILE, 0.98},
        {"H-pile at 1.5", 1.5, H_PILE, 0.98},
        {"H-pile beyond the table", 3.0, H_PILE, 0.98},
        {"precast concrete", 0.8, PRECAST_CONCRETE_PILE, 0.708},
        {"step-taper", 1.6, STEP_TAPER_PILE, 0.985},
        {"tapered monotube", 0.1, TAPERED_MONOTUBE_PILE, 0.643},
    };
    for (const RatioCase& c : cases)
        EXPECT_NEAR(FRICTION_ANGLE_RATIO(c.volume, c.pile_type), c.expected, CHART_TOLERANCE) << c.name;
}

// The types with a curve run from 1 to 7, so 0 and 8 are the nearest values outside and -1 covers
// a negative index. The volume 0.5 lies within the table, which leaves the type as the cause of
// the exception.
TEST(FhwaCharts, FrictionAngleRatioWithoutACurveForThePileTypeNeverReadsPastTheTable) {
    for (const int type : {0, 8, -1}) EXPECT_THROW(FRICTION_ANGLE_RATIO(0.5, type), CapacityExceeded) << type;
}

using KDeltaChart = double (*)(double, double);

// One reading of a K_delta chart. Each chart function stands for a single friction angle, so phi
// is not an argument; interpolation between two charts is left to the side friction calculation.
struct KDeltaCase {
    const char* name;
    KDeltaChart chart;
    // In degrees, as is the angle column of the charts.
    double taper;
    double volume;
    double expected;
};

// The taper angle is held at the first and last row of a chart, and the volume at the 0.1 and 10
// curves. Between the curves 0.1, 1 and 10 the volume is interpolated linearly, not by its
// logarithm: 0.55 lies halfway from 0.1 to 1 and gives 1.0, the mean of 0.85 and 1.15.
TEST(FhwaCharts, KDeltaByTaperAngleAndDisplacedVolume) {
    const std::vector<KDeltaCase> cases = {
        {"negative taper reads the first row", K_DELTA_PHI30, -0.5, 1.0, 1.15},
        {"volume below 0.1 reads the 0.1 curve", K_DELTA_PHI25, 0.3, 0.05, 0.922},
        {"volume 0.1 reads the 0.1 curve", K_DELTA_PHI25, 0.3, 0.1, 0.922},
        // 0.85 + (1.15 - 0.85)(0.55 - 0.1)/0.9
        {"linear in the volume between 0.1 and 1", K_DELTA_PHI30, 0.0, 0.55, 1.0},
        {"volume 1 reads the 1 curve", K_DELTA_PHI35, 0.4, 1.0, 4.66},
        // 1.75 + (2.35 - 1.75)(5.5 - 1)/9
        {"linear in the volume between 1 and 10", K_DELTA_PHI35, 0.0, 5.5, 2.05},
        {"volume from 10 up reads the 10 curve", K_DELTA_PHI40, 0.1, 20.0, 7.04},
        // Between the angles 0.2 (2.59) and 0.25 (2.98)
        {"between two taper angles", K_DELTA_PHI35, 0.225, 1.0, 2.785},
        {"beyond the last taper angle", K_DELTA_PHI40, 3.0, 0.1, 17.54},
        {"last angle of the phi 30 chart", K_DELTA_PHI30, 1.9, 10.0, 6.494},
        // At 0.125: 6.24 on the 0.1 curve, 7.176 on the 1 curve; halfway in
        // the volume between them.
        {"between angles and between curves", K_DELTA_PHI40, 0.125, 0.55, 6.708},
        {"phi 25 chart at its last row", K_DELTA_PHI25, 1.2, 0.5, 2.917},
    };
    // The tolerance is absolute. Rounding 17.54 to single precision can shift it by up to about
    // 0.95e-6, just inside 1e-6; an expected value of 32 or more could need a wider one.
    for (const KDeltaCase& c : cases) EXPECT_NEAR(c.chart(c.taper, c.volume), c.expected, CHART_TOLERANCE) << c.name;
}

// Ratio and angle are both held at the edges of the table and interpolated inside it. At phi 30
// the 1.4 column holds 1.06, so the 1.045 expected at ratio 1.3 implies 1.03 in the 1.2 column.
TEST(FhwaCharts, CorrectionFactorByRatioAndFrictionAngle) {
    struct CorrectionCase {
        const char* name;
        // The ratio delta/phi, the quantity that FRICTION_ANGLE_RATIO returns; Nordlund's rule
        // passes that result straight on to this table.
        double ratio;
        double phi;
        double expected;
    };
    const std::vector<CorrectionCase> cases = {
        {"halfway between the 1.2 and 1.4 columns", 1.3, 30, 1.045},
        {"ratio below 0.2 reads the 0.2 column", 0.1, 30, 0.58},
        {"ratio from 1.4 up reads the 1.4 column", 2.0, 30, 1.06},
        {"phi below 14 reads the first row", 0.6, 10, 0.95},
        {"phi above 45 reads the last row", 0.6, 50, 0.62},
        {"a column at a grid angle", 0.8, 42, 0.87},
        // At phi 32: 0.66 in the 0.4 column, 0.795 in the 0.6 column.
        {"between columns and between angles", 0.5, 32, 0.7275},
    };
    for (const CorrectionCase& c : cases)
        EXPECT_NEAR(KDELTA_CORRECTION_FACTOR(c.ratio, c.phi), c.expected, CHART_TOLERANCE) << c.name;
}

}  // namespace
