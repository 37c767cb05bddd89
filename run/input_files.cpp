// Input data and cone-penetration files: the input records read by read with
// their conversions, the soil table with its water table and missing limits,
// the unit labels, the cone points, the two depth checks before anything is
// computed, and the three pile fields completed during the input echo.
//
// Every value is checked against what the computation can take right after the
// record that holds it is read, and every count against its capacity as soon as
// the values that decide it are known: bad input stops with a message that names
// the file, the record, the field and its range before the input echo begins.
#include <cmath>
#include <optional>
#include <string>

#include "../capacity/capacity_methods.h"
#include "../settlement/load_settlement.h"
#include "analysis_run.h"

namespace quvar {
namespace {

constexpr int SAND = 1;
constexpr int CLAY = 2;
constexpr int SILT = 3;

// Load-transfer methods 1 to 9 name a design method; 0 and 10 name none, and
// the load-settlement curve then takes the node profile as the last method
// left it.
constexpr int LAST_LOAD_TRANSFER_METHOD = 10;

// A batter or taper angle takes a cosine or a tangent: it lies within a right
// angle of the vertical.
constexpr double RIGHT_ANGLE = 90;


bool is_si(const AnalysisModel& m) { return m.PILE_DATA.UNIT_SYSTEM == SI_UNITS; }

std::string file_name(const FixedText<255>& name) { return std::string(name.trimmed()); }

// A field of the input data file: its name, and where it stands, as an item
// of a read, a column of a numbered row, or a whole numbered row. Its words are
// put together only for a stop, so that checking valid input costs no text.
struct Field {
    const char* name;
    const char* holder;
    int item;
    int row;

    std::string text() const {
        std::string words = std::string(name) + " (";
        if (item > 0) words += (row > 0 ? "column " : "item ") + std::to_string(item) + " of ";
        words += holder;
        if (row > 0) words += " " + std::to_string(row);
        return words + ")";
    }
};

Field item_field(const char* name, int item, const char* read) { return {name, read, item, 0}; }
Field soil_field(const char* name, int column, int row) { return {name, "soil row", column, row}; }
Field row_field(const char* name, const char* row_kind, int row) { return {name, row_kind, 0, row}; }

// Stops, naming the file and the record, because a value read there lies
// outside what the computation can take or would size an array beyond its
// capacity.
[[noreturn]] void reject_in_record(const RecordSource& in, int record, const std::string& expected,
                                   const std::string& found) {
    throw AnalysisStop(ReadError{in.file_name(), record, expected, found}.message(), StopChannel::ConsoleAndReport);
}

[[noreturn]] void reject(const RecordSource& in, const std::string& expected, const std::string& found) {
    reject_in_record(in, in.record_number(), expected, found);
}

void require_count_within(int count, int low, int high, const RecordSource& in, const char* counted) {
    if (count >= low && count <= high) return;
    reject(in, "from " + std::to_string(low) + " to " + std::to_string(high) + " " + counted, std::to_string(count));
}

// The ranges of a real value just read, each with its words. A value that is
// not finite lies in none of them.
void require_at_least(const RecordSource& in, const Field& field, double value, double low,
                      const char* reason = "") {
    if (std::isfinite(value) && value >= low) return;
    reject(in, field.text() + " of at least " + SHOWN_NUMBER(low) + reason, SHOWN_NUMBER(value));
}

void require_greater_than(const RecordSource& in, const Field& field, double value, double low,
                          const char* reason = "") {
    if (std::isfinite(value) && value > low) return;
    reject(in, field.text() + " greater than " + SHOWN_NUMBER(low) + reason, SHOWN_NUMBER(value));
}

void require_from_to(const RecordSource& in, const Field& field, double value, double low, double high) {
    if (std::isfinite(value) && value >= low && value <= high) return;
    reject(in, field.text() + " from " + SHOWN_NUMBER(low) + " to " + SHOWN_NUMBER(high), SHOWN_NUMBER(value));
}

void require_within_right_angle(const RecordSource& in, const Field& field, double degrees) {
    if (std::isfinite(degrees) && std::abs(degrees) < RIGHT_ANGLE) return;
    reject(in, field.text() + " greater than -90 and less than 90 degrees", SHOWN_NUMBER(degrees));
}

void require_code(const RecordSource& in, const Field& field, int value, int first, int last,
                  const char* meaning = "") {
    if (value >= first && value <= last) return;
    const std::string shown_meaning = *meaning ? std::string(" (") + meaning + ")" : "";
    reject(in, field.text() + " from " + std::to_string(first) + " to " + std::to_string(last) + shown_meaning,
           std::to_string(value));
}

// No quantity of a pile analysis comes near these in either unit system (the
// marker of no limit is 9999999): a real of 0 or of a magnitude between them
// keeps the products and quotients of the computation within the range of
// real numbers, where a larger one would pass it and a smaller one vanish.
constexpr double SMALLEST_INPUT_MAGNITUDE = 1e-12;
constexpr double LARGEST_INPUT_MAGNITUDE = 1e12;

bool within_input_range(double value) {
    const double magnitude = std::abs(value);
    return value == 0 || (magnitude >= SMALLEST_INPUT_MAGNITUDE && magnitude <= LARGEST_INPUT_MAGNITUDE);
}

// Reads the values of one record; a real beyond any quantity of the analysis
// stops, naming the value.
void read_values(RecordSource& in, const ReadTargets& targets, const std::string& what) {
    require_read(READ_FREE_VALUES(in, targets, what));
    for (std::size_t k = 0; k < targets.size(); ++k) {
        const double* real = targets[k].real();
        if (real == nullptr || within_input_range(*real)) continue;
        reject(in,
               "a number of 0 or from " + SHOWN_NUMBER(SMALLEST_INPUT_MAGNITUDE) + " to " +
                   SHOWN_NUMBER(LARGEST_INPUT_MAGNITUDE) + " in magnitude (value " + std::to_string(k + 1) + " of " +
                   what + ")",
               SHOWN_NUMBER(*real));
    }
}

// A noncircular pile is given by its perimeter, which replaces the outside
// diameter and leaves no bore.
bool perimeter_given(const InputValues& v) { return v.PILE_PERIMETER > f32(1e-10f); }

bool end_section_given(const PileData& p) { return p.END_SECTION_LENGTH >= f32(1e-5f); }

double degrees_to_radians(double degrees) { return degrees * f32(3.1415927f) / 180.0; }

// Nodes one increment apart along the embedded pile, as a real number so that
// it is checked against the capacity before it becomes an integer.
double node_count_value(double embedded_length, double increment) {
    return std::trunc(embedded_length / increment + f32(1e-6f)) + 1;
}

// Reads the input data file, record by record, into the analysis records.
class InputDataReader {
public:
    InputDataReader(AnalysisModel& m, RecordSource& in) : m_(m), in_(in) {}

