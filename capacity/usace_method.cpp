// USACE side friction: K sv tan(delta) in cohesionless soil on the effective
// stress held below the critical depth, an adhesion factor on the undrained
// strength in cohesive soil, and the two added together in mixed soil. With
// the stress-threshold critical depth the routine also finds the depth that
// the USACE end bearing holds its stress at.
#include <cmath>

#include "capacity_methods.h"
#include "side_friction_frame.h"

namespace quvar {
namespace {

// Critical depth where the effective stress first exceeds a threshold.
constexpr int STRESS_CRITICAL_DEPTH = 1;
// The soil type that takes both the cohesionless and the cohesive friction.
constexpr double MIXED_SOIL_TYPE = 3.0;

enum class UsaceSoil { COHESIONLESS, COHESIVE, MIXED };

UsaceSoil usace_soil(double soil_type) {
    if (soil_type <= 1) return UsaceSoil::COHESIONLESS;
    if (soil_type == MIXED_SOIL_TYPE) return UsaceSoil::MIXED;
    return UsaceSoil::COHESIVE;
}

// Soil-pile friction angle (degrees) from the friction angle of the soil by
// the pile's material; a pile type of 0 or less takes five degrees off.
double interface_friction_angle(double phi, int pile_type) {
    if (pile_type <= 0) return phi - 5;
    switch (pile_type) {
        case TIMBER_PILE:
            return f32(0.9f) * phi;
        case PRECAST_CONCRETE_PILE:
            return f32(0.95f) * phi;
        case H_PILE:
            return (phi + f32(0.75f) * phi) / 2;
        default:
            return f32(0.75f) * phi;
    }
}

// Adhesion factor on the undrained strength su (ksf or kPa): 1 for soft clay,
// falling linearly to 0.5 for stiff clay.
double adhesion_factor(double su, bool english) {
    const double soft = english ? f32(0.5f) : f32(24.0f);
    const double stiff = english ? f32(1.5f) : f32(72.0f);
    if (su <= soft) return 1.0;
    if (su <= stiff) return 1 - f32(0.5f) * (su - soft) / (stiff - soft);
    return f32(0.5f);
}

struct EndFriction {
    double top;
    double bottom;
};

class UsaceSideFriction {
public:
    explicit UsaceSideFriction(AnalysisModel& m)
        : m_(m),
          t_(m.SUBLAYER_TABLE),
          english_(is_english(m)),
          finds_critical_depth_(m.CPT_TABLE.CRITICAL_DEPTH_OPTION == STRESS_CRITICAL_DEPTH),
          default_k_(m.PILE_OPTIONS.LOADING_TYPE == TENSION ? f32(0.6f) : f32(1.25f)),
          battered_(m.PILE_OPTIONS.BATTER_ANGLE > 0),
          cos_batter_(std::cos(m.PILE_OPTIONS.BATTER_ANGLE)),
          sin_batter_(std::sin(m.PILE_OPTIONS.BATTER_ANGLE)) {}

    void run() {
        if (finds_critical_depth_) m_.CPT_TABLE.CRITICAL_DEPTH = 0.0;
        for (int i = 1; i <= m_.PILE_DATA.SUBLAYER_COUNT; ++i) sublayer_friction(i);
        SIDE_FRICTION_FRAME(m_, {USACE_METHOD, TensionNodes::BELOW_HEAD, FrictionCap::IN_PLACE});
    }

private:
    // The inner wall of the pile takes the cohesionless friction in
    // cohesionless soil and the remolded strength's share otherwise.
    void sublayer_friction(int i) {
        PairArray<>& plug = m_.FRICTION_PAIRS.FRICTION_PAIR_USACE;
        const UsaceSoil soil = usace_soil(t_.SUBLAYER_SOIL_TYPE(i));
        EndFriction f{0.0, 0.0};
        if (soil != UsaceSoil::COHESIVE) {
            f = cohesionless_friction(i);
            note_critical_depth(i);
            plug.top(i) = f.top;
            plug.bottom(i) = f.bottom;
        }
        if (soil != UsaceSoil::COHESIONLESS) {
            const double alpha = adhesion_factor(t_.SUBLAYER_SU(i), english_);
            const double adhesion = alpha * t_.SUBLAYER_SU(i);
            f = {f.top + adhesion, f.bottom + adhesion};
            plug.top(i) = alpha * t_.SUBLAYER_SU_REMOLDED(i);
            plug.bottom(i) = plug.top(i);
        }
        t_.SUBLAYER_UNIT_FRICTION.top(i) = f.top;
        t_.SUBLAYER_UNIT_FRICTION.bottom(i) = f.bottom;
    }

    // A sub-layer without a coefficient of its own, and every sub-layer while
    // the API method is selected, takes the default coefficient.
    double earth_pressure_coefficient(int i) const {
        const double k = t_.SUBLAYER_K(i);
        if (k == 0.0 || m_.METHOD_CONTROL.METHOD_FLAGS(API_METHOD) == 1) return default_k_;
        return k;
    }

    // On the effective stress held below the critical depth. A battered pile
    // takes the lateral share by the cosine and the vertical share by the
    // sine of its batter.
    EndFriction cohesionless_friction(int i) const {
        const double delta = interface_friction_angle(t_.SUBLAYER_PHI(i), m_.CPT_TABLE.PILE_TYPE);
        const double tan_delta = std::tan(delta / f32(57.2958f));
        const double k = earth_pressure_coefficient(i);
        const PairArray<>& sv = m_.SOIL_PROFILE.SV_LIMITED;
        return {friction_on(k, sv.top(i) * tan_delta), friction_on(k, sv.bottom(i) * tan_delta)};
    }

    double friction_on(double k, double shear) const {
        if (battered_) return k * shear * cos_batter_ + shear * sin_batter_;
        return k * shear;
    }

    // The bottom of the first cohesionless or mixed sub-layer whose unlimited
    // bottom stress exceeds 3.5 ksf (168 kPa) by more than the tolerance.
    void note_critical_depth(int i) {
        double& critical_depth = m_.CPT_TABLE.CRITICAL_DEPTH;
        if (!finds_critical_depth_ || critical_depth >= f32(1e-5f)) return;
        const double threshold = english_ ? f32(3.5f) : f32(168.0f);
        if (BEYOND_TOLERANCE(t_.SUBLAYER_SV.bottom(i), threshold)) critical_depth = t_.SUBLAYER_BOTTOM(i);
    }

    AnalysisModel& m_;
    SublayerTable& t_;
    const bool english_;
    const bool finds_critical_depth_;
    const double default_k_;
    const bool battered_;
    const double cos_batter_;
    const double sin_batter_;
};

}  // namespace

void USACE_SKIN_FRICTION(AnalysisModel& m) { UsaceSideFriction(m).run(); }

}  // namespace quvar
