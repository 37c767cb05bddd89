// The t-z curves that the analysis generates, printed at the depths the user
// lists for verification.
#include <string_view>

#include "../model/analysis_stop.h"
#include "../model/text_records.h"
#include "load_settlement.h"
#include "settlement_common.h"

namespace quvar {
namespace {

constexpr std::string_view VERIFICATION_LISTING = "T-Z CURVE TABLE FOR VERIFICATION";

// Which verification depths get a curve, and how many do.
struct VerificationWork {
    Array1<int, MAX_VERIFICATION_DEPTHS> IN_RANGE;
    int IN_RANGE_COUNT = 0;
};

class VerificationCurves {
public:
    VerificationCurves(AnalysisModel& m, std::ostream& report, std::ostream& plot)
        : m_(m), store_(m.TZ_CURVE_STORE), depths_(m.JOB_DATA.VERIFICATION_DEPTHS), report_(report), plot_(plot),
          count_(m.JOB_DATA.VERIFICATION_COUNT) {}

    void run() {
        // The per-curve fields of the store hold MAX_TZ_CURVES curves.
        if (count_ > MAX_TZ_CURVES)
            throw AnalysisStop("COMPUTATION DOES NOT PROCEED BECAUSE MORE THAN 90 VERIFICATION DEPTHS ARE GIVEN",
                               StopChannel::ConsoleAndReport);
        WRITE_LAYOUT(report_,
                     "(/,/,TR16,'*************************************************',"
                     "/,TR16,'* COMPUTE INTERNALLY-GENERATED LOAD-TRANSFER    *',"
                     "/,TR16,'* (t-z) CURVES FOR VERIFICATION                 *',"
                     "/,TR16,'*************************************************',/,/)");
        SET_UNIT_LABELS(m_);
        m_.LOAD_SETTLEMENT_RESULTS.CURVES_IN_STORE = count_;
        place_depths_in_layers();
        build_curves();
        WRITE_TZ_CURVE_HEADING(m_, report_);
        WRITE_FREE_INTEGERS(plot_, {work_.IN_RANGE_COUNT});
        print_curves();
    }

private:
    bool in_range(int i) const { return work_.IN_RANGE(i) == 1; }

    // The depth in ft or m as the input gave it.
    double depth_as_given(int i) const { return in_range(i) ? depths_(i) / length_scale(m_) : depths_(i); }

    // The upper row of the first layer of curves (soil rows at least 0.11
    // apart) that reaches down to the depth, or 0 when none does.
    int layer_reaching(double depth) const {
        const SoilProfile& s = m_.SOIL_PROFILE;
        for (int j = 1; j < m_.PILE_OPTIONS.SOIL_ENTRY_COUNT; ++j)
            if (FORMS_CURVE_LAYER(s, j) && depth <= s.ENTRY_DEPTH(j + 1)) return j;
        return 0;
    }

    // A depth gets a curve when it lies between the ground surface and the last
    // soil row and a layer of curves reaches it; its curve takes the layer's
    // soil type and the friction angle on the line through the layer's rows.
    // In English the depth is kept in inches from here on.
    void place_depths_in_layers() {
        const SoilProfile& s = m_.SOIL_PROFILE;
        const double last_depth = s.ENTRY_DEPTH(m_.PILE_OPTIONS.SOIL_ENTRY_COUNT);
        work_.IN_RANGE_COUNT = 0;
        for (int i = 1; i <= count_; ++i) {
            const double depth = depths_(i);
            const int j = depth >= 0 && depth <= last_depth ? layer_reaching(depth) : 0;
            work_.IN_RANGE(i) = j > 0 ? 1 : 0;
            if (j == 0) continue;
            ++work_.IN_RANGE_COUNT;
            store_.CURVE_SOIL_TYPE(i) = LAYER_CURVE_SOIL_TYPE(s, j);
            store_.CURVE_PHI(i) = from_first_point(s.ENTRY_DEPTH(j), s.PROPERTIES(j, PHI_COLUMN), s.ENTRY_DEPTH(j + 1),
                                                   s.PROPERTIES(j + 1, PHI_COLUMN), depth);
            depths_(i) = depth * length_scale(m_);
        }
    }

    // A depth in no layer of the soil profile keeps the movement at peak and
    // residual ratio of the curve before it.
    void build_curves() {
        double peak_movement = 0;
        double residual_ratio = 0;
        SideFrictionWalk friction(m_);
        for (int i = 1; i <= count_; ++i) {
            store_.CURVE_NUMBER(i) = i;
            store_.CURVE_POINTS(i) = TZ_POINTS;
            const double depth = depth_as_given(i);
            peak_movement = SOIL_VALUE_IN_LAYERS(m_, PEAK_MOVEMENT_COLUMN, depth).value_or(peak_movement);
            residual_ratio = SOIL_VALUE_IN_LAYERS(m_, RESIDUAL_RATIO_COLUMN, depth).value_or(residual_ratio);
            if (!in_range(i)) continue;
            store_.CURVE_TMAX(i) = friction.at(depths_(i));
            GENERATE_TZ_CURVE(m_, i, peak_movement, residual_ratio);
        }
    }

    void print_curves() {
        for (int i = 1; i <= count_; ++i) {
            const double depth = depth_as_given(i);
            if (in_range(i)) {
                WRITE_TZ_CURVE(store_, i, store_.CURVE_NUMBER(i), depth, VERIFICATION_LISTING, report_, plot_);
            } else {
                require_finite(depth, VERIFICATION_LISTING, depth);
                WRITE_TZ_CURVE_TITLE(report_, store_.CURVE_NUMBER(i), store_.CURVE_POINTS(i), depth);
                WRITE_LAYOUT(report_, "(TR15,'CURVE NOT PRINTED SINCE DEPTH OUTSIDE SOIL RANGE')");
            }
        }
    }

    AnalysisModel& m_;
    TzCurveStore& store_;
    Array1<double, MAX_VERIFICATION_DEPTHS>& depths_;
    std::ostream& report_;
    std::ostream& plot_;
    const int count_;
    VerificationWork work_;
};

}  // namespace

void TZ_VERIFICATION_REPORT(AnalysisModel& m, std::ostream& report, std::ostream& plot) {
    VerificationCurves(m, report, plot).run();
}

}  // namespace quvar
