// Revised Lambda side friction: at every node the cumulative side resistance
// of the pile down to that node, lambda (mean effective stress + 2 mean
// strength) times the shaft area, with lambda taken from the compressibility
// of the pile; the unit friction follows from the rise of that resistance from
// node to node, limited by the maximum unit friction.
#include <algorithm>
#include <cmath>
#include <limits>

#include "capacity_methods.h"
#include "side_friction_frame.h"

namespace quvar {
namespace {

constexpr int WEIGHTED_RESULT = 1;

// The strength of every sub-layer: the undrained strength in cohesive soil,
// K times the mean effective stress times tan(phi) otherwise. A K of 0 is
// taken as 1 and left so in the table for the tip-resistance pass.
void layer_strengths(AnalysisModel& m) {
    SublayerTable& t = m.SUBLAYER_TABLE;
    for (int i = 1; i <= m.PILE_DATA.SUBLAYER_COUNT; ++i) {
        if (t.SUBLAYER_K(i) == 0.0) t.SUBLAYER_K(i) = 1.0;
        m.LAMBDA_WORK.LAMBDA_LAYER_STRENGTH(i) =
            COHESIVE_SUBLAYER(m, i)
                ? t.SUBLAYER_SU(i)
                : t.SUBLAYER_K(i) * (t.SUBLAYER_SV.top(i) + t.SUBLAYER_SV.bottom(i)) / 2 *
                      std::tan(t.SUBLAYER_PHI(i) / f32(57.2958f));
    }
}

// No strength in the sub-layers, from the top, whose bottom lies within the
// zero-friction length; their stresses still count in the mean stress.
void clear_strength_above_zero_friction_length(AnalysisModel& m) {
    const SublayerTable& t = m.SUBLAYER_TABLE;
    double bottom = 0.0;
    for (int i = 1; i <= m.PILE_DATA.SUBLAYER_COUNT; ++i) {
        bottom += t.SUBLAYER_THICKNESS(i);
        if (bottom > m.PILE_DATA.ZERO_FRICTION_LENGTH + f32(1e-6f)) return;
        m.LAMBDA_WORK.LAMBDA_LAYER_STRENGTH(i) = 0.0;
    }
}

// Each sub-layer's share of the depth integrals of stress and strength.
void layer_integrals(AnalysisModel& m) {
    const SublayerTable& t = m.SUBLAYER_TABLE;
    LambdaWork& w = m.LAMBDA_WORK;
    for (int i = 1; i <= m.PILE_DATA.SUBLAYER_COUNT; ++i) {
        const double thickness = t.SUBLAYER_THICKNESS(i);
        w.LAMBDA_STRESS_INTEGRAL(i) = thickness * (t.SUBLAYER_SV.top(i) + t.SUBLAYER_SV.bottom(i)) / 2;
        w.LAMBDA_STRENGTH_INTEGRAL(i) = thickness * w.LAMBDA_LAYER_STRENGTH(i);
    }
}

struct NodeSoil {
    double stress;
    double mean_stress;
    double strength;
    double mean_strength;
};

// The walk from node to node down the sub-layers: the effective stress at
// vertical depth z and the strength of the sub-layer that holds it, with the
// means of both from the ground surface down to z. In the first sub-layer the
// means are those of the sub-layer itself. The integrals of the sub-layers
// above are summed from the ground as the walk goes down.
class SoilWalk {
public:
    explicit SoilWalk(const AnalysisModel& m)
        : t_(m.SUBLAYER_TABLE),
          w_(m.LAMBDA_WORK),
          sublayer_(SUBLAYER_CURSOR(m)),
          stress_integral_(ColumnReader(m.LAMBDA_WORK.LAMBDA_STRESS_INTEGRAL)),
          strength_integral_(ColumnReader(m.LAMBDA_WORK.LAMBDA_STRENGTH_INTEGRAL)) {}

