// The clay rule of the cone-based methods: unit side friction 0.8 sv tan(delta)
// Kc, with the interface friction angle delta from the plasticity index and
// the radial stress coefficient Kc from sensitivity, yield stress ratio and
// the distance to the tip in equivalent radii.
#include "cone_clay_rule.h"

#include <cmath>

#include "../model/table_lookup.h"
#include "../model/text_records.h"
#include "side_friction_frame.h"

namespace quvar {
namespace {

constexpr int DELTA_POINTS = 17;
const double CLAY_DELTA_PI[DELTA_POINTS] = {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80};
const double CLAY_DELTA_PI_TABLE[DELTA_POINTS] = {
    34, 32, 29, 27, f32(24.5f), f32(22.5f), 20, f32(18.5f), 17,
    f32(15.2f), f32(14.7f), 13, f32(12.3f), f32(11.5f), 10, f32(9.2f), f32(8.5f)};

// Below this many equivalent radii from the tip the coefficient is taken at it.
constexpr double MINIMUM_TIP_RATIO = 8;

// Length along the pile (ft or m) from the top of sub-layer i, at node i, to
// the tip.
double length_to_tip(int i, double embedded_length, double length_increment) {
    return embedded_length - (i - 1) * length_increment;
}

// A length in ft or m in the unit of the diameter: inches or millimetres.
double in_diameter_unit(const AnalysisModel& m, double length) {
    return (is_english(m) ? f32(12.0f) : f32(1000.0f)) * length;
}

// Ratio h/R* of the sub-layer's top, h the length to the tip (ft or m), raised
// to its lower bound; a sub-layer whose top lies above the tip by more than
// the depth tolerance and needs the bound is reported. A top at the tip, put a
// rounding error above it by the product of the increment, is not.
double tip_ratio(const AnalysisModel& m, double length, double equivalent_radius, std::ostream& report) {
    const double ratio = in_diameter_unit(m, length) / equivalent_radius;
    if (ratio >= MINIMUM_TIP_RATIO) return ratio;
    if (BEYOND_TOLERANCE(length, 0.0)) WRITE_LAYOUT(report, "(TR1,'WARNING - h/R SHOULD BE GREATER THAN 8.')");
    return MINIMUM_TIP_RATIO;
}

// Radial stress coefficient Kc from sensitivity St = su / su_r, the yield
// stress ratio and the ratio h/R*.
double radial_stress_coefficient(const SublayerTable& t, int i, double ratio) {
    const double sensitivity = t.SUBLAYER_SU(i) / t.SUBLAYER_SU_REMOLDED(i);
    return (2 - f32(0.625f) * std::log10(sensitivity)) * std::pow(t.SUBLAYER_N_OR_YSR(i), f32(0.42f)) *
           std::pow(ratio, f32(-0.2f));
}

}  // namespace

double CONE_EQUIVALENT_RADIUS(const AnalysisModel& m) {
    const double d = m.PILE_DATA.OUTSIDE_DIAMETER;
    const double di = m.PILE_DATA.END_SECTION_ID;
    return std::sqrt(f32(0.25f) * (d * d - di * di));
}

double DISTANCE_TO_TIP(const AnalysisModel& m, int i, double embedded_length, double length_increment) {
    return in_diameter_unit(m, length_to_tip(i, embedded_length, length_increment));
}

double CLAY_INTERFACE_FRICTION_ANGLE(double pi) { return LOOKUP_CLAMPED(CLAY_DELTA_PI, CLAY_DELTA_PI_TABLE, pi); }

SublayerFrictionPair CONE_CLAY_RULE(const AnalysisModel& m, int i, double equivalent_radius,
                                    double embedded_length, double length_increment, std::ostream& report) {
    const SublayerTable& t = m.SUBLAYER_TABLE;
    const double pi = t.SUBLAYER_PI(i);
    if (pi < 0) WRITE_LAYOUT(report, "(TR1,'ERROR - NO DATA FOUND FOR PLASTIC INDEX.')");
    const double delta = CLAY_INTERFACE_FRICTION_ANGLE(pi);
    const double length = length_to_tip(i, embedded_length, length_increment);
    const double kc = radial_stress_coefficient(t, i, tip_ratio(m, length, equivalent_radius, report));
    const double tan_delta = std::tan(delta / f32(57.2958f));
    const auto friction = [&](double stress) { return f32(0.8f) * stress * tan_delta * kc; };
    return {friction(t.SUBLAYER_SV.top(i)), friction(t.SUBLAYER_SV.bottom(i))};
}

void CONE_METHOD_SIDE_FRICTION(AnalysisModel& m, int method_number, double equivalent_radius, PairArray<>& kept,
                               const std::function<SublayerFrictionPair(int, double)>& cohesionless,
                               std::ostream& report) {
    SublayerTable& t = m.SUBLAYER_TABLE;
    ConeCursor cone = CONE_CURSOR(m);
    for (int i = 1; i <= m.PILE_DATA.SUBLAYER_COUNT; ++i) {
        const SublayerFrictionPair f =
            COHESIVE_SUBLAYER(m, i) ? CONE_CLAY_RULE(m, i, equivalent_radius, m.PILE_DATA.EMBEDDED_LENGTH,
                                                     m.PILE_DATA.LENGTH_INCREMENT, report)
                                    : cohesionless(i, SIDE_FRICTION_CONE_RESISTANCE(m, i, cone));
        t.SUBLAYER_UNIT_FRICTION.top(i) = kept.top(i) = f.top;
        t.SUBLAYER_UNIT_FRICTION.bottom(i) = kept.bottom(i) = f.bottom;
    }
    SIDE_FRICTION_FRAME(m, {method_number, TensionNodes::NONE, FrictionCap::NONE});
}

}  // namespace quvar
