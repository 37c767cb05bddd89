// USACE side friction: K sv tan(delta) on the held stress in cohesionless
// soil, the adhesion factor in cohesive soil, both in mixed soil, the inner-wall
// friction of the soil plug, the critical depth found by the stress threshold,
// and the frame's tension and in-place cap as the method uses them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "capacity/capacity_methods.h"
#include "test_support.h"

namespace {

using namespace quvar;
using namespace quvar::testing;

// tan(0.75 x 30 degrees), the steel pipe pile in a sand of phi 30.
constexpr double TAN_22_5 = 0.41421340384585903;
// Half the perimeter of a 12 in pile in ft (or a 1000 mm pile in m) times an
// increment of 1: the force of a segment per unit of the summed end friction.
const double HALF_PERIMETER = f32(3.14159f) / 2;

const CloseCheck expect_close{1e-9};

// A vertical steel pipe pile of 12 in (English) or 1000 mm (SI), 4 ft or m
// embedded in increments of 1 (5 nodes), over 8 sub-layers of one soil: phi
// 30, K 0.8, effective stress 0.1 per unit of depth (held and unlimited
// alike), no maximum unit friction, factor on unit friction 1.
std::unique_ptr<AnalysisModel> usace_model(double soil_type, int units = ENGLISH_UNITS) {
    auto m = pile_over_unit_sublayers(units, 4, 8, 0.1);
    m->CPT_TABLE.PILE_TYPE = STEEL_PIPE_PILE;
    SublayerTable& t = m->SUBLAYER_TABLE;
    for (int i = 1; i <= 8; ++i) {
        t.SUBLAYER_SOIL_TYPE(i) = soil_type;
        t.SUBLAYER_K(i) = 0.8;
        t.SUBLAYER_PHI(i) = 30;
        m->SOIL_PROFILE.SV_LIMITED.top(i) = t.SUBLAYER_SV.top(i);
        m->SOIL_PROFILE.SV_LIMITED.bottom(i) = t.SUBLAYER_SV.bottom(i);
    }
    return m;
}

// Held stresses 1 and 2 at the top and bottom of sub-layer 1.
void held_stress_of_first_sublayer(AnalysisModel& m) {
    m.SOIL_PROFILE.SV_LIMITED.top(1) = 1;
    m.SOIL_PROFILE.SV_LIMITED.bottom(1) = 2;
}

// Cohesive sub-layers of strength su(i) each.
void clay_strengths(AnalysisModel& m, const std::vector<double>& su) {
    for (std::size_t i = 1; i <= su.size(); ++i) m.SUBLAYER_TABLE.SUBLAYER_SU(static_cast<int>(i)) = su[i - 1];
}

double friction_top(const AnalysisModel& m, int i) { return m.SUBLAYER_TABLE.SUBLAYER_UNIT_FRICTION.top(i); }
double friction_bottom(const AnalysisModel& m, int i) { return m.SUBLAYER_TABLE.SUBLAYER_UNIT_FRICTION.bottom(i); }
double plug_top(const AnalysisModel& m, int i) { return m.FRICTION_PAIRS.FRICTION_PAIR_USACE.top(i); }
double plug_bottom(const AnalysisModel& m, int i) { return m.FRICTION_PAIRS.FRICTION_PAIR_USACE.bottom(i); }

struct PileTypeCase {
    int pile_type;
    double tan_delta;  // tan(delta / 57.2958) for phi = 30
};

// Sub-layer 1 with K = 1 on held stresses 1 and 2: the friction is tan(delta)
// and twice that, on the outer and the inner wall alike.
TEST(UsaceSideFriction, InterfaceAngleByPileType) {
    const std::vector<PileTypeCase> cases = {
        {STEEL_PIPE_PILE, TAN_22_5},                    // 0.75 x 30 = 22.5
        {TIMBER_PILE, 0.5095252292413331},              // 0.9 x 30 = 27
        {PRECAST_CONCRETE_PILE, 0.5429554696348103},    // 0.95 x 30 = 28.5
        {STEP_TAPER_PILE, TAN_22_5},                    //
        {UNIFORM_TAPER_PILE, TAN_22_5},                 //
        {H_PILE, 0.49314522977676506},                  // (30 + 22.5) / 2 = 26.25
        {TAPERED_MONOTUBE_PILE, TAN_22_5},              //
        {8, TAN_22_5},                                  // any higher type
        {0, 0.46630747511726023},                       // 30 - 5 = 25
        {-1, 0.46630747511726023},                      //
    };
    for (const PileTypeCase& c : cases) {
        auto m = usace_model(SAND);
        m->CPT_TABLE.PILE_TYPE = c.pile_type;
        m->SUBLAYER_TABLE.SUBLAYER_K(1) = 1;
        held_stress_of_first_sublayer(*m);
        USACE_SKIN_FRICTION(*m);
        const std::string what = "pile type " + std::to_string(c.pile_type);
        expect_close(friction_top(*m, 1), c.tan_delta, what);
        expect_close(friction_bottom(*m, 1), 2 * c.tan_delta, what);
        expect_close(plug_top(*m, 1), c.tan_delta, what);
        expect_close(plug_bottom(*m, 1), 2 * c.tan_delta, what);
    }
}

struct CoefficientCase {
    const char* name;
    double sublayer_k;
    int api_flag;
    int loading;
    double k;
};

TEST(UsaceSideFriction, EarthPressureCoefficient) {
    const std::vector<CoefficientCase> cases = {
        {"the sub-layer's own", 0.8, 0, COMPRESSION, 0.8},
        {"none given, compression", 0, 0, COMPRESSION, 1.25},
        {"none given, tension", 0, 0, TENSION, f32(0.6f)},
        {"API selected, compression", 0.8, 1, COMPRESSION, 1.25},
        {"API selected, tension", 0.8, 1, TENSION, f32(0.6f)},
        {"API flag other than 1", 0.8, 2, COMPRESSION, 0.8},
    };
    for (const CoefficientCase& c : cases) {
        auto m = usace_model(SAND);
        m->SUBLAYER_TABLE.SUBLAYER_K(1) = c.sublayer_k;
        m->METHOD_CONTROL.METHOD_FLAGS(API_METHOD) = c.api_flag;
        m->PILE_OPTIONS.LOADING_TYPE = c.loading;
        held_stress_of_first_sublayer(*m);
        USACE_SKIN_FRICTION(*m);
        expect_close(friction_bottom(*m, 1), c.k * 2 * TAN_22_5, c.name);
    }
}

// The unlimited stress of 5 below the critical depth does not reach the
// friction; the held stress of 2 does: 0.8 x 2 x tan(22.5).
TEST(UsaceSideFriction, SandTakesTheStressHeldBelowTheCriticalDepth) {
    auto m = usace_model(SAND);
    m->SUBLAYER_TABLE.SUBLAYER_SV.top(3) = 4;
    m->SUBLAYER_TABLE.SUBLAYER_SV.bottom(3) = 5;
    m->SOIL_PROFILE.SV_LIMITED.top(3) = 2;
    m->SOIL_PROFILE.SV_LIMITED.bottom(3) = 2;
    USACE_SKIN_FRICTION(*m);
    expect_close(friction_top(*m, 3), 0.8 * 2 * TAN_22_5);
    expect_close(friction_bottom(*m, 3), 0.8 * 2 * TAN_22_5);
}

struct BatterCase {
    double batter;
    double friction;
};

// K 0.8 on a held stress of 2: s = 2 tan(22.5) = 0.82842681; battered by 0.2
// rad, 0.8 s cos 0.2 + s sin 0.2 = 0.64943 + 0.16458 = 0.81411374.
TEST(UsaceSideFriction, BatteredPileWeightsTheStressByItsBatter) {
    const std::vector<BatterCase> cases = {
        {0.2, 0.8141137406218957},
        {0.0, 0.8 * 2 * TAN_22_5},
        {-0.2, 0.8 * 2 * TAN_22_5},  // a negative batter takes the plain form
    };
    for (const BatterCase& c : cases) {
        auto m = usace_model(SAND);
        m->PILE_OPTIONS.BATTER_ANGLE = c.batter;
        held_stress_of_first_sublayer(*m);
        USACE_SKIN_FRICTION(*m);
        expect_close(friction_bottom(*m, 1), c.friction, "batter " + std::to_string(c.batter));
    }
}

struct AdhesionCase {
    int units;
    double su;
    double alpha;
};

// The same friction at both ends; the inner wall takes alpha on the remolded
// strength, here half the undisturbed one.
TEST(UsaceSideFriction, ClayAdhesionFactorByStrength) {
    const std::vector<AdhesionCase> cases = {
        {ENGLISH_UNITS, 0.4, 1.0},   {ENGLISH_UNITS, 0.5, 1.0},  {ENGLISH_UNITS, 1.0, 0.75},
        {ENGLISH_UNITS, 1.5, 0.5},   {ENGLISH_UNITS, 2.0, 0.5},  {SI_UNITS, 20, 1.0},
        {SI_UNITS, 24, 1.0},         {SI_UNITS, 48, 0.75},       {SI_UNITS, 60, 0.625},  // 1 - 0.5 x 36/48
        {SI_UNITS, 72, 0.5},         {SI_UNITS, 100, 0.5},
    };
    for (const AdhesionCase& c : cases) {
        auto m = usace_model(CLAY, c.units);
        m->SUBLAYER_TABLE.SUBLAYER_SU(2) = c.su;
        m->SUBLAYER_TABLE.SUBLAYER_SU_REMOLDED(2) = c.su / 2;
        USACE_SKIN_FRICTION(*m);
        const std::string what = (c.units == ENGLISH_UNITS ? "English su " : "SI su ") + std::to_string(c.su);
        expect_close(friction_top(*m, 2), c.alpha * c.su, what);
        expect_close(friction_bottom(*m, 2), c.alpha * c.su, what);
        expect_close(plug_top(*m, 2), c.alpha * c.su / 2, what);
        expect_close(plug_bottom(*m, 2), c.alpha * c.su / 2, what);
    }
}

struct SoilCase {
    const char* name;
    double soil_type;
    double top;
    double bottom;
    double plug_top;
    double plug_bottom;
};

// Held stresses 1 and 2, su 1.0 ksf (alpha 0.75, adhesion 0.75), remolded
// 0.4 (inner wall 0.3). Sand part: 0.8 x tan(22.5) = 0.33137 and 0.66274.
TEST(UsaceSideFriction, SoilTypeDecidesWhichPartsAdd) {
    const double sand_top = 0.8 * TAN_22_5;
    const double sand_bottom = 0.8 * 2 * TAN_22_5;
    const std::vector<SoilCase> cases = {
        {"sand: the cohesionless part", SAND, sand_top, sand_bottom, sand_top, sand_bottom},
        {"below 1 counts as sand", 0.5, sand_top, sand_bottom, sand_top, sand_bottom},
        {"clay: the cohesive part", CLAY, 0.75, 0.75, 0.3, 0.3},
        {"neither 1 nor 3: cohesive", 2.5, 0.75, 0.75, 0.3, 0.3},
        {"just above 1: cohesive", 1.0000001, 0.75, 0.75, 0.3, 0.3},
        {"silt: both parts, inner wall cohesive", SILT, sand_top + 0.75, sand_bottom + 0.75, 0.3, 0.3},
    };
    for (const SoilCase& c : cases) {
        auto m = usace_model(c.soil_type);
        held_stress_of_first_sublayer(*m);
        m->SUBLAYER_TABLE.SUBLAYER_SU(1) = 1.0;
        m->SUBLAYER_TABLE.SUBLAYER_SU_REMOLDED(1) = 0.4;
        USACE_SKIN_FRICTION(*m);
        expect_close(friction_top(*m, 1), c.top, c.name);
        expect_close(friction_bottom(*m, 1), c.bottom, c.name);
        expect_close(plug_top(*m, 1), c.plug_top, c.name);
        expect_close(plug_bottom(*m, 1), c.plug_bottom, c.name);
    }
}

struct CriticalDepthCase {
    const char* name;
    int units;
    int option;
    std::vector<double> soil_types;     // sub-layers 1 to 8
    std::vector<double> bottom_stress;  // unlimited, sub-layers 1 to 8
    double expected;
};

// The critical depth starts at 3 (as the soil profile may have set it) and
// sub-layer i has its bottom at depth i.
TEST(UsaceSideFriction, CriticalDepthWhereTheStressPassesTheThreshold) {
    const std::vector<double> sand(8, SAND);
    const std::vector<double> rising = {0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0};
    const std::vector<double> steep = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<CriticalDepthCase> cases = {
        {"3.5 ksf does not pass, 4.0 does", ENGLISH_UNITS, 1, sand, rising, 8},
        {"3.5 ksf summed with a rounding error above it does not pass", ENGLISH_UNITS, 1, sand,
         {0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.500000000000005, 4.0}, 8},
        {"more than the tolerance above 3.5 ksf passes", ENGLISH_UNITS, 1, sand,
         {0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5 + 2e-6, 4.0}, 7},
        {"the first sub-layer that passes", ENGLISH_UNITS, 1, sand, steep, 4},
        {"clay does not take part", ENGLISH_UNITS, 1, {SAND, SAND, SAND, CLAY, CLAY, CLAY, SAND, SAND}, steep, 7},
        {"mixed soil takes part", ENGLISH_UNITS, 1, {SAND, SAND, SAND, SILT, CLAY, CLAY, SAND, SAND}, steep, 4},
        {"none passes: no critical depth", ENGLISH_UNITS, 1, sand, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8}, 0},
        {"only clay passes: no critical depth", ENGLISH_UNITS, 1,
         {SAND, SAND, SAND, CLAY, CLAY, CLAY, CLAY, CLAY}, steep, 0},
        {"SI: 168 kPa does not pass", SI_UNITS, 1, sand, {100, 150, 168, 168, 168.01, 200, 250, 300}, 5},
        {"option 2 keeps the depth", ENGLISH_UNITS, 2, sand, steep, 3},
        {"option 0 keeps the depth", ENGLISH_UNITS, 0, sand, steep, 3},
    };
    for (const CriticalDepthCase& c : cases) {
        auto m = usace_model(SAND, c.units);
        m->CPT_TABLE.CRITICAL_DEPTH_OPTION = c.option;
        m->CPT_TABLE.CRITICAL_DEPTH = 3;
        for (int i = 1; i <= 8; ++i) {
            m->SUBLAYER_TABLE.SUBLAYER_SOIL_TYPE(i) = c.soil_types[i - 1];
            m->SUBLAYER_TABLE.SUBLAYER_SV.bottom(i) = c.bottom_stress[i - 1];
        }
        USACE_SKIN_FRICTION(*m);
        EXPECT_EQ(m->CPT_TABLE.CRITICAL_DEPTH, c.expected) << c.name;
    }
}

