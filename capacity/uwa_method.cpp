// UWA side friction (not built yet).
#include "capacity_methods.h"

namespace quvar {

void UWA_SKIN_FRICTION(AnalysisModel&, std::ostream&) {}

}  // namespace quvar
