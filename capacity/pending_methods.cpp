// Capacity routines that the sequence already calls in their places and that
// compute nothing yet.
#include "capacity_methods.h"

namespace quvar {

void USER_UNIT_TRANSFER(AnalysisModel&) {}
void FHWA_SKIN_FRICTION(AnalysisModel&) {}
void USACE_SKIN_FRICTION(AnalysisModel&) {}
void LAMBDA_SKIN_FRICTION(AnalysisModel&) {}
void NGI_SKIN_FRICTION(AnalysisModel&) {}
void ICP_SKIN_FRICTION(AnalysisModel&) {}
void FUGRO_SKIN_FRICTION(AnalysisModel&) {}
void UWA_SKIN_FRICTION(AnalysisModel&) {}

}  // namespace quvar
