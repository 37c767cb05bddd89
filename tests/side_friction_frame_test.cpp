// The common frame of the side-friction methods: unit friction at the nodes,
// the zero-friction length, the tension and cap variants, the weighted
// resistance and the result slot, and the cone resistance of the cone methods.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "capacity/side_friction_frame.h"
#include "test_support.h"

namespace {

using namespace quvar;
using namespace quvar::testing;

// The frame takes this number as the method, and the tests read it back both as the second
// subscript of METHOD_SIDE_RESISTANCE and as the argument of SIDE_FRICTION_WORK. The slots preset
// to UNTOUCHED must carry the same number, or the checks would look at a slot that the run does
// not use.
constexpr int CONE_METHOD = 6;
// Half the shaft perimeter of a 12 in pile times a one-foot increment.
const double H = f32(3.14159f) / 2;

// Shared by the value checks below. Where a test is about a value that must be exactly zero or
// must not have been written, it uses EXPECT_EQ instead.
const CloseCheck expect_close{1e-9};

// A vertical 12 in pile (perimeter 3.14159 ft) of `length` ft in English
// units, over `sublayers` one-foot sub-layers without a maximum unit friction
// or effective stress and with a factor of 1 on unit friction.
std::unique_ptr<AnalysisModel> frame_model(double length, int sublayers = 10) {
    return pile_over_unit_sublayers(ENGLISH_UNITS, length, sublayers, 0);
}

// Top and bottom are set separately, so neighbouring sub-layers may disagree at their common
// bound. Several tests rely on such a jump to tell which side of the bound a node reads.
void set_friction(AnalysisModel& m, int i, double top, double bottom) {
    m.SUBLAYER_TABLE.SUBLAYER_UNIT_FRICTION.top(i) = top;
    m.SUBLAYER_TABLE.SUBLAYER_UNIT_FRICTION.bottom(i) = bottom;
}

void uniform_friction(AnalysisModel& m, double f) {
    for (int i = 1; i <= m.PILE_DATA.SUBLAYER_COUNT; ++i) set_friction(m, i, f, f);
}

// The defaults apply neither a tension factor nor a maximum, so a test that passes no variant sees
// the plain sum of segments. The results go to the shared columns of NODE_PROFILE.
void run_frame(AnalysisModel& m, TensionNodes tension = TensionNodes::NONE, FrictionCap cap = FrictionCap::NONE) {
    SIDE_FRICTION_FRAME(m, {CONE_METHOD, tension, cap});
}

// The friction jumps at each bound, from 15 to 20 at the first, so a node that read the sub-layer
// below it would show. Node 1 has no sub-layer above and takes top(1) = 10; node 3 takes bottom(2)
// = 25. A segment is the sum of its two node values times H: the first is (10 + 15)H, and the
// resistance at node 5 is (25 + 40 + 60 + 80)H = 205H.
TEST(SideFrictionFrame, NodesTakeTheTopOfTheFirstSubLayerAndThenTheBottomOfTheOneAbove) {
    auto m = frame_model(4);
    for (int i = 1; i <= 10; ++i) set_friction(*m, i, 10 * i, 10 * i + 5);
    run_frame(*m);
    const NodeProfile& p = m->NODE_PROFILE;
    const std::vector<double> expected = {10, 15, 25, 35, 45};
    double total = 0;
    for (int i = 1; i <= 5; ++i) {
        expect_close(p.NODE_DEPTH(i), i - 1, "depth of node " + std::to_string(i));
        expect_close(p.NODE_UNIT_FRICTION(i), expected[i - 1], "node " + std::to_string(i));
        expect_close(p.NODE_LIMITED_FRICTION(i), expected[i - 1], "limited, node " + std::to_string(i));
        if (i > 1) {
            const double segment = (expected[i - 2] + expected[i - 1]) * H;
            total += segment;
            expect_close(p.NODE_SEGMENT_FORCE(i), segment, "segment " + std::to_string(i));
        }
        expect_close(p.NODE_SIDE_RESISTANCE(i), total, "resistance at node " + std::to_string(i));
    }
    // No segment ends at the head, so its force is an exact zero and the running sum starts from
    // there.
    EXPECT_EQ(p.NODE_SEGMENT_FORCE(1), 0.0);
}

// Depth and shaft length part here: the nodes lie cos(0.3) ft apart in depth but still 1 ft apart
// along the pile. The segment check therefore keeps the full H; a frame that used the vertical
// increment for the shaft area would come out smaller by cos(0.3).
TEST(SideFrictionFrame, BatteredPileTakesVerticalDepthsAndSegmentsAlongThePile) {
    auto m = frame_model(3);
    const double vertical = 1 * std::cos(0.3);
    m->PILE_OPTIONS.VERTICAL_INCREMENT = vertical;
    for (int i = 1; i <= 10; ++i) {
        // The sub-layers shrink with the vertical increment so that the nodes still fall on their
        // bounds. With one-foot sub-layers node 3 would lie inside the second one and take an
        // interpolated value, not its bottom value.
        m->SUBLAYER_TABLE.SUBLAYER_THICKNESS(i) = vertical;
        set_friction(*m, i, i, i + 1);
    }
    run_frame(*m);
    const NodeProfile& p = m->NODE_PROFILE;
    for (int i = 2; i <= 4; ++i) {
        expect_close(p.NODE_DEPTH(i), (i - 1) * vertical);
        expect_close(p.NODE_UNIT_FRICTION(i), i, "bottom of sub-layer " + std::to_string(i - 1));
    }
    expect_close(p.NODE_SEGMENT_FORCE(3), (2 + 3) * H);
}

// The bounds carry a jump, from 4 to 5 at 1 ft and from 7 to 8 at 2 ft, which shows the sub-layer
// that was picked. At 1.0 the answer is 4, from above. The search moves on only when the depth
// passes the bound by more than a tolerance that lies between 5e-7 and 2e-6. At 2.25 the third
// sub-layer gives 8 + 0.25 * 4 = 9.
TEST(SideFrictionFrame, InterpolatesWithinTheSubLayerThatHoldsTheDepth) {
    auto m = frame_model(4, 3);
    set_friction(*m, 1, 0, 4);
    set_friction(*m, 2, 5, 7);
    set_friction(*m, 3, 8, 12);
    const PairArray<>& f = m->SUBLAYER_TABLE.SUBLAYER_UNIT_FRICTION;
    expect_close(INTERPOLATED_UNIT_FRICTION(*m, f, 0.5), 2);
    expect_close(INTERPOLATED_UNIT_FRICTION(*m, f, 1.0), 4, "a bound belongs to the sub-layer above");
    EXPECT_EQ(SUBLAYER_HOLDING_DEPTH(*m, 1.0 + 5e-7).sublayer, 1) << "within the depth tolerance";
    EXPECT_EQ(SUBLAYER_HOLDING_DEPTH(*m, 1.0 + 2e-6).sublayer, 2);
    expect_close(INTERPOLATED_UNIT_FRICTION(*m, f, 2.25), 8 + 0.25 * 4);
    // Below the table the search stops at the last sub-layer.
    expect_close(INTERPOLATED_UNIT_FRICTION(*m, f, 3.5), 8 + 1.5 * 4);
    EXPECT_EQ(SUBLAYER_HOLDING_DEPTH(*m, 3.5).sublayer, 3);
}

// The node number counts from 1 at the head. With nodes one foot apart, node i lies i - 1 ft down,
// so a length of 2 ft ends at node 3.
struct ZeroFrictionCase {
    double zero_friction_length;
    int first_node_with_friction;
};

TEST(SideFrictionFrame, NoFrictionAboveTheZeroFrictionLength) {
    // A node exactly at the end of the length has friction, and so has one that falls short of it
    // by less than the tolerance. With 2 + 2e-6 node 3 lies too far above the end and friction
    // starts at node 4. A length of 1.5 lies between nodes and starts at the next one down, node
    // 3.
    const std::vector<ZeroFrictionCase> cases = {{0, 1}, {2, 3}, {2 - 5e-7, 3}, {2 + 2e-6, 4}, {1.5, 3}};
    for (const ZeroFrictionCase& c : cases) {
        auto m = frame_model(4);
        uniform_friction(*m, 2);
        m->PILE_DATA.ZERO_FRICTION_LENGTH = c.zero_friction_length;
        run_frame(*m);
        const NodeProfile& p = m->NODE_PROFILE;
        const std::string what = "zero-friction length " + std::to_string(c.zero_friction_length);
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(p.NODE_UNIT_FRICTION(i), i < c.first_node_with_friction ? 0.0 : 2.0) << what << ", node " << i;
        // The segment that ends at the first node with friction carries half
        // of a full one (4h).
        const int j = c.first_node_with_friction;
        const double half_segment = j > 1 ? 2 * H : 0.0;
        if (j > 1) expect_close(p.NODE_SEGMENT_FORCE(j), half_segment, what);
        // Below node j there are 5 - j full segments of (2 + 2)H. For j = 3 the sum is 2H + 2 * 4H
        // = 10H; for j = 1 no half segment exists and it is 16H.
        expect_close(p.NODE_SIDE_RESISTANCE(5), half_segment + 4 * H * (5 - j), what);
    }
}

// The two factors are what the test expects to find on the nodes. The factor given to the model is
// 0.7 in each case, and the loading type and the variant decide where it acts.
struct TensionCase {
    const char* name;
    TensionNodes tension;
    int loading_type;
    double factor_at_head;
    double factor_below;
};

TEST(SideFrictionFrame, TensionFactorOnTheNodesTheVariantNames) {
    const std::vector<TensionCase> cases = {
        {"every node", TensionNodes::ALL, 1, 0.7, 0.7},
        {"below the head", TensionNodes::BELOW_HEAD, 1, 1.0, 0.7},
        {"none", TensionNodes::NONE, 1, 1.0, 1.0},
        {"every node, compression", TensionNodes::ALL, 0, 1.0, 1.0},
    };
    for (const TensionCase& c : cases) {
        auto m = frame_model(3);
        uniform_friction(*m, 2);
        m->PILE_OPTIONS.LOADING_TYPE = c.loading_type;
        m->PILE_OPTIONS.TENSION_FACTOR = 0.7;
        run_frame(*m, c.tension);
        const NodeProfile& p = m->NODE_PROFILE;
        expect_close(p.NODE_UNIT_FRICTION(1), 2 * c.factor_at_head, c.name);
        expect_close(p.NODE_UNIT_FRICTION(3), 2 * c.factor_below, c.name);
        expect_close(p.NODE_SEGMENT_FORCE(2), 2 * (c.factor_at_head + c.factor_below) * H, c.name);
        // Three segments have six ends, of which only one is the head node, hence one head factor
        // and five lower ones. With the factor below the head only, this is 2(1 + 5 * 0.7)H = 9H.
        expect_close(p.NODE_SIDE_RESISTANCE(4), 2 * (c.factor_at_head + 5 * c.factor_below) * H, c.name);
    }
}

// The friction lists hold the expected node values, head first. A limited_friction list with the
// single entry UNTOUCHED means that the variant must leave that column alone at each node.
struct CapCase {
    const char* name;
    FrictionCap cap;
    std::vector<double> unit_friction;
    std::vector<double> limited_friction;
    double resistance_in_h;
};

// Node friction 0.5, 1, 2, 3, 4, 5; the head sub-layer allows 0.1 and the
// sub-layer that begins at node 4 allows 2.5, no other has a maximum.
TEST(SideFrictionFrame, CapVariantsLimitTheFrictionWhereTheyShould) {
    // Without a cap the segments are 1.5, 3, 5, 7 and 9 times H, in all 25.5H. The limited column
    // gives the same sum, so its values do not feed the segments. In place, node 4 drops from 3 to
    // 2.5, but the sum falls by 0.5H only: just one of the two segments that meet there uses the
    // lowered value, as both would give 24.5H. The head keeps 0.5 in place although its maximum is
    // 0.1.
    const std::vector<CapCase> cases = {
        {"limited column", FrictionCap::LIMITED_COLUMN, {0.5, 1, 2, 3, 4, 5}, {0.1, 1, 2, 2.5, 4, 5}, 25.5},
        {"in place", FrictionCap::IN_PLACE, {0.5, 1, 2, 2.5, 4, 5}, {UNTOUCHED}, 25},
        {"none", FrictionCap::NONE, {0.5, 1, 2, 3, 4, 5}, {0.5, 1, 2, 3, 4, 5}, 25.5},
    };
    for (const CapCase& c : cases) {
        auto m = frame_model(5);
        set_friction(*m, 1, 0.5, 1);
        for (int i = 2; i <= 10; ++i) set_friction(*m, i, i - 1, i);
        m->SUBLAYER_TABLE.SUBLAYER_FMAX(1) = 0.1;
        m->SUBLAYER_TABLE.SUBLAYER_FMAX(4) = 2.5;
        // Preset so that a variant that skips the limited column can be told from one that writes
        // the unit friction into it.
        for (int i = 1; i <= 6; ++i) m->NODE_PROFILE.NODE_LIMITED_FRICTION(i) = UNTOUCHED;
        run_frame(*m, TensionNodes::NONE, c.cap);
        const NodeProfile& p = m->NODE_PROFILE;
        for (int i = 1; i <= 6; ++i) {
            const std::string what = std::string(c.name) + ", node " + std::to_string(i);
            expect_close(p.NODE_UNIT_FRICTION(i), c.unit_friction[i - 1], what);
            const double limited = c.limited_friction.size() == 1 ? UNTOUCHED : c.limited_friction[i - 1];
            expect_close(p.NODE_LIMITED_FRICTION(i), limited, "limited, " + what);
        }
        expect_close(p.NODE_SIDE_RESISTANCE(6), c.resistance_in_h * H, c.name);
    }
}

struct SegmentCapCase {
    FrictionCap cap;
    double excess;  // of the segment force over the force that the maximum allows
    bool capped;
};

// The limit of a segment is twice the maximum unit friction times H, here 3H. An excess of 5e-7
// passes unchanged and one of 3e-6 is cut back to exactly 3H, so the tolerance lies between them.
// Without a cap even an excess of 1.0 stays.
TEST(SideFrictionFrame, SegmentForceCappedWhenItExceedsTheLimitByMoreThanTheTolerance) {
    const std::vector<SegmentCapCase> cases = {
        {FrictionCap::LIMITED_COLUMN, 5e-7, false}, {FrictionCap::LIMITED_COLUMN, 3e-6, true},
        {FrictionCap::IN_PLACE, 5e-7, false},       {FrictionCap::IN_PLACE, 3e-6, true},
        {FrictionCap::NONE, 1.0, false},
    };
    for (const SegmentCapCase& c : cases) {
        auto m = frame_model(1);
        // Solved backwards from the force: a uniform friction f gives 2fH, so this f makes the
        // segment exceed 3H by exactly c.excess.
        const double f = 1.5 + c.excess / (2 * H);
        uniform_friction(*m, f);
        m->SUBLAYER_TABLE.SUBLAYER_FMAX(1) = 1.5;
        m->SUBLAYER_TABLE.SUBLAYER_FMAX(2) = 1.5;
        run_frame(*m, TensionNodes::NONE, c.cap);
        const double expected = c.capped ? 3 * H : 2 * f * H;
        // The bound is far below the excesses of 5e-7 and 3e-6, so a capped and an uncapped force
        // cannot pass for each other.
        EXPECT_NEAR(m->NODE_PROFILE.NODE_SEGMENT_FORCE(2), expected, 1e-12) << "excess " << c.excess;
        if (c.cap != FrictionCap::NONE) {
            EXPECT_NEAR(m->SIDE_FRICTION_WORK(CONE_METHOD).SEGMENT_FORCE_LIMIT(2), 3 * H, 1e-12);
        }
    }
}

struct ResultSlotCase {
    int option;
    std::vector<double> slot_in_h;  // nodes 1 to 5
};

// Uniform friction 1 (segments of 2h), a factor of 0.5 in sub-layer 3 only:
// the segment from node 2 to node 3 is halved.
TEST(SideFrictionFrame, WeightedResistanceAndTheResultSlotByOption) {
    const std::vector<ResultSlotCase> cases = {
        {0, {UNTOUCHED, 2, 4, 6, 8}},
        {1, {UNTOUCHED, 2, 3, 5, 7}},
        {2, {UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED}},
    };
    for (const ResultSlotCase& c : cases) {
        auto m = frame_model(4);
        uniform_friction(*m, 1);
        m->SUBLAYER_TABLE.SUBLAYER_FRICTION_FACTOR(3) = 0.5;
        m->METHOD_RESULTS.REDUCED_RESISTANCE_OPTION = c.option;
        for (int n = 1; n <= 5; ++n) m->METHOD_RESULTS.METHOD_SIDE_RESISTANCE(n, CONE_METHOD) = UNTOUCHED;
        run_frame(*m);
        const std::vector<double> weighted = {0, 2, 3, 5, 7};
        for (int n = 1; n <= 5; ++n) {
            const std::string what = "option " + std::to_string(c.option) + ", node " + std::to_string(n);
            const double slot = c.slot_in_h[n - 1];
            // The marker is compared as it stands; scaled by H it would no longer match an
            // unwritten slot.
            expect_close(m->METHOD_RESULTS.METHOD_SIDE_RESISTANCE(n, CONE_METHOD), slot == UNTOUCHED ? slot : slot * H,
                         what);
            expect_close(m->NODE_PROFILE.NODE_SIDE_RESISTANCE(n), weighted[n - 1] * H, what);
            if (n > 1) expect_close(m->SUBLAYER_TABLE.NODE_WEIGHTED_RESISTANCE(n), weighted[n - 1] * H, what);
        }
        expect_close(m->NODE_PROFILE.NODE_SEGMENT_FORCE(3), 2 * H, "the segment force itself is not weighted");
    }
}

// With 0.5 ft of pile and one-foot increments only the head node exists. It still gets its
// friction and its limited friction, min(2, 1.5) = 1.5, and explicit zeros for force and
// resistance, while node 2 stays as it was.
TEST(SideFrictionFrame, PileShorterThanOneIncrementHasOneNodeAndNoResistance) {
    auto m = frame_model(0.5);
    uniform_friction(*m, 2);
    m->SUBLAYER_TABLE.SUBLAYER_FMAX(1) = 1.5;
    // Option 0 fills the slots of a longer pile, so slots left untouched here are due to the
    // missing segment and not to the option.
    m->METHOD_RESULTS.REDUCED_RESISTANCE_OPTION = 0;
    NodeProfile& p = m->NODE_PROFILE;
    p.NODE_SEGMENT_FORCE(1) = p.NODE_SIDE_RESISTANCE(1) = UNTOUCHED;
    p.NODE_SEGMENT_FORCE(2) = p.NODE_UNIT_FRICTION(2) = UNTOUCHED;
    for (int n = 1; n <= 2; ++n) m->METHOD_RESULTS.METHOD_SIDE_RESISTANCE(n, CONE_METHOD) = UNTOUCHED;
    run_frame(*m, TensionNodes::NONE, FrictionCap::LIMITED_COLUMN);
    EXPECT_EQ(p.NODE_UNIT_FRICTION(1), 2.0);
    EXPECT_EQ(p.NODE_LIMITED_FRICTION(1), 1.5);
    EXPECT_EQ(p.NODE_SEGMENT_FORCE(1), 0.0);
    EXPECT_EQ(p.NODE_SIDE_RESISTANCE(1), 0.0);
    EXPECT_EQ(p.NODE_UNIT_FRICTION(2), UNTOUCHED);
    EXPECT_EQ(p.NODE_SEGMENT_FORCE(2), UNTOUCHED);
    for (int n = 1; n <= 2; ++n) EXPECT_EQ(m->METHOD_RESULTS.METHOD_SIDE_RESISTANCE(n, CONE_METHOD), UNTOUCHED);
}

// A length short of 3 ft by 5e-7 still counts as three increments, and node 4 collects three
// segments of 2H. Short by 5e-6, the pile ends at node 3 and node 4 keeps its marker.
TEST(SideFrictionFrame, EmbeddedLengthWithinTheToleranceOfAnIncrementReachesTheNextNode) {
    for (const double length : {3 - 5e-7, 3 - 5e-6}) {
        auto m = frame_model(length);
        uniform_friction(*m, 1);
        m->NODE_PROFILE.NODE_SIDE_RESISTANCE(4) = UNTOUCHED;
        run_frame(*m);
        const double expected = length > 3 - 1e-6 ? 6 * H : UNTOUCHED;
        expect_close(m->NODE_PROFILE.NODE_SIDE_RESISTANCE(4), expected, "length " + std::to_string(length));
    }
}

// A perimeter of j ft for the segment that ends at node j.
double perimeter_by_node(const AnalysisModel&, int j) { return j; }

// The shared friction of 50 is a decoy: had the frame read it in place of the method's own pairs,
// each force would be 50 times too large. With friction 1 and a perimeter of j ft the segment that
// ends at node j is (1 + 1) * j / 2 = j, so node 4 holds 2 + 3 + 4 = 9.
TEST(SideFrictionFrame, RunsOnAMethodsOwnArraysWithAPerimeterBySegment) {
    auto m = frame_model(3);
    PairArray<>& own_friction = m->FRICTION_PAIRS.FRICTION_PAIR_FHWA;
    for (int i = 1; i <= 10; ++i) own_friction.top(i) = own_friction.bottom(i) = 1;
    uniform_friction(*m, 50);
    m->METHOD_RESULTS.REDUCED_RESISTANCE_OPTION = 0;
    NodeProfile& p = m->NODE_PROFILE;
    for (int n = 1; n <= 4; ++n) p.NODE_UNIT_FRICTION(n) = p.NODE_SIDE_RESISTANCE(n) = p.NODE_SEGMENT_FORCE(n) = UNTOUCHED;
    const SideFrictionArrays own{own_friction, p.FHWA_NODE_FRICTION, p.FHWA_SEGMENT_FORCE, p.FHWA_NODE_RESISTANCE};
    SIDE_FRICTION_FRAME(*m, {1, TensionNodes::BELOW_HEAD, FrictionCap::IN_PLACE, perimeter_by_node}, own);
    for (int j = 2; j <= 4; ++j) {
        expect_close(p.FHWA_SEGMENT_FORCE(j), 2 * 1 * j / 2.0, "segment " + std::to_string(j));
        expect_close(p.FHWA_NODE_FRICTION(j), 1);
    }
    expect_close(p.FHWA_NODE_RESISTANCE(4), 2 + 3 + 4);
    expect_close(m->METHOD_RESULTS.METHOD_SIDE_RESISTANCE(4, 1), 2 + 3 + 4);
    // A sub-layer without a maximum still yields a segment limit, computed from NO_LIMIT as its
    // unit friction and from the perimeter of that segment.
    expect_close(m->SIDE_FRICTION_WORK(1).SEGMENT_FORCE_LIMIT(4), 2 * NO_LIMIT * 4 / 2.0);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(p.NODE_UNIT_FRICTION(n), UNTOUCHED);
        EXPECT_EQ(p.NODE_SIDE_RESISTANCE(n), UNTOUCHED);
        EXPECT_EQ(p.NODE_SEGMENT_FORCE(n), UNTOUCHED);
    }
}

