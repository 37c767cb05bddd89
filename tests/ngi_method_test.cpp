// NGI side friction: the sand rule from the cone resistance with its pile
// factors, the clay rule by strength ratio and plasticity index, the friction
// kept for the inner wall, the stresses raised in the table, and the frame
// without tension factor or maximum unit friction.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "capacity/capacity_methods.h"
#include "test_support.h"

namespace {

using namespace quvar;
using namespace quvar::testing;

const CloseCheck expect_close{1e-9};

// A closed-ended steel pipe of 12 in (English) or 1000 mm (SI), 4 ft or m
// embedded in one-unit increments (5 nodes), in compression, over 8
// sub-layers of one soil. The effective stress grows by 0.1 ksf per ft or 10
// kPa per m; the sand's cone resistance is 100 ksf (given in psf) or 10000
// kPa. A small maximum unit friction and a tension factor of 0.5 are set to
// show that the method uses neither.
std::unique_ptr<AnalysisModel> ngi_model(double soil_type, int units = ENGLISH_UNITS) {
    const bool english = units == ENGLISH_UNITS;
    auto m = pile_over_unit_sublayers(units, 4, 8, english ? 0.1 : 10);
    m->PILE_OPTIONS.TENSION_FACTOR = 0.5;
    m->CPT_TABLE.PILE_TYPE = STEEL_PIPE_PILE;
    SublayerTable& t = m->SUBLAYER_TABLE;
    for (int i = 1; i <= 8; ++i) {
        t.SUBLAYER_SOIL_TYPE(i) = soil_type;
        t.SUBLAYER_QC(i) = english ? 100000 : 10000;
        t.SUBLAYER_PI(i) = 30;
        t.SUBLAYER_FMAX(i) = 0.001;
    }
    return m;
}

const PairArray<>& shaft(const AnalysisModel& m) { return m.SUBLAYER_TABLE.SUBLAYER_UNIT_FRICTION; }
const PairArray<>& inner_wall(const AnalysisModel& m) { return m.FRICTION_PAIRS.FRICTION_PAIR_NGI; }

// Sub-layer 2 of the sand model, closed-ended steel pipe in compression:
// zr = 1/4 and F_tip F_load F_mat = 1.6 x 1.3 x 1.0.
// English, bottom: sv = 0.2, pa = 2.08855; qc / (22 sqrt(sv pa)) = 100 / 14.219 =
//   7.0330, Dr = 0.4 ln 7.0330 = 0.78024, F_Dr = 2.1 x 0.68024^1.7 = 1.0908,
//   f = pa (0.2 / pa)^0.25 x 1.0908 x 0.25 x 2.08 = 0.65901.
// English, top: sv = 0.1; 100 / 10.054 = 9.9461, Dr = 0.91887, F_Dr = 1.4952,
//   f = pa (0.1 / pa)^0.25 x 1.4952 x 0.52 = 0.75958.
// SI, bottom: sv = 20; 10000 / (22 sqrt(2000)) = 10.164, Dr = 0.92754,
//   f = 210 (0.2)^0.25 x 0.82754^1.7 x 0.52 = 52.932. Top: sv = 10; 14.374,
//   Dr = 1.06617, f = 210 (0.1)^0.25 x 0.96617^1.7 x 0.52 = 57.918.
constexpr double ENGLISH_SAND_BOTTOM = 0.6590141750707101;
constexpr double ENGLISH_SAND_TOP = 0.7595838587394595;
constexpr double SI_SAND_BOTTOM = 52.93223656941186;
constexpr double SI_SAND_TOP = 57.917822869200585;
const double CLOSED_COMPRESSION = f32(1.6f) * f32(1.3f);

struct SandCase {
    const char* name;
    int units;
    double end_section_id;
    int loading;
    int pile_type;
    double embedded_length;
    double factor;  // F_tip F_load F_mat zr, over that of the model
};

TEST(NgiSideFriction, SandFactorsForTipLoadingMaterialAndRelativeDepth) {
    const double open_compression = f32(1.3f) / CLOSED_COMPRESSION;
    const std::vector<SandCase> cases = {
        {"closed, compression", ENGLISH_UNITS, 0, COMPRESSION, STEEL_PIPE_PILE, 4, 1},
        {"end section id 1e-5 still closed", ENGLISH_UNITS, f32(1e-5f), COMPRESSION, STEEL_PIPE_PILE, 4, 1},
        {"open-ended: 1.6 times less", ENGLISH_UNITS, 10, COMPRESSION, STEEL_PIPE_PILE, 4, open_compression},
        {"closed in tension loses 1.3", ENGLISH_UNITS, 0, TENSION, STEEL_PIPE_PILE, 4, 1 / f32(1.3f)},
        {"open in tension", ENGLISH_UNITS, 10, TENSION, STEEL_PIPE_PILE, 4, 1 / CLOSED_COMPRESSION},
        {"timber: 1.2", ENGLISH_UNITS, 0, COMPRESSION, TIMBER_PILE, 4, f32(1.2f)},
        {"precast concrete: 1.0 in English units", ENGLISH_UNITS, 0, COMPRESSION, PRECAST_CONCRETE_PILE, 4, 1},
        {"H-pile: 1.0", ENGLISH_UNITS, 0, COMPRESSION, H_PILE, 4, 1},
        {"twice the embedded length halves zr", ENGLISH_UNITS, 0, COMPRESSION, STEEL_PIPE_PILE, 8, 0.5},
        {"closed, compression, SI", SI_UNITS, 0, COMPRESSION, STEEL_PIPE_PILE, 4, 1},
        {"open-ended, SI", SI_UNITS, 500, COMPRESSION, STEEL_PIPE_PILE, 4, open_compression},
        {"tension, SI", SI_UNITS, 0, TENSION, STEEL_PIPE_PILE, 4, 1 / f32(1.3f)},
        {"timber, SI: 1.2", SI_UNITS, 0, COMPRESSION, TIMBER_PILE, 4, f32(1.2f)},
        {"precast concrete, SI: 1.2", SI_UNITS, 0, COMPRESSION, PRECAST_CONCRETE_PILE, 4, f32(1.2f)},
    };
    for (const SandCase& c : cases) {
        auto m = ngi_model(SAND, c.units);
        m->PILE_DATA.END_SECTION_ID = c.end_section_id;
        m->PILE_OPTIONS.LOADING_TYPE = c.loading;
        m->CPT_TABLE.PILE_TYPE = c.pile_type;
        m->PILE_DATA.EMBEDDED_LENGTH = c.embedded_length;
        NGI_SKIN_FRICTION(*m);
        const bool english = c.units == ENGLISH_UNITS;
        expect_close(shaft(*m).bottom(2), (english ? ENGLISH_SAND_BOTTOM : SI_SAND_BOTTOM) * c.factor, c.name);
        expect_close(shaft(*m).top(2), (english ? ENGLISH_SAND_TOP : SI_SAND_TOP) * c.factor, c.name);
        EXPECT_EQ(inner_wall(*m).top(2), shaft(*m).top(2)) << c.name;
        EXPECT_EQ(inner_wall(*m).bottom(2), shaft(*m).bottom(2)) << c.name;
    }
}

// Without a cone resistance (none in the profile, no cone table, blow count
// 0) Dr = 0.200001 and F_Dr = 2.1 x 0.100001^1.7 = 0.041901:
// f = pa (0.2 / pa)^0.25 x 0.041901 x 0.25 x 2.08 = 0.025315 at the bottom of sub-layer 2.
TEST(NgiSideFriction, SandWithoutConeResistanceTakesTheLowestRelativeDensity) {
    auto m = ngi_model(SAND);
    m->SUBLAYER_TABLE.SUBLAYER_QC(2) = 0;
    NGI_SKIN_FRICTION(*m);
    expect_close(shaft(*m).bottom(2), 0.02531464378627154);
}

// Sub-layer 1 begins at the ground: zero stress and zero relative depth give
// zero friction at its top, so at node 1. English units raise that top stress
// to 1e-8 in the table; SI units leave it.
TEST(NgiSideFriction, SandAtTheGroundHasNoFrictionAndEnglishUnitsRaiseTheTopStress) {
    for (int units : {ENGLISH_UNITS, SI_UNITS}) {
        auto m = ngi_model(SAND, units);
        NGI_SKIN_FRICTION(*m);
        const std::string what = units == ENGLISH_UNITS ? "English" : "SI";
        EXPECT_EQ(shaft(*m).top(1), 0.0) << what;
        EXPECT_EQ(shaft(*m).bottom(1), 0.0) << "zr is 0 through sub-layer 1, " << what;
        EXPECT_EQ(m->NODE_PROFILE.NODE_UNIT_FRICTION(1), 0.0) << what;
        EXPECT_EQ(m->SUBLAYER_TABLE.SUBLAYER_SV.top(1), units == ENGLISH_UNITS ? f32(1e-8f) : 0.0) << what;
        EXPECT_EQ(m->SUBLAYER_TABLE.SUBLAYER_SV.top(2), units == ENGLISH_UNITS ? 0.1 : 10.0) << what;
    }
}

// SI, qc 0, top stress 10 and bottom stress 100 kPa in sub-layer 2. The bottom
// raises qc to 1.01 x 22 sqrt(100 x 100) = 2222 kPa: Dr stays at 0.20001,
// f = 210 (100 / 100)^0.25 x 0.10001^1.7 x 0.25 x 2.08 = 2.1792. The top
// keeps that qc: 2222 / (22 sqrt(1000)) = 3.1939, Dr = 0.4 ln 3.1939 = 0.46450,
// f = 210 (0.1)^0.25 x 0.36450^1.7 x 0.52 = 11.043, where its own qc of 0
// would give 1.2255.
TEST(NgiSideFriction, SiRaiseOfTheConeResistanceAtTheBottomCarriesOverToTheTop) {
    auto m = ngi_model(SAND, SI_UNITS);
    SublayerTable& t = m->SUBLAYER_TABLE;
    t.SUBLAYER_QC(2) = 0;
    t.SUBLAYER_SV.top(2) = 10;
    t.SUBLAYER_SV.bottom(2) = 100;
    NGI_SKIN_FRICTION(*m);
    expect_close(shaft(*m).bottom(2), 2.1791965809603444);
    expect_close(shaft(*m).top(2), 11.0433960107997);
}

// A pile without embedded length: one node and no relative depth, so no
// friction anywhere, not a division by zero.
TEST(NgiSideFriction, PileWithoutEmbeddedLengthHasNoFriction) {
    auto m = ngi_model(SAND);
    m->PILE_DATA.EMBEDDED_LENGTH = 0;
    NGI_SKIN_FRICTION(*m);
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(shaft(*m).top(i), 0.0) << "sub-layer " << i;
        EXPECT_EQ(shaft(*m).bottom(i), 0.0) << "sub-layer " << i;
    }
    EXPECT_EQ(m->NODE_PROFILE.NODE_UNIT_FRICTION(1), 0.0);
    EXPECT_EQ(m->NODE_PROFILE.NODE_SIDE_RESISTANCE(1), 0.0);
}

