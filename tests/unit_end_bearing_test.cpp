// Unit end bearing at the sub-layer bounds: the four charts and the rule of
// every method code in sand and in clay.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "capacity/capacity_methods.h"
#include "test_support.h"

namespace {

using namespace quvar;
using namespace quvar::testing;

const CloseCheck expect_close{1e-5};

// A 24 in pile, 50 ft embedded, in one-foot sub-layers of one soil; the
// effective stress grows by `gradient` per foot from the ground and is not
// held below a critical depth.
std::unique_ptr<AnalysisModel> layered_model(int sublayers, double soil_type, double phi, double gradient = 0.1) {
    // Sub-layer i spans i - 1 to i ft, so with the default gradient its stresses are 0.1 (i - 1)
    // at the top and 0.1 i at the bottom: sub-layer 11 has 1.0 and 1.1 ksf. The tests below rely
    // on this to write their expected values as factor times stress.
    auto m = fresh_model();
    m->PILE_DATA.UNIT_SYSTEM = ENGLISH_UNITS;
    m->PILE_DATA.OUTSIDE_DIAMETER = 24;
    m->PILE_DATA.EMBEDDED_LENGTH = 50;
    m->PILE_DATA.SUBLAYER_COUNT = sublayers;
    m->PILE_OPTIONS.CLAY_DRAINED = 1;
    SublayerTable& t = m->SUBLAYER_TABLE;
    for (int i = 1; i <= sublayers; ++i) {
        t.SUBLAYER_TOP(i) = i - 1;
        t.SUBLAYER_BOTTOM(i) = i;
        t.SUBLAYER_SOIL_TYPE(i) = soil_type;
        t.SUBLAYER_PHI(i) = phi;
        // A nonzero Nq keeps the estimate for a missing Nq out of play unless a test sets this to
        // 0.
        t.SUBLAYER_NQ(i) = 30;
        t.SUBLAYER_QMAX(i) = NO_LIMIT;
        t.SUBLAYER_SU(i) = 2;
        // The effective and the held stress start out equal, so where a test expects a stress that
        // stops growing with depth, the hold comes from the method's own rule and not from this
        // profile.
        t.SUBLAYER_SV.top(i) = m->SOIL_PROFILE.SV_LIMITED.top(i) = (i - 1) * gradient;
        t.SUBLAYER_SV.bottom(i) = m->SOIL_PROFILE.SV_LIMITED.bottom(i) = i * gradient;
    }
    return m;
}

double q_top(const AnalysisModel& m, int i) { return m.SUBLAYER_TABLE.SUBLAYER_UNIT_BEARING.top(i); }
double q_bottom(const AnalysisModel& m, int i) { return m.SUBLAYER_TABLE.SUBLAYER_UNIT_BEARING.bottom(i); }

// The results stay in the model's sub-layer table, and a missing Nq is filled in there as well. A
// second run on the same model therefore starts from what the first one left.
void run_code(AnalysisModel& m, int code) {
    m.METHOD_CONTROL.METHOD_CODE = code;
    UNIT_END_BEARING_BY_METHOD(m);
}

void expect_bearing(const AnalysisModel& m, int i, double top, double bottom) {
    expect_close(q_top(m, i), top, "top of sub-layer " + std::to_string(i));
    expect_close(q_bottom(m, i), bottom, "bottom of sub-layer " + std::to_string(i));
}

struct ChartCase {
    const char* chart;
    std::function<double(double)> lookup;
    double phi;
    double expected;
};

TEST(EndBearingCharts, ReadLinearlyAndClampAtTheirEnds) {
    // Angles beyond a chart take its end value: the USACE factor at 55 degrees is that at 50,
    // 415.1, and the FHWA factor at 48 is that at 45, 475.
    const std::vector<ChartCase> cases = {
        {"USACE", USACE_NQ_FACTOR, -1, 1.0},           {"USACE", USACE_NQ_FACTOR, 25, 15.2},
        {"USACE", USACE_NQ_FACTOR, 33, 36.5},          {"USACE", USACE_NQ_FACTOR, 50, 415.1},
        {"USACE", USACE_NQ_FACTOR, 55, 415.1},         {"FHWA Nq", FHWA_NQ_FACTOR, 10, 4.8},
        {"FHWA Nq", FHWA_NQ_FACTOR, 31.25, 36.5},      {"FHWA Nq", FHWA_NQ_FACTOR, 45, 475},
        {"FHWA Nq", FHWA_NQ_FACTOR, 48, 475},          {"FHWA limit", FHWA_TIP_LIMIT, 25, 6.66},
        {"FHWA limit", FHWA_TIP_LIMIT, 30.625, 8.955}, {"FHWA limit", FHWA_TIP_LIMIT, 43.75, 368.8},
        {"FHWA limit", FHWA_TIP_LIMIT, 45, 368.8},
    };
    for (const ChartCase& c : cases)
        expect_close(c.lookup(c.phi), c.expected, std::string(c.chart) + " at " + std::to_string(c.phi));
}

TEST(EndBearingCharts, TipCoefficientInterpolatesBetweenTheLengthColumns) {
    struct Case {
        double phi, ratio, expected;
    };
    // At 30 degrees the columns for 20, 30 and 45 diameters hold 0.58, 0.52 and 0.49. A ratio of
    // 25 gives (0.58 + 0.52) / 2 = 0.55, and 37.5 gives (0.52 + 0.49) / 2 = 0.505.
    const std::vector<Case> cases = {
        {30, 10, 0.58},                         // below 20 diameters: the first column alone
        {30, 20, 0.58},    {30, 25, 0.55},      // halfway between the columns for 20 and 30
        {30, 37.5, 0.505},                      // halfway between 30 and 45
        {30, 45, 0.49},    {30, 80, 0.49},      // the last column alone
        {42.5, 25, 0.78},  {42.5, 60, 0.78},    // the columns agree above 36.5 degrees
        {20.5, 20, 0.375}, {21.5, 20, 0.3955},  // the second row is 20.5 degrees
        {10, 20, 0.365},   {50, 50, 0.8},
    };
    for (const Case& c : cases)
        expect_close(TIP_COEF_ALPHA(c.phi, c.ratio), c.expected,
                     "phi " + std::to_string(c.phi) + ", L/D " + std::to_string(c.ratio));
}

TEST(UnitEndBearingFhwa, TipCoefficientTimesChartFactorWithTheLimitChart) {
    auto m = layered_model(40, SAND, 35);  // L/D = 25: alpha_t 0.675, N'q 64
    // Sub-layer 21 has stresses of 2.0 and 2.1, so the uncapped bearing would be 86.4 and 90.72
    // ksf; that is also below the chart limit of 107.6, which leaves the given maximum of 40 to
    // decide.
    m->SUBLAYER_TABLE.SUBLAYER_QMAX(21) = 40;
    m->SUBLAYER_TABLE.SUBLAYER_NQ(11) = 5;  // not read by this rule
    run_code(*m, 1);
    expect_bearing(*m, 11, 43.2 * 1.0, 43.2 * 1.1);
    expect_bearing(*m, 31, 2 * 53.8, 2 * 53.8);  // 43.2 x 3.0 exceeds twice the chart limit
    expect_bearing(*m, 21, 40, 40);
    // The rule takes its factor from its own chart, and a given Nq, however low, is not
    // overwritten by the estimate.
    EXPECT_EQ(m->SUBLAYER_TABLE.SUBLAYER_NQ(11), 5);
}

TEST(UnitEndBearingFhwa, SiLimitIsTheChartInKilopascals) {
    auto m = layered_model(20, SAND, 35, 10);
    m->PILE_DATA.UNIT_SYSTEM = SI_UNITS;
    m->PILE_DATA.OUTSIDE_DIAMETER = 609.6;
    // The diameter is in millimetres and the length in metres: 15.24 / 0.6096 = 25, the same ratio
    // as in the English case, so the combined factor is again 0.675 x 64 = 43.2.
    m->PILE_DATA.EMBEDDED_LENGTH = 15.24;  // L/D = 25
    run_code(*m, 1);
    expect_bearing(*m, 11, 4320, 4752);
    // The stress of 120 kPa at the top gives 43.2 x 120 = 5184 kPa, just above the limit of 5151.9
    // kPa, so both ends are capped here while sub-layer 11 is not.
    expect_bearing(*m, 13, 2 * 53.8 * 47.88, 2 * 53.8 * 47.88);
}

// USACE with the default critical depths of a 24 in pile: 21, 31 and 41 ft.
class UnitEndBearingUsace : public ::testing::Test {
protected:
    // Sixty sub-layers reach past the deepest of the three critical depths, 41 ft, with room to
    // see the stress held below it. The factor for 30 degrees is 23.
    void SetUp() override { m = layered_model(60, SAND, 30); }
    void set_phi(int from, int to, double phi) {
        for (int i = from; i <= to; ++i) m->SUBLAYER_TABLE.SUBLAYER_PHI(i) = phi;
    }
    std::unique_ptr<AnalysisModel> m;
};

TEST_F(UnitEndBearingUsace, LooseSandHoldsTheStressFromTheFirstSublayerBelowDc1) {
    // Clay in between must neither end the hold nor start a new one: sub-layer 36 would otherwise
    // carry its own stresses of 3.5 and 3.6 instead of 2.3.
    for (int i = 30; i <= 35; ++i) m->SUBLAYER_TABLE.SUBLAYER_SOIL_TYPE(i) = CLAY;
    run_code(*m, 2);
    expect_bearing(*m, 22, 23 * 2.1, 23 * 2.2);  // its top at 21 ft is not below Dc1
    expect_bearing(*m, 23, 23 * 2.2, 23 * 2.3);  // holds 2.3, which is not below its own bottom stress
    expect_bearing(*m, 24, 23 * 2.3, 23 * 2.3);
    expect_bearing(*m, 36, 23 * 2.3, 23 * 2.3);  // held through the clay above
}

TEST_F(UnitEndBearingUsace, DenseSandBetweenDc2AndDc3TakesTheMediumHoldWhichIsNone) {
    set_phi(1, 60, 38);
    run_code(*m, 2);
    // The top at 35 ft is below Dc2 but above Dc3. No medium sand has set a hold, so the stress is
    // unreduced.
    expect_bearing(*m, 36, 68 * 3.5, 68 * 3.6);
    expect_bearing(*m, 42, 68 * 4.1, 68 * 4.2);  // top at 41 ft, not below Dc3
    expect_bearing(*m, 43, 68 * 4.2, 68 * 4.3);
    expect_bearing(*m, 44, 68 * 4.3, 68 * 4.3);
}

TEST_F(UnitEndBearingUsace, DenseSandBelowMediumSandTakesTheMediumHoldUntilDc3) {
    set_phi(1, 35, 35);
    set_phi(36, 60, 38);
    run_code(*m, 2);
    // For medium sand, sub-layer 33 is the first with its top (32 ft) below Dc2 at 31 ft, and its
    // bottom stress of 3.3 becomes the hold.
    expect_bearing(*m, 34, 49.5 * 3.3, 49.5 * 3.3);
    expect_bearing(*m, 36, 68 * 3.3, 68 * 3.3);
    // The top at 42 ft is the first below Dc3. From here the dense sand holds its own 4.3 and the
    // medium hold of 3.3 no longer applies, so the bearing steps up.
    expect_bearing(*m, 43, 68 * 4.2, 68 * 4.3);
    expect_bearing(*m, 44, 68 * 4.3, 68 * 4.3);
}

TEST_F(UnitEndBearingUsace, ThirtyThreeDegreesIsLooseAndThirtySixMedium) {
    set_phi(1, 60, 33);
    run_code(*m, 2);
    expect_bearing(*m, 24, 36.5 * 2.3, 36.5 * 2.3);
    set_phi(1, 60, 36);
    run_code(*m, 2);
    // Sub-layer 24 tells the classes apart: loose sand is already held at 2.3 there, while medium
    // sand still gains stress because its critical depth is 31 ft.
    expect_bearing(*m, 24, 56 * 2.3, 56 * 2.4);
    expect_bearing(*m, 34, 56 * 3.3, 56 * 3.3);
}

TEST_F(UnitEndBearingUsace, GivenCriticalDepthServesAllThreeRules) {
    for (const int option : {1, 2}) {
        m->CPT_TABLE.CRITICAL_DEPTH_OPTION = option;
        // With a depth of 10 ft, sub-layer 12 is the first whose top lies below it, and its bottom
        // stress of 1.2 is held from there on. The default of 21 ft would leave sub-layer 13 at
        // 1.2 and 1.3.
        m->CPT_TABLE.CRITICAL_DEPTH = 10;
        run_code(*m, 2);
        expect_bearing(*m, 13, 23 * 1.2, 23 * 1.2);
    }
}

TEST_F(UnitEndBearingUsace, NoDepthFoundHoldsNothing) {
    m->CPT_TABLE.CRITICAL_DEPTH_OPTION = 1;
    // Zero means no critical depth, not one at the ground: taken literally, sub-layer 2 would set
    // a hold of 0.2 and sub-layer 40 would carry 23 x 0.2.
    m->CPT_TABLE.CRITICAL_DEPTH = 0;
    run_code(*m, 2);
    expect_bearing(*m, 40, 23 * 3.9, 23 * 4.0);
}

TEST_F(UnitEndBearingUsace, MaximumBearingAboveOneThousandthLimits) {
    m->SUBLAYER_TABLE.SUBLAYER_QMAX(5) = 10;
    m->SUBLAYER_TABLE.SUBLAYER_QMAX(6) = 0.0005;
    run_code(*m, 2);
    // The top, 23 x 0.4 = 9.2, stays under the maximum of 10, and the bottom, 11.5, is cut to it.
    // The maximum of 0.0005 in sub-layer 6 counts as none given.
    expect_bearing(*m, 5, 23 * 0.4, 10);
    expect_bearing(*m, 6, 23 * 0.5, 23 * 0.6);
}

struct LimitCase {
    int units;
    double nq;
    double expected_limit;
};

TEST(UnitEndBearingLambdaAndApi, SublayerNqTimesStressLimitedByNq) {
    const std::vector<LimitCase> cases = {
        {ENGLISH_UNITS, 30, 150}, {ENGLISH_UNITS, 10, 50}, {ENGLISH_UNITS, 5, 40},
        {ENGLISH_UNITS, 60, 250}, {SI_UNITS, 30, 7200},    {SI_UNITS, 16, 3850},
        {SI_UNITS, 10, 2400},     {SI_UNITS, 5, 1900},     {SI_UNITS, 50, 12000},
    };
    for (const int code : {3, 4})
        for (const LimitCase& c : cases) {
            auto m = layered_model(1, SAND, 35);
            m->PILE_DATA.UNIT_SYSTEM = c.units;
            SublayerTable& t = m->SUBLAYER_TABLE;
            t.SUBLAYER_NQ(1) = c.nq;
            // The stress of 1 at the top returns Nq itself, below every limit in the table, and
            // 10000 at the bottom drives the product past all of them, so one run checks both
            // factor and limit. SV_LIMITED keeps its 0 at the top, which shows that these rules
            // read the unheld stress.
            t.SUBLAYER_SV.top(1) = 1;
            t.SUBLAYER_SV.bottom(1) = 10000;
            run_code(*m, code);
            const std::string what = "code " + std::to_string(code) + ", Nq " + std::to_string(c.nq);
            expect_close(q_top(*m, 1), c.nq, what);
            expect_close(q_bottom(*m, 1), c.expected_limit, what);
        }
}

TEST(UnitEndBearingLambdaAndApi, MaximumBearingReplacesTheLimitForNq) {
    auto m = layered_model(10, SAND, 35);
    // Stresses of 0.9 and 1.0 with Nq 30 give 27 and 30 ksf. The limit of 150 that goes with this
    // Nq would not bind, so the 20 can only come from the given maximum.
    m->SUBLAYER_TABLE.SUBLAYER_QMAX(10) = 20;
    run_code(*m, 4);
    expect_bearing(*m, 10, 20, 20);
}

TEST(UnitEndBearingNq, MissingNqTakesTheApiEstimateUnderEveryCode) {
    for (const int code : {1, 2, 3, 9}) {
        auto m = layered_model(12, SAND, 30);
        m->SUBLAYER_TABLE.SUBLAYER_NQ(5) = 0;
        m->SUBLAYER_TABLE.SUBLAYER_NQ(12) = 0;
        m->SUBLAYER_TABLE.SUBLAYER_SOIL_TYPE(12) = CLAY;
        run_code(*m, code);
        // The estimate for 30 degrees is written back into the table, even under code 9, which
        // computes no bearing in sand.
        EXPECT_EQ(m->SUBLAYER_TABLE.SUBLAYER_NQ(5), 20) << "code " << code;
        EXPECT_EQ(m->SUBLAYER_TABLE.SUBLAYER_NQ(12), 0) << "clay keeps it, code " << code;
        if (code == 3) expect_bearing(*m, 5, 20 * 0.4, 20 * 0.5);
        // The 30 here is the FHWA chart factor at 30 degrees and 0.55 the tip coefficient at L/D =
        // 25; the estimate of 20 now in the table plays no part.
        if (code == 1) expect_bearing(*m, 5, 0.55 * 30 * 0.4, 0.55 * 30 * 0.5);  // its own chart
    }
}

TEST(UnitEndBearingLimits, TinyMaximumBindsOnlyTheBearingFactorRulesInSand) {
    for (int code = 1; code <= 8; ++code) {
        auto m = layered_model(11, SAND, 35);
        m->SUBLAYER_TABLE.SUBLAYER_QMAX(11) = 0.0005;
        // The cone rules need a cone resistance here: without one their bearing could be 0, which
        // would pass for a bound value in the check below.
        m->SUBLAYER_TABLE.SUBLAYER_QC(11) = 200000;
        run_code(*m, code);
        const bool bound = code == 1 || code == 3 || code == 4;
        EXPECT_EQ(q_bottom(*m, 11) <= 0.0005, bound) << "code " << code;
    }
}

// Cone rules in sand with qc = 200 ksf from the profile: the bearing as a
// share of qc.
struct ConeCase {
    const char* name;
    int code;
    int units;
    double outside, inside;
    int plug;
    double share;
};

TEST(UnitEndBearingConeRules, ShareOfTheConeResistanceBySizeAndTip) {
    // For ICP an open tip with plug 0 gets half the closed share at both sizes, and an unplugged
    // one the full qc. An inside diameter equal to the 1e-4 bound already counts as open, unlike
    // in the NGI rule below.
    const std::vector<ConeCase> cases = {
        {"ICP closed 24 in", 6, ENGLISH_UNITS, 24, 0, 0, 0.3856288},
        {"ICP open 24 in", 6, ENGLISH_UNITS, 24, 22.5, 0, 0.1928144},
        {"ICP Di at 1e-4 is open", 6, ENGLISH_UNITS, 24, f32(1e-4f), 0, 0.1928144},
        {"ICP open unplugged", 6, ENGLISH_UNITS, 24, 22.5, 2, 1.0},
        {"ICP closed 1000 mm", 6, SI_UNITS, 1000, 0, 0, 0.3},
        {"ICP open 1000 mm", 6, SI_UNITS, 1000, 900, 0, 0.15},
        {"FUGRO half inside", 7, ENGLISH_UNITS, 24, 12, 0, 162.7568 / 200},
        {"UWA open", 8, ENGLISH_UNITS, 24, 22.5, 0, 0.2739081},
        {"UWA open plugged", 8, ENGLISH_UNITS, 24, 22.5, 1, 0.3},
        {"UWA closed", 8, ENGLISH_UNITS, 24, 0, 0, 0.6},
    };
    for (const ConeCase& c : cases) {
        auto m = layered_model(5, SAND, 35);
        m->PILE_DATA.UNIT_SYSTEM = c.units;
        m->PILE_DATA.OUTSIDE_DIAMETER = c.outside;
        m->PILE_DATA.END_SECTION_ID = c.inside;
        m->PILE_OPTIONS.PLUG_CONDITION = c.plug;
        const double qc = c.units == ENGLISH_UNITS ? 200 : 10000;
        // The English table holds psf and the bearing comes out in ksf, hence 200000 against 200.
        // In SI both are in kPa.
        m->SUBLAYER_TABLE.SUBLAYER_QC(5) = c.units == ENGLISH_UNITS ? 200000 : 10000;
        run_code(*m, c.code);
        expect_close(q_top(*m, 5), c.share * qc, c.name);
        expect_close(q_bottom(*m, 5), c.share * qc, c.name);
    }
}

TEST(UnitEndBearingConeRules, NgiFromRelativeDensityAtEachEnd) {
    auto m = layered_model(1, SAND, 35);
    m->SUBLAYER_TABLE.SUBLAYER_QC(1) = 200000;
    m->SUBLAYER_TABLE.SUBLAYER_SV.bottom(1) = 1.0;
    for (const double inside : {0.0, f32(1e-4f)}) {  // at the bound itself the tip counts as closed
        m->PILE_DATA.END_SECTION_ID = inside;
        run_code(*m, 5);
        expect_bearing(*m, 1, 0, 104.0864);  // no stress at the ground: no bearing
    }
    // An open tip lowers the bearing from 104.09 to 53.61 ksf at the same cone resistance and
    // stress.
    m->PILE_DATA.END_SECTION_ID = 22.5;
    run_code(*m, 5);
    expect_bearing(*m, 1, 0, 53.60793);
    m->SUBLAYER_TABLE.SUBLAYER_QC(1) = 0;
    m->CPT_TABLE.CPT_COUNT = 0;  // and no blow count: qc is 0
    run_code(*m, 5);
    expect_bearing(*m, 1, 0, 0);
}

// An inside of 0 is a closed tip; plug 1 is plugged and 2 unplugged; drained 1 is drained and 0
// undrained.
struct ClayCase {
    int code;
    double inside;
    int plug;
    int drained;
    double expected;  // with su = 2 ksf and qc = 200 ksf
};

TEST(UnitEndBearingCohesive, NineTimesStrengthOrConeShareByTipAndDrainage) {
    // The value 18 is 9 x 2 ksf. The cone rules take a share of qc instead: 1.3 drained and 0.8
    // undrained for ICP, 0.65 and 0.4 for plugged FUGRO, 1.6 and 1.0 for unplugged UWA. A drainage
    // code of 2, or an open tip with plug 0 or 3, falls back to 18, while a closed tip ignores the
    // plug code.
    const std::vector<ClayCase> cases = {
        {1, 0, 0, 1, 18},     {2, 0, 0, 1, 18},    {3, 0, 0, 1, 18},  {4, 0, 0, 1, 18},     {5, 0, 0, 1, 18},
        {9, 0, 0, 1, 18},     {6, 0, 0, 1, 260},   {6, 0, 0, 0, 160}, {6, 0, 0, 2, 18},     {6, 0, 2, 1, 260},
        {7, 22.5, 1, 1, 130}, {7, 22.5, 1, 0, 80}, {7, 0, 1, 1, 130}, {8, 22.5, 2, 1, 320}, {8, 22.5, 2, 0, 200},
        {6, 22.5, 0, 1, 18},  {8, 22.5, 3, 0, 18},
    };
    for (const ClayCase& c : cases) {
        auto m = layered_model(3, CLAY, 0);
        m->PILE_DATA.END_SECTION_ID = c.inside;
        m->PILE_OPTIONS.PLUG_CONDITION = c.plug;
        m->PILE_OPTIONS.CLAY_DRAINED = c.drained;
        m->SUBLAYER_TABLE.SUBLAYER_QC(3) = 200000;
        run_code(*m, c.code);
        const std::string what = "code " + std::to_string(c.code) + ", Di " + std::to_string(c.inside) + ", plug " +
                                 std::to_string(c.plug) + ", drained " + std::to_string(c.drained);
        expect_close(q_top(*m, 3), c.expected, what);
        expect_close(q_bottom(*m, 3), c.expected, what);
    }
}

TEST(UnitEndBearingCohesive, AnyMaximumCapsClayUnderEveryCode) {
    for (int code = 1; code <= 9; ++code) {
        auto m = layered_model(2, CLAY, 0);
        // The same 0.0005 that USACE ignores in sand binds in clay, where there is no lower
        // threshold for a maximum.
        m->SUBLAYER_TABLE.SUBLAYER_QMAX(2) = 0.0005;
        m->SUBLAYER_TABLE.SUBLAYER_QC(2) = 200000;
        run_code(*m, code);
        expect_bearing(*m, 2, 0.0005, 0.0005);
    }
}

// Clay under UWA, unplugged and undrained, takes qc itself: it shows where
// the cone resistance comes from.
class ConeResistanceSource : public ::testing::Test {
protected:
    void SetUp() override {
        m = layered_model(6, CLAY, 0);
        m->PILE_DATA.END_SECTION_ID = 22.5;
        m->PILE_OPTIONS.PLUG_CONDITION = 2;
        m->PILE_OPTIONS.CLAY_DRAINED = 0;
        m->SUBLAYER_TABLE.SUBLAYER_N_OR_YSR(6) = 10;
        // The cone rows are filled in but CPT_COUNT is left to the tests: together with
        // SUBLAYER_QC it decides which source is used.
        CptTable& cpt = m->CPT_TABLE;
        cpt.CPT_DEPTH(1) = 0;
        cpt.CPT_QC(1) = 100000;
        cpt.CPT_DEPTH(2) = 20;
        cpt.CPT_QC(2) = 300000;
    }
    // Reruns the method on every call, so a test can change an input between two calls. The result
    // is in ksf for English units.
    double qc() {
        run_code(*m, 8);
        return q_bottom(*m, 6);
    }
    std::unique_ptr<AnalysisModel> m;
};

TEST_F(ConeResistanceSource, ProfileValueFirst) {
    m->SUBLAYER_TABLE.SUBLAYER_QC(6) = 170000;
    // The cone table is switched on too and would give 150, so 170 shows that the profile value
    // wins.
    m->CPT_TABLE.CPT_COUNT = 2;
    expect_close(qc(), 170);
}

TEST_F(ConeResistanceSource, ConeTableAtTheTopOfTheSublayer) {
    m->CPT_TABLE.CPT_COUNT = 2;
    // The bottom of the sub-layer, at 6 ft, would give 160 instead.
    expect_close(qc(), 150);  // 5 ft: a quarter of the way from 100 to 300 ksf
}

TEST_F(ConeResistanceSource, BlowCountTimesTwoPointEightAtmospheres) {
    m->CPT_TABLE.CPT_COUNT = 0;
    // An atmosphere is 2.1168 ksf here, giving about 59.3 ksf for 10 blows, and 100 kPa in SI. The
    // filled cone rows are ignored at a count of 0.
    expect_close(qc(), 2.8 * 2.1168 * 10);
    m->PILE_DATA.UNIT_SYSTEM = SI_UNITS;
    expect_close(qc(), 2800);
}

TEST_F(ConeResistanceSource, NegativeCountKeepsTheProfileValueHoweverSmall) {
    m->CPT_TABLE.CPT_COUNT = -1;
    m->SUBLAYER_TABLE.SUBLAYER_QC(6) = 5e-6;
    // 5e-6 psf comes back as 5e-9 ksf and is not replaced by the blow-count estimate, although a
    // count of 10 is given.
    expect_close(qc(), 5e-9);
}

TEST(UnitEndBearingUser, LeavesSandAsThePreviousPassLeftIt) {
    auto m = layered_model(2, SAND, 35);
    m->SUBLAYER_TABLE.SUBLAYER_SOIL_TYPE(2) = CLAY;
    // The flat index runs over the ends of the sub-layers, two values for each, so 1 to 4 covers
    // both. They must be set before the run: sand keeps 123, so the method may not clear the table
    // first, while clay is overwritten with 9 x 2 = 18.
    for (int k = 1; k <= 4; ++k) m->SUBLAYER_TABLE.SUBLAYER_UNIT_BEARING(k) = 123;
    run_code(*m, 9);
    expect_bearing(*m, 1, 123, 123);
    expect_bearing(*m, 2, 18, 18);
}

}  // namespace