// The sources are tried in order: the profile value, the cone table, the blow count. The cases
// with several sources filled show which one wins.
struct ConeSourceCase {
    const char* name;
    int units;
    double profile_qc;
    bool cone_table;
    double blow_count;
    double expected;
};

// Sub-layer 3 of a pile battered to a vertical increment of 1.5 ft for every
// 2 ft along the pile: its top lies 4 ft along the pile, 3 ft deep. The cone
// table rises from 100000 at 0 to 200000 at 10 (psf or kPa).
TEST(SideFrictionFrame, ConeResistanceFromTheProfileTheConeTableOrTheBlowCount) {
    // The table is read at the distance along the pile, 3 * 2 / 1.5 = 4 ft, which gives 140000; at
    // the vertical depth of 3 ft it would be 130000. Profile and table values are divided by 1000
    // in English units and kept in SI units. A profile value of 5e-6 counts as absent. With
    // neither source the blow count is multiplied by a factor that depends on the units, and a
    // count of 0 gives 0.
    const std::vector<ConeSourceCase> cases = {
        {"profile, English", ENGLISH_UNITS, 150000, true, 20, 150},
        {"profile, SI", SI_UNITS, 12000, true, 20, 12000},
        {"cone table along the pile, English", ENGLISH_UNITS, 0, true, 20, 140},
        {"cone table along the pile, SI", SI_UNITS, 0, true, 20, 140000},
        {"profile value below 1e-5", ENGLISH_UNITS, 5e-6, true, 20, 140},
        {"blow count, English", ENGLISH_UNITS, 0, false, 20, 20 * 5.847952838489789},
        {"blow count, SI", SI_UNITS, 0, false, 20, 20 * 279.9999952316284},
        {"no blow count", SI_UNITS, 0, false, 0, 0},
    };
    for (const ConeSourceCase& c : cases) {
        auto m = frame_model(10);
        m->PILE_DATA.UNIT_SYSTEM = c.units;
        m->PILE_DATA.LENGTH_INCREMENT = 2;
        m->PILE_OPTIONS.VERTICAL_INCREMENT = 1.5;
        m->SUBLAYER_TABLE.SUBLAYER_TOP(3) = 3;
        m->SUBLAYER_TABLE.SUBLAYER_QC(3) = c.profile_qc;
        m->SUBLAYER_TABLE.SUBLAYER_N_OR_YSR(3) = c.blow_count;
        if (c.cone_table) {
            CptTable& cpt = m->CPT_TABLE;
            cpt.CPT_COUNT = 2;
            cpt.CPT_DEPTH(1) = 0;
            cpt.CPT_QC(1) = 100000;
            cpt.CPT_DEPTH(2) = 10;
            cpt.CPT_QC(2) = 200000;
        }
        expect_close(SIDE_FRICTION_CONE_RESISTANCE(*m, 3), c.expected, c.name);
    }
}

struct CohesiveCase {
    int units;
    double soil_type;
    bool cohesive;
};

// The soil type is a real number, and the comparison differs by unit system: in English units
// 1.0000001 is already cohesive, while in SI units 1.0000005 still counts as 1 and 1.000002 does
// not.
TEST(SideFrictionFrame, CohesiveWhenTheSoilTypeExceedsOne) {
    const std::vector<CohesiveCase> cases = {
        {ENGLISH_UNITS, 1, false},       {ENGLISH_UNITS, 1.0000001, true}, {ENGLISH_UNITS, 2, true},
        {ENGLISH_UNITS, 3, true},        {SI_UNITS, 1, false},             {SI_UNITS, 1.0000005, false},
        {SI_UNITS, 1.000002, true},      {SI_UNITS, 3, true},
    };
    for (const CohesiveCase& c : cases) {
        auto m = frame_model(1);
        m->PILE_DATA.UNIT_SYSTEM = c.units;
        m->SUBLAYER_TABLE.SUBLAYER_SOIL_TYPE(1) = c.soil_type;
        EXPECT_EQ(COHESIVE_SUBLAYER(*m, 1), c.cohesive) << "units " << c.units << ", soil type " << c.soil_type;
    }
}

}  // namespace
