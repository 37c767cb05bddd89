// API RP-2A side friction: the alpha method in cohesive soil, the
// earth-pressure method with a limiting unit friction in cohesionless soil,
// and a maximum unit friction estimated from the friction angle where a sand
// is marked for it.
#include <algorithm>
#include <cmath>

#include "capacity_methods.h"
#include "side_friction_frame.h"

namespace quvar {
namespace {

// A maximum unit friction of exactly this value asks for the estimate.
constexpr double ESTIMATE_MAXIMUM_FRICTION = 9999.0;
constexpr double SAND = 1.0;

// Clay: the same unit friction at both bounds, from the bottom stress, which
// is raised to its lower bound in the table.
void cohesive_friction(AnalysisModel& m, int i) {
    SublayerTable& t = m.SUBLAYER_TABLE;
    double& stress = t.SUBLAYER_SV.bottom(i);
    stress = std::max(stress, f32(1e-10f));
    const double su = t.SUBLAYER_SU(i);
    const double friction = API_ADHESION_FACTOR(std::max(su / stress, f32(1e-10f))) * su;
    t.SUBLAYER_UNIT_FRICTION.top(i) = friction;
    t.SUBLAYER_UNIT_FRICTION.bottom(i) = friction;
}

// Sand: K sv tan(delta) with delta five degrees below the friction angle, up
// to the chart's limiting unit friction.
void cohesionless_friction(AnalysisModel& m, int i) {
    SublayerTable& t = m.SUBLAYER_TABLE;
    const double delta = t.SUBLAYER_PHI(i) - 5;
    const double coefficient = t.SUBLAYER_K(i) * std::tan(delta / f32(57.2958f));
    const double limit = API_FRICTION_LIMIT(delta) * (is_english(m) ? 1.0 : f32(47.8f));
    t.SUBLAYER_UNIT_FRICTION.top(i) = std::min(coefficient * t.SUBLAYER_SV.top(i), limit);
    t.SUBLAYER_UNIT_FRICTION.bottom(i) = std::min(coefficient * t.SUBLAYER_SV.bottom(i), limit);
}

// One band of the estimated maximum unit friction: from friction angle
// `phi_from` it rises by `rise` over five degrees.
struct FrictionBand {
    double phi_from;
    double value_from;
    double rise;
};

const FrictionBand ENGLISH_BANDS[4] = {{f32(20.0f), f32(1.0f), f32(0.4f)},
                                       {f32(25.0f), f32(1.4f), f32(0.3f)},
                                       {f32(30.0f), f32(1.7f), f32(0.3f)},
                                       {f32(35.0f), f32(2.0f), f32(0.4f)}};
// The SI values are the method's own, not the English ones converted.
const FrictionBand SI_BANDS[4] = {{f32(20.0f), f32(47.8f), f32(19.2f)},
                                  {f32(25.0f), f32(67.0f), f32(16.1f)},
                                  {f32(30.0f), f32(83.1f), f32(12.4f)},
                                  {f32(35.0f), f32(95.5f), f32(19.3f)}};

// Estimated maximum unit friction (ksf or kPa) by the friction angle phi.
double estimated_maximum_friction(double phi, bool english) {
    if (phi <= 20) return english ? f32(1.0f) : f32(47.8f);
    if (phi > 40) return english ? f32(2.4f) : f32(114.8f);
    const FrictionBand(&bands)[4] = english ? ENGLISH_BANDS : SI_BANDS;
    int k = 3;
    while (phi <= bands[k].phi_from) --k;
    return bands[k].value_from + bands[k].rise * (phi - bands[k].phi_from) / 5;
}

// Only sand takes the estimate; a cohesive sub-layer keeps the marker, which
// never limits. Only the sub-layers that begin at a node are examined.
void estimate_maximum_friction(AnalysisModel& m) {
    SublayerTable& t = m.SUBLAYER_TABLE;
    const int nodes = PILE_NODE_COUNT(m);
    for (int i = 1; i <= nodes; ++i)
        if (t.SUBLAYER_FMAX(i) == ESTIMATE_MAXIMUM_FRICTION && t.SUBLAYER_SOIL_TYPE(i) == SAND)
            t.SUBLAYER_FMAX(i) = estimated_maximum_friction(t.SUBLAYER_PHI(i), is_english(m));
}

}  // namespace

void API_SKIN_FRICTION(AnalysisModel& m) {
    for (int i = 1; i <= m.PILE_DATA.SUBLAYER_COUNT; ++i) {
        if (COHESIVE_SUBLAYER(m, i))
            cohesive_friction(m, i);
        else
            cohesionless_friction(m, i);
    }
    estimate_maximum_friction(m);
    SIDE_FRICTION_FRAME(m, {API_METHOD, TensionNodes::ALL, FrictionCap::LIMITED_COLUMN});
}

}  // namespace quvar
