// End bearing with the pile tip at every node: the force on the full tip area
// averaged over a zone from one and a half diameters above to one and a half
// diameters below the node, limited by the same average of the maximum unit end
// bearing; for an open end the decision between the full area and the annulus
// plus the soil plug; under tension the self weight of the pile.
#include <algorithm>
#include <cmath>

#include "capacity_methods.h"

namespace quvar {
namespace {

// The force on the full tip area integrated over the thickness of sub-layer i.
struct BearingForceIntegral {
    const SublayerTable* t;
    double operator()(int i) const {
        return (t->SUBLAYER_BEARING_FORCE.top(i) + t->SUBLAYER_BEARING_FORCE.bottom(i)) / 2 * t->SUBLAYER_THICKNESS(i);
    }
};

// Its limit, the maximum unit end bearing on the same area, and the limit
// integrated over the thickness of sub-layer i.
struct BearingLimit {
    const SublayerTable* t;
    double area;
    double force(int i) const { return t->SUBLAYER_QMAX(i) * area; }
    double operator()(int i) const { return force(i) * t->SUBLAYER_THICKNESS(i); }
};

// Running integrals from the ground down to a depth of the force on the full
// tip area and of its limit, kept from one depth to the next as the depths go
// down. A depth below the table takes the line of the last sub-layer.
class DepthIntegral {
public:
    DepthIntegral(const AnalysisModel& m, double area)
        : t_(m.SUBLAYER_TABLE),
          limit_(BearingLimit{&t_, area}),
          sublayer_(SUBLAYER_CURSOR(m)),
          force_above_(BearingForceIntegral{&t_}),
          limit_above_(limit_) {}

    struct Value {
        double force;
        double limit;
    };

    Value to(double z) {
        const int s = sublayer_.find(z);
        const double u = z - sublayer_.reach_above();
        const double top = t_.SUBLAYER_BEARING_FORCE.top(s);
        const double bottom = t_.SUBLAYER_BEARING_FORCE.bottom(s);
        const double at_z = top + (bottom - top) * u / t_.SUBLAYER_THICKNESS(s);
        return {force_above_.above(s) + (top + at_z) / 2 * u, limit_above_.above(s) + limit_.force(s) * u};
    }

private:
    const SublayerTable& t_;
    const BearingLimit limit_;
    SublayerCursor sublayer_;
    RunningSum<BearingForceIntegral> force_above_;
    RunningSum<BearingLimit> limit_above_;
};

// The weight of the pile from its head down to a tip at depth z below the
// ground, buoyed below the water table.
class SelfWeight {
public:
    SelfWeight(const AnalysisModel& m, bool closed_path)
        : water_table_(m.METHOD_CONTROL.WATER_TABLE_DEPTH), stickup_(m.JOB_DATA.STICKUP_LENGTH) {
        const bool english = m.PILE_DATA.UNIT_SYSTEM == ENGLISH_UNITS;
        const int type = m.CPT_TABLE.PILE_TYPE;
        if (type == TIMBER_PILE)
            unit_weight_ = english ? f32(0.05f) : f32(7.8543506f);
        else if (type == PRECAST_CONCRETE_PILE)
            unit_weight_ = english ? f32(0.15f) : f32(23.563051f);
        else
            unit_weight_ = english ? f32(0.49f) : f32(76.97263f);
        water_unit_weight_ = english ? f32(0.0624f) : f32(9.8f);

        const double to_area = english ? f32(144.0f) : f32(1000000.0f);
        const double d = m.PILE_DATA.OUTSIDE_DIAMETER;
        const double id = m.SOIL_PROFILE.INSIDE_DIAMETER;
        const double given = m.JOB_DATA.SECTION_AREA_OVERRIDE;
        full_area_ = f32(0.7853975f) * d * d / to_area;
        section_area_ =
            given > f32(1e-6f) ? given / (english ? f32(144.0f) : 1.0) : f32(0.7853975f) * (d * d - id * id) / to_area;
        // A closed section of given area displaces its whole outline below
        // the water table.
        const bool closed_shell = (type == STEEL_PIPE_PILE && m.METHOD_CONTROL.CLOSED_END == 1) ||
                                  type == STEP_TAPER_PILE || type == UNIFORM_TAPER_PILE ||
                                  type == TAPERED_MONOTUBE_PILE;
        buoyed_by_outline_ = closed_path && given > f32(1e-5f) && closed_shell;
    }

