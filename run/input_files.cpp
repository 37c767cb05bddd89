// Input data and cone-penetration files (not built yet).
#include "analysis_run.h"

namespace quvar {

void READ_INPUT_FILES(RunSession&) {}
void SET_UNIT_LABELS(AnalysisModel&) {}

}  // namespace quvar