    void read_all() {
        read_job_texts();
        read_units_and_counts();
        read_pile_data();
        read_end_section();
        read_pile_options();
        read_method_flags();
        read_profile_depth();
        for (int i = 1; i <= m_.PILE_OPTIONS.SOIL_ENTRY_COUNT; ++i) {
            read_soil_row(i);
            prepare_soil_row(i);
        }
        check_soil_table();
        read_verification_depths();
        read_loading();
        read_clay_and_plug_options();
        read_sections();
        read_critical_depth();
    }

    // The end bearing at the tip is averaged over a zone reaching one and a
    // half head diameters below the tip node: the sub-layers must reach that
    // deep. Checked after the depth checks of the soil, which come first.
    void require_sublayers_below_tip_zone() const {
        const std::optional<SublayerReach> sublayers = sublayer_reach();
        if (!sublayers) return;
        const int nodes = static_cast<int>(node_count_value(embedded_length(), m_.PILE_DATA.LENGTH_INCREMENT));
        const double zone_bottom = (nodes - 1) * vertical_increment() + f32(1.5f) * HEAD_DIAMETER(m_);
        const double reach = sublayers->thickness_sum;
        if (!BEYOND_TOLERANCE(zone_bottom, reach)) return;
        reject_in_record(in_, profile_depth_record_,
                         profile_depth_field().text() + " whose sub-layers reach the depth " +
                             SHOWN_NUMBER(zone_bottom) +
                             ", one and a half outside diameters below the pile tip, over which the end bearing at "
                             "the tip is averaged",
                         SHOWN_NUMBER(m_.PILE_OPTIONS.PROFILE_DEPTH) + " (its " +
                             std::to_string(sublayer_count()) + " sub-layers reach the depth " +
                             SHOWN_NUMBER(reach) + ")");
    }

private:
    void read(const ReadTargets& targets, const std::string& what) { read_values(in_, targets, what); }

    void read_job_texts() {
        require_read(READ_TEXT_FIELD(in_, 72, m_.JOB_DATA.JOB_TITLE, "the title line"));
        require_read(READ_TEXT_FIELD(in_, 72, m_.JOB_DATA.DESIGNER, "the designer line"));
        require_read(READ_TEXT_FIELD(in_, 72, m_.JOB_DATA.JOB_NUMBER, "the job number line"));
    }

    void read_units_and_counts() {
        read({m_.PILE_DATA.UNIT_SYSTEM, m_.PILE_OPTIONS.OUTPUT_INTERVAL, m_.PILE_OPTIONS.SOIL_ENTRY_COUNT,
              m_.METHOD_CONTROL.CLOSED_END},
             "the units and counts (unit system, output interval, number of soil rows, closed end)");
        units_record_ = in_.record_number();
        const char* read_name = "the units and counts";
        require_code(in_, item_field("a unit system", 1, read_name), m_.PILE_DATA.UNIT_SYSTEM, ENGLISH_UNITS, SI_UNITS,
                     "1 English, 2 SI");
        if (m_.PILE_OPTIONS.OUTPUT_INTERVAL < 1)
            reject(in_, item_field("an output interval", 2, read_name).text() + " of at least 1",
                   std::to_string(m_.PILE_OPTIONS.OUTPUT_INTERVAL));
        require_count_within(m_.PILE_OPTIONS.SOIL_ENTRY_COUNT, 2, MAX_SOIL_ROWS, in_,
                             "soil rows (a layer is two rows)");
    }

    // The outside diameter and tip area are kept as read for the echo; the
    // tip area is held in square feet, a noncircular pile by its equivalent
    // diameter without a bore.
    void read_pile_data() {
        PileData& p = m_.PILE_DATA;
        InputValues& v = m_.INPUT_VALUES;
        read({v.PILE_PERIMETER, p.TIP_AREA, p.OUTSIDE_DIAMETER, m_.SOIL_PROFILE.INSIDE_DIAMETER,
              m_.PILE_OPTIONS.PILE_MODULUS, p.EMBEDDED_LENGTH, m_.JOB_DATA.STICKUP_LENGTH},
             "the pile data (perimeter, tip area, outside diameter, inside diameter, modulus of elasticity, "
             "total length, stick-up length)");
        v.OUTSIDE_DIAMETER_AS_READ = p.OUTSIDE_DIAMETER;
        v.TIP_AREA_AS_READ = p.TIP_AREA;
        if (is_english(m_)) p.TIP_AREA = p.TIP_AREA / 144.0;
        if (perimeter_given(v)) {
            p.OUTSIDE_DIAMETER = v.PILE_PERIMETER / f32(3.1416f);
            m_.SOIL_PROFILE.INSIDE_DIAMETER = 0.0;
        }
        check_pile_data();
    }

