// FHWA side friction: Nordlund's method in cohesionless soil and the adhesion
// (alpha) method in cohesive soil, carried to the nodes on the FHWA method's
// own arrays, with the perimeter of a tapered pile taken segment by segment
// and the node friction limited in place.
#include <algorithm>
#include <cmath>
#include <string>

#include "../model/analysis_stop.h"
#include "../model/table_lookup.h"
#include "capacity_methods.h"
#include "side_friction_frame.h"

namespace quvar {
namespace {

// The method reads every unit system of 1 or less as English.
bool english_units(const AnalysisModel& m) { return m.PILE_DATA.UNIT_SYSTEM <= ENGLISH_UNITS; }

double tan_taper(const AnalysisModel& m) { return std::tan(m.CPT_TABLE.TAPER_ANGLE * f32(0.01745f)); }

// The segment that ends at node j takes the perimeter at that node.
double segment_perimeter(const AnalysisModel& m, int j) {
    return f32(3.14159f) * DIAMETER_AT_DEPTH(m, m.NODE_PROFILE.NODE_DEPTH(j));
}

// Only the pile types 1 to 7 have a curve of the ratio delta/phi.
void require_ratio_curve(const AnalysisModel& m) {
    const int type = m.CPT_TABLE.PILE_TYPE;
    if (type >= STEEL_PIPE_PILE && type <= TAPERED_MONOTUBE_PILE) return;
    throw AnalysisStop(std::string(m.RUN_FILES.INPUT_FILE_NAME.trimmed()) +
                           ", pile options: expected a pile type of 1 to 7, which the FHWA method needs in "
                           "cohesionless soil, found " +
                           std::to_string(type),
                       StopChannel::ConsoleAndReport);
}

// K_delta interpolated linearly in the friction angle between the charts for
// 25, 30, 35 and 40 degrees; the first and last chart hold outside them.
const double K_DELTA_CHART_PHI[4] = {f32(25.0f), f32(30.0f), f32(35.0f), f32(40.0f)};

double k_delta(double phi, double taper, double displaced_volume) {
    const double by_chart[4] = {K_DELTA_PHI25(taper, displaced_volume), K_DELTA_PHI30(taper, displaced_volume),
                                K_DELTA_PHI35(taper, displaced_volume), K_DELTA_PHI40(taper, displaced_volume)};
    return LOOKUP_CLAMPED(K_DELTA_CHART_PHI, by_chart, phi);
}

// The soil-profile case that selects the adhesion chart: the stratum above a
// run of cohesive sub-layers.
enum ProfileCase { UNDECIDED = 0, COHESIONLESS_ABOVE = 1, SOFT_COHESIVE_ABOVE = 2, NO_DIFFERENT_STRATUM = 3 };

// The unit friction at the top and bottom of every sub-layer, on the outer
// wall and, for the soil plug, on the inner wall.
class FhwaSublayerFriction {
public:
    explicit FhwaSublayerFriction(AnalysisModel& m)
        : m_(m), t_(m.SUBLAYER_TABLE), english_(english_units(m)), row_top_(english_ ? -f32(0.1f) : 0.0) {}

    void run() {
        for (int i = 1; i <= m_.PILE_DATA.SUBLAYER_COUNT; ++i) {
            if (t_.SUBLAYER_SOIL_TYPE(i) - 1 <= 0)
                cohesionless(i);
            else
                cohesive(i);
        }
    }

private:
    void store(int i, double outer_top, double outer_bottom, double inner_top, double inner_bottom) {
        t_.FHWA_SUBLAYER_FRICTION.top(i) = outer_top;
        t_.FHWA_SUBLAYER_FRICTION.bottom(i) = outer_bottom;
        m_.FRICTION_PAIRS.FRICTION_PAIR_FHWA.top(i) = inner_top;
        m_.FRICTION_PAIRS.FRICTION_PAIR_FHWA.bottom(i) = inner_bottom;
    }