// Clay of strength 0.1 i in sub-layer i (alpha 1): node 1 takes the top of
// sub-layer 1 and node j the bottom of sub-layer j-1, 0.1, 0.1, 0.2, 0.3, 0.4.
// Maxima: node 1 0.05 (the head is never limited), node 3 0.15, node 5 0.1.
// Each segment takes the already limited value of the node above, h = P/2:
//   seg 2 = (0.1 + 0.1) h,  seg 3 = (0.1 + 0.2) h,
//   seg 4 = (0.15 + 0.3) h  (0.5 h with the unlimited node 3),
//   seg 5 = (0.3 + 0.4) h;  no limit is reached, since each has a 9999999.
// Sub-layer 4 has a factor of 0.5: the weighted sums are 0.2, 0.5, 0.725 and
// 1.425 h, the unweighted ones 0.2, 0.5, 0.95 and 1.65 h.
TEST(UsaceSideFriction, NodeFrictionIsLimitedInPlaceFromTheHeadDown) {
    auto m = usace_model(CLAY);
    clay_strengths(*m, {0.1, 0.2, 0.3, 0.4, 0.5, 0.5, 0.5, 0.5});
    SublayerTable& t = m->SUBLAYER_TABLE;
    t.SUBLAYER_FMAX(1) = 0.05;
    t.SUBLAYER_FMAX(3) = 0.15;
    t.SUBLAYER_FMAX(5) = 0.1;
    t.SUBLAYER_FRICTION_FACTOR(4) = 0.5;
    m->METHOD_RESULTS.REDUCED_RESISTANCE_OPTION = 0;
    for (int n = 1; n <= 5; ++n) m->NODE_PROFILE.NODE_LIMITED_FRICTION(n) = UNTOUCHED;
    USACE_SKIN_FRICTION(*m);

    const NodeProfile& p = m->NODE_PROFILE;
    const double h = HALF_PERIMETER;
    const std::vector<double> friction = {0.1, 0.1, 0.15, 0.3, 0.1};
    const std::vector<double> segment = {0, 0.2 * h, 0.3 * h, 0.45 * h, 0.7 * h};
    const std::vector<double> weighted = {0, 0.2 * h, 0.5 * h, 0.725 * h, 1.425 * h};
    const std::vector<double> unweighted = {0, 0.2 * h, 0.5 * h, 0.95 * h, 1.65 * h};
    for (int n = 1; n <= 5; ++n) {
        const std::string what = "node " + std::to_string(n);
        expect_close(p.NODE_DEPTH(n), n - 1, what);
        expect_close(p.NODE_UNIT_FRICTION(n), friction[n - 1], what);
        expect_close(p.NODE_SEGMENT_FORCE(n), segment[n - 1], what);
        expect_close(p.NODE_SIDE_RESISTANCE(n), weighted[n - 1], what);
        expect_close(m->METHOD_RESULTS.METHOD_SIDE_RESISTANCE(n, USACE_METHOD), unweighted[n - 1], what);
        expect_close(m->SIDE_FRICTION_WORK(USACE_METHOD).NODE_MAX_FRICTION(n), t.SUBLAYER_FMAX(n), what);
        EXPECT_EQ(p.NODE_LIMITED_FRICTION(n), UNTOUCHED) << what;
    }
}

