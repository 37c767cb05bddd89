/*
 * Checks the API chart lookups for limiting friction and bearing factor against the friction angle
 * delta, and the lookup of cone resistance by depth. The chart tests call pure number-in,
 * number-out functions from a table of cases. The cone tests first fill a model's CPT table, count
 * included, and then query it by depth. Expected values cover points on a curve, between points,
 * past both ends and at a step.
 */
#include <gtest/gtest.h>

#include "capacity/capacity_methods.h"
#include "test_support.h"

namespace {

using namespace quvar;
using quvar::testing::CaseName;

struct ChartPoint {
    const char* name;
    double delta;
    double friction_limit;
    double nq;
};

// Holds no state; it exists so that TEST_P can run once for each ChartPoint.
class ApiCharts : public ::testing::TestWithParam<ChartPoint> {};

TEST_P(ApiCharts, InterpolateAndClampToTheEndValues) {
    const ChartPoint& c = GetParam();
    EXPECT_NEAR(API_FRICTION_LIMIT(c.delta), c.friction_limit, 1e-6) << c.delta;
    EXPECT_NEAR(API_NQ_FACTOR(c.delta), c.nq, 1e-5) << c.delta;
}

// Delta 27 lies two fifths of the way from 25 to 30, so the limit is 1.7 + 0.4 x 0.3 = 1.82 and nq
// is 20 + 0.4 x 20 = 28. Test names may not contain a dot, hence Delta17_5.
INSTANTIATE_TEST_SUITE_P(
    Points, ApiCharts,
    ::testing::Values(ChartPoint{"BelowTheChart", -5, 1.0, 8},
                      ChartPoint{"Delta15", 15, 1.0, 8},
                      ChartPoint{"Delta17_5", 17.5, 1.2, 10},
                      ChartPoint{"Delta25", 25, 1.7, 20},
                      ChartPoint{"Delta27", 27, 1.82, 28},
                      ChartPoint{"Delta30", 30, 2.0, 40},
                      ChartPoint{"Delta32_5", 32.5, 2.2, 45},
                      ChartPoint{"Delta35", 35, 2.4, 50},
                      ChartPoint{"BeyondTheChart", 40, 2.4, 50}),
    CaseName());

TEST(ApiCharts, SiLimitIsTheChartValueTimes47Point8) {
    // 2.4 x 47.8 = 114.72; the single-precision factor is slightly off 47.8, which the tolerance
    // absorbs.
    EXPECT_NEAR(API_FRICTION_LIMIT(40) * f32(47.8f), 114.72, 1e-4);
}

class ConeResistance : public ::testing::Test {
protected:
    // The table accessors count from 1 and the arrays from 0, hence p - 1.
    void SetUp() override {
        CptTable& cpt = model->CPT_TABLE;
        cpt.CPT_COUNT = 3;
        const double depths[] = {2.0, 4.0, 10.0};
        const double qc[] = {100.0, 300.0, 150.0};
        for (int p = 1; p <= 3; ++p) {
            cpt.CPT_DEPTH(p) = depths[p - 1];
            cpt.CPT_QC(p) = qc[p - 1];
        }
    }
    // GoogleTest builds a new fixture for each test, so changes to this model do not reach the
    // next one.
    std::unique_ptr<AnalysisModel> model = quvar::testing::fresh_model();
};

TEST_F(ConeResistance, InterpolatesBetweenPointsAndHoldsTheEndValues) {
    EXPECT_EQ(CPT_QC_AT_DEPTH(*model, 0.0), 100.0);   // above the first point
    EXPECT_EQ(CPT_QC_AT_DEPTH(*model, 2.0), 100.0);   // at a point
    EXPECT_EQ(CPT_QC_AT_DEPTH(*model, 3.0), 200.0);
    EXPECT_EQ(CPT_QC_AT_DEPTH(*model, 4.0), 300.0);
    EXPECT_EQ(CPT_QC_AT_DEPTH(*model, 7.0), 225.0);
    EXPECT_EQ(CPT_QC_AT_DEPTH(*model, 25.0), 150.0);  // below the last point
}

// A depth within the depth tolerance below a point reads as at the point: a
// depth summed from increments reaches 9.900000000000002 for 9.9. Two points
// at 9.9 make a step of the table, from 60000 to 120000.
TEST(ConeResistanceAtAStep, ADepthWithinTheToleranceBelowAPointReadsThePoint) {
    auto m = quvar::testing::fresh_model();
    CptTable& cpt = m->CPT_TABLE;
    cpt.CPT_COUNT = 4;
    const double depths[] = {2.0, 9.9, 9.9, 20.0};
    const double qc[] = {20000.0, 60000.0, 120000.0, 120000.0};
    for (int p = 1; p <= 4; ++p) {
        cpt.CPT_DEPTH(p) = depths[p - 1];
        cpt.CPT_QC(p) = qc[p - 1];
    }
    // The offsets 5e-7 and 2e-6 bracket the depth tolerance. Above the step the line rises 40000
    // over 7.9, so 5e-7 past 9.9 still adds about 0.0025, while 2e-6 past it jumps to 120000.
    const struct {
        const char* what;
        double z;
        double qc;
    } cases[] = {
        {"at the first point", 2.0, 20000.0},
        {"within the tolerance below the first point", 2.0 + 5e-7, 20000.0},
        {"beyond the tolerance below the first point", 2.0 + 2e-6, 20000.0 + 2e-6 * 40000 / 7.9},
        {"at the step", 9.9, 60000.0},
        {"a rounding error below the step", 9.900000000000002, 60000.0},
        {"within the tolerance below the step, on the line that ends there", 9.9 + 5e-7,
         60000.0 + 5e-7 * 40000 / 7.9},
        {"beyond the tolerance below the step", 9.9 + 2e-6, 120000.0},
    };
    // The 1e-6 margin is far smaller than those increments, so a lookup that picks the wrong
    // segment fails.
    for (const auto& c : cases) EXPECT_NEAR(CPT_QC_AT_DEPTH(*m, c.z), c.qc, 1e-6) << c.what;
}

TEST_F(ConeResistance, WithoutConePointsIsZeroAtEveryDepth) {
    // SetUp's three rows stay filled; the count alone makes the table empty.
    model->CPT_TABLE.CPT_COUNT = 0;
    for (double z : {0.0, 3.0, 100.0}) EXPECT_EQ(CPT_QC_AT_DEPTH(*model, z), 0.0);
}

}  // namespace