    // Nordlund: f = K_delta C_F sv sin(delta + omega) / cos(omega).
    void cohesionless(int i) {
        require_ratio_curve(m_);
        const double taper = m_.CPT_TABLE.TAPER_ANGLE;
        const double volume = displaced_volume(i);
        const double phi = t_.SUBLAYER_PHI(i);
        const double ratio = FRICTION_ANGLE_RATIO(volume, m_.CPT_TABLE.PILE_TYPE);
        const double delta = ratio * phi;
        const double correction = KDELTA_CORRECTION_FACTOR(ratio, phi);
        const double k = k_delta(phi, taper, volume);
        const double sine = std::sin((delta + taper) / f32(57.2958f));
        const double cosine = std::cos(taper / f32(57.2958f));
        const double top = k * correction * t_.SUBLAYER_SV.top(i) * sine / cosine;
        const double bottom = k * correction * t_.SUBLAYER_SV.bottom(i) * sine / cosine;
        store(i, top, bottom, top, bottom);
        case_ = UNDECIDED;
    }

    // Volume (ft3 per ft of pile) that the pile displaces at sub-layer i; each
    // rule overrides the one before it. The flag of node i, the sub-layer's
    // top, says which part of the tip governs there.
    double displaced_volume(int i) const {
        const PileData& p = m_.PILE_DATA;
        const double square_units = english_ ? f32(144.0f) : f32(1000000.0f);
        const double outside = p.OUTSIDE_DIAMETER;
        const double inside = m_.SOIL_PROFILE.INSIDE_DIAMETER;
        const double annulus = f32(0.7853975f) * (outside * outside - inside * inside) / square_units;
        const bool tip_area_given = p.TIP_AREA > f32(1e-6f);
        double area = tip_area_given ? p.TIP_AREA : annulus;
        const int flag = m_.METHOD_RESULTS.TIP_FLAGS(i, FHWA_CODE);
        if (flag == FULL_AREA_TIP)
            area = (english_ ? f32(0.7853975f) : f32(0.7854f)) * outside * outside / square_units;
        if (flag == PLUG_GOVERNS_TIP) area = annulus;
        if (closed_end_section()) area = closed_end_area(i);
        if (m_.CPT_TABLE.PILE_TYPE == H_PILE && tip_area_given) area = p.TIP_AREA;
        return english_ ? area : area / f32(0.0929f);
    }

    bool closed_end_section() const {
        return m_.PILE_DATA.END_SECTION_LENGTH > f32(0.001f) && m_.PILE_DATA.END_SECTION_ID < f32(1e-5f);
    }

    // A tapered closed end displaces its section at the sub-layer's bottom.
    double closed_end_area(int i) const {
        const double diameter = DIAMETER_AT_DEPTH(m_, t_.SUBLAYER_BOTTOM(i));
        return (m_.CPT_TABLE.TAPER_ANGLE > 0 ? f32(0.7853975f) : f32(0.7854f)) * diameter * diameter;
    }

    // Adhesion: f = alpha su on the outer wall, alpha times the remolded
    // strength on the inner wall.
    void cohesive(int i) {
        const double b = penetration_ratio(i);
        decide_case(i);
        const double su = t_.SUBLAYER_SU(i);
        const double alpha = adhesion_factor(su, b);
        const double inner = alpha * t_.SUBLAYER_SU_REMOLDED(i);
        store(i, alpha * su, alpha * su, inner, inner);
    }

