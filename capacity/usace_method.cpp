// USACE side friction (not built yet).
#include "capacity_methods.h"

namespace quvar {

void USACE_SKIN_FRICTION(AnalysisModel&) {}

}  // namespace quvar
