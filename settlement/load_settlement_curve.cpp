// The load-settlement curve of the pile head by the load-transfer method: the
// t-z curves at the soil layers (printed) and at evenly spaced depths (used),
// the q-w curve of the tip, and for each assumed tip movement the march from
// the tip to the head, segment by segment.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "../model/analysis_stop.h"
#include "../model/depth_cursor.h"
#include "../model/text_records.h"
#include "load_settlement.h"
#include "settlement_common.h"

namespace quvar {
namespace {

constexpr std::string_view LAYER_CURVE_LISTING = "T-Z CURVE TABLE OF THE SOIL LAYERS";
constexpr std::string_view TIP_CURVE_LISTING = "TIP LOAD-MOVEMENT TABLE";
constexpr std::string_view LOAD_DISTRIBUTION_LISTING = "LOAD-DISTRIBUTION CURVE";
constexpr int LOAD_SETTLEMENT_POINTS = 13;
// Assumed tip movements, inches.
const double ASSUMED_TIP_MOVEMENTS[LOAD_SETTLEMENT_POINTS] = {
    f32(0.0001f), f32(0.001f), f32(0.005f), f32(0.01f), f32(0.02f), f32(0.05f), f32(0.08f),
    f32(0.1f),    f32(0.2f),   f32(0.5f),   f32(0.8f),  f32(1.0f),  f32(2.0f)};

// A segment whose movement at its middle has not settled after this many
// evaluations keeps the values of the last one.
constexpr int MAX_SEGMENT_ITERATIONS = 100;

// Stiffness rows of the pile and the loads and movements at the segment
// bounds, counted from the tip, for the tip movement under way.
struct LoadSettlementWork {
    Array1<double, MAX_SECTIONS> SECTION_STIFFNESS;
    Array1<double, MAX_SECTIONS> SECTION_STIFFNESS_DEPTH;
    int SECTION_STIFFNESS_COUNT = 0;
    Array1<double, MAX_TZ_CURVES + 1> BOUND_LOAD;
    Array1<double, MAX_TZ_CURVES + 1> BOUND_MOVEMENT;
};

[[noreturn]] void stop_load_transfer(const char* message) {
    throw AnalysisStop(message, StopChannel::ConsoleAndReport);
}

// The integer part of a row's soil type. The curves tell apart only 1, 2 and
// 3 and treat every other code alike, so any other value, however large or not
// a number, becomes 0: the type is compared as a number before it is cast.
int integer_soil_type(const SoilProfile& s, int row) {
    const double type = s.PROPERTIES(row, SOIL_TYPE_COLUMN);
    return type >= 1 && type < 4 ? static_cast<int>(type) : 0;
}

// The soil type of a uniform curve at depth y (ft or m) below the ground: that
// of the bottom row of the first layer reaching down to y (a bottom within
// DEPTH_TOLERANCE above y reaches it), or the previous curve's type where no
// layer does.
int soil_type_at_depth(const AnalysisModel& m, double y, int previous_type) {
    const SoilProfile& s = m.SOIL_PROFILE;
    const int rows = m.PILE_OPTIONS.SOIL_ENTRY_COUNT;
    if (y <= 0) return integer_soil_type(s, 1);
    if (y >= s.ENTRY_DEPTH(rows) - DEPTH_TOLERANCE) return integer_soil_type(s, rows);
    for (int layer = 1; layer <= rows / 2; ++layer)
        if (!BEYOND_TOLERANCE(y, s.ENTRY_DEPTH(2 * layer))) return integer_soil_type(s, 2 * layer);
    return previous_type;
}

class LoadSettlementCurve {
public:
    LoadSettlementCurve(AnalysisModel& m, std::ostream& report, std::ostream& plot)
        : m_(m),
          store_(m.TZ_CURVE_STORE),
          results_(m.LOAD_SETTLEMENT_RESULTS),
          report_(report),
          plot_(plot),
          scale_(length_scale(m)),
          cosine_(std::cos(m.PILE_OPTIONS.BATTER_ANGLE)),
          stickup_(m.JOB_DATA.STICKUP_LENGTH),
          vertical_stickup_(cosine_ * stickup_),
          embedded_(m.PILE_DATA.EMBEDDED_LENGTH),
          segments_(m.JOB_DATA.TZ_CURVE_COUNT),
          has_stickup_(HAS_STICKUP(stickup_)) {}

