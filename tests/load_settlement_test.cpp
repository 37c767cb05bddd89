// The load-settlement march on hand-computed piles, its limits, and the
// load-transfer section of the report.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "model/analysis_stop.h"
#include "settlement/load_settlement.h"
#include "test_support.h"

namespace {

using namespace quvar;
using namespace quvar::testing;

constexpr int POINTS = 13;
const double TIP_MOVEMENTS[POINTS] = {0.0001, 0.001, 0.005, 0.01, 0.02, 0.05, 0.08, 0.1, 0.2, 0.5, 0.8, 1.0, 2.0};

// A 12 in pipe, 10 ft embedded in sand (two soil rows, 0 and 20 ft), 1.44 ksf
// (10 psi) of friction at its eleven nodes and 50 kips of end bearing at the
// tip, three segments, default curve shapes: a movement at peak of 0.12 in and
// a tip curve reaching 50 000 lb at 1.2 in.
void english_sand_pile(AnalysisModel& m, double modulus) {
    m.PILE_DATA.UNIT_SYSTEM = ENGLISH_UNITS;
    m.PILE_DATA.OUTSIDE_DIAMETER = 12;
    m.PILE_DATA.EMBEDDED_LENGTH = 10;
    m.PILE_OPTIONS.PILE_MODULUS = modulus;
    m.PILE_OPTIONS.LOAD_TRANSFER_METHOD = 4;
    m.JOB_DATA.SECTION_MODE = 1;
    m.JOB_DATA.SECTION_AREA_OVERRIDE = 100;
    m.JOB_DATA.TZ_CURVE_COUNT = 3;
    m.PILE_OPTIONS.SOIL_ENTRY_COUNT = 2;
    for (int row = 1; row <= 2; ++row) {
        m.SOIL_PROFILE.ENTRY_DEPTH(row) = row == 1 ? 0 : 20;
        m.SOIL_PROFILE.ENTRY_SOIL_TYPE(row) = 1;
        m.SOIL_PROFILE.ENTRY_PHI(row) = 30;
    }
    m.LOAD_SETTLEMENT_RESULTS.NODE_COUNT = 11;
    for (int n = 1; n <= 11; ++n) {
        m.NODE_PROFILE.NODE_DEPTH(n) = n - 1;
        m.NODE_PROFILE.NODE_LIMITED_FRICTION(n) = 1.44;
    }
    m.NODE_PROFILE.NODE_END_BEARING(11) = 50;
}

// Cross-sections varying along the pile: (length from the head in ft, area in
// in2) per row.
struct SectionRow {
    double depth;
    double area;
};
void varying_sections(AnalysisModel& m, std::initializer_list<SectionRow> rows) {
    m.JOB_DATA.SECTION_MODE = 2;
    m.JOB_DATA.SECTION_COUNT = 0;
    for (const SectionRow& row : rows) {
        const int j = ++m.JOB_DATA.SECTION_COUNT;
        m.JOB_DATA.SECTION_DEPTH(j) = row.depth;
        m.JOB_DATA.SECTION_AREA(j) = row.area;
    }
}

struct Output {
    std::ostringstream report;
    std::ostringstream plot;
};

// A change to the pile that stops the load-transfer section, and words of the
// stop's message.
struct StopCase {
    const char* what;
    void (*change)(AnalysisModel&);
    const char* message_words;
};

// Runs a part of the load-transfer section and expects it to stop for the
// console and the report with a message that holds `words`.
template <typename Part>
void expect_stop(Part part, const char* words) {
    try {
        part();
        ADD_FAILURE() << "no stop";
    } catch (const AnalysisStop& stop) {
        EXPECT_NE(std::string(stop.what()).find(words), std::string::npos) << stop.what();
        EXPECT_EQ(stop.channel(), StopChannel::ConsoleAndReport);
    }
}

void run_curve(AnalysisModel& m, Output& out) { LOAD_SETTLEMENT_CURVE(m, 1, out.report, out.plot); }

// The computation's constants are single-precision values (3.1416, the curve
// ratios, the tip movements): results agree with the hand values to about 1e-7.
void expect_close(double actual, double expected) { expect_relative(actual, expected, 2e-7); }

// With a pile of 10^17 lb axial stiffness the whole shaft moves with the tip,
// so the head carries the tip load plus the full shaft area (4523.904 in2)
// times the load transfer of the t-z curve at the tip movement.
TEST(LoadSettlementMarch, StiffPileHeadCarriesTipLoadPlusShaftTransferAtTipMovement) {
    auto m = fresh_model();
    english_sand_pile(*m, 1e15);
    Output out;
    run_curve(*m, out);
    // Tip load from the q-w curve; shaft transfer 4523.904 x t(w).
    const double tip_load[POINTS] = {52.0833333, 520.833333, 2604.16667, 5208.33333, 10416.6667, 14962.1212, 17803.0303,
                                     19696.9697, 26580.4598, 37356.3218, 43467.7419, 46913.5802, 50000};
    const double shaft[POINTS] = {70.686, 706.86, 3534.3, 7068.6, 13973.8368, 27259.4215, 36781.3064,
                                  41469.12, 45239.04, 45239.04, 45239.04, 45239.04, 45239.04};
    const LoadSettlementResults& r = m->LOAD_SETTLEMENT_RESULTS;
    ASSERT_EQ(r.LS_POINT_COUNT, POINTS);
    for (int p = 1; p <= POINTS; ++p) {
        SCOPED_TRACE(p);
        expect_close(r.TIP_MOVEMENT(p), TIP_MOVEMENTS[p - 1]);
        expect_close(r.TIP_LOAD(p), tip_load[p - 1]);
        expect_close(r.TOP_LOAD(p), tip_load[p - 1] + shaft[p - 1]);
        EXPECT_NEAR(r.TOP_MOVEMENT(p), r.TIP_MOVEMENT(p), 1e-9);
    }
    EXPECT_EQ(out.report.str().find("NOTE:"), std::string::npos);
}

// A soft pile (E A = 3 000 000 lb) at tip movements of 1 and 2 in: every
// segment is past the peak of its curve and takes 10 psi x 1507.968 in2 =
// 15 079.68 lb, and the head moves by the tip movement plus the shortening
// 40 in / E A x (3 Qtip + 4.5 x 15 079.68 lb) of the three segments.
TEST(LoadSettlementMarch, SoftPileHeadMovesMoreThanTipByElasticShortening) {
    auto m = fresh_model();
    english_sand_pile(*m, 30000);
    Output out;
    run_curve(*m, out);
    const LoadSettlementResults& r = m->LOAD_SETTLEMENT_RESULTS;
    expect_close(r.TOP_LOAD(12), 92152.62025);
    expect_close(r.TOP_MOVEMENT(12), 3.78132401);
    expect_close(r.TOP_LOAD(13), 95239.04);
    expect_close(r.TOP_MOVEMENT(13), 4.9047808);
    for (int p = 1; p <= POINTS; ++p) EXPECT_GT(r.TOP_MOVEMENT(p), r.TIP_MOVEMENT(p)) << p;
}

// 10 ft of stick-up over 10 ft embedded, four 60 in segments. The two upper
// segments stand in the air; the first uniform curve (at the ground) carries
// nothing, so the segment just below the ground gets three quarters of the
// friction on its way to the second curve, 40 in deeper. The head moves by the
// shortening of all four segments, the free length included.
TEST(LoadSettlementMarch, StickUpTransfersNoLoadAndShortensUnderTheHeadLoad) {
    auto m = fresh_model();
    english_sand_pile(*m, 30000);
    m->JOB_DATA.STICKUP_LENGTH = 10;
    m->JOB_DATA.TZ_CURVE_COUNT = 4;
    Output out;
    run_curve(*m, out);
    EXPECT_EQ(m->TZ_CURVE_STORE.CURVE_TMAX(1), 0.0);
    EXPECT_DOUBLE_EQ(m->TZ_CURVE_STORE.CURVE_DEPTH(1), 120.0);
    const LoadSettlementResults& r = m->LOAD_SETTLEMENT_RESULTS;
    // 50 000 lb + 22 619.52 lb + 0.75 x 22 619.52 lb
    expect_close(r.TOP_LOAD(13), 89584.16);
    // 2 in + 60 in / 3e6 lb x (61 309.76 + 81 101.84 + 2 x 89 584.16) lb
    expect_close(r.TOP_MOVEMENT(13), 8.4315984);
}

// Between two uniform curves the load transfer is measured from the shallower
// one: t = t1 + (t2 - t1) (v - d1) / (d2 - d1). On the stiff pile at 2 in every
// curve is past its peak, so each segment takes its curves' maxima; the middles
// lie at 100 in (curves 2 and 3), 60 in (curve 2 alone) and 20 in (curves 1
// and 2), and the head load is the tip load plus the three forces, to the bit.
TEST(LoadSettlementMarch, TransferBetweenCurvesIsMeasuredFromTheShallowerCurve) {
    auto m = fresh_model();
    english_sand_pile(*m, 1e15);
    m->NODE_PROFILE.NODE_LIMITED_FRICTION(1) = 0.5;
    m->NODE_PROFILE.NODE_LIMITED_FRICTION(11) = 1.0;
    Output out;
    run_curve(*m, out);
    const TzCurveStore& c = m->TZ_CURVE_STORE;
    const auto between = [&](int k, double v) {
        return c.CURVE_TMAX(k - 1) +
               (c.CURVE_TMAX(k) - c.CURVE_TMAX(k - 1)) * (v - c.CURVE_DEPTH(k - 1)) / (c.CURVE_DEPTH(k) - c.CURVE_DEPTH(k - 1));
    };
    const double shaft_area = static_cast<double>(3.1416f) * 12 * 40;
    const double expected = 50000 + between(3, 100) * shaft_area + c.CURVE_TMAX(2) * shaft_area + between(2, 20) * shaft_area;
    EXPECT_EQ(m->LOAD_SETTLEMENT_RESULTS.TOP_LOAD(13), expected);
}

// Segment middles at 100, 60 and 20 in from the head: a zero-friction length
// of 5 ft (60 in) removes only the top segment's transfer.
TEST(LoadSettlementMarch, ZeroFrictionLengthRemovesTransferOfSegmentsWhoseMiddleLiesWithinIt) {
    auto m = fresh_model();
    english_sand_pile(*m, 1e15);
    m->PILE_DATA.ZERO_FRICTION_LENGTH = 5;
    Output out;
    run_curve(*m, out);
    expect_close(m->LOAD_SETTLEMENT_RESULTS.TOP_LOAD(13), 50000 + 2 * 15079.68);
}

// One plot record per segment and tip movement: the length of its middle from
// the head in feet, its mean load in kips and the movement of its middle.
TEST(LoadSettlementMarch, PlotRecordsFollowTheTipCurve) {
    auto m = fresh_model();
    english_sand_pile(*m, 1e15);
    Output out;
    run_curve(*m, out);
    const std::vector<std::string> plot = lines_of(out.plot.str());
    // layer count, 3 curves of 11 records, 10 tip-curve records, the point count, 13 x 3 segments
    ASSERT_EQ(plot.size(), 1u + 33u + 10u + 1u + 39u);
    EXPECT_EQ(plot[44], "          13");
    // First tip movement, tip segment: middle 100 in from the head, mean load
    // 52.083 lb + 23.562 lb / 2.
    EXPECT_EQ(plot[45], "    0.833E+01    0.639E-01    0.100E-03");
    // Last tip movement, head segment: 80 159.36 lb + 15 079.68 lb / 2.
    EXPECT_EQ(plot.back(), "    0.167E+01    0.877E+02    0.200E+01");
}

// SI: the diameters become metres in the shared record, movements are metres.
TEST(LoadSettlementMarch, SiConvertsDiametersAndWorksInMetres) {
    auto m = fresh_model();
    english_sand_pile(*m, 1e15);
    m->PILE_DATA.UNIT_SYSTEM = SI_UNITS;
    m->PILE_DATA.OUTSIDE_DIAMETER = 300;
    m->SOIL_PROFILE.INSIDE_DIAMETER = 280;
    Output out;
    run_curve(*m, out);
    EXPECT_DOUBLE_EQ(m->PILE_DATA.OUTSIDE_DIAMETER, 0.3);
    EXPECT_DOUBLE_EQ(m->SOIL_PROFILE.INSIDE_DIAMETER, 0.28);
    const LoadSettlementResults& r = m->LOAD_SETTLEMENT_RESULTS;
    expect_close(r.TIP_MOVEMENT(1), 0.0001 / 39.37);
    expect_close(r.TIP_MOVEMENT(13), 2.0 / 39.37);
    // 50 kN at the tip beyond 0.2 D = 0.06 m; 1.44 kPa over 3.1416 x 0.3 m x 10 m.
    expect_close(r.TOP_LOAD(13), 50 + 1.44 * 3.1416 * 0.3 * 10);
}

// USACE shapes: a tip in silt takes the sand q-w curve, which carries more
// than the end bearing at large movements; a clay tip is capped at it.
TEST(LoadSettlementMarch, UsaceTipCurveFollowsTheTipSoil) {
    for (const int soil_type : {3, 2}) {
        auto m = fresh_model();
        english_sand_pile(*m, 1e15);
        m->PILE_OPTIONS.LOAD_TRANSFER_METHOD = 2;
        m->SOIL_PROFILE.ENTRY_SOIL_TYPE(1) = soil_type;
        m->SOIL_PROFILE.ENTRY_SOIL_TYPE(2) = soil_type;
        Output out;
        run_curve(*m, out);
        const double last = m->TZ_CURVE_STORE.QW_LOAD(10);
        if (soil_type == 3) {
            // 0.05 D = 0.6 in, phi 30: (2 / 0.6)^0.5
            EXPECT_NEAR(last, 50000 * std::sqrt(2 / 0.6), 1e-2);
        } else {
            EXPECT_EQ(last, 50000);
        }
    }
}

// Cross-sections varying along the pile: the stiffness is linear between the
// given lengths. With no friction the load is the tip load all along, and the
// head movement is the tip movement plus Qtip x the integral of ds / E A.
TEST(LoadSettlementMarch, VaryingSectionsChangeStiffnessLinearly) {
    auto m = fresh_model();
    english_sand_pile(*m, 30000);
    for (int n = 1; n <= 11; ++n) m->NODE_PROFILE.NODE_LIMITED_FRICTION(n) = 0;
    varying_sections(*m, {{0, 200}, {10, 100}});
    Output out;
    run_curve(*m, out);
    // Segment middles at 100, 60 and 20 in: E A = 3.5e6, 4.5e6 and 5.5e6 lb.
    const double shortening = 50000 * 40 * (1 / 3.5e6 + 1 / 4.5e6 + 1 / 5.5e6);
    EXPECT_NEAR(m->LOAD_SETTLEMENT_RESULTS.TOP_MOVEMENT(13), 2 + shortening, 1e-9);
    EXPECT_EQ(m->LOAD_SETTLEMENT_RESULTS.TOP_LOAD(13), 50000);
}

// A first section row below the pile head at the same length as the second
// makes a step in the section: above it the first row's stiffness holds.
// Sections 200 in2 down to 5 ft, 100 in2 below; segment middles at 100, 60 and
// 20 in, so E A = 3e6, 6e6 and 6e6 lb.
TEST(LoadSettlementMarch, StepInTheSectionAtItsFirstRowKeepsTheUpperSectionAbove) {
    auto m = fresh_model();
    english_sand_pile(*m, 30000);
    for (int n = 1; n <= 11; ++n) m->NODE_PROFILE.NODE_LIMITED_FRICTION(n) = 0;
    varying_sections(*m, {{5, 200}, {5, 100}, {10, 100}});
    Output out;
    run_curve(*m, out);
    const double shortening = 50000 * 40 * (1 / 3e6 + 2 / 6e6);
    EXPECT_NEAR(m->LOAD_SETTLEMENT_RESULTS.TOP_MOVEMENT(13), 2 + shortening, 1e-9);
}

// A segment that moves up, below the first point of its t-z curve, transfers
// nothing: the curve holds its first value there. Under tension a buoyant pile
// (-50 kips at the tip) on a soft section (E A = 300 000 lb) stretches, so that
// up to a tip movement of 0.2 in every segment moves up: the head carries the
// tip load alone and moves by the tip movement plus the stretch Qtip x 120 in
// / E A. Where the friction has turned negative the shaft can only take load
// off. Either way the shaft carries at most its full friction, 10 psi over
// 4523.904 in2; the first segment of the curves extended below their first
// point ran the head load away to -2e11 lb.
TEST(LoadSettlementMarch, SegmentsMovingBelowTheFirstCurvePointTransferNothing) {
    struct Case {
        const char* what;
        int loading;
        double end_bearing;
        double friction;
    };
    const Case cases[] = {{"buoyant pile in tension", 1, -50, 1.44}, {"negative friction", 0, 50, -1.44}};
    const double full_shaft_friction = static_cast<double>(3.1416f) * 12 * 120 * 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = fresh_model();
        english_sand_pile(*m, 3000);
        m->PILE_OPTIONS.LOADING_TYPE = c.loading;
        m->JOB_DATA.TZ_CURVE_COUNT = 20;
        m->NODE_PROFILE.NODE_END_BEARING(11) = c.end_bearing;
        for (int n = 1; n <= 11; ++n) m->NODE_PROFILE.NODE_LIMITED_FRICTION(n) = c.friction;
        Output out;
        run_curve(*m, out);
        const LoadSettlementResults& r = m->LOAD_SETTLEMENT_RESULTS;
        for (int p = 1; p <= POINTS; ++p) {
            SCOPED_TRACE(p);
            const double shaft_load = (r.TOP_LOAD(p) - r.TIP_LOAD(p)) * (c.friction > 0 ? 1 : -1);
            EXPECT_GE(shaft_load, 0);
            EXPECT_LE(shaft_load, full_shaft_friction * (1 + 1e-12));
            if (c.loading == 1 && p <= 9) {
                EXPECT_EQ(r.TOP_LOAD(p), r.TIP_LOAD(p));
                expect_close(r.TOP_MOVEMENT(p), r.TIP_MOVEMENT(p) + r.TIP_LOAD(p) * 120 / 300000);
            }
        }
    }
}

