// Tip-resistance pass of one method code: the unit end bearing, for an open
// end the force on the annulus and the friction of the soil plug on the inner
// wall, both resampled from the sub-layer bounds to the nodes, and last the end
// bearing at the nodes.
#include <algorithm>
#include <cmath>

#include "capacity_methods.h"

namespace quvar {
namespace {

constexpr int FIRST_CONE_CODE = 5;

struct WallFriction {
    double top;
    double bottom;
};

// The thickness of sub-layer i as its bounds give it.
struct BoundSpan {
    const SublayerTable* t;
    double operator()(int i) const { return t->SUBLAYER_BOTTOM(i) - t->SUBLAYER_TOP(i); }
};

// A walk down the sub-layers stacked from the ground by the spans of their bounds.
using BoundCursor = DepthCursor<StackedLayers<BoundSpan>>;

// The inner-wall friction that the method's side-friction routine kept, or
// none for the methods whose plug friction this pass computes itself.
const PairArray<>* kept_inner_friction(const AnalysisModel& m) {
    const FrictionPairs& pairs = m.FRICTION_PAIRS;
    switch (m.METHOD_CONTROL.METHOD_CODE) {
        case 1:
            return &pairs.FRICTION_PAIR_FHWA;
        case 2:
            return &pairs.FRICTION_PAIR_USACE;
        case 5:
            return &pairs.FRICTION_PAIR_NGI;
        case 6:
            return &pairs.FRICTION_PAIR_ICP;
        case 7:
            return &pairs.FRICTION_PAIR_FUGRO;
        case 8:
            return &pairs.FRICTION_PAIR_UWA;
        default:
            return nullptr;
    }
}

class TipResistancePass {
public:
    explicit TipResistancePass(AnalysisModel& m)
        : m_(m),
          t_(m.SUBLAYER_TABLE),
          code_(m.METHOD_CONTROL.METHOD_CODE),
          english_(m.PILE_DATA.UNIT_SYSTEM == ENGLISH_UNITS),
          sublayers_(m.PILE_DATA.SUBLAYER_COUNT),
          outside_(m.PILE_DATA.OUTSIDE_DIAMETER),
          inside_(m.PILE_DATA.END_SECTION_ID) {}

    void run() {
        UNIT_END_BEARING_BY_METHOD(m_);
        annulus_forces();
        plug_forces();
        resample_to_nodes();
        END_BEARING_AT_NODES(m_);
    }

private:
    double thickness(int i) const { return BoundSpan{&t_}(i); }
    BoundCursor bound_cursor() const { return BoundCursor({sublayers_, BoundSpan{&t_}}); }

    void annulus_forces() {
        const bool from_cone = code_ >= FIRST_CONE_CODE && inside_ > f32(1e-4f);
        const double tip_area = m_.PILE_DATA.TIP_AREA;
        const double area = tip_area > f32(1e-4f) ? tip_area
                                                  : f32(0.7853975f) * (outside_ * outside_ - inside_ * inside_) /
                                                        (english_ ? f32(144.0f) : f32(1000000.0f));
        ConeCursor cone = CONE_CURSOR(m_);
        for (int k = 1; k <= 2 * sublayers_; ++k) {
            const double q = from_cone ? annulus_cone_resistance(k, cone) : t_.SUBLAYER_UNIT_BEARING(k);
            t_.SUBLAYER_ANNULUS_BEARING(k) = q * area;
        }
    }

    // The cone resistance at bound k: the profile values of the sub-layer that
    // begins at the bound's depth (the last sub-layer for the bottom of the
    // table, which has none below it), the cone table at the bound's depth.
    double annulus_cone_resistance(int k, ConeCursor& cone) const {
        const int i = (k + 1) / 2;
        const int below = std::min(k / 2 + 1, sublayers_);
        const double depth = k % 2 == 1 ? t_.SUBLAYER_TOP(i) : t_.SUBLAYER_BOTTOM(i);
        return TIP_CONE_RESISTANCE(m_, below, depth, cone);
    }

