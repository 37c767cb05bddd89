// FUGRO side friction: the sand formulas with their short-distance factor and
// tension form, the clay rule in cohesive sub-layers with its report lines,
// and the frame as the method uses it (no cap, no tension factor, slot 8).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "capacity/capacity_methods.h"
#include "test_support.h"

namespace {

using namespace quvar;
using namespace quvar::testing;

constexpr double PA = 2.088554620742798;
// The equivalent radius sqrt(0.25 (24^2 - 22.5^2)) of the open-ended pile.
constexpr double EQUIVALENT_RADIUS = 4.175823272122517;

const CloseCheck expect_close{1e-6};

// The worked pile of the cone methods over 55 sub-layers of sand: the top of
// sub-layer 41 lies 10 ft above the tip.
std::unique_ptr<AnalysisModel> fugro_model(const UnitScale& u = ENGLISH) { return cone_method_pile(u, 55); }

void run_fugro(AnalysisModel& m) {
    std::ostringstream report;
    FUGRO_SKIN_FRICTION(m, report);
    EXPECT_EQ(report.str(), "") << "sand writes no report line";
}

void expect_pair(const AnalysisModel& m, int i, double top, double bottom, const std::string& what) {
    expect_friction_pair(m, m.FRICTION_PAIRS.FRICTION_PAIR_FUGRO, i, top, bottom, what, expect_close);
}

// qc = 200 ksf throughout; r = h / R*.
// - Sub-layer 41, h = 120 in, r = 28.737: 0.08 x 200 x (2.40 / pa)^0.05 x
//   r^-0.9 = 0.78441; in tension 0.045 x 200 x (2.40 / pa)^0.15 x r^-0.85 =
//   0.52921.
// - Sub-layer 50, h = 12 in, r = 2.8737: the compression form times r / 4;
//   the tension form at the ratio 4.
// - Closed pile of 24 in: R* = 12 in, sub-layer 47 has h = 48 in and r = 4
//   exactly, where both compression forms give 0.08 x 200 x 4^-0.9 = 4.59479
//   (sv = pa); tension 0.045 x 200 x 4^-0.85 = 2.77007.
// - At and below the tip (sub-layers 51 and 53) h = 1e-5 in: 0.02 x 200 x
//   r^0.1 with r = 1e-5 / 4.1758 gives 1.09644 (sv = pa); tension at the
//   ratio 4, 2.77007.
// - The ground surface, sv_top = 0: the top value is 0 in both forms.
TEST(FugroSideFriction, SandByTheDistanceToTheTip) {
    const std::vector<ConeSandCase> cases = {
        {"10 ft above the tip", 41, 0, 24, 22.5, 2.40, 2.46, 0.7844098358021416, 0.7853788903006063},
        {"10 ft above the tip, tension", 41, TENSION, 24, 22.5, 2.40, 2.46, 0.5292051411932253,
         0.5311688943427236},
        {"1 ft above the tip", 50, 0, 24, 22.5, 2.40, 2.46, 4.47633081839962, 4.481860846604518},
        {"1 ft above the tip, tension", 50, TENSION, 24, 22.5, 2.40, 2.46, 2.8284358122479443,
         2.8389314580799785},
        {"ratio exactly 4", 47, 0, 24, 0, PA, PA, 4.5947934199881395, 4.5947934199881395},
        {"ratio exactly 4, tension", 47, TENSION, 24, 0, PA, PA, 2.7700749300260616, 2.7700749300260616},
        {"at the tip", 51, 0, 24, 22.5, PA, PA, 1.0964422957585138, 1.0964422957585138},
        {"below the tip", 53, 0, 24, 22.5, PA, PA, 1.0964422957585138, 1.0964422957585138},
        {"below the tip, tension", 53, TENSION, 24, 22.5, PA, PA, 2.7700749300260616, 2.7700749300260616},
        {"ground surface", 1, 0, 24, 22.5, 0, PA, 0, 0.08 * 200 * std::pow(600 / EQUIVALENT_RADIUS, -0.9)},
        {"ground surface, tension", 1, TENSION, 24, 22.5, 0, PA, 0,
         0.045 * 200 * std::pow(600 / EQUIVALENT_RADIUS, -0.85)},
    };
    for (const ConeSandCase& c : cases) {
        auto m = fugro_model();
        apply_sand_case(*m, c);
        run_fugro(*m);
        expect_pair(*m, c.sublayer, c.top, c.bottom, c.name);
    }
}

// The same pile and soil in SI: the ratio h / R* is the same, the friction
// scales with qc (kPa) and the stress ratio is against 100 kPa. (At and below
// the tip the distance is raised to 1e-5 in the unit of each system, 1e-5 in
// against 1e-5 mm, so there the two systems differ.)
TEST(FugroSideFriction, SiGivesTheEnglishFrictionInKpa) {
    for (int loading : {0, TENSION}) {
        auto english = fugro_model(ENGLISH);
        auto si = fugro_model(SI);
        english->PILE_OPTIONS.LOADING_TYPE = si->PILE_OPTIONS.LOADING_TYPE = loading;
        run_fugro(*english);
        run_fugro(*si);
        for (int i : {2, 41, 50}) {
            const std::string what = "sub-layer " + std::to_string(i) + ", loading " + std::to_string(loading);
            expect_pair(*si, i, 47.88 * english->SUBLAYER_TABLE.SUBLAYER_UNIT_FRICTION.top(i),
                        47.88 * english->SUBLAYER_TABLE.SUBLAYER_UNIT_FRICTION.bottom(i), what);
        }
    }
}

// D = 1000 mm, closed (R* = 500 mm), 10 m embedded; sub-layer 6 lies 5 m =
// 5000 mm above the tip, r = 10; qc = 10000 kPa and sv = 100 kPa:
// 0.08 x 10000 x 10^-0.9 = 100.714 kPa; in tension 0.045 x 10000 x 10^-0.85
// = 63.564 kPa.
TEST(FugroSideFriction, SiSandInMillimetresAndKpa) {
    for (int loading : {0, TENSION}) {
        auto m = fresh_model();
        m->PILE_DATA.UNIT_SYSTEM = SI_UNITS;
        m->PILE_DATA.OUTSIDE_DIAMETER = 1000;
        m->PILE_DATA.EMBEDDED_LENGTH = 10;
        m->PILE_DATA.LENGTH_INCREMENT = 1;
        m->PILE_OPTIONS.VERTICAL_INCREMENT = 1;
        m->PILE_OPTIONS.LOADING_TYPE = loading;
        m->PILE_DATA.SUBLAYER_COUNT = 12;
        for (int i = 1; i <= 12; ++i) {
            m->SUBLAYER_TABLE.SUBLAYER_THICKNESS(i) = 1;
            m->SUBLAYER_TABLE.SUBLAYER_SOIL_TYPE(i) = SAND;
            m->SUBLAYER_TABLE.SUBLAYER_QC(i) = 10000;
            set_stresses(*m, i, 100, 100);
        }
        run_fugro(*m);
        const double expected = loading == TENSION ? 63.56418950802395 : 100.71403294353338;
        expect_pair(*m, 6, expected, expected, loading == TENSION ? "tension" : "compression");
    }
}

// Sub-layer 41 of clay (PI 30, delta 20, r = 28.737): Kc = (2 - 0.625
// log10 2) x 2^0.42 x r^-0.2 = 1.23842, f = 0.8 x sv x tan 20 x Kc = 0.86544
// at 2.40 ksf and 0.88707 at 2.46 ksf, under compression and tension alike.
TEST(FugroSideFriction, ClayTakesTheClayRuleInBothLoadings) {
    for (int loading : {0, TENSION}) {
        auto m = fugro_model();
        m->PILE_OPTIONS.LOADING_TYPE = loading;
        make_clay(*m, 41, 30);
        run_fugro(*m);
        expect_pair(*m, 41, 0.8654369595780201, 0.8870728835674705, "loading " + std::to_string(loading));
    }
}

// Clay with no plasticity index 6 ft above the tip (h / R* = 17.2), clay with
// none 2 ft above it (h / R* = 5.75, below 8) and clay below the tip: each
// line once per sub-layer, in sub-layer order, the plasticity index first.
TEST(FugroSideFriction, ClayWritesTheClayRuleLinesInSubLayerOrder) {
    auto m = fugro_model();
    make_clay(*m, 45, -1);
    make_clay(*m, 49, -1);
    make_clay(*m, 52, 10);
    std::ostringstream report;
    FUGRO_SKIN_FRICTION(*m, report);
    EXPECT_EQ(report.str(), crlf_lines({" ERROR - NO DATA FOUND FOR PLASTIC INDEX.",
                                        " ERROR - NO DATA FOUND FOR PLASTIC INDEX.",
                                        " WARNING - h/R SHOULD BE GREATER THAN 8."}));
}

// No cap and no tension factor at the nodes: the limited friction equals the
// unit friction although every sub-layer carries a tiny maximum and the
// tension factor is 0.5; node n takes the bottom value of sub-layer n - 1; the
// cumulative resistance fills slot 8 and no other.
TEST(FugroSideFriction, FrameWithoutCapOrTensionFactorIntoSlotEight) {
    auto m = fugro_model();
    m->PILE_OPTIONS.LOADING_TYPE = TENSION;
    m->PILE_OPTIONS.TENSION_FACTOR = 0.5;
    m->METHOD_RESULTS.REDUCED_RESISTANCE_OPTION = 0;
    for (int n = 1; n <= 51; ++n) m->METHOD_RESULTS.METHOD_SIDE_RESISTANCE(n, UWA_METHOD) = UNTOUCHED;
    run_fugro(*m);
    expect_cone_frame_nodes(*m, FUGRO_METHOD, UWA_METHOD);
    expect_close(m->NODE_PROFILE.NODE_UNIT_FRICTION(42), 0.5311688943427236,
                 "bottom of sub-layer 41 in tension, unreduced");
}

}  // namespace