struct ClayCase {
    const char* name;
    int units;
    double end_section_id;
    double bottom_stress;
    double su;
    double remolded;
    double pi;
    double shaft;
    double inner_wall;
};

// Hand computation per case, psi = su / sv:
// - psi < 0.25: f = 0.08 sv (PI - 10)^0.3; PI 30: 0.08 x 20^0.3 = 0.19652 sv;
//   PI 10 or less: PI' = 10.000001, f = 0.08 x (9.537e-7)^0.3 = 0.00125 sv.
//   The inner wall takes the same value: the rule has no strength term.
// - 0.25 <= psi <= 1, PI 30: fmin = 0.06 x 18^0.33 = 0.15574 sv, alpha_nc =
//   0.32 x 20^0.3 = 0.78607; psi 0.25: alpha = alpha_nc; psi 0.5: alpha =
//   0.78607 + 0.25 (0.5 / 0.5^0.3 - 0.78607) / 0.75 = 0.72923; psi 1: alpha = 0.5.
//   PI 12 or less: PI' = 12.000001, fmin = 0.00062 sv, alpha_nc = 0.39397, psi
//   0.5: alpha = 0.46783. PI 700: fmin = 0.06 x 688^0.33 = 0.51827 sv, above
//   0.5 su at psi 1.
// - psi > 1: alpha = 0.5 / psi^0.3, no minimum: psi 2: 0.40613; psi 1.0001: 0.49998.
// - English, open-ended: F = 0.8 + 0.2 sqrt(psi): psi 0.5: 0.94142; psi 2: 1.08284.
TEST(NgiSideFriction, ClayByStrengthRatioAndPlasticityIndex) {
    const std::vector<ClayCase> cases = {
        {"psi 0.1, PI 30", ENGLISH_UNITS, 0, 1, 0.1, 0.05, 30, 0.19651648680402, 0.19651648680402},
        {"psi 0.1, PI 5", ENGLISH_UNITS, 0, 1, 0.1, 0.05, 5, 0.001249999765486387, 0.001249999765486387},
        {"psi 0.1, PI 10", ENGLISH_UNITS, 0, 1, 0.1, 0.05, 10, 0.001249999765486387, 0.001249999765486387},
        {"su 0: psi 1e-10", ENGLISH_UNITS, 0, 1, 0, 0, 30, 0.19651648680402, 0.19651648680402},
        {"psi 0.25: alpha_nc; fmin on the inner wall", ENGLISH_UNITS, 0, 1, 0.25, 0.1, 30, 0.19651648680402,
         0.15573677741901862},
        {"psi 0.5", ENGLISH_UNITS, 0, 1, 0.5, 0.25, 30, 0.3646173510318443, 0.18230867551592214},
        {"psi 0.5, open-ended: F 0.94142", ENGLISH_UNITS, 10, 1, 0.5, 0.25, 30, 0.34325856623100515,
         0.17162928311550257},
        {"psi 0.5, open-ended, SI: F 1", SI_UNITS, 500, 100, 50, 25, 30, 36.46173510318443, 18.230867551592215},
        {"psi 0.5, PI 12", ENGLISH_UNITS, 0, 1, 0.5, 0.25, 12, 0.23391745631887734, 0.11695872815943867},
        {"psi 0.5, PI 8", ENGLISH_UNITS, 0, 1, 0.5, 0.25, 8, 0.23391745631887734, 0.11695872815943867},
        {"psi 1: alpha 0.5", ENGLISH_UNITS, 0, 1, 1, 0.5, 30, 0.5, 0.25},
        {"psi 1, PI 700: the minimum governs", ENGLISH_UNITS, 0, 1, 1, 0.5, 700, 0.5182692744646991,
         0.5182692744646991},
        {"psi 1.0001, PI 700: no minimum", ENGLISH_UNITS, 0, 1, 1.0001, 0.5, 700, 0.5000349994744266,
         0.24999250048716462},
        {"psi 2", ENGLISH_UNITS, 0, 1, 2, 1, 30, 0.8122523896446279, 0.40612619482231394},
        {"psi 2, open-ended: F 1.08284", ENGLISH_UNITS, 10, 1, 2, 1, 30, 0.8795415939229709, 0.43977079696148547},
    };
    for (const ClayCase& c : cases) {
        auto m = ngi_model(CLAY, c.units);
        m->PILE_DATA.END_SECTION_ID = c.end_section_id;
        SublayerTable& t = m->SUBLAYER_TABLE;
        t.SUBLAYER_SV.bottom(3) = c.bottom_stress;
        t.SUBLAYER_SU(3) = c.su;
        t.SUBLAYER_SU_REMOLDED(3) = c.remolded;
        t.SUBLAYER_PI(3) = c.pi;
        NGI_SKIN_FRICTION(*m);
        expect_close(shaft(*m).top(3), c.shaft, c.name);
        expect_close(shaft(*m).bottom(3), c.shaft, c.name);
        expect_close(inner_wall(*m).top(3), c.inner_wall, c.name);
        expect_close(inner_wall(*m).bottom(3), c.inner_wall, c.name);
    }
}

