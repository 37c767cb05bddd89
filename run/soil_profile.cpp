// Soil profile preparation: the soil table regularised once per analysis and
// resampled into sub-layers of one pile-length increment at the head of each
// pass, with the effective vertical stress at every sub-layer boundary, the
// friction angle from the blow count, the undrained strength from the cone
// resistance, the critical depth and the stress held constant below it.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "../capacity/side_friction_frame.h"
#include "../model/depth_cursor.h"
#include "../model/table_lookup.h"
#include "../model/text_records.h"
#include "analysis_run.h"

namespace quvar {
namespace {

constexpr const char* SEGMENT_LIMIT_MESSAGE = "(/,/,TR1,'YOUR NUMBERS OF SEGMENT ',I4,' IS LARGER THAN',/,TR1,'DEFAULT VALUE 500. YOU MIGHT WANT TO CHANGE THE LENGTH OF ',/,TR1,'SEGMENT OR CONSULT TRAVEK, INC. FOR CHANGING THE DEFAULT VALUE')";

constexpr int STRESS_CRITICAL_DEPTH = 1;

// Stresses, the chart stress and the critical-depth diameter take the English
// form for unit system 1 and below.
bool english_stresses(const AnalysisModel& m) { return m.PILE_DATA.UNIT_SYSTEM <= ENGLISH_UNITS; }

// The stress that a unit weight gives over a height: pcf x ft in ksf, or
// kN/m3 x m in kPa.
double stress_of_weight(const AnalysisModel& m, double weight_times_height) {
    return english_stresses(m) ? weight_times_height / 1000 : weight_times_height;
}

// ---------------------------------------------------------------- depths

int sublayer_count(const AnalysisModel& m) { return static_cast<int>(SUBLAYER_COUNT_VALUE(m)); }

// The sub-layers from the ground down, each as thick as the vertical
// increment, their boundaries a running sum of it: visit(i, top) for each.
template <typename Visit>
void lay_sublayers(int count, double thickness, Visit visit) {
    double top = 0.0;
    for (int i = 1; i <= count; ++i) {
        visit(i, top);
        top += thickness;
    }
}

void check_segment_limit(double count, std::ostream& console, std::ostream& report) {
    if (count <= MAX_SUBLAYERS) return;
    // Any count of 10000 or more fills the field with asterisks, so a count
    // beyond the integer range is shown as one of those.
    const int shown = static_cast<int>(std::min(count, 99999.0));
    WRITE_LAYOUT(console, SEGMENT_LIMIT_MESSAGE, {shown});
    WRITE_LAYOUT(report, SEGMENT_LIMIT_MESSAGE, {shown});
    throw AnalysisStop("", StopChannel::AlreadyWritten);
}

void clear_capacity_columns(AnalysisModel& m) {
    for (int n = 1; n <= MAX_NODES; ++n) {
        m.CAPACITY_TABLES.LAMBDA_CAPACITY(n) = 0.0;
        m.CAPACITY_TABLES.USACE_CAPACITY(n) = 0.0;
    }
}

// ---------------------------------------------------------- sub-layers

// Soil columns resampled at the mid-depth of every sub-layer (column 17 goes
// to the sub-layer extras, the soil type is taken from the row above).
struct ResampledColumn {
    int column;
    SublayerArray SublayerTable::*field;
};

constexpr ResampledColumn RESAMPLED_COLUMNS[] = {
    {K_COLUMN, &SublayerTable::SUBLAYER_K},
    {UNIT_WEIGHT_COLUMN, &SublayerTable::SUBLAYER_UNIT_WEIGHT},
    {PHI_COLUMN, &SublayerTable::SUBLAYER_PHI},
    {NQ_COLUMN, &SublayerTable::SUBLAYER_NQ},
    {FMAX_COLUMN, &SublayerTable::SUBLAYER_FMAX},
    {QMAX_COLUMN, &SublayerTable::SUBLAYER_QMAX},
    {SU_COLUMN, &SublayerTable::SUBLAYER_SU},
    {SU_REMOLDED_COLUMN, &SublayerTable::SUBLAYER_SU_REMOLDED},
    {N_OR_YSR_COLUMN, &SublayerTable::SUBLAYER_N_OR_YSR},
    {PI_COLUMN, &SublayerTable::SUBLAYER_PI},
    {QC_COLUMN, &SublayerTable::SUBLAYER_QC},
    {USER_FRICTION_COLUMN, &SublayerTable::SUBLAYER_USER_FRICTION},
    {USER_BEARING_COLUMN, &SublayerTable::SUBLAYER_USER_BEARING},
    {FRICTION_FACTOR_COLUMN, &SublayerTable::SUBLAYER_FRICTION_FACTOR},
    {BEARING_FACTOR_COLUMN, &SublayerTable::SUBLAYER_BEARING_FACTOR},
};

[[noreturn]] void stop_below_last_row(const AnalysisModel& m, double depth) {
    const int rows = m.PILE_OPTIONS.SOIL_ENTRY_COUNT;
    throw AnalysisStop(std::string(m.RUN_FILES.INPUT_FILE_NAME.trimmed()) +
                           ", soil table: expected soil rows below the sub-layer at depth " + SHOWN_NUMBER(depth) +
                           " that the soil profile depth " + SHOWN_NUMBER(m.PILE_OPTIONS.PROFILE_DEPTH) +
                           " needs, found the deepest of " + std::to_string(rows) + " rows at depth " +
                           SHOWN_NUMBER(rows >= 1 ? m.SOIL_PROFILE.ENTRY_DEPTH(rows) : 0.0),
                       StopChannel::ConsoleAndReport);
}

// Moves the row pointer down past every row at or above the depth, so that
// rows (row, row + 1) bracket it. A depth at or below the last row has no pair
// of this input's rows to interpolate between, and the analysis stops.
int layer_row_at(const AnalysisModel& m, int row, double depth) {
    for (;; ++row) {
        if (row + 1 > m.PILE_OPTIONS.SOIL_ENTRY_COUNT) stop_below_last_row(m, depth);
        if (BEYOND_TOLERANCE(m.SOIL_PROFILE.ENTRY_DEPTH(row + 1), depth)) return row;
    }
}

// Column c on the straight line through soil rows row and row + 1 at the
// depth, also where the depth lies past row + 1.
double soil_line_at(const AnalysisModel& m, int row, int column, double depth) {
    const SoilProfile& s = m.SOIL_PROFILE;
    const double upper = s.PROPERTIES(row, column);
    return upper + (s.PROPERTIES(row + 1, column) - upper) * (depth - s.ENTRY_DEPTH(row)) /
                       (s.ENTRY_DEPTH(row + 1) - s.ENTRY_DEPTH(row));
}

bool is_soil_limit(int column) { return column == FMAX_COLUMN || column == QMAX_COLUMN; }

// A resampled property of the layer through rows row and row + 1. Past row + 1
// the line is extended, but a maximum unit friction or bearing keeps the value
// of row + 1 (extended from the no-limit marker it would become a limit far
// below zero), and a property that is never negative stops at zero.
double layer_value_at(const AnalysisModel& m, int row, int column, double depth) {
    const double on_line = soil_line_at(m, row, column, depth);
    if (depth <= m.SOIL_PROFILE.ENTRY_DEPTH(row + 1)) return on_line;
    if (is_soil_limit(column)) return m.SOIL_PROFILE.PROPERTIES(row + 1, column);
    return std::max(0.0, on_line);
}

// English user unit values are in psf and reduced for tension, as ksf.
double user_unit_value(const AnalysisModel& m, double value) {
    return m.PILE_DATA.UNIT_SYSTEM == ENGLISH_UNITS ? value * m.PILE_OPTIONS.TENSION_FACTOR / 1000 : value;
}

// Stops, naming the soil rows that sub-layer i is resampled from, when a value
// of the sub-layer lies outside what the computation can take.
[[noreturn]] void stop_in_sublayer(const AnalysisModel& m, int i, const std::string& expected, double found) {
    const SublayerTable& t = m.SUBLAYER_TABLE;
    const int row = layer_row_at(m, 1, t.SUBLAYER_TOP(i));
    throw AnalysisStop(std::string(m.RUN_FILES.INPUT_FILE_NAME.trimmed()) + ", soil rows " + std::to_string(row) +
                           " and " + std::to_string(row + 1) + ": expected " + expected + " in the sub-layer from " +
                           SHOWN_NUMBER(t.SUBLAYER_TOP(i)) + " to " + SHOWN_NUMBER(t.SUBLAYER_BOTTOM(i)) +
                           " that these rows give, found " + SHOWN_NUMBER(found),
                       StopChannel::ConsoleAndReport);
}

// Values so large that the line through two rows, or the stress summed from
// them, passes the range of real numbers stop the analysis.
double finite_soil_column(const AnalysisModel& m, int i, int column, double value) {
    if (!std::isfinite(value))
        stop_in_sublayer(m, i,
                         "a finite number for soil column " + std::to_string(column) +
                             " on the line through these rows",
                         value);
    return value;
}

double finite_bottom_stress(const AnalysisModel& m, int i, double value) {
    if (!std::isfinite(value))
        stop_in_sublayer(m, i, "a finite number for the effective vertical stress at the bottom", value);
    return value;
}

// The methods take the tangent of the friction angle: each row's is less than a
// right angle, but the line through two rows, extended past the lower one,
// can reach it.
constexpr double RIGHT_ANGLE = 90;

void require_acute_friction_angle(const AnalysisModel& m, int i) {
    const double phi = m.SUBLAYER_TABLE.SUBLAYER_PHI(i);
    if (!(phi < RIGHT_ANGLE))
        stop_in_sublayer(m, i,
                         "a friction angle less than 90 degrees on the line through these rows, whose tangent the "
                         "methods take",
                         phi);
}

void fill_sublayer(AnalysisModel& m, int i, int row, double top, double thickness) {
    SublayerTable& t = m.SUBLAYER_TABLE;
    t.SUBLAYER_TOP(i) = top;
    t.SUBLAYER_BOTTOM(i) = top + thickness;
    t.SUBLAYER_SOIL_TYPE(i) = m.SOIL_PROFILE.PROPERTIES(row, SOIL_TYPE_COLUMN);
    const double mid_depth = top + thickness / 2;
    for (const ResampledColumn& c : RESAMPLED_COLUMNS)
        (t.*c.field)(i) = finite_soil_column(m, i, c.column, layer_value_at(m, row, c.column, mid_depth));
    require_acute_friction_angle(m, i);
    if (t.SUBLAYER_K(i) == 0.0) t.SUBLAYER_K(i) = f32(0.8f);
    t.SUBLAYER_USER_FRICTION(i) = user_unit_value(m, t.SUBLAYER_USER_FRICTION(i));
    t.SUBLAYER_USER_BEARING(i) = user_unit_value(m, t.SUBLAYER_USER_BEARING(i));
    const double column_17 = finite_soil_column(m, i, COLUMN_17, soil_line_at(m, row, COLUMN_17, mid_depth));
    m.SUBLAYER_EXTRA.SUBLAYER_QW_SCALE(i) = column_17;
    m.SUBLAYER_EXTRA.SUBLAYER_ADHESION_CASE(i) = column_17;
}

// ------------------------------------------------------------- stresses

void accumulate_stresses(AnalysisModel& m) {
    SublayerTable& t = m.SUBLAYER_TABLE;
    PairArray<>& sv = t.SUBLAYER_SV;
    const int count = m.PILE_DATA.SUBLAYER_COUNT;
    sv.top(1) = 0.0;
    for (int i = 1; i <= count; ++i) {
        sv.bottom(i) = finite_bottom_stress(
            m, i, sv.top(i) + stress_of_weight(m, (t.SUBLAYER_BOTTOM(i) - t.SUBLAYER_TOP(i)) * t.SUBLAYER_UNIT_WEIGHT(i)));
        if (i < count) sv.top(i + 1) = sv.bottom(i);
    }
}

double chart_stress_psi(const AnalysisModel& m, double stress) {
    return english_stresses(m) ? stress * 1000 / 144 : stress / f32(6.8948f);
}

// Every sub-layer without a friction angle takes one from the blow-count chart
// at its bottom stress; without a blow count, the chart's last angle. A clay
// sub-layer's yield stress ratio, held in the same column, reads as a blow count.
void fill_friction_angles(AnalysisModel& m) {
    SublayerTable& t = m.SUBLAYER_TABLE;
    double& last_angle = m.SOIL_PROFILE.LAST_CHART_ANGLE;
    for (int i = 1; i <= m.PILE_DATA.SUBLAYER_COUNT; ++i) {
        if (t.SUBLAYER_PHI(i) >= f32(1e-10f)) continue;
        if (t.SUBLAYER_N_OR_YSR(i) > 0)
            last_angle = SAND_FRICTION_ANGLE_FROM_SPT(t.SUBLAYER_N_OR_YSR(i),
                                                      chart_stress_psi(m, t.SUBLAYER_SV.bottom(i)));
        t.SUBLAYER_PHI(i) = last_angle;
    }
}

// The undrained strength of a sub-layer without one: a fifteenth of the cone
// resistance (psf to ksf in English units).
void fill_shear_strengths(AnalysisModel& m) {
    SublayerTable& t = m.SUBLAYER_TABLE;
    for (int i = 1; i <= m.PILE_DATA.SUBLAYER_COUNT; ++i) {
        if (t.SUBLAYER_SU(i) >= f32(1e-10f)) continue;
        t.SUBLAYER_SU(i) = english_stresses(m) ? t.SUBLAYER_QC(i) / 15 / 1000 : t.SUBLAYER_QC(i) / 15;
    }
}

// Critical depth of option 1: the bottom of the first sub-layer, the top one
// not counted, whose effective stress exceeds 3.5 ksf (167.58 kPa) by more
// than the tolerance: the stress is a running sum, and what it decides is a
// depth.
void find_stress_critical_depth(AnalysisModel& m) {
    const SublayerTable& t = m.SUBLAYER_TABLE;
    double& critical_depth = m.CPT_TABLE.CRITICAL_DEPTH;
    const double threshold = english_stresses(m) ? f32(3.5f) : f32(167.58f);
    for (int i = 2; i <= m.PILE_DATA.SUBLAYER_COUNT; ++i)
        if (BEYOND_TOLERANCE(t.SUBLAYER_SV.bottom(i), threshold) && critical_depth < f32(1e-5f))
            critical_depth = t.SUBLAYER_BOTTOM(i);
}

// ------------------------------------------------------ critical depth

bool is_sand(const AnalysisModel& m, int i) { return m.SUBLAYER_TABLE.SUBLAYER_SOIL_TYPE(i) < f32(1.5f); }

// Critical depth of a sand sub-layer by its density: 10, 15 or 20 diameters.
double density_critical_depth(const AnalysisModel& m, int i) {
    const double diameter = m.PILE_DATA.OUTSIDE_DIAMETER / (english_stresses(m) ? 12 : 1000);
    const double phi = m.SUBLAYER_TABLE.SUBLAYER_PHI(i);
    if (phi < 33) return 10 * diameter;
    if (phi < 36) return 15 * diameter;
    return 20 * diameter;
}

// The critical depth that the sub-layers from 2 down start with. By density:
// that of the deepest sand sub-layer, until a sand sub-layer gives its own;
// none without sand, since a critical depth at the ground would hold the stress
// at zero. Options 1 and 2: the one depth of the profile, none when option 1
// found none.
std::optional<double> starting_critical_depth(const AnalysisModel& m) {
    const double given = m.CPT_TABLE.CRITICAL_DEPTH;
    const int option = m.CPT_TABLE.CRITICAL_DEPTH_OPTION;
    if (option == STRESS_CRITICAL_DEPTH && given < f32(1e-5f)) return std::nullopt;
    if (option > 0) return given;
    for (int i = m.PILE_DATA.SUBLAYER_COUNT; i >= 2; --i)
        if (is_sand(m, i)) return density_critical_depth(m, i);
    return std::nullopt;
}

// The sub-layers by the depths of their bottoms: the first one that reaches a
// depth, the last one for a depth below all of them.
using SublayerBottoms = DepthCursor<ListedDepths<ColumnReader<SublayerArray>>>;

SublayerBottoms sublayer_bottoms(const AnalysisModel& m) {
    return SublayerBottoms({m.PILE_DATA.SUBLAYER_COUNT - 1, ColumnReader(m.SUBLAYER_TABLE.SUBLAYER_BOTTOM)});
}

// The effective stress at the depth zc, within the first sub-layer that
// reaches it.
double stress_at_depth(const AnalysisModel& m, SublayerBottoms& bottoms, double zc) {
    const SublayerTable& t = m.SUBLAYER_TABLE;
    const int i = bottoms.find(zc);
    return t.SUBLAYER_SV.top(i) + stress_of_weight(m, (zc - t.SUBLAYER_TOP(i)) * t.SUBLAYER_UNIT_WEIGHT(i));
}

double limited_bottom_stress(const AnalysisModel& m, SublayerBottoms& bottoms, int i, std::optional<double> zc) {
    const SublayerTable& t = m.SUBLAYER_TABLE;
    const int units = m.PILE_DATA.UNIT_SYSTEM;
    if (!zc || t.SUBLAYER_BOTTOM(i) < *zc || (units != ENGLISH_UNITS && units != SI_UNITS))
        return t.SUBLAYER_SV.bottom(i);
    return stress_at_depth(m, bottoms, *zc);
}

// The effective stress held constant below the critical depth; sub-layer 1 is
// never limited, and the top of every sub-layer carries the limited bottom
// stress of the one above.
void limit_stresses(AnalysisModel& m) {
    PairArray<>& limited = m.SOIL_PROFILE.SV_LIMITED;
    const int count = m.PILE_DATA.SUBLAYER_COUNT;
    const bool by_density = m.CPT_TABLE.CRITICAL_DEPTH_OPTION <= 0;
    limited.top(1) = 0.0;
    if (count >= 1) limited.bottom(1) = m.SUBLAYER_TABLE.SUBLAYER_SV.bottom(1);
    std::optional<double> zc = starting_critical_depth(m);
    SublayerBottoms bottoms = sublayer_bottoms(m);
    for (int i = 2; i <= count; ++i) {
        if (by_density && is_sand(m, i)) zc = density_critical_depth(m, i);
        limited.bottom(i) = limited_bottom_stress(m, bottoms, i, zc);
    }
    for (int i = 1; i < count; ++i) limited.top(i + 1) = limited.bottom(i);
}

// ------------------------------------------------ domain of the cone methods

// The smallest friction angle whose interface angle, 5 degrees less, gives the
// sand of the ICP/MTD and UWA methods any friction.
constexpr double SMALLEST_CONE_SAND_ANGLE = 5;

// With the cone-data switch at 1 the cone methods run. Their clay rule divides
// by the remolded strength and takes the logarithm of the sensitivity; in sand
// the ICP/MTD method divides by the stress at the bottom of the sub-layer, and
// the ICP/MTD and UWA methods take the tangent of the friction angle less 5
// degrees. A sub-layer outside that domain stops the analysis before any table.
void require_cone_method_domain(const AnalysisModel& m) {
    const SublayerTable& t = m.SUBLAYER_TABLE;
    for (int i = 1; i <= m.PILE_DATA.SUBLAYER_COUNT; ++i) {
        if (COHESIVE_SUBLAYER(m, i)) {
            if (!(t.SUBLAYER_SU_REMOLDED(i) > 0))
                stop_in_sublayer(m, i,
                                 "a remolded shear strength greater than 0, which the clay rule of the "
                                 "ICP/MTD, FUGRO and UWA methods (cone-data switch 1) divides by",
                                 t.SUBLAYER_SU_REMOLDED(i));
            if (!(t.SUBLAYER_SU(i) > 0))
                stop_in_sublayer(m, i,
                                 "an undrained shear strength greater than 0 (given, or estimated from the "
                                 "cone resistance), whose logarithm the clay rule of the ICP/MTD, FUGRO and "
                                 "UWA methods (cone-data switch 1) takes",
                                 t.SUBLAYER_SU(i));
        } else {
            if (!(t.SUBLAYER_SV.bottom(i) > 0))
                stop_in_sublayer(m, i,
                                 "an effective vertical stress greater than 0 at the bottom (a unit weight "
                                 "above 0 from the ground down), which the ICP/MTD method (cone-data "
                                 "switch 1) divides by",
                                 t.SUBLAYER_SV.bottom(i));
            if (!(t.SUBLAYER_PHI(i) > SMALLEST_CONE_SAND_ANGLE))
                stop_in_sublayer(m, i,
                                 "a friction angle greater than 5 degrees (given, or estimated from the blow "
                                 "count), since the ICP/MTD and UWA methods (cone-data switch 1) take the "
                                 "tangent of the angle less 5 degrees",
                                 t.SUBLAYER_PHI(i));
        }
    }
}

// ------------------------------------------------------ blow-count chart

// Friction angle of sand against the blow count at 0, 20 and 40 psi, each
// curve on the blow counts where it has values.
constexpr double C0_BLOWS[] = {0, 2, 4, 6, 10, 15, 20};
constexpr double C0_PHI[] = {0, 32, 34, 36, 38, 42, 45};
constexpr double C20_BLOWS[] = {6, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55};
constexpr double C20_PHI[] = {30, 32, 34, 36, 37, 39, 40, 41, 42, 44, 45};
constexpr double C40_BLOWS[] = {10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90};
constexpr double C40_PHI[] = {31, 32, 34, 35, 36, 36, 37, 38, 39, 39, 40, 41, 42, 42, 43, 44, 44};

// The largest friction angle allowed for a blow count at 0 and at 40 psi.
constexpr double CAP_BLOWS[] = {3, 4, 10, 30, 60};
constexpr double CAP_AT_0_PSI[] = {30, 32, 35, 40, 43};
constexpr double CAP_AT_40_PSI[] = {25, 27, 30, 35, 38};

// Beyond the chart's curves: above every cap, so that the cap decides.
constexpr double BEYOND_CHART = 50;

double c0(double n) { return LOOKUP_CLAMPED(C0_BLOWS, C0_PHI, n); }
double c20(double n) { return LOOKUP_CLAMPED(C20_BLOWS, C20_PHI, n); }
double c40(double n) { return LOOKUP_CLAMPED(C40_BLOWS, C40_PHI, n); }

// Medium blow counts: between the 20 and 40 psi curves.
double medium_sand_angle(double n, double p) { return c20(n) + (p - 20) / 20 * (c40(n) - c20(n)); }

// Dense sand: from the 40 psi curve toward 45 degrees at 20 psi.
double dense_sand_angle(double n, double p) { return c40(n) + (40 - p) / 20 * (45 - c40(n)); }

double chart_angle_between_20_and_40_psi(double n, double p) {
    if (n <= 6) return 30;
    if (n < 10) return 30 + f32(0.5f) * (n - 6);
    if (n <= 55) return medium_sand_angle(n, p);
    if (n < 90) return dense_sand_angle(n, p);
    return BEYOND_CHART;
}

double chart_angle_at_40_psi_or_more(double n) { return n > 10 && n < 90 ? c40(n) : BEYOND_CHART; }

double chart_angle_up_to_20_psi(double n, double p) {
    if (n < 6) return c0(n) + p / 20 * (30 - c0(n));
    if (n < 20) return c0(n) + p / 20 * (c20(n) - c0(n));
    if (n < 55) return c20(n) + (20 - p) / 20 * (45 - c20(n));
    if (n == 55) return medium_sand_angle(n, p);
    if (n < 90) return dense_sand_angle(n, p);
    return BEYOND_CHART;
}

double chart_angle(double n, double p) {
    if (p > 20 && p < 40) return chart_angle_between_20_and_40_psi(n, p);
    if (p >= 40) return chart_angle_at_40_psi_or_more(n);
    return chart_angle_up_to_20_psi(n, p);
}

double friction_angle_cap(double n, double p) {
    const double loose = LOOKUP_CLAMPED(CAP_BLOWS, CAP_AT_0_PSI, n);
    const double dense = LOOKUP_CLAMPED(CAP_BLOWS, CAP_AT_40_PSI, n);
    if (p <= 0) return loose;
    if (p < 40) return loose + (dense - loose) * p / 40;
    return dense;
}

}  // namespace

double SUBLAYER_COUNT_VALUE(const AnalysisModel& m) {
    return std::max(0.0, std::trunc(m.PILE_OPTIONS.PROFILE_DEPTH / m.PILE_DATA.LENGTH_INCREMENT + f32(1e-6f)));
}

SublayerReach SUBLAYER_REACH(int count, double vertical_increment) {
    SublayerReach reach{0.0, 0.0};
    lay_sublayers(count, vertical_increment, [&](int, double top) {
        reach.deepest_top = top;
        reach.thickness_sum += (top + vertical_increment) - top;
    });
    return reach;
}

double SAND_FRICTION_ANGLE_FROM_SPT(double blow_count, double stress_psi) {
    const double phi = chart_angle(blow_count, stress_psi);
    const double cap = friction_angle_cap(blow_count, stress_psi);
    return phi <= cap ? phi : cap;
}

void CLOSE_OR_WIDEN_GAPS(Array1<double, 160>& depths, int rows, double increment) {
    for (int i = 1; i < rows; ++i) {
        const double gap = depths(i + 1) - depths(i);
        if (gap < increment / 2 - DEPTH_TOLERANCE)
            depths(i + 1) = depths(i);
        else if (gap < increment - DEPTH_TOLERANCE)
            depths(i + 1) = depths(i) + increment;
    }
}

// Once per analysis: the soil rows are brought onto the increment and the
// profile is checked against the sub-layer capacity. The last chart angle
// starts afresh, so that an analysis never takes an angle from an earlier one.
void REGULARISE_SOIL_DEPTHS(AnalysisModel& m, std::ostream& console, std::ostream& report) {
    clear_capacity_columns(m);
    m.SOIL_PROFILE.LAST_CHART_ANGLE = 0.0;
    const double count = SUBLAYER_COUNT_VALUE(m);
    CLOSE_OR_WIDEN_GAPS(m.SOIL_PROFILE.ENTRY_DEPTH, m.PILE_OPTIONS.SOIL_ENTRY_COUNT, m.PILE_DATA.LENGTH_INCREMENT);
    check_segment_limit(count, console, report);
    m.PILE_OPTIONS.VERTICAL_INCREMENT = VERTICAL_INCREMENT_OF(m.PILE_DATA.LENGTH_INCREMENT, m.PILE_OPTIONS.BATTER_ANGLE);
}

// One sub-layer per increment, its boundaries a running sum of the vertical
// increment, its properties taken at mid-depth from the soil layer that holds
// its top.
void BUILD_SUBLAYER_MODEL(AnalysisModel& m) {
    const int count = sublayer_count(m);
    const double thickness = m.PILE_OPTIONS.VERTICAL_INCREMENT;
    int row = 1;
    lay_sublayers(count, thickness, [&](int i, double top) {
        row = layer_row_at(m, row, top);
        fill_sublayer(m, i, row, top, thickness);
    });
    m.PILE_DATA.SUBLAYER_COUNT = count;
    m.LOAD_SETTLEMENT_RESULTS.NODE_COUNT = PILE_NODE_COUNT(m);
}

void EFFECTIVE_STRESS_PROFILE(AnalysisModel& m) {
    const bool by_stress = m.CPT_TABLE.CRITICAL_DEPTH_OPTION == STRESS_CRITICAL_DEPTH;
    if (by_stress) m.CPT_TABLE.CRITICAL_DEPTH = 0.0;
    accumulate_stresses(m);
    fill_friction_angles(m);
    fill_shear_strengths(m);
    if (by_stress) find_stress_critical_depth(m);
    limit_stresses(m);
    if (m.INPUT_VALUES.ICPT == 1) require_cone_method_domain(m);
}

}  // namespace quvar
