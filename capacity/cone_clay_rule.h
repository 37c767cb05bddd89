// The clay rule shared by the cone-based methods (ICP/MTD, FUGRO, UWA) for a
// cohesive sub-layer: the interface friction angle from the plasticity index,
// a radial stress coefficient from sensitivity, yield stress ratio and the
// distance to the pile tip, and the unit friction 0.8 sv tan(delta) Kc at the
// sub-layer's top and bottom. The rule has no tension form.
#pragma once

#include <functional>
#include <ostream>

#include "../model/analysis_model.h"

namespace quvar {

// Unit side friction (ksf or kPa) at the top and the bottom of a sub-layer.
struct SublayerFrictionPair {
    double top;
    double bottom;
};

// Equivalent radius R* = sqrt(0.25 (D^2 - Di^2)) of the pile section (in or
// mm), D the outside diameter and Di the inside diameter of the end section;
// the radius D / 2 for a section without an inside diameter.
double CONE_EQUIVALENT_RADIUS(const AnalysisModel& m);

// Distance along the pile from the top of sub-layer i to the tip, L - (i - 1)
// dz with L and dz in ft or m, returned in the unit of the diameter (12 in per
// ft, 1000 mm per m); negative for a sub-layer below the tip.
double DISTANCE_TO_TIP(const AnalysisModel& m, int i, double embedded_length, double length_increment);

// Interface friction angle (degrees) of a clay of plasticity index `pi`
// (percent): 34 at and below 0, 8.5 at and above 80, linear in between.
double CLAY_INTERFACE_FRICTION_ANGLE(double pi);

// Unit friction of cohesive sub-layer i of m.SUBLAYER_TABLE for a pile of
// equivalent radius `equivalent_radius` (in or mm), embedded length
// `embedded_length` and length increment `length_increment` (ft or m), in the
// unit system of m. The top of sub-layer i lies (i - 1) increments down the
// pile, so its distance to the tip is L - (i - 1) dz; below the tip, and where
// that distance is under 8 equivalent radii, the ratio h/R* is taken as 8.
// Writes to `report`, in this order, the line for a negative plasticity index
// (delta is then 34 degrees) and the warning for a sub-layer whose top lies
// more than the depth tolerance (ft or m) above the tip and whose h/R* is below
// 8. Nothing in the model is changed.
SublayerFrictionPair CONE_CLAY_RULE(const AnalysisModel& m, int i, double equivalent_radius,
                                    double embedded_length, double length_increment,
                                    std::ostream& report);

// The side friction of a cone method with the clay rule: for every sub-layer
// the unit friction at its top and bottom, cohesive sub-layers by the clay
// rule and the others by `cohesionless`, which takes the sub-layer and its
// cone resistance (ksf or kPa), into SUBLAYER_UNIT_FRICTION and the method's
// inner-wall pairs `kept`; then the frame for `method_number`, with no tension
// factor at the nodes and no cap.
void CONE_METHOD_SIDE_FRICTION(AnalysisModel& m, int method_number, double equivalent_radius, PairArray<>& kept,
                               const std::function<SublayerFrictionPair(int, double)>& cohesionless,
                               std::ostream& report);

}  // namespace quvar
