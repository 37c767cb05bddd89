// The clay rule of the cone methods: the interface friction angle by the
// plasticity index, the coefficient Kc and its lower bound on h/R*, the two
// report messages and their order, in both unit systems.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "capacity/cone_clay_rule.h"
#include "test_support.h"

namespace {

using namespace quvar;
using namespace quvar::testing;

const std::string PI_MESSAGE = " ERROR - NO DATA FOUND FOR PLASTIC INDEX.";
const std::string RATIO_WARNING = " WARNING - h/R SHOULD BE GREATER THAN 8.";

// A pile 50 ft embedded in 1 ft increments; a clay sub-layer i with the given
// strengths, yield stress ratio, plasticity index and stresses.
struct ClayLayer {
    double su;
    double su_remolded;
    double ysr;
    double pi;
    double sv_top;
    double sv_bottom;
};

std::unique_ptr<AnalysisModel> clay_model(int units, double outside, double inside, int i, const ClayLayer& c) {
    auto m = fresh_model();
    m->PILE_DATA.UNIT_SYSTEM = units;
    m->PILE_DATA.OUTSIDE_DIAMETER = outside;
    m->PILE_DATA.END_SECTION_ID = inside;
    m->PILE_DATA.SUBLAYER_COUNT = 60;
    SublayerTable& t = m->SUBLAYER_TABLE;
    t.SUBLAYER_SOIL_TYPE(i) = 2;
    t.SUBLAYER_SU(i) = c.su;
    t.SUBLAYER_SU_REMOLDED(i) = c.su_remolded;
    t.SUBLAYER_N_OR_YSR(i) = c.ysr;
    t.SUBLAYER_PI(i) = c.pi;
    t.SUBLAYER_SV.top(i) = c.sv_top;
    t.SUBLAYER_SV.bottom(i) = c.sv_bottom;
    return m;
}

SublayerFrictionPair rule(const AnalysisModel& m, int i, double length, double increment, std::ostream& report) {
    return CONE_CLAY_RULE(m, i, CONE_EQUIVALENT_RADIUS(m), length, increment, report);
}

TEST(ConeClayRule, InterfaceFrictionAngleByPlasticityIndex) {
    struct Case {
        double pi;
        double delta;
    };
    const std::vector<Case> cases = {
        {-1, 34},   {0, 34},     {2.5, 33},
        {5, 32},    {22.5, 23.5},                        // 24.5 - 2.5 (24.5 - 22.5) / 5
        {47.5, (f32(15.2f) + f32(14.7f)) / 2},           // 14.95 between the single-precision points
        {80, 8.5},  {100, 8.5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CLAY_INTERFACE_FRICTION_ANGLE(c.pi), c.delta, 1e-12) << "PI " << c.pi;
}

TEST(ConeClayRule, EquivalentRadiusOfTheAnnulusAndOfAFullSection) {
    auto m = fresh_model();
    m->PILE_DATA.OUTSIDE_DIAMETER = 24;
    m->PILE_DATA.END_SECTION_ID = 22.5;
    expect_relative(CONE_EQUIVALENT_RADIUS(*m), 4.1758, 1e-4);  // sqrt(0.25 (576 - 506.25))
    m->PILE_DATA.END_SECTION_ID = 0;
    EXPECT_EQ(CONE_EQUIVALENT_RADIUS(*m), 12.0);
    m->PILE_DATA.OUTSIDE_DIAMETER = 1000;
    m->PILE_DATA.END_SECTION_ID = 600;
    EXPECT_EQ(CONE_EQUIVALENT_RADIUS(*m), 400.0);  // sqrt(0.25 (1e6 - 3.6e5))
}

// D = 24 in, Di = 22.5 in, L = 50 ft, dz = 1 ft, sub-layer 41: h = 120 in,
// R* = 4.1758 in, r = 28.737; su / su_r = 2, YSR = 2, PI = 30 (delta 20):
// Kc = (2 - 0.625 log10 2) 2^0.42 28.737^-0.2 = 1.2384,
// f = 0.8 sv tan(20 deg) Kc = 0.8654 and 0.8871 ksf at 2.40 and 2.46 ksf.
TEST(ConeClayRule, WorkedExampleInEnglishUnits) {
    auto m = clay_model(ENGLISH_UNITS, 24, 22.5, 41, {2.0, 1.0, 2.0, 30, 2.40, 2.46});
    std::ostringstream report;
    const SublayerFrictionPair f = rule(*m, 41, 50, 1, report);
    expect_relative(f.top, 0.8654, 1e-4);
    expect_relative(f.bottom, 0.8871, 1e-4);
    expect_relative(f.top, 0.8654369681622436, 1e-9);
    expect_relative(f.bottom, 0.8870728923662996, 1e-9);
    EXPECT_EQ(report.str(), "");
}

// R* = 400 mm, L = 10 m: sub-layer 7 lies 4000 mm above the tip (r = 10),
// sub-layer 8 3000 mm (r = 7.5, raised to 8). St = 3, YSR = 4, PI = 15
// (delta 27): Kc = (2 - 0.625 log10 3) 4^0.42 r^-0.2 = 1.92209 at r = 10 and
// 2.00981 at r = 8; f = 0.8 sv tan(27 deg) Kc at 50 and 58 kPa.
TEST(ConeClayRule, SiUnitsTakeTheDistanceInMillimetres) {
    const ClayLayer clay = {60, 20, 4, 15, 50, 58};
    struct Case {
        int sublayer;
        double top;
        double bottom;
        std::string report;
    };
    const std::vector<Case> cases = {
        {7, 39.174116354928636, 45.44197497171722, ""},
        {8, 40.9620055257666, 47.51592640988925, crlf_lines({RATIO_WARNING})},
    };
    for (const Case& c : cases) {
        auto m = clay_model(SI_UNITS, 1000, 600, c.sublayer, clay);
        std::ostringstream report;
        const SublayerFrictionPair f = rule(*m, c.sublayer, 10, 1, report);
        expect_relative(f.top, c.top, 1e-9, "sub-layer " + std::to_string(c.sublayer));
        expect_relative(f.bottom, c.bottom, 1e-9, "sub-layer " + std::to_string(c.sublayer));
        EXPECT_EQ(report.str(), c.report) << "sub-layer " << c.sublayer;
    }
}

// D = 24 in without an inside diameter: R* = 12 in, so with L = 50 ft the top
// of sub-layer i lies 12 (51 - i) / 12 = 51 - i radii above the tip. With
// su = su_r and YSR = 1, Kc = 2 r^-0.2: 1.3195 at r = 8, 1.09856 at r = 20.
TEST(ConeClayRule, RatioBoundAndMessages) {
    struct Case {
        int sublayer;
        double pi;
        double kc;
        std::vector<std::string> lines;
    };
    const double AT_8 = 1.3195079025956151;
    const double AT_20 = 1.0985605334981936;
    const std::vector<Case> cases = {
        {43, 30, AT_8, {}},                           // exactly 8 radii: no warning
        {44, 30, AT_8, {RATIO_WARNING}},              // 7 radii above the tip
        {50, 30, AT_8, {RATIO_WARNING}},              // 1 radius above the tip
        {51, 30, AT_8, {}},                           // top at the tip
        {55, 30, AT_8, {}},                           // below the tip
        {31, 30, AT_20, {}},                          // well above the tip
        {31, -1, AT_20, {PI_MESSAGE}},                // no plasticity index: delta 34
        {44, -1, AT_8, {PI_MESSAGE, RATIO_WARNING}},  // both, the index first
    };
    for (const Case& c : cases) {
        const std::string what = "sub-layer " + std::to_string(c.sublayer) + ", PI " + std::to_string(c.pi);
        auto m = clay_model(ENGLISH_UNITS, 24, 0, c.sublayer, {1.5, 1.5, 1, c.pi, 1.0, 3.0});
        std::ostringstream report;
        const SublayerFrictionPair f = rule(*m, c.sublayer, 50, 1, report);
        const double delta = c.pi < 0 ? 34 : 20;
        const double expected = 0.8 * std::tan(delta * M_PI / 180) * c.kc;  // at sv = 1
        expect_relative(f.top, expected, 1e-6, what);
        expect_relative(f.bottom, 3 * expected, 1e-6, what);
        std::ostringstream lines;
        for (const std::string& line : c.lines) lines << crlf_lines({line});
        EXPECT_EQ(report.str(), lines.str()) << what;
    }
}

// The warning needs the top of the sub-layer more than the depth tolerance
// (ft or m) above the tip. 10.8 - 36 x 0.3 is 1.8e-15: the top of sub-layer 37
// of a 10.8 pile in increments of 0.3 lies at the tip.
TEST(ConeClayRule, TheWarningNeedsTheTopMoreThanTheToleranceAboveTheTip) {
    struct Case {
        const char* what;
        int units;
        double length;
        double increment;
        int sublayer;
        bool warned;
    };
    const std::vector<Case> cases = {
        {"a rounding error above the tip", ENGLISH_UNITS, 10.8, 0.3, 37, false},
        {"a rounding error above the tip, SI", SI_UNITS, 10.8, 0.3, 37, false},
        {"one increment above the tip", ENGLISH_UNITS, 10.8, 0.3, 36, true},
        {"within the tolerance above the tip", ENGLISH_UNITS, 50 + 5e-7, 1, 51, false},
        {"beyond the tolerance above the tip", ENGLISH_UNITS, 50 + 2e-6, 1, 51, true},
        {"beyond the tolerance above the tip, SI", SI_UNITS, 50 + 2e-6, 1, 51, true},
    };
    for (const Case& c : cases) {
        auto m = clay_model(c.units, c.units == ENGLISH_UNITS ? 24 : 600, 0, c.sublayer,
                            {1.5, 1.5, 1, 30, 1.0, 3.0});
        std::ostringstream report;
        rule(*m, c.sublayer, c.length, c.increment, report);
        EXPECT_EQ(report.str(), c.warned ? crlf_lines({RATIO_WARNING}) : "") << c.what;
    }
}

}  // namespace