// Soil codes other than 1 to 3, however large and even not a number, are no
// soil that a curve tells apart: the uniform curves take code 0 and with it
// the cohesionless shape, and the USACE tip curve the capped clay shape.
TEST(LoadSettlementMarch, SoilCodesOutsideTheKnownOnesSelectTheCurvesOfAnyOtherCode) {
    auto m = fresh_model();
    english_sand_pile(*m, 1e15);
    m->PILE_OPTIONS.LOAD_TRANSFER_METHOD = 2;
    m->SOIL_PROFILE.ENTRY_SOIL_TYPE(1) = 1e10;
    m->SOIL_PROFILE.ENTRY_SOIL_TYPE(2) = std::numeric_limits<double>::quiet_NaN();
    Output out;
    run_curve(*m, out);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(m->TZ_CURVE_STORE.CURVE_SOIL_TYPE(k), 0) << k;
    EXPECT_EQ(m->TZ_CURVE_STORE.QW_LOAD(10), 50000);
}

// Two long segments on a steeply softening clay curve: the movement of the
// middle jumps between the rising and the residual branch and never settles.
// The march goes on with the last values and the report says so once.
TEST(LoadSettlementMarch, UnsettledSegmentsAreNotedOnceAndTheMarchGoesOn) {
    auto m = fresh_model();
    english_sand_pile(*m, 5000);
    m->JOB_DATA.TZ_CURVE_COUNT = 2;
    m->NODE_PROFILE.NODE_END_BEARING(11) = 0;
    for (int row = 1; row <= 2; ++row) {
        m->SOIL_PROFILE.ENTRY_SOIL_TYPE(row) = 2;
        m->SOIL_PROFILE.ENTRY_PEAK_MOVEMENT(row) = 0.1;
        m->SOIL_PROFILE.ENTRY_RESIDUAL_RATIO(row) = 0.01;
    }
    Output out;
    run_curve(*m, out);
    const std::string report = out.report.str();
    const std::size_t note = report.find("NOTE:");
    ASSERT_NE(note, std::string::npos);
    EXPECT_EQ(report.find("NOTE:", note + 1), std::string::npos);
    EXPECT_EQ(lines_of(report).back().substr(0, 13), "        NOTE:");
    EXPECT_NE(report.find(" SEGMENT MOVEMENTS DID NOT SETTLE WITHIN 100 ITERATIONS; THE LAST VALUES ARE KEPT."),
              std::string::npos);
    EXPECT_EQ(lines_of(out.plot.str()).size(), 1u + 33u + 10u + 1u + 13u * 2u);
    for (int p = 1; p <= POINTS; ++p) EXPECT_TRUE(std::isfinite(m->LOAD_SETTLEMENT_RESULTS.TOP_MOVEMENT(p)));
}