    void run(int print_switch) {
        check_curve_counts();
        SET_UNIT_LABELS(m_);
        build_layer_curve_set();
        convert_diameters_to_metres();
        set_up_segments();
        build_stiffness_table();
        fill_layer_curves();
        if (print_switch == 1) print_layer_curves();
        build_uniform_curve_set();
        find_curves_at_segment_middles();
        build_tip_curve();
        march();
    }

private:
    // The per-curve fields of the store hold MAX_TZ_CURVES curves, and the
    // march needs two segments at least.
    void check_curve_counts() const {
        if (LAYER_CURVE_SET_SIZE(CURVE_LAYER_COUNT(m_.SOIL_PROFILE, m_.PILE_OPTIONS.SOIL_ENTRY_COUNT), has_stickup_) >
            MAX_TZ_CURVES)
            stop_load_transfer(
                "COMPUTATION DOES NOT PROCEED BECAUSE THE SOIL TABLE NEEDS MORE THAN 90 T-Z CURVES "
                "(THREE PER LAYER AND THREE FOR A STICK-UP)");
        if (segments_ < 2)
            stop_load_transfer(
                "COMPUTATION DOES NOT PROCEED BECAUSE THE LOAD-SETTLEMENT CURVE NEEDS AT LEAST 2 PILE SEGMENTS "
                "(AN EMBEDDED LENGTH OF ONE PILE-LENGTH INCREMENT OR MORE)");
        if (m_.JOB_DATA.SECTION_MODE >= 2 && m_.JOB_DATA.SECTION_COUNT < 2)
            stop_load_transfer(
                "COMPUTATION DOES NOT PROCEED BECAUSE A CROSS-SECTION VARYING ALONG THE PILE NEEDS AT LEAST 2 SECTIONS");
    }

    void add_curve_group(int& k, const double (&depths)[CURVES_PER_GROUP], int soil_type,
                         const double (&phi)[CURVES_PER_GROUP]) {
        for (int i = 0; i < CURVES_PER_GROUP; ++i) {
            ++k;
            store_.CURVE_DEPTH(k) = depths[i];
            store_.CURVE_SOIL_TYPE(k) = soil_type;
            store_.CURVE_PHI(k) = phi[i];
        }
    }

    // Three curves for the stick-up, then three for every soil layer: at its
    // top, its middle and just above its bottom, measured from the pile head.
    void build_layer_curve_set() {
        const SoilProfile& s = m_.SOIL_PROFILE;
        const bool english = is_english(m_);
        const double head_to_ground = scale_ * vertical_stickup_;
        int k = 0;
        if (has_stickup_)
            add_curve_group(k, {0, scale_ / 2 * vertical_stickup_, head_to_ground - f32(0.1f)}, COHESIVE_CURVE,
                            {0, 0, 0});
        for (int j = 1; j < m_.PILE_OPTIONS.SOIL_ENTRY_COUNT; ++j) {
            if (!FORMS_CURVE_LAYER(s, j)) continue;
            const double top = s.ENTRY_DEPTH(j);
            const double bottom = s.ENTRY_DEPTH(j + 1);
            const double top_phi = s.PROPERTIES(j, PHI_COLUMN);
            const double bottom_phi = s.PROPERTIES(j + 1, PHI_COLUMN);
            add_curve_group(k,
                            {scale_ * top + head_to_ground,
                             scale_ / 2 * (top + bottom) + (english ? f32(0.3f) : 0.0) + head_to_ground,
                             scale_ * bottom - (english ? f32(0.5f) : f32(0.1f)) + head_to_ground},
                            LAYER_CURVE_SOIL_TYPE(s, j), {top_phi, (top_phi + bottom_phi) / 2, bottom_phi});
        }
        results_.CURVES_IN_STORE = k;
    }

