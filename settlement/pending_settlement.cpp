// Load-settlement routines that the sequence already calls in their places and
// that compute nothing yet.
#include "load_settlement.h"

namespace quvar {

void LOAD_SETTLEMENT_REPORT(AnalysisModel&, std::ostream&, std::ostream&) {}
void TZ_VERIFICATION_REPORT(AnalysisModel&, std::ostream&, std::ostream&) {}

}  // namespace quvar