    // The penetration into the cohesive strata over the mean diameter: the
    // soil rows that bracket the sub-layer's bottom give the stratum, whose
    // thickness is added to the accumulated thickness when the sub-layer ends
    // within 0.95 of the stratum's bottom. A bottom within the depth tolerance
    // of a row lies at that row. Without a bracketing pair the stratum found
    // last stays.
    double penetration_ratio(int i) {
        const SoilProfile& s = m_.SOIL_PROFILE;
        const double z = t_.SUBLAYER_BOTTOM(i);
        for (int j = 1; j <= m_.PILE_OPTIONS.SOIL_ENTRY_COUNT - 1; ++j) {
            const double upper = s.ENTRY_DEPTH(j);
            const double lower = s.ENTRY_DEPTH(j + 1);
            if (!(BEYOND_TOLERANCE(z, upper) && !BEYOND_TOLERANCE(z, lower))) continue;
            row_top_ = upper;
            row_bottom_ = lower;
            if (std::abs(lower - z) < f32(0.95f)) accumulated_thickness_ += lower - upper;
        }
        const double mean_diameter =
            HEAD_DIAMETER(m_) - tan_taper(m_) * (row_top_ + row_bottom_ + 2 * m_.JOB_DATA.STICKUP_LENGTH);
        row_bottom_ = std::min(m_.PILE_DATA.EMBEDDED_LENGTH, row_bottom_);
        return (accumulated_thickness_ - row_top_ + row_bottom_) / mean_diameter;
    }

    // The first cohesive sub-layer below another stratum decides the case from
    // it, and the case stays for the cohesive run; a case that the user gives
    // for the sub-layer replaces it. In SI the input has divided the user's
    // case number by 1000 with the movement column it shares; it is taken
    // undivided. A user value above case 3 is passed over; one whose integer
    // part is 0 leaves the case undecided, so that the next sub-layer decides
    // it anew from the stratum above.
    void decide_case(int i) {
        if (case_ == UNDECIDED && m_.PILE_DATA.SUBLAYER_COUNT > 2 && i > 1) case_ = case_from_stratum_above(i - 1);
        const double given = m_.SUBLAYER_EXTRA.SUBLAYER_ADHESION_CASE(i);
        if (given <= f32(1e-6f)) return;
        const double number = std::floor(english_ ? given : given * f32(1000.0f));
        if (number <= NO_DIFFERENT_STRATUM) case_ = static_cast<int>(number);
    }

    int case_from_stratum_above(int k) const {
        if (t_.SUBLAYER_SOIL_TYPE(k) - 1 < f32(1e-10f)) return COHESIONLESS_ABOVE;
        const double su_ksf = english_ ? t_.SUBLAYER_SU(k) : t_.SUBLAYER_SU(k) / f32(47.88f);
        return su_ksf < f32(0.8f) ? SOFT_COHESIVE_ABOVE : NO_DIFFERENT_STRATUM;
    }

    // A sub-layer with no case decided (no stratum above it to judge by, or a
    // user value below case 1) reads the chart of no different stratum above.
    double adhesion_factor(double su, double b) {
        if (case_ == COHESIONLESS_ABOVE)
            ADHESION_FACTOR_CASE1(m_, su, b);
        else if (case_ == SOFT_COHESIVE_ABOVE)
            ADHESION_FACTOR_CASE2(m_, su, b);
        else
            ADHESION_FACTOR_CASE3(m_, su, b);
        return m_.SOIL_PROFILE.ADHESION_FACTOR;
    }

    AnalysisModel& m_;
    SublayerTable& t_;
    const bool english_;
    int case_ = UNDECIDED;
    double row_top_;
    double row_bottom_ = 0.0;
    double accumulated_thickness_ = 0.0;
};

}  // namespace

void FHWA_SKIN_FRICTION(AnalysisModel& m) {
    m.METHOD_CONTROL.METHOD_CODE = FHWA_CODE;
    FhwaSublayerFriction(m).run();
    NodeProfile& p = m.NODE_PROFILE;
    SIDE_FRICTION_FRAME(
        m, {FHWA_METHOD, TensionNodes::BELOW_HEAD, FrictionCap::IN_PLACE, segment_perimeter},
        {m.SUBLAYER_TABLE.FHWA_SUBLAYER_FRICTION, p.FHWA_NODE_FRICTION, p.FHWA_SEGMENT_FORCE, p.FHWA_NODE_RESISTANCE});
}

}  // namespace quvar