    void plug_forces() {
        const PairArray<>* kept = kept_inner_friction(m_);
        const double perimeter_units = english_ ? f32(12.0f) : f32(1000.0f);
        double force = 0.0;
        for (int i = 1; i <= sublayers_; ++i) {
            const WallFriction f =
                COHESIVE_AT_TIP(m_, i) ? cohesive_wall_friction(i, kept) : cohesionless_wall_friction(i, kept);
            t_.SUBLAYER_PLUG_FORCE.top(i) = force;
            force += inside_ * f32(1.570795f) * thickness(i) * (f.top + f.bottom) / perimeter_units;
            t_.SUBLAYER_PLUG_FORCE.bottom(i) = force;
        }
        // An unplugged pile: the inner friction does not act.
        if (m_.PILE_OPTIONS.PLUG_CONDITION == UNPLUGGED)
            for (int k = 1; k <= 2 * sublayers_; ++k) t_.SUBLAYER_PLUG_FORCE(k) = 0.0;
    }

    WallFriction cohesionless_wall_friction(int i, const PairArray<>* kept) const {
        if (kept) return {kept->top(i), kept->bottom(i)};
        const double delta = t_.SUBLAYER_PHI(i) - 5;
        const double coefficient = t_.SUBLAYER_K(i) * std::tan(delta / f32(57.2958f));
        const double fmax = t_.SUBLAYER_FMAX(i);
        double top = std::min(fmax, coefficient * t_.SUBLAYER_SV.top(i));
        double bottom = std::min(fmax, coefficient * t_.SUBLAYER_SV.bottom(i));
        if (code_ == API_CODE) {
            const double limit = API_FRICTION_LIMIT(delta) * (english_ ? 1.0 : f32(47.8f));
            top = std::min(top, limit);
            bottom = std::min(bottom, limit);
        }
        return {top, bottom};
    }

    // Clay: the API adhesion factor on the remolded strength, or the value the
    // method kept at the top of the sub-layer. The bottom stress is raised to
    // its lower bound in either case.
    WallFriction cohesive_wall_friction(int i, const PairArray<>* kept) {
        double& bottom_stress = t_.SUBLAYER_SV.bottom(i);
        bottom_stress = std::max(f32(1e-10f), bottom_stress);
        if (kept) return {kept->top(i), kept->top(i)};
        const double psi = std::max(f32(1e-10f), t_.SUBLAYER_SU(i) / bottom_stress);
        const double f = API_ADHESION_FACTOR(psi) * t_.SUBLAYER_SU_REMOLDED(i);
        return {f, f};
    }

    // The pair array x at depth z, on the straight line between the top and
    // bottom of the sub-layer that holds z; a depth below the table takes the
    // line of the last sub-layer.
    double at_depth(const PairArray<>& x, double z, BoundCursor& sublayer) const {
        const int j = sublayer.find(z);
        return x.top(j) + (z - sublayer.reach_above()) * (x.bottom(j) - x.top(j)) / thickness(j);
    }

    // The node and the top of the end section above it go down the
    // sub-layers each at its own pace.
    void resample_to_nodes() {
        NodeProfile& p = m_.NODE_PROFILE;
        const double end_section = m_.PILE_DATA.END_SECTION_LENGTH;
        const double spacing = m_.PILE_OPTIONS.VERTICAL_INCREMENT;
        BoundCursor at_node = bound_cursor();
        BoundCursor at_section_top = bound_cursor();
        for (int n = 1; n <= PILE_NODE_COUNT(m_); ++n) {
            const double z = (n - 1) * spacing;
            const double to_node = at_depth(t_.SUBLAYER_PLUG_FORCE, z, at_node);
            const double above_end_section =
                z - end_section <= f32(1e-6f) ? 0.0 : at_depth(t_.SUBLAYER_PLUG_FORCE, z - end_section, at_section_top);
            p.NODE_PLUG_FRICTION(n) = to_node - above_end_section;
            p.NODE_PLUG_FRICTION_STEP(n) =
                n == 1 ? p.NODE_PLUG_FRICTION(1) : p.NODE_PLUG_FRICTION(n) - p.NODE_PLUG_FRICTION(n - 1);
            p.NODE_ANNULUS_BEARING(n) = at_depth(t_.SUBLAYER_ANNULUS_BEARING, z, at_node);
            p.NODE_MOBILISED_PLUG_FRICTION(n) = 0.0;
            p.NODE_PLUG_LENGTH(n) = 0.0;
        }
    }

    AnalysisModel& m_;
    SublayerTable& t_;
    const int code_;
    const bool english_;
    const int sublayers_;
    const double outside_;  // D, in or mm
    const double inside_;   // Di of the end section, in or mm
};

}  // namespace

void TIP_RESISTANCE_BY_METHOD(AnalysisModel& m) { TipResistancePass(m).run(); }

}  // namespace quvar
