// Fuzz target: one whole analysis on a fuzzed input data file and cone file.
//
// A fuzz input is the input data file, then a line "----CPT----", then the
// cone-penetration file; without that line the whole input is the data file
// and the cone file is empty. The analysis runs in a scratch directory whose
// control file names pile.dat, pile.out, pile.plt and pile.cpt, on records
// that persist from one analysis to the next, with a fixed clock and a console held in memory, so that every
// finding reproduces from its input alone.
//
// Besides what the sanitizers and libFuzzer's timeout catch, a run is a
// finding when
// - anything but an orderly stop escapes the run, or the result is not 0 or 1;
// - the analysis ends with result 0 and the report or the plot file holds a
//   number that is not finite (NaN, Infinity, Inf);
// - it stops through one of the safety nets, which input checks should have
//   made unreachable: an index past a table's capacity, the guard against a
//   value that is not finite reaching a table, or a check of the computation
//   that the input checks come before;
// - the same input, analysed a second time right after the first on the same
//   records, gives another result, console, report or plot file.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "run/analysis_run.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view CONE_FILE_MARKER = "----CPT----\n";

struct InputFiles {
    std::string_view data;
    std::string_view cone;
};

// The marker counts only at the start of a line.
InputFiles split_input(std::string_view input) {
    for (std::size_t at = input.find(CONE_FILE_MARKER); at != std::string_view::npos;
         at = input.find(CONE_FILE_MARKER, at + 1)) {
        if (at == 0 || input[at - 1] == '\n') return {input.substr(0, at), input.substr(at + CONE_FILE_MARKER.size())};
    }
    return {input, {}};
}

void write_file(const std::string& name, std::string_view contents) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    if (!out) {
        std::fprintf(stderr, "fuzz target: cannot write %s in the scratch directory\n", name.c_str());
        std::abort();
    }
}

std::string read_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

// The first line of the text that holds the word.
std::string_view line_holding(std::string_view text, std::string_view word) {
    const std::size_t at = text.find(word);
    const std::size_t end_of_previous = text.rfind('\n', at);
    const std::size_t start = end_of_previous == std::string_view::npos ? 0 : end_of_previous + 1;
    return text.substr(start, text.find('\n', at) - start);
}

std::size_t occurrences(std::string_view text, std::string_view word) {
    std::size_t count = 0;
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + word.size()))
        ++count;
    return count;
}

