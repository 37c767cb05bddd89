// Time of one whole analysis (read, two passes of every method, load
// settlement, report and plot file) at 50 to 500 nodes, the largest pile the
// node arrays hold, and at 500 nodes with the cone resistance of every
// sub-layer looked up in a table of 1000 cone points.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "run/analysis_run.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

void write_file(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The benchmark pile: `nodes` nodes, and the cone-penetration file's points.
// With the cone resistance left out of the soil table (column 12 zero) the
// analysis looks it up in the cone points.
struct BenchmarkPile {
    int nodes;
    int cone_points;
    bool qc_in_soil_table;
};

// Cone resistance (psf) of the profile, `bottom` ft deep: from 20 ksf at the
// ground up to 150 ksf at the bottom of the sand at mid-depth, then down to
// 50 ksf at the bottom of the clay.
double profile_qc(double z, int bottom) {
    const double mid = bottom / 2;
    return z <= mid ? 20000 + 130000 * z / mid : 150000 - 100000 * (z - mid) / (bottom - mid);
}

std::string cone_file(int points, int bottom) {
    std::ostringstream cpt;
    cpt << "1 " << points << "\n";
    for (int p = 0; p < points; ++p) {
        const double z = static_cast<double>(bottom) * p / (points - 1);
        cpt << z << " " << profile_qc(z, bottom) << "\n";
    }
    return cpt.str();
}

// An open 6-inch steel pipe pile in sand over clay, one node per foot, in a
// profile one foot deeper than the pile (two diameters); every method, its
// table printed, cone data switched on. A table row and a t-z curve every 6
// nodes at every size, the closest spacing that 500 nodes allow (at most 90
// rows), so that the work per node is the same at every size.
void write_inputs(const fs::path& dir, const BenchmarkPile& pile) {
    const int length = pile.nodes - 1;
    const int bottom = length + 1;
    const int interval = 6;
    const auto qc = [&](int psf) { return std::to_string(pile.qc_in_soil_table ? psf : 0); };
    write_file(dir / "names.dat", "BENCH\nCONTROL\nFILE\n1\npile.dat\npile.out\npile.plt\npile.cpt\n");
    std::ostringstream in;
    in << "BENCHMARK PILE\nBENCH\n1\n"
       << "1 " << interval << " 4 0\n"
       << "0 0 6 5.5 29000000 " << length << " 0\n0 0 0\n0 1.0 1 0 4 1 0\n1 1 1 1 1 1 1 1 1\n"
       << bottom << " 0\n"
       << "0 1 0.8 115 32 0\n0 0 0 12 0 0 " << qc(60000) << " 0 0 1 1 0 0 0\n"
       << bottom / 2 << " 1 0.8 57.6 34 0\n0 0 0 30 0 0 " << qc(150000) << " 0 0 1 1 0 0 0\n"
       << bottom / 2 << " 2 1 55 0 0\n0 0 1500 600 1.5 25 " << qc(30000) << " 0 0 1 1 0 0 0\n"
       << bottom << " 2 1 55 0 0\n0 0 2500 1000 1.2 25 " << qc(50000) << " 0 0 1 1 0 0 0\n"
       << "0\n0 1.0\n0 0 0\n0 0\n0 0\n";
    write_file(dir / "pile.dat", in.str());
    write_file(dir / "pile.cpt", cone_file(pile.cone_points, bottom));
}

// The analysis of one benchmark pile in a scratch directory of its own, on
// records that persist from one call to the next as they do behind IQUVAR.
class PileAnalysis {
public:
    explicit PileAnalysis(const BenchmarkPile& pile)
        : previous_(fs::current_path()),
          dir_(fs::temp_directory_path() /
               ("quvar-bench-" + std::to_string(pile.nodes) + "-" + std::to_string(pile.cone_points))),
          model_(quvar::testing::fresh_model()) {
        fs::create_directories(dir_);
        write_inputs(dir_, pile);
        fs::current_path(dir_);
    }
    ~PileAnalysis() {
        fs::current_path(previous_);
        fs::remove_all(dir_);
    }
    PileAnalysis(const PileAnalysis&) = delete;
    PileAnalysis& operator=(const PileAnalysis&) = delete;

    int run() {
        console_.output.str("");
        int result = 0;
        AXIAL_ANALYSIS_RUN(*model_, console_.platform(), result);
        return result;
    }

private:
    const fs::path previous_;
    const fs::path dir_;
    std::unique_ptr<quvar::AnalysisModel> model_;
    quvar::testing::TestConsole console_;
};

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The smallest pile that the analysis takes has 2 nodes: its time, the median
// of many calls, is the part of every call that does not grow with the nodes
// (reading the input, the report header and echo, creating and closing the
// files, the t-z curves of the soil layers, the points of the load-settlement
// curve).
constexpr int SMALLEST_PILE_NODES = 2;

double fixed_part_seconds() {
    static const double seconds = [] {
        PileAnalysis smallest({SMALLEST_PILE_NODES, 3, true});
        std::vector<double> times(401);
        for (double& time : times) {
            const Clock::time_point start = Clock::now();
            smallest.run();
            time = seconds_since(start);
        }
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        return times[times.size() / 2];
    }();
    return seconds;
}

// per_node is the time of a call divided by its nodes; per_node_beyond_fixed
// takes the fixed part of a call away first and divides by the nodes beyond
// the smallest pile's: flat when the cost beyond the fixed part is linear.
void time_whole_analysis(benchmark::State& state, const BenchmarkPile& pile) {
    const double fixed_part = fixed_part_seconds();
    PileAnalysis analysis(pile);
    int result = 0;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) result = analysis.run();
    const double per_call = seconds_since(start) / static_cast<double>(state.iterations());
    if (result != 0) state.SkipWithError("the analysis stopped");
    state.counters["per_node"] = benchmark::Counter(
        pile.nodes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["per_node_beyond_fixed"] = (per_call - fixed_part) / (pile.nodes - SMALLEST_PILE_NODES);
    state.counters["fixed_part"] = fixed_part;
}

// The soil table gives the cone resistance; the cone file holds three points.
void BM_WholeAnalysis(benchmark::State& state) {
    time_whole_analysis(state, {static_cast<int>(state.range(0)), 3, true});
}

void BM_WholeAnalysisConeLookup(benchmark::State& state) {
    time_whole_analysis(state, {static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false});
}

BENCHMARK(BM_WholeAnalysis)->ArgName("nodes")->Arg(50)->Arg(100)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeAnalysisConeLookup)
    ->ArgNames({"nodes", "cone_points"})
    ->Args({500, 1000})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
