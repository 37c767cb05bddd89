// FHWA side friction: Nordlund's rule in sand with the displaced volume that
// the tip and the end section choose, the adhesion rule in clay with its
// penetration ratio and soil-profile case, and the segments on the method's
// own arrays with the perimeter of a tapered pile, the tension factor and the
// maximum unit friction limited in place.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "capacity/capacity_methods.h"
#include "model/analysis_stop.h"
#include "test_support.h"

namespace {

using namespace quvar;
using namespace quvar::testing;

const CloseCheck expect_close{1e-6};

// A vertical, open steel pipe of 12 in by 10 in (SI: 1000 mm by 800 mm), not
// tapered, embedded `length` in increments of 1, over `sublayers` sub-layers of
// sand 1 thick (phi 30, effective stress 0.1 per unit of depth), every factor
// on unit friction 1 and no maximum unit friction. The soil table is one layer
// from 0 to the depth of the last sub-layer.
std::unique_ptr<AnalysisModel> fhwa_model(int sublayers, double length, int units = ENGLISH_UNITS) {
    auto m = pile_over_unit_sublayers(units, length, sublayers, 0.1);
    m->SOIL_PROFILE.INSIDE_DIAMETER = units == ENGLISH_UNITS ? 10 : 800;
    m->PILE_DATA.END_SECTION_ID = m->SOIL_PROFILE.INSIDE_DIAMETER;
    m->PILE_DATA.END_SECTION_LENGTH = length;
    m->CPT_TABLE.PILE_TYPE = STEEL_PIPE_PILE;
    SublayerTable& t = m->SUBLAYER_TABLE;
    for (int i = 1; i <= sublayers; ++i) {
        t.SUBLAYER_SOIL_TYPE(i) = SAND;
        t.SUBLAYER_PHI(i) = 30;
    }
    m->SOIL_PROFILE.ENTRY_DEPTH(1) = 0;
    m->SOIL_PROFILE.ENTRY_DEPTH(2) = sublayers;
    m->PILE_OPTIONS.SOIL_ENTRY_COUNT = 2;
    return m;
}

void soil_rows(AnalysisModel& m, const std::vector<double>& depths) {
    for (std::size_t j = 0; j < depths.size(); ++j) m.SOIL_PROFILE.ENTRY_DEPTH(static_cast<long>(j) + 1) = depths[j];
    m.PILE_OPTIONS.SOIL_ENTRY_COUNT = static_cast<int>(depths.size());
}

void clay(AnalysisModel& m, int from, int to, double su, double remolded) {
    for (int i = from; i <= to; ++i) {
        m.SUBLAYER_TABLE.SUBLAYER_SOIL_TYPE(i) = CLAY;
        m.SUBLAYER_TABLE.SUBLAYER_SU(i) = su;
        m.SUBLAYER_TABLE.SUBLAYER_SU_REMOLDED(i) = remolded;
    }
}

double outer_top(const AnalysisModel& m, int i) { return m.SUBLAYER_TABLE.FHWA_SUBLAYER_FRICTION.top(i); }
double outer_bottom(const AnalysisModel& m, int i) { return m.SUBLAYER_TABLE.FHWA_SUBLAYER_FRICTION.bottom(i); }
double inner_top(const AnalysisModel& m, int i) { return m.FRICTION_PAIRS.FRICTION_PAIR_FHWA.top(i); }
double inner_bottom(const AnalysisModel& m, int i) { return m.FRICTION_PAIRS.FRICTION_PAIR_FHWA.bottom(i); }

// Nordlund's unit friction per unit of effective stress, from the charts, for
// a steel pipe with the given displaced volume, friction angle, taper angle
// and K_delta.
double nordlund_per_stress(double volume, int pile_type, double phi, double taper, double k_delta) {
    const double ratio = FRICTION_ANGLE_RATIO(volume, pile_type);
    return k_delta * KDELTA_CORRECTION_FACTOR(ratio, phi) * std::sin((ratio * phi + taper) / f32(57.2958f)) /
           std::cos(taper / f32(57.2958f));
}

// ------------------------------------------------------------------- sand

// A given tip area of 1 ft2 (SI 0.0929 m2) displaces 1 ft3/ft: delta/phi =
// 0.652 for a pipe, delta = 19.56, C_F = 0.82 + (0.652 - 0.6)/0.2 x 0.12 =
// 0.8512, K_delta = 1.15 at phi 30 without taper; f / sv = 1.15 x 0.8512 x
// sin(19.56 deg) = 0.32772285.
TEST(FhwaSideFriction, NordlundFrictionInSandOnBothWalls) {
    for (const int units : {ENGLISH_UNITS, SI_UNITS}) {
        auto m = fhwa_model(8, 4, units);
        m->PILE_DATA.TIP_AREA = units == ENGLISH_UNITS ? 1.0 : 0.0929;
        const double per_stress = 0.32772285006801594;
        FHWA_SKIN_FRICTION(*m);
        const std::string what = units == ENGLISH_UNITS ? "English" : "SI";
        expect_close(outer_top(*m, 3), 0.2 * per_stress, what);
        expect_close(outer_bottom(*m, 3), 0.3 * per_stress, what);
        EXPECT_EQ(inner_top(*m, 3), outer_top(*m, 3)) << what;
        EXPECT_EQ(inner_bottom(*m, 3), outer_bottom(*m, 3)) << what;
        EXPECT_EQ(m->METHOD_CONTROL.METHOD_CODE, FHWA_CODE);
    }
}

struct VolumeCase {
    const char* name;
    int units;
    double tip_area;
    int tip_flag;
    bool closed_end;
    int pile_type;
    double taper;
    double volume;
};

// Sub-layer 2, from depth 1 to 2, whose top is node 2.
TEST(FhwaSideFriction, DisplacedVolumeFromTipAreaTipFlagEndSectionAndPileType) {
    const double english_annulus = 0.7853975 * (144 - 100) / 144;
    const double si_annulus = 0.7853975 * (1e6 - 0.64e6) / 1e6 / 0.0929;
    // D at the bottom of sub-layer 2 of a pile tapered at 0.5 degrees with
    // a stick-up of 2 ft: 1 - 2 tan(0.5 deg)(2 + 2) ft.
    const double tapered = 1 - 2 * std::tan(0.5 * 0.01745) * 4;
    const std::vector<VolumeCase> cases = {
        {"given tip area", ENGLISH_UNITS, 1.0, 0, false, STEEL_PIPE_PILE, 0, 1.0},
        {"annulus without a tip area", ENGLISH_UNITS, 0, 0, false, STEEL_PIPE_PILE, 0, english_annulus},
        {"a tip area below 1e-6 is not given", ENGLISH_UNITS, 5e-7, 0, false, STEEL_PIPE_PILE, 0, english_annulus},
        {"full tip area governs", ENGLISH_UNITS, 1.0, FULL_AREA_TIP, false, STEEL_PIPE_PILE, 0, 0.7853975},
        {"annulus and plug govern", ENGLISH_UNITS, 1.0, PLUG_GOVERNS_TIP, false, STEEL_PIPE_PILE, 0, english_annulus},
        {"closed end section over the flag", ENGLISH_UNITS, 1.0, PLUG_GOVERNS_TIP, true, STEEL_PIPE_PILE, 0, 0.7854},
        {"tapered closed end at the sub-layer's bottom", ENGLISH_UNITS, 0, 0, true, STEEL_PIPE_PILE, 0.5,
         0.7853975 * tapered * tapered},
        {"H-pile tip area over flag and closed end", ENGLISH_UNITS, 0.5, FULL_AREA_TIP, true, H_PILE, 0, 0.5},
        {"H-pile without a tip area", ENGLISH_UNITS, 0, FULL_AREA_TIP, false, H_PILE, 0, 0.7853975},
        {"SI annulus", SI_UNITS, 0, 0, false, STEEL_PIPE_PILE, 0, si_annulus},
        {"SI full tip area", SI_UNITS, 0, FULL_AREA_TIP, false, STEEL_PIPE_PILE, 0, 0.7854 / 0.0929},
        {"SI closed end section", SI_UNITS, 0, 0, true, STEEL_PIPE_PILE, 0, 0.7854 / 0.0929},
    };
    for (const VolumeCase& c : cases) {
        auto m = fhwa_model(8, 4, c.units);
        m->PILE_DATA.TIP_AREA = c.tip_area;
        m->METHOD_RESULTS.TIP_FLAGS(2, FHWA_CODE) = c.tip_flag;
        // The flag of node 2, the top, counts, not that of node 3.
        m->METHOD_RESULTS.TIP_FLAGS(3, FHWA_CODE) = 3 - std::max(c.tip_flag, 1);
        if (c.closed_end) m->PILE_DATA.END_SECTION_ID = 0;
        m->CPT_TABLE.PILE_TYPE = c.pile_type;
        m->CPT_TABLE.TAPER_ANGLE = c.taper;
        m->JOB_DATA.STICKUP_LENGTH = 2;
        FHWA_SKIN_FRICTION(*m);
        const double per_stress =
            nordlund_per_stress(c.volume, c.pile_type, 30, c.taper, K_DELTA_PHI30(c.taper, c.volume));
        expect_close(outer_bottom(*m, 2), 0.2 * per_stress, c.name);
    }
}

// A displaced volume of 1 ft3/ft without taper: K_delta is 0.85, 1.15, 1.75
// and 3.0 on the charts for 25, 30, 35 and 40 degrees.
TEST(FhwaSideFriction, KDeltaBetweenTheChartsByFrictionAngle) {
    const std::vector<std::pair<double, double>> phi_and_k_delta = {
        {20, 0.85},
        {25, 0.85},
        {27.5, (0.85 + 1.15) / 2},
        {30, 1.15},
        {33, 1.15 + 0.6 * 3 / 5},
        {37.5, (1.75 + 3.0) / 2},
        {40, 3.0},
        {45, 3.0},
    };
    for (const int units : {ENGLISH_UNITS, SI_UNITS}) {
        for (const auto& [phi, k_delta] : phi_and_k_delta) {
            auto m = fhwa_model(8, 4, units);
            m->PILE_DATA.TIP_AREA = units == ENGLISH_UNITS ? 1.0 : 0.0929;
            m->SUBLAYER_TABLE.SUBLAYER_PHI(2) = phi;
            FHWA_SKIN_FRICTION(*m);
            expect_close(outer_bottom(*m, 2), 0.2 * nordlund_per_stress(1.0, STEEL_PIPE_PILE, phi, 0, k_delta),
                         "phi " + std::to_string(phi) + (units == ENGLISH_UNITS ? ", English" : ", SI"));
        }
    }
}

TEST(FhwaSideFriction, APileTypeWithoutARatioCurveStopsTheAnalysisInSand) {
    auto m = fhwa_model(8, 4);
    m->RUN_FILES.INPUT_FILE_NAME.assign("pile.in");
    m->CPT_TABLE.PILE_TYPE = 8;
    try {
        FHWA_SKIN_FRICTION(*m);
        FAIL() << "no stop";
    } catch (const AnalysisStop& stop) {
        const std::string message = stop.what();
        EXPECT_NE(message.find("pile.in"), std::string::npos) << message;
        EXPECT_NE(message.find("pile type of 1 to 7"), std::string::npos) << message;
        EXPECT_NE(message.find("found 8"), std::string::npos) << message;
    }
    // Clay alone needs no ratio curve.
    clay(*m, 1, 8, 1.0, 0.5);
    EXPECT_NO_THROW(FHWA_SKIN_FRICTION(*m));
}

// ------------------------------------------------------------------- clay

// Sand to 3 ft, then a clay stratum from 3 to 8 ft (su 3, remolded 1.5) and
// one from 8 to 12 ft (su 1, remolded 0.5), under a pile of 2.4 in (0.2 ft)
// embedded 12 ft. Below the sand every clay sub-layer takes case 1.
std::unique_ptr<AnalysisModel> two_clay_strata_below_sand() {
    auto m = fhwa_model(12, 12);
    m->PILE_DATA.OUTSIDE_DIAMETER = 2.4;
    m->SOIL_PROFILE.INSIDE_DIAMETER = 0;
    soil_rows(*m, {0, 3, 3, 8, 8, 12});
    clay(*m, 4, 8, 3.0, 1.5);
    clay(*m, 9, 12, 1.0, 0.5);
    return m;
}

// Sub-layers 4 to 7: b = (0 - 3 + 8)/0.2 = 25, alpha = Y40 + (Y20 - Y40)(40 -
//   25)/20 = 0.44 + 0.31 x 0.75 = 0.6725 at su 3.
// Sub-layer 8 ends within 0.95 of the stratum's bottom: its 5 ft are
//   accumulated, b = (5 - 3 + 8)/0.2 = 50, alpha = Y40 = 0.44.
// Sub-layer 9: b = (5 - 8 + 12)/0.2 = 45, still case 1, alpha = Y40 = 0.9 at
//   su 1 (case 2 would give 0.746 and case 3 1.0).
TEST(FhwaSideFriction, AdhesionBelowSandByPenetrationRatio) {
    auto m = two_clay_strata_below_sand();
    FHWA_SKIN_FRICTION(*m);
    const struct {
        int sublayer;
        double alpha;
        double su;
        double remolded;
    } expected[] = {{4, 0.6725, 3.0, 1.5}, {7, 0.6725, 3.0, 1.5}, {8, 0.44, 3.0, 1.5}, {9, 0.9, 1.0, 0.5}};
    for (const auto& e : expected) {
        const std::string what = "sub-layer " + std::to_string(e.sublayer);
        expect_close(outer_top(*m, e.sublayer), e.alpha * e.su, what);
        expect_close(outer_bottom(*m, e.sublayer), e.alpha * e.su, what);
        expect_close(inner_top(*m, e.sublayer), e.alpha * e.remolded, what);
        expect_close(inner_bottom(*m, e.sublayer), e.alpha * e.remolded, what);
    }
}

// The same profile with sub-layer 8 ending a little below the soil row at 8:
// within the depth tolerance, as a running sum of increments puts it, it still
// ends in the stratum from 3 to 8 (alpha 0.44 and 0.9 below it, as above).
// Beyond the tolerance it lies in the stratum from 8 to 12, unaccumulated:
// b = (0 - 8 + 12)/0.2 = 20 for it and for sub-layer 9, alpha = Y20 = 0.75 at
// su 3 and 1.0 at su 1.
TEST(FhwaSideFriction, ASublayerEndingWithinTheToleranceBelowASoilRowEndsAtIt) {
    const struct {
        const char* what;
        double bottom;
        double alpha;
        double alpha_below;
    } cases[] = {{"a rounding error below", 8 + 7e-15, 0.44, 0.9},
                 {"within the tolerance below", 8 + 5e-7, 0.44, 0.9},
                 {"beyond the tolerance below", 8 + 2e-6, 0.75, 1.0}};
    for (const auto& c : cases) {
        const std::string what = c.what;
        auto m = two_clay_strata_below_sand();
        m->SUBLAYER_TABLE.SUBLAYER_BOTTOM(8) = c.bottom;
        FHWA_SKIN_FRICTION(*m);
        expect_close(outer_top(*m, 8), c.alpha * 3.0, what);
        expect_close(outer_top(*m, 9), c.alpha_below * 1.0, what);
    }
}

// The same profile with a taper of 0.1 degrees and a stick-up of 1 ft: the
// mean diameter of the stratum from 3 to 8 ft is 0.2 - tan(0.1 deg)(3 + 8 + 2).
TEST(FhwaSideFriction, PenetrationRatioOfATaperedPileOverItsMeanDiameter) {
    auto m = fhwa_model(12, 12);
    m->PILE_DATA.OUTSIDE_DIAMETER = 2.4;
    m->SOIL_PROFILE.INSIDE_DIAMETER = 0;
    m->CPT_TABLE.TAPER_ANGLE = 0.1;
    m->JOB_DATA.STICKUP_LENGTH = 1;
    soil_rows(*m, {0, 3, 3, 8, 8, 12});
    clay(*m, 4, 8, 3.0, 1.5);
    FHWA_SKIN_FRICTION(*m);
    const double b = 5 / (0.2 - std::tan(0.1 * 0.01745) * 13);
    expect_close(outer_top(*m, 5), (0.44 + 0.31 * (40 - b) / 20) * 3.0);
}

struct SurfaceClayCase {
    const char* name;
    int units;
    double su;
    double first_alpha;
    double later_alpha;
};

// Clay from the ground surface to 10 under a pile of 1 ft or 1 m embedded 10:
// b = 10 / 1, which reads the curves for 10. The first sub-layer has no
// stratum above and reads the chart of no different stratum (case 3); from
// the second on the case follows the strength of the first: below 0.8 ksf
// (38.3 kPa) case 2, else case 3.
TEST(FhwaSideFriction, ClayFromTheGroundSurfaceTakesItsCaseFromTheFirstSublayer) {
    const std::vector<SurfaceClayCase> cases = {
        {"soft, English", ENGLISH_UNITS, 0.5, 0.984, 0.519},
        {"stiff, English", ENGLISH_UNITS, 1.0, 0.923, 0.923},
        {"soft, SI", SI_UNITS, 23.94, 0.984, 0.519},
        {"stiff, SI", SI_UNITS, 47.88, 0.923, 0.923},
    };
    for (const SurfaceClayCase& c : cases) {
        auto m = fhwa_model(10, 10, c.units);
        clay(*m, 1, 10, c.su, 0);
        FHWA_SKIN_FRICTION(*m);
        expect_close(outer_top(*m, 1), c.first_alpha * c.su, std::string(c.name) + ", sub-layer 1");
        for (const int i : {2, 5, 9})
            expect_close(outer_top(*m, i), c.later_alpha * c.su,
                         std::string(c.name) + ", sub-layer " + std::to_string(i));
    }
}

// With two sub-layers no case is decided from the stratum above.
TEST(FhwaSideFriction, AProfileOfTwoSublayersReadsTheChartOfNoDifferentStratum) {
    auto m = fhwa_model(2, 2);
    soil_rows(*m, {0, 2});
    clay(*m, 1, 2, 0.5, 0);
    FHWA_SKIN_FRICTION(*m);
    // b = 2 and then (2 - 0 + 2)/1 = 4: the curve for 10, case 3 at su 0.5.
    expect_close(outer_top(*m, 1), 0.984 * 0.5);
    expect_close(outer_top(*m, 2), 0.984 * 0.5);
}

// Sand in sub-layers 1, 2 and 6, clay of su 1 ksf (47.88 kPa) elsewhere; b =
// 10 in every sub-layer checked, which reads the curves for 10: case 1 gives
// 1.0, case 2 0.398, case 3 0.923. A user case stays in force for the clay
// below it until sand intervenes; a value that is no case is passed over. In
// SI the input leaves the user's case divided by 1000.
TEST(FhwaSideFriction, AUserCaseStaysInForceUntilSandIntervenes) {
    for (const int units : {ENGLISH_UNITS, SI_UNITS}) {
        auto m = fhwa_model(10, 10, units);
        const double su = units == ENGLISH_UNITS ? 1.0 : 47.88;
        const double case_scale = units == ENGLISH_UNITS ? 1.0 : 0.001;
        clay(*m, 3, 5, su, 0);
        clay(*m, 7, 10, su, 0);
        Array1<double, 1000>& user_case = m->SUBLAYER_EXTRA.SUBLAYER_ADHESION_CASE;
        user_case(4) = 2 * case_scale;
        user_case(8) = 3 * case_scale;
        user_case(9) = 5 * case_scale;
        FHWA_SKIN_FRICTION(*m);
        const std::vector<std::pair<int, double>> alpha_by_sublayer = {{3, 1.0}, {4, 0.398}, {5, 0.398},
                                                                       {7, 1.0}, {8, 0.923}, {9, 0.923}};
        for (const auto& [i, alpha] : alpha_by_sublayer)
            expect_close(outer_top(*m, i), alpha * su,
                         "sub-layer " + std::to_string(i) + (units == ENGLISH_UNITS ? ", English" : ", SI"));
    }
}

// A user value whose integer part is 0 leaves no case in force: its own
// sub-layer reads the chart of no different stratum (0.923 at su 1 ksf and b
// 10), and the next clay sub-layer decides its case anew from the stiff clay
// above it (case 3, 0.923), not from the sand above the run (case 1, 1.0).
TEST(FhwaSideFriction, AUserValueBelowCaseOneLeavesTheNextSublayerToDecideAnew) {
    for (const int units : {ENGLISH_UNITS, SI_UNITS}) {
        auto m = fhwa_model(10, 10, units);
        const double su = units == ENGLISH_UNITS ? 1.0 : 47.88;
        clay(*m, 3, 5, su, 0);
        m->SUBLAYER_EXTRA.SUBLAYER_ADHESION_CASE(4) = units == ENGLISH_UNITS ? 0.5 : 0.0005;
        FHWA_SKIN_FRICTION(*m);
        const std::vector<std::pair<int, double>> alpha_by_sublayer = {{3, 1.0}, {4, 0.923}, {5, 0.923}};
        for (const auto& [i, alpha] : alpha_by_sublayer)
            expect_close(outer_top(*m, i), alpha * su,
                         "sub-layer " + std::to_string(i) + (units == ENGLISH_UNITS ? ", English" : ", SI"));
    }
}

// ----------------------------------------------------------------- nodes

// Sand of uniform friction per unit of stress; the node friction is the
// sub-layer friction interpolated at the node, and every segment force is the
// mean of its two nodes times the increment along the pile and the perimeter
// at its lower node.
struct PerimeterCase {
    const char* name;
    int units;
    double taper;
    double stickup;
};

TEST(FhwaSideFriction, SegmentsTakeThePerimeterOfATaperedPileAtTheirLowerNode) {
    const std::vector<PerimeterCase> cases = {
        {"no taper, English", ENGLISH_UNITS, 0, 3},
        {"taper 0.4 degrees, English", ENGLISH_UNITS, 0.4, 3},
        {"taper 0.4 degrees, SI", SI_UNITS, 0.4, 1},
    };
    for (const PerimeterCase& c : cases) {
        // Battered: nodes 0.8 apart vertically, 1 along the pile.
        auto m = fhwa_model(8, 4, c.units);
        m->PILE_OPTIONS.VERTICAL_INCREMENT = 0.8;
        SublayerTable& t = m->SUBLAYER_TABLE;
        for (int i = 1; i <= 8; ++i) {
            t.SUBLAYER_TOP(i) = (i - 1) * 0.8;
            t.SUBLAYER_BOTTOM(i) = i * 0.8;
            t.SUBLAYER_THICKNESS(i) = 0.8;
        }
        m->CPT_TABLE.TAPER_ANGLE = c.taper;
        m->JOB_DATA.STICKUP_LENGTH = c.stickup;
        m->METHOD_RESULTS.REDUCED_RESISTANCE_OPTION = 0;
        NodeProfile& p = m->NODE_PROFILE;
        for (int n = 1; n <= 5; ++n)
            p.NODE_UNIT_FRICTION(n) = p.NODE_LIMITED_FRICTION(n) = p.NODE_SEGMENT_FORCE(n) = p.NODE_SIDE_RESISTANCE(n) =
                UNTOUCHED;
        FHWA_SKIN_FRICTION(*m);
        expect_close(p.FHWA_NODE_FRICTION(1), outer_top(*m, 1), c.name);
        double cumulative = 0;
        for (int j = 2; j <= 5; ++j) {
            const std::string what = std::string(c.name) + ", node " + std::to_string(j);
            expect_close(p.NODE_DEPTH(j), (j - 1) * 0.8, what);
            expect_close(p.FHWA_NODE_FRICTION(j), outer_bottom(*m, j - 1), what);
            const double diameter = 1 - 2 * std::tan(c.taper * 0.01745) * ((j - 1) * 0.8 + c.stickup);
            const double perimeter = 3.14159 * diameter;
            const double force = (p.FHWA_NODE_FRICTION(j - 1) + p.FHWA_NODE_FRICTION(j)) / 2 * 1 * perimeter;
            cumulative += force;
            expect_close(p.FHWA_SEGMENT_FORCE(j), force, what);
            expect_close(p.FHWA_NODE_RESISTANCE(j), cumulative, what);
            expect_close(m->METHOD_RESULTS.METHOD_SIDE_RESISTANCE(j, FHWA_METHOD), cumulative, what);
            expect_close(m->SUBLAYER_TABLE.NODE_WEIGHTED_RESISTANCE(j), cumulative, what);
        }
        EXPECT_EQ(p.FHWA_SEGMENT_FORCE(1), 0.0);
        EXPECT_EQ(p.FHWA_NODE_RESISTANCE(1), 0.0);
        for (int n = 1; n <= 5; ++n) {
            EXPECT_EQ(p.NODE_UNIT_FRICTION(n), UNTOUCHED) << c.name;
            EXPECT_EQ(p.NODE_LIMITED_FRICTION(n), UNTOUCHED) << c.name;
            EXPECT_EQ(p.NODE_SEGMENT_FORCE(n), UNTOUCHED) << c.name;
            EXPECT_EQ(p.NODE_SIDE_RESISTANCE(n), UNTOUCHED) << c.name;
        }
    }
}

TEST(FhwaSideFriction, TensionReducesEveryNodeBelowTheHead) {
    auto compression = fhwa_model(8, 4);
    compression->SUBLAYER_TABLE.SUBLAYER_SV.top(1) = 0.05;
    auto tension = fhwa_model(8, 4);
    tension->SUBLAYER_TABLE.SUBLAYER_SV.top(1) = 0.05;
    tension->PILE_OPTIONS.LOADING_TYPE = TENSION;
    tension->PILE_OPTIONS.TENSION_FACTOR = 0.5;
    FHWA_SKIN_FRICTION(*compression);
    FHWA_SKIN_FRICTION(*tension);
    const NodeProfile& c = compression->NODE_PROFILE;
    const NodeProfile& t = tension->NODE_PROFILE;
    EXPECT_GT(t.FHWA_NODE_FRICTION(1), 0.0);
    expect_close(t.FHWA_NODE_FRICTION(1), c.FHWA_NODE_FRICTION(1));
    for (int n = 2; n <= 5; ++n) expect_close(t.FHWA_NODE_FRICTION(n), 0.5 * c.FHWA_NODE_FRICTION(n));
    // The head segment: (f1 + f2/2) against (f1 + f2) of compression.
    const double h = 3.14159 / 2;
    expect_close(t.FHWA_SEGMENT_FORCE(2), (c.FHWA_NODE_FRICTION(1) + 0.5 * c.FHWA_NODE_FRICTION(2)) * h);
}

// The maximum unit friction of the sub-layer that begins at a node limits
// that node's friction in place, except at the head; a segment takes the
// limited friction of its upper node and the unlimited friction of its lower
// one, capped by the force that the two maxima allow.
TEST(FhwaSideFriction, MaximumUnitFrictionLimitsTheNodesInPlace) {
    auto free = fhwa_model(8, 4);
    free->SUBLAYER_TABLE.SUBLAYER_SV.top(1) = 0.05;
    auto limited = fhwa_model(8, 4);
    limited->SUBLAYER_TABLE.SUBLAYER_SV.top(1) = 0.05;
    SublayerTable& t = limited->SUBLAYER_TABLE;
    t.SUBLAYER_FMAX(1) = 1e-4;
    t.SUBLAYER_FMAX(3) = 0.01;
    t.SUBLAYER_FMAX(4) = 0.01;
    FHWA_SKIN_FRICTION(*free);
    FHWA_SKIN_FRICTION(*limited);
    const NodeProfile& f = free->NODE_PROFILE;
    const NodeProfile& p = limited->NODE_PROFILE;
    const double h = 3.14159 / 2;
    EXPECT_EQ(p.FHWA_NODE_FRICTION(1), f.FHWA_NODE_FRICTION(1)) << "the head is never limited";
    expect_close(p.FHWA_NODE_FRICTION(3), 0.01);
    expect_close(p.FHWA_NODE_FRICTION(4), 0.01);
    expect_close(p.FHWA_NODE_FRICTION(5), f.FHWA_NODE_FRICTION(5));
    // Node 2's maximum of 9999999 leaves the segment to node 3 uncapped.
    expect_close(p.FHWA_SEGMENT_FORCE(3), (f.FHWA_NODE_FRICTION(2) + f.FHWA_NODE_FRICTION(3)) * h);
    // Both maxima 0.01 cap the segment to node 4.
    expect_close(p.FHWA_SEGMENT_FORCE(4), (0.01 + 0.01) * h);
    expect_close(limited->SIDE_FRICTION_WORK(FHWA_METHOD).SEGMENT_FORCE_LIMIT(4), (0.01 + 0.01) * h);
    // The segment to node 5 starts from the limited friction of node 4.
    expect_close(p.FHWA_SEGMENT_FORCE(5), (0.01 + f.FHWA_NODE_FRICTION(5)) * h);
}

TEST(FhwaSideFriction, ReducedResistanceOptionChoosesTheSlotWhileTheNodesEndWeighted) {
    for (const int option : {0, 1, 2}) {
        auto m = fhwa_model(8, 4);
        m->SUBLAYER_TABLE.SUBLAYER_FRICTION_FACTOR(3) = 0.5;
        m->METHOD_RESULTS.REDUCED_RESISTANCE_OPTION = option;
        for (int n = 1; n <= 5; ++n) m->METHOD_RESULTS.METHOD_SIDE_RESISTANCE(n, FHWA_METHOD) = UNTOUCHED;
        FHWA_SKIN_FRICTION(*m);
        const NodeProfile& p = m->NODE_PROFILE;
        const double unweighted = p.FHWA_SEGMENT_FORCE(2) + p.FHWA_SEGMENT_FORCE(3) + p.FHWA_SEGMENT_FORCE(4);
        // The segment from node 2 to node 3 takes the factor of sub-layer 3.
        const double weighted = p.FHWA_SEGMENT_FORCE(2) + 0.5 * p.FHWA_SEGMENT_FORCE(3) + p.FHWA_SEGMENT_FORCE(4);
        const std::string what = "option " + std::to_string(option);
        expect_close(p.FHWA_NODE_RESISTANCE(4), weighted, what);
        const double slot = m->METHOD_RESULTS.METHOD_SIDE_RESISTANCE(4, FHWA_METHOD);
        expect_close(slot, option == 0 ? unweighted : option == 1 ? weighted : UNTOUCHED, what);
        EXPECT_EQ(m->METHOD_RESULTS.METHOD_SIDE_RESISTANCE(1, FHWA_METHOD), UNTOUCHED) << what;
    }
}

TEST(FhwaSideFriction, APileShorterThanOneIncrementHasOneNodeAndNoSegment) {
    auto m = fhwa_model(8, 0.5);
    m->SUBLAYER_TABLE.SUBLAYER_SV.top(1) = 0.05;
    m->METHOD_RESULTS.REDUCED_RESISTANCE_OPTION = 0;
    NodeProfile& p = m->NODE_PROFILE;
    p.FHWA_NODE_RESISTANCE(1) = p.FHWA_SEGMENT_FORCE(1) = UNTOUCHED;
    p.FHWA_SEGMENT_FORCE(2) = UNTOUCHED;
    m->METHOD_RESULTS.METHOD_SIDE_RESISTANCE(2, FHWA_METHOD) = UNTOUCHED;
    FHWA_SKIN_FRICTION(*m);
    EXPECT_EQ(p.FHWA_NODE_RESISTANCE(1), 0.0);
    EXPECT_EQ(p.FHWA_SEGMENT_FORCE(1), 0.0);
    expect_close(p.FHWA_NODE_FRICTION(1), outer_top(*m, 1));
    EXPECT_EQ(p.FHWA_SEGMENT_FORCE(2), UNTOUCHED);
    EXPECT_EQ(m->METHOD_RESULTS.METHOD_SIDE_RESISTANCE(2, FHWA_METHOD), UNTOUCHED);
}

}  // namespace
