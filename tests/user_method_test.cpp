// User-specified unit load transfer: the end bearing on the tip area and the
// cumulative side resistance from the user's unit values of the sub-layer
// that holds each node, the factor on unit friction of the sub-layer that
// begins at the node, and nothing else of the side-friction frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "capacity/capacity_methods.h"
#include "test_support.h"

namespace {

using namespace quvar;
using namespace quvar::testing;

constexpr int SUBLAYERS = 8;

const CloseCheck expect_close{1e-12};

// A vertical pipe of 24 in outside, 22 in inside, 4 ft embedded in 1 ft
// increments (5 nodes) over 8 one-foot sub-layers whose user unit friction is
// 0.1 i ksf and user unit end bearing 10 + i ksf in sub-layer i, factor 1.
std::unique_ptr<AnalysisModel> user_model(int units = ENGLISH_UNITS) {
    auto m = fresh_model();
    m->PILE_DATA.UNIT_SYSTEM = units;
    m->PILE_DATA.OUTSIDE_DIAMETER = 24;
    m->PILE_DATA.END_SECTION_ID = 22;
    m->PILE_DATA.EMBEDDED_LENGTH = 4;
    m->PILE_DATA.LENGTH_INCREMENT = 1;
    m->PILE_DATA.SUBLAYER_COUNT = SUBLAYERS;
    m->PILE_OPTIONS.VERTICAL_INCREMENT = 1;
    m->PILE_OPTIONS.TENSION_FACTOR = 1;
    SublayerTable& t = m->SUBLAYER_TABLE;
    for (int i = 1; i <= SUBLAYERS; ++i) {
        t.SUBLAYER_THICKNESS(i) = 1;
        t.SUBLAYER_USER_FRICTION(i) = 0.1 * i;
        t.SUBLAYER_USER_BEARING(i) = 10 + i;
        t.SUBLAYER_FRICTION_FACTOR(i) = 1;
        t.SUBLAYER_FMAX(i) = NO_LIMIT;
    }
    return m;
}

const NodeArray& resistance(const AnalysisModel& m) { return m.NODE_PROFILE.USER_NODE_RESISTANCE; }
const NodeArray& end_bearing(const AnalysisModel& m) { return m.NODE_PROFILE.USER_NODE_END_BEARING; }

// The segment force of the 24 in pile per foot along the pile and ksf of
// friction: 3.14159 x 2 ft.
const double SEGMENT_PER_KSF = f32(3.14159f) * 2;
// Full section 0.7853975 x 2^2 ft2.
const double FULL_AREA = f32(0.7853975f) * 4;

struct AreaCase {
    const char* name;
    int units;
    double tip_area;
    int plug_condition;
    double expected_area;
};

TEST(UserUnitTransfer, TipAreaGivenOrFromThePlugCondition) {
    const std::vector<AreaCase> cases = {
        {"given area", ENGLISH_UNITS, 0.5, UNPLUGGED, 0.5},
        {"an area below 1e-4 is not given", ENGLISH_UNITS, 5e-5, 0, FULL_AREA},
        {"unplugged: annulus", ENGLISH_UNITS, 0, UNPLUGGED, f32(0.7853975f) * (576 - 484) / 144},
        {"plug decided by the computation: full section", ENGLISH_UNITS, 0, 0, FULL_AREA},
        {"plugged: full section", ENGLISH_UNITS, 0, PLUGGED, FULL_AREA},
        {"SI unplugged: annulus", SI_UNITS, 0, UNPLUGGED, f32(0.7853975f) * (360000 - 302500) / 1000000},
        {"SI full section", SI_UNITS, 0, PLUGGED, f32(0.7853975f) * 0.6 * 0.6},
    };
    for (const AreaCase& c : cases) {
        auto m = user_model(c.units);
        if (c.units == SI_UNITS) {
            m->PILE_DATA.OUTSIDE_DIAMETER = 600;
            m->PILE_DATA.END_SECTION_ID = 550;
        }
        m->PILE_DATA.TIP_AREA = c.tip_area;
        m->PILE_OPTIONS.PLUG_CONDITION = c.plug_condition;
        USER_UNIT_TRANSFER(*m);
        expect_close(end_bearing(*m)(1), 11 * c.expected_area, c.name);
    }
}

// Node 1 and node 2 take sub-layer 1, node i >= 2 the sub-layer i - 1 that
// ends at it: end bearing 11, 11, 12, 13, 14 times the area; the segment
// above node i carries 3.14159 x 2 x 1 x 0.1 (i - 1), so the resistance is
// 0, 0.628318, 1.884954, 3.769908, 6.283180.
TEST(UserUnitTransfer, EachNodeTakesTheSublayerThatEndsAtIt) {
    auto m = user_model();
    USER_UNIT_TRANSFER(*m);
    const std::vector<double> bearing = {11, 11, 12, 13, 14};
    const std::vector<double> friction_sum = {0, 0.1, 0.3, 0.6, 1.0};
    for (int n = 1; n <= 5; ++n) {
        const std::string node = "node " + std::to_string(n);
        expect_close(end_bearing(*m)(n), bearing[n - 1] * FULL_AREA, node);
        expect_close(resistance(*m)(n), friction_sum[n - 1] * SEGMENT_PER_KSF, node);
        EXPECT_EQ(m->NODE_PROFILE.NODE_DEPTH(n), n - 1.0) << node;
    }
}

// A battered pile: nodes lie 0.9 ft apart vertically, segments are 1 ft long
// along the pile, and node 2 still takes sub-layer 1.
TEST(UserUnitTransfer, BatteredPileTakesVerticalDepthsAndSegmentsAlongThePile) {
    auto m = user_model();
    m->PILE_OPTIONS.VERTICAL_INCREMENT = 0.9;
    for (int i = 1; i <= SUBLAYERS; ++i) m->SUBLAYER_TABLE.SUBLAYER_THICKNESS(i) = 0.9;
    USER_UNIT_TRANSFER(*m);
    expect_close(m->NODE_PROFILE.NODE_DEPTH(5), 3.6, "depth of the tip");
    expect_close(end_bearing(*m)(2), 11 * FULL_AREA, "node 2");
    expect_close(resistance(*m)(2), 0.1 * SEGMENT_PER_KSF, "node 2");
    expect_close(resistance(*m)(5), 1.0 * SEGMENT_PER_KSF, "node 5");
}

// A factor of 0.5 in sub-layer 2 halves the segment between nodes 1 and 2
// only: 0.5 x 0.628318, then + 1.256636.
TEST(UserUnitTransfer, FactorOfTheSublayerThatBeginsAtTheNodeWeightsTheSegmentAbove) {
    auto m = user_model();
    m->SUBLAYER_TABLE.SUBLAYER_FRICTION_FACTOR(2) = 0.5;
    USER_UNIT_TRANSFER(*m);
    expect_close(resistance(*m)(2), 0.05 * SEGMENT_PER_KSF, "node 2");
    expect_close(resistance(*m)(3), 0.25 * SEGMENT_PER_KSF, "node 3");
}

// SI: 600 mm pile, 0.3 m increments: the segment above node 2 carries
// 3.14159 x 0.6 x 0.3 x 0.1.
TEST(UserUnitTransfer, SiUnits) {
    auto m = user_model(SI_UNITS);
    m->PILE_DATA.OUTSIDE_DIAMETER = 600;
    m->PILE_DATA.EMBEDDED_LENGTH = 1.2;
    m->PILE_DATA.LENGTH_INCREMENT = 0.3;
    m->PILE_OPTIONS.VERTICAL_INCREMENT = 0.3;
    for (int i = 1; i <= SUBLAYERS; ++i) m->SUBLAYER_TABLE.SUBLAYER_THICKNESS(i) = 0.3;
    USER_UNIT_TRANSFER(*m);
    const double segment_per_unit = f32(3.14159f) * 0.6 * 0.3;
    expect_close(resistance(*m)(2), 0.1 * segment_per_unit, "node 2");
    expect_close(resistance(*m)(5), 1.0 * segment_per_unit, "node 5");
    expect_close(end_bearing(*m)(5), 14 * f32(0.7853975f) * 0.36, "node 5");
}

// The user's values stand as they are: a zero-friction length, tension with
// its factor and a small maximum unit friction change nothing, and the
// frame's node columns keep what the previous method left.
TEST(UserUnitTransfer, TakesTheUserValuesAsTheyStandAndLeavesTheFrameColumns) {
    auto reference = user_model();
    USER_UNIT_TRANSFER(*reference);
    auto m = user_model();
    m->PILE_DATA.ZERO_FRICTION_LENGTH = 2;
    m->PILE_OPTIONS.LOADING_TYPE = TENSION;
    m->PILE_OPTIONS.TENSION_FACTOR = 0.5;
    NodeProfile& p = m->NODE_PROFILE;
    for (int n = 1; n <= 5; ++n) {
        m->SUBLAYER_TABLE.SUBLAYER_FMAX(n) = 0.01;
        p.NODE_UNIT_FRICTION(n) = UNTOUCHED;
        p.NODE_LIMITED_FRICTION(n) = UNTOUCHED;
        p.NODE_SIDE_RESISTANCE(n) = UNTOUCHED;
        m->METHOD_RESULTS.METHOD_SIDE_RESISTANCE(n, USER_METHOD) = UNTOUCHED;
    }
    USER_UNIT_TRANSFER(*m);
    for (int n = 1; n <= 5; ++n) {
        const std::string node = "node " + std::to_string(n);
        EXPECT_EQ(resistance(*m)(n), resistance(*reference)(n)) << node;
        EXPECT_EQ(end_bearing(*m)(n), end_bearing(*reference)(n)) << node;
        EXPECT_EQ(p.NODE_UNIT_FRICTION(n), UNTOUCHED) << node;
        EXPECT_EQ(p.NODE_LIMITED_FRICTION(n), UNTOUCHED) << node;
        EXPECT_EQ(p.NODE_SIDE_RESISTANCE(n), UNTOUCHED) << node;
        EXPECT_EQ(m->METHOD_RESULTS.METHOD_SIDE_RESISTANCE(n, USER_METHOD), UNTOUCHED) << node;
    }
}

TEST(UserUnitTransfer, PileShorterThanOneIncrementHasTheHeadNodeOnly) {
    auto m = user_model();
    m->PILE_DATA.EMBEDDED_LENGTH = 0.5;
    m->NODE_PROFILE.USER_NODE_RESISTANCE(2) = UNTOUCHED;
    m->NODE_PROFILE.USER_NODE_END_BEARING(2) = UNTOUCHED;
    USER_UNIT_TRANSFER(*m);
    expect_close(end_bearing(*m)(1), 11 * FULL_AREA, "node 1");
    EXPECT_EQ(resistance(*m)(1), 0.0);
    EXPECT_EQ(resistance(*m)(2), UNTOUCHED);
    EXPECT_EQ(end_bearing(*m)(2), UNTOUCHED);
}

}  // namespace
