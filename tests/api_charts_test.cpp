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

class ApiCharts : public ::testing::TestWithParam<ChartPoint> {};

TEST_P(ApiCharts, InterpolateAndClampToTheEndValues) {
    const ChartPoint& c = GetParam();
    EXPECT_NEAR(API_FRICTION_LIMIT(c.delta), c.friction_limit, 1e-6) << c.delta;
    EXPECT_NEAR(API_NQ_FACTOR(c.delta), c.nq, 1e-5) << c.delta;
}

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
    EXPECT_NEAR(API_FRICTION_LIMIT(40) * f32(47.8f), 114.72, 1e-4);
}

class ConeResistance : public ::testing::Test {
protected:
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

TEST_F(ConeResistance, WithoutConePointsIsZeroAtEveryDepth) {
    model->CPT_TABLE.CPT_COUNT = 0;
    for (double z : {0.0, 3.0, 100.0}) EXPECT_EQ(CPT_QC_AT_DEPTH(*model, z), 0.0);
}

}  // namespace