    // A noncircular pile's outside diameter follows from its perimeter; a
    // circular one's is given, with a bore narrower than itself.
    void check_pile_data() {
        const PileData& p = m_.PILE_DATA;
        const InputValues& v = m_.INPUT_VALUES;
        const char* read_name = "the pile data";
        require_at_least(in_, item_field("a perimeter", 1, read_name), v.PILE_PERIMETER, 0);
        require_at_least(in_, item_field("a tip area", 2, read_name), v.TIP_AREA_AS_READ, 0);
        require_greater_than(in_, item_field("an outside diameter", 3, read_name), p.OUTSIDE_DIAMETER, 0);
        require_inside_diameter(m_.SOIL_PROFILE.INSIDE_DIAMETER, item_field("an inside diameter", 4, read_name));
        require_greater_than(in_, item_field("a modulus of elasticity", 5, read_name), m_.PILE_OPTIONS.PILE_MODULUS, 0);
        const double total_length = p.EMBEDDED_LENGTH;
        require_greater_than(in_, item_field("a total pile length", 6, read_name), total_length, 0);
        const double stickup = m_.JOB_DATA.STICKUP_LENGTH;
        if (!(std::isfinite(stickup) && stickup >= 0 && stickup <= total_length))
            reject(in_,
                   item_field("a stick-up length", 7, read_name).text() + " from 0 to the total pile length " +
                       SHOWN_NUMBER(total_length),
                   SHOWN_NUMBER(stickup));
    }

    void require_inside_diameter(double inside_diameter, const Field& field) {
        const double outside_diameter = m_.PILE_DATA.OUTSIDE_DIAMETER;
        if (!(std::isfinite(inside_diameter) && inside_diameter >= 0 && inside_diameter < outside_diameter))
            reject(in_,
                   field.text() + " of at least 0 and less than the outside diameter " + SHOWN_NUMBER(outside_diameter),
                   SHOWN_NUMBER(inside_diameter));
    }

    // Without an enhanced end section, the end section is the whole pile with
    // the pile's own bore.
    void read_end_section() {
        PileData& p = m_.PILE_DATA;
        read({p.END_SECTION_LENGTH, p.END_SECTION_ID, m_.PILE_OPTIONS.BATTER_ANGLE},
             "the end section (length and inside diameter of the enhanced end section, batter angle)");
        const char* read_name = "the end section";
        require_at_least(in_, item_field("a length of the enhanced end section", 1, read_name), p.END_SECTION_LENGTH, 0);
        if (end_section_given(p))
            require_inside_diameter(p.END_SECTION_ID, item_field("an inside diameter of the enhanced end section", 2, read_name));
        require_within_right_angle(in_, item_field("a batter angle", 3, read_name), m_.PILE_OPTIONS.BATTER_ANGLE);
        if (!end_section_given(p)) {
            p.END_SECTION_ID = m_.SOIL_PROFILE.INSIDE_DIAMETER;
            p.END_SECTION_LENGTH = p.EMBEDDED_LENGTH - f32(1e-7f);
        }
    }

    void read_pile_options() {
        PileData& p = m_.PILE_DATA;
        read({p.ZERO_FRICTION_LENGTH, p.LENGTH_INCREMENT, m_.CPT_TABLE.PILE_TYPE, m_.CPT_TABLE.TAPER_ANGLE,
              m_.PILE_OPTIONS.LOAD_TRANSFER_METHOD, m_.INPUT_VALUES.ICPT, m_.METHOD_RESULTS.REDUCED_RESISTANCE_OPTION},
             "the pile options (zero-friction length, pile-length increment, pile type, taper angle, "
             "load-transfer method, cone-data switch, reduced side resistance option)");
        const char* read_name = "the pile options";
        require_at_least(in_, item_field("a zero-friction length", 1, read_name), p.ZERO_FRICTION_LENGTH, 0);
        require_greater_than(in_, item_field("a pile-length increment", 2, read_name), p.LENGTH_INCREMENT, 0);
        require_code(in_, item_field("a pile type", 3, read_name), m_.CPT_TABLE.PILE_TYPE, STEEL_PIPE_PILE,
                     TAPERED_MONOTUBE_PILE);
        require_within_right_angle(in_, item_field("a taper angle", 4, read_name), m_.CPT_TABLE.TAPER_ANGLE);
        require_code(in_, item_field("a load-transfer method", 5, read_name), m_.PILE_OPTIONS.LOAD_TRANSFER_METHOD, 0,
                     LAST_LOAD_TRANSFER_METHOD, "a method number, or 0 or 10 for none");
        require_code(in_, item_field("a reduced side resistance option", 7, read_name),
                     m_.METHOD_RESULTS.REDUCED_RESISTANCE_OPTION, 0, 1, "0 unfactored, 1 reduced");
        require_computed_load_transfer_method();
        require_diameter_at_the_tip();
        check_node_counts();
    }

    // The load-settlement curve takes the results of the load-transfer method,
    // so the analysis must compute it: the cone methods run only with the
    // cone-data switch at 1.
    void require_computed_load_transfer_method() {
        const int method = m_.PILE_OPTIONS.LOAD_TRANSFER_METHOD;
        const int switch_value = m_.INPUT_VALUES.ICPT;
        if (method < NGI_METHOD || method > UWA_METHOD || switch_value == 1) return;
        reject(in_,
               item_field("a load-transfer method", 5, "the pile options").text() +
                   " that the analysis computes: the cone methods 6 to 9 run only with the cone-data switch (item 6) "
                   "at 1",
               std::to_string(method) + " with the cone-data switch at " + std::to_string(switch_value));
    }

