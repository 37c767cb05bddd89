// User-specified unit load transfer: the end bearing and the cumulative side
// resistance at every node from the unit end bearing and the unit skin
// friction that the input gives for each sub-layer, taken as they stand: no
// zero-friction length, tension factor or maximum unit friction applies.
#include "capacity_methods.h"
#include "side_friction_frame.h"

namespace quvar {
namespace {

// Tip area (ft2 or m2): the area given, else the annulus of the end section
// for an unplugged pile, else the full section.
double user_tip_area(const AnalysisModel& m) {
    const PileData& p = m.PILE_DATA;
    if (p.TIP_AREA > f32(1e-4f)) return p.TIP_AREA;
    const bool english = is_english(m);
    const double diameter = p.OUTSIDE_DIAMETER;
    if (m.PILE_OPTIONS.PLUG_CONDITION == UNPLUGGED)
        return f32(0.7853975f) * (diameter * diameter - p.END_SECTION_ID * p.END_SECTION_ID) /
               (english ? f32(144.0f) : f32(1000000.0f));
    const double d = diameter / (english ? f32(12.0f) : f32(1000.0f));
    return f32(0.7853975f) * d * d;
}

}  // namespace

// Node i takes the user values of the sub-layer that holds it, the one that
// ends at the node; the segment above it takes the factor on unit friction of
// the sub-layer that begins at the node, and its length along the pile.
void USER_UNIT_TRANSFER(AnalysisModel& m) {
    const SublayerTable& t = m.SUBLAYER_TABLE;
    NodeProfile& p = m.NODE_PROFILE;
    const double tip_area = user_tip_area(m);
    const double segment_shaft_area = SHAFT_PERIMETER(m) * m.PILE_DATA.LENGTH_INCREMENT;
    const int nodes = PILE_NODE_COUNT(m);
    SublayerCursor sublayer = SUBLAYER_CURSOR(m);
    for (int i = 1; i <= nodes; ++i) {
        const double z = (i - 1) * m.PILE_OPTIONS.VERTICAL_INCREMENT;
        const int j = sublayer.find(z);
        p.NODE_DEPTH(i) = z;
        p.USER_NODE_END_BEARING(i) = t.SUBLAYER_USER_BEARING(j) * tip_area;
        p.USER_NODE_RESISTANCE(i) =
            i == 1 ? 0.0
                   : p.USER_NODE_RESISTANCE(i - 1) +
                         t.SUBLAYER_FRICTION_FACTOR(i) * segment_shaft_area * t.SUBLAYER_USER_FRICTION(j);
    }
}

}  // namespace quvar
