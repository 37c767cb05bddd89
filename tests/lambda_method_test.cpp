// Revised Lambda side friction: the means of stress and strength down to each
// node, lambda from the compressibility of the pile, the unit friction from the
// rise of the cumulative resistance, its limit, tension, and the weighting by
// the factor on unit friction.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "capacity/capacity_methods.h"
#include "test_support.h"

namespace {

using namespace quvar;
using namespace quvar::testing;

constexpr int LAMBDA = 3;
constexpr int SUBLAYERS = 8;

// Perimeter of the 12 in pile: 3.14159 ft (as a single-precision constant).
const double PERIMETER = f32(3.14159f);

const CloseCheck expect_close{1e-7};

void expect_nodes(const NodeArray& actual, const std::vector<double>& expected, const std::string& what,
                  double relative = 1e-7) {
    for (std::size_t n = 0; n < expected.size(); ++n)
        expect_close(actual(static_cast<long>(n) + 1), expected[n], what + " at node " + std::to_string(n + 1),
                     relative);
}

// A vertical steel pipe, 12 in outside and 11 in inside (wall area
// 0.7853975 (144 - 121) = 18.0641 in2), E = 29e6 psi, 4 ft embedded in 1 ft
// increments (5 nodes), in 8 one-foot sub-layers of clay with su = 1 ksf and an
// effective stress of 0.1 ksf per foot, no maximum unit friction, factor 1.
std::unique_ptr<AnalysisModel> lambda_model(double embedded_length = 4) {
    auto m = fresh_model();
    m->PILE_DATA.UNIT_SYSTEM = ENGLISH_UNITS;
    m->PILE_DATA.OUTSIDE_DIAMETER = 12;
    m->PILE_DATA.END_SECTION_ID = 11;
    m->PILE_DATA.EMBEDDED_LENGTH = embedded_length;
    m->PILE_DATA.LENGTH_INCREMENT = 1;
    m->PILE_DATA.SUBLAYER_COUNT = SUBLAYERS;
    m->PILE_OPTIONS.VERTICAL_INCREMENT = 1;
    m->PILE_OPTIONS.PILE_MODULUS = 29e6;
    m->PILE_OPTIONS.TENSION_FACTOR = 1;
    SublayerTable& t = m->SUBLAYER_TABLE;
    for (int i = 1; i <= SUBLAYERS; ++i) {
        t.SUBLAYER_THICKNESS(i) = 1;
        t.SUBLAYER_SOIL_TYPE(i) = CLAY;
        t.SUBLAYER_K(i) = 0.8;
        t.SUBLAYER_SU(i) = 1;
        t.SUBLAYER_FMAX(i) = NO_LIMIT;
        t.SUBLAYER_FRICTION_FACTOR(i) = 1;
        t.SUBLAYER_SV.top(i) = (i - 1) * 0.1;
        t.SUBLAYER_SV.bottom(i) = i * 0.1;
    }
    return m;
}

const NodeArray& resistance(const AnalysisModel& m) { return m.NODE_PROFILE.LAMBDA_NODE_RESISTANCE; }
const NodeArray& friction(const AnalysisModel& m) { return m.SUBLAYER_TABLE.LAMBDA_NODE_FRICTION; }

// The clay of lambda_model, by hand. At depth Z the mean stress is 0.05 Z and
// the mean strength 1 (su / sv_mean >= 0.4 below node 1, so lambda =
// 0.232 - 0.032 ln x), and x = 1000 x 3.14159 x 12 x Z^2 x 1 / (18.0641 x
// 0.1 x 29e6) = 7.19640e-4 Z^2:
//   Z = 1: x = 7.19640e-4, lambda = 0.463576, Q = 0.463576 (0.05 + 2) 3.14159 x 1 = 2.985552
//   Z = 2: x = 2.87856e-3, lambda = 0.419215, Q = 0.419215 (0.10 + 2) 3.14159 x 2 = 5.531406
//   Z = 3: x = 6.47676e-3, lambda = 0.393265, Q = 0.393265 (0.15 + 2) 3.14159 x 3 = 7.968832
//   Z = 4: x = 1.15142e-2, lambda = 0.374853, Q = 0.374853 (0.20 + 2) 3.14159 x 4 = 10.363196
// Each rise is positive and unlimited, so the resistance is Q itself and the
// unit friction the rise over 3.14159 ft2.
const std::vector<double> CLAY_RESISTANCE = {0.0, 2.985551781754252, 5.531405539263555, 7.9688317046884745,
                                             10.363196051450856};
const std::vector<double> CLAY_FRICTION = {0.0, 0.9503314147381475, 0.8103710737412331, 0.7758574713941127,
                                           0.7621504577355783};

TEST(LambdaSideFriction, ClayResistanceFromTheMeansDownToEachNode) {
    auto m = lambda_model();
    m->METHOD_RESULTS.METHOD_SIDE_RESISTANCE(1, LAMBDA) = UNTOUCHED;
    LAMBDA_SKIN_FRICTION(*m);
    const LambdaWork& w = m->LAMBDA_WORK;
    expect_nodes(w.LAMBDA_NODE_STRESS, {0.0, 0.1, 0.2, 0.3, 0.4}, "stress at the node");
    expect_nodes(w.LAMBDA_MEAN_STRESS, {0.0, 0.05, 0.1, 0.15, 0.2}, "mean stress");
    expect_nodes(w.LAMBDA_MEAN_STRENGTH, {1, 1, 1, 1, 1}, "mean strength");
    expect_nodes(w.LAMBDA_NODE_STRENGTH, {1, 1, 1, 1, 1}, "strength at the node");
    expect_close(w.LAMBDA_STRESS_INTEGRAL(3), 0.25, "stress integral of sub-layer 3");
    expect_nodes(resistance(*m), CLAY_RESISTANCE, "resistance");
    expect_nodes(friction(*m), CLAY_FRICTION, "unit friction");
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(m->METHOD_RESULTS.METHOD_SIDE_RESISTANCE(n, LAMBDA), resistance(*m)(n)) << "slot at node " << n;
        EXPECT_EQ(m->SUBLAYER_TABLE.NODE_WEIGHTED_RESISTANCE(n), resistance(*m)(n)) << "node " << n;
        EXPECT_EQ(m->SIDE_FRICTION_WORK(LAMBDA).NODE_MAX_FRICTION(n), NO_LIMIT) << "node " << n;
    }
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(m->NODE_PROFILE.NODE_DEPTH(n), n - 1.0) << "one node past the tip";
}