    // From here to the end of the analysis the SI diameters are in metres.
    void convert_diameters_to_metres() {
        if (is_english(m_)) return;
        m_.PILE_DATA.OUTSIDE_DIAMETER /= 1000;
        m_.SOIL_PROFILE.INSIDE_DIAMETER /= 1000;
    }

    double single_section_area() const {
        const PileData& p = m_.PILE_DATA;
        const double given = m_.JOB_DATA.SECTION_AREA_OVERRIDE;
        if (given > f32(1e-5f)) return given;
        if (p.TIP_AREA > f32(1e-5f)) return p.TIP_AREA * (is_english(m_) ? 144.0 : 1.0);
        const double inside = m_.SOIL_PROFILE.INSIDE_DIAMETER;
        return f32(0.7854f) * (p.OUTSIDE_DIAMETER * p.OUTSIDE_DIAMETER - inside * inside);
    }

    int stiffness_rows() const { return std::max(work_.SECTION_STIFFNESS_COUNT, 2); }

    // Axial stiffness E A by length from the pile head.
    void build_stiffness_table() {
        const double modulus = m_.PILE_OPTIONS.PILE_MODULUS;
        const JobData& job = m_.JOB_DATA;
        if (job.SECTION_MODE < 2) {
            const double stiffness = modulus * single_section_area();
            work_.SECTION_STIFFNESS_DEPTH(1) = 0;
            work_.SECTION_STIFFNESS_DEPTH(2) = (stickup_ + embedded_) * scale_;
            work_.SECTION_STIFFNESS(1) = stiffness;
            work_.SECTION_STIFFNESS(2) = stiffness;
            work_.SECTION_STIFFNESS_COUNT = 1;
        } else {
            for (int j = 1; j <= job.SECTION_COUNT; ++j) {
                work_.SECTION_STIFFNESS_DEPTH(j) = job.SECTION_DEPTH(j) * scale_;
                work_.SECTION_STIFFNESS(j) = modulus * job.SECTION_AREA(j);
            }
            work_.SECTION_STIFFNESS_COUNT = job.SECTION_COUNT;
        }
        if (!stiffness_positive_where_read())
            stop_load_transfer(
                "COMPUTATION DOES NOT PROCEED BECAUSE THE AXIAL STIFFNESS OF THE PILE (MODULUS OF ELASTICITY "
                "TIMES CROSS-SECTION AREA) IS NOT POSITIVE");
    }

    // The march divides by the stiffness at every segment middle. Between the
    // rows it lies between their values and beyond the last row it is the last
    // one's; above a first row that lies below the pile head it follows the
    // line through the first two rows, and on that line the shallowest middle
    // lies farthest from the first row, so the rows and that middle decide.
    bool stiffness_positive_where_read() const {
        for (int j = 1; j <= stiffness_rows(); ++j)
            if (!(work_.SECTION_STIFFNESS(j) > 0)) return false;
        return stiffness_at(segment_middle_length(segments_)) > 0;
    }

    // Linear between the rows, the line through the first two extended above
    // the first, the last row's stiffness beyond the last. Two first rows at
    // the same length make a step in the section, above which the first row's
    // stiffness holds.
    double stiffness_at(double length) const {
        const Array1<double, MAX_SECTIONS>& lengths = work_.SECTION_STIFFNESS_DEPTH;
        if (length <= lengths(1) && lengths(2) == lengths(1)) return work_.SECTION_STIFFNESS(1);
        return interpolate_table(lengths, work_.SECTION_STIFFNESS, stiffness_rows(), length);
    }