// The plot records of printed layer curve `number`: its title and its ten points.
std::vector<std::string> printed_layer_curve(const Output& out, int number) {
    const std::vector<std::string> plot = lines_of(out.plot.str());
    const auto first = plot.begin() + 1 + (number - 1) * 11;
    return {first, first + 11};
}

// A layer top reached through inches: the curve at the top of the second
// layer, 12 x 12.34 in below the head of a pile without stick-up, takes the
// movement at peak of that layer's top row (none given: 0.01 D = 0.12 in),
// not the first layer's line at 2.9e-17 in above its bottom, which made a
// rigid curve (10 psi at 2.9e-17 in). Rows 0, 12.34 | 12.34, 20 ft of sand, a
// movement at peak of 0.2 in in row 1 only.
TEST(LoadSettlementLayerCurves, CurveAtALayerTopReachedThroughInchesTakesTheTopRow) {
    auto m = fresh_model();
    english_sand_pile(*m, 1e15);
    set_soil_rows(*m, {{0, 1, 30}, {12.34, 1, 30}, {12.34, 1, 30}, {20, 1, 30}});
    m->SOIL_PROFILE.ENTRY_PEAK_MOVEMENT(1) = 0.2;
    Output out;
    run_curve(*m, out);
    const std::vector<std::string> curve = printed_layer_curve(out, 4);
    EXPECT_EQ(curve[0], "            4         10      0.1234E+02");
    EXPECT_EQ(curve[6], "                                               0.1000E+02      0.1200E+00");
    // 0.5 in above the bottom of the first layer: on its line.
    EXPECT_EQ(printed_layer_curve(out, 3)[6],
              "                                               0.1000E+02      0.6753E-03");
}

