// API RP-2A side friction: the alpha rule in clay, the earth-pressure rule
// with its limiting friction in sand, the estimated maximum unit friction of
// sands marked 9999, and the frame's tension and cap as the method uses them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "capacity/capacity_methods.h"
#include "test_support.h"

namespace {

using namespace quvar;
using namespace quvar::testing;

constexpr double MARKER = 9999.0;
constexpr int API = 4;

const CloseCheck expect_close{1e-6};

// A vertical pile of 12 in (English) or 1000 mm (SI), 4 ft or m embedded in
// one-unit increments (5 nodes), over 8 sub-layers of one soil with K = 0.8
// and an effective stress of 0.1 per unit of depth, no maximum unit friction.
std::unique_ptr<AnalysisModel> api_model(double soil_type, int units = ENGLISH_UNITS) {
    auto m = pile_over_unit_sublayers(units, 4, 8, 0.1);
    SublayerTable& t = m->SUBLAYER_TABLE;
    for (int i = 1; i <= 8; ++i) {
        t.SUBLAYER_SOIL_TYPE(i) = soil_type;
        t.SUBLAYER_K(i) = 0.8;
        t.SUBLAYER_PHI(i) = 30;
    }
    return m;
}

// Clay whose unit friction is the same in every sub-layer: su = 3 over a
// bottom stress of 6 gives psi = 0.5 and alpha = 0.5 / sqrt(0.5).
constexpr double UNIFORM_CLAY_FRICTION = 2.1213203435596424;

void uniform_clay(AnalysisModel& m, double su = 3, double bottom_stress = 6) {
    for (int i = 1; i <= m.PILE_DATA.SUBLAYER_COUNT; ++i) {
        m.SUBLAYER_TABLE.SUBLAYER_SU(i) = su;
        m.SUBLAYER_TABLE.SUBLAYER_SV.bottom(i) = bottom_stress;
    }
}

double friction_top(const AnalysisModel& m, int i) { return m.SUBLAYER_TABLE.SUBLAYER_UNIT_FRICTION.top(i); }
double friction_bottom(const AnalysisModel& m, int i) { return m.SUBLAYER_TABLE.SUBLAYER_UNIT_FRICTION.bottom(i); }

struct AlphaCase {
    double su;
    double bottom_stress;
    double alpha;
};

TEST(ApiSideFriction, ClayAlphaFromTheStrengthRatio) {
    const std::vector<AlphaCase> cases = {
        {0.32, 2, 1.0},                                 // psi 0.16: capped at 1
        {0.5, 2, 1.0},                                  // psi 0.25
        {1, 2, 0.7071067811865476},                     // psi 0.5, square-root branch
        {2, 2, 0.5},                                    // psi 1
        {2.0002, 2, 0.5 / std::pow(1.0001, 0.25)},      // just above 1: quarter power, continuous
        {16, 1, 0.25},                                  // psi 16
    };
    for (const AlphaCase& c : cases) {
        auto m = api_model(CLAY);
        m->SUBLAYER_TABLE.SUBLAYER_SU(2) = c.su;
        m->SUBLAYER_TABLE.SUBLAYER_SV.bottom(2) = c.bottom_stress;
        API_SKIN_FRICTION(*m);
        const std::string what = "su " + std::to_string(c.su) + " over " + std::to_string(c.bottom_stress);
        // One value through the sub-layer, whatever the stress at its top.
        expect_close(friction_top(*m, 2), c.alpha * c.su, what, 1e-12);
        expect_close(friction_bottom(*m, 2), c.alpha * c.su, what, 1e-12);
    }
}

TEST(ApiSideFriction, ClayWithoutStrengthOrStressHasNoFrictionAndARaisedStress) {
    auto m = api_model(CLAY);
    m->SUBLAYER_TABLE.SUBLAYER_SU(1) = 0;
    m->SUBLAYER_TABLE.SUBLAYER_SV.bottom(1) = 0;
    API_SKIN_FRICTION(*m);
    EXPECT_EQ(m->SUBLAYER_TABLE.SUBLAYER_SV.bottom(1), f32(1e-10f));
    EXPECT_EQ(friction_top(*m, 1), 0.0);
    EXPECT_EQ(friction_bottom(*m, 1), 0.0);
    EXPECT_EQ(m->NODE_PROFILE.NODE_UNIT_FRICTION(1), 0.0);
}

struct SandCase {
    const char* name;
    int units;
    double phi;
    double k;
    double bottom_stress;
    double expected_bottom;
};

// The bottom of sub-layer 1, whose top lies at the ground surface.
TEST(ApiSideFriction, SandFrictionUpToTheLimitingValue) {
    const std::vector<SandCase> cases = {
        {"K sv tan(delta)", ENGLISH_UNITS, 30, 0.8, 0.5, 0.18652306},
        {"delta 15: 1.0 ksf", ENGLISH_UNITS, 20, 10, 10, 1.0},
        {"delta 22.5: between the chart points", ENGLISH_UNITS, 27.5, 5, 10, 1.55},
        {"delta 40: 2.4 ksf", ENGLISH_UNITS, 45, 5, 10, 2.4},
        {"K sv tan(delta), SI", SI_UNITS, 30, 0.8, 50, 18.652306},
        {"delta 15, SI: 47.8 kPa", SI_UNITS, 20, 10, 500, 47.8},
        {"delta 40, SI: 2.4 x 47.8 kPa", SI_UNITS, 45, 5, 500, 114.72},
    };
    for (const SandCase& c : cases) {
        auto m = api_model(SAND, c.units);
        SublayerTable& t = m->SUBLAYER_TABLE;
        t.SUBLAYER_PHI(1) = c.phi;
        t.SUBLAYER_K(1) = c.k;
        t.SUBLAYER_SV.bottom(1) = c.bottom_stress;
        API_SKIN_FRICTION(*m);
        expect_close(friction_bottom(*m, 1), c.expected_bottom, c.name);
        EXPECT_EQ(friction_top(*m, 1), 0.0) << c.name;
        EXPECT_EQ(m->NODE_PROFILE.NODE_UNIT_FRICTION(1), 0.0) << "no friction at the ground surface, " << c.name;
    }
}

struct DefaultCase {
    const char* name;
    int units;
    double soil_type;
    double phi;
    double fmax;
    double expected_fmax;
};

TEST(ApiSideFriction, EstimatedMaximumFrictionOfSandsMarked9999) {
    const std::vector<DefaultCase> cases = {
        {"phi 20", ENGLISH_UNITS, SAND, 20, MARKER, 1.0},
        {"phi 22.5", ENGLISH_UNITS, SAND, 22.5, MARKER, 1.2},
        {"phi 32.5", ENGLISH_UNITS, SAND, 32.5, MARKER, 1.85},
        {"phi 40", ENGLISH_UNITS, SAND, 40, MARKER, 2.4},
        {"phi 45", ENGLISH_UNITS, SAND, 45, MARKER, 2.4},
        {"phi 20, SI", SI_UNITS, SAND, 20, MARKER, 47.8},
        {"phi 32.5, SI", SI_UNITS, SAND, 32.5, MARKER, 89.3},
        {"phi 37.5, SI", SI_UNITS, SAND, 37.5, MARKER, 105.15},
        {"phi 45, SI", SI_UNITS, SAND, 45, MARKER, 114.8},
        {"clay keeps the marker", ENGLISH_UNITS, CLAY, 30, MARKER, MARKER},
        {"silt keeps the marker", SI_UNITS, SILT, 30, MARKER, MARKER},
        {"a soil type that is not exactly 1", SI_UNITS, 1.0000005, 30, MARKER, MARKER},
        {"a given maximum", ENGLISH_UNITS, SAND, 30, 1.5, 1.5},
        {"no limit", ENGLISH_UNITS, SAND, 30, NO_LIMIT, NO_LIMIT},
        {"close to the marker", ENGLISH_UNITS, SAND, 30, 9999.0001, 9999.0001},
    };
    for (const DefaultCase& c : cases) {
        auto m = api_model(SAND, c.units);
        SublayerTable& t = m->SUBLAYER_TABLE;
        t.SUBLAYER_SOIL_TYPE(2) = c.soil_type;
        t.SUBLAYER_SU(2) = 1;
        t.SUBLAYER_PHI(2) = c.phi;
        t.SUBLAYER_FMAX(2) = c.fmax;
        API_SKIN_FRICTION(*m);
        expect_close(t.SUBLAYER_FMAX(2), c.expected_fmax, c.name);
        expect_close(m->SIDE_FRICTION_WORK(API).NODE_MAX_FRICTION(2), c.expected_fmax, c.name);
    }
}

TEST(ApiSideFriction, OnlySubLayersThatBeginAtANodeTakeTheEstimate) {
    auto m = api_model(SAND);
    SublayerTable& t = m->SUBLAYER_TABLE;
    t.SUBLAYER_FMAX(5) = MARKER;  // begins at node 5, the tip
    t.SUBLAYER_FMAX(6) = MARKER;  // below the tip
    API_SKIN_FRICTION(*m);
    expect_close(t.SUBLAYER_FMAX(5), 1.7);
    EXPECT_EQ(t.SUBLAYER_FMAX(6), MARKER);
}

TEST(ApiSideFriction, MaximumLimitsTheShownFrictionAndCapsTheSegments) {
    auto m = api_model(CLAY);
    uniform_clay(*m);
    for (int i = 1; i <= 8; ++i) m->SUBLAYER_TABLE.SUBLAYER_FMAX(i) = 1.5;
    m->METHOD_RESULTS.REDUCED_RESISTANCE_OPTION = 0;
    for (int n = 1; n <= 5; ++n) m->METHOD_RESULTS.METHOD_SIDE_RESISTANCE(n, 6) = UNTOUCHED;
    API_SKIN_FRICTION(*m);
    const NodeProfile& p = m->NODE_PROFILE;
    const double h = f32(3.14159f) / 2;
    for (int n = 1; n <= 5; ++n) {
        const std::string what = "node " + std::to_string(n);
        expect_close(p.NODE_UNIT_FRICTION(n), UNIFORM_CLAY_FRICTION, what);
        EXPECT_EQ(p.NODE_LIMITED_FRICTION(n), 1.5) << what;
        expect_close(m->METHOD_RESULTS.METHOD_SIDE_RESISTANCE(n, API), n == 1 ? 0.0 : (n - 1) * 3 * h, what);
        expect_close(p.NODE_SIDE_RESISTANCE(n), (n - 1) * 3 * h, what);
        EXPECT_EQ(m->METHOD_RESULTS.METHOD_SIDE_RESISTANCE(n, 6), UNTOUCHED) << "another method's column";
    }
}

TEST(ApiSideFriction, WithoutALimitNoSegmentIsCapped) {
    auto m = api_model(CLAY);
    uniform_clay(*m);
    API_SKIN_FRICTION(*m);
    const NodeProfile& p = m->NODE_PROFILE;
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(p.NODE_LIMITED_FRICTION(n), p.NODE_UNIT_FRICTION(n));
    expect_close(p.NODE_SEGMENT_FORCE(3), UNIFORM_CLAY_FRICTION * f32(3.14159f));
}

// Under tension every node, the head included, takes the factor before the
// maximum applies: 0.7 x 2.1213 = 1.4849 stays below the maximum of 1.6.
TEST(ApiSideFriction, TensionReducesEveryNodeBeforeTheMaximumApplies) {
    auto m = api_model(CLAY);
    uniform_clay(*m);
    for (int i = 1; i <= 8; ++i) m->SUBLAYER_TABLE.SUBLAYER_FMAX(i) = 1.6;
    m->PILE_OPTIONS.LOADING_TYPE = 1;
    m->PILE_OPTIONS.TENSION_FACTOR = 0.7;
    API_SKIN_FRICTION(*m);
    const NodeProfile& p = m->NODE_PROFILE;
    const double reduced = 0.7 * UNIFORM_CLAY_FRICTION;
    for (int n = 1; n <= 5; ++n) {
        expect_close(p.NODE_UNIT_FRICTION(n), reduced, "node " + std::to_string(n));
        expect_close(p.NODE_LIMITED_FRICTION(n), reduced, "node " + std::to_string(n));
    }
    expect_close(p.NODE_SIDE_RESISTANCE(5), 4 * reduced * f32(3.14159f));
}

// A 1000 mm pile: the perimeter is 3.14159 m, stresses in kPa.
TEST(ApiSideFriction, SiPileTakesItsPerimeterInMetres) {
    auto m = api_model(CLAY, SI_UNITS);
    uniform_clay(*m, 60, 120);
    API_SKIN_FRICTION(*m);
    expect_close(m->NODE_PROFILE.NODE_UNIT_FRICTION(2), 20 * UNIFORM_CLAY_FRICTION);
    expect_close(m->NODE_PROFILE.NODE_SEGMENT_FORCE(2), 20 * UNIFORM_CLAY_FRICTION * f32(3.14159f));
}

}  // namespace
