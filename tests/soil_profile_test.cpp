// Soil profile preparation: depth regularisation and the segment limit, the
// sub-layer model, the friction angle from the blow count, and the effective
// stress with its limit below the critical depth.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "run/analysis_run.h"
#include "test_support.h"

namespace {

using namespace quvar;
using quvar::testing::crlf_lines;
using quvar::testing::CLAY;
using quvar::testing::fresh_model;
using quvar::testing::SAND;

// One soil row: its depth and the columns a test cares about.
struct Row {
    double depth;
    double soil_type;
    double unit_weight;
    double phi = 0;
    double n_or_ysr = 0;
};

// A model with the soil rows, an increment of `increment` and a vertical pile
// as the input echo leaves it; the profile depth is the last row's depth.
std::unique_ptr<AnalysisModel> model_with_rows(const std::vector<Row>& rows, double increment, int units = 1) {
    auto m = fresh_model();
    m->RUN_FILES.INPUT_FILE_NAME.assign("pile.dat");
    m->PILE_DATA.UNIT_SYSTEM = units;
    m->PILE_DATA.LENGTH_INCREMENT = increment;
    m->PILE_DATA.EMBEDDED_LENGTH = rows.back().depth / 2;
    m->PILE_DATA.OUTSIDE_DIAMETER = units == 1 ? 24.0 : 600.0;
    m->PILE_OPTIONS.TENSION_FACTOR = 1.0;
    m->PILE_OPTIONS.SOIL_ENTRY_COUNT = static_cast<int>(rows.size());
    m->PILE_OPTIONS.PROFILE_DEPTH = rows.back().depth;
    SoilProfile& s = m->SOIL_PROFILE;
    for (int i = 1; i <= static_cast<int>(rows.size()); ++i) {
        const Row& r = rows[i - 1];
        s.ENTRY_DEPTH(i) = r.depth;
        s.ENTRY_SOIL_TYPE(i) = r.soil_type;
        s.ENTRY_UNIT_WEIGHT(i) = r.unit_weight;
        s.ENTRY_PHI(i) = r.phi;
        s.ENTRY_N_OR_YSR(i) = r.n_or_ysr;
        s.ENTRY_SU(i) = 1.0;
    }
    return m;
}

void regularise(AnalysisModel& m) {
    std::ostringstream console, report;
    REGULARISE_SOIL_DEPTHS(m, console, report);
}

void prepare_pass(AnalysisModel& m) {
    BUILD_SUBLAYER_MODEL(m);
    EFFECTIVE_STRESS_PROFILE(m);
}

// ------------------------------------------------------------ regularisation

struct RegularisationCase {
    const char* name;
    std::vector<double> depths;
    std::vector<double> regularised;
};

class DepthRegularisation : public ::testing::TestWithParam<RegularisationCase> {};

TEST_P(DepthRegularisation, ClosesOrWidensEveryGapAgainstTheRowAboveAsMoved) {
    const RegularisationCase& c = GetParam();
    std::vector<Row> rows;
    for (double depth : c.depths) rows.push_back({depth, 1, 120});
    auto m = model_with_rows(rows, 1.0);
    regularise(*m);
    for (int i = 1; i <= static_cast<int>(c.regularised.size()); ++i)
        EXPECT_NEAR(m->SOIL_PROFILE.ENTRY_DEPTH(i), c.regularised[i - 1], 1e-12) << "row " << i;
}

INSTANTIATE_TEST_SUITE_P(
    GapsOfOneIncrement, DepthRegularisation,
    ::testing::Values(RegularisationCase{"GapBelowHalfAnIncrementCloses", {0, 10, 10.3, 20}, {0, 10, 10, 20}},
                      RegularisationCase{"GapAboveHalfAnIncrementWidens", {0, 10, 10.7, 20}, {0, 10, 11, 20}},
                      RegularisationCase{"NoGapStays", {0, 10.6, 10.6, 20}, {0, 10.6, 10.6, 20}},
                      RegularisationCase{"ThinFirstLayerWidensToAnIncrement", {0, 0.6, 0.6, 20}, {0, 1, 1, 20}},
                      RegularisationCase{"NextLayerAgainstTheRowAboveAsMoved", {0, 0.6, 0.6, 1.3, 1.3, 9},
                                         {0, 1, 1, 1, 1, 9}},
                      RegularisationCase{"GapJustBelowHalfAnIncrementCloses", {0, 10, 10.45, 20}, {0, 10, 10, 20}},
                      RegularisationCase{"GapOfHalfAnIncrementWidens", {0, 10, 10.5, 20}, {0, 10, 11, 20}}),
    quvar::testing::CaseName());

TEST(DepthRegularisation, SetsTheVerticalIncrementAndClearsTheCapacityColumns) {
    auto m = model_with_rows({{0, 1, 120}, {20, 1, 120}}, 2.0);
    m->PILE_OPTIONS.BATTER_ANGLE = 0.5;
    m->CAPACITY_TABLES.LAMBDA_CAPACITY(500) = 7.0;
    m->CAPACITY_TABLES.USACE_CAPACITY(1) = 8.0;
    m->CAPACITY_TABLES.FHWA_CAPACITY(1) = 9.0;
    regularise(*m);
    EXPECT_DOUBLE_EQ(m->PILE_OPTIONS.VERTICAL_INCREMENT, 2.0 * std::cos(0.5));
    EXPECT_EQ(m->CAPACITY_TABLES.LAMBDA_CAPACITY(500), 0.0);
    EXPECT_EQ(m->CAPACITY_TABLES.USACE_CAPACITY(1), 0.0);
    EXPECT_EQ(m->CAPACITY_TABLES.FHWA_CAPACITY(1), 9.0);
}

// Gaps of half an increment and of one increment written as decimals: the
// difference of two depths misses them by a rounding error, and only a gap more
// than the depth tolerance short of them counts as shorter.
struct DecimalGapCase {
    const char* name;
    double increment;
    std::vector<double> depths;
    std::vector<double> regularised;  // compared exactly
};

class DecimalGaps : public ::testing::TestWithParam<DecimalGapCase> {};

TEST_P(DecimalGaps, AreTakenAtTheirDecimalValue) {
    const DecimalGapCase& c = GetParam();
    std::vector<Row> rows;
    for (double depth : c.depths) rows.push_back({depth, 1, 120});
    auto m = model_with_rows(rows, c.increment);
    regularise(*m);
    for (int i = 1; i <= static_cast<int>(c.regularised.size()); ++i)
        EXPECT_EQ(m->SOIL_PROFILE.ENTRY_DEPTH(i), c.regularised[i - 1]) << "row " << i;
}

// 10.35 - 10 is 0.34999999999999964 and 2.9 - 2.2 is 0.6999999999999997;
// 2.2 + 0.7 is 2.9000000000000004.
INSTANTIATE_TEST_SUITE_P(
    ByTheDepthTolerance, DecimalGaps,
    ::testing::Values(
        DecimalGapCase{"HalfAnIncrementWidens", 0.7, {0, 10, 10, 10.35, 10.35, 80}, {0, 10, 10, 10.7, 10.7, 80}},
        DecimalGapCase{"HalfAnIncrementMovedDownWidensTheSame",
                       0.7,
                       {0, 10, 10, 10.3500001, 10.3500001, 80},
                       {0, 10, 10, 10.7, 10.7, 80}},
        DecimalGapCase{"BeyondTheToleranceUnderHalfCloses", 0.7, {0, 10, 10.349998, 80}, {0, 10, 10, 80}},
        DecimalGapCase{"OneIncrementStays", 0.7, {0, 2.2, 2.2, 2.9, 2.9, 10}, {0, 2.2, 2.2, 2.9, 2.9, 10}},
        DecimalGapCase{"BeyondTheToleranceUnderOneIncrementWidens",
                       0.7,
                       {0, 2.2, 2.899998, 10},
                       {0, 2.2, 2.2 + 0.7, 10}}),
    [](const ::testing::TestParamInfo<DecimalGapCase>& info) { return std::string(info.param.name); });

// ------------------------------------------------------------- segment limit

std::string segment_message(const std::string& count_field) {
    return crlf_lines({"", "", " YOUR NUMBERS OF SEGMENT " + count_field + " IS LARGER THAN",
                       " DEFAULT VALUE 500. YOU MIGHT WANT TO CHANGE THE LENGTH OF ",
                       " SEGMENT OR CONSULT TRAVEK, INC. FOR CHANGING THE DEFAULT VALUE"});
}

TEST(SegmentLimit, FiveHundredSubLayersPass) {
    auto m = model_with_rows({{0, 1, 120}, {600, 1, 120}}, 1.0);
    m->PILE_OPTIONS.PROFILE_DEPTH = 500.0000001;
    std::ostringstream console, report;
    REGULARISE_SOIL_DEPTHS(*m, console, report);
    EXPECT_EQ(console.str(), "");
    EXPECT_EQ(report.str(), "");
    BUILD_SUBLAYER_MODEL(*m);
    EXPECT_EQ(m->PILE_DATA.SUBLAYER_COUNT, 500);
}

TEST(SegmentLimit, MoreStopWithTheMessageOnConsoleAndReport) {
    const struct {
        double profile_depth;
        const char* field;
    } cases[] = {{501, " 501"}, {12345, "****"}, {1e30, "****"}};
    for (const auto& c : cases) {
        auto m = model_with_rows({{0, 1, 120}, {2e30, 1, 120}}, 1.0);
        m->PILE_OPTIONS.PROFILE_DEPTH = c.profile_depth;
        std::ostringstream console, report;
        try {
            REGULARISE_SOIL_DEPTHS(*m, console, report);
            ADD_FAILURE() << "no stop at profile depth " << c.profile_depth;
        } catch (const AnalysisStop& stop) {
            EXPECT_EQ(stop.channel(), StopChannel::AlreadyWritten);
        }
        EXPECT_EQ(console.str(), segment_message(c.field));
        EXPECT_EQ(report.str(), segment_message(c.field));
    }
}

// ------------------------------------------------------------ blow-count chart

struct ChartCase {
    const char* name;
    double blow_count;
    double stress_psi;
    double angle;
};

class SandFrictionAngle : public ::testing::TestWithParam<ChartCase> {};

TEST_P(SandFrictionAngle, IsTheChartValueUnderTheCap) {
    const ChartCase& c = GetParam();
    EXPECT_NEAR(SAND_FRICTION_ANGLE_FROM_SPT(c.blow_count, c.stress_psi), c.angle, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    ChartAndCaps, SandFrictionAngle,
    ::testing::Values(ChartCase{"CapBetweenTheDensityRows", 20, 10, 36.25},        // chart 40.5
                      ChartCase{"CapOfTheZeroPsiRow", 5, 0, 32.5},               // chart 35
                      ChartCase{"Between20And40PsiCapped", 15, 30, 32.5},        // between the two curves
                      ChartCase{"OnTheZeroPsiCurve", 1, 0, 16},                  // below the cap
                      ChartCase{"Toward30DegreesAt20Psi", 1.5, 8, 26.4},         // below the cap
                      ChartCase{"LooseSandBetween20And40Psi", 6, 21, 30},
                      ChartCase{"BeyondTheChart", 100, 25, 39.875},              // the cap
                      ChartCase{"LastGridPointBetween20And40Psi", 90, 30, 39.25},
                      ChartCase{"LooseSandAt40PsiOrMore", 5, 45, 27.5},          // the cap
                      ChartCase{"VeryDenseAt40PsiOrMore", 100, 45, 38},          // the last cap
                      ChartCase{"BelowTheGridOfTheCap", 2, 0, 30},               // its first value
                      ChartCase{"OnAGridPointOfTheCap", 10, 0, 35}),             // its value
    quvar::testing::CaseName());

// ------------------------------------------------------------ sub-layer model

class SublayerModel : public ::testing::Test {
protected:
    // Two layers, rows 0-4 and 4-10, sub-layers of 0.9.
    void SetUp() override {
        m_ = model_with_rows({{0, 1, 100}, {4, 3, 120}, {4, 2, 60}, {10, 2, 90}}, 0.9);
        SoilProfile& s = m_->SOIL_PROFILE;
        for (int i = 1; i <= 4; ++i) {
            s.ENTRY_K(i) = i == 4 ? 1.0 : 0.0;
            s.ENTRY_USER_FRICTION(i) = 100;
            s.ENTRY_USER_BEARING(i) = 200;
            s.ENTRY_COLUMN_17(i) = i;
        }
        m_->PILE_OPTIONS.TENSION_FACTOR = 0.7;
    }
    std::unique_ptr<AnalysisModel> m_;
};

TEST_F(SublayerModel, InterpolatesOnTheLineOfTheLayerThatHoldsTheTopEvenPastItsBottom) {
    regularise(*m_);
    BUILD_SUBLAYER_MODEL(*m_);
    const SublayerTable& t = m_->SUBLAYER_TABLE;
    EXPECT_EQ(m_->PILE_DATA.SUBLAYER_COUNT, 11);
    EXPECT_EQ(m_->LOAD_SETTLEMENT_RESULTS.NODE_COUNT, 6);  // 5 / 0.9 increments, plus the head
    EXPECT_NEAR(t.SUBLAYER_TOP(5), 3.6, 1e-12);
    EXPECT_NEAR(t.SUBLAYER_BOTTOM(5), 4.5, 1e-12);
    EXPECT_EQ(t.SUBLAYER_SOIL_TYPE(5), 1.0);
    EXPECT_NEAR(t.SUBLAYER_UNIT_WEIGHT(5), 100 + 20 * 4.05 / 4, 1e-9);
    EXPECT_NEAR(t.SUBLAYER_TOP(6), 4.5, 1e-12);
    EXPECT_EQ(t.SUBLAYER_SOIL_TYPE(6), 2.0);
    EXPECT_NEAR(t.SUBLAYER_UNIT_WEIGHT(6), 60 + 30 * (4.95 - 4) / 6, 1e-9);
    EXPECT_NEAR(m_->SUBLAYER_EXTRA.SUBLAYER_QW_SCALE(6), 3 + (4.95 - 4) / 6, 1e-9);
    EXPECT_EQ(m_->SUBLAYER_EXTRA.SUBLAYER_ADHESION_CASE(6), m_->SUBLAYER_EXTRA.SUBLAYER_QW_SCALE(6));
}

TEST_F(SublayerModel, DefaultsAZeroEarthPressureAndConvertsEnglishUserValues) {
    regularise(*m_);
    BUILD_SUBLAYER_MODEL(*m_);
    const SublayerTable& t = m_->SUBLAYER_TABLE;
    EXPECT_EQ(t.SUBLAYER_K(1), f32(0.8f));             // zero at both rows
    EXPECT_NEAR(t.SUBLAYER_K(6), 0.95 / 6, 1e-12);     // zero at one row only: interpolated
    EXPECT_NEAR(t.SUBLAYER_USER_FRICTION(3), 0.07, 1e-15);
    EXPECT_NEAR(t.SUBLAYER_USER_BEARING(3), 0.14, 1e-15);

    m_->PILE_DATA.UNIT_SYSTEM = 2;
    BUILD_SUBLAYER_MODEL(*m_);
    EXPECT_EQ(m_->SUBLAYER_TABLE.SUBLAYER_USER_FRICTION(3), 100.0);
}

TEST_F(SublayerModel, StopsWhenTheProfileReachesBelowTheLastRow) {
    m_->PILE_OPTIONS.PROFILE_DEPTH = 12;  // sub-layer 13 starts at 10.8, below the row at 10
    regularise(*m_);
    try {
        BUILD_SUBLAYER_MODEL(*m_);
        FAIL() << "no stop";
    } catch (const AnalysisStop& stop) {
        EXPECT_EQ(stop.channel(), StopChannel::ConsoleAndReport);
        EXPECT_NE(std::string(stop.what()).find("soil table"), std::string::npos) << stop.what();
    }
}

// A sand layer from 0 to 4.3 ft, a layer one increment thin from 4.3 to 5.3 ft
// and a sand layer to 10 ft, in sub-layers of 1 ft: sub-layer 6 (5 to 6 ft)
// starts in the thin layer and takes its properties on the line through rows
// 3 and 4 at 5.5 ft, past row 4 (1.2 times the layer's thickness from row 3).
std::unique_ptr<AnalysisModel> thin_layer_model(double thin_soil_type) {
    auto m = model_with_rows({{0, 1, 100, 30}, {4.3, 1, 100, 30}, {4.3, thin_soil_type, 120, 30, 20},
                              {5.3, thin_soil_type, 10, 2, 20}, {5.3, 1, 100, 30}, {10, 1, 100, 30}},
                             1.0);
    SoilProfile& s = m->SOIL_PROFILE;
    for (int i = 1; i <= 6; ++i) {
        s.ENTRY_K(i) = 1.0;
        s.ENTRY_FMAX(i) = s.ENTRY_QMAX(i) = NO_LIMIT;
        s.ENTRY_SU_REMOLDED(i) = 0.5;
        s.ENTRY_FRICTION_FACTOR(i) = s.ENTRY_BEARING_FACTOR(i) = 1.0;
    }
    // The thin layer's top row gives no maximum, its bottom row one.
    s.ENTRY_FMAX(4) = 2.0;
    s.ENTRY_QMAX(4) = 150.0;
    s.ENTRY_K(4) = 0.1;
    s.ENTRY_SU(4) = 2.0;
    s.ENTRY_FRICTION_FACTOR(4) = 0.1;
    regularise(*m);
    return m;
}

constexpr int PAST_THIN_LAYER = 6;

TEST(ThinLayer, PastItsBottomRowLimitsTakeThatRowAndPropertiesStopAtZero) {
    auto m = thin_layer_model(1);
    prepare_pass(*m);
    const SublayerTable& t = m->SUBLAYER_TABLE;
    const int i = PAST_THIN_LAYER;
    EXPECT_EQ(t.SUBLAYER_SOIL_TYPE(i), 1.0);
    // Extended from the no-limit marker the line would give limits near -2e6.
    EXPECT_EQ(t.SUBLAYER_FMAX(i), 2.0);
    EXPECT_EQ(t.SUBLAYER_QMAX(i), 150.0);
    // Lines that would go below zero stop there: the unit weight and the
    // factor stay 0, the earth pressure coefficient takes its default, and the
    // friction angle comes from the blow count at the bottom stress.
    EXPECT_EQ(t.SUBLAYER_UNIT_WEIGHT(i), 0.0);
    EXPECT_EQ(t.SUBLAYER_FRICTION_FACTOR(i), 0.0);
    EXPECT_EQ(t.SUBLAYER_K(i), f32(0.8f));
    EXPECT_EQ(t.SUBLAYER_SV.bottom(i), t.SUBLAYER_SV.top(i));
    EXPECT_DOUBLE_EQ(t.SUBLAYER_PHI(i), SAND_FRICTION_ANGLE_FROM_SPT(20, t.SUBLAYER_SV.bottom(i) * 1000 / 144));
    // A line that stays above zero is extended past the row.
    EXPECT_NEAR(t.SUBLAYER_SU(i), 1.0 + 1.0 * 1.2, 1e-12);
    EXPECT_NEAR(t.SUBLAYER_N_OR_YSR(i), 20.0, 1e-12);
    // Within the thin layer's line and past the bottom row of a layer whose
    // rows agree nothing changes.
    EXPECT_NEAR(t.SUBLAYER_UNIT_WEIGHT(5), 100.0, 1e-12);
    EXPECT_EQ(t.SUBLAYER_FMAX(5), NO_LIMIT);
}

// ------------------------------------------------ domain of the cone methods

std::string stop_message(AnalysisModel& m) {
    try {
        prepare_pass(m);
    } catch (const AnalysisStop& stop) {
        EXPECT_EQ(stop.channel(), StopChannel::ConsoleAndReport);
        return stop.what();
    }
    return "";
}

// With the cone-data switch at 1 the cone methods run: a sub-layer outside
// their formulas stops the analysis, naming the soil rows it comes from; with
// another switch the same profile passes.
TEST(ConeMethodDomain, ASubLayerOutsideTheFormulasOfTheConeMethodsStopsNamingItsRows) {
    struct Case {
        const char* name;
        std::unique_ptr<AnalysisModel> (*model)();
        const char* rows;
        const char* what;
    };
    const Case cases[] = {
        {"remolded strength held at 0 past a thin clay layer",
         [] {
             auto m = thin_layer_model(CLAY);
             m->SOIL_PROFILE.ENTRY_SU_REMOLDED(3) = 3.0;
             m->SOIL_PROFILE.ENTRY_SU_REMOLDED(4) = 0.4;
             return m;
         },
         "soil rows 3 and 4", "a remolded shear strength greater than 0"},
        {"clay without strength or cone resistance",
         [] {
             auto m = model_with_rows({{0, CLAY, 100}, {10, CLAY, 100}}, 1.0);
             m->SOIL_PROFILE.ENTRY_SU(1) = m->SOIL_PROFILE.ENTRY_SU(2) = 0.0;
             m->SOIL_PROFILE.ENTRY_SU_REMOLDED(1) = m->SOIL_PROFILE.ENTRY_SU_REMOLDED(2) = 0.5;
             return m;
         },
         "soil rows 1 and 2", "an undrained shear strength greater than 0"},
        {"weightless sand",
         [] { return model_with_rows({{0, SAND, 0, 30}, {10, SAND, 0, 30}}, 1.0); },
         "soil rows 1 and 2", "an effective vertical stress greater than 0 at the bottom"},
        {"sand of 5 degrees", [] { return model_with_rows({{0, SAND, 100, 5}, {10, SAND, 100, 5}}, 1.0); },
         "soil rows 1 and 2", "a friction angle greater than 5 degrees"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = c.model();
        regularise(*m);
        m->INPUT_VALUES.ICPT = 2;
        EXPECT_EQ(stop_message(*m), "");
        m->INPUT_VALUES.ICPT = 1;
        const std::string message = stop_message(*m);
        EXPECT_EQ(message.rfind(std::string("pile.dat, ") + c.rows + ": expected " + c.what, 0), 0u) << message;
        EXPECT_NE(message.find("(cone-data switch 1)"), std::string::npos) << message;
    }
}

// Values so large that the line through two rows, or the stress summed from
// them, passes the range of real numbers stop the analysis at the sub-layer.
TEST(ResampledValues, BeyondTheRangeOfRealNumbersStopNamingTheirRows) {
    auto line = model_with_rows({{0, 1, 1e308, 30}, {10, 1, 115, 30}}, 1.0);
    regularise(*line);
    const std::string line_message = stop_message(*line);
    EXPECT_EQ(line_message.rfind("pile.dat, soil rows 1 and 2: expected a finite number for soil column 3 on the "
                                 "line through these rows in the sub-layer from ",
                                 0),
              0u)
        << line_message;
    auto stress = model_with_rows({{0, 1, 1e307, 30}, {40, 1, 1e307, 30}}, 20.0, SI_UNITS);
    regularise(*stress);
    EXPECT_EQ(stop_message(*stress),
              "pile.dat, soil rows 1 and 2: expected a finite number for the effective vertical stress at the "
              "bottom in the sub-layer from 0 to 20 that these rows give, found inf");
}

// --------------------------------------------------------- effective stress

TEST(EffectiveStress, FollowsTheEffectiveUnitWeightBelowTheWaterTable) {
    auto m = model_with_rows({{0, 1, 120, 30}, {10, 1, 120, 30}, {10, 1, 57.6, 30}, {30, 1, 57.6, 30}}, 1.0);
    regularise(*m);
    prepare_pass(*m);
    const PairArray<>& sv = m->SUBLAYER_TABLE.SUBLAYER_SV;
    EXPECT_EQ(sv.top(1), 0.0);
    EXPECT_NEAR(sv.bottom(10), 1.2, 1e-12);
    EXPECT_NEAR(sv.bottom(20), 1.2 + 0.576, 1e-12);
    for (int i = 1; i < 30; ++i) EXPECT_EQ(sv.top(i + 1), sv.bottom(i));
}

TEST(EffectiveStress, FillsStrengthFromTheConeResistanceInBothUnitSystems) {
    for (int units : {1, 2}) {
        auto m = model_with_rows({{0, 2, 100}, {10, 2, 100}}, 1.0, units);
        for (int i = 1; i <= 2; ++i) {
            m->SOIL_PROFILE.ENTRY_SU(i) = 0;
            m->SOIL_PROFILE.ENTRY_QC(i) = 30000;
        }
        regularise(*m);
        prepare_pass(*m);
        EXPECT_NEAR(m->SUBLAYER_TABLE.SUBLAYER_SU(4), units == 1 ? 2.0 : 2000.0, 1e-12);
    }
}

TEST(EffectiveStress, TakesFrictionAnglesFromTheChartAtTheBottomStress) {
    // 120 pcf: 1.44 ksf, or 10 psi, at 12 ft.
    auto m = model_with_rows({{0, 1, 120, 0, 20}, {20, 1, 120, 0, 20}, {20, 1, 120, 0, 0}, {30, 1, 120, 0, 0},
                              {30, 2, 120, 0, 2}, {40, 2, 120, 0, 2}},
                             1.0);
    regularise(*m);
    prepare_pass(*m);
    const SublayerTable& t = m->SUBLAYER_TABLE;
    EXPECT_NEAR(t.SUBLAYER_PHI(12), 36.25, 1e-12);
    const double last_sand_angle = SAND_FRICTION_ANGLE_FROM_SPT(20, 2.4 * 1000 / 144);
    EXPECT_NEAR(t.SUBLAYER_PHI(21), last_sand_angle, 1e-9);  // no blow count: the last chart angle
    EXPECT_NEAR(t.SUBLAYER_PHI(30), last_sand_angle, 1e-9);
    EXPECT_NEAR(t.SUBLAYER_PHI(31), SAND_FRICTION_ANGLE_FROM_SPT(2, 3.72 * 1000 / 144), 1e-9);  // clay: ratio as count
}

TEST(EffectiveStress, CarriesTheLastChartAngleIntoTheNextPassButNotTheNextAnalysis) {
    auto m = model_with_rows({{0, 1, 120, 0, 0}, {10, 1, 120, 0, 0}, {10, 1, 120, 0, 20}, {20, 1, 120, 0, 20}},
                             1.0);
    regularise(*m);
    prepare_pass(*m);
    EXPECT_EQ(m->SUBLAYER_TABLE.SUBLAYER_PHI(5), 0.0);  // no chart angle yet in this analysis
    const double deepest = m->SUBLAYER_TABLE.SUBLAYER_PHI(20);
    EXPECT_GT(deepest, 0.0);
    prepare_pass(*m);
    EXPECT_EQ(m->SUBLAYER_TABLE.SUBLAYER_PHI(5), deepest);
    regularise(*m);
    prepare_pass(*m);
    EXPECT_EQ(m->SUBLAYER_TABLE.SUBLAYER_PHI(5), 0.0);
}

// ---------------------------------------------------------- critical depth

// Sand of 120 pcf to 40 ft: the stress is 0.12 ksf per foot.
std::unique_ptr<AnalysisModel> uniform_sand(int option, double critical_depth, double phi = 34) {
    auto m = model_with_rows({{0, 1, 120, phi}, {40, 1, 120, phi}}, 1.0);
    m->CPT_TABLE.CRITICAL_DEPTH_OPTION = option;
    m->CPT_TABLE.CRITICAL_DEPTH = critical_depth;
    regularise(*m);
    prepare_pass(*m);
    return m;
}

// The limited stress is the full stress above zc and the stress at zc below;
// every top carries the limited bottom of the sub-layer above.
void expect_limited_at(const AnalysisModel& m, double zc, double stress_at_zc) {
    const PairArray<>& sv = m.SUBLAYER_TABLE.SUBLAYER_SV;
    const PairArray<>& limited = m.SOIL_PROFILE.SV_LIMITED;
    const int count = m.PILE_DATA.SUBLAYER_COUNT;
    EXPECT_EQ(limited.top(1), 0.0);
    EXPECT_EQ(limited.bottom(1), sv.bottom(1));
    for (int i = 2; i <= count; ++i) {
        const double expected = m.SUBLAYER_TABLE.SUBLAYER_BOTTOM(i) < zc ? sv.bottom(i) : stress_at_zc;
        EXPECT_NEAR(limited.bottom(i), expected, 1e-12) << "sub-layer " << i;
    }
    for (int i = 1; i < count; ++i) EXPECT_EQ(limited.top(i + 1), limited.bottom(i)) << "sub-layer " << i;
}

void expect_unlimited(const AnalysisModel& m) {
    for (int k = 1; k <= 2 * m.PILE_DATA.SUBLAYER_COUNT; ++k)
        EXPECT_EQ(m.SOIL_PROFILE.SV_LIMITED(k), m.SUBLAYER_TABLE.SUBLAYER_SV(k)) << "element " << k;
}

TEST(CriticalDepth, OptionOneHoldsTheStressFromTheFirstSubLayerPastThreshold) {
    auto m = uniform_sand(1, 7.0);
    EXPECT_EQ(m->CPT_TABLE.CRITICAL_DEPTH, 30.0);  // 3.6 ksf at 30 ft, 3.48 at 29
    expect_limited_at(*m, 30.0, 3.6);
}

TEST(CriticalDepth, OptionOneDoesNotTestTheFirstSubLayer) {
    auto m = model_with_rows({{0, 1, 120, 34}, {60, 1, 120, 34}}, 30.0);  // 3.6 ksf at 30 ft, 7.2 at 60
    m->CPT_TABLE.CRITICAL_DEPTH_OPTION = 1;
    regularise(*m);
    prepare_pass(*m);
    EXPECT_EQ(m->CPT_TABLE.CRITICAL_DEPTH, 60.0);
}

TEST(CriticalDepth, OptionOneWithoutThresholdHasNoCriticalDepth) {
    auto m = model_with_rows({{0, 1, 120, 34}, {25, 1, 120, 34}}, 1.0);
    m->CPT_TABLE.CRITICAL_DEPTH_OPTION = 1;
    m->CPT_TABLE.CRITICAL_DEPTH = 7.0;
    regularise(*m);
    prepare_pass(*m);
    EXPECT_EQ(m->CPT_TABLE.CRITICAL_DEPTH, 0.0);
    expect_unlimited(*m);
}

TEST(CriticalDepth, OptionOneInSiUsesItsOwnThreshold) {
    // 18 kN/m3: 162 kPa at 9 m, 171 at 9.5 m.
    auto m = model_with_rows({{0, 1, 18, 34}, {20, 1, 18, 34}}, 0.5, 2);
    m->CPT_TABLE.CRITICAL_DEPTH_OPTION = 1;
    regularise(*m);
    prepare_pass(*m);
    EXPECT_EQ(m->CPT_TABLE.CRITICAL_DEPTH, 9.5);
    expect_limited_at(*m, 9.5, 171.0);
}

// 87.5 pcf in sub-layers of 0.5 ft sums to 3.500000000000005 ksf at 40 ft: at
// the threshold as a decimal, which does not pass, as 3.5 ksf less 1e-7 does
// not; 3.5 ksf and 4e-6 more passes at 40 ft.
TEST(CriticalDepth, OptionOneTakesTheThresholdWithTheTolerance) {
    const struct {
        double unit_weight;
        double critical_depth;
    } cases[] = {{87.5, 40.5}, {87.5 - 25e-7, 40.5}, {87.5 + 1e-4, 40.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit_weight);
        auto m = model_with_rows({{0, 1, c.unit_weight, 30}, {80, 1, c.unit_weight, 30}}, 0.5);
        m->CPT_TABLE.CRITICAL_DEPTH_OPTION = 1;
        regularise(*m);
        prepare_pass(*m);
        EXPECT_EQ(m->CPT_TABLE.CRITICAL_DEPTH, c.critical_depth);
    }
}

TEST(CriticalDepth, OptionTwoHoldsTheStressAtTheGivenDepthWithinASubLayer) {
    auto m = uniform_sand(2, 12.5);
    EXPECT_EQ(m->CPT_TABLE.CRITICAL_DEPTH, 12.5);
    expect_limited_at(*m, 12.5, 1.5);
}

TEST(CriticalDepth, OptionZeroTakesTenToTwentyDiametersByFrictionAngle) {
    // 24 in: 10, 15 or 20 diameters are 20, 30 or 40 ft.
    const struct {
        double phi;
        double zc;
    } cases[] = {{32.9, 20}, {33, 30}, {34, 30}, {35.9, 30}, {36, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phi);
        auto m = uniform_sand(0, 0.0, c.phi);
        expect_limited_at(*m, c.zc, 0.12 * c.zc);
    }
}

TEST(CriticalDepth, OptionZeroInSiTakesTheDiameterInMetres) {
    auto m = model_with_rows({{0, 1, 18, 34}, {20, 1, 18, 34}}, 1.0, 2);  // 600 mm: 15 x 0.6 = 9 m
    regularise(*m);
    prepare_pass(*m);
    expect_limited_at(*m, 9.0, 162.0);
}

TEST(CriticalDepth, OptionZeroGivesOtherSoilsTheDepthOfTheSandAboveOrElseTheDeepestSand) {
    {
        SCOPED_TRACE("clay over sand of 30 degrees: the deepest sand's 20 ft");
        auto m = model_with_rows({{0, 2, 120}, {25, 2, 120}, {25, 1, 120, 30}, {40, 1, 120, 30}}, 1.0);
        regularise(*m);
        prepare_pass(*m);
        expect_limited_at(*m, 20.0, 2.4);
    }
    {
        SCOPED_TRACE("sand of 30 degrees over silt: the sand's 20 ft continues");
        auto m = model_with_rows({{0, 1, 120, 30}, {10, 1, 120, 30}, {10, 3, 120, 30}, {40, 3, 120, 30}}, 1.0);
        regularise(*m);
        prepare_pass(*m);
        expect_limited_at(*m, 20.0, 2.4);
    }
    {
        SCOPED_TRACE("no sand: no critical depth, rather than one at the ground");
        auto m = model_with_rows({{0, 3, 120, 30}, {40, 3, 120, 30}}, 1.0);
        regularise(*m);
        prepare_pass(*m);
        expect_unlimited(*m);
    }
}

}  // namespace
