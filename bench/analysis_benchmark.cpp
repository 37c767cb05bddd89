// Time of one whole analysis (read, two passes of every method, load
// settlement, report and plot file) at 50 nodes and at the largest pile the
// node arrays hold, 500 nodes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "run/analysis_run.h"

namespace {

namespace fs = std::filesystem;

class QuietClock : public quvar::Clock {
public:
    quvar::ClockReading local_now() const override { return {2026, 12, 21, 0, 9, 5, 7, 0}; }
};

void write_file(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// An open 6-inch steel pipe pile in sand over clay, `nodes` nodes one foot
// apart, in a profile one foot deeper than the pile (two diameters).
void write_inputs(const fs::path& dir, int nodes) {
    const int length = nodes - 1;
    const int bottom = length + 1;
    const int interval = nodes / 80 + 1;
    write_file(dir / "names.dat", "BENCH\nCONTROL\nFILE\n1\npile.dat\npile.out\npile.plt\npile.cpt\n");
    std::ostringstream in;
    in << "BENCHMARK PILE\nBENCH\n1\n"
       << "1 " << interval << " 4 0\n"
       << "0 0 6 5.5 29000000 " << length << " 0\n0 0 0\n0 1.0 1 0 4 1 0\n1 1 1 1 1 1 1 1 1\n"
       << bottom << " 0\n"
       << "0 1 0.8 115 32 0\n0 0 0 12 0 0 60000 0 0 1 1 0 0 0\n"
       << bottom / 2 << " 1 0.8 57.6 34 0\n0 0 0 30 0 0 150000 0 0 1 1 0 0 0\n"
       << bottom / 2 << " 2 1 55 0 0\n0 0 1500 600 1.5 25 30000 0 0 1 1 0 0 0\n"
       << bottom << " 2 1 55 0 0\n0 0 2500 1000 1.2 25 50000 0 0 1 1 0 0 0\n"
       << "0\n0 1.0\n0 0 0\n0 0\n0 0\n";
    write_file(dir / "pile.dat", in.str());
    write_file(dir / "pile.cpt", "1 3\n0 20000\n" + std::to_string(bottom / 2) + " 150000\n" + std::to_string(bottom) +
                                     " 50000\n");
}

void BM_WholeAnalysis(benchmark::State& state) {
    const fs::path previous = fs::current_path();
    const fs::path dir = fs::temp_directory_path() / ("quvar-bench-" + std::to_string(state.range(0)));
    fs::create_directories(dir);
    write_inputs(dir, static_cast<int>(state.range(0)));
    fs::current_path(dir);
    auto model = std::make_unique<quvar::AnalysisModel>();
    QuietClock clock;
    std::ostringstream console;
    std::istringstream no_input;
    int result = 0;
    for (auto _ : state) {
        console.str("");
        AXIAL_ANALYSIS_RUN(*model, quvar::Platform{console, no_input, clock}, result);
    }
    fs::current_path(previous);
    fs::remove_all(dir);
    if (result != 0) state.SkipWithError("the analysis stopped");
}

BENCHMARK(BM_WholeAnalysis)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
