// The capacity methods: unit side friction of the nine design methods, unit
// end bearing, the tip-resistance pass with the soil plug, end bearing at the
// nodes.
#pragma once

#include "../model/analysis_model.h"

namespace quvar {

// Tip-resistance pass for the method code in METHOD_CODE.
void TIP_RESISTANCE_BY_METHOD(AnalysisModel& m);

// User-specified unit load transfer.
void USER_UNIT_TRANSFER(AnalysisModel& m);

// Side friction of the design methods.
void FHWA_SKIN_FRICTION(AnalysisModel& m);
void USACE_SKIN_FRICTION(AnalysisModel& m);
void LAMBDA_SKIN_FRICTION(AnalysisModel& m);
void API_SKIN_FRICTION(AnalysisModel& m);
void NGI_SKIN_FRICTION(AnalysisModel& m);
void ICP_SKIN_FRICTION(AnalysisModel& m);
void FUGRO_SKIN_FRICTION(AnalysisModel& m);
void UWA_SKIN_FRICTION(AnalysisModel& m);

}  // namespace quvar
