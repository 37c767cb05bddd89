// The common frame of the side-friction methods: unit friction from the
// sub-layer bounds to the nodes, the tension factor, the maximum unit friction,
// segment forces summed from the head down, and the cumulative side resistance
// weighted by the factor on unit friction.
#include "side_friction_frame.h"

#include <algorithm>

#include "capacity_methods.h"

namespace quvar {
namespace {

constexpr int UNWEIGHTED_RESULT = 0;
constexpr int WEIGHTED_RESULT = 1;


class SideFrictionFrame {
public:
    SideFrictionFrame(AnalysisModel& m, const SideFrictionVariant& variant, const SideFrictionArrays& arrays)
        : m_(m),
          variant_(variant),
          a_(arrays),
          work_(m.SIDE_FRICTION_WORK(variant.method_number)),
          nodes_(PILE_NODE_COUNT(m)),
          perimeter_(SHAFT_PERIMETER(m)) {}

    void run() {
        friction_at_nodes();
        apply_tension_factor();
        if (variant_.cap != FrictionCap::NONE) maximum_friction_at_nodes();
        limited_friction_column();
        a_.segment_force(1) = 0.0;
        a_.side_resistance(1) = 0.0;
        work_.SEGMENT_FORCE_LIMIT(1) = 0.0;
        sum_segments();
    }

private:
    void friction_at_nodes() {
        SublayerCursor sublayer = SUBLAYER_CURSOR(m_);
        for (int i = 1; i <= nodes_; ++i) {
            const double z = (i - 1) * m_.PILE_OPTIONS.VERTICAL_INCREMENT;
            m_.NODE_PROFILE.NODE_DEPTH(i) = z;
            a_.node_friction(i) = INTERPOLATED_UNIT_FRICTION(m_, a_.sublayer_friction, z, sublayer);
        }
    }

    void apply_tension_factor() {
        if (m_.PILE_OPTIONS.LOADING_TYPE != TENSION || variant_.tension == TensionNodes::NONE) return;
        const int first = variant_.tension == TensionNodes::ALL ? 1 : 2;
        for (int i = first; i <= nodes_; ++i) a_.node_friction(i) *= m_.PILE_OPTIONS.TENSION_FACTOR;
    }

    // The maximum of the sub-layer that begins at each node.
    void maximum_friction_at_nodes() {
        for (int i = 1; i <= nodes_; ++i) work_.NODE_MAX_FRICTION(i) = m_.SUBLAYER_TABLE.SUBLAYER_FMAX(i);
    }

    void limited_friction_column() {
        NodeArray& limited = m_.NODE_PROFILE.NODE_LIMITED_FRICTION;
        for (int i = 1; i <= nodes_; ++i) {
            if (variant_.cap == FrictionCap::LIMITED_COLUMN)
                limited(i) = std::min(a_.node_friction(i), work_.NODE_MAX_FRICTION(i));
            else if (variant_.cap == FrictionCap::NONE)
                limited(i) = a_.node_friction(i);
        }
    }

    double segment_perimeter(int j) const {
        return variant_.segment_perimeter ? variant_.segment_perimeter(m_, j) : perimeter_;
    }

    // The segment from node j-1 to node j takes the factor on unit friction of
    // sub-layer j, the one that begins at node j.
    void sum_segments() {
        NodeArray& f = a_.node_friction;
        double unweighted = 0.0;
        double weighted = 0.0;
        for (int j = 2; j <= nodes_; ++j) {
            const double h = m_.PILE_DATA.LENGTH_INCREMENT * segment_perimeter(j) / 2;
            double force = (f(j - 1) + f(j)) * h;
            if (variant_.cap != FrictionCap::NONE) {
                const double limit = (work_.NODE_MAX_FRICTION(j - 1) + work_.NODE_MAX_FRICTION(j)) * h;
                work_.SEGMENT_FORCE_LIMIT(j) = limit;
                if (variant_.cap == FrictionCap::IN_PLACE) f(j) = std::min(f(j), work_.NODE_MAX_FRICTION(j));
                if (force - limit > f32(1e-6f)) force = limit;
            }
            a_.segment_force(j) = force;
            unweighted += force;
            weighted += force * m_.SUBLAYER_TABLE.SUBLAYER_FRICTION_FACTOR(j);
            m_.SUBLAYER_TABLE.NODE_WEIGHTED_RESISTANCE(j) = weighted;
            store_result(j, unweighted, weighted);
            a_.side_resistance(j) = weighted;
        }
    }