    void fill_curve(int k, double depth_below_ground) {
        store_.CURVE_NUMBER(k) = k;
        store_.CURVE_POINTS(k) = TZ_POINTS;
        GENERATE_TZ_CURVE(m_, k, PEAK_MOVEMENT_AT_DEPTH(m_, depth_below_ground),
                          RESIDUAL_RATIO_AT_DEPTH(m_, depth_below_ground));
    }

    int first_soil_curve() const { return has_stickup_ ? CURVES_PER_GROUP + 1 : 1; }

    void fill_layer_curves() {
        SideFrictionWalk friction(m_);
        for (int k = 1; k <= results_.CURVES_IN_STORE; ++k) {
            const double below_ground =
                has_stickup_ ? store_.CURVE_DEPTH(k) - scale_ * vertical_stickup_ : store_.CURVE_DEPTH(k);
            store_.CURVE_TMAX(k) = k < first_soil_curve() ? 0.0 : friction.at(below_ground);
            fill_curve(k, below_ground);
        }
    }

    // The curves of the soil layers, numbered from 1; the stick-up group is
    // not printed.
    void print_layer_curves() {
        const int first = first_soil_curve();
        WRITE_TZ_CURVE_HEADING(m_, report_);
        WRITE_FREE_INTEGERS(plot_, {results_.CURVES_IN_STORE - first + 1});
        for (int k = first; k <= results_.CURVES_IN_STORE; ++k) {
            const int number = k - first + 1;
            const double depth = store_.CURVE_DEPTH(k) / scale_ - vertical_stickup_;
            WRITE_TZ_CURVE(store_, k, number, depth, LAYER_CURVE_LISTING, report_, plot_);
        }
    }

    // The curves of the march, from the ground surface to the tip at equal
    // vertical spacing; they overwrite the layer curves.
    void build_uniform_curve_set() {
        results_.CURVES_IN_STORE = segments_;
        int previous_type = 0;
        SideFrictionWalk friction(m_);
        for (int k = 1; k <= segments_; ++k) {
            const double vertical_depth = (k - 1) * cosine_ * embedded_ / (segments_ - 1);
            const double below_ground = vertical_depth * scale_;
            store_.CURVE_DEPTH(k) = (has_stickup_ ? vertical_depth + vertical_stickup_ : vertical_depth) * scale_;
            store_.CURVE_TMAX(k) = has_stickup_ && k == 1 ? 0.0 : friction.at(below_ground);
            previous_type = soil_type_at_depth(m_, vertical_depth, previous_type);
            store_.CURVE_SOIL_TYPE(k) = previous_type;
            store_.CURVE_PHI(k) = FRICTION_ANGLE_AT_DEPTH(m_, below_ground);
            fill_curve(k, below_ground);
        }
    }

    // The soil type of the first row at or below the embedded length; a row
    // within DEPTH_TOLERANCE above it counts as at it.
    int tip_soil_type() const {
        const SoilProfile& s = m_.SOIL_PROFILE;
        const int rows = m_.PILE_OPTIONS.SOIL_ENTRY_COUNT;
        if (rows < 1) return 0;
        for (int i = 1; i <= rows; ++i)
            if (!BEYOND_TOLERANCE(embedded_, s.ENTRY_DEPTH(i))) return integer_soil_type(s, i);
        return integer_soil_type(s, rows);
    }

    void build_tip_curve() {
        const int tip_node = results_.NODE_COUNT;
        const double tip_bearing = m_.NODE_PROFILE.NODE_END_BEARING(tip_node) * force_scale(m_);
        QW_TIP_CURVE(m_, tip_bearing, tip_soil_type(), m_.SUBLAYER_EXTRA.SUBLAYER_QW_SCALE(tip_node),
                     store_.CURVE_PHI(segments_));
        WRITE_LAYOUT(report_, "(/,/,/,TR8,'TIP   LOAD',TR8,'TIP MOVEMENT',/,TR12,A3,TR15,A3,/)",
                     {m_.UNIT_LABELS.FORCE_LABEL, movement_label(m_)});
        for (int j = 1; j <= TZ_POINTS; ++j) {
            const double load = store_.QW_LOAD(j) / force_scale(m_);
            require_finite_record({load, store_.QW_MOVEMENT(j)}, TIP_CURVE_LISTING, embedded_);
            WRITE_LAYOUT(report_, "(E18.4,E19.4)", {load, store_.QW_MOVEMENT(j)});
            WRITE_LAYOUT(plot_, "(E18.4,E19.4)", {load, store_.QW_MOVEMENT(j)});
        }
    }

