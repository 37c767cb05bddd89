// Revised Lambda side friction (not built yet).
#include "capacity_methods.h"

namespace quvar {

void LAMBDA_SKIN_FRICTION(AnalysisModel&) {}

}  // namespace quvar