    // A taper narrows the pile from its head, the stick-up above the ground,
    // over its whole length: it must leave the tip a diameter.
    void require_diameter_at_the_tip() {
        if (!(m_.CPT_TABLE.TAPER_ANGLE > 0)) return;
        const double at_tip = DIAMETER_AT_DEPTH(m_, embedded_length());
        if (at_tip > 0) return;
        reject(in_,
               item_field("a taper angle", 4, "the pile options").text() +
                   " that leaves the pile a diameter greater than 0 at its tip, over its length " +
                   SHOWN_NUMBER(m_.PILE_DATA.EMBEDDED_LENGTH) + " from a diameter of " +
                   SHOWN_NUMBER(HEAD_DIAMETER(m_)) + " at the head",
               SHOWN_NUMBER(m_.CPT_TABLE.TAPER_ANGLE) + " (a diameter of " + SHOWN_NUMBER(at_tip) + " at the tip)");
    }

    // The total length as read less the stick-up.
    double embedded_length() const { return m_.PILE_DATA.EMBEDDED_LENGTH - m_.JOB_DATA.STICKUP_LENGTH; }

    // The nodes lie one increment apart along the embedded pile: the
    // load-settlement curve needs 2 at least and the node arrays hold 500. The
    // tables have a row, and the load-transfer computation a t-z curve, every
    // output interval and at the tip: 90 at most.
    void check_node_counts() {
        const double increment = m_.PILE_DATA.LENGTH_INCREMENT;
        const double embedded_length = this->embedded_length();
        const double nodes = node_count_value(embedded_length, increment);
        const Field field = item_field("a pile-length increment", 2, "the pile options");
        if (!(nodes >= 2))
            reject(in_,
                   field.text() + " of at most the embedded length " + SHOWN_NUMBER(embedded_length) +
                       ", which then holds the 2 nodes that the load-settlement curve needs at least",
                   SHOWN_NUMBER(increment));
        if (!(nodes <= MAX_NODES))
            reject(in_,
                   field.text() + " that puts at most " + std::to_string(MAX_NODES) +
                       " nodes on the embedded length " + SHOWN_NUMBER(embedded_length),
                   SHOWN_NUMBER(increment) + " (" + SHOWN_NUMBER(nodes) + " nodes)");
        const int interval = m_.PILE_OPTIONS.OUTPUT_INTERVAL;
        const int rows = TABLE_ROW_COUNT(static_cast<int>(nodes), interval);
        if (rows > MAX_TZ_CURVES)
            reject_in_record(in_, units_record_,
                             item_field("an output interval", 2, "the units and counts").text() +
                                 " that makes at most " + std::to_string(MAX_TZ_CURVES) +
                                 " table rows and t-z curves of the " + std::to_string(static_cast<int>(nodes)) +
                                 " nodes",
                             std::to_string(interval) + " (" + std::to_string(rows) + " rows)");
    }

    void read_method_flags() {
        ReadTargets flags;
        for (int k = 1; k <= METHOD_COUNT; ++k) flags.emplace_back(m_.METHOD_CONTROL.METHOD_FLAGS(k));
        read(flags, "the method selection flags (nine methods)");
    }

    // The profile depth sets the sub-layer count: one sub-layer at least.
    void read_profile_depth() {
        read({m_.PILE_OPTIONS.PROFILE_DEPTH, m_.JOB_DATA.SECTION_AREA_OVERRIDE},
             "the soil profile depth and cross-section area");
        profile_depth_record_ = in_.record_number();
        const char* read_name = "the soil profile depth and cross-section area";
        const double increment = m_.PILE_DATA.LENGTH_INCREMENT;
        const double depth = m_.PILE_OPTIONS.PROFILE_DEPTH;
        if (!(std::isfinite(depth) && depth >= increment))
            reject(in_,
                   profile_depth_field().text() +
                       " of at least one pile-length increment, " + SHOWN_NUMBER(increment),
                   SHOWN_NUMBER(depth));
        require_at_least(in_, item_field("a cross-section area", 2, read_name), m_.JOB_DATA.SECTION_AREA_OVERRIDE, 0);
    }

    void read_soil_row(int i) {
        SoilProfile& s = m_.SOIL_PROFILE;
        ReadTargets top{s.ENTRY_DEPTH(i)};
        for (int column = SOIL_TYPE_COLUMN; column <= NQ_COLUMN; ++column) top.emplace_back(s.PROPERTIES(i, column));
        read(top, "soil row " + std::to_string(i) +
                      " (depth, soil type, earth pressure coefficient, unit weight, friction angle, Nq)");
        check_soil_row_top(i);
        ReadTargets rest;
        for (int column = FMAX_COLUMN; column <= SOIL_COLUMN_COUNT; ++column)
            rest.emplace_back(s.PROPERTIES(i, column));
        read(rest, "soil row " + std::to_string(i) + " (columns 6 to 19, maximum unit friction to residual ratio)");
        check_soil_row_rest(i);
    }

