/*
 * Builds the models and carries out the checks that the method tests share, and gives a test a
 * working directory of its own. A builder starts from a fresh model and fills the pile data and
 * then the sub-layer table, whose rows count from 1; a test then changes single rows through the
 * setters, so a setter has to come after the builder or its values are overwritten. The checks
 * take a model that has already been run and compare its tables with expected values. File
 * contents pass through in binary, so that CR LF endings survive a write and a read.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <stdexcept>

namespace quvar::testing {

// The old directory is taken in the initialiser list, before the body changes it. The current
// directory belongs to the whole process, so two of these objects have to be nested, not
// interleaved.
ScratchDirectory::ScratchDirectory() : previous_(std::filesystem::current_path()) {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() / ("quvar-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
}

ScratchDirectory::~ScratchDirectory() {
    // The overloads with an error code keep a failed clean-up from throwing out of the destructor.
    // Leaving the directory comes first, because some platforms refuse to remove the current one.
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void ScratchDirectory::write(const std::string& name, const std::string& contents) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out << contents;
    // One check after the insertion also covers a file that could not be opened, since inserting
    // into a failed stream fails too.
    if (!out) throw std::runtime_error("cannot write " + name);
}

std::string ScratchDirectory::read(const std::string& name) const { return read_file(path_ / name); }

bool ScratchDirectory::exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream contents;
    // An empty file inserts nothing and sets the fail bit of `contents`, but str() still returns
    // the empty text.
    contents << in.rdbuf();
    return contents.str();
}

std::string crlf_lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // "A\r\n\r\nB" gives "A" and "": the search resumes two characters past each ending, and "B"
    // has none. A lone LF stays inside its line.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

void expect_relative(double actual, double expected, double relative, const std::string& what) {
    // The tolerance shrinks with the expected value, so an expected 0 accepts only an exact 0.
    EXPECT_NEAR(actual, expected, relative * std::abs(expected)) << what;
}

void CloseCheck::operator()(double actual, double expected, const std::string& what) const {
    (*this)(actual, expected, what, relative_);
}

void CloseCheck::operator()(double actual, double expected, const std::string& what, double relative) const {
    // With a tolerance of 1e-12, an expected 200 allows 2e-10, while an expected 0.01 still allows
    // 1e-12.
    EXPECT_NEAR(actual, expected, relative * std::max(1.0, std::abs(expected))) << what;
}

void expect_friction_pair(const AnalysisModel& m, const PairArray<>& kept, int i, double top, double bottom,
                          const std::string& what, const CloseCheck& expect_close) {
    const PairArray<>& friction = m.SUBLAYER_TABLE.SUBLAYER_UNIT_FRICTION;
    expect_close(friction.top(i), top, what + ", top");
    expect_close(friction.bottom(i), bottom, what + ", bottom");
    // The kept pair is compared without tolerance: it has to be the same number, not a second
    // calculation of it.
    EXPECT_EQ(kept.top(i), friction.top(i)) << what;
    EXPECT_EQ(kept.bottom(i), friction.bottom(i)) << what;
}

std::unique_ptr<AnalysisModel> pile_over_unit_sublayers(int units, double length, int sublayers,
                                                        double stress_per_unit) {
    auto m = fresh_model();
    m->PILE_DATA.UNIT_SYSTEM = units;
    m->PILE_DATA.OUTSIDE_DIAMETER = units == ENGLISH_UNITS ? 12 : 1000;
    m->PILE_DATA.EMBEDDED_LENGTH = length;
    m->PILE_DATA.LENGTH_INCREMENT = 1;
    m->PILE_OPTIONS.VERTICAL_INCREMENT = 1;
    m->PILE_OPTIONS.TENSION_FACTOR = 1;
    m->PILE_DATA.SUBLAYER_COUNT = sublayers;
    SublayerTable& t = m->SUBLAYER_TABLE;
    for (int i = 1; i <= sublayers; ++i) {
        t.SUBLAYER_TOP(i) = i - 1;
        t.SUBLAYER_BOTTOM(i) = i;
        t.SUBLAYER_THICKNESS(i) = 1;
        t.SUBLAYER_FMAX(i) = NO_LIMIT;
        t.SUBLAYER_FRICTION_FACTOR(i) = 1;
        // The bottom of one sub-layer and the top of the next come from the same product, so the
        // stress has no jump: at 0.5 per unit, sub-layer 3 runs from 1.0 to 1.5.
        t.SUBLAYER_SV.top(i) = (i - 1) * stress_per_unit;
        t.SUBLAYER_SV.bottom(i) = i * stress_per_unit;
    }
    return m;
}

std::unique_ptr<AnalysisModel> cone_method_pile(const UnitScale& u, int sublayers) {
    auto m = fresh_model();
    m->PILE_DATA.UNIT_SYSTEM = u.units;
    m->PILE_DATA.OUTSIDE_DIAMETER = 24 * u.diameter;
    m->PILE_DATA.END_SECTION_ID = 22.5 * u.diameter;
    m->PILE_DATA.EMBEDDED_LENGTH = 50 * u.length;
    m->PILE_DATA.LENGTH_INCREMENT = u.length;
    m->PILE_OPTIONS.VERTICAL_INCREMENT = u.length;
    m->PILE_OPTIONS.TENSION_FACTOR = 1;
    m->PILE_DATA.SUBLAYER_COUNT = sublayers;
    SublayerTable& t = m->SUBLAYER_TABLE;
    for (int i = 1; i <= sublayers; ++i) {
        t.SUBLAYER_THICKNESS(i) = u.length;
        t.SUBLAYER_SOIL_TYPE(i) = SAND;
        // The cone resistance is in psf in the English model, 200 x 1000 = 200000, although the
        // stresses are in ksf; in SI both are in kPa, 200 x 47.88 = 9576.
        t.SUBLAYER_QC(i) = 200 * u.stress * (u.units == ENGLISH_UNITS ? 1000 : 1);
        t.SUBLAYER_FMAX(i) = 0.01;
        t.SUBLAYER_FRICTION_FACTOR(i) = 1;
        set_stresses(*m, i, 0.06 * (i - 1) * u.stress, 0.06 * i * u.stress);
    }
    return m;
}

// The values go in as given, without a UnitScale, so the case's inches suit the English model.
void apply_sand_case(AnalysisModel& m, const ConeSandCase& c) {
    m.PILE_OPTIONS.LOADING_TYPE = c.loading;
    m.PILE_DATA.OUTSIDE_DIAMETER = c.diameter;
    m.PILE_DATA.END_SECTION_ID = c.inside_diameter;
    set_stresses(m, c.sublayer, c.sv_top, c.sv_bottom);
}

// Needs at least 50 sub-layers, and `other_slot` filled with UNTOUCHED before the run.
void expect_cone_frame_nodes(const AnalysisModel& m, int slot, int other_slot) {
    const CloseCheck expect_close{1e-12};
    const NodeProfile& p = m.NODE_PROFILE;
    const SublayerTable& t = m.SUBLAYER_TABLE;
    EXPECT_EQ(p.NODE_UNIT_FRICTION(1), t.SUBLAYER_UNIT_FRICTION.top(1));
    double resistance = 0;
    // The float literal matters: it differs from the double 3.14159 by about 4e-8 of its value,
    // far more than the 1e-12 allowed here.
    const double half_segment = f32(3.14159f) * 2 / 2;  // dz P / 2, P = 3.14159 x 24 / 12 ft
    for (int n = 2; n <= 51; ++n) {
        const std::string what = "node " + std::to_string(n);
        expect_close(p.NODE_UNIT_FRICTION(n), t.SUBLAYER_UNIT_FRICTION.bottom(n - 1), what);
        EXPECT_EQ(p.NODE_LIMITED_FRICTION(n), p.NODE_UNIT_FRICTION(n)) << what;
        // Trapezoidal sum over the run's own node frictions, so this checks the summation apart
        // from the friction values.
        resistance += (p.NODE_UNIT_FRICTION(n - 1) + p.NODE_UNIT_FRICTION(n)) * half_segment;
        expect_close(m.METHOD_RESULTS.METHOD_SIDE_RESISTANCE(n, slot), resistance, what);
        EXPECT_EQ(m.METHOD_RESULTS.METHOD_SIDE_RESISTANCE(n, other_slot), UNTOUCHED) << what;
    }
}

void set_stresses(AnalysisModel& m, int i, double top, double bottom) {
    m.SUBLAYER_TABLE.SUBLAYER_SV.top(i) = top;
    m.SUBLAYER_TABLE.SUBLAYER_SV.bottom(i) = bottom;
}

void make_clay(AnalysisModel& m, int i, double pi) {
    SublayerTable& t = m.SUBLAYER_TABLE;
    t.SUBLAYER_SOIL_TYPE(i) = CLAY;
    t.SUBLAYER_SU(i) = 2;
    t.SUBLAYER_SU_REMOLDED(i) = 1;
    t.SUBLAYER_N_OR_YSR(i) = 2;
    t.SUBLAYER_PI(i) = pi;
}

void set_soil_rows(AnalysisModel& m, std::initializer_list<SoilRow> rows) {
    int row = 0;
    for (const SoilRow& r : rows) {
        // Rows count from 1, so after the loop `row` is also the count; an empty list sets it to
        // 0.
        ++row;
        m.SOIL_PROFILE.ENTRY_DEPTH(row) = r.depth;
        m.SOIL_PROFILE.ENTRY_SOIL_TYPE(row) = r.type;
        m.SOIL_PROFILE.ENTRY_PHI(row) = r.phi;
        m.SOIL_PROFILE.ENTRY_PEAK_MOVEMENT(row) = r.peak_movement;
    }
    m.PILE_OPTIONS.SOIL_ENTRY_COUNT = row;
}

}  // namespace quvar::testing
