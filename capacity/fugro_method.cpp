// FUGRO side friction (not built yet).
#include "capacity_methods.h"

namespace quvar {

void FUGRO_SKIN_FRICTION(AnalysisModel&, std::ostream&) {}

}  // namespace quvar