    // The soil table starts at the ground and goes down; the soil types are
    // those the methods know.
    void check_soil_row_top(int i) {
        SoilProfile& s = m_.SOIL_PROFILE;
        const double depth = s.ENTRY_DEPTH(i);
        if (i == 1 && depth != 0)
            reject(in_, "a depth of 0 for soil row 1: the soil table starts at the ground", SHOWN_NUMBER(depth));
        if (i > 1 && !(std::isfinite(depth) && depth >= s.ENTRY_DEPTH(i - 1)))
            reject(in_,
                   "a depth of soil row " + std::to_string(i) + " of at least the depth " +
                       SHOWN_NUMBER(s.ENTRY_DEPTH(i - 1)) + " of soil row " + std::to_string(i - 1) +
                       ": the depths of the soil table never decrease",
                   SHOWN_NUMBER(depth));
        const double type = s.ENTRY_SOIL_TYPE(i);
        if (type != SAND && type != CLAY && type != SILT)
            reject(in_, soil_field("a soil type", SOIL_TYPE_COLUMN, i).text() + " of 1 (sand), 2 (clay) or 3 (silt)",
                   SHOWN_NUMBER(type));
        require_at_least(in_, soil_field("an earth pressure coefficient", K_COLUMN, i), s.ENTRY_K(i), 0);
        require_at_least(in_, soil_field("a unit weight", UNIT_WEIGHT_COLUMN, i), s.ENTRY_UNIT_WEIGHT(i), 0);
        const double phi = s.ENTRY_PHI(i);
        if (!(std::isfinite(phi) && phi >= 0 && phi < RIGHT_ANGLE))
            reject(in_, soil_field("a friction angle", PHI_COLUMN, i).text() + " of at least 0 and less than 90 degrees",
                   SHOWN_NUMBER(phi));
        require_at_least(in_, soil_field("a bearing-capacity factor Nq", NQ_COLUMN, i), s.ENTRY_NQ(i), 0);
    }

    // Strengths, counts, cone resistances, user values and the factors on unit
    // friction and bearing are never negative; a factor may raise a value as
    // well as reduce it (set-up, for one). With the cone-data switch at 1 the
    // clay rule of the cone methods divides by the remolded strength of a
    // cohesive row.
    void check_soil_row_rest(int i) {
        SoilProfile& s = m_.SOIL_PROFILE;
        require_at_least(in_, soil_field("an undrained shear strength", SU_COLUMN, i), s.ENTRY_SU(i), 0);
        if (s.ENTRY_SOIL_TYPE(i) == SAND) {
            require_at_least(in_, soil_field("a blow count", SU_REMOLDED_COLUMN, i), s.ENTRY_SU_REMOLDED(i), 0);
        } else {
            const Field remolded = soil_field("a remolded shear strength", SU_REMOLDED_COLUMN, i);
            if (m_.INPUT_VALUES.ICPT == 1)
                require_greater_than(in_, remolded, s.ENTRY_SU_REMOLDED(i), 0,
                                     ", since the clay rule of the ICP/MTD, FUGRO and UWA methods "
                                     "(cone-data switch 1) divides by it");
            else
                require_at_least(in_, remolded, s.ENTRY_SU_REMOLDED(i), 0);
            require_at_least(in_, soil_field("a yield stress ratio", N_OR_YSR_COLUMN, i), s.ENTRY_N_OR_YSR(i), 0);
        }
        require_at_least(in_, soil_field("a cone resistance", QC_COLUMN, i), s.ENTRY_QC(i), 0);
        require_at_least(in_, soil_field("a user unit skin friction", USER_FRICTION_COLUMN, i),
                         s.ENTRY_USER_FRICTION(i), 0);
        require_at_least(in_, soil_field("a user unit end bearing", USER_BEARING_COLUMN, i), s.ENTRY_USER_BEARING(i),
                         0);
        require_at_least(in_, soil_field("a factor on unit friction", FRICTION_FACTOR_COLUMN, i),
                         s.ENTRY_FRICTION_FACTOR(i), 0);
        require_at_least(in_, soil_field("a factor on unit bearing", BEARING_FACTOR_COLUMN, i),
                         s.ENTRY_BEARING_FACTOR(i), 0);
    }

    void prepare_soil_row(int i) {
        SoilProfile& s = m_.SOIL_PROFILE;
        m_.SOIL_ENTRY_FLAGS.DEFAULTED_FMAX_FLAG(i) = 0;
        m_.SOIL_ENTRY_FLAGS.DEFAULTED_QMAX_FLAG(i) = 0;
        // A sand row gives its blow count where a clay row gives its remolded strength.
        if (s.ENTRY_SOIL_TYPE(i) == SAND) {
            s.ENTRY_N_OR_YSR(i) = s.ENTRY_SU_REMOLDED(i);
            s.ENTRY_SU_REMOLDED(i) = 0.0;
        }
        mark_water_table(i);
        convert_soil_units(i);
        default_missing_limit(s.ENTRY_FMAX(i), m_.SOIL_ENTRY_FLAGS.DEFAULTED_FMAX_FLAG(i));
        default_missing_limit(s.ENTRY_QMAX(i), m_.SOIL_ENTRY_FLAGS.DEFAULTED_QMAX_FLAG(i));
    }

    // The first row whose effective unit weight is buoyant marks the water table.
    void mark_water_table(int i) {
        if (!is_english(m_) && !is_si(m_)) return;
        double& water_table = m_.METHOD_CONTROL.WATER_TABLE_DEPTH;
        const double buoyant_weight = is_english(m_) ? 75.0 : 12.0;
        if (water_table == NO_WATER_TABLE && m_.SOIL_PROFILE.ENTRY_UNIT_WEIGHT(i) < buoyant_weight)
            water_table = m_.SOIL_PROFILE.ENTRY_DEPTH(i);
    }

