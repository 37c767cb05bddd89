// Unit end bearing of the pile tip at the top and bottom of every sub-layer,
// by design method, and the four design charts that only it reads.
#include <algorithm>
#include <cmath>
#include <optional>

#include "../model/table_lookup.h"
#include "capacity_methods.h"

namespace quvar {
namespace {




const double USACE_NQ_PHI[13] = {f32(0.0f),  f32(5.0f),  f32(10.0f), f32(15.0f), f32(20.0f), f32(30.0f), f32(32.0f),
                                 f32(36.0f), f32(38.0f), f32(39.0f), f32(40.0f), f32(45.0f), f32(50.0f)};
const double USACE_NQ_CHART[13] = {f32(1.0f),  f32(1.6f),  f32(2.7f),  f32(4.4f),  f32(7.4f),   f32(23.0f), f32(30.0f),
                                   f32(56.0f), f32(68.0f), f32(79.0f), f32(88.0f), f32(200.0f), f32(415.1f)};

const double FHWA_NQ_PHI[13] = {f32(15.0f), f32(17.5f), f32(20.0f), f32(22.5f), f32(25.0f), f32(27.5f), f32(30.0f),
                                f32(32.5f), f32(35.0f), f32(37.5f), f32(40.0f), f32(42.5f), f32(45.0f)};
const double FHWA_NQ_CHART[13] = {f32(4.8f),  f32(6.2f),  f32(8.2f),  f32(12.0f),  f32(15.0f),  f32(21.0f), f32(30.0f),
                                  f32(43.0f), f32(64.0f), f32(98.0f), f32(160.0f), f32(265.0f), f32(475.0f)};

const double FHWA_TIP_LIMIT_PHI[12] = {f32(30.0f), f32(31.25f), f32(32.5f), f32(33.75f), f32(35.0f), f32(36.25f),
                                       f32(37.5f), f32(38.75f), f32(40.0f), f32(41.25f), f32(42.5f), f32(43.75f)};
// Limiting unit tip resistance in units of 2 ksf.
const double FHWA_TIP_LIMIT_CHART[12] = {f32(6.66f),  f32(11.25f), f32(20.0f),  f32(32.5f),  f32(53.8f),  f32(81.3f),
                                         f32(117.5f), f32(159.5f), f32(208.8f), f32(262.5f), f32(318.8f), f32(368.8f)};

// Tip coefficient alpha_t by friction angle, one column per ratio of embedded
// length to diameter in ALPHA_T_LD_GRID.
const double ALPHA_T_PHI[13] = {f32(20.0f), f32(20.5f), f32(22.5f), f32(25.0f), f32(27.5f), f32(30.0f), f32(32.5f),
                                f32(35.0f), f32(36.5f), f32(37.5f), f32(40.0f), f32(42.5f), f32(45.0f)};
const double ALPHA_T_CHART[3][13] = {
    {f32(0.365f), f32(0.375f), f32(0.416f), f32(0.47f), f32(0.525f), f32(0.58f), f32(0.637f), f32(0.68f), f32(0.7f),
     f32(0.715f), f32(0.75f), f32(0.78f), f32(0.8f)},
    {f32(0.256f), f32(0.267f), f32(0.319f), f32(0.389f), f32(0.4f), f32(0.52f), f32(0.605f), f32(0.67f), f32(0.7f),
     f32(0.715f), f32(0.75f), f32(0.78f), f32(0.8f)},
    {f32(0.177f), f32(0.19f), f32(0.242f), f32(0.318f), f32(0.4f), f32(0.49f), f32(0.578f), f32(0.66f), f32(0.7f),
     f32(0.715f), f32(0.75f), f32(0.78f), f32(0.8f)}};
const double ALPHA_T_LD_GRID[3] = {f32(20.0f), f32(30.0f), f32(45.0f)};

// Limiting unit end bearing of the Revised Lambda and API rules by Nq.
const double LIMIT_NQ[5] = {f32(8.0f), f32(12.0f), f32(20.0f), f32(40.0f), f32(50.0f)};
const double LIMIT_KSF[5] = {f32(40.0f), f32(60.0f), f32(100.0f), f32(200.0f), f32(250.0f)};
const double LIMIT_KPA[5] = {f32(1900.0f), f32(2900.0f), f32(4800.0f), f32(9600.0f), f32(12000.0f)};


double atmospheric_pressure(const AnalysisModel& m) { return is_english(m) ? f32(2.1168f) : f32(100.0f); }

struct EndValues {
    double top;
    double bottom;
};

EndValues both_ends(double q) { return {q, q}; }

EndValues capped(EndValues q, double limit) { return {std::min(limit, q.top), std::min(limit, q.bottom)}; }

// The stress that the USACE rule holds below its critical depths: loose sand
// (phi up to 33) below Dc1, medium (up to 36) below Dc2, dense below Dc3. Once
// held, a stress applies to every deeper sub-layer until a later rule replaces
// it.
class HeldStress {
public:
    HeldStress(const AnalysisModel& m, double diameter) {
        const CptTable& cpt = m.CPT_TABLE;
        if (cpt.CRITICAL_DEPTH_OPTION > 0) {
            loose_ = medium_ = dense_ = cpt.CRITICAL_DEPTH;
            // Option 1 without a depth found: no stress is held.
            applies_ = !(cpt.CRITICAL_DEPTH_OPTION == 1 && cpt.CRITICAL_DEPTH < f32(1e-5f));
        } else {
            loose_ = f32(10.0f) * diameter + 1;
            medium_ = f32(15.0f) * diameter + 1;
            dense_ = f32(20.0f) * diameter + 1;
        }
    }

