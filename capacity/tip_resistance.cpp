// Tip-resistance pass (not built yet).
#include "capacity_methods.h"

namespace quvar {

void TIP_RESISTANCE_BY_METHOD(AnalysisModel&) {}

}  // namespace quvar
