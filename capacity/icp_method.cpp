// ICP/MTD side friction: in sand the radial stress after installation, from
// the cone resistance and reduced with the distance to the tip, plus the
// radial stress increase from dilation of the pile-soil interface, times the
// tangent of the interface friction angle; in clay the clay rule of the cone
// methods. The method's formulas carry their tension form; no maximum unit
// friction applies.
#include <algorithm>
#include <cmath>

#include "capacity_methods.h"
#include "cone_clay_rule.h"
#include "side_friction_frame.h"

namespace quvar {
namespace {

// An inside diameter above this makes the pile open-ended under tension.
constexpr double OPEN_END_DIAMETER = f32(1e-5f);
// Below this many equivalent radii from the tip the reduction is taken at it.
constexpr double MINIMUM_TIP_RATIO = 8;

// What the formulas take of the pile, once per call: radii in or mm.
struct IcpPile {
    double radius;
    double equivalent_radius;
    bool open_ended;
};

IcpPile icp_pile(const AnalysisModel& m) {
    return {m.PILE_DATA.OUTSIDE_DIAMETER / 2, CONE_EQUIVALENT_RADIUS(m),
            m.PILE_DATA.END_SECTION_ID > OPEN_END_DIAMETER};
}

// Reduction A = r^-0.38 of the installation stress with the distance h from
// the sub-layer's top to the tip, r = h / R* at least 8; h is at least 1e-5.
double tip_distance_reduction(const AnalysisModel& m, int i, const IcpPile& pile) {
    const double h = std::max(f32(1e-5f), DISTANCE_TO_TIP(m, i, m.PILE_DATA.EMBEDDED_LENGTH,
                                                         m.PILE_DATA.LENGTH_INCREMENT));
    return std::pow(std::max(MINIMUM_TIP_RATIO, h / pile.equivalent_radius), f32(-0.38f));
}

// Radial stress increase 2 G dr / R from a radial displacement dr of 0.02 mm
// at the interface, with the operational shear modulus G from qc and the
// stress at the bottom of the sub-layer.
double dilation_stress(const AnalysisModel& m, double qc, double bottom_stress, const IcpPile& pile) {
    const double eta = qc / std::sqrt(bottom_stress * SIDE_FRICTION_ATMOSPHERIC_PRESSURE(m));
    const double shear_modulus = qc / (f32(0.0203f) + f32(0.00125f) * eta - f32(1.216e-6f) * eta * eta);
    const double displacement = is_english(m) ? 0.0007874015718698502 : f32(0.02f);
    return 2 * shear_modulus * displacement / pile.radius;
}

// Sand: the unit friction at the top and bottom of sub-layer i, of cone
// resistance qc.
SublayerFrictionPair cohesionless_friction(const AnalysisModel& m, int i, double qc, const IcpPile& pile) {
    const SublayerTable& t = m.SUBLAYER_TABLE;
    const double pa = SIDE_FRICTION_ATMOSPHERIC_PRESSURE(m);
    const double reduction = tip_distance_reduction(m, i, pile);
    const double dilation = dilation_stress(m, qc, t.SUBLAYER_SV.bottom(i), pile);
    const double tan_delta = std::tan((t.SUBLAYER_PHI(i) - 5) / f32(57.2958f));
    const bool tension = m.PILE_OPTIONS.LOADING_TYPE == TENSION;
    const double open_end_factor = pile.open_ended ? f32(0.9f) : 1.0;
    const auto friction = [&](double stress) {
        const double installation = f32(0.029f) * qc * std::pow(stress / pa, f32(0.13f)) * reduction;
        if (tension) return (f32(0.8f) * installation + dilation) * open_end_factor * tan_delta;
        return (installation + dilation) * tan_delta;
    };
    return {friction(t.SUBLAYER_SV.top(i)), friction(t.SUBLAYER_SV.bottom(i))};
}

}  // namespace

// The pair values also stay in FRICTION_PAIR_ICP as the inner-wall friction
// of the soil plug.
void ICP_SKIN_FRICTION(AnalysisModel& m, std::ostream& report) {
    const IcpPile pile = icp_pile(m);
    CONE_METHOD_SIDE_FRICTION(
        m, ICP_METHOD, pile.equivalent_radius, m.FRICTION_PAIRS.FRICTION_PAIR_ICP,
        [&](int i, double qc) { return cohesionless_friction(m, i, qc, pile); }, report);
}

}  // namespace quvar