// A layer top reached through the stick-up and back: in SI with 2.4 m of
// stick-up, the curve at the top of the second layer lies (6.63 + 2.4) - 2.4 m
// = 6.629999999999999 m below the ground. It takes the residual ratio of that
// layer's top row (none given: 0.9), so that 82.46 kPa of friction softens to
// 74.21 kPa after the peak; the first layer's line, 0.64 at the ground and 0
// at its bottom, gave 7e-15 kPa. Clay rows at 0, 6.63 | 6.63, 40 m.
TEST(LoadSettlementLayerCurves, CurveAtALayerTopReachedThroughTheStickUpTakesTheTopRow) {
    auto m = fresh_model();
    english_sand_pile(*m, 1e15);
    m->PILE_DATA.UNIT_SYSTEM = SI_UNITS;
    m->PILE_DATA.OUTSIDE_DIAMETER = 300;
    m->JOB_DATA.STICKUP_LENGTH = 2.4;
    set_soil_rows(*m, {{0, 2, 0}, {6.63, 2, 0}, {6.63, 2, 0}, {40, 2, 0}});
    m->SOIL_PROFILE.ENTRY_RESIDUAL_RATIO(1) = 0.64;
    for (int n = 1; n <= 11; ++n) m->NODE_PROFILE.NODE_LIMITED_FRICTION(n) = 82.46;
    Output out;
    run_curve(*m, out);
    const std::vector<std::string> curve = printed_layer_curve(out, 4);
    EXPECT_EQ(curve[0], "            4         10      0.6630E+01");
    EXPECT_EQ(curve[6], "                                               0.8246E+02      0.3000E-02");
    for (int j = 7; j <= 10; ++j)
        EXPECT_EQ(curve[j].substr(0, 57), "                                               0.7421E+02") << j;
}