    double at(double z) const {
        const double g = unit_weight_;
        const double a = section_area_;
        double embedded;
        if (z <= water_table_)
            embedded = g * a * z;
        else if (buoyed_by_outline_)
            embedded = g * a * z - water_unit_weight_ * full_area_ * (z - water_table_);
        else
            embedded = g * a * water_table_ + (g - water_unit_weight_) * a * (z - water_table_);
        return embedded + g * a * stickup_;
    }

private:
    const double water_table_;
    const double stickup_;
    double unit_weight_ = 0;
    double water_unit_weight_ = 0;
    double full_area_ = 0;
    double section_area_ = 0;
    bool buoyed_by_outline_ = false;
};

class EndBearingAtNodes {
public:
    explicit EndBearingAtNodes(AnalysisModel& m)
        : m_(m),
          t_(m.SUBLAYER_TABLE),
          p_(m.NODE_PROFILE),
          code_(m.METHOD_CONTROL.METHOD_CODE),
          nodes_(PILE_NODE_COUNT(m)),
          spacing_(m.PILE_OPTIONS.VERTICAL_INCREMENT),
          diameter_(HEAD_DIAMETER(m)),
          closed_path_(m.SOIL_PROFILE.INSIDE_DIAMETER < f32(1e-10f) || m.METHOD_CONTROL.CLOSED_END == 1),
          tension_(m.PILE_OPTIONS.LOADING_TYPE == 1),
          area_(tip_area()) {}

    void run() {
        bearing_forces_at_bounds();
        average_at_nodes();
        double& water_table = m_.METHOD_CONTROL.WATER_TABLE_DEPTH;
        if (water_table < 1.0) water_table = f32(0.1f);
        const SelfWeight weight(m_, closed_path_);
        for (int n = 1; n <= nodes_; ++n) {
            const double self_weight = weight.at(depth(n));
            if (closed_path_)
                store(n, tension_ ? self_weight : p_.NODE_FULL_AREA_BEARING(n), FULL_AREA_TIP);
            else
                decide_open_tip(n, self_weight);
            keep_plug_length(n);
        }
    }

private:
    double depth(int n) const { return (n - 1) * spacing_; }

    double tip_area() const {
        const double given = m_.PILE_DATA.TIP_AREA;
        if (given > f32(1e-4f)) return given;
        const double tip_diameter = DIAMETER_AT_DEPTH(m_, m_.PILE_DATA.EMBEDDED_LENGTH);
        return f32(0.7853975f) * tip_diameter * tip_diameter;
    }

    void bearing_forces_at_bounds() {
        for (int i = 1; i <= m_.PILE_DATA.SUBLAYER_COUNT; ++i) {
            t_.SUBLAYER_THICKNESS(i) = t_.SUBLAYER_BOTTOM(i) - t_.SUBLAYER_TOP(i);
            for (const int k : {2 * i - 1, 2 * i}) {
                double force = t_.SUBLAYER_UNIT_BEARING(k) * area_;
                // ICP/MTD: the annulus alone may carry more than the plugged tip.
                if (code_ == ICP_CODE) force = std::max(force, t_.SUBLAYER_ANNULUS_BEARING(k));
                t_.SUBLAYER_BEARING_FORCE(k) = force;
            }
        }
    }

    // The zone runs 1.5 head diameters either side of the node; the average
    // takes the full zone length even where part of it lies above the ground.
    void average_at_nodes() {
        const double half_zone = f32(1.5f) * diameter_;
        DepthIntegral lower(m_, area_), upper(m_, area_);
        for (int n = 1; n <= nodes_; ++n) {
            const double z = depth(n);
            const DepthIntegral::Value from =
                z - half_zone < f32(1e-4f) ? DepthIntegral::Value{0.0, 0.0} : lower.to(z - half_zone);
            const DepthIntegral::Value to = upper.to(z + half_zone);
            double bearing = (to.force - from.force) / (3 * diameter_);
            const double limit = (to.limit - from.limit) / (3 * diameter_);
            if (bearing - limit > f32(1e-6f)) bearing = limit;
            p_.NODE_FULL_AREA_BEARING(n) = bearing;
        }
    }