    NodeSoil to_depth(double z) {
        const SublayerPosition at = SUBLAYER_HOLDING_DEPTH(z, sublayer_);
        const int k = at.sublayer;
        const double d = at.below_top;
        const double top_stress = t_.SUBLAYER_SV.top(k);
        const double stress = top_stress + (t_.SUBLAYER_SV.bottom(k) - top_stress) * d / t_.SUBLAYER_THICKNESS(k);
        const double strength = w_.LAMBDA_LAYER_STRENGTH(k);
        const double mean_stress_in_sublayer = (top_stress + stress) / 2;
        if (k == 1) return {stress, mean_stress_in_sublayer, strength, strength};
        return {stress, (stress_integral_.above(k) + mean_stress_in_sublayer * d) / z, strength,
                (strength_integral_.above(k) + strength * d) / z};
    }

private:
    const SublayerTable& t_;
    const LambdaWork& w_;
    SublayerCursor sublayer_;
    RunningSum<ColumnReader<SublayerArray>> stress_integral_;
    RunningSum<ColumnReader<SublayerArray>> strength_integral_;
};

// Cross-section area of the pile (in2 or mm2) for its compressibility: the
// tip area where the input gives one, else the wall of the end section.
double section_area(const AnalysisModel& m) {
    const PileData& p = m.PILE_DATA;
    if (p.TIP_AREA > f32(1e-4f)) return p.TIP_AREA * (is_english(m) ? f32(144.0f) : f32(1000000.0f));
    const double d = p.OUTSIDE_DIAMETER;
    const double id = p.END_SECTION_ID;
    return f32(0.7853975f) * (d * d - id * id);
}

// Compressibility of the pile down to depth z (ft or m) under the mean
// strength (ksf or kPa); the English and SI factors give the same value for
// the same pile. It is 0 at the head and wherever the mean strength is 0,
// whatever the section and modulus.
double pile_compressibility(const AnalysisModel& m, double z, double mean_strength, double area) {
    const bool english = is_english(m);
    const double strength_term = (english ? f32(1000.0f) : f32(1000000.0f)) * f32(3.14159f) *
                                 m.PILE_DATA.OUTSIDE_DIAMETER * z * z * mean_strength;
    if (strength_term == 0.0) return 0.0;
    const double stiffness = area * (english ? f32(0.1f) : f32(2.54f)) * m.PILE_OPTIONS.PILE_MODULUS;
    // A pile without stiffness is infinitely compressible: lambda then takes its floor.
    if (stiffness == 0.0) return std::numeric_limits<double>::infinity();
    return strength_term / stiffness;
}

// Lambda from the compressibility x, by the ratio of mean strength to mean
// stress, never below its floor; no resistance where x is 0. Under no stress
// (at the ground) the ratio is unbounded, so the high-ratio line applies.
double lambda_coefficient(double x, const NodeSoil& soil) {
    if (x == 0.0) return 0.0;
    const bool low_ratio = soil.mean_stress != 0.0 && soil.mean_strength / soil.mean_stress < f32(0.4f);
    const double lambda = low_ratio ? f32(0.178f) - f32(0.016f) * std::log(x) : f32(0.232f) - f32(0.032f) * std::log(x);
    return std::max(lambda, f32(0.14f));
}

// Unit friction at node i from the rise of the cumulative resistance over the
// segment above it; a rise of less than 1e-7 per unit shaft area keeps the
// friction of the node above. Node 1 has none above.
double friction_from_rise(const NodeArray& friction, int i, double rise, double shaft_area) {
    const double f = rise / shaft_area;
    return i >= 2 && f < f32(1e-7f) ? friction(i - 1) : f;
}

class LambdaNodes {
public:
    explicit LambdaNodes(AnalysisModel& m)
        : m_(m),
          friction_(m.SUBLAYER_TABLE.LAMBDA_NODE_FRICTION),
          resistance_(m.NODE_PROFILE.LAMBDA_NODE_RESISTANCE),
          max_friction_(m.SIDE_FRICTION_WORK(LAMBDA_METHOD).NODE_MAX_FRICTION),
          nodes_(PILE_NODE_COUNT(m)),
          perimeter_(SHAFT_PERIMETER(m)),
          shaft_area_(perimeter_ * m.PILE_DATA.LENGTH_INCREMENT),
          section_area_(section_area(m)),
          soil_(m) {}

