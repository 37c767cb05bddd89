// User-specified unit load transfer (not built yet).
#include "capacity_methods.h"

namespace quvar {

void USER_UNIT_TRANSFER(AnalysisModel&) {}

}  // namespace quvar