// Same pile and soil in SI units: the compressibility and the resistance are
// the same, in kN.
TEST(LambdaSideFriction, SiUnitsGiveTheSameResistanceInKilonewtons) {
    constexpr double FOOT = 0.3048;
    constexpr double KSF = 47.88025898033584;
    constexpr double PSI = 6.894757293168361;
    constexpr double KIP = 4.4482216152605;
    auto m = lambda_model();
    m->PILE_DATA.UNIT_SYSTEM = SI_UNITS;
    m->PILE_DATA.OUTSIDE_DIAMETER = 304.8;
    m->PILE_DATA.END_SECTION_ID = 279.4;
    m->PILE_DATA.EMBEDDED_LENGTH = 4 * FOOT;
    m->PILE_DATA.LENGTH_INCREMENT = FOOT;
    m->PILE_OPTIONS.VERTICAL_INCREMENT = FOOT;
    m->PILE_OPTIONS.PILE_MODULUS = 29e6 * PSI;
    SublayerTable& t = m->SUBLAYER_TABLE;
    for (int i = 1; i <= SUBLAYERS; ++i) {
        t.SUBLAYER_THICKNESS(i) = FOOT;
        t.SUBLAYER_SU(i) = KSF;
        t.SUBLAYER_SV.top(i) *= KSF;
        t.SUBLAYER_SV.bottom(i) *= KSF;
    }
    LAMBDA_SKIN_FRICTION(*m);
    for (int n = 1; n <= 5; ++n) {
        expect_close(resistance(*m)(n), CLAY_RESISTANCE[n - 1] * KIP, "node " + std::to_string(n), 1e-7);
        expect_close(m->NODE_PROFILE.NODE_DEPTH(n), (n - 1) * FOOT, "depth of node " + std::to_string(n), 1e-12);
    }
}