    // The held stress after the sub-layer with friction angle phi, top depth z
    // and limited stress at its bottom; 0 while none is held.
    double update(double phi, double z, double limited_bottom_stress) {
        if (!applies_) return 0.0;
        const double hold_threshold = f32(1e-5f);
        if (phi <= f32(33.0f) && z > loose_ && held_ < hold_threshold) held_ = limited_bottom_stress;
        if (phi > f32(33.0f) && z > medium_) {
            if (phi <= f32(36.0f) && medium_held_ < hold_threshold) medium_held_ = limited_bottom_stress;
            held_ = medium_held_;
        }
        if (phi > f32(36.0f) && z > dense_) {
            if (dense_held_ < hold_threshold) dense_held_ = limited_bottom_stress;
            held_ = dense_held_;
        }
        return held_;
    }

private:
    bool applies_ = true;
    double loose_ = 0, medium_ = 0, dense_ = 0;
    double held_ = 0, medium_held_ = 0, dense_held_ = 0;
};

class UnitEndBearing {
public:
    explicit UnitEndBearing(AnalysisModel& m)
        : m_(m),
          t_(m.SUBLAYER_TABLE),
          code_(m.METHOD_CONTROL.METHOD_CODE),
          english_(is_english(m)),
          outside_(m.PILE_DATA.OUTSIDE_DIAMETER),
          inside_(m.PILE_DATA.END_SECTION_ID),
          diameter_(outside_ / (english_ ? f32(12.0f) : f32(1000.0f))),
          diameter_mm_(english_ ? f32(25.4f) * outside_ : outside_),
          held_stress_(m, diameter_),
          cone_points_(CONE_CURSOR(m)) {}

    void run() {
        for (int i = 1; i <= m_.PILE_DATA.SUBLAYER_COUNT; ++i) {
            if (COHESIVE_AT_TIP(m_, i)) {
                store(i, cohesive(i));
                continue;
            }
            estimate_missing_nq(i);
            if (const std::optional<EndValues> q = cohesionless(i)) store(i, *q);
        }
    }

private:
    double qmax(int i) const { return t_.SUBLAYER_QMAX(i); }
    double phi(int i) const { return t_.SUBLAYER_PHI(i); }
    double cone(int i) const { return TIP_CONE_RESISTANCE(m_, i, t_.SUBLAYER_TOP(i), cone_points_); }
    EndValues stress(int i) const { return {t_.SUBLAYER_SV.top(i), t_.SUBLAYER_SV.bottom(i)}; }
    EndValues times_stress(double factor, int i) const {
        const EndValues sv = stress(i);
        return {factor * sv.top, factor * sv.bottom};
    }

    void store(int i, EndValues q) {
        t_.SUBLAYER_UNIT_BEARING.top(i) = q.top;
        t_.SUBLAYER_UNIT_BEARING.bottom(i) = q.bottom;
    }

    void estimate_missing_nq(int i) {
        if (t_.SUBLAYER_NQ(i) == 0.0) t_.SUBLAYER_NQ(i) = API_NQ_FACTOR(phi(i) - 5);
    }

    EndValues cohesive(int i) const {
        EndValues q = both_ends(f32(9.0f) * t_.SUBLAYER_SU(i));
        if (const std::optional<double> factor = clay_cone_factor()) q = both_ends(*factor * cone(i));
        if (qmax(i) != NO_LIMIT) q = capped(q, qmax(i));
        return q;
    }