    void store_result(int j, double unweighted, double weighted) {
        double& slot = m_.METHOD_RESULTS.METHOD_SIDE_RESISTANCE(j, variant_.method_number);
        const int option = m_.METHOD_RESULTS.REDUCED_RESISTANCE_OPTION;
        if (option == UNWEIGHTED_RESULT)
            slot = unweighted;
        else if (option == WEIGHTED_RESULT)
            slot = weighted;
    }

    AnalysisModel& m_;
    const SideFrictionVariant& variant_;
    const SideFrictionArrays& a_;
    SideFrictionWork& work_;
    const int nodes_;
    const double perimeter_;
};

}  // namespace

SideFrictionArrays SHARED_SIDE_FRICTION_ARRAYS(AnalysisModel& m) {
    return {m.SUBLAYER_TABLE.SUBLAYER_UNIT_FRICTION, m.NODE_PROFILE.NODE_UNIT_FRICTION,
            m.NODE_PROFILE.NODE_SEGMENT_FORCE, m.NODE_PROFILE.NODE_SIDE_RESISTANCE};
}

double SHAFT_PERIMETER(const AnalysisModel& m) {
    return f32(3.14159f) * m.PILE_DATA.OUTSIDE_DIAMETER / (is_english(m) ? f32(12.0f) : f32(1000.0f));
}

double SIDE_FRICTION_ATMOSPHERIC_PRESSURE(const AnalysisModel& m) {
    return is_english(m) ? 2.088554620742798 : f32(100.0f);
}

bool COHESIVE_SUBLAYER(const AnalysisModel& m, int i) {
    return m.SUBLAYER_TABLE.SUBLAYER_SOIL_TYPE(i) - 1 > (is_english(m) ? 0.0 : f32(1e-6f));
}

SublayerPosition SUBLAYER_HOLDING_DEPTH(const AnalysisModel& m, double z) {
    SublayerCursor cursor = SUBLAYER_CURSOR(m);
    return SUBLAYER_HOLDING_DEPTH(z, cursor);
}

// The table always reaches below the pile tip; the search stops at its last
// sub-layer all the same, so that it never reads beyond the table. The depth
// below the top is taken from the sub-layer's bottom.
SublayerPosition SUBLAYER_HOLDING_DEPTH(double z, SublayerCursor& cursor) {
    const int j = cursor.find(z);
    return {j, z - (cursor.reach() - cursor.table().thickness(j))};
}

double INTERPOLATED_UNIT_FRICTION(const AnalysisModel& m, const PairArray<>& friction, double z) {
    SublayerCursor cursor = SUBLAYER_CURSOR(m);
    return INTERPOLATED_UNIT_FRICTION(m, friction, z, cursor);
}

// A node exactly at the zero-friction length keeps its friction.
double INTERPOLATED_UNIT_FRICTION(const AnalysisModel& m, const PairArray<>& friction, double z,
                                  SublayerCursor& cursor) {
    if (z - m.PILE_DATA.ZERO_FRICTION_LENGTH <= -f32(1e-6f)) return 0.0;
    const SublayerPosition at = SUBLAYER_HOLDING_DEPTH(z, cursor);
    const int j = at.sublayer;
    return friction.top(j) +
           (friction.bottom(j) - friction.top(j)) / m.SUBLAYER_TABLE.SUBLAYER_THICKNESS(j) * at.below_top;
}

double SIDE_FRICTION_CONE_RESISTANCE(const AnalysisModel& m, int i) {
    ConeCursor cone = CONE_CURSOR(m);
    return SIDE_FRICTION_CONE_RESISTANCE(m, i, cone);
}

// The profile and the cone table give psf in English units.
double SIDE_FRICTION_CONE_RESISTANCE(const AnalysisModel& m, int i, ConeCursor& cone) {
    const bool english = is_english(m);
    const double stress_units = english ? f32(1000.0f) : 1.0;
    const double profile_qc = m.SUBLAYER_TABLE.SUBLAYER_QC(i);
    if (profile_qc >= f32(1e-5f)) return profile_qc / stress_units;
    if (m.CPT_TABLE.CPT_COUNT >= 1)
        return CPT_QC_AT_DEPTH(m, (i - 1) * m.PILE_DATA.LENGTH_INCREMENT, cone) / stress_units;
    return m.SUBLAYER_TABLE.SUBLAYER_N_OR_YSR(i) * (english ? 5.847952838489789 : 279.9999952316284);
}

void SIDE_FRICTION_FRAME(AnalysisModel& m, const SideFrictionVariant& variant) {
    SIDE_FRICTION_FRAME(m, variant, SHARED_SIDE_FRICTION_ARRAYS(m));
}

void SIDE_FRICTION_FRAME(AnalysisModel& m, const SideFrictionVariant& variant, const SideFrictionArrays& arrays) {
    SideFrictionFrame(m, variant, arrays).run();
}

}  // namespace quvar
