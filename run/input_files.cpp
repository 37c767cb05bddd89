// Input data and cone-penetration files (not built yet).
#include "analysis_run.h"

namespace quvar {

void READ_INPUT_FILES(RunSession&) {}
void SET_UNIT_LABELS(AnalysisModel&) {}
void DERIVE_EMBEDDED_LENGTH(AnalysisModel&) {}
void DERIVE_BATTER_RADIANS(AnalysisModel&) {}
void DERIVE_SECTION_AREA(AnalysisModel&) {}

}  // namespace quvar