    // Vertical depth from the pile head to the middle of segment s, counted
    // from the tip.
    double segment_middle_vertical(int s) const { return total_vertical_ - (s - 0.5) * vertical_segment_; }

    // For every segment, the first uniform curve at or below its middle (one
    // past the last when none is). The middles stand at the same depths for
    // every load, so they are found once, going down from the head: from the
    // last segment to the first.
    void find_curves_at_segment_middles() {
        DepthCursor<ListedDepths<ColumnReader<Array1<double, MAX_STORED_CURVES>>>> curves(
            {segments_, ColumnReader(store_.CURVE_DEPTH)});
        for (int s = segments_; s >= 1; --s) curve_below_middle_(s) = curves.find(segment_middle_vertical(s));
    }

    // Load transfer at the middle of segment s, vertical depth v from the pile
    // head, and movement w: between the two uniform curves around v.
    double load_transfer(int s, double v, double w) const {
        if (v < store_.CURVE_DEPTH(1)) return 0.0;
        const int k = curve_below_middle_(s);
        if (k > segments_) return CURVE_T_AT_MOVEMENT(store_, segments_, w);
        if (v == store_.CURVE_DEPTH(k)) return CURVE_T_AT_MOVEMENT(store_, k, w);
        return from_first_point(store_.CURVE_DEPTH(k - 1), CURVE_T_AT_MOVEMENT(store_, k - 1, w),
                                store_.CURVE_DEPTH(k), CURVE_T_AT_MOVEMENT(store_, k, w), v);
    }

    // Segment s (from the tip) takes the load and movement of its lower bound,
    // draws load from the soil at its middle and shortens under its mean load;
    // the movement at the middle is iterated until it settles. Returns whether
    // it settled within MAX_SEGMENT_ITERATIONS.
    bool march_segment(int s) {
        const double along_pile = segment_middle_length(s);
        const double vertical = segment_middle_vertical(s);
        const double bottom_load = work_.BOUND_LOAD(s);
        const double bottom_movement = work_.BOUND_MOVEMENT(s);
        const double stiffness = stiffness_at(along_pile);
        double middle_movement = bottom_movement;
        double middle_load = 0, top_load = 0, top_movement = 0, new_middle_movement = 0;
        bool settled = false;
        for (int iteration = 1; iteration <= MAX_SEGMENT_ITERATIONS && !settled; ++iteration) {
            const double t =
                within_zero_friction_length(along_pile) ? 0.0 : load_transfer(s, vertical, middle_movement);
            const double force = t * shaft_area_;
            middle_load = bottom_load + force / 2;
            top_load = bottom_load + force;
            top_movement = bottom_movement + middle_load * segment_length_ / stiffness;
            new_middle_movement =
                bottom_movement + (bottom_load + (bottom_load + top_load) / 2) * (segment_length_ / 4) / stiffness;
            settled = !(std::abs(new_middle_movement - middle_movement) > f32(0.0001f));
            middle_movement = new_middle_movement;
        }
        work_.BOUND_LOAD(s + 1) = top_load;
        work_.BOUND_MOVEMENT(s + 1) = top_movement;
        const double length = along_pile / scale_;
        const double load = middle_load / force_scale(m_);
        require_finite_record({length, load, new_middle_movement}, LOAD_DISTRIBUTION_LISTING, length);
        WRITE_LAYOUT(plot_, "(TR3,E10.3,TR3,E10.3,TR3,E10.3)", {length, load, new_middle_movement});
        return settled;
    }

