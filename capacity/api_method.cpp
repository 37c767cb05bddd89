// API RP-2A side friction (not built yet).
#include "capacity_methods.h"

namespace quvar {

void API_SKIN_FRICTION(AnalysisModel&) {}

}  // namespace quvar
