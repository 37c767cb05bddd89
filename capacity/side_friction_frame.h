// The common frame of the side-friction methods: a method fills the unit side
// friction at the top and bottom of every sub-layer, and the frame carries it
// to the nodes of the pile, applies the tension factor and the maximum unit
// friction as the method asks, sums the segment forces from the head down and
// stores the cumulative side resistance, weighted by the factor on unit
// friction, as the method's result.
#pragma once

#include "../model/analysis_model.h"
#include "capacity_methods.h"

namespace quvar {

// The nodes whose unit friction the frame multiplies by the tension factor
// under tension loading: every node, every node below the head, or none (the
// method's own formulas carry the tension form).
enum class TensionNodes { ALL, BELOW_HEAD, NONE };

// How the maximum unit friction limits the method:
// - LIMITED_COLUMN: the limited friction goes to NODE_LIMITED_FRICTION beside
//   the unlimited NODE_UNIT_FRICTION, and every segment force is capped by the
//   force that the maximum allows;
// - IN_PLACE: from the head down, each segment force is taken from the already
//   limited friction of the node above, the node's friction is then limited in
//   place (the head node never is) and the segment force capped;
//   NODE_LIMITED_FRICTION is left as it was;
// - NONE: no maximum applies and NODE_LIMITED_FRICTION equals the unit friction.
enum class FrictionCap { LIMITED_COLUMN, IN_PLACE, NONE };

// The perimeter (ft or m) of the segment that ends at node j, for a pile whose
// perimeter changes along its length.
using SegmentPerimeter = double (*)(const AnalysisModel& m, int j);

// What a side-friction method chooses of the frame: its method number (the
// column of METHOD_SIDE_RESISTANCE and of SIDE_FRICTION_WORK), its tension and
// cap variants, and a perimeter by segment where the shaft is not prismatic.
struct SideFrictionVariant {
    int method_number;
    TensionNodes tension;
    FrictionCap cap;
    SegmentPerimeter segment_perimeter = nullptr;
};

// Where the frame reads the sub-layer friction and leaves its node results:
// the shared SUBLAYER_UNIT_FRICTION, NODE_UNIT_FRICTION, NODE_SEGMENT_FORCE and
// NODE_SIDE_RESISTANCE, or a method's arrays of its own.
struct SideFrictionArrays {
    const PairArray<>& sublayer_friction;
    NodeArray& node_friction;
    NodeArray& segment_force;
    NodeArray& side_resistance;
};

SideFrictionArrays SHARED_SIDE_FRICTION_ARRAYS(AnalysisModel& m);

// Perimeter of the shaft in ft or m.
double SHAFT_PERIMETER(const AnalysisModel& m);
// Atmospheric pressure (ksf or kPa) by which the side-friction methods
// normalise a stress.
double SIDE_FRICTION_ATMOSPHERIC_PRESSURE(const AnalysisModel& m);
// A sub-layer whose soil type exceeds 1 is cohesive.
bool COHESIVE_SUBLAYER(const AnalysisModel& m, int i);

// The sub-layer that holds vertical depth z, found by summing thicknesses
// from the ground, and the depth of z below its top. A depth below the last
// sub-layer is placed in the last one. A walk from node to node passes its
// cursor.
struct SublayerPosition {
    int sublayer;
    double below_top;
};
SublayerPosition SUBLAYER_HOLDING_DEPTH(const AnalysisModel& m, double z);
SublayerPosition SUBLAYER_HOLDING_DEPTH(double z, SublayerCursor& cursor);

// Unit friction at vertical depth z, linear within the sub-layer that holds
// it; zero above the zero-friction length.
double INTERPOLATED_UNIT_FRICTION(const AnalysisModel& m, const PairArray<>& friction, double z);
double INTERPOLATED_UNIT_FRICTION(const AnalysisModel& m, const PairArray<>& friction, double z,
                                  SublayerCursor& cursor);

// Cone resistance (ksf or kPa) of sub-layer i for the cone-based methods: the
// profile's own value, else the cone table at the length along the pile to
// the sub-layer's top, else an estimate from the blow count. A walk down the
// sub-layers passes its cursor of the cone table.
double SIDE_FRICTION_CONE_RESISTANCE(const AnalysisModel& m, int i);
double SIDE_FRICTION_CONE_RESISTANCE(const AnalysisModel& m, int i, ConeCursor& cone);

// The frame from the node count on, after the method has filled the
// sub-layer friction; on the shared arrays unless a method names its own.
void SIDE_FRICTION_FRAME(AnalysisModel& m, const SideFrictionVariant& variant);
void SIDE_FRICTION_FRAME(AnalysisModel& m, const SideFrictionVariant& variant, const SideFrictionArrays& arrays);

}  // namespace quvar