    // An open tip: the annulus with the soil plug governs when it carries no
    // more than the full area, and the plug then moves with the pile over the
    // whole node spacing; otherwise the full area governs and the plug
    // mobilises only the friction that the full-area bearing calls for.
    void decide_open_tip(int n, double self_weight) {
        const int plug = m_.PILE_OPTIONS.PLUG_CONDITION;
        double& mobilised = p_.NODE_MOBILISED_PLUG_FRICTION(n);
        double& length = p_.NODE_PLUG_LENGTH(n);
        const double mobilised_above = n > 1 ? p_.NODE_MOBILISED_PLUG_FRICTION(n - 1) : 0.0;
        const double length_above = n > 1 ? p_.NODE_PLUG_LENGTH(n - 1) : 0.0;
        const double step = p_.NODE_PLUG_FRICTION_STEP(n);
        const double annulus = p_.NODE_ANNULUS_BEARING(n);
        double& full_area = p_.NODE_FULL_AREA_BEARING(n);
        // The plug friction with the whole step of this node mobilised. The
        // step is negative where the end-section window leaves a layer of
        // higher friction, yet a plug never pulls the pile down: the friction
        // stays at zero or above. The head node has no plug above it: what is
        // mobilised there.
        const double plug_with_step = n > 1 ? std::max(0.0, mobilised_above + step) : mobilised;
        const double annulus_and_plug = plug_with_step + annulus;

        if (annulus_and_plug - full_area <= f32(1e-6f) || plug == UNPLUGGED) {
            if (tension_) full_area = self_weight;
            const double value = tension_ ? self_weight : annulus_and_plug;
            if (n > 1) {
                mobilised = plug_with_step;
                length = length_above + spacing_;
            }
            if (plug == PLUGGED)
                store(n, full_area, FULL_AREA_TIP);
            else if (plug == UNPLUGGED)
                store(n, value, PLUG_GOVERNS_TIP);
            else
                store(n, value, end_section_closed() ? FULL_AREA_TIP : PLUG_GOVERNS_TIP);
            return;
        }

        if (tension_) full_area = self_weight;
        store(n, full_area, FULL_AREA_TIP);
        if (n == 1) return;
        const double need = full_area - mobilised_above - annulus;
        mobilised = mobilised_above;
        length = length_above;
        if (need > f32(1e-6f)) {
            mobilised = mobilised_above + need;
            // Under tension the self weight may call for plug friction where
            // the plug gains none (an end section closed at the tip): the plug
            // then keeps the length of the node above.
            if (step != 0.0) length = length_above + spacing_ * need / step;
        }
    }

    bool end_section_closed() const {
        return m_.PILE_DATA.END_SECTION_ID < f32(1e-4f) && m_.PILE_DATA.END_SECTION_LENGTH > f32(1e-4f);
    }

    void store(int n, double end_bearing, int flag) {
        p_.NODE_END_BEARING(n) = end_bearing;
        if (NodeArray* kept = kept_end_bearing()) (*kept)(n) = end_bearing;
        m_.METHOD_RESULTS.TIP_FLAGS(n, code_) = flag;
    }

    NodeArray* kept_end_bearing() {
        switch (code_) {
            case 1:
                return &p_.FHWA_NODE_END_BEARING;
            case 2:
                return &p_.USACE_NODE_END_BEARING;
            case 9:
                return &p_.USER_NODE_END_BEARING;
            default:
                return nullptr;
        }
    }

    // Codes 1 and 2 keep their plug length; the pass cleared it, so a closed
    // tip keeps zero.
    void keep_plug_length(int n) {
        if (code_ == 1) p_.FHWA_NODE_PLUG_LENGTH(n) = p_.NODE_PLUG_LENGTH(n);
        if (code_ == 2) p_.USACE_NODE_PLUG_LENGTH(n) = p_.NODE_PLUG_LENGTH(n);
    }

    AnalysisModel& m_;
    SublayerTable& t_;
    NodeProfile& p_;
    const int code_;
    const int nodes_;
    const double spacing_;   // vertical increment between nodes
    const double diameter_;  // D at the head, ft or m
    const bool closed_path_;
    const bool tension_;
    const double area_;  // tip area, ft2 or m2
};

}  // namespace

void END_BEARING_AT_NODES(AnalysisModel& m) { EndBearingAtNodes(m).run(); }

}  // namespace quvar