    // English stresses from psf to ksf; SI movements from millimetres to metres.
    void convert_soil_units(int i) {
        SoilProfile& s = m_.SOIL_PROFILE;
        if (is_english(m_)) {
            for (int column = FMAX_COLUMN; column <= SU_REMOLDED_COLUMN; ++column)
                s.PROPERTIES(i, column) = s.PROPERTIES(i, column) / 1000.0;
        } else if (is_si(m_)) {
            s.ENTRY_COLUMN_17(i) = s.ENTRY_COLUMN_17(i) / 1000.0;
            s.ENTRY_PEAK_MOVEMENT(i) = s.ENTRY_PEAK_MOVEMENT(i) / 1000.0;
        }
    }

    static void default_missing_limit(double& limit, int& defaulted_flag) {
        if (limit < f32(1e-10f)) {
            defaulted_flag = 1;
            limit = NO_LIMIT;
        }
    }

    // Measured on the rows as the sub-layer model will see them, brought onto
    // the pile-length increment: every sub-layer of the profile depth finds the
    // pair of rows it is resampled from, and the layers (with the stick-up)
    // need no more t-z curves than the load-transfer computation holds.
    void check_soil_table() {
        const int rows = m_.PILE_OPTIONS.SOIL_ENTRY_COUNT;
        SoilProfile regularised = m_.SOIL_PROFILE;
        CLOSE_OR_WIDEN_GAPS(regularised.ENTRY_DEPTH, rows, m_.PILE_DATA.LENGTH_INCREMENT);
        require_rows_below_every_sublayer_top(regularised.ENTRY_DEPTH(rows));
        const int layers = CURVE_LAYER_COUNT(regularised, rows);
        const bool stickup = HAS_STICKUP(m_.JOB_DATA.STICKUP_LENGTH);
        const int curves = LAYER_CURVE_SET_SIZE(layers, stickup);
        if (curves > MAX_TZ_CURVES)
            reject(in_,
                   "at most " + std::to_string(MAX_TZ_CURVES) +
                       " t-z curves, three for every soil layer (rows at least 0.11 apart) and for the stick-up",
                   std::to_string(layers) + " layers" + (stickup ? " and a stick-up" : "") + " (" +
                       std::to_string(curves) + " curves)");
    }

    // Where the sub-layers of the profile depth will reach; none when they
    // are more than the table holds, which the segment limit stops instead.
    std::optional<SublayerReach> sublayer_reach() const {
        if (SUBLAYER_COUNT_VALUE(m_) > MAX_SUBLAYERS) return std::nullopt;
        return SUBLAYER_REACH(sublayer_count(), vertical_increment());
    }

    int sublayer_count() const { return static_cast<int>(SUBLAYER_COUNT_VALUE(m_)); }

    // A sub-layer takes its values from the soil rows above and below its
    // top: the deepest sub-layer must begin above the last row.
    void require_rows_below_every_sublayer_top(double last_row_depth) const {
        const std::optional<SublayerReach> sublayers = sublayer_reach();
        if (!sublayers) return;
        const double deepest_top = sublayers->deepest_top;
        if (BEYOND_TOLERANCE(last_row_depth, deepest_top)) return;
        const int rows = m_.PILE_OPTIONS.SOIL_ENTRY_COUNT;
        reject_in_record(in_, profile_depth_record_,
                         profile_depth_field().text() + " whose sub-layers all begin above the last soil row, at " +
                             SHOWN_NUMBER(last_row_depth) + " brought onto the pile-length increment (" +
                             SHOWN_NUMBER(m_.SOIL_PROFILE.ENTRY_DEPTH(rows)) + " as given)",
                         SHOWN_NUMBER(m_.PILE_OPTIONS.PROFILE_DEPTH) + " (the deepest of its " +
                             std::to_string(sublayer_count()) + " sub-layers begins at " +
                             SHOWN_NUMBER(deepest_top) + ")");
    }

    static Field profile_depth_field() {
        return item_field("a soil profile depth", 1, "the soil profile depth and cross-section area");
    }

    double vertical_increment() const {
        return VERTICAL_INCREMENT_OF(m_.PILE_DATA.LENGTH_INCREMENT, degrees_to_radians(m_.PILE_OPTIONS.BATTER_ANGLE));
    }

    // The load-transfer computation holds the t-z curves of 90 depths.
    void read_verification_depths() {
        JobData& j = m_.JOB_DATA;
        read({m_.INPUT_VALUES.VERIFICATION_SWITCH}, "the verification switch");
        if (m_.INPUT_VALUES.VERIFICATION_SWITCH != 1) {
            j.VERIFICATION_COUNT = 0;
            return;
        }
        read({j.VERIFICATION_COUNT}, "the number of verification depths");
        require_count_within(j.VERIFICATION_COUNT, 0, MAX_TZ_CURVES, in_,
                             "verification depths (the t-z curves that the load-transfer computation holds)");
        for (int k = 1; k <= j.VERIFICATION_COUNT; ++k)
            read({j.VERIFICATION_DEPTHS(k)}, "verification depth " + std::to_string(k));
    }

    void read_loading() {
        PileOptions& o = m_.PILE_OPTIONS;
        read({o.LOADING_TYPE, o.TENSION_FACTOR}, "the loading (loading type, reduction factor for tension)");
        const char* read_name = "the loading";
        require_code(in_, item_field("a loading type", 1, read_name), o.LOADING_TYPE, COMPRESSION, TENSION,
                     "0 compression, 1 tension");
        require_from_to(in_, item_field("a reduction factor for tension", 2, read_name), o.TENSION_FACTOR, 0, 1);
    }

