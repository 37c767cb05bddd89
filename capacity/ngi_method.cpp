// NGI side friction. In sand the unit friction follows the cone resistance
// through a relative density, grows with the relative depth along the pile and
// takes factors for a closed tip, compression loading and the pile material;
// in clay it follows the ratio of undrained strength to effective vertical
// stress and the plasticity index. The formulas carry their own loading
// factor, so the frame applies no tension factor and no maximum unit friction.
// The friction on the inner wall, kept for the soil plug, is the same in sand
// and takes the remolded strength in clay.
#include <algorithm>
#include <cmath>

#include "capacity_methods.h"
#include "side_friction_frame.h"

namespace quvar {
namespace {

// An inside diameter of the end section above this makes the pile open-ended.
constexpr double OPEN_END_DIAMETER = f32(1e-5f);

struct FrictionPair {
    double top;
    double bottom;
};

// Unit friction of one sub-layer on the shaft and on the inner wall.
struct NgiSublayerFriction {
    FrictionPair shaft;
    FrictionPair inner_wall;
};

// What the sand formulas take of the pile, once per call.
struct SandPile {
    bool english;
    double pa;
    // F_tip F_load F_mat: 1.6 for a closed tip, 1.3 in compression, 1.2 for a
    // timber pile and, in SI units, for a precast concrete pile.
    double pile_factor;
    double embedded_length;
};

SandPile sand_pile(const AnalysisModel& m) {
    const bool english = is_english(m);
    const int type = m.CPT_TABLE.PILE_TYPE;
    const double tip = m.PILE_DATA.END_SECTION_ID <= OPEN_END_DIAMETER ? f32(1.6f) : 1.0;
    const double load = m.PILE_OPTIONS.LOADING_TYPE == TENSION ? 1.0 : f32(1.3f);
    const bool material = type == TIMBER_PILE || (!english && type == PRECAST_CONCRETE_PILE);
    return {english, SIDE_FRICTION_ATMOSPHERIC_PRESSURE(m), tip * load * (material ? f32(1.2f) : 1.0),
            m.PILE_DATA.EMBEDDED_LENGTH};
}

// Depth of the sub-layer's top over the embedded length, for both its ends; a
// pile without embedded length has none.
double relative_depth(const AnalysisModel& m, int i, const SandPile& pile) {
    return pile.embedded_length > 0 ? m.SUBLAYER_TABLE.SUBLAYER_TOP(i) / pile.embedded_length : 0.0;
}

// Relative density from the cone resistance normalised by 22 sqrt(sv pa), at
// least the lower bound; without cone resistance it is the lower bound.
double relative_density(double qc, double sv, const SandPile& pile) {
    const double lower_bound = pile.english ? f32(0.200001f) : f32(0.20001f);
    const double normalised = qc / (f32(22.0f) * std::sqrt(sv * pile.pa));
    return normalised > 0 ? std::max(lower_bound, f32(0.4f) * std::log(normalised)) : lower_bound;
}

// Unit friction at the end of a sand sub-layer with stress sv, zero at zero
// stress. In SI units a qc below 22 sqrt(pa sv) is first raised to 1.01 times
// that value, and it stays raised for the other end of the sub-layer.
double sand_end_friction(double sv, double zr, double& qc, const SandPile& pile) {
    if (!pile.english) {
        const double normalising = f32(22.0f) * std::sqrt(pile.pa * sv);
        if (qc < normalising) qc = f32(1.01f) * normalising;
    }
    if (sv <= 0) return 0.0;
    // pa times the 2.1 of the density factor; SI units take it as 210 kPa.
    const double scale = pile.english ? pile.pa * f32(2.1f) : f32(210.0f);
    const double density_factor = std::pow(relative_density(qc, sv, pile) - f32(0.1f), f32(1.7f));
    return scale * std::pow(sv / pile.pa, f32(0.25f)) * density_factor * zr * pile.pile_factor;
}

// Sand of cone resistance qc. The bottom is computed first, since in SI units
// its raise of qc carries over to the top. English units then raise the top
// stress in the table.
NgiSublayerFriction cohesionless_friction(AnalysisModel& m, int i, double qc, const SandPile& pile) {
    PairArray<>& sv = m.SUBLAYER_TABLE.SUBLAYER_SV;
    const double zr = relative_depth(m, i, pile);
    const double bottom = sand_end_friction(sv.bottom(i), zr, qc, pile);
    const double top = sand_end_friction(sv.top(i), zr, qc, pile);
    if (pile.english) sv.top(i) = std::max(sv.top(i), f32(1e-8f));
    const FrictionPair f{top, bottom};
    return {f, f};
}

// The plasticity index of a formula, taken just above `floor` at and below it.
double plasticity_above(double pi, double floor, double just_above) { return pi <= floor ? just_above : pi; }

// Factor on the strength term: 0.8 + 0.2 sqrt(psi) around an open-ended pile
// in English units, 1 otherwise.
double strength_factor(const AnalysisModel& m, double psi) {
    const bool open_ended = m.PILE_DATA.END_SECTION_ID >= OPEN_END_DIAMETER;
    return is_english(m) && open_ended ? f32(0.8f) + f32(0.2f) * std::sqrt(psi) : 1.0;
}

FrictionPair uniform(double f) { return {f, f}; }

// Clay: one value through the sub-layer, by the strength ratio psi = su / sv
// at its bottom, whose stress is raised to its lower bound in the table. The
// inner wall takes the same rule with the remolded strength in place of the
// undisturbed one; a normally consolidated clay's friction has no strength
// term, so its inner wall takes the shaft's value.
NgiSublayerFriction cohesive_friction(AnalysisModel& m, int i) {
    SublayerTable& t = m.SUBLAYER_TABLE;
    double& stress = t.SUBLAYER_SV.bottom(i);
    stress = std::max(stress, f32(1e-10f));
    const double sv = stress;
    const double su = t.SUBLAYER_SU(i);
    const double remolded = t.SUBLAYER_SU_REMOLDED(i);
    const double psi = std::max(su / sv, f32(1e-10f));
    if (psi < f32(0.25f)) {
        const double pi = plasticity_above(t.SUBLAYER_PI(i), 10, f32(10.000001f));
        const double f = f32(0.08f) * sv * std::pow(pi - 10, f32(0.3f));
        return {uniform(f), uniform(f)};
    }
    const double factor = strength_factor(m, psi);
    const double alpha_overconsolidated = f32(0.5f) / std::pow(psi, f32(0.3f));
    if (psi > 1)
        return {uniform(su * factor * alpha_overconsolidated), uniform(factor * remolded * alpha_overconsolidated)};
    // Between the normally consolidated and the overconsolidated adhesion,
    // linear in psi from 0.25 to 1, with a minimum by the plasticity index.
    const double pi = plasticity_above(t.SUBLAYER_PI(i), 12, f32(12.000001f));
    const double minimum = f32(0.06f) * sv * std::pow(pi - 12, f32(0.33f));
    const double alpha_normal = f32(0.32f) * std::pow(pi - 10, f32(0.3f));
    const double alpha =
        alpha_normal + (psi - f32(0.25f)) * (alpha_overconsolidated - alpha_normal) / f32(0.75f);
    return {uniform(std::max(minimum, su * factor * alpha)), uniform(std::max(minimum, factor * remolded * alpha))};
}

}  // namespace

void NGI_SKIN_FRICTION(AnalysisModel& m) {
    const SandPile pile = sand_pile(m);
    PairArray<>& shaft = m.SUBLAYER_TABLE.SUBLAYER_UNIT_FRICTION;
    PairArray<>& inner_wall = m.FRICTION_PAIRS.FRICTION_PAIR_NGI;
    ConeCursor cone = CONE_CURSOR(m);
    for (int i = 1; i <= m.PILE_DATA.SUBLAYER_COUNT; ++i) {
        const NgiSublayerFriction f =
            COHESIVE_SUBLAYER(m, i) ? cohesive_friction(m, i)
                                    : cohesionless_friction(m, i, SIDE_FRICTION_CONE_RESISTANCE(m, i, cone), pile);
        shaft.top(i) = f.shaft.top;
        shaft.bottom(i) = f.shaft.bottom;
        inner_wall.top(i) = f.inner_wall.top;
        inner_wall.bottom(i) = f.inner_wall.bottom;
    }
    SIDE_FRICTION_FRAME(m, {NGI_METHOD, TensionNodes::NONE, FrictionCap::NONE});
}

}  // namespace quvar
