// Soil profile preparation (not built yet).
#include "analysis_run.h"

namespace quvar {

void REGULARISE_SOIL_DEPTHS(AnalysisModel&, std::ostream&, std::ostream&) {}
void BUILD_SUBLAYER_MODEL(AnalysisModel&) {}
void EFFECTIVE_STRESS_PROFILE(AnalysisModel&) {}

}  // namespace quvar