    // The share of the cone resistance that ICP/MTD, FUGRO and UWA take in
    // clay, by tip and drainage condition; none where nine times the undrained
    // strength stays.
    std::optional<double> clay_cone_factor() const {
        if (code_ != ICP_CODE && code_ != FUGRO_CODE && code_ != UWA_CODE) return std::nullopt;
        const int drained = m_.PILE_OPTIONS.CLAY_DRAINED;
        if (drained != 0 && drained != 1) return std::nullopt;
        const bool is_drained = drained == 1;
        const int plug = m_.PILE_OPTIONS.PLUG_CONDITION;
        if (plug == PLUGGED) return is_drained ? f32(0.65f) : f32(0.4f);
        if (inside_ < f32(1e-6f)) return is_drained ? f32(1.3f) : f32(0.8f);
        if (plug == UNPLUGGED) return is_drained ? f32(1.6f) : 1.0;
        return std::nullopt;
    }

    // The method's rule in a cohesionless sub-layer; none for the
    // user-specified method, whose entries stay as they were.
    std::optional<EndValues> cohesionless(int i) {
        switch (code_) {
            case FHWA_CODE:
                return fhwa(i);
            case USACE_CODE:
                return cone_limited(usace(i), i);
            case LAMBDA_CODE:
            case API_CODE:
                return bearing_factor_rule(i);
            case NGI_CODE:
                return cone_limited(ngi(i), i);
            case ICP_CODE:
                return cone_limited(both_ends(icp(i)), i);
            case FUGRO_CODE:
                return cone_limited(both_ends(fugro(i)), i);
            case UWA_CODE:
                return cone_limited(both_ends(uwa(i)), i);
            default:
                return std::nullopt;
        }
    }

    // The maximum unit end bearing of the USACE and cone rules; a value of
    // 0.001 or less counts as no limit.
    EndValues cone_limited(EndValues q, int i) const {
        if (qmax(i) != NO_LIMIT && qmax(i) > f32(0.001f)) return capped(q, qmax(i));
        return q;
    }

    // Nordlund's tip rule.
    EndValues fhwa(int i) const {
        const double length_over_diameter = m_.PILE_DATA.EMBEDDED_LENGTH / diameter_;
        const double factor = TIP_COEF_ALPHA(phi(i), length_over_diameter) * FHWA_NQ_FACTOR(phi(i));
        const double tip_limit = 2 * FHWA_TIP_LIMIT(phi(i)) * (english_ ? 1.0 : f32(47.88f));
        return capped(times_stress(factor, i), std::min(qmax(i), tip_limit));
    }

    EndValues usace(int i) {
        const double nq = USACE_NQ_FACTOR(phi(i));
        const double held = held_stress_.update(phi(i), t_.SUBLAYER_TOP(i), m_.SOIL_PROFILE.SV_LIMITED.bottom(i));
        if (held > f32(1e-5f) && held < stress(i).bottom) return both_ends(nq * held);
        return times_stress(nq, i);
    }

    // Revised Lambda and API: the sub-layer's Nq times the stress, limited by
    // the maximum unit end bearing or, without one, by the limit for Nq.
    EndValues bearing_factor_rule(int i) const {
        const double nq = t_.SUBLAYER_NQ(i);
        const double limit =
            qmax(i) != NO_LIMIT ? qmax(i) : LOOKUP_CLAMPED(LIMIT_NQ, english_ ? LIMIT_KSF : LIMIT_KPA, nq);
        return capped(times_stress(nq, i), limit);
    }

    EndValues ngi(int i) const {
        const double qc = cone(i);
        const EndValues sv = stress(i);
        return {ngi_at(qc, sv.top), ngi_at(qc, sv.bottom)};
    }

    // Where the cone resistance or the stress is nil the relative density has
    // no finite value; the bearing then takes its limit, 0.
    double ngi_at(double qc, double sv) const {
        if (qc <= 0.0 || sv <= 0.0) return 0.0;
        const double relative_density =
            f32(0.4f) * std::log(qc / (f32(22.0f) * std::sqrt(atmospheric_pressure(m_) * sv)));
        const double dr2 = relative_density * relative_density;
        if (inside_ > f32(1e-4f)) return f32(0.7f) * qc / (1 + 3 * dr2);
        return f32(0.8f) * qc / (1 + dr2);
    }

