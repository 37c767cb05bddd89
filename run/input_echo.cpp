// The INPUT INFORMATION section of the report: the input written back as the
// computation will use it, with the values the system assumes for empty input
// marked. On the way the echo completes the three pile fields that change
// meaning from here on: the cross-section area (section mode 0), the embedded
// length and the batter angle in radians.
#include <array>
#include <string_view>

#include "../capacity/capacity_methods.h"
#include "analysis_run.h"

namespace quvar {
namespace {


// Indexed by method number - 1.
constexpr std::array<std::string_view, METHOD_COUNT> METHOD_LINES = {{
    "(TR10,'- FHWA (Federal Highway Administration)')",
    "(TR10,'- USACE (U.S. Army Corps of Engineers)')",
    "(TR10,'- Revised Lambda')",
    "(TR10,'- API RP 2A (American Petroleum Institute)')",
    "(TR10,'- Load-transfer Units specified by User')",
    "(TR10,'- NGI (Norwegian Geotechnical Institute)')",
    "(TR10,'- ICP/MTD (Imperial College of London)')",
    "(TR10,'- FUGRO (Offshore Driven Piles in Sand)')",
    "(TR10,'- UWA (University of Western Australia)')",
}};

// One line here takes a number and a unit label, except the batter angle, whose DEG is part of the
// text. That makes 13 values, and write_noncircular_properties has to list them in exactly this
// order, since the layout pairs them by position alone.
constexpr std::string_view NONCIRCULAR_PROPERTIES =
    "(TR10,'- TOTAL PILE LENGTH, TL     =',F10.2,TR1,A3,/,TR10,'- BATTER ANGLE              =',F10.2,TR1,'DEG',/,TR10,'- PILE STICKUP LENGTH, PSL  =',F10.2,TR1,A3,/,TR10,'- ZERO FRICTION LENGTH, ZFL =',F10.2,TR1,A3,/,TR10,'- PERIMETER OF PILE         =',F10.2,TR1,A3,/,TR10,'- TIP AREA OF PILE          =',F10.2,TR1,A3,/,TR10,'- INCREMENT OF PILE LENGTH',/,TR10,'  USED IN COMPUTATION       =',F10.2,TR1,A3)";
// Takes 13 values. The batter angle again brings no label of its own, so the stickup length
// follows it directly in the value list. A line added or moved here needs the same change in
// write_circular_properties_with_id.
constexpr std::string_view CIRCULAR_PROPERTIES_WITH_ID =
    "(TR10,'- OUTSIDE DIAMETER, OD      =',F10.2,TR1,A3,/,TR10,'- INTERNAL DIAMETER, ID     =',F10.2,TR1,A3,/,TR10,'- TOTAL PILE LENGTH, TL     =',F10.2,TR1,A3,/,TR10,'- BATTER ANGLE              =',F10.2,TR1,'DEG',/,TR10,'- PILE STICKUP LENGTH, PSL  =',F10.2,TR1,A3,/,TR10,'- ZERO FRICTION LENGTH, ZFL =',F10.2,TR1,A3,/,TR10,'- INCREMENT OF PILE LENGTH',/,TR10,'  USED IN COMPUTATION       =',F10.2,TR1,A3)";
// The same block without the internal diameter line, so two values fewer: 11 instead of 13.
constexpr std::string_view CIRCULAR_PROPERTIES =
    "(TR10,'- OUTSIDE DIAMETER, OD      =',F10.2,TR1,A3,/,TR10,'- TOTAL PILE LENGTH, TL     =',F10.2,TR1,A3,/,TR10,'- BATTER ANGLE              =',F10.2,TR1,'DEG',/,TR10,'- PILE STICKUP LENGTH, PSL  =',F10.2,TR1,A3,/,TR10,'- ZERO FRICTION LENGTH, ZFL =',F10.2,TR1,A3,/,TR10,'- INCREMENT OF PILE LENGTH',/,TR10,'  USED IN COMPUTATION       =',F10.2,TR1,A3)";


// Steel stresses of the modulus are given in psi, SI moduli in kPa.
const char* modulus_label(const AnalysisModel& m) { return is_english(m) ? "PSI" : "KPA"; }

// The 21 stars match the width of the middle line: 17 characters of title plus a star and a blank
// on either side. A changed title needs a new count in both star rows.
void write_section_box(std::ostream& report) {
    WRITE_LAYOUT(report, "(/,/,/,'1',/,TR10,21('*'),/,TR10,'* INPUT INFORMATION *',/,TR10,21('*'))");
}

void write_job_texts(const AnalysisModel& m, std::ostream& report) {
    const JobData& job = m.JOB_DATA;
    WRITE_LAYOUT(report, "(/,/,/,TR10,A70,/,/,TR10,'DESIGNER   : ',A60,/,/,TR10,'JOB NUMBER : ',A60)",
                 {job.JOB_TITLE, job.DESIGNER, job.JOB_NUMBER});
}

// The line of a method number; none for a number outside 1 to 9.
void write_method_line(int method_number, std::ostream& report) {
    // The range test protects the table index: method 1 reads element 0 and method 9 element 8.
    // The loop in write_capacity_methods stays in range by itself, so the test matters for
    // LOAD_TRANSFER_METHOD, which is passed on as it stands in the model.
    if (method_number >= 1 && method_number <= METHOD_COUNT) WRITE_LAYOUT(report, METHOD_LINES[method_number - 1]);
}

void write_load_transfer_method(const AnalysisModel& m, std::ostream& report) {
    WRITE_LAYOUT(report, "(/,/,TR10,'METHOD FOR UNIT LOAD TRANSFERS : ',/)");
    write_method_line(m.PILE_OPTIONS.LOAD_TRANSFER_METHOD, report);
    // Only an option of exactly 1 is reported as reduced; every other value gives the unfactored
    // line.
    if (m.METHOD_RESULTS.REDUCED_RESISTANCE_OPTION == 1)
        WRITE_LAYOUT(report, "(TR10,'  Reduced Unit Side Friction and ','Unit Side Resistance are used.')");
    else
        WRITE_LAYOUT(report, "(TR10,'  Unfactored Unit Side Friction and ','Unit Side Resistance are used.')");
}

// Called for the USACE method only. An option outside 0 to 2 prints nothing, so the method line
// then stands without a critical depth note.
void write_critical_depth_option(const AnalysisModel& m, std::ostream& report) {
    switch (m.CPT_TABLE.CRITICAL_DEPTH_OPTION) {
    case 0:
        WRITE_LAYOUT(report,
                     "(TR10,'  # Critical Depth Method for Sand:',/,TR10,'    10 to 20 Pile Diameter based on the Density')");
        break;
    case 1:
        WRITE_LAYOUT(report,
                     "(TR10,'  # Critical Depth Method for Sand:',/,TR10,'    At Effective Stress Reaching 3,500 psf (185 kPa)')");
        break;
    case 2:
        // The one case that needs values: the depth comes from the model with its length unit,
        // while the other two rules are fully spelled out in their text.
        WRITE_LAYOUT(report,
                     "(TR10,'  # Critical Depth Method for Sand:',/,TR10,'    At User-Specified Critical Depth =',F10.2,TR1,A3)",
                     {m.CPT_TABLE.CRITICAL_DEPTH, m.UNIT_LABELS.LENGTH_LABEL});
        break;
    default:
        break;
    }
}

void write_usace_options(const AnalysisModel& m, std::ostream& report) {
    write_critical_depth_option(m, report);
    if (m.PILE_OPTIONS.LONG_PILE_OPTION == 1) WRITE_LAYOUT(report, "(TR10,'  Use Long Pile Option')");
}

// A flag of 1 means drained; any other value, not just 0, is reported as undrained.
void write_icp_options(const AnalysisModel& m, std::ostream& report) {
    if (m.PILE_OPTIONS.CLAY_DRAINED == 1)
        WRITE_LAYOUT(report, "(TR10,'  # Use Drained Condition for Clay')");
    else
        WRITE_LAYOUT(report, "(TR10,'  # Use Undrained Condition for Clay')");
}

// Every selected method with its options; the cone methods by their flags
// alone, whether or not cone data are switched on.
void write_capacity_methods(const AnalysisModel& m, std::ostream& report) {
    WRITE_LAYOUT(report, "(/,/,/,TR10,'COMPUTATION METHOD(S) FOR PILE CAPACITY : ',/)");
    // The report lists the methods by ascending number, whatever order the user chose them in.
    for (int method = 1; method <= METHOD_COUNT; ++method) {
        // A flag counts as set only when it equals 1. The tests on API_METHOD further down use the
        // same rule, so a flag with another nonzero value would be treated as not selected
        // throughout the echo.
        if (m.METHOD_CONTROL.METHOD_FLAGS(method) != 1) continue;
        write_method_line(method, report);
        // The option lines have no heading that names their method, so they must follow its line
        // at once, before the loop reaches the next method.
        if (method == USACE_METHOD) write_usace_options(m, report);
        if (method == ICP_METHOD) write_icp_options(m, report);
    }
}

void write_loading(const AnalysisModel& m, std::ostream& report) {
    // Tension is the special case: any loading type other than TENSION is reported as compression,
    // and the function ends there without a reduction factor.
    if (m.PILE_OPTIONS.LOADING_TYPE != TENSION) {
        WRITE_LAYOUT(report, "(/,/,TR10,'TYPE OF LOADING : ',/,TR10,'- COMPRESSION  ')");
        return;
    }
    WRITE_LAYOUT(report, "(/,/,TR10,'TYPE OF LOADING : ',/,TR10,'- TENSION  ')");
    // The reduction factor is shown only when the API method is among the selected ones; a tension
    // run without it prints just the loading type.
    if (m.METHOD_CONTROL.METHOD_FLAGS(API_METHOD) == 1)
        WRITE_LAYOUT(report, "(TR10,'  REDUCTION FACTOR FOR TENSION LOADING =',F10.2)", {m.PILE_OPTIONS.TENSION_FACTOR});
}

// Two separate tests rather than an else: a value other than 0 or 1 prints no end condition.
void write_open_or_closed_end(const AnalysisModel& m, std::ostream& report) {
    if (m.METHOD_CONTROL.CLOSED_END == 0) WRITE_LAYOUT(report, "(TR10,'- Open-Ended Pile')");
    if (m.METHOD_CONTROL.CLOSED_END == 1) WRITE_LAYOUT(report, "(TR10,'- Close-Ended Pile')");
}

// The lines of the pile type; none for a type outside 1 to 7.
void write_pile_type_lines(const AnalysisModel& m, std::ostream& report) {
    // The type number decides the text alone here; write_pile_properties tests the same field
    // again to choose the geometry block.
    switch (m.CPT_TABLE.PILE_TYPE) {
    case 1:
        WRITE_LAYOUT(report, "(TR10,'Steel pipe pile or ','non-tapered portion of monotube pile')");
        write_open_or_closed_end(m, report);
        break;
    case 2:
        WRITE_LAYOUT(report, "(TR10,'Timber pile')");
        break;
    case 3:
        // Type 3 covers both round and angular concrete piles. Only the round form gets an open or
        // closed end line, in step with write_pile_properties, where CLOSED_END also decides
        // whether the plug lines appear.
        if (CIRCULAR_CONCRETE_SECTION(m)) {
            WRITE_LAYOUT(report, "(TR10,'Precast concrete pile (Circular/Tubular)')");
            write_open_or_closed_end(m, report);
        } else {
            WRITE_LAYOUT(report, "(TR10,'Precast concrete pile ','(Square/Rectangular/Orthogonal)')");
        }
        break;
    case 4:
        WRITE_LAYOUT(report, "(TR10,'Raymond step-taper pile')");
        break;
    case 5:
        WRITE_LAYOUT(report, "(TR10,'Raymond Uniform taper pile')");
        break;
    case 6:
        WRITE_LAYOUT(report, "(TR10,'H-Pile/Steel Pile')");
        break;
    case 7:
        WRITE_LAYOUT(report, "(TR10,'Tapered portion of Monotube pile')");
        break;
    default:
        break;
    }
}

// The types whose text above names a taper, and timber. Type 1 is left out because it stands for
// the non-tapered portion of a monotube pile, while type 7 is the tapered portion.
bool is_tapered(int pile_type) { return pile_type == 2 || pile_type == 4 || pile_type == 5 || pile_type == 7; }

// The taper angle matters to the API method only.
void write_pile_type(const AnalysisModel& m, std::ostream& report) {
    WRITE_LAYOUT(report, "(/,/,TR10,'PILE TYPE : ',/)");
    write_pile_type_lines(m, report);
    const CptTable& cpt = m.CPT_TABLE;
    // All three conditions must hold. A tapered type with an angle of 0 prints no angle line, so
    // its absence does not mean that the pile type is untapered.
    if (m.METHOD_CONTROL.METHOD_FLAGS(API_METHOD) == 1 && is_tapered(cpt.PILE_TYPE) && cpt.TAPER_ANGLE > 0.0)
        WRITE_LAYOUT(report, "(TR10,'Angle of taper for a tapered pile  (degrees) =',F10.2)", {cpt.TAPER_ANGLE});
}

// Takes the model as non-const because section mode 0 fills in the area during the echo. The later
// computation relies on that value, so this call does more than print.
void write_cross_section(AnalysisModel& m, std::ostream& report) {
    JobData& job = m.JOB_DATA;
    const UnitLabels& labels = m.UNIT_LABELS;
    // Modes below 2 describe one area for the whole pile; from 2 upward the area varies along the
    // length and is printed as a table.
    if (job.SECTION_MODE < 2) {
        // Must come before the write below, which prints SECTION_AREA_OVERRIDE. Mode 0 has the
        // area derived from the section first, whereas mode 1 prints the area as it was given.
        if (job.SECTION_MODE == 0) DERIVE_SECTION_AREA(m);
        WRITE_LAYOUT(report, "(TR10,'- CROSS SECTION AREA        =',F10.2,TR1,A3)",
                     {job.SECTION_AREA_OVERRIDE, labels.AREA_LABEL});
        return;
    }
    WRITE_LAYOUT(report, "(TR10,'- CROSS SECTION AREA ALONG PILE LENGTH',/,TR10,' DIST.,',A3,TR10,' AREA,',A3)",
                 {labels.LENGTH_LABEL, labels.AREA_LABEL});
    // Entries are numbered from 1, and SECTION_COUNT bounds the rows. A count of 0 leaves only the
    // table heading.
    for (int j = 1; j <= job.SECTION_COUNT; ++j)
        WRITE_LAYOUT(report, "(TR10,F10.2,TR10,F10.2)", {job.SECTION_DEPTH(j), job.SECTION_AREA(j)});
}

void write_axial_stiffness(AnalysisModel& m, std::ostream& report) {
    WRITE_LAYOUT(report, "(/,/,TR10,'DATA FOR AXIAL STIFFNESS : ',/)");
    // The exponent form keeps large moduli inside ten characters: 29000000 appears as 0.290E+08.
    WRITE_LAYOUT(report, "(TR10,'- MODULUS OF ELASTICITY     =',E10.3,TR1,A3)",
                 {m.PILE_OPTIONS.PILE_MODULUS, modulus_label(m)});
    write_cross_section(m, report);
}

// The total length is passed in because the model no longer holds it: by now
// PILE_DATA.EMBEDDED_LENGTH has been replaced by the embedded length.
void write_noncircular_properties(const AnalysisModel& m, double total_length, std::ostream& report) {
    const UnitLabels& labels = m.UNIT_LABELS;
    WRITE_LAYOUT(report, "(/,/,TR10,'NONCIRCULAR PILE PROPERTIES : ',/)");
    WRITE_LAYOUT(report, NONCIRCULAR_PROPERTIES,
                 {total_length, labels.LENGTH_LABEL, m.PILE_OPTIONS.BATTER_ANGLE, m.JOB_DATA.STICKUP_LENGTH,
                  labels.LENGTH_LABEL, m.PILE_DATA.ZERO_FRICTION_LENGTH, labels.LENGTH_LABEL,
                  m.INPUT_VALUES.PILE_PERIMETER, labels.SMALL_LENGTH_LABEL, m.INPUT_VALUES.TIP_AREA_AS_READ,
                  labels.AREA_LABEL, m.PILE_DATA.LENGTH_INCREMENT, labels.LENGTH_LABEL});
}

// Diameters carry the small length unit, and the pile, stickup, friction-free and increment
// lengths the normal one. The labels must follow their values in the list, or a diameter would be
// printed with the wrong unit.
void write_circular_properties_with_id(const AnalysisModel& m, double total_length, std::ostream& report) {
    const UnitLabels& labels = m.UNIT_LABELS;
    WRITE_LAYOUT(report, CIRCULAR_PROPERTIES_WITH_ID,
                 {m.INPUT_VALUES.OUTSIDE_DIAMETER_AS_READ, labels.SMALL_LENGTH_LABEL, m.SOIL_PROFILE.INSIDE_DIAMETER,
                  labels.SMALL_LENGTH_LABEL, total_length, labels.LENGTH_LABEL, m.PILE_OPTIONS.BATTER_ANGLE,
                  m.JOB_DATA.STICKUP_LENGTH, labels.LENGTH_LABEL, m.PILE_DATA.ZERO_FRICTION_LENGTH,
                  labels.LENGTH_LABEL, m.PILE_DATA.LENGTH_INCREMENT, labels.LENGTH_LABEL});
}

void write_circular_properties(const AnalysisModel& m, double total_length, std::ostream& report) {
    const UnitLabels& labels = m.UNIT_LABELS;
    WRITE_LAYOUT(report, CIRCULAR_PROPERTIES,
                 {m.INPUT_VALUES.OUTSIDE_DIAMETER_AS_READ, labels.SMALL_LENGTH_LABEL, total_length, labels.LENGTH_LABEL,
                  m.PILE_OPTIONS.BATTER_ANGLE, m.JOB_DATA.STICKUP_LENGTH, labels.LENGTH_LABEL,
                  m.PILE_DATA.ZERO_FRICTION_LENGTH, labels.LENGTH_LABEL, m.PILE_DATA.LENGTH_INCREMENT,
                  labels.LENGTH_LABEL});
}

// The enhanced end section, shown when it is not the whole embedded pile.
void write_end_section(const AnalysisModel& m, std::ostream& report) {
    const PileData& pile = m.PILE_DATA;
    // An exact comparison without tolerance. It needs the embedded length, not the total one, so
    // DERIVE_EMBEDDED_LENGTH has to run first; otherwise a pile with a stickup could show an end
    // section that is really its whole embedded part.
    if (pile.END_SECTION_LENGTH == pile.EMBEDDED_LENGTH) return;
    WRITE_LAYOUT(report,
                 "(TR10,'- LENGTH OF ENHANCED ',/,TR10,'  END SECTION               =',F10.2,TR1,A3,/,TR10,'- INTERNAL DIAMETER OF ',/,TR10,'  ENHANCED END SECTION      =',F10.2,TR1,A3)",
                 {pile.END_SECTION_LENGTH, m.UNIT_LABELS.LENGTH_LABEL, pile.END_SECTION_ID,
                  m.UNIT_LABELS.SMALL_LENGTH_LABEL});
}

void write_plug_condition(const AnalysisModel& m, std::ostream& report) {
    // Condition 0 leaves the plug to the program, 1 and 2 fix it as plugged or unplugged. Any
    // other value prints no heading either, as the heading is part of each text.
    switch (m.PILE_OPTIONS.PLUG_CONDITION) {
    case 0:
        WRITE_LAYOUT(report, "(/,/,TR10,'PLUGGED/UNPLUGGED CONDITIONS : ',/,TR10,'Internal Pile Plug Calculated by Program')");
        break;
    case 1:
        WRITE_LAYOUT(report, "(/,/,TR10,'PLUGGED/UNPLUGGED CONDITIONS : ',/,TR10,'Plugged for open-ended pile')");
        break;
    case 2:
        WRITE_LAYOUT(report, "(/,/,TR10,'PLUGGED/UNPLUGGED CONDITIONS : ',/,TR10,'Unplugged for open-ended pile')");
        break;
    default:
        break;
    }
}

void write_end_section_and_plug(const AnalysisModel& m, std::ostream& report) {
    write_end_section(m, report);
    write_plug_condition(m, report);
}

// The geometry block; the total length is the one read, the embedded length
// already derived from it decides whether the end section is shown.
void write_pile_properties(const AnalysisModel& m, double total_length, std::ostream& report) {
    // Noncircular sections are settled first, so the branches below deal with round piles only.
    if (NONCIRCULAR_SECTION(m)) {
        write_noncircular_properties(m, total_length, report);
        return;
    }
    WRITE_LAYOUT(report, "(/,/,TR10,'CIRCULAR PILE PROPERTIES : ',/)");
    // A steel pipe pile gets the end section and plug lines whatever its CLOSED_END value.
    if (m.CPT_TABLE.PILE_TYPE == STEEL_PIPE_PILE) {
        write_circular_properties_with_id(m, total_length, report);
        write_end_section_and_plug(m, report);
    } else if (CIRCULAR_CONCRETE_SECTION(m)) {
        write_circular_properties_with_id(m, total_length, report);
        // A round concrete pile gets these lines only when it is open-ended, unlike the steel pipe
        // above.
        if (m.METHOD_CONTROL.CLOSED_END == 0) write_end_section_and_plug(m, report);
    } else {
        // The remaining round piles are shown without an internal diameter, end section or plug.
        write_circular_properties(m, total_length, report);
    }
}

// A soil type other than sand, clay or silt has no name in the table.
const char* soil_name(double soil_type) {
    // The type is stored as a double but holds a whole-number code, so exact comparison is
    // intended. Each name, the blank one included, has four characters to fill the A4 column of
    // the row.
    if (soil_type == 1.0) return "SAND";
    if (soil_type == 2.0) return "CLAY";
    if (soil_type == 3.0) return "SILT";
    return "    ";
}

// Whether some row gives a lateral earth pressure coefficient, or a
// bearing-capacity factor, of exactly 0: the program then assumes the value.
bool some_row_has_zero(const AnalysisModel& m, SoilColumn column) {
    // The comparison is exact, so a tiny nonzero value counts as given. With no soil rows the
    // answer is false and no note is printed.
    for (int i = 1; i <= m.PILE_OPTIONS.SOIL_ENTRY_COUNT; ++i)
        if (m.SOIL_PROFILE.PROPERTIES(i, column) == 0.0) return true;
    return false;
}

void write_soil_heading(const AnalysisModel& m, std::ostream& report) {
    WRITE_LAYOUT(report,
                 "(/,/,/,TR10,'SOIL INFORMATIONS :',/,/,TR10,'                                                     ',/,/,TR10,'                  LATERAL    EFFECTIVE    FRICTION   BEARING',/,TR10,'          SOIL    EARTH      UNIT         ANGLE      CAPACITY',/,TR10,' DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR',/,TR10,TR2,A3,TR24,A7)",
                 {m.UNIT_LABELS.LENGTH_LABEL, m.UNIT_LABELS.UNIT_WEIGHT_LABEL});
}

// A K of 0 is shown as the assumed 0.8, an Nq of 0 as the API factor for a
// soil-pile friction angle 5 degrees below the friction angle; each is marked.
void write_soil_row(AnalysisModel& m, int i, std::ostream& report) {
    SoilProfile& soil = m.SOIL_PROFILE;
    const char* name = soil_name(soil.ENTRY_SOIL_TYPE(i));
    const bool k_assumed = soil.ENTRY_K(i) == 0.0;
    const bool nq_estimated = soil.ENTRY_NQ(i) == 0.0;
    // A row with both values given has no marks and uses the plain layout. The marked layout keeps
    // the columns aligned: its A2 and F11.2 together take the 13 characters of the F13.2 used here
    // for the unit weight.
    if (!k_assumed && !nq_estimated) {
        WRITE_LAYOUT(report, "(TR10,F7.2,TR3,A4,F10.2,F13.2,F13.2,F10.2)",
                     {soil.ENTRY_DEPTH(i), name, soil.ENTRY_K(i), soil.ENTRY_UNIT_WEIGHT(i), soil.ENTRY_PHI(i),
                      soil.ENTRY_NQ(i)});
        return;
    }
    // The substitutes live in local variables only. The soil row keeps its 0, so code that runs
    // after the echo still sees that the value was not given.
    const double shown_k = k_assumed ? f32(0.8f) : soil.ENTRY_K(i);
    // For a friction angle of 35 degrees, the factor is looked up for 30.
    const double shown_nq = nq_estimated ? API_NQ_FACTOR(soil.ENTRY_PHI(i) - 5.0) : soil.ENTRY_NQ(i);
    WRITE_LAYOUT(report, "(TR10,F7.2,TR3,A4,F10.2,A2,F11.2,F13.2,F10.2,A2)",
                 {soil.ENTRY_DEPTH(i), name, shown_k, k_assumed ? "* " : "  ", soil.ENTRY_UNIT_WEIGHT(i),
                  soil.ENTRY_PHI(i), shown_nq, nq_estimated ? "**" : "  "});
}

void write_soil_notes(bool k_assumed, bool nq_estimated, std::ostream& report) {
    // Returns before anything is written, so a table without marks has no extra output after its
    // last row.
    if (!k_assumed && !nq_estimated) return;
    WRITE_FREE_INTEGERS(report);
    if (k_assumed) WRITE_LAYOUT(report, "(TR10,'*  VALUE ASSUMED BY THE PROGRAM ')");
    if (nq_estimated)
        WRITE_LAYOUT(report, "(TR10,'** VALUE ESTIMATED BY THE PROGRAM ','BASED ON FRICTION ANGLE')");
}

// The depths as read, before the soil profile is regularised.
void write_soil_table(AnalysisModel& m, std::ostream& report) {
    // Both answers cover the whole table, because the notes appear once below it and not beside
    // each marked row.
    const bool k_assumed = some_row_has_zero(m, K_COLUMN);
    const bool nq_estimated = some_row_has_zero(m, NQ_COLUMN);
    write_soil_heading(m, report);
    // Changes the batter angle from degrees to radians. It has to stay behind
    // write_pile_properties, which prints the angle as DEG; moved ahead of it, the report would
    // show radians under that label.
    DERIVE_BATTER_RADIANS(m);
    for (int i = 1; i <= m.PILE_OPTIONS.SOIL_ENTRY_COUNT; ++i) write_soil_row(m, i, report);
    write_soil_notes(k_assumed, nq_estimated, report);
}

// The user unit values and the cone resistance stay in the input's units, psf
// in English; the report shows them in ksf.
double input_stress_shown(const AnalysisModel& m, double value) { return is_english(m) ? value / 1000.0 : value; }

bool some_limit_defaulted(const AnalysisModel& m) {
    const SoilEntryFlags& flags = m.SOIL_ENTRY_FLAGS;
    // One defaulted limit of either kind, in any row, is enough for the footnote under the table.
    for (int i = 1; i <= m.PILE_OPTIONS.SOIL_ENTRY_COUNT; ++i)
        if (flags.DEFAULTED_FMAX_FLAG(i) != 0 || flags.DEFAULTED_QMAX_FLAG(i) != 0) return true;
    return false;
}

// The blank keeps the mark's single character filled, so marked and unmarked rows line up.
const char* defaulted_mark(int flag) { return flag != 0 ? "*" : " "; }

void write_maximum_values_table(AnalysisModel& m, std::ostream& report) {
    const FixedText<3>& stress = m.UNIT_LABELS.STRESS_LABEL;
    // Six unit labels for seven columns: the blow count has no unit, and the wider gap of TR15
    // skips over it.
    WRITE_LAYOUT(report,
                 "(/,/,/,TR10,'MAXIMUM   MAXIMUM   UNDISTURB  REMOLDED ',/,TR10,'UNIT      UNIT      SHEAR      SHEAR     BLOW   UNIT SKIN  ','UNIT END',/,TR10,'FRICTION  BEARING   STRENGTH   STRENGTH  COUNT  FRICTION   B','EARING',/,TR10,TR2,A3,TR7,A3,TR8,A3,TR7,A3,TR15,A3,TR7,A3)",
                 {stress, stress, stress, stress, stress, stress});
    SoilProfile& soil = m.SOIL_PROFILE;
    const SoilEntryFlags& flags = m.SOIL_ENTRY_FLAGS;
    // Only the last two columns go through input_stress_shown; the limits and shear strengths are
    // printed as stored. With English units a user friction of 2500 appears as 2.50, with SI units
    // as 2500.00.
    for (int i = 1; i <= m.PILE_OPTIONS.SOIL_ENTRY_COUNT; ++i)
        WRITE_LAYOUT(report, "(TR9,E9.2,A1,E9.2,A1,F11.2,F10.2,F7.2,F11.2,F10.2)",
                     {soil.ENTRY_FMAX(i), defaulted_mark(flags.DEFAULTED_FMAX_FLAG(i)), soil.ENTRY_QMAX(i),
                      defaulted_mark(flags.DEFAULTED_QMAX_FLAG(i)), soil.ENTRY_SU(i), soil.ENTRY_SU_REMOLDED(i),
                      soil.ENTRY_N_OR_YSR(i), input_stress_shown(m, soil.ENTRY_USER_FRICTION(i)),
                      input_stress_shown(m, soil.ENTRY_USER_BEARING(i))});
    // The 0.10E+08 of the note is 1.0E+07, written in the same E9.2 style as the two limit
    // columns, so a reader can match it with the starred entries.
    if (some_limit_defaulted(m))
        WRITE_LAYOUT(report,
                     "(/,TR10,'* MAXIMUM UNIT FRICTION AND/OR MAXIMUM UNIT BEARING ',/,TR10,'  WERE SET TO BE 0.10E+08 BECAUSE THE USER DOES NOT ',/,TR10,'  PLAN TO LIMIT THE COMPUTED DATA.')");
}

// Printed for every run, with no switch. The factors have no unit, so the depth label is the only
// value the heading takes.
void write_lrfd_table(AnalysisModel& m, std::ostream& report) {
    WRITE_LAYOUT(report,
                 "(/,/,/,TR10,'         LRFD FACTOR  LRFD FACTOR    ',/,TR10,'          ON UNIT      ON UNIT       ',/,TR10,' DEPTH    FRICTION     BEARING   ',/,TR10,TR2,A3)",
                 {m.UNIT_LABELS.LENGTH_LABEL});
    SoilProfile& soil = m.SOIL_PROFILE;
    for (int i = 1; i <= m.PILE_OPTIONS.SOIL_ENTRY_COUNT; ++i)
        WRITE_LAYOUT(report, "(TR10,F7.2,TR1,F8.3,TR4,F8.3)",
                     {soil.ENTRY_DEPTH(i), soil.ENTRY_FRICTION_FACTOR(i), soil.ENTRY_BEARING_FACTOR(i)});
}

// Printed whenever the cone-data switch is positive.
void write_cone_data_table(AnalysisModel& m, std::ostream& report) {
    // This switch governs the table alone: write_capacity_methods lists cone methods without
    // looking at it, so a report can name such a method and still have no cone table.
    if (m.INPUT_VALUES.ICPT <= 0) return;
    WRITE_LAYOUT(report,
                 "(/,/,TR10,'                                                     ',/,/,TR10,'        PLASTIC    YIELD      Qc                             ',/,TR10,'         INDEX    STRESS     FROM                            ',/,TR10,' DEPTH     PI      RATIO     CPT                             ',/,TR10,TR2,A3,TR6,'%',TR17,A3)",
                 {m.UNIT_LABELS.LENGTH_LABEL, m.UNIT_LABELS.STRESS_LABEL});
    SoilProfile& soil = m.SOIL_PROFILE;
    // ENTRY_N_OR_YSR is printed here as the yield stress ratio, though the table of maximum values
    // shows the same field as the blow count. The cone resistance is scaled like the user values:
    // 200000 psf becomes 0.200E+03.
    for (int i = 1; i <= m.PILE_OPTIONS.SOIL_ENTRY_COUNT; ++i)
        WRITE_LAYOUT(report, "(TR10,F7.2,TR1,F6.2,TR3,F6.2,TR3,E10.3)",
                     {soil.ENTRY_DEPTH(i), soil.ENTRY_PI(i), soil.ENTRY_N_OR_YSR(i),
                      input_stress_shown(m, soil.ENTRY_QC(i))});
}

// Heads the results that follow the echo, so it has to be the last thing written here. Its 22
// stars fit the 18-character title and its borders.
void write_result_box(std::ostream& report) {
    WRITE_LAYOUT(report, "(/,/,/,'1',/,TR10,22('*'),/,TR10,'* COMPUTATION RESULT *',/,TR10,22('*'))");
}

}  // namespace

// Expects the model as read, with the total pile length still in EMBEDDED_LENGTH and the batter
// angle in degrees. It should run once per analysis: a second call would take the derived values
// for input.
void WRITE_INPUT_ECHO(AnalysisModel& m, std::ostream& report) {
    write_section_box(report);
    write_job_texts(m, report);
    write_load_transfer_method(m, report);
    write_capacity_methods(m, report);
    write_loading(m, report);
    write_pile_type(m, report);
    write_axial_stiffness(m, report);
    // Saves the length before the next call overwrites the field; after that, the total length
    // exists only in this variable.
    const double total_length = m.PILE_DATA.EMBEDDED_LENGTH;
    // Placed between saving the total length and writing the geometry, because that block prints
    // the saved length but compares the end section with the derived one.
    DERIVE_EMBEDDED_LENGTH(m);
    write_pile_properties(m, total_length, report);
    write_soil_table(m, report);
    write_maximum_values_table(m, report);
    write_lrfd_table(m, report);
    write_cone_data_table(m, report);
    write_result_box(report);
}

}  // namespace quvar