    void read_clay_and_plug_options() {
        PileOptions& o = m_.PILE_OPTIONS;
        read({o.CLAY_DRAINED, o.PLUG_CONDITION, o.LONG_PILE_OPTION}, "the clay, plug and long-pile options");
        require_code(in_, item_field("a plug condition", 2, "the clay, plug and long-pile options"), o.PLUG_CONDITION, 0,
                     UNPLUGGED, "0 computed, 1 plugged, 2 unplugged");
    }

    // A cross-section that varies along the pile needs two rows at least,
    // each with an area, at depths that never decrease: two rows at one depth
    // make a step in the section. Rows 1 and 2 lie apart, as the line through
    // them carries the stiffness above row 2, up to the pile head.
    void read_sections() {
        JobData& j = m_.JOB_DATA;
        read({j.SECTION_COUNT, j.SECTION_MODE}, "the section table size (number of sections, section mode)");
        require_count_within(j.SECTION_COUNT, 0, MAX_SECTIONS, in_, "sections");
        if (j.SECTION_MODE < 0)
            reject(in_,
                   item_field("a section mode", 2, "the section table size").text() +
                       " of 0 (area from the diameters), 1 (one area) or 2 and more (areas along the pile)",
                   std::to_string(j.SECTION_MODE));
        const bool along_pile = j.SECTION_MODE >= 2;
        if (along_pile) require_count_within(j.SECTION_COUNT, 2, MAX_SECTIONS, in_, "sections along the pile");
        for (int k = 1; k <= j.SECTION_COUNT; ++k) {
            read({j.SECTION_DEPTH(k), j.SECTION_AREA(k)}, "section row " + std::to_string(k) + " (depth, cross-section area)");
            if (along_pile) check_section_row(k);
        }
    }

    void check_section_row(int k) {
        const JobData& j = m_.JOB_DATA;
        const Field depth = row_field("a depth", "section row", k);
        const char* above = ", the depth of the row above";
        if (k == 1)
            require_at_least(in_, depth, j.SECTION_DEPTH(k), 0);
        else if (k == 2)
            require_greater_than(in_, depth, j.SECTION_DEPTH(k), j.SECTION_DEPTH(k - 1), above);
        else
            require_at_least(in_, depth, j.SECTION_DEPTH(k), j.SECTION_DEPTH(k - 1), above);
        require_greater_than(in_, row_field("a cross-section area", "section row", k), j.SECTION_AREA(k), 0);
        if (k == 2) require_area_at_the_head();
    }

    // Above the first row the areas follow the line through the first two
    // rows up to the pile head, and the axial stiffness with them: that line
    // must stay above 0.
    void require_area_at_the_head() {
        const JobData& j = m_.JOB_DATA;
        const double first = j.SECTION_AREA(1);
        const double at_head =
            first - (j.SECTION_AREA(2) - first) * j.SECTION_DEPTH(1) / (j.SECTION_DEPTH(2) - j.SECTION_DEPTH(1));
        if (!(at_head > 0))
            reject(in_,
                   "cross-section areas of section rows 1 and 2 whose line, extended from row 1 up to the pile head, "
                   "stays above 0",
                   SHOWN_NUMBER(at_head) + " at the head");
    }

    void read_critical_depth() {
        CptTable& c = m_.CPT_TABLE;
        read({c.CRITICAL_DEPTH_OPTION, c.CRITICAL_DEPTH}, "the critical depth (option, depth)");
        const char* read_name = "the critical depth";
        require_code(in_, item_field("a critical depth option", 1, read_name), c.CRITICAL_DEPTH_OPTION, 0, 2,
                     "0 by density, 1 at the stress threshold, 2 at the given depth");
        if (c.CRITICAL_DEPTH_OPTION == 2)
            require_at_least(in_, item_field("a critical depth", 2, read_name), c.CRITICAL_DEPTH, 0);
    }

