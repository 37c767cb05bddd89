// FHWA side friction (not built yet).
#include "capacity_methods.h"

namespace quvar {

void FHWA_SKIN_FRICTION(AnalysisModel&) {}

}  // namespace quvar