    void run() {
        for (int i = 1; i <= nodes_; ++i) max_friction_(i) = m_.SUBLAYER_TABLE.SUBLAYER_FMAX(i);
        const double dzv = m_.PILE_OPTIONS.VERTICAL_INCREMENT;
        m_.NODE_PROFILE.NODE_DEPTH(1) = 0.0;
        for (int i = 1; i <= nodes_; ++i) {
            resistance_at_node(i, m_.NODE_PROFILE.NODE_DEPTH(i));
            m_.NODE_PROFILE.NODE_DEPTH(i + 1) = i * dzv;
        }
        if (m_.PILE_OPTIONS.LOADING_TYPE == TENSION) reduce_for_tension();
        weight_by_friction_factor();
    }

private:
    NodeSoil record_soil(int i, double z) {
        const NodeSoil soil = soil_.to_depth(z);
        LambdaWork& w = m_.LAMBDA_WORK;
        w.LAMBDA_NODE_STRESS(i) = soil.stress;
        w.LAMBDA_MEAN_STRESS(i) = soil.mean_stress;
        w.LAMBDA_NODE_STRENGTH(i) = soil.strength;
        w.LAMBDA_MEAN_STRENGTH(i) = soil.mean_strength;
        return soil;
    }

    // The resistance by the formula sets the unit friction of the segment
    // above the node; the limited friction then adds its force to the
    // resistance of the node above.
    void resistance_at_node(int i, double z) {
        const NodeSoil soil = record_soil(i, z);
        const double lambda = lambda_coefficient(pile_compressibility(m_, z, soil.mean_strength, section_area_), soil);
        const double formula = lambda * (soil.mean_stress + 2 * soil.mean_strength) * perimeter_ * z;
        const double above = i == 1 ? 0.0 : resistance_(i - 1);
        const double unlimited = friction_from_rise(friction_, i, formula - above, shaft_area_);
        const double limited = std::min(unlimited, max_friction_(i));
        resistance_(i) = above + shaft_area_ * limited;
        friction_(i) = limited;
    }

    // Under tension every cumulative resistance is reduced by the tension
    // factor once, and the unit friction follows from the reduced rise. The
    // reduction is applied to the finished compression profile: reducing the
    // resistance above each node again at every node would compound the
    // factor wherever the maximum unit friction limits a segment.
    void reduce_for_tension() {
        const double factor = m_.PILE_OPTIONS.TENSION_FACTOR;
        double reduced_above = 0.0;
        for (int i = 1; i <= nodes_; ++i) {
            resistance_(i) *= factor;
            friction_(i) = friction_from_rise(friction_, i, resistance_(i) - reduced_above, shaft_area_);
            reduced_above = resistance_(i);
        }
    }

    // Each rise of the resistance takes the factor on unit friction of the
    // sub-layer that begins at its node. The result slot takes the weighted
    // values only when the reduced resistance is asked for.
    void weight_by_friction_factor() {
        const SublayerArray& factor = m_.SUBLAYER_TABLE.SUBLAYER_FRICTION_FACTOR;
        NodeArray& weighted = m_.SUBLAYER_TABLE.NODE_WEIGHTED_RESISTANCE;
        const bool reduced = m_.METHOD_RESULTS.REDUCED_RESISTANCE_OPTION == WEIGHTED_RESULT;
        double unweighted_above = 0.0;
        for (int j = 1; j <= nodes_; ++j) {
            const double unweighted = resistance_(j);
            weighted(j) = (j == 1 ? 0.0 : weighted(j - 1)) + (unweighted - unweighted_above) * factor(j);
            unweighted_above = unweighted;
            resistance_(j) = weighted(j);
            m_.METHOD_RESULTS.METHOD_SIDE_RESISTANCE(j, LAMBDA_METHOD) = reduced ? weighted(j) : unweighted;
        }
    }

    AnalysisModel& m_;
    NodeArray& friction_;
    NodeArray& resistance_;
    NodeArray& max_friction_;
    const int nodes_;
    const double perimeter_;
    const double shaft_area_;
    const double section_area_;
    SoilWalk soil_;
};

}  // namespace

void LAMBDA_SKIN_FRICTION(AnalysisModel& m) {
    layer_strengths(m);
    clear_strength_above_zero_friction_length(m);
    layer_integrals(m);
    LambdaNodes(m).run();
}

}  // namespace quvar
