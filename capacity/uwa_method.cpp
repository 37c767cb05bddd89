// UWA side friction: in sand the radial stress after installation, from the
// cone resistance, the effective area ratio of the pile and the distance to
// the tip in diameters, plus the radial stress increase from dilation of the
// pile-soil interface, times the tangent of the interface friction angle; in
// clay the clay rule of the cone methods. The method's formulas carry their
// tension form; no maximum unit friction applies.
#include <algorithm>
#include <cmath>

#include "capacity_methods.h"
#include "cone_clay_rule.h"
#include "side_friction_frame.h"

namespace quvar {
namespace {

// Below this many diameters from the tip the installation stress is taken at it.
constexpr double MINIMUM_TIP_DIAMETERS = 2;

// What the formulas take of the pile, once per call: diameter and equivalent
// radius in in or mm, and the factor Ar_eff^0.3 of the effective area ratio.
struct UwaPile {
    double diameter;
    double equivalent_radius;
    double area_ratio_factor;
};

// Effective area ratio Ar_eff = 1 - IFR (Di / D)^2, with the incremental
// filling ratio IFR = min(1, (Di / 1.5 m)^0.2) estimated from the inside
// diameter; a section without an inside diameter has IFR 0 and Ar_eff 1.
double effective_area_ratio(const AnalysisModel& m) {
    const double d = m.PILE_DATA.OUTSIDE_DIAMETER;
    const double di = m.PILE_DATA.END_SECTION_ID;
    const double di_metres = di * (is_english(m) ? f32(0.0254f) : f32(0.001f));
    const double filling_ratio = std::min(1.0, std::pow(di_metres / f32(1.5f), f32(0.2f)));
    return 1 - filling_ratio * (di / d) * (di / d);
}

UwaPile uwa_pile(const AnalysisModel& m) {
    return {m.PILE_DATA.OUTSIDE_DIAMETER, CONE_EQUIVALENT_RADIUS(m),
            std::pow(effective_area_ratio(m), f32(0.3f))};
}

// Radial stress increase G (4 dr) / D from a radial displacement dr of
// 0.02 mm at the interface, with the shear modulus G from qc and the
// normalised cone resistance at the stress of one end. Without cone
// resistance the modulus, and with it the increase, is zero.
double dilation_stress(const AnalysisModel& m, double qc, double stress, const UwaPile& pile) {
    if (qc == 0) return 0.0;
    const double pa = SIDE_FRICTION_ATMOSPHERIC_PRESSURE(m);
    const double normalised_qc = (qc / pa) / std::sqrt(std::max(f32(1e-7f), stress / pa));
    const double shear_modulus = f32(185.0f) * qc / std::pow(normalised_qc, f32(0.75f));
    const double four_displacements = is_english(m) ? 0.0031496062874794006 : f32(0.08f);
    return shear_modulus * four_displacements / pile.diameter;
}

// Sand: the unit friction at the top and bottom of sub-layer i, of cone
// resistance qc, from the distance h (in or mm, at least 1e-5) of the
// sub-layer's top to the tip.
SublayerFrictionPair cohesionless_friction(const AnalysisModel& m, int i, double qc, const UwaPile& pile) {
    const SublayerTable& t = m.SUBLAYER_TABLE;
    const double h = std::max(f32(1e-5f), DISTANCE_TO_TIP(m, i, m.PILE_DATA.EMBEDDED_LENGTH,
                                                         m.PILE_DATA.LENGTH_INCREMENT));
    const double installation =
        f32(0.03f) * qc * pile.area_ratio_factor / std::sqrt(std::max(MINIMUM_TIP_DIAMETERS, h / pile.diameter));
    const double tan_delta = std::tan((t.SUBLAYER_PHI(i) - 5) / f32(57.2958f));
    const double loading_factor = m.PILE_OPTIONS.LOADING_TYPE == TENSION ? f32(0.75f) : 1.0;
    const auto friction = [&](double stress) {
        return loading_factor * (installation + dilation_stress(m, qc, stress, pile)) * tan_delta;
    };
    return {friction(t.SUBLAYER_SV.top(i)), friction(t.SUBLAYER_SV.bottom(i))};
}

}  // namespace

// The pair values also stay in FRICTION_PAIR_UWA as the inner-wall friction
// of the soil plug.
void UWA_SKIN_FRICTION(AnalysisModel& m, std::ostream& report) {
    const UwaPile pile = uwa_pile(m);
    CONE_METHOD_SIDE_FRICTION(
        m, UWA_METHOD, pile.equivalent_radius, m.FRICTION_PAIRS.FRICTION_PAIR_UWA,
        [&](int i, double qc) { return cohesionless_friction(m, i, qc, pile); }, report);
}

}  // namespace quvar