// A zero-friction length of 3 ft takes the strength of sub-layers 1 to 3:
// nodes 1 to 4 carry nothing (x = 0), and at node 5 the mean strength is
// 1 x 1 / 4 = 0.25 with the mean stress 0.2 (ratio 1.25): x = 7.19640e-4 x 16
// x 0.25 = 2.87856e-3, lambda = 0.419215, Q = 0.419215 (0.2 + 0.5) 3.14159 x 4
// = 3.687604, all of it in the segment above node 5.
TEST(LambdaSideFriction, ZeroFrictionLengthTakesTheStrengthOfTheSublayersAbove) {
    auto m = lambda_model();
    m->PILE_DATA.ZERO_FRICTION_LENGTH = 3;
    LAMBDA_SKIN_FRICTION(*m);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(m->LAMBDA_WORK.LAMBDA_LAYER_STRENGTH(i), 0.0) << "sub-layer " << i;
    EXPECT_EQ(m->LAMBDA_WORK.LAMBDA_LAYER_STRENGTH(4), 1.0);
    expect_nodes(m->LAMBDA_WORK.LAMBDA_MEAN_STRESS, {0.0, 0.05, 0.1, 0.15, 0.2}, "mean stress keeps every layer");
    expect_nodes(m->LAMBDA_WORK.LAMBDA_MEAN_STRENGTH, {0, 0, 0, 0, 0.25}, "mean strength");
    expect_nodes(resistance(*m), {0, 0, 0, 0, 3.68760369284237}, "resistance");
    expect_nodes(friction(*m), {0, 0, 0, 0, 3.68760369284237 / PERIMETER}, "unit friction");
}

// Strong clay (su = 5) in sub-layer 1 only: the mean strength falls as 5/Z,
// and the formula gives Q = 13.010413 at node 2 but only 12.493835, 12.374096
// and 12.476193 below. Every node below therefore takes the unit friction of
// node 2, 13.010413 / 3.14159 = 4.141347, and the resistance grows by
// 13.010413 per node.
TEST(LambdaSideFriction, AFallingFormulaResistanceKeepsTheFrictionOfTheNodeAbove) {
    auto m = lambda_model();
    m->SUBLAYER_TABLE.SUBLAYER_SU(1) = 5;
    for (int i = 2; i <= SUBLAYERS; ++i) m->SUBLAYER_TABLE.SUBLAYER_SU(i) = 0;
    LAMBDA_SKIN_FRICTION(*m);
    const double rise = 13.010413418782322;
    expect_nodes(resistance(*m), {0, rise, 2 * rise, 3 * rise, 4 * rise}, "resistance");
    for (int n = 3; n <= 5; ++n) EXPECT_EQ(friction(*m)(n), friction(*m)(2)) << "node " << n;
    expect_close(friction(*m)(2), rise / PERIMETER, "unit friction at node 2");
}

// A maximum unit friction of 0.5 ksf caps each rise at 1 x 3.14159 x 0.5.
TEST(LambdaSideFriction, MaximumUnitFrictionCapsEveryIncrement) {
    auto m = lambda_model();
    for (int i = 1; i <= SUBLAYERS; ++i) m->SUBLAYER_TABLE.SUBLAYER_FMAX(i) = 0.5;
    LAMBDA_SKIN_FRICTION(*m);
    const double rise = PERIMETER * 0.5;
    expect_nodes(resistance(*m), {0, rise, 2 * rise, 3 * rise, 4 * rise}, "resistance");
    expect_nodes(friction(*m), {0, 0.5, 0.5, 0.5, 0.5}, "unit friction");
}

struct BranchCase {
    const char* name;
    double su;
    double modulus;
    double lambda;
};

