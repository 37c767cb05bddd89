// Helpers shared by the tests: a scratch working directory, a fixed clock, a
// console that a test can feed and read, file access, tolerant comparisons and
// the small piles that the method tests build on.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/analysis_model.h"
#include "run/platform.h"

namespace quvar::testing {

// A fresh directory that the test works in; the previous current directory is
// restored and the directory removed when it goes out of scope.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& name, const std::string& contents) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// 21 December 2026, 09:05:07 local time, unless a test sets another reading.
class FixedClock : public Clock {
public:
    ClockReading reading{2026, 12, 21, 0, 9, 5, 7, 0};
    ClockReading local_now() const override { return reading; }
};

// A console whose input a test gives and whose output it reads.
struct TestConsole {
    std::ostringstream output;
    std::istringstream input;
    FixedClock clock;
    Platform platform() { return Platform{output, input, clock}; }
};

// The records are large; a test keeps its own on the heap.
inline std::unique_ptr<AnalysisModel> fresh_model() { return std::make_unique<AnalysisModel>(); }

std::string read_file(const std::filesystem::path& path);

// Text lines joined with CR LF, each line ended by it, as the writer makes them.
std::string crlf_lines(std::initializer_list<std::string> lines);

// The lines of a text written with CR LF endings, without their endings; a
// last line without an ending is not counted.
std::vector<std::string> lines_of(const std::string& text);

// The name printer of a table of cases: each case's own short name, its `name`.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return info.param.name;
    }
};

// Soil types of a sub-layer.
constexpr double SAND = 1;
constexpr double CLAY = 2;
constexpr double SILT = 3;

// A soil row of the input: depth (ft or m), soil type, friction angle and
// movement at peak.
struct SoilRow {
    double depth;
    int type;
    double phi;
    double peak_movement = 0;
};

// Sets the soil rows of the input, in order, and their count.
void set_soil_rows(AnalysisModel& m, std::initializer_list<SoilRow> rows);

// A value set before a run in a place that the run must leave alone.
constexpr double UNTOUCHED = -123.0;

// Expects a value within `relative` of the expected one.
void expect_relative(double actual, double expected, double relative, const std::string& what = "");

// Expects a value within a relative tolerance of the expected one, the
// tolerance taken on at least 1 so that values near zero compare absolutely. A
// test file makes one with its own tolerance; a call may give a closer one.
class CloseCheck {
public:
    explicit constexpr CloseCheck(double relative) : relative_(relative) {}
    void operator()(double actual, double expected, const std::string& what = "") const;
    void operator()(double actual, double expected, const std::string& what, double relative) const;

private:
    double relative_;
};

// Expects the unit friction of sub-layer i at its top and bottom, and the
// method's kept pair for the inner wall equal to it.
void expect_friction_pair(const AnalysisModel& m, const PairArray<>& kept, int i, double top, double bottom,
                          const std::string& what, const CloseCheck& expect_close);

// A vertical pile of 12 in (English units) or 1000 mm (SI), `length` ft or m
// embedded in increments of 1 with a tension factor of 1, over `sublayers`
// sub-layers one unit thick from the ground down (sub-layer i from depth i - 1
// to i), each with a factor of 1 on unit friction, no maximum unit friction and
// an effective stress rising by `stress_per_unit` per unit of depth. The soil
// is the test's own.
std::unique_ptr<AnalysisModel> pile_over_unit_sublayers(int units, double length, int sublayers,
                                                        double stress_per_unit);

// Scale of an SI model against the English one: feet to metres, inches to
// millimetres, ksf to kPa.
struct UnitScale {
    int units;
    double length;
    double diameter;
    double stress;
};
constexpr UnitScale ENGLISH{ENGLISH_UNITS, 1, 1, 1};
constexpr UnitScale SI{SI_UNITS, 0.3048, 25.4, 47.88};

// The worked pile of the cone methods: a vertical open-ended pipe, D = 24 in,
// Di = 22.5 in, 50 ft embedded in 1 ft increments (51 nodes) with a tension
// factor of 1, over `sublayers` one-foot sub-layers of sand with qc = 200 ksf
// given with the profile (in psf), a factor of 1 on unit friction, a maximum
// unit friction of 0.01 that a cone method never applies, and an effective
// stress rising by 0.06 ksf per foot, so that sub-layer 41 has 2.40 ksf at its
// top and 2.46 ksf at its bottom. The SI model is the same pile and soil in m,
// mm and kPa.
std::unique_ptr<AnalysisModel> cone_method_pile(const UnitScale& u, int sublayers);

// A sand case of a cone method on its worked pile: the loading, the outside
// and inside diameters (in), the stresses of one sub-layer and the unit
// friction expected at its top and bottom.
struct ConeSandCase {
    const char* name;
    int sublayer;
    int loading;
    double diameter;
    double inside_diameter;
    double sv_top;
    double sv_bottom;
    double top;
    double bottom;
};

// Sets the loading, the diameters and the sub-layer's stresses of the case.
void apply_sand_case(AnalysisModel& m, const ConeSandCase& c);

// The nodes of a cone method's run on the English worked pile, whose frame
// takes neither a cap nor a tension factor: the limited friction is the unit
// friction, node 1 takes the top value of sub-layer 1 and node n the bottom
// value of sub-layer n - 1, and the cumulative resistance fills the method's
// slot while the slot of another method stays UNTOUCHED.
void expect_cone_frame_nodes(const AnalysisModel& m, int slot, int other_slot);

// Effective stresses at the top and bottom of sub-layer i.
void set_stresses(AnalysisModel& m, int i, double top, double bottom);

// Clay in sub-layer i: su = 2, remolded 1 (sensitivity 2), yield stress ratio
// 2 and plasticity index `pi`.
void make_clay(AnalysisModel& m, int i, double pi);

}  // namespace quvar::testing
