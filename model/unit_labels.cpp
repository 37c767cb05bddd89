// The unit labels of the report, set from the unit system of the input.
#include "analysis_model.h"

namespace quvar {

void SET_UNIT_LABELS(AnalysisModel& m) {
    const bool english = is_english(m);
    UnitLabels& labels = m.UNIT_LABELS;
    labels.LENGTH_LABEL.assign(english ? "FT." : "M. ");
    labels.SMALL_LENGTH_LABEL.assign(english ? "IN." : "MM.");
    labels.FORCE_LABEL.assign(english ? "KIP" : "KN.");
    labels.STRESS_LABEL.assign(english ? "KSF" : "KPA");
    labels.UNIT_WEIGHT_LABEL.assign(english ? "LB/FT^3" : "KN/M^3 ");
    labels.AREA_LABEL.assign(english ? "IN2" : "M2 ");
}

}  // namespace quvar