// Node 2 of a two-node pile in one clay sub-layer whose stress runs from 0.5
// to 1.5 ksf: the mean stress is 1 and the ratio su / sv_mean is su itself;
// Q = lambda (1 + 2 su) 3.14159, x = 7.19640e-4 su (E = 29e6 psi).
TEST(LambdaSideFriction, LambdaByStrengthRatioAndItsFloor) {
    const std::vector<BranchCase> cases = {
        // x = 2.87856e-4: 0.178 - 0.016 ln x = 0.308449
        {"ratio 0.4 as a double lies below the threshold", 0.4, 29e6, 0.30844880877976527},
        // x = 2.80660e-4: 0.178 - 0.016 ln x = 0.308854
        {"ratio 0.39", 0.39, 29e6, 0.3088538937267544},
        // x = 2.87856e-4: 0.232 - 0.032 ln x = 0.492898
        {"ratio at the threshold itself", f32(0.4f), 29e6, 0.4928976042080901},
        // E = 1 psi: x = 20869.6, 0.232 - 0.032 ln x = -0.086, raised to 0.14
        {"very large x", 1.0, 1.0, f32(0.14f)},
        // No modulus: x is infinite below the head and 0 at it, never 0 / 0
        {"modulus 0", 1.0, 0.0, f32(0.14f)},
    };
    for (const BranchCase& c : cases) {
        auto m = lambda_model(1);
        m->PILE_OPTIONS.PILE_MODULUS = c.modulus;
        for (int i = 1; i <= SUBLAYERS; ++i) {
            m->SUBLAYER_TABLE.SUBLAYER_SU(i) = c.su;
            m->SUBLAYER_TABLE.SUBLAYER_SV.top(i) = 0.5;
            m->SUBLAYER_TABLE.SUBLAYER_SV.bottom(i) = 1.5;
        }
        LAMBDA_SKIN_FRICTION(*m);
        expect_close(m->LAMBDA_WORK.LAMBDA_MEAN_STRESS(2), 1.0, c.name, 1e-15);
        EXPECT_EQ(resistance(*m)(1), 0.0) << c.name;
        expect_close(resistance(*m)(2), c.lambda * (1 + 2 * c.su) * PERIMETER, c.name);
    }
}

// Sand, phi = 30: the strength of a sub-layer is K (sv_top + sv_bottom) / 2
// tan 30. Sub-layer 1 has K = 0, used and left as 1: 1 x 0.05 x 0.577350 =
// 0.028868; sub-layer 2 has K = 0.5: 0.5 x 0.15 x 0.577350 = 0.043301.
// Node 2 (ratio 0.028868 / 0.05 = 0.577): x = 7.19640e-4 x 0.028868 =
// 2.07742e-5, lambda = 0.232 - 0.032 ln x = 0.577018, Q = 0.577018 (0.05 +
// 0.057735) 3.14159 = 0.195297. Node 3 (mean strength (0.028868 + 0.043301)
// / 2 = 0.036084 over 0.1, ratio 0.36): x = 7.19640e-4 x 4 x 0.036084 =
// 1.03871e-4, lambda = 0.178 - 0.016 ln x = 0.324758, Q = 0.324758 (0.1 +
// 0.072169) 3.14159 x 2 = 0.351312.
TEST(LambdaSideFriction, SandStrengthFromTheEarthPressureWithAZeroKTakenAsOne) {
    auto m = lambda_model();
    SublayerTable& t = m->SUBLAYER_TABLE;
    for (int i = 1; i <= SUBLAYERS; ++i) {
        t.SUBLAYER_SOIL_TYPE(i) = SAND;
        t.SUBLAYER_SU(i) = 0;
        t.SUBLAYER_PHI(i) = 30;
        t.SUBLAYER_K(i) = 0.5;
    }
    t.SUBLAYER_K(1) = 0;
    LAMBDA_SKIN_FRICTION(*m);
    EXPECT_EQ(t.SUBLAYER_K(1), 1.0);
    EXPECT_EQ(t.SUBLAYER_K(2), 0.5);
    expect_close(m->LAMBDA_WORK.LAMBDA_LAYER_STRENGTH(1), 0.02886750143179655, "strength of sub-layer 1");
    expect_close(m->LAMBDA_WORK.LAMBDA_LAYER_STRENGTH(2), 0.043301252147694834, "strength of sub-layer 2");
    expect_close(resistance(*m)(2), 0.1952969094432877, "node 2");
    expect_close(resistance(*m)(3), 0.3513123420286539, "node 3");
}