    AnalysisModel& m_;
    RecordSource& in_;
    int units_record_ = 0;
    int profile_depth_record_ = 0;
};

// The cone points go down from the ground, each with a cone resistance.
void read_cone_points(CptTable& cpt, RecordSource& in) {
    int unused = 0;
    require_read(READ_FREE_VALUES(in, {unused, cpt.CPT_COUNT},
                                  "the cone data header (an unused integer, number of cone points)"));
    require_count_within(cpt.CPT_COUNT, 0, MAX_CPT_POINTS, in, "cone points");
    for (int p = 1; p <= cpt.CPT_COUNT; ++p) {
        read_values(in, {cpt.CPT_DEPTH(p), cpt.CPT_QC(p)}, "cone point " + std::to_string(p) + " (depth, cone resistance)");
        const Field depth = row_field("a depth", "cone point", p);
        if (p == 1)
            require_at_least(in, depth, cpt.CPT_DEPTH(p), 0);
        else if (!(std::isfinite(cpt.CPT_DEPTH(p)) && cpt.CPT_DEPTH(p) >= cpt.CPT_DEPTH(p - 1)))
            reject(in,
                   depth.text() + " of at least the depth " + SHOWN_NUMBER(cpt.CPT_DEPTH(p - 1)) + " of cone point " +
                       std::to_string(p - 1) + ": the cone points never go up",
                   SHOWN_NUMBER(cpt.CPT_DEPTH(p)));
        require_at_least(in, row_field("a cone resistance", "cone point", p), cpt.CPT_QC(p), 0);
    }
}

// The vertical embedded length plus two outside diameters, with the total
// length and the batter still as read.
double required_soil_depth(const AnalysisModel& m) {
    const double diameter_per_length = is_english(m) ? 12.0 : 1000.0;
    return std::cos(degrees_to_radians(m.PILE_OPTIONS.BATTER_ANGLE)) *
               (m.PILE_DATA.EMBEDDED_LENGTH - m.JOB_DATA.STICKUP_LENGTH) +
           2.0 * m.PILE_DATA.OUTSIDE_DIAMETER / diameter_per_length;
}

// Messages of the two depth checks and the progress line.
constexpr const char* SOIL_TABLE_MESSAGE = "(/,/,/,TR10,'COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL',' INFORMATION',/,TR10,'WAS PROVIDED AT THE DEPTH ',F10.2,TR1,A3,/,TR10,'PLEASE NOTE THAT SOIL SHOULD EXTEND AT LEAST THE ',/,TR10,' PILE LENGTH PLUS TWO PILE DIAMETERS')";
constexpr const char* PROFILE_DEPTH_MESSAGE = "(/,/,TR10,'COMPUTATION DOES NOT PROCEED BECAUSE THE ','DEEPEST SOIL PROFILE ',F7.2,TR1,A3,/,TR10,'IS LESS THAN PILE ','EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER ',F10.2,TR1,A3)";
constexpr const char* PROGRESS_LINE = "(/,/,TR9,'COMPUTATION IS PROCEEDING........')";

// Writes a stop message on the console and in the report, then stops.
[[noreturn]] void stop_with_message(RunSession& session, std::string_view layout, const LayoutValues& values) {
    WRITE_LAYOUT(session.platform.console, layout, values);
    WRITE_LAYOUT(session.report, layout, values);
    throw AnalysisStop("", StopChannel::AlreadyWritten);
}

// The soil table and the soil profile must both reach the depth the pile
// needs; one that ends there, but for rounding, does.
void check_soil_depths(RunSession& session) {
    AnalysisModel& m = session.model;
    const double required = required_soil_depth(m);
    m.INPUT_VALUES.REQUIRED_SOIL_DEPTH = required;
    const FixedText<3>& length_label = m.UNIT_LABELS.LENGTH_LABEL;
    if (BEYOND_TOLERANCE(required, m.SOIL_PROFILE.ENTRY_DEPTH(m.PILE_OPTIONS.SOIL_ENTRY_COUNT)))
        stop_with_message(session, SOIL_TABLE_MESSAGE, {required, length_label});
    if (BEYOND_TOLERANCE(required, m.PILE_OPTIONS.PROFILE_DEPTH))
        stop_with_message(session, PROFILE_DEPTH_MESSAGE,
                          {m.PILE_OPTIONS.PROFILE_DEPTH, length_label, required, length_label});
}

}  // namespace

void READ_INPUT_FILES(RunSession& session) {
    AnalysisModel& m = session.model;
    const std::string input_name = file_name(m.RUN_FILES.INPUT_FILE_NAME);
    FileStream input = open_input_file(input_name, "input data file");
    session.plot = create_plot_file(session, input);
    const std::string cone_name = file_name(m.RUN_FILES.CPT_FILE_NAME);
    FileStream cone = open_input_file(cone_name, "cone-penetration data file");

    RecordSource input_records(input, input_name);
    InputDataReader input_reader(m, input_records);
    input_reader.read_all();
    input.close();
    SET_UNIT_LABELS(m);
    RecordSource cone_records(cone, cone_name);
    read_cone_points(m.CPT_TABLE, cone_records);
    cone.close();
    check_soil_depths(session);
    input_reader.require_sublayers_below_tip_zone();
    WRITE_LAYOUT(session.platform.console, PROGRESS_LINE);
}

void DERIVE_EMBEDDED_LENGTH(AnalysisModel& m) {
    m.PILE_DATA.EMBEDDED_LENGTH = m.PILE_DATA.EMBEDDED_LENGTH - m.JOB_DATA.STICKUP_LENGTH;
}

bool NONCIRCULAR_SECTION(const AnalysisModel& m) {
    const int type = m.CPT_TABLE.PILE_TYPE;
    return type == H_PILE || (type == PRECAST_CONCRETE_PILE && m.INPUT_VALUES.PILE_PERIMETER > 0.0);
}

bool CIRCULAR_CONCRETE_SECTION(const AnalysisModel& m) {
    return m.CPT_TABLE.PILE_TYPE == PRECAST_CONCRETE_PILE && m.INPUT_VALUES.PILE_PERIMETER == 0.0;
}

void DERIVE_BATTER_RADIANS(AnalysisModel& m) {
    m.PILE_OPTIONS.BATTER_ANGLE = degrees_to_radians(m.PILE_OPTIONS.BATTER_ANGLE);
}

// A noncircular section keeps the tip area as read; a pipe or a circular
// concrete pile is the annulus; any other pile is solid. Computed areas are
// in square inches, or from square millimetres to square metres in SI.
void DERIVE_SECTION_AREA(AnalysisModel& m) {
    if (m.JOB_DATA.SECTION_MODE != 0) return;
    const double od = m.INPUT_VALUES.OUTSIDE_DIAMETER_AS_READ;
    const double id = m.SOIL_PROFILE.INSIDE_DIAMETER;
    double& area = m.JOB_DATA.SECTION_AREA_OVERRIDE;
    if (NONCIRCULAR_SECTION(m)) {
        area = m.INPUT_VALUES.TIP_AREA_AS_READ;
        return;
    }
    if (m.CPT_TABLE.PILE_TYPE == STEEL_PIPE_PILE || CIRCULAR_CONCRETE_SECTION(m))
        area = f32(0.7854f) * (od * od - id * id);
    else
        area = f32(0.7854f) * od * od;
    if (!is_english(m)) area = area / 1000.0 / 1000.0;
}

}  // namespace quvar
