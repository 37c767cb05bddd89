// The capacity methods: unit side friction of the nine design methods, unit
// end bearing, the tip-resistance pass with the soil plug, end bearing at the
// nodes.
#pragma once

#include <cmath>
#include <ostream>

#include "../model/analysis_model.h"
#include "../model/depth_cursor.h"
#include "../model/table_lookup.h"

namespace quvar {

// A walk down the sub-layers, stacked from the ground by SUBLAYER_THICKNESS.
using SublayerCursor = DepthCursor<StackedLayers<ColumnReader<SublayerArray>>>;
inline SublayerCursor SUBLAYER_CURSOR(const AnalysisModel& m) {
    return SublayerCursor({m.PILE_DATA.SUBLAYER_COUNT, ColumnReader(m.SUBLAYER_TABLE.SUBLAYER_THICKNESS)});
}

// The outside diameter at the pile head in ft or m; the input gives it in
// inches or millimetres.
inline double HEAD_DIAMETER(const AnalysisModel& m) {
    return m.PILE_DATA.OUTSIDE_DIAMETER / (is_english(m) ? f32(12.0f) : f32(1000.0f));
}

// The diameter (ft or m) at the vertical depth z below the ground: a pile with
// a taper angle above 0 narrows from its head, the stick-up above the ground.
inline double DIAMETER_AT_DEPTH(const AnalysisModel& m, double z) {
    const double taper = m.CPT_TABLE.TAPER_ANGLE;
    if (!(taper > 0)) return HEAD_DIAMETER(m);
    return HEAD_DIAMETER(m) - 2 * std::tan(taper * f32(0.01745f)) * (m.JOB_DATA.STICKUP_LENGTH + z);
}

// A walk down the points of the cone table, read as a profile: its first
// value above the first point, its last below the last point. A depth within
// the depth tolerance below a point reads as at that point.
using ConeCursor = TableWalk<Array1<double, MAX_CPT_POINTS>, Array1<double, MAX_CPT_POINTS>>;
inline ConeCursor CONE_CURSOR(const AnalysisModel& m) {
    return ConeCursor(m.CPT_TABLE.CPT_DEPTH, m.CPT_TABLE.CPT_QC, m.CPT_TABLE.CPT_COUNT, DEPTH_TOLERANCE);
}

// Cone resistance at depth z (ft or m) in the units of the cone file (psf or
// kPa); 0 without cone points. A walk down the cone table passes its cursor.
double CPT_QC_AT_DEPTH(const AnalysisModel& m, double z);
double CPT_QC_AT_DEPTH(const AnalysisModel& m, double z, ConeCursor& cursor);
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
// Design charts of the FHWA side friction, in English units: the adhesion
// factor by undrained strength su (ksf; kPa in SI, which the charts convert)
// and penetration ratio b, left in SOIL_PROFILE.ADHESION_FACTOR, one chart per
// stratum above (1 cohesionless, 2 soft cohesive, 3 none different); and for
// Nordlund's rule, by displaced volume (ft3/ft) and angles in degrees, the
// ratio delta/phi by pile type (1 to 7), K_delta by taper angle for friction
// angles of 25 to 40 degrees, and the correction factor C_F of K_delta.
void ADHESION_FACTOR_CASE1(AnalysisModel& m, double su, double b);
void ADHESION_FACTOR_CASE2(AnalysisModel& m, double su, double b);
void ADHESION_FACTOR_CASE3(AnalysisModel& m, double su, double b);
double FRICTION_ANGLE_RATIO(double displaced_volume, int pile_type);
double K_DELTA_PHI25(double taper, double displaced_volume);
double K_DELTA_PHI30(double taper, double displaced_volume);
double K_DELTA_PHI35(double taper, double displaced_volume);
double K_DELTA_PHI40(double taper, double displaced_volume);
double KDELTA_CORRECTION_FACTOR(double ratio, double phi);
// Shared by the steps of the tip-resistance pass: the cohesive test of a
// sub-layer, and the cone resistance (ksf or kPa) that the tip takes
// from the profile values of sub-layer s or, failing those, from the cone
// table at depth z, read by the walk's cursor.
bool COHESIVE_AT_TIP(const AnalysisModel& m, int i);
double TIP_CONE_RESISTANCE(const AnalysisModel& m, int s, double z, ConeCursor& cone);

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