struct SegmentCapCase {
    const char* name;
    double excess;  // of the segment force over its limit
    bool capped;
};

// Clay of 0.5 ksf everywhere (alpha 1): seg 2 = (0.5 + 0.5) h = h, and maxima
// of 0.5 - e/(2h) at nodes 1 and 2 put its limit e below it.
TEST(UsaceSideFriction, SegmentForceCappedOnlyBeyondTheTolerance) {
    const std::vector<SegmentCapCase> cases = {
        {"within 1e-6", 0.5e-6, false},
        {"beyond 1e-6", 2e-6, true},
        {"well beyond", 0.5, true},
    };
    for (const SegmentCapCase& c : cases) {
        auto m = usace_model(CLAY);
        clay_strengths(*m, std::vector<double>(8, 0.5));
        const double h = HALF_PERIMETER;
        const double maximum = 0.5 - c.excess / (2 * h);
        m->SUBLAYER_TABLE.SUBLAYER_FMAX(1) = maximum;
        m->SUBLAYER_TABLE.SUBLAYER_FMAX(2) = maximum;
        USACE_SKIN_FRICTION(*m);
        const double expected = c.capped ? 2 * maximum * h : h;
        expect_close(m->NODE_PROFILE.NODE_SEGMENT_FORCE(2), expected, c.name, 1e-12);
        expect_close(m->SIDE_FRICTION_WORK(USACE_METHOD).SEGMENT_FORCE_LIMIT(2), 2 * maximum * h, c.name, 1e-12);
    }
}

