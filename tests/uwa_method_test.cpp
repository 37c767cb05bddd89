// UWA side friction: the installation stress with the effective area ratio
// and the bound on the distance to the tip in diameters, the dilation term by
// the stress at each end, the tension factor of the formulas, the clay rule in
// cohesive sub-layers, and the frame as the method uses it (no cap, no tension
// factor at the nodes, slot 9).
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

const CloseCheck expect_close{1e-6};

// The worked pile of the cone methods over 55 sub-layers of sand with
// phi = 35: the top of sub-layer 41 lies 10 ft = 5 D above the tip.
std::unique_ptr<AnalysisModel> uwa_model(const UnitScale& u = ENGLISH) {
    auto m = cone_method_pile(u, 55);
    for (int i = 1; i <= 55; ++i) m->SUBLAYER_TABLE.SUBLAYER_PHI(i) = 35;
    return m;
}

void run_uwa(AnalysisModel& m) {
    std::ostringstream report;
    UWA_SKIN_FRICTION(m, report);
    EXPECT_EQ(report.str(), "") << "sand writes no report line";
}

void expect_pair(const AnalysisModel& m, int i, double top, double bottom, const std::string& what) {
    expect_friction_pair(m, m.FRICTION_PAIRS.FRICTION_PAIR_UWA, i, top, bottom, what, expect_close);
}

// qc = 200 ksf, tan(30 degrees); f = (src + dsrd) tan 30, times 0.75 in
// tension, with src = 0.03 qc Ar_eff^0.3 / sqrt(max(2, h / D)),
// qc1N = (qc / pa) / sqrt(max(1e-7, sv / pa)), G = 185 qc / qc1N^0.75 and
// dsrd = G x 0.0031496 in / D.
// - Open, sub-layer 41: Di = 0.5715 m, IFR = (0.5715 / 1.5)^0.2 = 0.82449,
//   Ar_eff = 1 - 0.82449 (22.5 / 24)^2 = 0.27535, Ar_eff^0.3 = 0.67915,
//   src = 0.03 x 200 x 0.67915 / sqrt 5 = 1.8224 ksf.
// - Closed (Di = 0): IFR = 0, Ar_eff = 1, src = 6 / sqrt 5 = 2.6833 ksf.
// - Di = 60 in = 1.524 m, D = 72 in: IFR = 1, Ar_eff = 1 - (60 / 72)^2 =
//   0.30556; h / D = 1.67 is raised to 2: src = 6 x 0.30556^0.3 / sqrt 2 =
//   2.9728 ksf.
// - Closed 24 in, sv = pa at both ends: sub-layer 47 lies 2 D above the tip,
//   48 only 1.5 D, 51 at the tip and 53 below it; all take h / D = 2,
//   src = 4.2426, qc1N = 95.76, G = 1209.1, dsrd = 0.15862, f = 2.54107.
// - Ground surface: the normalised stress at the top is raised to 1e-7, so
//   qc1N = 95.76 / sqrt(1e-7), G = 2.868 and dsrd = 0.00038 ksf; h / D = 25.
TEST(UwaSideFriction, SandByAreaRatioAndDistanceToTheTip) {
    const std::vector<ConeSandCase> cases = {
        {"open", 41, 0, 24, 22.5, 2.40, 2.46, 1.148614650367091, 1.1495121730447981},
        {"open, tension", 41, TENSION, 24, 22.5, 2.40, 2.46, 0.8614609877753183, 0.8621341297835986},
        {"closed", 41, 0, 24, 0, 2.40, 2.46, 1.6456721242059258, 1.646569646883633},
        {"closed, tension", 41, TENSION, 24, 0, 2.40, 2.46, 0.75 * 1.6456721242059258,
         0.75 * 1.646569646883633},
        {"inside diameter above 1.5 m", 41, 0, 72, 60, 2.40, 2.46, 1.7484965332924205, 1.7487957075183231},
        {"2 D above the tip", 47, 0, 24, 0, PA, PA, 2.541068088680641, 2.541068088680641},
        {"1.5 D above the tip", 48, 0, 24, 0, PA, PA, 2.541068088680641, 2.541068088680641},
        {"at the tip", 51, 0, 24, 0, PA, PA, 2.541068088680641, 2.541068088680641},
        {"below the tip", 53, 0, 24, 0, PA, PA, 2.541068088680641, 2.541068088680641},
        {"below the tip, tension", 53, TENSION, 24, 0, PA, PA, 0.75 * 2.541068088680641,
         0.75 * 2.541068088680641},
        {"ground surface", 1, 0, 24, 22.5, 0, 0.06, 0.47074633242277847, 0.4947206383348808},
    };
    for (const ConeSandCase& c : cases) {
        auto m = uwa_model();
        apply_sand_case(*m, c);
        run_uwa(*m);
        expect_pair(*m, c.sublayer, c.top, c.bottom, c.name);
    }
}

