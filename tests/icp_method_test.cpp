// ICP/MTD side friction: the sand formulas in compression and tension, the
// bounds on the distance to the tip, the ground-surface sub-layer, SI units,
// the clay rule in cohesive sub-layers, the kept inner-wall pairs and the
// frame without tension factor or cap.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "capacity/capacity_methods.h"
#include "test_support.h"

namespace {

using namespace quvar;
using namespace quvar::testing;

constexpr int SUBLAYERS = 60;
constexpr double PA_ENGLISH = 2.088554620742798;

// The worked pile of the cone methods in English units over 60 sub-layers of
// sand with phi = 35, with a tension factor of 0.5 that the method does not
// take.
std::unique_ptr<AnalysisModel> icp_model(int loading = COMPRESSION) {
    auto m = cone_method_pile(ENGLISH, SUBLAYERS);
    m->PILE_OPTIONS.LOADING_TYPE = loading;
    m->PILE_OPTIONS.TENSION_FACTOR = 0.5;
    for (int i = 1; i <= SUBLAYERS; ++i) m->SUBLAYER_TABLE.SUBLAYER_PHI(i) = 35;
    return m;
}

double top(const AnalysisModel& m, int i) { return m.SUBLAYER_TABLE.SUBLAYER_UNIT_FRICTION.top(i); }
double bottom(const AnalysisModel& m, int i) { return m.SUBLAYER_TABLE.SUBLAYER_UNIT_FRICTION.bottom(i); }

struct PairCase {
    const char* name;
    int loading;
    double top;
    double bottom;
};

// Sub-layer 41: h = 120 in, R* = 4.1758 in, r = 28.737, A = r^-0.38 = 0.27912;
// eta = 200 / sqrt(2.46 pa) = 88.235, G = 200 / (0.0203 + 0.00125 eta
// - 1.216e-6 eta^2) = 1651.17 ksf, dsrd = 2 G 0.02 mm / 12 in = 0.21669 ksf;
// src = 0.029 200 (sv / pa)^0.13 A; f = (src + dsrd) tan 30 deg in
// compression, (0.8 src + dsrd) 0.9 tan 30 deg in tension.
TEST(IcpSideFriction, WorkedSandSublayer) {
    const std::vector<PairCase> cases = {
        {"compression", COMPRESSION, 1.0768221801221924, 1.0798821378515997},
        {"tension", TENSION, 0.7978308977207308, 0.8000340672603699},
    };
    for (const PairCase& c : cases) {
        auto m = icp_model(c.loading);
        std::ostringstream report;
        ICP_SKIN_FRICTION(*m, report);
        expect_relative(top(*m, 41), c.top, 1e-9, c.name);
        expect_relative(bottom(*m, 41), c.bottom, 1e-9, c.name);
        EXPECT_EQ(report.str(), "") << c.name;
    }
    auto m = icp_model(COMPRESSION);
    std::ostringstream report;
    ICP_SKIN_FRICTION(*m, report);
    expect_relative(top(*m, 41), 1.0768, 1e-4);  // the rounded values of the method's example
    expect_relative(bottom(*m, 41), 1.0799, 1e-4);
}

// Sub-layers 49 (r = 24 / 4.1758 = 5.75), 51 (top at the tip, h raised to
// 1e-5 in) and 56 (below the tip) all take r = 8, A = 8^-0.38 = 0.45376.
// With sv = pa at both ends: eta = 200 / pa = 95.760, G = 1552.20 ksf,
// dsrd = 0.20370 ksf, src = 0.029 200 A = 2.63180 ksf;
// compression (2.63180 + 0.20370) tan 30 deg = 1.63708 ksf,
// tension (0.8 2.63180 + 0.20370) 0.9 tan 30 deg = 1.19987 ksf.
TEST(IcpSideFriction, SandNearAndBelowTheTipTakesEightRadii) {
    const std::vector<PairCase> cases = {
        {"compression", COMPRESSION, 1.637079695442178, 1.637079695442178},
        {"tension", TENSION, 1.1998665737907592, 1.1998665737907592},
    };
    for (const PairCase& c : cases) {
        auto m = icp_model(c.loading);
        for (int i : {49, 51, 56}) set_stresses(*m, i, PA_ENGLISH, PA_ENGLISH);
        std::ostringstream report;
        ICP_SKIN_FRICTION(*m, report);
        for (int i : {49, 51, 56}) {
            const std::string what = std::string(c.name) + ", sub-layer " + std::to_string(i);
            expect_relative(top(*m, i), c.top, 1e-9, what);
            expect_relative(bottom(*m, i), c.bottom, 1e-9, what);
        }
    }
}

// Sub-layer 1 at the ground surface: sv_top = 0 makes src_top = 0, so the
// top value is the dilation term alone. dsrd = 2 G dr / R with R = 12 in for
// either section; eta = 200 / sqrt(0.06 pa) = 564.98, G = 591.06 ksf,
// dsrd = 0.077567 ksf, dsrd tan 30 deg = 0.044783 ksf. At the bottom the
// ratio r = 600 / R* (R* = 12: A = 0.226147; R* = 4.1758: A = 0.151420).
TEST(IcpSideFriction, GroundSurfaceSublayerAndTheOpenEndFactor) {
    struct Case {
        const char* name;
        double inside;
        int loading;
        double top;
        double bottom;
    };
    const std::vector<Case> cases = {
        {"closed, compression", 0, COMPRESSION, 0.04478326732494409, 0.5221347658090422},
        {"closed, tension: no factor 0.9", 0, TENSION, 0.04478326732494409, 0.4266644718026959},
        {"open, compression", 22.5, COMPRESSION, 0.04478326732494409, 0.36440140806546295},
        {"open, tension: 0.9 at both ends", 22.5, TENSION, 0.04030493952473339, 0.27042999819080527},
    };
    for (const Case& c : cases) {
        auto m = icp_model(c.loading);
        m->PILE_DATA.END_SECTION_ID = c.inside;
        std::ostringstream report;
        ICP_SKIN_FRICTION(*m, report);
        expect_relative(top(*m, 1), c.top, 1e-9, c.name);
        expect_relative(bottom(*m, 1), c.bottom, 1e-9, c.name);
    }
}

// SI: D = 1000 mm, solid (R* = R = 500 mm), L = 10 m; sub-layer 3 lies
// 8000 mm above the tip, r = 16, A = 16^-0.38 = 0.348686. No cone data: qc =
// blow count 20 x 280 kPa = 5600 kPa; sv 40 and 60 kPa, phi = 32, pa = 100:
// eta = 5600 / sqrt(6000) = 72.296, G = 53684.1 kPa, dsrd = 2 G 0.02 / 500 =
// 4.29473 kPa; compression (src + dsrd) tan 27 deg, tension (0.8 src + dsrd).
TEST(IcpSideFriction, SiUnitsWithTheConeResistanceFromTheBlowCount) {
    const std::vector<PairCase> cases = {
        {"compression", COMPRESSION, 27.800886554221048, 29.187153778514983},
        {"tension", TENSION, 22.678363821992566, 23.78737761795331},
    };
    for (const PairCase& c : cases) {
        auto m = icp_model(c.loading);
        m->PILE_DATA.UNIT_SYSTEM = SI_UNITS;
        m->PILE_DATA.OUTSIDE_DIAMETER = 1000;
        m->PILE_DATA.END_SECTION_ID = 0;
        m->PILE_DATA.EMBEDDED_LENGTH = 10;
        SublayerTable& t = m->SUBLAYER_TABLE;
        t.SUBLAYER_QC(3) = 0;
        t.SUBLAYER_N_OR_YSR(3) = 20;
        t.SUBLAYER_PHI(3) = 32;
        t.SUBLAYER_SV.top(3) = 40;
        t.SUBLAYER_SV.bottom(3) = 60;
        std::ostringstream report;
        ICP_SKIN_FRICTION(*m, report);
        expect_relative(top(*m, 3), c.top, 1e-9, c.name);
        expect_relative(bottom(*m, 3), c.bottom, 1e-9, c.name);
    }
}

// A clay sub-layer 41 (su / su_r = 2, YSR = 2, PI = 30) takes the clay rule:
// 0.8654 and 0.8871 ksf, whatever the loading, and no message (28.7 radii
// above the tip). The messages of clay sub-layers 49 (5.75 radii above the
// tip), 50 (no plasticity index, 2.87 radii) and 53 (no plasticity index,
// below the tip: no warning) follow in sub-layer order.
TEST(IcpSideFriction, ClaySublayersTakeTheClayRuleInBothLoadings) {
    for (int loading : {COMPRESSION, TENSION}) {
        auto m = icp_model(loading);
        make_clay(*m, 41, 30);
        make_clay(*m, 49, 30);
        make_clay(*m, 50, -1);
        make_clay(*m, 53, -1);
        std::ostringstream report;
        ICP_SKIN_FRICTION(*m, report);
        const std::string what = loading == TENSION ? "tension" : "compression";
        expect_relative(top(*m, 41), 0.8654369681622436, 1e-9, what);
        expect_relative(bottom(*m, 41), 0.8870728923662996, 1e-9, what);
        EXPECT_EQ(report.str(), crlf_lines({" WARNING - h/R SHOULD BE GREATER THAN 8.",
                                            " ERROR - NO DATA FOUND FOR PLASTIC INDEX.",
                                            " WARNING - h/R SHOULD BE GREATER THAN 8.",
                                            " ERROR - NO DATA FOUND FOR PLASTIC INDEX."}))
            << what;
    }
}

// The pairs stay as the inner-wall friction; the nodes carry them without
// the tension factor (0.5 here) or the maximum (0.01 here): node i >= 2 takes
// the bottom of sub-layer i - 1, and each segment (f(j-1) + f(j)) dz P / 2
// with P = 3.14159 x 2 ft goes into slot 7.
TEST(IcpSideFriction, KeptPairsAndTheFrameWithoutFactorOrCap) {
    auto m = icp_model(TENSION);
    make_clay(*m, 20, 30);
    std::ostringstream report;
    ICP_SKIN_FRICTION(*m, report);
    for (int i = 1; i <= SUBLAYERS; ++i) {
        EXPECT_EQ(m->FRICTION_PAIRS.FRICTION_PAIR_ICP.top(i), top(*m, i)) << i;
        EXPECT_EQ(m->FRICTION_PAIRS.FRICTION_PAIR_ICP.bottom(i), bottom(*m, i)) << i;
    }
    const NodeProfile& n = m->NODE_PROFILE;
    EXPECT_EQ(n.NODE_UNIT_FRICTION(1), top(*m, 1));
    const double perimeter = f32(3.14159f) * 24 / f32(12.0f);
    double cumulative = 0;
    for (int j = 2; j <= 51; ++j) {
        EXPECT_NEAR(n.NODE_UNIT_FRICTION(j), bottom(*m, j - 1), 1e-12) << j;
        EXPECT_EQ(n.NODE_LIMITED_FRICTION(j), n.NODE_UNIT_FRICTION(j)) << j;
        cumulative += (n.NODE_UNIT_FRICTION(j - 1) + n.NODE_UNIT_FRICTION(j)) * perimeter / 2;
    }
    expect_relative(m->METHOD_RESULTS.METHOD_SIDE_RESISTANCE(51, ICP_METHOD), cumulative, 1e-12);
    expect_relative(n.NODE_SIDE_RESISTANCE(51), cumulative, 1e-12);
}

}  // namespace