    double icp(int i) const {
        const double qc = cone(i);
        const double size_term = std::log10(diameter_mm_ / f32(36.0f));
        const bool large = diameter_mm_ > f32(900.0f);
        if (inside_ < f32(1e-4f)) {
            const double q = qc * (1 - f32(0.5f) * size_term);
            return large ? std::max(q, f32(0.3f) * qc) : q;
        }
        double q = qc * (f32(0.5f) - f32(0.25f) * size_term);
        if (large) q = std::max(q, f32(0.15f) * qc);
        if (m_.PILE_OPTIONS.PLUG_CONDITION == UNPLUGGED) q = qc;
        return q;
    }

    double fugro(int i) const {
        const double qc = cone(i);
        const double pa = atmospheric_pressure(m_);
        const double area_ratio = inside_ / outside_;
        return f32(8.5f) * pa * std::sqrt(qc / pa) * std::pow(1 - area_ratio * area_ratio, f32(0.25f));
    }

    double uwa(int i) const {
        const double qc = cone(i);
        const double inside_m = inside_ * (english_ ? f32(0.0254f) : f32(0.001f));
        const double filling_ratio = std::min(1.0, std::pow(inside_m / f32(1.5f), f32(0.2f)));
        const double ratio = inside_ / outside_;
        const double effective_area = 1 - filling_ratio * ratio * ratio;
        const bool plugged_tip = inside_ < f32(1e-4f) || m_.PILE_OPTIONS.PLUG_CONDITION == PLUGGED;
        const double least = plugged_tip ? f32(0.3f) : f32(0.15f);
        return std::max(least * qc, qc * (f32(0.15f) + f32(0.45f) * effective_area));
    }

    AnalysisModel& m_;
    SublayerTable& t_;
    const int code_;
    const bool english_;
    const double outside_;      // D, in or mm
    const double inside_;       // Di at the tip, in or mm
    const double diameter_;     // D in ft or m
    const double diameter_mm_;  // D in mm
    HeldStress held_stress_;
    // Where the walk down the sub-layers stands in the cone table; moving it
    // changes no value.
    mutable ConeCursor cone_points_;
};

}  // namespace

bool COHESIVE_AT_TIP(const AnalysisModel& m, int i) { return m.SUBLAYER_TABLE.SUBLAYER_SOIL_TYPE(i) - 1 > f32(1e-6f); }

double TIP_CONE_RESISTANCE(const AnalysisModel& m, int s, double z, ConeCursor& cone) {
    const double to_stress = is_english(m) ? f32(1000.0f) : 1.0;  // psf to ksf
    const double profile_qc = m.SUBLAYER_TABLE.SUBLAYER_QC(s);
    const int points = m.CPT_TABLE.CPT_COUNT;
    if (profile_qc >= f32(1e-5f) || points < 0) return profile_qc / to_stress;
    if (points >= 1) return CPT_QC_AT_DEPTH(m, z, cone) / to_stress;
    // Without cone data: 2.8 atmospheres per blow.
    return f32(2.8f) * atmospheric_pressure(m) * m.SUBLAYER_TABLE.SUBLAYER_N_OR_YSR(s);
}

double USACE_NQ_FACTOR(double phi) { return LOOKUP_CLAMPED(USACE_NQ_PHI, USACE_NQ_CHART, phi); }

double FHWA_NQ_FACTOR(double phi) { return LOOKUP_CLAMPED(FHWA_NQ_PHI, FHWA_NQ_CHART, phi); }

double FHWA_TIP_LIMIT(double phi) { return LOOKUP_CLAMPED(FHWA_TIP_LIMIT_PHI, FHWA_TIP_LIMIT_CHART, phi); }

double TIP_COEF_ALPHA(double phi, double length_over_diameter) {
    const double r = length_over_diameter;
    const int column = r < ALPHA_T_LD_GRID[1] ? 0 : r < ALPHA_T_LD_GRID[2] ? 1 : 2;
    const double here = LOOKUP_CLAMPED(ALPHA_T_PHI, ALPHA_T_CHART[column], phi);
    if (column == 2 || r <= ALPHA_T_LD_GRID[0]) return here;
    // Between two columns: linear in the ratio.
    const double next = LOOKUP_CLAMPED(ALPHA_T_PHI, ALPHA_T_CHART[column + 1], phi);
    const double upper = ALPHA_T_LD_GRID[column + 1];
    return next + (upper - r) * (here - next) / (upper - ALPHA_T_LD_GRID[column]);
}

void UNIT_END_BEARING_BY_METHOD(AnalysisModel& m) { UnitEndBearing(m).run(); }

}  // namespace quvar
