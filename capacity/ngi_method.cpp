// NGI side friction (not built yet).
#include "capacity_methods.h"

namespace quvar {

void NGI_SKIN_FRICTION(AnalysisModel&) {}

}  // namespace quvar
