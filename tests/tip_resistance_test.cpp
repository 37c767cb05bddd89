// Tip-resistance pass: the annulus force, the friction of the soil plug on the
// inner wall and their resampling to the nodes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "capacity/capacity_methods.h"
#include "test_support.h"

namespace {

using namespace quvar;
using namespace quvar::testing;

// The wall friction expected in sand is K times this times the effective stress.
constexpr double TAN_30 = 0.5773503;
// Inner perimeter of a 22.5 in end section over one foot of plug, ft.
constexpr double INNER_WALL = 22.5 * 1.570795 / 12;
// Annulus of a 24 in pile with a 22.5 in end section, ft2.
constexpr double ANNULUS_AREA = 0.7853975 * (576 - 506.25) / 144;

const CloseCheck expect_close{1e-5};

// An open steel pipe, 24 in with a 22.5 in end section over the whole pile,
// 20 ft embedded in one-foot increments, in sand of 35 degrees (K = 1,
// Nq = 30) whose effective stress grows by 0.1 ksf per foot; Revised Lambda.
std::unique_ptr<AnalysisModel> open_pipe_in_sand(int sublayers = 25) {
    // Tests change single fields of this model before they run the pass, so a change here shifts
    // the expected numbers of nearly the whole file.
    auto m = fresh_model();
    PileData& pile = m->PILE_DATA;
    pile.UNIT_SYSTEM = ENGLISH_UNITS;
    pile.OUTSIDE_DIAMETER = 24;
    pile.END_SECTION_ID = 22.5;
    pile.END_SECTION_LENGTH = 20;
    pile.EMBEDDED_LENGTH = 20;
    pile.LENGTH_INCREMENT = 1;
    // With 25 one-foot sub-layers there are 5 ft of soil below the tip at 20 ft.
    pile.SUBLAYER_COUNT = sublayers;
    m->PILE_OPTIONS.VERTICAL_INCREMENT = 1;
    m->SOIL_PROFILE.INSIDE_DIAMETER = 22.5;
    m->METHOD_CONTROL.METHOD_CODE = 3;
    m->METHOD_CONTROL.WATER_TABLE_DEPTH = 99999;
    SublayerTable& t = m->SUBLAYER_TABLE;
    // Sub-layer i reaches from i - 1 to i ft, counted from 1. The stress at its bottom equals that
    // at the top of the next, so the profile is one straight line: sub-layer 5 goes from 0.4 to
    // 0.5 ksf.
    for (int i = 1; i <= sublayers; ++i) {
        t.SUBLAYER_TOP(i) = i - 1;
        t.SUBLAYER_BOTTOM(i) = i;
        t.SUBLAYER_SOIL_TYPE(i) = 1;
        t.SUBLAYER_PHI(i) = 35;
        t.SUBLAYER_K(i) = 1;
        t.SUBLAYER_NQ(i) = 30;
        // No caps by default, so friction and bearing follow the stress line unless a test sets a
        // limit.
        t.SUBLAYER_FMAX(i) = NO_LIMIT;
        t.SUBLAYER_QMAX(i) = NO_LIMIT;
        t.SUBLAYER_SV.top(i) = (i - 1) * 0.1;
        t.SUBLAYER_SV.bottom(i) = i * 0.1;
    }
    return m;
}

// With friction K tan(30) sv on the inner wall the plug force from the ground
// to depth z (ft) is this.
double sand_plug_force(double z) { return INNER_WALL * TAN_30 * 0.1 * z * z; }

// These return references into the model, so they see the results of a later pass as well and must
// not outlive the model.
const SublayerTable& table(const AnalysisModel& m) { return m.SUBLAYER_TABLE; }
const NodeProfile& nodes(const AnalysisModel& m) { return m.NODE_PROFILE; }

TEST(TipResistanceAnnulus, ClosedTipCarriesTheFullAreaAndNoPlug) {
    auto m = open_pipe_in_sand();
    // An inside diameter of 0 closes the tip: the area is the full 2 ft circle, 0.7853975 * 4 =
    // 3.14 ft2. At the top of sub-layer 5 the stress is 0.4 ksf, which gives 12 ksf on that area.
    m->PILE_DATA.END_SECTION_ID = 0;
    TIP_RESISTANCE_BY_METHOD(*m);
    const double full_area = 0.7853975 * 4;
    expect_close(table(*m).SUBLAYER_ANNULUS_BEARING.top(5), 30 * 0.4 * full_area);
    expect_close(table(*m).SUBLAYER_ANNULUS_BEARING.bottom(5), 30 * 0.5 * full_area);
    // 20 ft in one-foot steps make 21 nodes; node n lies at a depth of n - 1 ft.
    for (int n = 1; n <= 21; ++n) {
        EXPECT_EQ(nodes(*m).NODE_PLUG_FRICTION(n), 0) << n;
        EXPECT_EQ(nodes(*m).NODE_PLUG_FRICTION_STEP(n), 0) << n;
    }
}

TEST(TipResistanceAnnulus, OpenTipCarriesTheRingOrTheGivenTipArea) {
    auto m = open_pipe_in_sand();
    TIP_RESISTANCE_BY_METHOD(*m);
    expect_close(table(*m).SUBLAYER_ANNULUS_BEARING.bottom(5), 30 * 0.5 * ANNULUS_AREA);
    // A tip area given by the user wins over the diameters, whether the tip is open or closed: 15
    // ksf on 2 ft2 gives 30 kips both times.
    for (const double inside : {22.5, 0.0}) {
        m->PILE_DATA.END_SECTION_ID = inside;
        m->PILE_DATA.TIP_AREA = 2;
        TIP_RESISTANCE_BY_METHOD(*m);
        expect_close(table(*m).SUBLAYER_ANNULUS_BEARING.bottom(5), 30 * 0.5 * 2, "Di " + std::to_string(inside));
    }
}

TEST(TipResistanceAnnulus, ConeMethodsOnAnOpenTipTakeTheConeResistanceOfTheSublayerBelow) {
    auto m = open_pipe_in_sand();
    SublayerTable& t = m->SUBLAYER_TABLE;
    // A different value in each sub-layer shows which one was used. At the top of sub-layer 5 it
    // is 50000, or 50 after the division by 1000; at the bottom it is the 60000 of sub-layer 6.
    for (int i = 1; i <= 25; ++i) t.SUBLAYER_QC(i) = 10000.0 * i;
    // With this count the cone resistance comes from the sub-layers and not from the cone table.
    m->CPT_TABLE.CPT_COUNT = -1;
    for (const int code : {5, 6, 7, 8, 9}) {
        m->METHOD_CONTROL.METHOD_CODE = code;
        TIP_RESISTANCE_BY_METHOD(*m);
        const std::string what = "code " + std::to_string(code);
        expect_close(t.SUBLAYER_ANNULUS_BEARING.top(5), 50 * ANNULUS_AREA, what);
        expect_close(t.SUBLAYER_ANNULUS_BEARING.bottom(5), 60 * ANNULUS_AREA, what);
        // The bottom of the table has no sub-layer below: it takes the last.
        expect_close(t.SUBLAYER_ANNULUS_BEARING.bottom(25), 250 * ANNULUS_AREA, what);
    }
    // The cone values are still in the table, so this shows that code 4 passes them over and uses
    // Nq times the stress.
    m->METHOD_CONTROL.METHOD_CODE = 4;
    TIP_RESISTANCE_BY_METHOD(*m);
    expect_close(t.SUBLAYER_ANNULUS_BEARING.bottom(5), 30 * 0.5 * ANNULUS_AREA, "API keeps its own bearing");
}

TEST(TipResistanceAnnulus, ConeTableIsReadAtTheDepthOfEachBound) {
    auto m = open_pipe_in_sand();
    CptTable& cpt = m->CPT_TABLE;
    // Two points make one straight line from 100000 at the ground to 400000 at 30 ft, or 10000
    // more per foot. At 4 ft it gives 140000 and at 5 ft 150000, read as 140 and 150.
    cpt.CPT_COUNT = 2;
    cpt.CPT_DEPTH(1) = 0;
    cpt.CPT_QC(1) = 100000;
    cpt.CPT_DEPTH(2) = 30;
    cpt.CPT_QC(2) = 400000;
    m->METHOD_CONTROL.METHOD_CODE = 6;
    TIP_RESISTANCE_BY_METHOD(*m);
    expect_close(table(*m).SUBLAYER_ANNULUS_BEARING.top(5), 140 * ANNULUS_AREA);
    expect_close(table(*m).SUBLAYER_ANNULUS_BEARING.bottom(5), 150 * ANNULUS_AREA);
}

TEST(TipResistancePlug, SandFrictionAccumulatesFromTheGround) {
    auto m = open_pipe_in_sand();
    TIP_RESISTANCE_BY_METHOD(*m);
    const SublayerTable& t = table(*m);
    // The sum goes on through the sub-layers below the tip, and the top of each one starts with
    // the force at the bottom of the one above.
    for (int i = 1; i <= 25; ++i) {
        expect_close(t.SUBLAYER_PLUG_FORCE.top(i), sand_plug_force(i - 1), "top " + std::to_string(i));
        expect_close(t.SUBLAYER_PLUG_FORCE.bottom(i), sand_plug_force(i), "bottom " + std::to_string(i));
    }
    // An end section as long as the pile: the whole plug from the ground.
    for (int n = 1; n <= 21; ++n) {
        expect_close(nodes(*m).NODE_PLUG_FRICTION(n), sand_plug_force(n - 1), "node " + std::to_string(n));
        // The step is the friction gained since the node above. For node 1 std::max keeps the
        // depth at 0, so its step is 0.
        expect_close(nodes(*m).NODE_PLUG_FRICTION_STEP(n),
                     sand_plug_force(n - 1) - sand_plug_force(std::max(0, n - 2)));
        expect_close(nodes(*m).NODE_ANNULUS_BEARING(n), 30 * 0.1 * (n - 1) * ANNULUS_AREA);
    }
}

TEST(TipResistancePlug, MaximumUnitFrictionCapsTheInnerWall) {
    auto m = open_pipe_in_sand();
    // Only the bottom of sub-layer 5 reaches this cap: the friction there would be 0.289, while at
    // the top it is 0.231 and stays.
    m->SUBLAYER_TABLE.SUBLAYER_FMAX(5) = 0.25;
    TIP_RESISTANCE_BY_METHOD(*m);
    const PairArray<>& plug = table(*m).SUBLAYER_PLUG_FORCE;
    // The force is a running total, so bottom minus top leaves the share of this sub-layer alone.
    expect_close(plug.bottom(5) - plug.top(5), INNER_WALL * (TAN_30 * 0.4 + 0.25));
}

TEST(TipResistancePlug, ApiLimitsTheInnerWallFriction) {
    for (const int units : {ENGLISH_UNITS, SI_UNITS}) {
        auto m = open_pipe_in_sand();
        m->PILE_DATA.UNIT_SYSTEM = units;
        m->METHOD_CONTROL.METHOD_CODE = 4;
        // At a stress of 1000 the friction would be about 577, far above the limit in either unit
        // system, so both ends of the sub-layer sit at the limit and their sum is twice that.
        m->SUBLAYER_TABLE.SUBLAYER_SV.top(5) = 1000;
        m->SUBLAYER_TABLE.SUBLAYER_SV.bottom(5) = 1000;
        TIP_RESISTANCE_BY_METHOD(*m);
        const PairArray<>& plug = table(*m).SUBLAYER_PLUG_FORCE;
        const double limit = units == ENGLISH_UNITS ? 2.0 : 2.0 * 47.8;
        // The diameter is taken in inches or in millimetres, and dividing by 12 or 1000 gives feet
        // or metres.
        const double wall = 22.5 * 1.570795 / (units == ENGLISH_UNITS ? 12 : 1000);
        expect_close(plug.bottom(5) - plug.top(5), wall * 2 * limit, "unit system " + std::to_string(units));
    }
}

// friction is the expected value on a unit of inner wall; it applies at both ends of the
// sub-layer, hence the factor 2 below.
struct ClayCase {
    double su, remolded, bottom_stress, friction;
};

TEST(TipResistancePlug, ClayTakesTheAdhesionFactorOnTheRemoldedStrength) {
    // psi is su divided by the stress. The factor is 0.5 / psi^0.5 up to psi = 1 and 0.5 /
    // psi^0.25 above it, and it multiplies the remolded strength. For psi = 16 that is 0.5 / 2 =
    // 0.25, and 0.25 * 0.8 = 0.2.
    const std::vector<ClayCase> cases = {
        {1, 0.8, 4, 0.8},                               // psi 0.25: the factor is capped at 1
        {1, 0.8, 1, 0.4},                               // psi 1
        {16, 0.8, 1, 0.2},                              // psi 16: 0.5 / 16^0.25
        {1, 0.8, 0, 0.8 * 0.5 / std::pow(1e10, 0.25)},  // stress raised to 1e-10
    };
    for (const int code : {3, 4, 9})
        for (const ClayCase& c : cases) {
            auto m = open_pipe_in_sand();
            m->METHOD_CONTROL.METHOD_CODE = code;
            SublayerTable& t = m->SUBLAYER_TABLE;
            t.SUBLAYER_SOIL_TYPE(5) = CLAY;
            t.SUBLAYER_SU(5) = c.su;
            t.SUBLAYER_SU_REMOLDED(5) = c.remolded;
            // Only the stress at the bottom is changed. The expected friction follows from it for
            // the whole sub-layer, although the top keeps its 0.4 ksf.
            t.SUBLAYER_SV.bottom(5) = c.bottom_stress;
            TIP_RESISTANCE_BY_METHOD(*m);
            const std::string what = "code " + std::to_string(code) + ", su " + std::to_string(c.su) + ", sv " +
                                     std::to_string(c.bottom_stress);
            const double expected = INNER_WALL * 2 * c.friction;
            // The tolerance is relative to the expected force, which in the case without stress is
            // only about 0.007.
            EXPECT_NEAR(t.SUBLAYER_PLUG_FORCE.bottom(5) - t.SUBLAYER_PLUG_FORCE.top(5), expected, 1e-6 * expected)
                << what;
            // The pass writes the raised stress back into the table. 1e-10f is the
            // single-precision neighbour of 1e-10, so the comparison needs the float value rather
            // than the double literal.
            EXPECT_EQ(t.SUBLAYER_SV.bottom(5), std::max(c.bottom_stress, double(f32(1e-10f)))) << what;
        }
}

TEST(TipResistancePlug, MethodsWithKeptInnerFrictionUseIt) {
    // Each method code is paired with the member that holds its inner friction. The codes not
    // listed here, 3, 4 and 9, are those of the clay test above, where the friction is worked out
    // from the soil.
    const std::vector<std::pair<int, PairArray<> FrictionPairs::*>> kept = {
        {1, &FrictionPairs::FRICTION_PAIR_FHWA},  {2, &FrictionPairs::FRICTION_PAIR_USACE},
        {5, &FrictionPairs::FRICTION_PAIR_NGI},   {6, &FrictionPairs::FRICTION_PAIR_ICP},
        {7, &FrictionPairs::FRICTION_PAIR_FUGRO}, {8, &FrictionPairs::FRICTION_PAIR_UWA},
    };
    for (const auto& [code, pairs] : kept) {
        auto m = open_pipe_in_sand();
        m->METHOD_CONTROL.METHOD_CODE = code;
        PairArray<>& inner = m->FRICTION_PAIRS.*pairs;
        inner.top(4) = 1.0;
        inner.bottom(4) = 2.0;
        inner.top(5) = 3.0;
        // Differs from the top value on purpose: clay uses the 3.0 at both ends, which adds up to
        // 6, while averaging as in sand would give 8.
        inner.bottom(5) = 5.0;
        SublayerTable& t = m->SUBLAYER_TABLE;
        t.SUBLAYER_SOIL_TYPE(5) = CLAY;
        // The lower bound on the stress applies here too, even though the friction does not depend
        // on it.
        t.SUBLAYER_SV.bottom(5) = 0;
        TIP_RESISTANCE_BY_METHOD(*m);
        const std::string what = "code " + std::to_string(code);
        expect_close(t.SUBLAYER_PLUG_FORCE.bottom(4) - t.SUBLAYER_PLUG_FORCE.top(4), INNER_WALL * 3.0, what);
        expect_close(t.SUBLAYER_PLUG_FORCE.bottom(5) - t.SUBLAYER_PLUG_FORCE.top(5), INNER_WALL * 6.0,
                     what + ": clay takes the value at its top");
        EXPECT_EQ(t.SUBLAYER_SV.bottom(5), f32(1e-10f)) << what;
    }
}

TEST(TipResistancePlug, UnpluggedPileHasNoPlugFriction) {
    auto m = open_pipe_in_sand();
    m->PILE_OPTIONS.PLUG_CONDITION = 2;
    TIP_RESISTANCE_BY_METHOD(*m);
    // A single index runs over the tops and bottoms together, so 25 sub-layers take 50 places.
    for (int k = 1; k <= 50; ++k) EXPECT_EQ(table(*m).SUBLAYER_PLUG_FORCE(k), 0) << k;
    for (int n = 1; n <= 21; ++n) {
        EXPECT_EQ(nodes(*m).NODE_PLUG_FRICTION(n), 0) << n;
        EXPECT_EQ(nodes(*m).NODE_PLUG_FRICTION_STEP(n), 0) << n;
    }
    // Leaving out the plug friction does not touch the bearing of the ring.
    expect_close(table(*m).SUBLAYER_ANNULUS_BEARING.bottom(5), 30 * 0.5 * ANNULUS_AREA);
}

TEST(TipResistanceNodes, ShortEndSectionTakesThePlugFrictionOverItsLengthAboveTheNode) {
    auto m = open_pipe_in_sand();
    // A node now sums the friction over the 10 ft above it, or from the ground if it lies less
    // deep. Node 13 at 12 ft covers 2 to 12 ft and so catches 3 of the 5 ft that have friction.
    m->PILE_DATA.END_SECTION_LENGTH = 10;
    m->METHOD_CONTROL.METHOD_CODE = 1;
    PairArray<>& inner = m->FRICTION_PAIRS.FRICTION_PAIR_FHWA;
    for (int i = 1; i <= 5; ++i) inner.top(i) = inner.bottom(i) = 1.0;  // friction only in the top 5 ft
    TIP_RESISTANCE_BY_METHOD(*m);
    const NodeProfile& p = nodes(*m);
    expect_close(p.NODE_PLUG_FRICTION(6), INNER_WALL * 2 * 5);   // the ground to 5 ft
    expect_close(p.NODE_PLUG_FRICTION(11), INNER_WALL * 2 * 5);  // 0 to 10 ft: the window begins at the ground
    expect_close(p.NODE_PLUG_FRICTION(13), INNER_WALL * 2 * 3);  // 2 to 12 ft
    // The window of node 12 covers 1 to 11 ft and holds 4 ft of friction, that of node 13 only 3,
    // so the step is negative by one foot of wall.
    expect_close(p.NODE_PLUG_FRICTION_STEP(13), -INNER_WALL * 2);
    // Node 16 lies at 15 ft, and its window from 5 to 15 ft has left the friction behind.
    expect_close(p.NODE_PLUG_FRICTION(16), 0);
}

TEST(TipResistanceNodes, NodeInsideTheFirstSublayerFollowsItsLine) {
    auto m = open_pipe_in_sand();
    SublayerTable& t = m->SUBLAYER_TABLE;
    // The first sub-layer is now 2 ft thick, which puts node 2, at 1 ft, in its middle. The others
    // move down by a foot so that the layers still join without a gap.
    t.SUBLAYER_BOTTOM(1) = 2;
    for (int i = 2; i <= 25; ++i) {
        t.SUBLAYER_TOP(i) = i;
        t.SUBLAYER_BOTTOM(i) = i + 1;
    }
    TIP_RESISTANCE_BY_METHOD(*m);
    const PairArray<>& annulus = t.SUBLAYER_ANNULUS_BEARING;
    const NodeProfile& p = nodes(*m);
    expect_close(p.NODE_ANNULUS_BEARING(1), annulus.top(1));
    // The bearing runs from 0 at the ground to that of 3 ksf at 2 ft, so halfway down it is the
    // mean of the two.
    expect_close(p.NODE_ANNULUS_BEARING(2), (annulus.top(1) + annulus.bottom(1)) / 2);
    expect_close(p.NODE_ANNULUS_BEARING(3), annulus.bottom(1));
    expect_close(p.NODE_ANNULUS_BEARING(4), annulus.bottom(2));
}

TEST(TipResistanceNodes, PassEndsWithTheEndBearingAtTheNodes) {
    auto m = open_pipe_in_sand();
    // The diameters still describe an open pipe; this setting makes the end bearing act on the
    // full area.
    m->METHOD_CONTROL.CLOSED_END = 1;
    TIP_RESISTANCE_BY_METHOD(*m);
    EXPECT_EQ(table(*m).SUBLAYER_THICKNESS(7), 1);
    // q = 3 ksf per foot of depth, on the full area of a 2 ft tip; a zone of
    // a linear bearing wholly in the soil averages to its value at the node.
    expect_close(nodes(*m).NODE_END_BEARING(11), 3 * 10 * 0.7853975 * 4);
    EXPECT_EQ(m->METHOD_RESULTS.TIP_FLAGS(11, 3), 1);
}

}  // namespace
