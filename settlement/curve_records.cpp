// The layers of the soil table that carry t-z curves, and the records of a
// t-z curve listing in the report and the plot file.
#include "../model/analysis_stop.h"
#include "../model/text_records.h"
#include "settlement_common.h"

namespace quvar {

// Soil rows at the same depth, or closer than 0.11, bound no layer: depths 10, 10, 20 give one
// layer, from j = 2. Row j + 1 is read, so j must stay below the last row.
bool FORMS_CURVE_LAYER(const SoilProfile& s, int j) { return s.ENTRY_DEPTH(j + 1) - s.ENTRY_DEPTH(j) >= f32(0.11f); }

int LAYER_CURVE_SOIL_TYPE(const SoilProfile& s, int j) {
    // Both bounding rows must be exactly 1; a layer with mixed rows takes the cohesive curve.
    const bool sand = s.PROPERTIES(j, SOIL_TYPE_COLUMN) == 1 && s.PROPERTIES(j + 1, SOIL_TYPE_COLUMN) == 1;
    return sand ? 1 : COHESIVE_CURVE;
}

const FixedText<3>& movement_label(const AnalysisModel& m) {
    // English movements are in a smaller unit than the depths, while SI uses one length label for
    // both.
    return is_english(m) ? m.UNIT_LABELS.SMALL_LENGTH_LABEL : m.UNIT_LABELS.LENGTH_LABEL;
}

void WRITE_TZ_CURVE_HEADING(const AnalysisModel& m, std::ostream& report) {
    const UnitLabels& labels = m.UNIT_LABELS;
    WRITE_LAYOUT(report, "(TR8,'T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD ','TRANSFER   PILE MOVEMENT')");
    WRITE_LAYOUT(report, "(TR11,'NO.',TR6,'POINTS',TR8,A3,TR14,A3,TR13,A3,/)",
                 {labels.LENGTH_LABEL, is_english(m) ? LayoutValue("PSI") : LayoutValue(labels.STRESS_LABEL),
                  movement_label(m)});
}

void WRITE_TZ_CURVE_TITLE(std::ostream& out, int number, int points, double depth) {
    WRITE_LAYOUT(out, "(TR8,I5,I11,E16.4)", {number, points, depth});
}

// k finds the curve in the store and number is what gets printed: after a stick-up group, k = 4
// prints as 1.
void WRITE_TZ_CURVE(const TzCurveStore& store, int k, int number, double depth, std::string_view listing,
                    std::ostream& report, std::ostream& plot) {
    // The depth and every point are checked before the first write, so a failed check leaves no
    // partial curve in either output.
    require_finite(depth, listing, depth);
    for (int j = 1; j <= store.CURVE_POINTS(k); ++j)
        require_finite_record({store.CURVE_T(j, k), store.CURVE_Z(j, k)}, listing, depth);
    WRITE_TZ_CURVE_TITLE(report, number, store.CURVE_POINTS(k), depth);
    WRITE_TZ_CURVE_TITLE(plot, number, store.CURVE_POINTS(k), depth);
    for (int j = 1; j <= store.CURVE_POINTS(k); ++j) {
        WRITE_LAYOUT(report, "(TR40,E17.4,E16.4)", {store.CURVE_T(j, k), store.CURVE_Z(j, k)});
        WRITE_LAYOUT(plot, "(TR40,E17.4,E16.4)", {store.CURVE_T(j, k), store.CURVE_Z(j, k)});
    }
}

}  // namespace quvar