// A cohesive sub-layer without stress at its bottom has it raised to 1e-10 in
// the table (its top is left); with su 0 its friction is 0.19652 x 1e-10.
TEST(NgiSideFriction, ClayRaisesTheBottomStressInTheTable) {
    auto m = ngi_model(CLAY, SI_UNITS);
    SublayerTable& t = m->SUBLAYER_TABLE;
    t.SUBLAYER_SV.bottom(1) = 0;
    NGI_SKIN_FRICTION(*m);
    EXPECT_EQ(t.SUBLAYER_SV.bottom(1), f32(1e-10f));
    EXPECT_EQ(t.SUBLAYER_SV.top(1), 0.0);
    expect_close(shaft(*m).top(1), 0.19651648680402 * f32(1e-10f), "", 1e-6);
}

// Clay of psi 0.5 and PI 30 throughout (f = 0.36462) under tension: no
// tension factor, no maximum, so the side resistance at node n is
// (n - 1) x 3.14159 x 1 ft x f, and the limited friction is the unit friction.
TEST(NgiSideFriction, FrameRunsWithoutTensionFactorOrMaximum) {
    auto m = ngi_model(CLAY);
    m->PILE_OPTIONS.LOADING_TYPE = TENSION;
    for (int i = 1; i <= 8; ++i) {
        m->SUBLAYER_TABLE.SUBLAYER_SV.bottom(i) = 1;
        m->SUBLAYER_TABLE.SUBLAYER_SU(i) = 0.5;
    }
    for (int n = 1; n <= 5; ++n) m->METHOD_RESULTS.METHOD_SIDE_RESISTANCE(n, ICP_METHOD) = UNTOUCHED;
    NGI_SKIN_FRICTION(*m);
    const double f = 0.3646173510318443;
    const NodeProfile& p = m->NODE_PROFILE;
    for (int n = 1; n <= 5; ++n) {
        const std::string what = "node " + std::to_string(n);
        expect_close(p.NODE_UNIT_FRICTION(n), f, what);
        EXPECT_EQ(p.NODE_LIMITED_FRICTION(n), p.NODE_UNIT_FRICTION(n)) << what;
        expect_close(p.NODE_SIDE_RESISTANCE(n), (n - 1) * f32(3.14159f) * f, what);
        expect_close(m->METHOD_RESULTS.METHOD_SIDE_RESISTANCE(n, NGI_METHOD), (n - 1) * f32(3.14159f) * f, what);
        EXPECT_EQ(m->METHOD_RESULTS.METHOD_SIDE_RESISTANCE(n, ICP_METHOD), UNTOUCHED) << what;
    }
}

// A layered profile, sand over clay: node 3, at the bottom of sub-layer 2,
// takes the sand's bottom value and node 4 the clay's; the segment from node 3
// to node 4 carries their mean over 3.14159 ft2 per ft.
TEST(NgiSideFriction, SandOverClayMeetAtTheNodes) {
    auto m = ngi_model(SAND);
    SublayerTable& t = m->SUBLAYER_TABLE;
    for (int i = 3; i <= 8; ++i) {
        t.SUBLAYER_SOIL_TYPE(i) = CLAY;
        t.SUBLAYER_SV.bottom(i) = 1;
        t.SUBLAYER_SU(i) = 0.5;
    }
    NGI_SKIN_FRICTION(*m);
    const NodeProfile& p = m->NODE_PROFILE;
    expect_close(p.NODE_UNIT_FRICTION(3), ENGLISH_SAND_BOTTOM);
    expect_close(p.NODE_UNIT_FRICTION(4), 0.3646173510318443);
    expect_close(p.NODE_SEGMENT_FORCE(4), (ENGLISH_SAND_BOTTOM + 0.3646173510318443) * f32(3.14159f) / 2);
}

}  // namespace