// The tip soil type is that of the first soil row at the embedded length, a
// row within 1e-6 ft above it included. A total length of 42.7 ft less 2.4 ft
// of stick-up is 40.300000000000004 ft, and the sand row at 40.3 ft is the
// tip's: the USACE sand q-w curve, Qtip (2 in / 0.05 D)^e at 2 in, where the
// clay curve below stays at Qtip. The friction angle of the tip, that of the
// deepest uniform curve, is the clay row's at the top of its layer, 0
// degrees, so e = 0.5. The boundary moved by 1e-7 ft either way gives the
// same curve; moved 2e-6 ft up, the clay row below is the first at the tip.
TEST(LoadSettlementTip, SoilRowWithinTheToleranceAboveTheEmbeddedLengthIsTheTipRow) {
    struct Case {
        const char* what;
        double boundary;
        double load_at_2_in;
    };
    const double sand_tip = 50000 * std::sqrt(2 / (0.05 * 12));
    const Case cases[] = {
        {"at 40.3 ft", 40.3, sand_tip},
        {"1e-7 ft deeper", 40.3 + 1e-7, sand_tip},
        {"1e-7 ft shallower", 40.3 - 1e-7, sand_tip},
        {"2e-6 ft shallower", 40.3 - 2e-6, 50000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = fresh_model();
        english_sand_pile(*m, 1e15);
        m->PILE_OPTIONS.LOAD_TRANSFER_METHOD = 2;
        m->JOB_DATA.STICKUP_LENGTH = 2.4;
        m->PILE_DATA.EMBEDDED_LENGTH = 42.7 - 2.4;
        set_soil_rows(*m, {{0, 1, 34}, {c.boundary, 1, 34}, {c.boundary, 2, 0}, {80, 2, 0}});
        Output out;
        run_curve(*m, out);
        EXPECT_EQ(m->TZ_CURVE_STORE.CURVE_PHI(3), 0);
        expect_close(m->TZ_CURVE_STORE.QW_LOAD(10), c.load_at_2_in);
        expect_close(m->LOAD_SETTLEMENT_RESULTS.TIP_LOAD(13), c.load_at_2_in);
    }
}

// A segment whose middle lies at the zero-friction length takes load from the
// soil. 18.7 ft in five segments of 44.88 in: the middle of the second segment
// from the head lies 67.32 in below it, and 5.61 ft is 67.32000000000001 in.
// On the stiff pile at 2 in every segment with friction takes 10 psi over
// 3.1416 x 12 in x 44.88 in, so the head carries the tip load and four such
// forces; only the top segment lies within the length. A length 1e-7 ft
// shorter gives the same; 1e-7 ft longer, 1.2e-6 in beyond the middle, takes
// the second segment's friction away too.
TEST(LoadSettlementMarch, SegmentWhoseMiddleLiesAtTheZeroFrictionLengthTakesLoad) {
    struct Case {
        const char* what;
        double zero_friction_length;
        int segments_with_friction;
    };
    const Case cases[] = {
        {"5.61 ft", 5.61, 4},
        {"1e-7 ft shorter", 5.61 - 1e-7, 4},
        {"1e-7 ft longer", 5.61 + 1e-7, 3},
    };
    const double segment_force = 10 * static_cast<double>(3.1416f) * 12 * 44.88;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = fresh_model();
        english_sand_pile(*m, 1e15);
        m->PILE_DATA.EMBEDDED_LENGTH = 18.7;
        m->JOB_DATA.TZ_CURVE_COUNT = 5;
        m->PILE_DATA.ZERO_FRICTION_LENGTH = c.zero_friction_length;
        Output out;
        run_curve(*m, out);
        expect_close(m->LOAD_SETTLEMENT_RESULTS.TOP_LOAD(13), 50000 + c.segments_with_friction * segment_force);
    }
}

