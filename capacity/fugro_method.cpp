// FUGRO side friction: in sand a fraction of the cone resistance that grows
// weakly with the effective vertical stress and falls with the distance to the
// pile tip in equivalent radii, with its own tension form; in clay the clay
// rule of the cone methods. No friction angle, no dilation term and no maximum
// unit friction enter.
#include <algorithm>
#include <cmath>

#include "capacity_methods.h"
#include "cone_clay_rule.h"
#include "side_friction_frame.h"

namespace quvar {
namespace {

// At and below this many equivalent radii from the tip the compression form
// takes the short-distance factor, and the tension form takes its ratio here.
constexpr double SHORT_DISTANCE_RATIO = 4;

// Sand: the unit friction at the top and bottom of sub-layer i, of cone
// resistance qc, from the distance h (in or mm, at least 1e-5) of the
// sub-layer's top to the tip.
SublayerFrictionPair cohesionless_friction(const AnalysisModel& m, int i, double qc, double equivalent_radius) {
    const SublayerTable& t = m.SUBLAYER_TABLE;
    const double pa = SIDE_FRICTION_ATMOSPHERIC_PRESSURE(m);
    const double h = std::max(f32(1e-5f), DISTANCE_TO_TIP(m, i, m.PILE_DATA.EMBEDDED_LENGTH,
                                                         m.PILE_DATA.LENGTH_INCREMENT));
    const double ratio = h / equivalent_radius;
    const bool tension = m.PILE_OPTIONS.LOADING_TYPE == TENSION;
    const double short_distance_factor = ratio <= SHORT_DISTANCE_RATIO ? f32(0.25f) * h / equivalent_radius : 1.0;
    const auto friction = [&](double stress) {
        if (tension)
            return f32(0.045f) * qc * std::pow(stress / pa, f32(0.15f)) *
                   std::pow(std::max(SHORT_DISTANCE_RATIO, ratio), f32(-0.85f));
        return f32(0.08f) * qc * std::pow(stress / pa, f32(0.05f)) * std::pow(ratio, f32(-0.9f)) *
               short_distance_factor;
    };
    return {friction(t.SUBLAYER_SV.top(i)), friction(t.SUBLAYER_SV.bottom(i))};
}

}  // namespace

// The pair values also stay in FRICTION_PAIR_FUGRO as the inner-wall friction
// of the soil plug.
void FUGRO_SKIN_FRICTION(AnalysisModel& m, std::ostream& report) {
    const double equivalent_radius = CONE_EQUIVALENT_RADIUS(m);
    CONE_METHOD_SIDE_FRICTION(
        m, FUGRO_METHOD, equivalent_radius, m.FRICTION_PAIRS.FRICTION_PAIR_FUGRO,
        [&](int i, double qc) { return cohesionless_friction(m, i, qc, equivalent_radius); }, report);
}

}  // namespace quvar