struct TensionCase {
    const char* name;
    double zero_friction_length;
    std::vector<double> friction;  // nodes 1 to 5
};

// Clay of 0.5 ksf everywhere, a tension factor of 0.5 and a maximum of 0.1 at
// the head: node 1 keeps its value, neither reduced nor limited; the nodes
// below carry 0.25, or nothing above the zero-friction length.
TEST(UsaceSideFriction, TensionFactorSparesTheHeadNode) {
    const std::vector<TensionCase> cases = {
        {"no zero-friction length", 0, {0.5, 0.25, 0.25, 0.25, 0.25}},
        {"zero friction to 1.5", 1.5, {0, 0, 0.25, 0.25, 0.25}},
    };
    for (const TensionCase& c : cases) {
        auto m = usace_model(CLAY);
        clay_strengths(*m, std::vector<double>(8, 0.5));
        m->SUBLAYER_TABLE.SUBLAYER_FMAX(1) = 0.1;
        m->PILE_OPTIONS.LOADING_TYPE = TENSION;
        m->PILE_OPTIONS.TENSION_FACTOR = 0.5;
        m->PILE_DATA.ZERO_FRICTION_LENGTH = c.zero_friction_length;
        USACE_SKIN_FRICTION(*m);
        for (int n = 1; n <= 5; ++n)
            expect_close(m->NODE_PROFILE.NODE_UNIT_FRICTION(n), c.friction[n - 1],
                         std::string(c.name) + ", node " + std::to_string(n));
    }
}

// SI clay of 48 kPa (alpha 0.75): 36 kPa at every node of a 1000 mm pile,
// whose perimeter is 3.14159 m: each segment carries 36 x 3.14159 kN.
TEST(UsaceSideFriction, SiPileTakesItsPerimeterInMetres) {
    auto m = usace_model(CLAY, SI_UNITS);
    clay_strengths(*m, std::vector<double>(8, 48));
    USACE_SKIN_FRICTION(*m);
    const NodeProfile& p = m->NODE_PROFILE;
    expect_close(p.NODE_UNIT_FRICTION(3), 36);
    expect_close(p.NODE_SEGMENT_FORCE(3), 36 * f32(3.14159f));
    expect_close(p.NODE_SIDE_RESISTANCE(5), 4 * 36 * f32(3.14159f));
}

}  // namespace