// The soil type of a uniform curve is that of the first layer whose bottom
// lies at or below the curve, within 1e-6 ft. A 20.3 ft pile in 30 curves 0.7
// ft apart puts curve 10 at 9 x 20.3 / 29 = 6.300000000000001 ft: on the
// bottom of the clay layer over the sand at 6.3 ft, so it is a clay curve. The
// boundary moved by 1e-7 ft either way gives clay; moved 2e-6 ft up, the curve
// lies in the sand.
TEST(LoadSettlementUniformCurves, CurveAtALayerBottomWithinTheToleranceTakesThatLayer) {
    ASSERT_GT(9 * 20.3 / 29, 6.3);
    struct Case {
        const char* what;
        double boundary;
        int curve_10_type;
    };
    const Case cases[] = {
        {"at 6.3 ft", 6.3, 2},
        {"1e-7 ft deeper", 6.3 + 1e-7, 2},
        {"1e-7 ft shallower", 6.3 - 1e-7, 2},
        {"2e-6 ft shallower", 6.3 - 2e-6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = fresh_model();
        english_sand_pile(*m, 1e15);
        m->PILE_DATA.EMBEDDED_LENGTH = 20.3;
        m->JOB_DATA.TZ_CURVE_COUNT = 30;
        set_soil_rows(*m, {{0, 2, 0}, {c.boundary, 2, 0}, {c.boundary, 1, 34}, {40, 1, 34}});
        Output out;
        run_curve(*m, out);
        const TzCurveStore& store = m->TZ_CURVE_STORE;
        EXPECT_EQ(store.CURVE_SOIL_TYPE(9), 2);
        EXPECT_EQ(store.CURVE_SOIL_TYPE(10), c.curve_10_type);
        EXPECT_EQ(store.CURVE_SOIL_TYPE(11), 1);
    }
}

// Input the march cannot work with stops the analysis before anything is
// written, with a message that names what is wrong.
TEST(LoadSettlementMarch, StopsOnInputBeyondItsLimits) {
    const StopCase cases[] = {
        {"one segment", [](AnalysisModel& m) { m.JOB_DATA.TZ_CURVE_COUNT = 1; }, "AT LEAST 2 PILE SEGMENTS"},
        {"31 layers",
         [](AnalysisModel& m) {
             m.PILE_OPTIONS.SOIL_ENTRY_COUNT = 32;
             for (int row = 1; row <= 32; ++row) m.SOIL_PROFILE.ENTRY_DEPTH(row) = row - 1;
         },
         "MORE THAN 90 T-Z CURVES"},
        {"30 layers and a stick-up",
         [](AnalysisModel& m) {
             m.JOB_DATA.STICKUP_LENGTH = 1;
             m.PILE_OPTIONS.SOIL_ENTRY_COUNT = 31;
             for (int row = 1; row <= 31; ++row) m.SOIL_PROFILE.ENTRY_DEPTH(row) = row - 1;
         },
         "MORE THAN 90 T-Z CURVES"},
        {"one varying section",
         [](AnalysisModel& m) {
             m.JOB_DATA.SECTION_MODE = 2;
             m.JOB_DATA.SECTION_COUNT = 1;
         },
         "AT LEAST 2 SECTIONS"},
        {"no modulus", [](AnalysisModel& m) { m.PILE_OPTIONS.PILE_MODULUS = 0; }, "STIFFNESS OF THE PILE"},
        // Sections of 100 in2 at 2.5 ft and 400 in2 at 5 ft: their line reaches
        // no stiffness at 20 in, the middle of the top segment.
        {"a section line that reaches no stiffness above its first row",
         [](AnalysisModel& m) { varying_sections(m, {{2.5, 100}, {5, 400}}); },
         "STIFFNESS OF THE PILE"},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = fresh_model();
        english_sand_pile(*m, 30000);
        c.change(*m);
        Output out;
        expect_stop([&] { run_curve(*m, out); }, c.message_words);
        EXPECT_EQ(out.report.str(), "");
        EXPECT_EQ(out.plot.str(), "");
    }
}

// Exactly 30 layers without a stick-up fill the 90 curves and run.
TEST(LoadSettlementMarch, NinetyLayerCurvesRun) {
    auto m = fresh_model();
    english_sand_pile(*m, 30000);
    m->PILE_OPTIONS.SOIL_ENTRY_COUNT = 31;
    for (int row = 1; row <= 31; ++row) {
        m->SOIL_PROFILE.ENTRY_DEPTH(row) = row - 1;
        m->SOIL_PROFILE.ENTRY_SOIL_TYPE(row) = 1;
    }
    Output out;
    run_curve(*m, out);
    EXPECT_EQ(lines_of(out.plot.str()).front(), "          90");
}

// The last guard: a value that is not finite on its way to a listing of the
// load-transfer section stops the analysis, naming the listing and the depth,
// before anything of it is written. Each case puts a NaN or an infinity where
// one listing alone reads it; the section runs as the analysis runs it, the
// verification curves after the load-settlement report.
TEST(LoadTransferSection, ValueThatIsNotFiniteStopsBeforeItsListing) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const StopCase cases[] = {
        {"friction at the ground surface, read by the first layer curve",
         [](AnalysisModel& m) { m.NODE_PROFILE.NODE_LIMITED_FRICTION(1) = nan; },
         "THE T-Z CURVE TABLE OF THE SOIL LAYERS HOLDS A VALUE THAT IS NOT A NUMBER AT DEPTH 0:"},
        {"end bearing at the tip",
         [](AnalysisModel& m) { m.NODE_PROFILE.NODE_END_BEARING(11) = std::numeric_limits<double>::infinity(); },
         "THE TIP LOAD-MOVEMENT TABLE HOLDS A VALUE THAT IS NOT A NUMBER AT DEPTH 10:"},
        // The middle uniform curve lies at 5 ft; the tip segment's middle 100 in
        // below the head reads it.
        {"friction read only by a uniform curve", [](AnalysisModel& m) { m.NODE_PROFILE.NODE_LIMITED_FRICTION(6) = nan; },
         "THE LOAD-DISTRIBUTION CURVE HOLDS A VALUE THAT IS NOT A NUMBER AT DEPTH 8.33333:"},
        {"friction read only at a verification depth",
         [](AnalysisModel& m) {
             m.NODE_PROFILE.NODE_LIMITED_FRICTION(3) = nan;
             m.JOB_DATA.VERIFICATION_COUNT = 1;
             m.JOB_DATA.VERIFICATION_DEPTHS(1) = 2;
         },
         "THE T-Z CURVE TABLE FOR VERIFICATION HOLDS A VALUE THAT IS NOT A NUMBER AT DEPTH 2:"},
        {"a verification depth that is not a number, outside the soil range",
         [](AnalysisModel& m) {
             m.JOB_DATA.VERIFICATION_COUNT = 1;
             m.JOB_DATA.VERIFICATION_DEPTHS(1) = nan;
         },
         "THE T-Z CURVE TABLE FOR VERIFICATION HOLDS A VALUE THAT IS NOT A NUMBER AT DEPTH "},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = fresh_model();
        english_sand_pile(*m, 1e15);
        c.change(*m);
        Output out;
        expect_stop(
            [&] {
                LOAD_SETTLEMENT_REPORT(*m, out.report, out.plot);
                if (m->JOB_DATA.VERIFICATION_COUNT > 0) TZ_VERIFICATION_REPORT(*m, out.report, out.plot);
            },
            c.message_words);
        for (const std::string& written : {out.report.str(), out.plot.str()}) {
            EXPECT_EQ(written.find("NaN"), std::string::npos);
            EXPECT_EQ(written.find("Inf"), std::string::npos);
        }
    }
}

