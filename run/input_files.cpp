// Input data and cone-penetration files: the input records read by read with
// their conversions, the soil table with its water table and missing limits,
// the unit labels, the cone points, the two depth checks before anything is
// computed, and the three pile fields completed during the input echo.
#include <cmath>
#include <sstream>
#include <string>

#include "analysis_run.h"

namespace quvar {
namespace {

constexpr int SAND = 1;

bool is_si(const AnalysisModel& m) { return m.PILE_DATA.UNIT_SYSTEM == SI_UNITS; }

std::string file_name(const FixedText<255>& name) { return std::string(name.trimmed()); }

std::string shown(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Stops, naming the file and the record just read, when a value read there
// would size an array beyond its capacity or divide by zero.
void require_usable(bool usable, const RecordSource& in, const std::string& expected, const std::string& found) {
    if (!usable) require_read(ReadError{in.file_name(), in.record_number(), expected, found});
}

void require_count_at_most(int count, int capacity, const RecordSource& in, const std::string& counted) {
    require_usable(count <= capacity, in, "at most " + std::to_string(capacity) + " " + counted,
                   std::to_string(count));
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
        read({m_.PILE_OPTIONS.PROFILE_DEPTH, m_.JOB_DATA.SECTION_AREA_OVERRIDE},
             "the soil profile depth and cross-section area");
        for (int i = 1; i <= m_.PILE_OPTIONS.SOIL_ENTRY_COUNT; ++i) {
            read_soil_row(i);
            prepare_soil_row(i);
        }
        read_verification_depths();
        read({m_.PILE_OPTIONS.LOADING_TYPE, m_.PILE_OPTIONS.TENSION_FACTOR},
             "the loading (loading type, reduction factor for tension)");
        read({m_.PILE_OPTIONS.CLAY_DRAINED, m_.PILE_OPTIONS.PLUG_CONDITION, m_.PILE_OPTIONS.LONG_PILE_OPTION},
             "the clay, plug and long-pile options");
        read_sections();
        read({m_.CPT_TABLE.CRITICAL_DEPTH_OPTION, m_.CPT_TABLE.CRITICAL_DEPTH},
             "the critical depth (option, depth)");
    }

private:
    void read(const ReadTargets& targets, const std::string& what) {
        require_read(READ_FREE_VALUES(in_, targets, what));
    }

    void read_job_texts() {
        require_read(READ_TEXT_FIELD(in_, 72, m_.JOB_DATA.JOB_TITLE, "the title line"));
        require_read(READ_TEXT_FIELD(in_, 72, m_.JOB_DATA.DESIGNER, "the designer line"));
        require_read(READ_TEXT_FIELD(in_, 72, m_.JOB_DATA.JOB_NUMBER, "the job number line"));
    }

    void read_units_and_counts() {
        read({m_.PILE_DATA.UNIT_SYSTEM, m_.PILE_OPTIONS.OUTPUT_INTERVAL, m_.PILE_OPTIONS.SOIL_ENTRY_COUNT,
              m_.METHOD_CONTROL.CLOSED_END},
             "the units and counts (unit system, output interval, number of soil rows, closed end)");
        const int rows = m_.PILE_OPTIONS.SOIL_ENTRY_COUNT;
        require_usable(rows >= 2 && rows <= MAX_SOIL_ROWS, in_,
                       "from 2 to " + std::to_string(MAX_SOIL_ROWS) + " soil rows (a layer is two rows)",
                       std::to_string(rows));
        require_usable(m_.PILE_OPTIONS.OUTPUT_INTERVAL >= 1, in_, "an output interval of at least 1",
                       std::to_string(m_.PILE_OPTIONS.OUTPUT_INTERVAL));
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
        if (v.PILE_PERIMETER > f32(1e-10f)) {
            p.OUTSIDE_DIAMETER = v.PILE_PERIMETER / f32(3.1416f);
            m_.SOIL_PROFILE.INSIDE_DIAMETER = 0.0;
        }
    }

    // Without an enhanced end section, the end section is the whole pile with
    // the pile's own bore.
    void read_end_section() {
        PileData& p = m_.PILE_DATA;
        read({p.END_SECTION_LENGTH, p.END_SECTION_ID, m_.PILE_OPTIONS.BATTER_ANGLE},
             "the end section (length and inside diameter of the enhanced end section, batter angle)");
        if (p.END_SECTION_LENGTH < f32(1e-5f)) {
            p.END_SECTION_ID = m_.SOIL_PROFILE.INSIDE_DIAMETER;
            p.END_SECTION_LENGTH = p.EMBEDDED_LENGTH - f32(1e-7f);
        }
    }

    void read_pile_options() {
        read({m_.PILE_DATA.ZERO_FRICTION_LENGTH, m_.PILE_DATA.LENGTH_INCREMENT, m_.CPT_TABLE.PILE_TYPE,
              m_.CPT_TABLE.TAPER_ANGLE, m_.PILE_OPTIONS.LOAD_TRANSFER_METHOD, m_.INPUT_VALUES.ICPT,
              m_.METHOD_RESULTS.REDUCED_RESISTANCE_OPTION},
             "the pile options (zero-friction length, pile-length increment, pile type, taper angle, "
             "load-transfer method, cone-data switch, reduced side resistance option)");
        require_usable(m_.PILE_DATA.LENGTH_INCREMENT > 0.0, in_, "a pile-length increment greater than 0",
                       shown(m_.PILE_DATA.LENGTH_INCREMENT));
    }

    void read_method_flags() {
        ReadTargets flags;
        for (int k = 1; k <= METHOD_COUNT; ++k) flags.emplace_back(m_.METHOD_CONTROL.METHOD_FLAGS(k));
        read(flags, "the method selection flags (nine methods)");
    }

    void read_soil_row(int i) {
        SoilProfile& s = m_.SOIL_PROFILE;
        ReadTargets top{s.ENTRY_DEPTH(i)};
        for (int column = SOIL_TYPE_COLUMN; column <= NQ_COLUMN; ++column) top.emplace_back(s.PROPERTIES(i, column));
        read(top, "soil row " + std::to_string(i) +
                      " (depth, soil type, earth pressure coefficient, unit weight, friction angle, Nq)");
        ReadTargets rest;
        for (int column = FMAX_COLUMN; column <= SOIL_COLUMN_COUNT; ++column)
            rest.emplace_back(s.PROPERTIES(i, column));
        read(rest, "soil row " + std::to_string(i) + " (columns 6 to 19, maximum unit friction to residual ratio)");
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

    void read_verification_depths() {
        JobData& j = m_.JOB_DATA;
        read({m_.INPUT_VALUES.VERIFICATION_SWITCH}, "the verification switch");
        if (m_.INPUT_VALUES.VERIFICATION_SWITCH != 1) {
            j.VERIFICATION_COUNT = 0;
            return;
        }
        read({j.VERIFICATION_COUNT}, "the number of verification depths");
        require_count_at_most(j.VERIFICATION_COUNT, MAX_VERIFICATION_DEPTHS, in_, "verification depths");
        for (int k = 1; k <= j.VERIFICATION_COUNT; ++k)
            read({j.VERIFICATION_DEPTHS(k)}, "verification depth " + std::to_string(k));
    }

    void read_sections() {
        JobData& j = m_.JOB_DATA;
        read({j.SECTION_COUNT, j.SECTION_MODE}, "the section table size (number of sections, section mode)");
        require_count_at_most(j.SECTION_COUNT, MAX_SECTIONS, in_, "sections");
        for (int k = 1; k <= j.SECTION_COUNT; ++k)
            read({j.SECTION_DEPTH(k), j.SECTION_AREA(k)},
                 "section row " + std::to_string(k) + " (depth, cross-section area)");
    }

    AnalysisModel& m_;
    RecordSource& in_;
};

void read_cone_points(CptTable& cpt, RecordSource& in) {
    int unused = 0;
    require_read(READ_FREE_VALUES(in, {unused, cpt.CPT_COUNT},
                                  "the cone data header (an unused integer, number of cone points)"));
    require_count_at_most(cpt.CPT_COUNT, MAX_CPT_POINTS, in, "cone points");
    for (int p = 1; p <= cpt.CPT_COUNT; ++p)
        require_read(READ_FREE_VALUES(in, {cpt.CPT_DEPTH(p), cpt.CPT_QC(p)},
                                      "cone point " + std::to_string(p) + " (depth, cone resistance)"));
}

double degrees_to_radians(double degrees) { return degrees * f32(3.1415927f) / 180.0; }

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

// The soil table and the soil profile must both reach the depth the pile needs.
void check_soil_depths(RunSession& session) {
    AnalysisModel& m = session.model;
    const double required = required_soil_depth(m);
    m.INPUT_VALUES.REQUIRED_SOIL_DEPTH = required;
    const FixedText<3>& length_label = m.UNIT_LABELS.LENGTH_LABEL;
    if (required > m.SOIL_PROFILE.ENTRY_DEPTH(m.PILE_OPTIONS.SOIL_ENTRY_COUNT)) {
        WRITE_LAYOUT(session.platform.console,
                     SOIL_TABLE_MESSAGE, {required, length_label});
        throw AnalysisStop("", StopChannel::AlreadyWritten);
    }
    if (required > m.PILE_OPTIONS.PROFILE_DEPTH) {
        WRITE_LAYOUT(session.report,
                     PROFILE_DEPTH_MESSAGE, {m.PILE_OPTIONS.PROFILE_DEPTH, length_label, required, length_label});
        throw AnalysisStop("", StopChannel::AlreadyWritten);
    }
    WRITE_LAYOUT(session.platform.console, PROGRESS_LINE);
}

}  // namespace

void READ_INPUT_FILES(RunSession& session) {
    AnalysisModel& m = session.model;
    const std::string input_name = file_name(m.RUN_FILES.INPUT_FILE_NAME);
    std::ifstream input = open_input_file(input_name, "input data file");
    session.plot = create_output_file(file_name(m.RUN_FILES.PLOT_FILE_NAME), "plot output file");
    const std::string cone_name = file_name(m.RUN_FILES.CPT_FILE_NAME);
    std::ifstream cone = open_input_file(cone_name, "cone-penetration data file");

    RecordSource input_records(input, input_name);
    InputDataReader(m, input_records).read_all();
    input.close();
    SET_UNIT_LABELS(m);
    RecordSource cone_records(cone, cone_name);
    read_cone_points(m.CPT_TABLE, cone_records);
    cone.close();
    check_soil_depths(session);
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
