// The capacity methods: unit side friction of the nine design methods, unit
// end bearing, the tip-resistance pass with the soil plug, end bearing at the
// nodes.
#pragma once

#include <ostream>

#include "../model/analysis_model.h"

namespace quvar {

// Cone resistance at depth z (ft or m) in the units of the cone file (psf or
// kPa); 0 without cone points.
double CPT_QC_AT_DEPTH(const AnalysisModel& m, double z);
// Limiting unit skin friction (ksf) for the soil-pile friction angle in degrees.
double API_FRICTION_LIMIT(double delta);
// Bearing-capacity factor Nq for the soil-pile friction angle in degrees.
double API_NQ_FACTOR(double delta);
// Adhesion factor alpha of the API method by the ratio psi of undrained
// strength to effective vertical stress.
double API_ADHESION_FACTOR(double psi);

// Tip-resistance pass for the method code in METHOD_CODE.
void TIP_RESISTANCE_BY_METHOD(AnalysisModel& m);
// Its first step: the unit end bearing (ksf or kPa) at the top and bottom of
// every sub-layer for METHOD_CODE, into SUBLAYER_UNIT_BEARING.
void UNIT_END_BEARING_BY_METHOD(AnalysisModel& m);
// Its last step: the end bearing with the tip at every node, the plug
// decision and, under tension, the self weight of the pile.
void END_BEARING_AT_NODES(AnalysisModel& m);
// Design charts of the unit end bearing by friction angle in degrees: the USACE
// and FHWA bearing-capacity factors, the FHWA limiting unit tip resistance (in
// units of 2 ksf) and the FHWA tip coefficient for the ratio of embedded
// length to diameter.
double USACE_NQ_FACTOR(double phi);
double FHWA_NQ_FACTOR(double phi);
double FHWA_TIP_LIMIT(double phi);
double TIP_COEF_ALPHA(double phi, double length_over_diameter);
// Shared by the steps of the tip-resistance pass: the cohesive test of a
// sub-layer, and the cone resistance (ksf or kPa) that the tip takes
// from the profile values of sub-layer s or, failing those, from the cone
// table at depth z.
bool COHESIVE_AT_TIP(const AnalysisModel& m, int i);
double TIP_CONE_RESISTANCE(const AnalysisModel& m, int s, double z);

// User-specified unit load transfer.
void USER_UNIT_TRANSFER(AnalysisModel& m);

// Side friction of the design methods.
void FHWA_SKIN_FRICTION(AnalysisModel& m);
void USACE_SKIN_FRICTION(AnalysisModel& m);
void LAMBDA_SKIN_FRICTION(AnalysisModel& m);
void API_SKIN_FRICTION(AnalysisModel& m);
void NGI_SKIN_FRICTION(AnalysisModel& m);
void ICP_SKIN_FRICTION(AnalysisModel& m, std::ostream& report);
void FUGRO_SKIN_FRICTION(AnalysisModel& m, std::ostream& report);
void UWA_SKIN_FRICTION(AnalysisModel& m, std::ostream& report);

}  // namespace quvar