// A K of 0 becomes 1 in a clay sub-layer as well; the clay's strength is su.
TEST(LambdaSideFriction, ZeroKIsReplacedInEverySublayer) {
    auto m = lambda_model();
    m->SUBLAYER_TABLE.SUBLAYER_K(SUBLAYERS) = 0;
    LAMBDA_SKIN_FRICTION(*m);
    EXPECT_EQ(m->SUBLAYER_TABLE.SUBLAYER_K(SUBLAYERS), 1.0);
    EXPECT_EQ(m->LAMBDA_WORK.LAMBDA_LAYER_STRENGTH(SUBLAYERS), 1.0);
}

TEST(LambdaSideFriction, GivenTipAreaEqualToTheWallAreaGivesTheSameResistance) {
    auto m = lambda_model();
    m->PILE_DATA.TIP_AREA = f32(0.7853975f) * (144 - 121) / 144;
    m->PILE_DATA.END_SECTION_ID = 0;  // would give the full section if the area were computed
    LAMBDA_SKIN_FRICTION(*m);
    expect_nodes(resistance(*m), CLAY_RESISTANCE, "resistance", 1e-12);
}

// Tension with factor 0.7 on the unlimited clay: every resistance is 0.7
// times the compression value and the friction is the reduced rise over
// 3.14159 ft2.
TEST(LambdaSideFriction, TensionReducesEveryCumulativeResistance) {
    auto m = lambda_model();
    m->PILE_OPTIONS.LOADING_TYPE = TENSION;
    m->PILE_OPTIONS.TENSION_FACTOR = 0.7;
    LAMBDA_SKIN_FRICTION(*m);
    for (int n = 1; n <= 5; ++n) {
        const std::string node = "node " + std::to_string(n);
        expect_close(resistance(*m)(n), 0.7 * CLAY_RESISTANCE[n - 1], node);
        EXPECT_EQ(m->METHOD_RESULTS.METHOD_SIDE_RESISTANCE(n, LAMBDA), resistance(*m)(n)) << node;
        const double above = n == 1 ? 0.0 : 0.7 * CLAY_RESISTANCE[n - 2];
        expect_close(friction(*m)(n), (0.7 * CLAY_RESISTANCE[n - 1] - above) / PERIMETER, node);
    }
}

// Where the maximum unit friction or a falling formula governs, tension
// still takes the factor once: 0.7 x (n - 1) x 3.14159 x 0.5 under a maximum
// of 0.5 ksf (not 0.7 of a resistance above that is already reduced, which
// would level off at 0.7 / 0.3 segments), and 0.5 x (n - 1) x 13.010413 for
// the strong clay in sub-layer 1 only.
TEST(LambdaSideFriction, TensionReducesTheLimitedResistanceOnce) {
    struct Case {
        const char* name;
        double factor;
        double fmax;
        double su_first;
        double su_below;
        double rise;
    };
    const std::vector<Case> cases = {
        {"maximum unit friction 0.5", 0.7, 0.5, 1, 1, 0.7 * PERIMETER * 0.5},
        {"falling formula resistance", 0.5, NO_LIMIT, 5, 0, 0.5 * 13.010413418782322},
    };
    for (const Case& c : cases) {
        auto m = lambda_model();
        m->PILE_OPTIONS.LOADING_TYPE = TENSION;
        m->PILE_OPTIONS.TENSION_FACTOR = c.factor;
        SublayerTable& t = m->SUBLAYER_TABLE;
        t.SUBLAYER_SU(1) = c.su_first;
        for (int i = 1; i <= SUBLAYERS; ++i) t.SUBLAYER_FMAX(i) = c.fmax;
        for (int i = 2; i <= SUBLAYERS; ++i) t.SUBLAYER_SU(i) = c.su_below;
        LAMBDA_SKIN_FRICTION(*m);
        expect_nodes(resistance(*m), {0, c.rise, 2 * c.rise, 3 * c.rise, 4 * c.rise}, c.name);
        expect_nodes(friction(*m), {0, c.rise / PERIMETER, c.rise / PERIMETER, c.rise / PERIMETER, c.rise / PERIMETER},
                     c.name);
    }
}