// The load-transfer section of the report for the stiff pile, byte for byte.
TEST(LoadSettlementReport, WritesNotesBannerCurvesAndTableForCompression) {
    auto m = fresh_model();
    english_sand_pile(*m, 1e15);
    Output out;
    LOAD_SETTLEMENT_REPORT(*m, out.report, out.plot);
    const std::string layer_curve_points = crlf_lines({
        "                                               0.0000E+00      0.0000E+00",
        "                                               0.3000E+01      0.1920E-01",
        "                                               0.5000E+01      0.3720E-01",
        "                                               0.7500E+01      0.6840E-01",
        "                                               0.9000E+01      0.9600E-01",
        "                                               0.1000E+02      0.1200E+00",
        "                                               0.1000E+02      0.2400E+00",
        "                                               0.1000E+02      0.3600E+00",
        "                                               0.1000E+02      0.6000E+00",
        "                                               0.1000E+02      0.2400E+01",
    });
    const std::string expected =
        crlf_lines({
            "",
            "",
            "            NOTES:",
            "            - AN ASTERISK IS PLACED IN THE END-BEARING COLUMN",
            "              IF THE TIP RESISTANCE IS CONTROLLED BY THE FRICTION",
            "              OF SOIL PLUG INSIDE AN OPEN-ENDED PIPE PILE.",
            "",
            "",
            "",
            "                *************************************************",
            "                * COMPUTE LOAD-DISTRIBUTION AND LOAD-SETTLEMENT *",
            "                * CURVES FOR AXIAL LOADING                      *",
            "                *************************************************",
            "",
            "",
            "        T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD TRANSFER   PILE MOVEMENT",
            "           NO.      POINTS        FT.              PSI             IN.",
            "",
            "            1         10      0.0000E+00",
        }) +
        layer_curve_points + crlf_lines({"            2         10      0.1003E+02"}) + layer_curve_points +
        crlf_lines({"            3         10      0.1996E+02"}) + layer_curve_points +
        crlf_lines({
            "",
            "",
            "",
            "        TIP   LOAD        TIP MOVEMENT",
            "            KIP               IN.",
            "",
            "        0.0000E+00         0.0000E+00",
            "        0.3125E+01         0.6000E-02",
            "        0.6250E+01         0.1200E-01",
            "        0.1250E+02         0.2400E-01",
            "        0.2500E+02         0.1560E+00",
            "        0.3750E+02         0.5040E+00",
            "        0.4500E+02         0.8760E+00",
            "        0.5000E+02         0.1200E+01",
            "        0.5000E+02         0.1800E+01",
            "        0.5000E+02         0.2400E+01",
            "",
            "",
            "",
            "                      LOAD VERSUS SETTLEMENT CURVE",
            "                      ****************************",
            "",
            "",
            "",
            "        TOP  LOAD     TOP MOVEMENT       TIP  LOAD      TIP MOVEMENT",
            "           KIP             IN.              KIP            IN.",
            "       0.1228E+00      0.1000E-03      0.5208E-01      0.1000E-03",
            "       0.1228E+01      0.1000E-02      0.5208E+00      0.1000E-02",
            "       0.6138E+01      0.5000E-02      0.2604E+01      0.5000E-02",
            "       0.1228E+02      0.1000E-01      0.5208E+01      0.1000E-01",
            "       0.2439E+02      0.2000E-01      0.1042E+02      0.2000E-01",
            "       0.4222E+02      0.5000E-01      0.1496E+02      0.5000E-01",
            "       0.5458E+02      0.8000E-01      0.1780E+02      0.8000E-01",
            "       0.6117E+02      0.1000E+00      0.1970E+02      0.1000E+00",
            "       0.7182E+02      0.2000E+00      0.2658E+02      0.2000E+00",
            "       0.8260E+02      0.5000E+00      0.3736E+02      0.5000E+00",
            "       0.8871E+02      0.8000E+00      0.4347E+02      0.8000E+00",
            "       0.9215E+02      0.1000E+01      0.4691E+02      0.1000E+01",
            "       0.9524E+02      0.2000E+01      0.5000E+02      0.2000E+01",
        });
    EXPECT_EQ(out.report.str(), expected);
    // The plot file ends with the same 13 rows.
    const std::vector<std::string> plot = lines_of(out.plot.str());
    ASSERT_GE(plot.size(), 13u);
    EXPECT_EQ(plot[plot.size() - 13], "       0.1228E+00      0.1000E-03      0.5208E-01      0.1000E-03");
    EXPECT_EQ(plot.back(), "       0.9524E+02      0.2000E+01      0.5000E+02      0.2000E+01");
}

