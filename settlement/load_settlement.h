// Load transfer and settlement: t-z and q-w curves, the load-settlement march
// from the tip to the head, its report and the verification curves.
//
// Units of the curves: English t in psi, z and depths in inches, tip loads in
// lb; SI t in kPa, z and depths in metres, tip loads in kN.
#pragma once

#include <ostream>

#include "../model/analysis_model.h"
#include "../model/table_lookup.h"

namespace quvar {

// Closes the capacity tables of the report with its notes, then computes and
// prints the load-settlement curve of the pile head.
void LOAD_SETTLEMENT_REPORT(AnalysisModel& m, std::ostream& report, std::ostream& plot);

// Prints the t-z curves at the depths the user gave for verification.
void TZ_VERIFICATION_REPORT(AnalysisModel& m, std::ostream& report, std::ostream& plot);

// The layer t-z curves come in groups of three: one for every layer that soil
// rows 1 to `rows` form (FORMS_CURVE_LAYER) and one for a stick-up longer than
// 1e-6 (ft or m).
constexpr int CURVES_PER_GROUP = 3;
int CURVE_LAYER_COUNT(const SoilProfile& s, int rows);
bool HAS_STICKUP(double stickup_length);
inline int LAYER_CURVE_SET_SIZE(int layers, bool stickup) { return CURVES_PER_GROUP * (layers + (stickup ? 1 : 0)); }

// Builds the layer and uniform t-z curves and the q-w curve of the tip, and
// marches from the tip to the head for each assumed tip movement; the points
// go to LOAD_SETTLEMENT_RESULTS. Print switch 1 also prints the layer curves.
void LOAD_SETTLEMENT_CURVE(AnalysisModel& m, int print_switch, std::ostream& report, std::ostream& plot);

// Fill points 1..10 of curve k from its CURVE_TMAX (and, in the USACE sand
// shape, its CURVE_PHI); zp is the movement at peak and r the residual ratio,
// each 0 or less for the default.
void TZ_CURVE_COHESIVE(AnalysisModel& m, int k, double zp, double r);
void TZ_CURVE_COHESIONLESS(AnalysisModel& m, int k, double zp);

// Fills the q-w curve of the tip from the end bearing at the tip, the tip soil
// type, the USACE movement scale (0 or less: none) and the friction angle.
void QW_TIP_CURVE(AnalysisModel& m, double tip_bearing, int tip_soil_type, double zc, double phi);

// Initial stiffness of the USACE sand t-z hyperbola for a friction angle in degrees.
double USACE_SAND_STIFFNESS(double phi);

// Lookups at a depth d below the ground surface (inches in English, metres in
// SI): the limited unit side friction of the node profile (psi or kPa), and the
// soil profile's movement at peak, residual ratio and friction angle.
double SIDE_FRICTION_AT_DEPTH(const AnalysisModel& m, double d);

// The same side friction along a walk down the pile: each depth's nodes are
// found by going on from those of the depth before.
class SideFrictionWalk {
public:
    explicit SideFrictionWalk(const AnalysisModel& m);
    double at(double d);

private:
    const AnalysisModel& m_;
    TableWalk<Array1<double, MAX_NODES + 1>, NodeArray> nodes_;
};
double PEAK_MOVEMENT_AT_DEPTH(const AnalysisModel& m, double d);
double RESIDUAL_RATIO_AT_DEPTH(const AnalysisModel& m, double d);
double FRICTION_ANGLE_AT_DEPTH(const AnalysisModel& m, double d);

}  // namespace quvar
