// End bearing at the nodes: the averaging zone, the plug decision of an open
// tip, the kept copies and the self weight under tension.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "capacity/capacity_methods.h"
#include "test_support.h"

namespace {

using namespace quvar;
using namespace quvar::testing;

constexpr double FULL_AREA_24_IN = 0.7853975 * 4;  // ft2
// Steel section of a 24 in pipe with a 23 in inside diameter, ft2.
constexpr double STEEL_SECTION = 0.7853975 * (576 - 529) / 144;

const CloseCheck expect_close{1e-5};

// A 24 in pile, `length` ft embedded in one-foot increments, over one-foot
// sub-layers reaching 10 ft below the tip, with the unit end bearing q at every
// sub-layer bound and no maximum. Closed unless a test opens it.
std::unique_ptr<AnalysisModel> pile_over_uniform_bearing(double q, int length = 20) {
    auto m = fresh_model();
    PileData& pile = m->PILE_DATA;
    pile.UNIT_SYSTEM = ENGLISH_UNITS;
    pile.OUTSIDE_DIAMETER = 24;
    pile.EMBEDDED_LENGTH = length;
    pile.LENGTH_INCREMENT = 1;
    pile.END_SECTION_LENGTH = length;
    // The extra 10 ft keep the averaging zone, 3 ft below the node for this pile, inside the table
    // even at the tip.
    pile.SUBLAYER_COUNT = length + 10;
    m->PILE_OPTIONS.VERTICAL_INCREMENT = 1;
    m->METHOD_CONTROL.METHOD_CODE = 3;
    m->METHOD_CONTROL.CLOSED_END = 1;
    // Far below any pile here, so no weight is reduced by buoyancy unless a test raises the water
    // table.
    m->METHOD_CONTROL.WATER_TABLE_DEPTH = 99999;
    m->CPT_TABLE.PILE_TYPE = 1;
    SublayerTable& t = m->SUBLAYER_TABLE;
    // Sub-layer i runs from i - 1 to i ft, and node n lies at n - 1 ft. The cases below turn node
    // numbers into depths this way.
    for (int i = 1; i <= pile.SUBLAYER_COUNT; ++i) {
        t.SUBLAYER_TOP(i) = i - 1;
        t.SUBLAYER_BOTTOM(i) = i;
        t.SUBLAYER_QMAX(i) = NO_LIMIT;
        t.SUBLAYER_UNIT_BEARING.top(i) = t.SUBLAYER_UNIT_BEARING.bottom(i) = q;
    }
    return m;
}

// Opens the tip: a 22.5 in inside diameter with the given annulus force and
// plug friction step at every node (node 1 has no step).
void open_tip(AnalysisModel& m, double annulus, double plug_step) {
    m.METHOD_CONTROL.CLOSED_END = 0;
    // Both inside diameters are set because they act separately: a zero here closes the pile,
    // while a zero at the end section only changes the flag of the tip.
    m.SOIL_PROFILE.INSIDE_DIAMETER = 22.5;
    m.PILE_DATA.END_SECTION_ID = 22.5;
    // The node count is taken from the model, so the pile has to be set up before this call.
    for (int n = 1; n <= PILE_NODE_COUNT(m); ++n) {
        m.NODE_PROFILE.NODE_ANNULUS_BEARING(n) = annulus;
        m.NODE_PROFILE.NODE_PLUG_FRICTION_STEP(n) = n == 1 ? 0 : plug_step;
    }
}

const NodeProfile& nodes(const AnalysisModel& m) { return m.NODE_PROFILE; }
// 1 stands for the full area and 2 for the annulus with the plug. The flags are kept per method
// code, so the code must still be the one that END_BEARING_AT_NODES ran with.
int flag(const AnalysisModel& m, int n) { return m.METHOD_RESULTS.TIP_FLAGS(n, m.METHOD_CONTROL.METHOD_CODE); }

TEST(EndBearingAveraging, ZoneAboveTheGroundCountsAsEmptyOverTheFullZoneLength) {
    auto m = pile_over_uniform_bearing(10);
    END_BEARING_AT_NODES(*m);
    // Node 2 at 1 ft has its zone from -2 to 4 ft, of which 4 of the 6 ft lie in the ground, hence
    // 4/6. From node 4 at 3 ft on the whole zone is below the ground and the share is 1.
    const double qa = 10 * FULL_AREA_24_IN;
    // The zone is 3 ft either side of the node.
    const std::vector<std::pair<int, double>> share = {{1, 0.5}, {2, 4.0 / 6}, {3, 5.0 / 6}, {4, 1}, {11, 1}, {21, 1}};
    for (const auto& [n, part] : share)
        expect_close(nodes(*m).NODE_FULL_AREA_BEARING(n), qa * part, "node " + std::to_string(n));
    expect_close(nodes(*m).NODE_END_BEARING(11), qa);
    // pile_over_uniform_bearing sets the top and bottom of a sub-layer but not its thickness or
    // bearing force; the call has to fill these down to the last sub-layer, below the tip.
    EXPECT_EQ(m->SUBLAYER_TABLE.SUBLAYER_THICKNESS(30), 1);
    expect_close(m->SUBLAYER_TABLE.SUBLAYER_BEARING_FORCE.bottom(30), qa);
}

TEST(EndBearingAveraging, AveragesAChangeOfBearingAcrossTheZone) {
    auto m = pile_over_uniform_bearing(10);
    SublayerTable& t = m->SUBLAYER_TABLE;
    // Sub-layer 11 starts at 10 ft, exactly at node 11, so its zone is split into two equal
    // halves.
    for (int i = 11; i <= 30; ++i) t.SUBLAYER_UNIT_BEARING.top(i) = t.SUBLAYER_UNIT_BEARING.bottom(i) = 40;
    END_BEARING_AT_NODES(*m);
    // Node 11 at 10 ft: 7 to 10 ft at 10 ksf, 10 to 13 ft at 40 ksf.
    expect_close(nodes(*m).NODE_FULL_AREA_BEARING(11), 25 * FULL_AREA_24_IN);
    // Node 12 at 11 ft takes 2 ft at 10 ksf and 4 ft at 40 ksf: (20 + 160) / 6 = 30.
    expect_close(nodes(*m).NODE_FULL_AREA_BEARING(12), 30 * FULL_AREA_24_IN);
}

TEST(EndBearingAveraging, MaximumUnitBearingLimitsTheAverage) {
    auto m = pile_over_uniform_bearing(10);
    for (int i = 1; i <= 30; ++i) m->SUBLAYER_TABLE.SUBLAYER_QMAX(i) = 4;
    END_BEARING_AT_NODES(*m);
    // The limit acts on the unit bearing before the averaging: 3 ft at 4 ksf and 3 empty feet give
    // 12 / 6 = 2. Limiting the average of 5 instead would give 4.
    expect_close(nodes(*m).NODE_FULL_AREA_BEARING(1), 2 * FULL_AREA_24_IN);
    expect_close(nodes(*m).NODE_FULL_AREA_BEARING(11), 4 * FULL_AREA_24_IN);
}

TEST(EndBearingAveraging, IcpTakesTheAnnulusWhereItCarriesMoreThanTheFullArea) {
    // Code 3 is the control: with the same annulus values it must stay at the full area, about
    // 31.4, while code 6 takes the larger 50.
    for (const int code : {3, 6}) {
        auto m = pile_over_uniform_bearing(10);
        m->METHOD_CONTROL.METHOD_CODE = code;
        // Two values, top and bottom, for each of the 30 sub-layers.
        for (int k = 1; k <= 60; ++k) m->SUBLAYER_TABLE.SUBLAYER_ANNULUS_BEARING(k) = 50;
        END_BEARING_AT_NODES(*m);
        expect_close(nodes(*m).NODE_FULL_AREA_BEARING(11), code == 6 ? 50 : 10 * FULL_AREA_24_IN,
                     "code " + std::to_string(code));
    }
}

TEST(EndBearingAveraging, TaperedTipNarrowsTheAreaButNotTheZone) {
    auto m = pile_over_uniform_bearing(10, 30);
    m->PILE_DATA.OUTSIDE_DIAMETER = 18;
    m->CPT_TABLE.TAPER_ANGLE = 0.5;
    END_BEARING_AT_NODES(*m);
    const double tip_area = 0.7488972;                                     // tip diameter 0.9765 ft
    expect_close(nodes(*m).NODE_FULL_AREA_BEARING(1), 10 * tip_area / 2);  // zone 2.25 ft either side
    // Node 2 at 1 ft has its zone from -1.25 to 3.25 ft, so 3.25 of the 4.5 ft count. The zone
    // follows from the 18 in outside diameter, not from the narrower tip.
    expect_close(nodes(*m).NODE_FULL_AREA_BEARING(2), 10 * tip_area * 3.25 / 4.5);
    expect_close(nodes(*m).NODE_FULL_AREA_BEARING(20), 10 * tip_area);
    m->PILE_DATA.TIP_AREA = 1.5;  // a given tip area wins
    // A second run on the same model must replace the earlier results: 10 ksf on the given 1.5 ft2
    // is 15.
    END_BEARING_AT_NODES(*m);
    expect_close(nodes(*m).NODE_FULL_AREA_BEARING(20), 15);
}

TEST(EndBearingDecision, ClosedPileTakesTheFullAreaWithoutPlug) {
    for (const bool by_flag : {true, false}) {
        auto m = pile_over_uniform_bearing(10);
        // Comes before the closing below, since open_tip clears the closed flag and sets the
        // inside diameter. Each pass then closes the pile by one of the two means alone.
        open_tip(*m, 1, 1);  // an open tip would let the annulus govern
        if (by_flag)
            m->METHOD_CONTROL.CLOSED_END = 1;
        else
            m->SOIL_PROFILE.INSIDE_DIAMETER = 0;
        END_BEARING_AT_NODES(*m);
        for (int n = 1; n <= 21; ++n) {
            EXPECT_EQ(flag(*m, n), 1) << n;
            EXPECT_EQ(nodes(*m).NODE_PLUG_LENGTH(n), 0) << n;
            EXPECT_EQ(nodes(*m).NODE_END_BEARING(n), nodes(*m).NODE_FULL_AREA_BEARING(n)) << n;
        }
    }
}

TEST(EndBearingDecision, UnpluggedPileAlwaysTakesTheAnnulusAndPlug) {
    auto m = pile_over_uniform_bearing(10);
    // The full area carries at most about 31.4, so choosing the smaller value would give flag 1.
    // The friction step of 0 keeps the bearing at exactly 100 however long the plug becomes.
    open_tip(*m, 100, 0);  // far more than the full area carries
    m->PILE_OPTIONS.PLUG_CONDITION = 2;
    END_BEARING_AT_NODES(*m);
    for (int n = 1; n <= 21; ++n) {
        EXPECT_EQ(flag(*m, n), 2) << n;
        EXPECT_EQ(nodes(*m).NODE_END_BEARING(n), 100) << n;
        EXPECT_EQ(nodes(*m).NODE_PLUG_LENGTH(n), n - 1) << n;
    }
}

TEST(EndBearingDecision, PluggedPileAlwaysTakesTheFullArea) {
    auto m = pile_over_uniform_bearing(10);
    // Annulus and plug reach only 1 + 20 = 21 at the tip, below the full area of about 31.4, so it
    // is the plug condition and not the comparison that gives flag 1.
    open_tip(*m, 1, 1);
    m->PILE_OPTIONS.PLUG_CONDITION = 1;
    END_BEARING_AT_NODES(*m);
    for (int n = 1; n <= 21; ++n) {
        EXPECT_EQ(flag(*m, n), 1) << n;
        EXPECT_EQ(nodes(*m).NODE_END_BEARING(n), nodes(*m).NODE_FULL_AREA_BEARING(n)) << n;
    }
    EXPECT_EQ(nodes(*m).NODE_PLUG_LENGTH(21), 20);  // the plug still moves with the pile
    // Twenty increments with a friction step of 1 each, although this friction plays no part in
    // the end bearing.
    expect_close(nodes(*m).NODE_MOBILISED_PLUG_FRICTION(21), 20);
}

TEST(EndBearingDecision, TieGoesToTheAnnulusAndPlug) {
    auto m = pile_over_uniform_bearing(10);
    // With no plug friction the annulus alone equals the full-area bearing of node 11, whose zone
    // lies wholly in the ground.
    open_tip(*m, 10 * FULL_AREA_24_IN, 0);
    END_BEARING_AT_NODES(*m);
    EXPECT_EQ(flag(*m, 11), 2);
    expect_close(nodes(*m).NODE_END_BEARING(11), 10 * FULL_AREA_24_IN);
}

TEST(EndBearingDecision, FullAreaMobilisesOnlyThePlugFrictionItCallsFor) {
    auto m = pile_over_uniform_bearing(10);
    open_tip(*m, 10, 30);
    END_BEARING_AT_NODES(*m);
    const NodeProfile& p = nodes(*m);
    const double qa = 10 * FULL_AREA_24_IN;
    // Node 1: the annulus alone (10) is less than the half zone (15.7).
    EXPECT_EQ(flag(*m, 1), 2);
    EXPECT_EQ(p.NODE_END_BEARING(1), 10);
    EXPECT_EQ(p.NODE_PLUG_LENGTH(1), 0);
    // Nodes 2 to 4: the full area (R) governs and the plug takes R - X(n-1) - 10.
    double mobilised = 0, length = 0;
    for (int n = 2; n <= 4; ++n) {
        const double r = qa * (2 + n) / 6;
        // Node 2: 20.94 - 0 - 10 = 10.94, which is 0.365 ft of plug at 30 per foot. Nodes 3 and 4
        // add 5.24 each, so the friction ends at 21.42 and the length at 0.714 ft.
        const double need = r - mobilised - 10;
        mobilised += need;
        length += need / 30;
        const std::string node = "node " + std::to_string(n);
        EXPECT_EQ(flag(*m, n), 1) << node;
        expect_close(p.NODE_END_BEARING(n), r, node);
        expect_close(p.NODE_MOBILISED_PLUG_FRICTION(n), mobilised, node);
        expect_close(p.NODE_PLUG_LENGTH(n), length, node);
    }
    // Deeper the full area calls for no more: the plug stops growing.
    expect_close(p.NODE_MOBILISED_PLUG_FRICTION(15), qa - 10);
    expect_close(p.NODE_PLUG_LENGTH(15), length);
    EXPECT_EQ(flag(*m, 15), 1);
}

TEST(EndBearingDecision, AnnulusAndPlugGrowTheWholeIncrementWhileTheyGovern) {
    auto m = pile_over_uniform_bearing(10);
    // At the tip annulus and plug give 10 + 20 * 0.5 = 20, still below 31.4, and at node 2 they
    // give 10.5 against 20.9. They govern throughout and the plug gains a full foot per node.
    open_tip(*m, 10, 0.5);
    END_BEARING_AT_NODES(*m);
    const NodeProfile& p = nodes(*m);
    for (int n = 2; n <= 21; ++n) {
        EXPECT_EQ(flag(*m, n), 2) << n;
        expect_close(p.NODE_MOBILISED_PLUG_FRICTION(n), 0.5 * (n - 1));
        expect_close(p.NODE_END_BEARING(n), 10 + 0.5 * (n - 1));
        EXPECT_EQ(p.NODE_PLUG_LENGTH(n), n - 1);
    }
}

// Where the end-section window leaves a layer of high friction the plug step
// turns negative; the plug friction, in the resistance that decides and in
// what is mobilised, stays at zero instead of pulling the end bearing below 0.
TEST(EndBearingDecision, NegativePlugStepLeavesNoLessThanZeroPlugFriction) {
    auto m = pile_over_uniform_bearing(10);
    open_tip(*m, 10, 3);
    for (int n = 6; n <= 21; ++n) m->NODE_PROFILE.NODE_PLUG_FRICTION_STEP(n) = -80;
    END_BEARING_AT_NODES(*m);
    const NodeProfile& p = nodes(*m);
    // Nodes 2 to 5 mobilise 3 each: 12 by node 5.
    expect_close(p.NODE_MOBILISED_PLUG_FRICTION(5), 12);
    for (int n = 6; n <= 21; ++n) {
        const std::string node = "node " + std::to_string(n);
        EXPECT_EQ(flag(*m, n), 2) << node;
        EXPECT_EQ(p.NODE_MOBILISED_PLUG_FRICTION(n), 0) << node;
        EXPECT_EQ(p.NODE_END_BEARING(n), 10) << node;  // the annulus alone
        EXPECT_EQ(p.NODE_PLUG_LENGTH(n), n - 1) << node;
    }
}

TEST(EndBearingDecision, HeadNodeTakesTheAnnulusWithoutAPlugStep) {
    auto m = pile_over_uniform_bearing(10);
    open_tip(*m, 10, 0.5);
    m->NODE_PROFILE.NODE_PLUG_FRICTION_STEP(1) = 3;  // no plug lies above the head node
    END_BEARING_AT_NODES(*m);
    EXPECT_EQ(flag(*m, 1), 2);
    // Counting the step would give 13, which is still less than the half zone's 15.7; the flag
    // would stay 2 and only this value would show the error.
    EXPECT_EQ(nodes(*m).NODE_END_BEARING(1), 10);
}

TEST(EndBearingDecision, EndSectionClosedAtTheTipFlagsTheFullArea) {
    auto m = pile_over_uniform_bearing(10);
    open_tip(*m, 10, 0.5);
    // The inside diameter of the soil profile stays at 22.5, so the pile itself remains open.
    m->PILE_DATA.END_SECTION_ID = 0;
    END_BEARING_AT_NODES(*m);
    EXPECT_EQ(flag(*m, 11), 1);
    // Only the flag changes: the bearing is still annulus plus plug, 10 + 10 * 0.5 = 15, and not
    // the 31.4 of the full area.
    expect_close(nodes(*m).NODE_END_BEARING(11), 15);
}

TEST(EndBearingKeptCopies, CodesOneTwoAndNineKeepTheirEndBearing) {
    struct Kept {
        int code;
        // Pointers to members let one loop check a different pair of arrays for each code. A null
        // plug_length marks a code for which no kept plug length is checked.
        NodeArray NodeProfile::*bearing;
        NodeArray NodeProfile::*plug_length;
    };
    const std::vector<Kept> kept = {
        {1, &NodeProfile::FHWA_NODE_END_BEARING, &NodeProfile::FHWA_NODE_PLUG_LENGTH},
        {2, &NodeProfile::USACE_NODE_END_BEARING, &NodeProfile::USACE_NODE_PLUG_LENGTH},
        {9, &NodeProfile::USER_NODE_END_BEARING, nullptr},
    };
    for (const Kept& k : kept) {
        auto m = pile_over_uniform_bearing(10);
        open_tip(*m, 10, 0.5);
        m->METHOD_CONTROL.METHOD_CODE = k.code;
        END_BEARING_AT_NODES(*m);
        const NodeProfile& p = nodes(*m);
        for (int n = 1; n <= 21; ++n) {
            EXPECT_EQ((p.*k.bearing)(n), p.NODE_END_BEARING(n)) << "code " << k.code << ", node " << n;
            if (k.plug_length) {
                // The annulus and plug govern with these values, so the plug is as long as the
                // node is deep.
                EXPECT_EQ((p.*k.plug_length)(n), n - 1) << "code " << k.code << ", node " << n;
            }
            EXPECT_EQ(m->METHOD_RESULTS.TIP_FLAGS(n, k.code), 2);
        }
    }
}

TEST(EndBearingKeptCopies, OtherCodesLeaveThemAndClosedTipsClearThePlugLength) {
    auto m = pile_over_uniform_bearing(10);
    NodeProfile& p = m->NODE_PROFILE;
    // 7 is a marker that no result here equals, so a copy that still holds it has not been
    // written.
    for (int n = 1; n <= 21; ++n)
        p.FHWA_NODE_END_BEARING(n) = p.USACE_NODE_END_BEARING(n) = p.USER_NODE_END_BEARING(n) =
            p.FHWA_NODE_PLUG_LENGTH(n) = 7;
    m->METHOD_CONTROL.METHOD_CODE = 4;
    END_BEARING_AT_NODES(*m);
    EXPECT_EQ(p.FHWA_NODE_END_BEARING(11), 7);
    EXPECT_EQ(p.USACE_NODE_END_BEARING(11), 7);
    EXPECT_EQ(p.USER_NODE_END_BEARING(11), 7);
    // The pile is closed, so code 1 has to write zeros over the marker; leaving the array alone
    // would keep a plug length that belongs to no pile.
    m->METHOD_CONTROL.METHOD_CODE = 1;
    END_BEARING_AT_NODES(*m);
    EXPECT_EQ(p.FHWA_NODE_PLUG_LENGTH(11), 0);
    EXPECT_EQ(p.FHWA_NODE_END_BEARING(11), p.NODE_END_BEARING(11));
}

// Tension on a 24 in steel pipe with a 23 in inside diameter, 50 ft embedded.
class SelfWeightUnderTension : public ::testing::Test {
protected:
    void SetUp() override {
        m = pile_over_uniform_bearing(10, 50);
        open_tip(*m, 10, 0.5);
        // Set after open_tip, which writes 22.5, so that the section is the one STEEL_SECTION is
        // worked out for.
        m->SOIL_PROFILE.INSIDE_DIAMETER = 23;
        m->PILE_OPTIONS.LOADING_TYPE = 1;
    }
    double weight_at_tip() {
        // Runs the whole calculation again on each call, so a test may change the model in
        // between. Node 51 lies at 50 ft, the tip.
        END_BEARING_AT_NODES(*m);
        return nodes(*m).NODE_END_BEARING(51);
    }
    std::unique_ptr<AnalysisModel> m;
};

TEST_F(SelfWeightUnderTension, DryPile) {
    expect_close(weight_at_tip(), 0.49 * STEEL_SECTION * 50);
    // The same weight as a plain number, so that a mistake in STEEL_SECTION cannot hide on both
    // sides.
    expect_close(weight_at_tip(), 6.280453);
    // Under tension the self weight also stands in place of the full-area bearing, not only in the
    // governing value.
    EXPECT_EQ(nodes(*m).NODE_FULL_AREA_BEARING(51), nodes(*m).NODE_END_BEARING(51));
}

TEST_F(SelfWeightUnderTension, BuoyedBelowTheWaterTable) {
    m->METHOD_CONTROL.WATER_TABLE_DEPTH = 20;
    // The 30 ft under water lose 0.0624 * 0.25635 * 30 = 0.4799 from the dry 6.2805.
    expect_close(weight_at_tip(), 5.800575);
    // A node at the water table weighs the same either way.
    expect_close(nodes(*m).NODE_END_BEARING(21), 0.49 * STEEL_SECTION * 20);
}

TEST_F(SelfWeightUnderTension, StickUpAddsItsWeightAtEveryNode) {
    m->JOB_DATA.STICKUP_LENGTH = 5;
    END_BEARING_AT_NODES(*m);
    // Node n carries n - 1 ft in the ground and the 5 ft above it, so even the head node weighs 5
    // ft of pile.
    for (const int n : {1, 21, 51}) expect_close(nodes(*m).NODE_END_BEARING(n), 0.49 * STEEL_SECTION * (n - 1 + 5));
}

TEST_F(SelfWeightUnderTension, ShallowWaterTableIsRaisedToOneTenth) {
    m->METHOD_CONTROL.WATER_TABLE_DEPTH = 0.5;
    expect_close(weight_at_tip(), 0.49 * STEEL_SECTION * 0.1 + (0.49 - 0.0624) * STEEL_SECTION * 49.9);
    // The adjusted depth is written back into the model, so the caller's input has changed after
    // the run.
    EXPECT_EQ(m->METHOD_CONTROL.WATER_TABLE_DEPTH, f32(0.1f));
}

TEST_F(SelfWeightUnderTension, GivenSectionAreaAndPileMaterial) {
    m->JOB_DATA.SECTION_AREA_OVERRIDE = 30;  // in2
    // The override is in square inches, hence the division by 144, and it replaces the section
    // worked out from the diameters.
    expect_close(weight_at_tip(), 0.49 * 30 / 144 * 50);
    m->CPT_TABLE.PILE_TYPE = 2;
    expect_close(weight_at_tip(), 0.05 * 30 / 144 * 50);
    m->CPT_TABLE.PILE_TYPE = 3;
    expect_close(weight_at_tip(), 0.15 * 30 / 144 * 50);
}

TEST_F(SelfWeightUnderTension, ClosedShellOfGivenAreaIsBuoyedByItsOutline) {
    m->METHOD_CONTROL.CLOSED_END = 1;
    m->JOB_DATA.SECTION_AREA_OVERRIDE = 30;
    m->METHOD_CONTROL.WATER_TABLE_DEPTH = 20;
    // The shell weighs 5.104 but the full 24 in circle displaces 5.881 over the 30 ft under water.
    // The expected value is therefore about -0.777: a negative weight is passed on and not cut off
    // at zero.
    const double outline = 0.49 * 30 / 144 * 50 - 0.0624 * FULL_AREA_24_IN * 30;
    expect_close(weight_at_tip(), outline);
    EXPECT_EQ(flag(*m, 51), 1);
    // These types need no closed flag to be buoyed by their outline; the zero inside diameter is
    // enough.
    for (const int type : {4, 5, 7}) {
        m->CPT_TABLE.PILE_TYPE = type;
        m->METHOD_CONTROL.CLOSED_END = 0;
        m->SOIL_PROFILE.INSIDE_DIAMETER = 0;  // closed by its section
        expect_close(weight_at_tip(), outline, "pile type " + std::to_string(type));
    }
    m->CPT_TABLE.PILE_TYPE = 1;  // an open pipe closed only by a zero inside diameter
    // For type 1 the zero inside diameter does not bring in the outline: only the 30 in2 of steel
    // displace water, giving about 4.71.
    expect_close(weight_at_tip(), 0.49 * 30 / 144 * 20 + (0.49 - 0.0624) * 30 / 144 * 30);
}

TEST_F(SelfWeightUnderTension, SiUnitWeights) {
    m->PILE_DATA.UNIT_SYSTEM = SI_UNITS;
    m->PILE_DATA.OUTSIDE_DIAMETER = 600;
    m->SOIL_PROFILE.INSIDE_DIAMETER = 0;
    m->CPT_TABLE.PILE_TYPE = 3;
    m->METHOD_CONTROL.WATER_TABLE_DEPTH = 20;
    // 600 mm is 0.6 m and 0.6 * 0.6 = 0.36; the zero inside diameter makes the section a full
    // circle.
    const double section = 0.7853975 * 0.36;
    expect_close(weight_at_tip(), 23.563051 * section * 20 + (23.563051 - 9.8) * section * 30);
}

TEST_F(SelfWeightUnderTension, PlugWithoutFrictionStepKeepsTheLengthAbove) {
    open_tip(*m, 1, 0);  // the annulus exceeds the tiny full-area bearing at every node
    // open_tip has just put 22.5 back, so the diameter of the fixture has to be restored.
    m->SOIL_PROFILE.INSIDE_DIAMETER = 23;
    // Two values for each of the 60 sub-layers; over the full area they amount to only about 0.031
    // against the annulus of 1.
    for (int k = 1; k <= 120; ++k) m->SUBLAYER_TABLE.SUBLAYER_UNIT_BEARING(k) = 0.01;
    END_BEARING_AT_NODES(*m);
    const NodeProfile& p = nodes(*m);
    for (int n = 1; n <= 51; ++n) {
        EXPECT_EQ(flag(*m, n), 1) << n;
        // With a friction step of 0 no length can be worked out from the friction called for, so
        // the plug keeps the length of the node above, which is 0 from the head down.
        EXPECT_EQ(p.NODE_PLUG_LENGTH(n), 0) << n;
    }
    // The self weight beyond the annulus is taken as plug friction.
    expect_close(p.NODE_MOBILISED_PLUG_FRICTION(51), 0.49 * STEEL_SECTION * 50 - 1);
}

}  // namespace