TEST(LoadSettlementReport, TensionAddsTheBuoyancyNote) {
    auto m = fresh_model();
    english_sand_pile(*m, 1e15);
    m->PILE_OPTIONS.LOADING_TYPE = 1;
    Output out;
    LOAD_SETTLEMENT_REPORT(*m, out.report, out.plot);
    const std::string notes_end = crlf_lines({"              OF SOIL PLUG INSIDE AN OPEN-ENDED PIPE PILE.", ""});
    const std::string buoyancy = crlf_lines({
        "",
        "            - A NEGATIVE SELF-WEIGHT VALUE IS DUE TO THE",
        "              BOUYANCY EFFECT.",
        "",
        "",
        "",
        "                *************************************************",
    });
    EXPECT_NE(out.report.str().find(notes_end + buoyancy), std::string::npos);
}

// SI labels: stresses in kPa, movements and depths in metres.
TEST(LoadSettlementReport, SiUnitLines) {
    auto m = fresh_model();
    english_sand_pile(*m, 1e15);
    m->PILE_DATA.UNIT_SYSTEM = SI_UNITS;
    m->PILE_DATA.OUTSIDE_DIAMETER = 300;
    Output out;
    LOAD_SETTLEMENT_REPORT(*m, out.report, out.plot);
    const std::string report = out.report.str();
    for (const char* line : {"           NO.      POINTS        M.               KPA             M. \r\n",
                             "            KN.               M. \r\n",
                             "           KN.             M.               KN.            M. \r\n"})
        EXPECT_NE(report.find(line), std::string::npos) << line;
}

// A stick-up group stays out of print, and so does a layer thinner than
// 0.11 ft: two layers of curves remain, numbered from 1, at depths below the
// ground surface.
TEST(LoadSettlementReport, PrintsTheCurvesOfSoilLayersOnly) {
    auto m = fresh_model();
    english_sand_pile(*m, 1e15);
    m->JOB_DATA.STICKUP_LENGTH = 5;
    const double depths[6] = {0, 10, 10, 10.05, 10.05, 20};
    m->PILE_OPTIONS.SOIL_ENTRY_COUNT = 6;
    for (int row = 1; row <= 6; ++row) {
        m->SOIL_PROFILE.ENTRY_DEPTH(row) = depths[row - 1];
        m->SOIL_PROFILE.ENTRY_SOIL_TYPE(row) = 1;
    }
    Output out;
    run_curve(*m, out);
    const std::vector<std::string> plot = lines_of(out.plot.str());
    EXPECT_EQ(plot[0], "           6");
    EXPECT_EQ(plot[1], "            1         10      0.0000E+00");
    // 12 x 10 ft - 0.5 in below the ground: 9.958 ft
    EXPECT_EQ(plot[1 + 2 * 11], "            3         10      0.9958E+01");
    EXPECT_EQ(plot[1 + 5 * 11], "            6         10      0.1996E+02");
}

}  // namespace
