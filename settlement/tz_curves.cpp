// The t-z curves of the shaft and the q-w curve of the tip, in the default
// shapes and the USACE shapes, and the depth lookups that feed them.
#include <algorithm>
#include <cmath>

#include "load_settlement.h"
#include "settlement_common.h"

namespace quvar {
namespace {

constexpr int PEAK_POINT = 6;

// Default t-z shape: movement of points 1..10 as multiples of the movement at
// peak, and the load transfer of points 1..6 (up to the peak) as fractions of
// the maximum; beyond the peak a cohesive curve holds the residual ratio and a
// cohesionless one the maximum.
const double DEFAULT_TZ_MOVEMENT_RATIOS[TZ_POINTS] = {
    0, f32(0.16f), f32(0.31f), f32(0.57f), f32(0.80f), 1, 2, 3, 5, 20};
const double DEFAULT_TZ_RISE[PEAK_POINT] = {0, f32(0.30f), f32(0.50f), f32(0.75f), f32(0.90f), f32(1.0f)};

// USACE t-z shapes: movements of points 1..10 in inches, and the load transfer
// of the clay curve as fractions of the maximum.
const double USACE_TZ_MOVEMENTS[TZ_POINTS] = {
    0, f32(0.01f), f32(0.02f), f32(0.04f), f32(0.06f), f32(0.08f), f32(0.12f), f32(0.16f), f32(0.5f), f32(10.0f)};
const double USACE_CLAY_TZ_RATIOS[TZ_POINTS] = {
    0, f32(0.18f), f32(0.38f), f32(0.79f), f32(0.97f), f32(1.0f), f32(0.97f), f32(0.93f), f32(0.93f), f32(0.93f)};

// Default q-w shape: tip movement as a fraction of the diameter, tip load as a
// fraction of the end bearing.
const double QW_DEFAULT_MOVEMENT_RATIOS[TZ_POINTS] = {
    0, f32(0.0005f), f32(0.001f), f32(0.002f), f32(0.013f), f32(0.042f), f32(0.073f), f32(0.1f), f32(0.15f), f32(0.2f)};
const double QW_DEFAULT_LOAD_RATIOS[TZ_POINTS] = {
    0, f32(0.0625f), f32(0.125f), f32(0.25f), f32(0.5f), f32(0.75f), f32(0.9f), f32(1.0f), f32(1.0f), f32(1.0f)};

// USACE q-w curve: tip movements in inches.
const double QW_TIP_MOVEMENTS[TZ_POINTS] = {
    0, f32(0.0001f), f32(0.005f), f32(0.01f), f32(0.05f), f32(0.1f), f32(0.2f), f32(0.5f), f32(1.0f), f32(2.0f)};

bool usace_shapes(const AnalysisModel& m) { return m.PILE_OPTIONS.LOAD_TRANSFER_METHOD == USACE_METHOD; }

// The movement at peak, or 1 percent of the diameter when none is given (a
// value that is not a number fails the test too).
double peak_movement_or_default(const AnalysisModel& m, double zp) {
    return zp > 0 ? zp : f32(0.01f) * m.PILE_DATA.OUTSIDE_DIAMETER;
}

void fill_default_tz_shape(AnalysisModel& m, int k, double zp, double post_peak_ratio) {
    TzCurveStore& c = m.TZ_CURVE_STORE;
    const double peak = peak_movement_or_default(m, zp);
    const double tmax = c.CURVE_TMAX(k);
    for (int j = 1; j <= TZ_POINTS; ++j) {
        c.CURVE_Z(j, k) = DEFAULT_TZ_MOVEMENT_RATIOS[j - 1] * peak;
        c.CURVE_T(j, k) = (j <= PEAK_POINT ? DEFAULT_TZ_RISE[j - 1] : post_peak_ratio) * tmax;
    }
}

void fill_usace_clay_tz_shape(AnalysisModel& m, int k) {
    TzCurveStore& c = m.TZ_CURVE_STORE;
    const double tmax = c.CURVE_TMAX(k);
    for (int j = 1; j <= TZ_POINTS; ++j) {
        c.CURVE_Z(j, k) = from_inches(m, USACE_TZ_MOVEMENTS[j - 1]);
        c.CURVE_T(j, k) = USACE_CLAY_TZ_RATIOS[j - 1] * tmax;
    }
}

// The hyperbola t = z / (z / tmax + 1 / K), worked in psf and inches.
void fill_usace_sand_tz_shape(AnalysisModel& m, int k) {
    TzCurveStore& c = m.TZ_CURVE_STORE;
    const double psf_per_unit = is_english(m) ? 144.0 : f32(20.89f);
    const double tmax = psf_per_unit * c.CURVE_TMAX(k);
    const double stiffness = USACE_SAND_STIFFNESS(c.CURVE_PHI(k));
    c.CURVE_Z(1, k) = 0;
    c.CURVE_T(1, k) = 0;
    for (int j = 2; j <= TZ_POINTS; ++j) {
        const double z = USACE_TZ_MOVEMENTS[j - 1];
        c.CURVE_T(j, k) = tmax > f32(1e-9f) ? z / (z / tmax + 1 / stiffness) / psf_per_unit : 0.0;
        c.CURVE_Z(j, k) = from_inches(m, z);
    }
}

double usace_sand_tip_exponent(double phi) {
    if (phi <= 31) return 0.5;
    if (phi <= 38) return f32(0.333f);
    return 0.25;
}

bool sand_or_silt_tip(int tip_soil_type) { return tip_soil_type == 1 || tip_soil_type == 3; }

// Soil column `column` at depth y on the straight line through the top and
// bottom rows of a layer, extended into the gap above the layer. A layer
// without thickness has no line: the gap above it takes its top row's value.
double on_layer_line(const SoilProfile& s, int column, int top, int bottom, double y) {
    if (s.ENTRY_DEPTH(top) == s.ENTRY_DEPTH(bottom)) return s.PROPERTIES(top, column);
    return on_line(s.ENTRY_DEPTH(top), s.PROPERTIES(top, column), s.ENTRY_DEPTH(bottom), s.PROPERTIES(bottom, column),
                   y);
}

}  // namespace

double USACE_SAND_STIFFNESS(double phi) {
    if (phi <= 28) return 6000;
    if (phi <= 31) return 6000 + f32(1333.3f) * (phi - 28);
    if (phi <= 32) return 10000;
    if (phi <= 34) return 10000 + f32(1333.3f) * (phi - 32);
    if (phi <= 35) return 14000;
    if (phi <= 38) return 14000 + f32(1333.3f) * (phi - 35);
    return 18000;
}

void TZ_CURVE_COHESIVE(AnalysisModel& m, int k, double zp, double r) {
    if (usace_shapes(m))
        fill_usace_clay_tz_shape(m, k);
    else
        fill_default_tz_shape(m, k, zp, r > 0 ? r : f32(0.9f));
}

void TZ_CURVE_COHESIONLESS(AnalysisModel& m, int k, double zp) {
    if (usace_shapes(m))
        fill_usace_sand_tz_shape(m, k);
    else
        fill_default_tz_shape(m, k, zp, f32(1.0f));
}

void GENERATE_TZ_CURVE(AnalysisModel& m, int k, double zp, double r) {
    if (m.TZ_CURVE_STORE.CURVE_SOIL_TYPE(k) == COHESIVE_CURVE)
        TZ_CURVE_COHESIVE(m, k, zp, r);
    else
        TZ_CURVE_COHESIONLESS(m, k, zp);
}

void QW_TIP_CURVE(AnalysisModel& m, double tip_bearing, int tip_soil_type, double zc, double phi) {
    TzCurveStore& c = m.TZ_CURVE_STORE;
    const double diameter = m.PILE_DATA.OUTSIDE_DIAMETER;
    c.QW_MOVEMENT(1) = 0;
    c.QW_LOAD(1) = 0;
    if (!usace_shapes(m)) {
        for (int j = 2; j <= TZ_POINTS; ++j) {
            c.QW_MOVEMENT(j) = QW_DEFAULT_MOVEMENT_RATIOS[j - 1] * diameter;
            c.QW_LOAD(j) = QW_DEFAULT_LOAD_RATIOS[j - 1] * tip_bearing;
        }
        return;
    }
    const double scale = zc > 0 ? zc : f32(0.05f) * diameter;
    const double exponent = usace_sand_tip_exponent(phi);
    for (int j = 2; j <= TZ_POINTS; ++j) {
        const double z = from_inches(m, QW_TIP_MOVEMENTS[j - 1]);
        c.QW_MOVEMENT(j) = z;
        // A sand tip keeps gaining load beyond the movement scale; a clay tip
        // reaches the end bearing at 4 percent of the diameter and stays there.
        c.QW_LOAD(j) = sand_or_silt_tip(tip_soil_type)
                           ? tip_bearing * std::pow(z / scale, exponent)
                           : std::min(tip_bearing, 0.5 * tip_bearing * std::pow(z / (2 * f32(0.005f) * diameter), 0.5));
    }
}

double CURVE_T_AT_MOVEMENT(const TzCurveStore& store, int k, double w) {
    return lookup_clamped([&](int j) { return store.CURVE_Z(j, k); }, [&](int j) { return store.CURVE_T(j, k); },
                          store.CURVE_POINTS(k), w);
}

SideFrictionWalk::SideFrictionWalk(const AnalysisModel& m)
    : m_(m),
      nodes_(m.NODE_PROFILE.NODE_DEPTH, m.NODE_PROFILE.NODE_LIMITED_FRICTION, m.LOAD_SETTLEMENT_RESULTS.NODE_COUNT) {}

double SideFrictionWalk::at(double d) {
    const double friction = nodes_.clamped(d / length_scale(m_));
    // ksf to psi in English units
    return is_english(m_) ? friction * 1000.0 / 12.0 / 12.0 : friction;
}

double SIDE_FRICTION_AT_DEPTH(const AnalysisModel& m, double d) { return SideFrictionWalk(m).at(d); }

std::optional<double> SOIL_VALUE_IN_LAYERS(const AnalysisModel& m, int column, double y) {
    const SoilProfile& s = m.SOIL_PROFILE;
    const int rows = m.PILE_OPTIONS.SOIL_ENTRY_COUNT;
    if (y <= 0) return s.PROPERTIES(1, column);
    if (y >= s.ENTRY_DEPTH(rows) - DEPTH_TOLERANCE) return s.PROPERTIES(rows, column);
    for (int layer = 1; layer <= rows / 2; ++layer) {
        const int top = 2 * layer - 1;
        const int bottom = 2 * layer;
        if (std::abs(y - s.ENTRY_DEPTH(top)) <= DEPTH_TOLERANCE) return s.PROPERTIES(top, column);
        if (BEYOND_TOLERANCE(s.ENTRY_DEPTH(bottom), y)) return on_layer_line(s, column, top, bottom, y);
    }
    return std::nullopt;
}

double PEAK_MOVEMENT_AT_DEPTH(const AnalysisModel& m, double d) {
    return SOIL_VALUE_IN_LAYERS(m, PEAK_MOVEMENT_COLUMN, d / length_scale(m)).value_or(0.0);
}

double RESIDUAL_RATIO_AT_DEPTH(const AnalysisModel& m, double d) {
    return SOIL_VALUE_IN_LAYERS(m, RESIDUAL_RATIO_COLUMN, d / length_scale(m)).value_or(0.0);
}

double FRICTION_ANGLE_AT_DEPTH(const AnalysisModel& m, double d) {
    return SOIL_VALUE_IN_LAYERS(m, PHI_COLUMN, d / length_scale(m)).value_or(0.0);
}

}  // namespace quvar