// Under tension a reduced rise of less than 1e-7 per unit shaft area prints
// the friction of the node above: with the strength only in sub-layer 1 and a
// maximum unit friction of 0 below node 2, nodes 3 to 5 gain nothing and
// print node 2's friction, 0.5 x 13.010413 / 3.14159.
TEST(LambdaSideFriction, TensionFrictionWithoutRiseKeepsTheFrictionOfTheNodeAbove) {
    auto m = lambda_model();
    m->PILE_OPTIONS.LOADING_TYPE = TENSION;
    m->PILE_OPTIONS.TENSION_FACTOR = 0.5;
    m->SUBLAYER_TABLE.SUBLAYER_SU(1) = 5;
    for (int i = 2; i <= SUBLAYERS; ++i) m->SUBLAYER_TABLE.SUBLAYER_SU(i) = 0;
    for (int i = 3; i <= SUBLAYERS; ++i) m->SUBLAYER_TABLE.SUBLAYER_FMAX(i) = 0;
    LAMBDA_SKIN_FRICTION(*m);
    const double node_2 = 0.5 * 13.010413418782322;
    expect_nodes(resistance(*m), {0, node_2, node_2, node_2, node_2}, "resistance");
    expect_nodes(friction(*m), {0, node_2 / PERIMETER, node_2 / PERIMETER, node_2 / PERIMETER, node_2 / PERIMETER},
                 "unit friction");
}

// A factor of 0.5 in sub-layer 3 halves the rise from node 2 to node 3
// (2.545854) and no other: W = 0, 2.985552, 4.258479, 6.695905, 9.090270.
TEST(LambdaSideFriction, WeightingHalvesTheRiseAtTheNodeWhoseSublayerHasTheFactor) {
    const std::vector<double> weighted = {0.0, 2.985551781754252, 4.258478660508904, 6.695904825933823,
                                          9.090269172696205};
    for (const int option : {0, 1, 2}) {
        auto m = lambda_model();
        m->SUBLAYER_TABLE.SUBLAYER_FRICTION_FACTOR(3) = 0.5;
        m->METHOD_RESULTS.REDUCED_RESISTANCE_OPTION = option;
        LAMBDA_SKIN_FRICTION(*m);
        const std::string what = "option " + std::to_string(option);
        expect_nodes(resistance(*m), weighted, what);
        expect_nodes(m->SUBLAYER_TABLE.NODE_WEIGHTED_RESISTANCE, weighted, what);
        expect_nodes(friction(*m), CLAY_FRICTION, what + ": the friction is not weighted");
        for (int n = 1; n <= 5; ++n)
            expect_close(m->METHOD_RESULTS.METHOD_SIDE_RESISTANCE(n, LAMBDA),
                         option == 1 ? weighted[n - 1] : CLAY_RESISTANCE[n - 1], what + " slot");
    }
}

// A pile shorter than one increment has node 1 only, at the ground surface,
// where the resistance is 0; the slot of node 1 is written, no other.
TEST(LambdaSideFriction, PileShorterThanOneIncrementHasOnlyTheHeadNode) {
    auto m = lambda_model(0.5);
    m->METHOD_RESULTS.METHOD_SIDE_RESISTANCE(2, LAMBDA) = UNTOUCHED;
    LAMBDA_SKIN_FRICTION(*m);
    EXPECT_EQ(resistance(*m)(1), 0.0);
    EXPECT_EQ(friction(*m)(1), 0.0);
    EXPECT_EQ(m->METHOD_RESULTS.METHOD_SIDE_RESISTANCE(1, LAMBDA), 0.0);
    EXPECT_EQ(m->METHOD_RESULTS.METHOD_SIDE_RESISTANCE(2, LAMBDA), UNTOUCHED);
    EXPECT_EQ(m->NODE_PROFILE.NODE_DEPTH(2), 1.0);
}

}  // namespace
