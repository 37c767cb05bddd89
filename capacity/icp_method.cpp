// ICP/MTD side friction (not built yet).
#include "capacity_methods.h"

namespace quvar {

void ICP_SKIN_FRICTION(AnalysisModel&, std::ostream&) {}

}  // namespace quvar
