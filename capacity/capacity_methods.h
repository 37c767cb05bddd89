// The capacity methods: unit side friction of the nine design methods, unit
// end bearing, the tip-resistance pass with the soil plug, end bearing at the
// nodes.
#pragma once

#include "../model/analysis_model.h"

namespace quvar {

// Cone resistance at depth z (ft or m) in the units of the cone file (psf or
// kPa); 0 without cone points.
double CPT_QC_AT_DEPTH(const AnalysisModel& m, double z);
// Limiting unit skin friction (ksf) for the soil-pile friction angle in degrees.
double API_FRICTION_LIMIT(double delta);
// Bearing-capacity factor Nq for the soil-pile friction angle in degrees.
double API_NQ_FACTOR(double delta);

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