[[noreturn]] void finding(const char* what, std::string_view detail) {
    std::fprintf(stderr, "\n==FINDING== %s\n%.*s\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

// A non-finite number written by the layout writer, counted beyond the copies
// that the report shows of texts taken from the input as they stand (the
// three title lines and the path of the input file).
void require_finite_output(const quvar::AnalysisModel& m, const std::string& report, const std::string& plot) {
    const std::string echoed_texts = std::string(m.JOB_DATA.JOB_TITLE.view()) + "\n" +
                                     std::string(m.JOB_DATA.DESIGNER.view()) + "\n" +
                                     std::string(m.JOB_DATA.JOB_NUMBER.view()) + "\n" + fs::current_path().string();
    for (std::string_view word : {"NaN", "Inf"}) {
        if (occurrences(plot, word) > 0)
            finding("result 0 with a number that is not finite in the plot file", line_holding(plot, word));
        if (occurrences(report, word) > occurrences(echoed_texts, word))
            finding("result 0 with a number that is not finite in the report", line_holding(report, word));
    }
}

// The stops of the computation that the checks of the input come before: each
// one reached means an input check that is missing or comes too late.
constexpr std::string_view LATE_STOPS[] = {
    "the input exceeds a capacity of the analysis",  // an index past a table's capacity
    "HOLDS A VALUE THAT IS NOT A NUMBER",            // the guard before a table
    "NEEDS MORE THAN 90 T-Z CURVES",
    "NEEDS AT LEAST 2 PILE SEGMENTS",
    "NEEDS AT LEAST 2 SECTIONS",
    "AXIAL STIFFNESS OF THE PILE",
    "MORE THAN 90 VERIFICATION DEPTHS ARE GIVEN",
    "A TABLE ROW IS MADE EVERY OUTPUT INTERVAL NODES",
    "which the FHWA method needs",
    "expected soil rows below the sub-layer",
};

void require_stop_by_input_check(const std::string& console) {
    for (const std::string_view late_stop : LATE_STOPS)
        if (console.find(late_stop) != std::string::npos)
            finding("a stop in the computation that an input check should have made first", console);
}

// What one analysis leaves behind.
struct Outcome {
    int result = 0;
    std::string console;
    std::string report;
    std::string plot;

    bool operator==(const Outcome& other) const {
        return result == other.result && console == other.console && report == other.report && plot == other.plot;
    }
};

// The records persist from one analysis to the next, as they do behind the
// entry point, so that each analysis runs after another input's.
quvar::AnalysisModel& persistent_model() {
    static const std::unique_ptr<quvar::AnalysisModel> model = quvar::testing::fresh_model();
    return *model;
}

// Each analysis writes its outputs afresh: none of an earlier one is read back.
Outcome analyse() {
    std::error_code ignored;
    for (const char* output : {"pile.out", "pile.plt"}) fs::remove(output, ignored);
    quvar::testing::TestConsole console;
    Outcome outcome;
    try {
        quvar::AXIAL_ANALYSIS_RUN(persistent_model(), console.platform(), outcome.result);
    } catch (const std::exception& failure) {
        finding("an exception escaped the run", failure.what());
    }
    outcome.console = console.output.str();
    outcome.report = read_file("pile.out");
    outcome.plot = read_file("pile.plt");
    return outcome;
}

// The first difference of two outputs, with the text around it.
std::string first_difference(const std::string& first, const std::string& second) {
    const auto at = std::mismatch(first.begin(), first.end(), second.begin(), second.end());
    const std::size_t offset = static_cast<std::size_t>(at.first - first.begin());
    const std::size_t from = offset < 200 ? 0 : offset - 200;
    return "first call:\n" + first.substr(from, 400) + "\nsecond call:\n" + second.substr(from, 400);
}

// An analysis depends on its input files alone: the same input analysed
// twice in a row, after whatever came before, gives the same outputs.
void require_same_outputs(const Outcome& first, const Outcome& second) {
    if (first == second) return;
    if (first.result != second.result)
        finding("a second call on the same input gives another result",
                std::to_string(first.result) + " then " + std::to_string(second.result));
    if (first.console != second.console)
        finding("a second call on the same input writes another console", first_difference(first.console, second.console));
    if (first.report != second.report)
        finding("a second call on the same input writes another report", first_difference(first.report, second.report));
    finding("a second call on the same input writes another plot file", first_difference(first.plot, second.plot));
}

void run_analysis(std::string_view input) {
    const InputFiles files = split_input(input);
    write_file("pile.dat", files.data);
    write_file("pile.cpt", files.cone);
    const Outcome outcome = analyse();
    if (outcome.result == 1) {
        require_stop_by_input_check(outcome.console);
    } else if (outcome.result == 0) {
        require_finite_output(persistent_model(), outcome.report, outcome.plot);
    } else {
        finding("a result other than 0 or 1", std::to_string(outcome.result));
    }
    require_same_outputs(outcome, analyse());
}

// The directory that the analyses run in, and the one that libFuzzer was
// started in: libFuzzer reads its corpus and writes its findings there.
fs::path scratch_directory;
fs::path starting_directory;

void remove_scratch_directory() {
    std::error_code ignored;
    fs::remove_all(scratch_directory, ignored);
}

// libFuzzer writes the input of a finding while the analysis runs in the
// scratch directory, so the paths that it writes findings to are made absolute
// against the starting directory before it reads its flags, and findings go to
// the starting directory unless a flag says otherwise.
void make_finding_paths_absolute(int* argc, char*** argv) {
    static std::vector<std::string> arguments;
    static std::vector<char*> pointers;
    arguments.assign(*argv, *argv + *argc);
    bool prefix_given = false;
    for (std::string& argument : arguments) {
        for (const std::string flag : {"-artifact_prefix=", "-exact_artifact_path="}) {
            if (argument.rfind(flag, 0) != 0) continue;
            prefix_given = prefix_given || flag == "-artifact_prefix=";
            const std::string path = argument.substr(flag.size());
            if (!path.empty() && path.front() != '/') argument = flag + (starting_directory / path).string();
        }
    }
    if (!prefix_given) arguments.push_back("-artifact_prefix=" + starting_directory.string() + "/");
    pointers.clear();
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    *argc = static_cast<int>(arguments.size());
    *argv = pointers.data();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    std::string pattern = (fs::temp_directory_path() / "quvar-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("fuzz target: scratch directory");
        std::abort();
    }
    scratch_directory = pattern;
    starting_directory = fs::current_path();
    std::atexit(remove_scratch_directory);
    make_finding_paths_absolute(argc, argv);
    write_file((scratch_directory / "names.dat").string(),
               "FUZZ\nFUZZ CONTROL FILE\nFUZZ\n1\npile.dat\npile.out\npile.plt\npile.cpt\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fs::current_path(scratch_directory);
    run_analysis(std::string_view(reinterpret_cast<const char*>(data), size));
    fs::current_path(starting_directory);
    return 0;
}