    // Equal segments along the whole pile, stick-up included.
    void set_up_segments() {
        total_length_ = (stickup_ + embedded_) * scale_;
        total_vertical_ = cosine_ * total_length_;
        segment_length_ = total_length_ / segments_;
        vertical_segment_ = total_vertical_ / segments_;
        shaft_area_ = f32(3.1416f) * m_.PILE_DATA.OUTSIDE_DIAMETER * segment_length_;
        zero_friction_length_ = m_.PILE_DATA.ZERO_FRICTION_LENGTH * scale_;
    }

    // Length from the pile head to the middle of segment s, counted from the tip.
    double segment_middle_length(int s) const { return total_length_ - (s - 0.5) * segment_length_; }

    // A segment whose middle lies within the zero-friction length (inches or
    // metres from the pile head) takes no load from the soil; a middle at that
    // length, within DEPTH_TOLERANCE, does.
    bool within_zero_friction_length(double middle_length) const {
        return BEYOND_TOLERANCE(zero_friction_length_, middle_length);
    }

    void march() {
        for (int point = 1; point <= LOAD_SETTLEMENT_POINTS; ++point)
            results_.TIP_MOVEMENT(point) = from_inches(m_, ASSUMED_TIP_MOVEMENTS[point - 1]);
        results_.LS_POINT_COUNT = LOAD_SETTLEMENT_POINTS;
        WRITE_FREE_INTEGERS(plot_, {LOAD_SETTLEMENT_POINTS});
        int unsettled = 0;
        for (int point = 1; point <= LOAD_SETTLEMENT_POINTS; ++point) {
            const double tip_movement = results_.TIP_MOVEMENT(point);
            const double tip_load = lookup_clamped(store_.QW_MOVEMENT, store_.QW_LOAD, TZ_POINTS, tip_movement);
            results_.TIP_LOAD(point) = tip_load;
            work_.BOUND_LOAD(1) = tip_load;
            work_.BOUND_MOVEMENT(1) = tip_movement;
            for (int s = 1; s <= segments_; ++s)
                if (!march_segment(s)) ++unsettled;
            results_.TOP_LOAD(point) = work_.BOUND_LOAD(segments_ + 1);
            results_.TOP_MOVEMENT(point) = work_.BOUND_MOVEMENT(segments_ + 1);
        }
        if (unsettled > 0)
            WRITE_LAYOUT(report_,
                         "(TR8,'NOTE:',I6,' SEGMENT MOVEMENTS DID NOT SETTLE WITHIN',I4,"
                         "' ITERATIONS; THE LAST VALUES ARE KEPT.')",
                         {unsettled, MAX_SEGMENT_ITERATIONS});
    }

    AnalysisModel& m_;
    TzCurveStore& store_;
    LoadSettlementResults& results_;
    std::ostream& report_;
    std::ostream& plot_;
    LoadSettlementWork work_;
    Array1<int, MAX_TZ_CURVES> curve_below_middle_;
    const double scale_;
    const double cosine_;
    const double stickup_;
    const double vertical_stickup_;
    const double embedded_;
    const int segments_;
    const bool has_stickup_;
    double total_length_ = 0;
    double total_vertical_ = 0;
    double segment_length_ = 0;
    double vertical_segment_ = 0;
    double shaft_area_ = 0;
    double zero_friction_length_ = 0;
};

}  // namespace

int CURVE_LAYER_COUNT(const SoilProfile& s, int rows) {
    int layers = 0;
    for (int j = 1; j < rows; ++j)
        if (FORMS_CURVE_LAYER(s, j)) ++layers;
    return layers;
}

bool HAS_STICKUP(double stickup_length) { return stickup_length > DEPTH_TOLERANCE; }

void LOAD_SETTLEMENT_CURVE(AnalysisModel& m, int print_switch, std::ostream& report, std::ostream& plot) {
    LoadSettlementCurve(m, report, plot).run(print_switch);
}

}  // namespace quvar