// The same pile and soil in SI (D = 609.6 mm, Di = 571.5 mm, qc and stresses
// times 47.88): the same IFR, Ar_eff and h / D, so the friction is the
// English one in kPa.
TEST(UwaSideFriction, SiGivesTheEnglishFrictionInKpa) {
    for (int loading : {0, TENSION}) {
        auto english = uwa_model(ENGLISH);
        auto si = uwa_model(SI);
        english->PILE_OPTIONS.LOADING_TYPE = si->PILE_OPTIONS.LOADING_TYPE = loading;
        run_uwa(*english);
        run_uwa(*si);
        for (int i : {1, 41, 50, 53}) {
            const std::string what = "sub-layer " + std::to_string(i) + ", loading " + std::to_string(loading);
            expect_pair(*si, i, 47.88 * english->SUBLAYER_TABLE.SUBLAYER_UNIT_FRICTION.top(i),
                        47.88 * english->SUBLAYER_TABLE.SUBLAYER_UNIT_FRICTION.bottom(i), what);
        }
    }
}

// Without cone data, profile qc or blow count the cone resistance is zero:
// no installation stress and no shear modulus, so no friction (the normalised
// cone resistance is zero as well, and the modulus must not become 0 / 0).
TEST(UwaSideFriction, SandWithoutConeResistanceHasNoFriction) {
    for (int units : {ENGLISH_UNITS, SI_UNITS}) {
        auto m = uwa_model(units == ENGLISH_UNITS ? ENGLISH : SI);
        m->SUBLAYER_TABLE.SUBLAYER_QC(20) = 0;
        m->SUBLAYER_TABLE.SUBLAYER_N_OR_YSR(20) = 0;
        run_uwa(*m);
        expect_pair(*m, 20, 0, 0, "units " + std::to_string(units));
        EXPECT_EQ(m->NODE_PROFILE.NODE_UNIT_FRICTION(21), 0.0);
    }
}

// Sub-layer 41 of clay (PI 30, delta 20, r = 120 / 4.1758 = 28.737):
// Kc = (2 - 0.625 log10 2) x 2^0.42 x r^-0.2 = 1.23842, f = 0.8 x sv x tan 20
// x Kc = 0.86544 at 2.40 ksf and 0.88707 at 2.46 ksf, under compression and
// tension alike. Sub-layer 49 (2 ft above the tip, r = 5.75) has no
// plasticity index: both lines of the clay rule, the plasticity index first.
TEST(UwaSideFriction, ClayTakesTheClayRuleInBothLoadings) {
    for (int loading : {0, TENSION}) {
        auto m = uwa_model();
        m->PILE_OPTIONS.LOADING_TYPE = loading;
        make_clay(*m, 41, 30);
        make_clay(*m, 49, -1);
        std::ostringstream report;
        UWA_SKIN_FRICTION(*m, report);
        const std::string what = "loading " + std::to_string(loading);
        expect_pair(*m, 41, 0.8654369595780201, 0.8870728835674705, what);
        EXPECT_EQ(report.str(), crlf_lines({" ERROR - NO DATA FOUND FOR PLASTIC INDEX.",
                                            " WARNING - h/R SHOULD BE GREATER THAN 8."}))
            << what;
    }
}

// No cap and no tension factor at the nodes: the limited friction equals the
// unit friction although every sub-layer carries a tiny maximum and the
// tension factor is 0.5; node n takes the bottom value of sub-layer n - 1; the
// cumulative resistance fills slot 9 and no other.
TEST(UwaSideFriction, FrameWithoutCapOrTensionFactorIntoSlotNine) {
    auto m = uwa_model();
    m->PILE_OPTIONS.LOADING_TYPE = TENSION;
    m->PILE_OPTIONS.TENSION_FACTOR = 0.5;
    m->METHOD_RESULTS.REDUCED_RESISTANCE_OPTION = 0;
    for (int n = 1; n <= 51; ++n) m->METHOD_RESULTS.METHOD_SIDE_RESISTANCE(n, FUGRO_METHOD) = UNTOUCHED;
    run_uwa(*m);
    expect_cone_frame_nodes(*m, UWA_METHOD, FUGRO_METHOD);
    expect_close(m->NODE_PROFILE.NODE_UNIT_FRICTION(42), 0.8621341297835986,
                 "bottom of sub-layer 41 in tension, unreduced");
}

}  // namespace
