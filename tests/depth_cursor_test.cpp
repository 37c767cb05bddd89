// The cursor of the walks in depth order against the scans from the top that
// it stands for: the same entry, the same depths summed in the same order and
// the same running sums, bit for bit, whatever the order of the depths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iomanip>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "capacity/capacity_methods.h"
#include "capacity/side_friction_frame.h"
#include "model/depth_cursor.h"
#include "model/table_lookup.h"
#include "test_support.h"

namespace {

using namespace quvar;

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();
// The scans here must use the tolerance of the cursor to the last bit, as the random depths fall
// exactly on a bound plus this value and one rounding step past it.
const double TOLERANCE = f32(1e-6f);

// Seventeen significant digits tell any two different doubles apart, so comparing these texts is
// as strict as comparing the values. It also lets two results that both print as nan count as
// equal, which == would refuse.
std::string shown(double z) {
    std::ostringstream text;
    text << std::setprecision(17) << z;
    return text.str();
}

// ------------------------------------------------ the scans from the top

// Entry k of a list, counted from 1.
double at(const std::vector<double>& values, int k) { return values[static_cast<std::size_t>(k - 1)]; }
int count(const std::vector<double>& values) { return static_cast<int>(values.size()); }

// Where a scan from the top stops, and the depth it has summed there.
struct ScanStop {
    int entry;
    // The meaning depends on the scan: scan_by_bottom gives the bottom of the entry,
    // scan_by_depth_above the depth of its top.
    double depth;
};

// Layers stacked by thickness, as the frame's sub-layer search scanned them:
// the bottom summed from the first thickness on, the last layer never passed.
ScanStop scan_by_bottom(const std::vector<double>& thickness, double z) {
    const int last = count(thickness);
    int j = 1;
    // Reads the first thickness without a test, so the list must hold at least one layer.
    double bottom = at(thickness, 1);
    // The depth has to exceed the bottom by more than the tolerance to go on, so a depth on a
    // bound stays in the layer above it. A NaN fails the comparison at once and stays in layer 1.
    // With {1, 0, 0, 1} and z = 1.5 the bottoms run 1, 1, 1, 2 and the scan ends in layer 4.
    while (z - bottom > TOLERANCE && j < last) {
        ++j;
        bottom += at(thickness, j);
    }
    return {j, bottom};
}

// The same as the tip-resistance pass scanned them: the depth above each layer
// summed from 0.
ScanStop scan_by_depth_above(const std::vector<double>& thickness, double z) {
    const int last = count(thickness);
    int j = 1;
    double above = 0.0;
    // The bottom is formed as the depth above plus this thickness. Starting from 0 that repeats
    // the additions of scan_by_bottom in the same order, so both scans test the same rounded
    // bottoms and must stop at the same layer.
    while (j < last && z - (above + at(thickness, j)) > TOLERANCE) {
        above += at(thickness, j);
        ++j;
    }
    return {j, above};
}

// Points at listed depths, as the cone lookup scanned them: the first point at
// or below z, or one past the last.
int scan_points(const std::vector<double>& depths, double z) {
    const int points = count(depths);
    // No tolerance here: a point at exactly z is taken, and a depth any amount below it goes on.
    // With equal depths the first one wins. A NaN fails at every point and ends one past the last,
    // as does any depth when the list is empty.
    for (int k = 1; k <= points; ++k)
        if (z <= at(depths, k)) return k;
    return points + 1;
}

// Entry k itself is left out, so k = 1 gives 0 and k = count + 1 gives the sum of the whole list.
double sum_above(const std::vector<double>& values, int k) {
    double sum = 0.0;
    for (int s = 1; s < k; ++s) sum += at(values, s);
    return sum;
}

auto stacked_cursor(const std::vector<double>& thickness) {
    // The lambda holds a reference to the list, so the vector has to outlive the cursor. The auto
    // return type is needed because the lambda's type has no name.
    return DepthCursor(StackedLayers(count(thickness), [&thickness](int k) { return at(thickness, k); }));
}

auto points_cursor(const std::vector<double>& depths) {
    // Refers to the caller's vector in the same way as stacked_cursor; the list may be empty here.
    return DepthCursor(ListedDepths(count(depths), [&depths](int k) { return at(depths, k); }));
}

template <typename Cursor>
void expect_stacked_as_scanned(Cursor& cursor, const std::vector<double>& thickness, double z,
                               const std::string& what) {
    // Both reference scans run from the top for each depth, while the cursor carries its position
    // over from the depth before. That difference is what the comparison exercises.
    const ScanStop by_bottom = scan_by_bottom(thickness, z);
    const ScanStop by_above = scan_by_depth_above(thickness, z);
    // A failed ASSERT leaves only this helper, not the test that called it, so a caller that wants
    // to stop has to look for the failure itself.
    ASSERT_EQ(by_bottom.entry, by_above.entry) << what;
    // find has to come first: reach and reach_above take no depth and answer for the entry it has
    // just settled on. The depths are compared with ==, not within a tolerance, because the cursor
    // has to add the same terms in the same order.
    EXPECT_EQ(cursor.find(z), by_bottom.entry) << what << ", depth " << shown(z);
    EXPECT_EQ(cursor.reach(), by_bottom.depth) << what << ", depth " << shown(z);
    EXPECT_EQ(cursor.reach_above(), by_above.depth) << what << ", depth " << shown(z);
}

// ------------------------------------------------------ cases by hand

struct WalkCase {
    const char* name;
    // Thicknesses for the stacked layers, depths of the points for the listed depths.
    std::vector<double> table;
    std::vector<double> depths;    // in the order of the queries
    std::vector<int> entries;      // what the scan from the top finds for each
};

// A case is named by its description, its words joined and each begun with a
// capital letter; other characters are left out.
std::string name_of_walk(const ::testing::TestParamInfo<WalkCase>& info) {
    std::string name;
    bool word_start = true;
    for (const char c : std::string(info.param.name)) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            word_start = true;
            continue;
        }
        name += word_start ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        word_start = false;
    }
    return name;
}

class StackedLayersWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(StackedLayersWalk, FindsWhatTheScanFromTheTopFinds) {
    const WalkCase& c = GetParam();
    // One cursor serves all the queries of a case. A new one per query would start from the top
    // each time and could not show an error in moving on or going back.
    auto cursor = stacked_cursor(c.table);
    for (std::size_t q = 0; q < c.depths.size(); ++q) {
        const std::string what = std::string(c.name) + ", query " + std::to_string(q + 1);
        expect_stacked_as_scanned(cursor, c.table, c.depths[q], what);
        // Asking the same depth twice must not move the cursor, and it ties the result to the
        // entry worked out by hand as well as to the scan.
        EXPECT_EQ(cursor.find(c.depths[q]), c.entries[q]) << what << " asked again";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StackedLayersWalk,
    ::testing::Values(
        WalkCase{"bounds belong to the layer above",
                 {1, 1, 1},
                 {0, 0.5, 1, 1 + 5e-7, 1 + 2e-6, 2, 2.5, 3},
                 {1, 1, 1, 1, 2, 2, 3, 3}},
        WalkCase{"above the ground and below the last layer",
                 {1, 1, 1},
                 {-5, -1e-9, 3 + 2e-6, 50, INF},
                 {1, 1, 3, 3, 3}},
        WalkCase{"layers of no thickness are passed together",
                 {1, 0, 0, 1},
                 {1, 1 + 2e-6, 1.5, 2},
                 {1, 4, 4, 4}},
        WalkCase{"depths going back up start again from the top",
                 {0.5, 2, 0.25, 1},
                 {3, 0.4, 2.6, 2.5, 0.5, 3.75, 0},
                 {4, 1, 3, 2, 1, 4, 1}},
        WalkCase{"a depth that is not a number stays in the first layer, and the next starts again",
                 {1, 1, 1},
                 {2.5, NaN, 2.5, NaN, -1},
                 {3, 1, 3, 1, 1}},
        WalkCase{"one layer takes every depth", {2}, {-1, 0, 2, 5, 1}, {1, 1, 1, 1, 1}}),
    name_of_walk);

class ListedDepthsWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(ListedDepthsWalk, FindsWhatTheScanFromTheTopFinds) {
    const WalkCase& c = GetParam();
    auto cursor = points_cursor(c.table);
    for (std::size_t q = 0; q < c.depths.size(); ++q) {
        const std::string what = std::string(c.name) + ", query " + std::to_string(q + 1);
        // The scan is held to the hand-worked entries too, so the cursor and its reference cannot
        // agree on a wrong answer unnoticed.
        EXPECT_EQ(scan_points(c.table, c.depths[q]), c.entries[q]) << what;
        EXPECT_EQ(cursor.find(c.depths[q]), c.entries[q]) << what << ", depth " << shown(c.depths[q]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListedDepthsWalk,
    ::testing::Values(
        WalkCase{"a depth at a point belongs to the entry that ends there",
                 {2, 4, 10},
                 {0, 2, 2 + 1e-12, 3, 4, 7, 10},
                 {1, 1, 2, 2, 2, 3, 3}},
        WalkCase{"past the last point", {2, 4, 10}, {10 + 1e-12, 25, INF}, {4, 4, 4}},
        WalkCase{"points at equal depths: the first of them", {2, 4, 4, 4, 10}, {4, 4 + 1e-12, 3.5, 4}, {2, 5, 2, 2}},
        WalkCase{"depths going back up", {2, 4, 10}, {7, 3, 25, 0, 4}, {3, 2, 4, 1, 2}},
        WalkCase{"a depth that is not a number passes every point", {2, 4, 10}, {3, NaN, 3}, {2, 4, 2}},
        WalkCase{"points out of order: the first that lies at or below the depth",
                 {5, 1, 8},
                 {3, 6, 0.5, 9},
                 {1, 3, 1, 4}},
        WalkCase{"no points: every depth lies past them", {}, {-1, 0, 5}, {1, 1, 1}}),
    name_of_walk);

TEST(RunningSum, AddsTheEntriesAboveInTheOrderOfTheLoopFromTheTop) {
    // Terms whose sum depends on the order of the additions.
    const std::vector<double> values{1e16, 1.0, -1e16, 1.0, 0.1, 0.2, 0.3};
    // At 1e16 neighbouring doubles lie 2 apart, so 1e16 + 1 rounds back to 1e16. The first four
    // terms then sum to 1 from the top, where exact arithmetic gives 2, and any other grouping of
    // the terms could show up in the result.
    RunningSum sum([&values](int k) { return at(values, k); });
    // The entries include a repeat (4, 4), steps back (8 to 3, 6 to 1) and 8, one past the seven
    // values, which asks for the sum of them all.
    for (const int k : {1, 2, 4, 4, 8, 3, 6, 1, 7}) EXPECT_EQ(sum.above(k), sum_above(values, k)) << "entry " << k;
}

// ------------------------------------------------------- randomized

class RandomWalks : public ::testing::Test {
protected:
    // The seed is fixed and gtest builds a new fixture for each test, so a test draws the same
    // sequence whichever other tests run before it.
    std::mt19937_64 random{20261221};

    double uniform(double from, double to) { return std::uniform_real_distribution<double>(from, to)(random); }
    // Gives 0 to count - 1; count must be at least 1, or the range of the distribution is invalid.
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

    // Thicknesses of every kind the depth tolerance can meet: none, below,
    // at and just above the tolerance, ordinary and now and then negative.
    std::vector<double> thicknesses() {
        // One to 40 layers, never none, because the scans read the first thickness
        // unconditionally.
        std::vector<double> t(static_cast<std::size_t>(1 + pick(40)));
        for (double& x : t) {
            // The list is rebuilt for each layer, so uniform(0, 3) is drawn anew even when another
            // kind is picked. The negative thickness makes a bottom lie above the one before it,
            // and the cursor still has to stop where the scan does.
            const double kinds[] = {0.0, 1e-7, 5e-7, TOLERANCE, 2e-6, 0.1, 1.0 / 3, 1.0, uniform(0, 3), -0.5};
            x = kinds[pick(10)];
        }
        return t;
    }

    // Depths at the bounds, a tolerance and a rounding step either side of
    // them, between them and beyond the table.
    double depth_near(const std::vector<double>& bounds) {
        // The list of bounds must not be empty, as pick needs at least one choice.
        const double bound = bounds[static_cast<std::size_t>(pick(static_cast<int>(bounds.size())))];
        switch (pick(9)) {
            case 0:
                return bound;
            case 1:
                return bound + TOLERANCE;
            case 2:
                // The smallest double beyond the bound plus tolerance, where a slip between > and
                // >= or a differently rounded sum would change the entry.
                return std::nextafter(bound + TOLERANCE, INF);
            case 3:
                return std::nextafter(bound, -INF);
            case 4:
                return std::nextafter(bound, INF);
            case 5:
                return bound - 1;
            case 6:
                return pick(2) == 0 ? INF : -INF;
            // Takes the picks 7 and 8, so two draws in nine land within half a unit of the bound.
            default:
                return bound + uniform(-0.5, 0.5);
        }
    }

    // Mostly going down, with repeats, some steps back up and now and then a
    // depth that is not a number.
    std::vector<double> walk(const std::vector<double>& bounds) {
        std::vector<double> depths(200);
        for (double& z : depths) z = depth_near(bounds);
        // Sorting comes before any NaN is written in: NaN has no place in the order of <, and
        // std::sort on such values is undefined.
        std::sort(depths.begin(), depths.end());
        // At most 20 of the 200 depths are replaced, fewer when an index is drawn twice. About one
        // in ten of these becomes NaN; the others usually break the downward order.
        for (int back = 0; back < 20; ++back)
            depths[static_cast<std::size_t>(pick(200))] = pick(10) == 0 ? NaN : depth_near(bounds);
        return depths;
    }
};

TEST_F(RandomWalks, StackedLayersAsTheScansFromTheTop) {
    for (int table = 0; table < 2000; ++table) {
        const std::vector<double> t = thicknesses();
        std::vector<double> bottoms{0.0};
        // The bounds are summed from 0 in the order of the scans, so a depth drawn at a bound
        // meets the scanned bottom exactly.
        for (const double x : t) bottoms.push_back(bottoms.back() + x);
        auto cursor = stacked_cursor(t);
        for (const double z : walk(bottoms)) {
            expect_stacked_as_scanned(cursor, t, z, "table " + std::to_string(table));
            // The ASSERT in the helper does not end this test, and without this return one fault
            // could be reported for up to 400,000 depths.
            if (::testing::Test::HasFailure()) return;
        }
    }
}

TEST_F(RandomWalks, ListedDepthsAsTheScanFromTheTop) {
    for (int table = 0; table < 2000; ++table) {
        std::vector<double> depths(static_cast<std::size_t>(pick(40)));
        double depth = uniform(-2, 2);
        // One step in four is zero and gives equal depths; the others start at -0.2, so a point
        // can also lie above the one before it.
        for (double& d : depths) d = depth += pick(4) == 0 ? 0.0 : uniform(-0.2, 2);
        auto cursor = points_cursor(depths);
        // An empty table has no bounds to draw from, so its walk is taken around 0; both sides
        // must then answer 1.
        for (const double z : walk(depths.empty() ? std::vector<double>{0.0} : depths)) {
            ASSERT_EQ(cursor.find(z), scan_points(depths, z)) << "table " << table << ", depth " << shown(z);
        }
    }
}

TEST_F(RandomWalks, RunningSumAsTheLoopFromTheTop) {
    std::vector<double> values(60);
    // The magnitudes range from about 1e-15 to 1e14, so small terms are lost to rounding and
    // another order of additions would give another sum.
    for (double& x : values) x = uniform(-1, 1) * std::pow(10.0, pick(30) - 15);
    RunningSum sum([&values](int k) { return at(values, k); });
    for (int q = 0; q < 5000; ++q) {
        // Entries 1 to 61 for 60 values; 61 asks for the whole sum.
        const int k = 1 + pick(61);
        ASSERT_EQ(sum.above(k), sum_above(values, k)) << "entry " << k;
    }
}

// The table readings as they scanned the table from the first point.
double interpolated_by_scan(const std::vector<double>& x, const std::vector<double>& y, double value) {
    const int count = static_cast<int>(x.size());
    // Starts at the second point, so a value above the first point is read on the line through the
    // first two. A value past the last point, or NaN, drops through to the last y.
    for (int i = 2; i <= count; ++i)
        if (value <= at(x, i)) return on_line(at(x, i - 1), at(y, i - 1), at(x, i), at(y, i), value);
    return at(y, count);
}

double clamped_by_scan(const std::vector<double>& x, const std::vector<double>& y, double value) {
    // NaN fails this comparison as well, so it ends at the last y and not at the first.
    return value <= x.front() ? y.front() : interpolated_by_scan(x, y, value);
}

TEST_F(RandomWalks, TableReadingsAlongAWalkAsTheScanFromTheFirstPoint) {
    for (int table = 0; table < 2000; ++table) {
        // At least two points, which the lines between points need.
        std::vector<double> x(static_cast<std::size_t>(2 + pick(40))), y(x.size());
        double depth = uniform(-2, 2);
        // Points strictly increasing, as the tables that are read between them are.
        for (double& d : x) d = depth += pick(4) == 0 ? 1e-9 : uniform(0.01, 2);
        for (double& v : y) v = uniform(-100, 100);
        const auto xs = [&x](int i) { return at(x, i); };
        const auto ys = [&y](int i) { return at(y, i); };
        const int count = static_cast<int>(x.size());
        // Two separate walks, so the position left by one kind of reading cannot help or disturb
        // the other.
        TableWalk<decltype(xs), decltype(ys)> clamped(xs, ys, count), interpolated(xs, ys, count);
        for (const double value : walk(x)) {
            const std::string where = "table " + std::to_string(table) + ", at " + shown(value);
            ASSERT_EQ(shown(clamped.clamped(value)), shown(clamped_by_scan(x, y, value))) << where;
            ASSERT_EQ(shown(interpolated.interpolated(value)), shown(interpolated_by_scan(x, y, value))) << where;
        }
    }
}

// -------------------------------------- the walks of the capacity methods

// The cone lookup as a scan of the table from its first point: a depth at a
// point or within the tolerance below it reads at that point.
double cone_resistance_by_scan(const CptTable& cpt, double z) {
    const int n = cpt.CPT_COUNT;
    if (n < 1) return 0.0;
    if (z - cpt.CPT_DEPTH(1) <= TOLERANCE) return cpt.CPT_QC(1);
    for (int k = 2; k <= n; ++k)
        if (z - cpt.CPT_DEPTH(k) <= TOLERANCE)
            return cpt.CPT_QC(k) - (cpt.CPT_DEPTH(k) - z) * (cpt.CPT_QC(k) - cpt.CPT_QC(k - 1)) /
                                       (cpt.CPT_DEPTH(k) - cpt.CPT_DEPTH(k - 1));
    return cpt.CPT_QC(n);
}

TEST_F(RandomWalks, ConeResistanceAlongAWalkAsTheLookupFromTheFirstPoint) {
    auto m = quvar::testing::fresh_model();
    CptTable& cpt = m->CPT_TABLE;
    for (int table = 0; table < 200; ++table) {
        cpt.CPT_COUNT = 1 + pick(MAX_CPT_POINTS);
        std::vector<double> depths;
        double depth = uniform(0, 1);
        for (int k = 1; k <= cpt.CPT_COUNT; ++k) {
            cpt.CPT_DEPTH(k) = depth += pick(5) == 0 ? 0.0 : uniform(0.01, 0.5);
            cpt.CPT_QC(k) = uniform(0, 400000);
            depths.push_back(depth);
        }
        // Made once the points of this table are in place, as the model's table is refilled on
        // each pass and an old position would belong to other points.
        ConeCursor cone = CONE_CURSOR(*m);
        for (const double z : walk(depths)) {
            ASSERT_EQ(CPT_QC_AT_DEPTH(*m, z, cone), cone_resistance_by_scan(cpt, z))
                << "table " << table << ", depth " << shown(z);
        }
    }
}

// The sub-layer search of the frame as it scanned from sub-layer 1.
SublayerPosition sublayer_by_scan(const AnalysisModel& m, double z) {
    const SublayerArray& t = m.SUBLAYER_TABLE.SUBLAYER_THICKNESS;
    // A count of 0 is treated as one sub-layer, so sub-layer 1 is read in any case.
    const int last = std::max(1, m.PILE_DATA.SUBLAYER_COUNT);
    int j = 1;
    double bottom = t(1);
    while (z - bottom > TOLERANCE && j < last) {
        ++j;
        bottom += t(j);
    }
    // The top is the bottom less the thickness, not the sum of the layers above; rounding can make
    // the two differ in the last bit, and the comparison is exact. Two layers of 1 and z = 1.5
    // give sub-layer 2 and 1.5 - (2 - 1) = 0.5.
    return {j, z - (bottom - t(j))};
}

TEST_F(RandomWalks, SublayerOfEveryNodeAsTheSearchFromSubLayerOne) {
    auto m = quvar::testing::fresh_model();
    for (int table = 0; table < 200; ++table) {
        // Includes a count of 0, the case that has to fall back to one sub-layer.
        m->PILE_DATA.SUBLAYER_COUNT = pick(MAX_SUBLAYERS + 1);
        const double increment = uniform(0.1, 2);
        std::vector<double> bounds{0.0};
        for (int i = 1; i <= std::max(1, m->PILE_DATA.SUBLAYER_COUNT); ++i) {
            m->SUBLAYER_TABLE.SUBLAYER_THICKNESS(i) = pick(20) == 0 ? 0.0 : increment;
            bounds.push_back(bounds.back() + m->SUBLAYER_TABLE.SUBLAYER_THICKNESS(i));
        }
        SublayerCursor sublayer = SUBLAYER_CURSOR(*m);
        for (const double z : walk(bounds)) {
            const SublayerPosition expected = sublayer_by_scan(*m, z);
            const SublayerPosition found = SUBLAYER_HOLDING_DEPTH(z, sublayer);
            ASSERT_EQ(found.sublayer, expected.sublayer) << "table " << table << ", depth " << shown(z);
            // The distance below the top of a NaN depth is itself NaN and equals nothing, so only
            // the sub-layer can be compared.
            if (std::isnan(z)) continue;
            ASSERT_EQ(found.below_top, expected.below_top) << "table " << table << ", depth " << shown(z);
        }
    }
}

}  // namespace
