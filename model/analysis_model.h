// The records of one analysis. Every subsystem reads and writes these fields
// directly; arrays are indexed from 1 and have fixed capacities. There is one
// process-wide instance behind the entry point, zero when the library is loaded
// and put back to zero at the start of every analysis; routines take the model
// by reference so that a test can build its own.
#pragma once

#include <new>
#include <type_traits>

#include "fixed_arrays.h"

namespace quvar {

constexpr int MAX_SUBLAYERS = 500;
constexpr int MAX_NODES = 500;
constexpr int MAX_SOIL_ROWS = 80;
constexpr int MAX_CPT_POINTS = 1000;
constexpr int MAX_SECTIONS = 50;
constexpr int MAX_VERIFICATION_DEPTHS = 100;
constexpr int METHOD_COUNT = 9;
constexpr int MAX_TZ_CURVES = 90;

// Widens a short literal of the engineering formulas from single precision, so
// that a constant written as 57.2958 carries the value the method was tuned with.
constexpr double f32(float value) { return value; }

// Depths are compared with a tolerance: a depth summed from increments, or
// taken through a product, a quotient or a change of unit, misses an everyday
// decimal boundary by far less than this, and must fall on the side that the
// decimal value lies on. A stress that decides a depth is compared the same way.
constexpr double DEPTH_TOLERANCE = f32(1e-6f);

// Whether `value` lies beyond `boundary` by more than the tolerance.
constexpr bool BEYOND_TOLERANCE(double value, double boundary) { return value - boundary > DEPTH_TOLERANCE; }

// Unit systems of the input.
constexpr int ENGLISH_UNITS = 1;
constexpr int SI_UNITS = 2;

// Design-method numbers: the selection flags, the result columns, the
// load-transfer method and the report's method list.
constexpr int FHWA_METHOD = 1;
constexpr int USACE_METHOD = 2;
constexpr int LAMBDA_METHOD = 3;
constexpr int API_METHOD = 4;
constexpr int USER_METHOD = 5;
constexpr int NGI_METHOD = 6;
constexpr int ICP_METHOD = 7;
constexpr int FUGRO_METHOD = 8;
constexpr int UWA_METHOD = 9;

// Method codes of the tip-resistance pass and of TIP_FLAGS.
constexpr int FHWA_CODE = 1;
constexpr int USACE_CODE = 2;
constexpr int LAMBDA_CODE = 3;
constexpr int API_CODE = 4;
constexpr int NGI_CODE = 5;
constexpr int ICP_CODE = 6;
constexpr int FUGRO_CODE = 7;
constexpr int UWA_CODE = 8;
constexpr int USER_CODE = 9;

// Pile types of the input.
constexpr int STEEL_PIPE_PILE = 1;
constexpr int TIMBER_PILE = 2;
constexpr int PRECAST_CONCRETE_PILE = 3;
constexpr int STEP_TAPER_PILE = 4;
constexpr int UNIFORM_TAPER_PILE = 5;
constexpr int H_PILE = 6;
constexpr int TAPERED_MONOTUBE_PILE = 7;

// Loading types, plug conditions and tip flags.
constexpr int COMPRESSION = 0;
constexpr int TENSION = 1;
constexpr int PLUGGED = 1;
constexpr int UNPLUGGED = 2;
constexpr int FULL_AREA_TIP = 1;
constexpr int PLUG_GOVERNS_TIP = 2;

// A maximum unit friction or bearing that does not limit, and the depth of a
// water table that was not found.
constexpr double NO_LIMIT = 9999999.0;
constexpr double NO_WATER_TABLE = 99999.0;

using NodeArray = Array1<double, MAX_NODES>;
using SublayerArray = Array1<double, MAX_SUBLAYERS>;
using MethodTable = Array2<double, MAX_NODES, METHOD_COUNT>;

// Pile geometry and run counters.
struct PileData {
    double ZERO_FRICTION_LENGTH = 0;
    double OUTSIDE_DIAMETER = 0;
    double END_SECTION_ID = 0;
    double END_SECTION_LENGTH = 0;
    double EMBEDDED_LENGTH = 0;
    double LENGTH_INCREMENT = 0;
    double TIP_AREA = 0;
    int SUBLAYER_COUNT = 0;
    int PASS_NUMBER = 0;
    int UNIT_SYSTEM = 0;
};

// Options and pile scalars of the input.
struct PileOptions {
    double BATTER_ANGLE = 0;
    double VERTICAL_INCREMENT = 0;
    int LOAD_TRANSFER_METHOD = 0;
    int LOADING_TYPE = 0;
    double TENSION_FACTOR = 0;
    int CLAY_DRAINED = 0;
    int PLUG_CONDITION = 0;
    int LONG_PILE_OPTION = 0;
    double PILE_MODULUS = 0;
    int OUTPUT_INTERVAL = 0;
    int SOIL_ENTRY_COUNT = 0;
    double PROFILE_DEPTH = 0;
};

// Job texts, sections and verification depths.
struct JobData {
    FixedText<255> JOB_TITLE;
    FixedText<255> DESIGNER;
    FixedText<255> JOB_NUMBER;
    Array1<double, MAX_VERIFICATION_DEPTHS> VERIFICATION_DEPTHS;
    int VERIFICATION_COUNT = 0;
    int TZ_CURVE_COUNT = 0;
    double STICKUP_LENGTH = 0;
    int SECTION_MODE = 0;
    int SECTION_COUNT = 0;
    Array1<double, 100> SECTION_DEPTH;
    Array1<double, 100> SECTION_AREA;
    double SECTION_AREA_OVERRIDE = 0;
};

// Unit labels of the report, set from UNIT_SYSTEM.
struct UnitLabels {
    FixedText<3> LENGTH_LABEL;
    FixedText<3> SMALL_LENGTH_LABEL;
    FixedText<3> FORCE_LABEL;
    FixedText<3> STRESS_LABEL;
    FixedText<7> UNIT_WEIGHT_LABEL;
    FixedText<3> AREA_LABEL;
};

// Columns of the soil property table.
enum SoilColumn : int {
    SOIL_TYPE_COLUMN = 1,
    K_COLUMN,
    UNIT_WEIGHT_COLUMN,
    PHI_COLUMN,
    NQ_COLUMN,
    FMAX_COLUMN,
    QMAX_COLUMN,
    SU_COLUMN,
    SU_REMOLDED_COLUMN,
    N_OR_YSR_COLUMN,
    PI_COLUMN,
    QC_COLUMN,
    USER_FRICTION_COLUMN,
    USER_BEARING_COLUMN,
    FRICTION_FACTOR_COLUMN,
    BEARING_FACTOR_COLUMN,
    COLUMN_17,
    PEAK_MOVEMENT_COLUMN,
    RESIDUAL_RATIO_COLUMN,
    SOIL_COLUMN_COUNT = RESIDUAL_RATIO_COLUMN
};

// The input soil table: a layer is two rows, its top and its bottom.
struct SoilProfile {
    Array1<double, 160> ENTRY_DEPTH;
    Array2<double, MAX_SOIL_ROWS, SOIL_COLUMN_COUNT> PROPERTIES;
    double INSIDE_DIAMETER = 0;
    double ADHESION_FACTOR = 0;
    PairArray<> SV_LIMITED;
    // The friction angle that the blow-count chart gave last in this analysis;
    // a sub-layer with neither a friction angle nor a blow count takes it.
    double LAST_CHART_ANGLE = 0;

    double& ENTRY_SOIL_TYPE(int i) { return PROPERTIES(i, SOIL_TYPE_COLUMN); }
    double& ENTRY_K(int i) { return PROPERTIES(i, K_COLUMN); }
    double& ENTRY_UNIT_WEIGHT(int i) { return PROPERTIES(i, UNIT_WEIGHT_COLUMN); }
    double& ENTRY_PHI(int i) { return PROPERTIES(i, PHI_COLUMN); }
    double& ENTRY_NQ(int i) { return PROPERTIES(i, NQ_COLUMN); }
    double& ENTRY_FMAX(int i) { return PROPERTIES(i, FMAX_COLUMN); }
    double& ENTRY_QMAX(int i) { return PROPERTIES(i, QMAX_COLUMN); }
    double& ENTRY_SU(int i) { return PROPERTIES(i, SU_COLUMN); }
    double& ENTRY_SU_REMOLDED(int i) { return PROPERTIES(i, SU_REMOLDED_COLUMN); }
    double& ENTRY_N_OR_YSR(int i) { return PROPERTIES(i, N_OR_YSR_COLUMN); }
    double& ENTRY_PI(int i) { return PROPERTIES(i, PI_COLUMN); }
    double& ENTRY_QC(int i) { return PROPERTIES(i, QC_COLUMN); }
    double& ENTRY_USER_FRICTION(int i) { return PROPERTIES(i, USER_FRICTION_COLUMN); }
    double& ENTRY_USER_BEARING(int i) { return PROPERTIES(i, USER_BEARING_COLUMN); }
    double& ENTRY_FRICTION_FACTOR(int i) { return PROPERTIES(i, FRICTION_FACTOR_COLUMN); }
    double& ENTRY_BEARING_FACTOR(int i) { return PROPERTIES(i, BEARING_FACTOR_COLUMN); }
    double& ENTRY_COLUMN_17(int i) { return PROPERTIES(i, COLUMN_17); }
    double& ENTRY_PEAK_MOVEMENT(int i) { return PROPERTIES(i, PEAK_MOVEMENT_COLUMN); }
    double& ENTRY_RESIDUAL_RATIO(int i) { return PROPERTIES(i, RESIDUAL_RATIO_COLUMN); }
};

// Cone-penetration points and the pile options stored with them.
struct CptTable {
    double TAPER_ANGLE = 0;
    int PILE_TYPE = 0;
    int CRITICAL_DEPTH_OPTION = 0;
    double CRITICAL_DEPTH = 0;
    Array1<double, MAX_CPT_POINTS> CPT_DEPTH;
    Array1<double, MAX_CPT_POINTS> CPT_QC;
    int CPT_COUNT = 0;
};

// The soil profile resampled into sub-layers; sub-layer i spans node i to i+1.
struct SublayerTable {
    SublayerArray SUBLAYER_TOP;
    SublayerArray SUBLAYER_BOTTOM;
    SublayerArray SUBLAYER_THICKNESS;
    SublayerArray SUBLAYER_SOIL_TYPE;
    SublayerArray SUBLAYER_K;
    SublayerArray SUBLAYER_UNIT_WEIGHT;
    SublayerArray SUBLAYER_PHI;
    SublayerArray SUBLAYER_NQ;
    SublayerArray SUBLAYER_FMAX;
    SublayerArray SUBLAYER_QMAX;
    SublayerArray SUBLAYER_SU;
    SublayerArray SUBLAYER_SU_REMOLDED;
    SublayerArray SUBLAYER_N_OR_YSR;
    SublayerArray SUBLAYER_PI;
    SublayerArray SUBLAYER_QC;
    SublayerArray SUBLAYER_FRICTION_FACTOR;
    SublayerArray SUBLAYER_BEARING_FACTOR;
    SublayerArray SUBLAYER_USER_FRICTION;
    SublayerArray SUBLAYER_USER_BEARING;
    PairArray<> SUBLAYER_SV;
    // Unit side friction of the running side-friction method at the top and
    // bottom of every sub-layer.
    PairArray<> SUBLAYER_UNIT_FRICTION;
    // The FHWA method's own unit side friction on the outer wall at the top
    // and bottom of every sub-layer.
    PairArray<> FHWA_SUBLAYER_FRICTION;
    // End bearing of the tip-resistance pass at the top and bottom of every
    // sub-layer: unit end bearing, force on the annulus, cumulative friction of
    // the soil plug from the ground down, force on the full tip area.
    PairArray<> SUBLAYER_UNIT_BEARING;
    PairArray<> SUBLAYER_ANNULUS_BEARING;
    PairArray<> SUBLAYER_PLUG_FORCE;
    PairArray<> SUBLAYER_BEARING_FORCE;
    NodeArray LAMBDA_NODE_FRICTION;
    NodeArray NODE_WEIGHTED_RESISTANCE;
};

// Column 17 of the soil table by sub-layer.
struct SublayerExtra {
    Array1<double, 1000> SUBLAYER_QW_SCALE;
    Array1<double, 1000> SUBLAYER_ADHESION_CASE;
};

// Per-node arrays along the pile.
struct NodeProfile {
    Array1<double, MAX_NODES + 1> NODE_DEPTH;
    NodeArray NODE_UNIT_FRICTION;
    NodeArray NODE_LIMITED_FRICTION;
    NodeArray NODE_SEGMENT_FORCE;
    NodeArray NODE_SIDE_RESISTANCE;
    NodeArray NODE_END_BEARING;
    NodeArray NODE_PLUG_LENGTH;
    NodeArray FHWA_NODE_FRICTION;
    NodeArray FHWA_NODE_RESISTANCE;
    NodeArray FHWA_SEGMENT_FORCE;
    NodeArray LAMBDA_NODE_RESISTANCE;
    NodeArray FHWA_NODE_END_BEARING;
    NodeArray USACE_NODE_END_BEARING;
    NodeArray FHWA_NODE_PLUG_LENGTH;
    NodeArray USACE_NODE_PLUG_LENGTH;
    NodeArray USER_NODE_END_BEARING;
    NodeArray USER_NODE_RESISTANCE;
    // Tip resistance with the tip at each node: annulus force, plug friction
    // over the end section and its step from the node above, plug friction
    // mobilised so far, averaged end bearing on the full tip area.
    NodeArray NODE_ANNULUS_BEARING;
    NodeArray NODE_PLUG_FRICTION;
    NodeArray NODE_PLUG_FRICTION_STEP;
    NodeArray NODE_MOBILISED_PLUG_FRICTION;
    NodeArray NODE_FULL_AREA_BEARING;
};

// Method selection and the state of the tip-resistance pass.
struct MethodControl {
    double WATER_TABLE_DEPTH = 0;
    int CLOSED_END = 0;
    Array1<int, METHOD_COUNT> METHOD_FLAGS;
    int METHOD_CODE = 0;
};

// Per-method results kept for the tables and the load-transfer selection.
struct MethodResults {
    Array2<int, MAX_NODES, METHOD_COUNT> TIP_FLAGS;
    MethodTable METHOD_SIDE_RESISTANCE;
    MethodTable METHOD_LIMITED_FRICTION;
    // Each method's end bearing from before the factor on unit bearing, the
    // one that the load-transfer computation takes.
    MethodTable METHOD_UNFACTORED_END_BEARING;
    int REDUCED_RESISTANCE_OPTION = 0;
};

// Inner-wall unit friction per method code, for the soil-plug friction.
struct FrictionPairs {
    PairArray<> FRICTION_PAIR_FHWA;
    PairArray<> FRICTION_PAIR_USACE;
    PairArray<> FRICTION_PAIR_NGI;
    PairArray<> FRICTION_PAIR_ICP;
    PairArray<> FRICTION_PAIR_FUGRO;
    PairArray<> FRICTION_PAIR_UWA;
};

// Work arrays of one side-friction routine: the maximum unit friction at
// every node and the force of the segment ending at node j that it allows.
struct SideFrictionWork {
    NodeArray NODE_MAX_FRICTION;
    NodeArray SEGMENT_FORCE_LIMIT;
};

// Work columns of the Revised Lambda method: by sub-layer the strength and the
// thickness times the mean effective stress and times the strength; by node the
// effective stress, the strength of the sub-layer that holds the node, and the
// mean stress and strength from the ground surface down to the node.
struct LambdaWork {
    SublayerArray LAMBDA_LAYER_STRENGTH;
    SublayerArray LAMBDA_STRESS_INTEGRAL;
    SublayerArray LAMBDA_STRENGTH_INTEGRAL;
    NodeArray LAMBDA_NODE_STRESS;
    NodeArray LAMBDA_MEAN_STRESS;
    NodeArray LAMBDA_NODE_STRENGTH;
    NodeArray LAMBDA_MEAN_STRENGTH;
};

// Ultimate capacity per node, and the plug mark of the table row being printed.
struct CapacityTables {
    NodeArray FHWA_CAPACITY;
    NodeArray USACE_CAPACITY;
    NodeArray LAMBDA_CAPACITY;
    NodeArray USER_CAPACITY;
    NodeArray METHOD_CAPACITY;
    FixedText<1> PLUG_MARK;  // '*' on a table row whose tip resistance the soil plug governs
};

// The t-z curves of the load-transfer computation, point j of curve k at
// (j, k), and the q-w curve of the tip. Soil type, maximum load transfer and
// friction angle are held for MAX_TZ_CURVES curves only.
constexpr int MAX_STORED_CURVES = 490;
constexpr int MAX_CURVE_POINTS = 90;
constexpr int MAX_QW_POINTS = 50;

struct TzCurveStore {
    Array1<int, MAX_STORED_CURVES> CURVE_NUMBER;
    Array1<int, MAX_STORED_CURVES> CURVE_POINTS;
    Array2<double, MAX_CURVE_POINTS, MAX_STORED_CURVES> CURVE_T;
    Array2<double, MAX_CURVE_POINTS, MAX_STORED_CURVES> CURVE_Z;
    Array1<double, MAX_STORED_CURVES> CURVE_DEPTH;
    Array1<int, MAX_TZ_CURVES> CURVE_SOIL_TYPE;
    Array1<double, MAX_TZ_CURVES> CURVE_TMAX;
    Array1<double, MAX_TZ_CURVES> CURVE_PHI;
    Array1<double, MAX_QW_POINTS> QW_MOVEMENT;
    Array1<double, MAX_QW_POINTS> QW_LOAD;
};

// The load-settlement subsystem's records: the node count it reads and the
// points of the load-settlement curve of the pile head.
struct LoadSettlementResults {
    int NODE_COUNT = 0;
    int LS_POINT_COUNT = 0;
    Array1<double, 100> TIP_MOVEMENT;
    Array1<double, 100> TIP_LOAD;
    Array1<double, 20> TOP_LOAD;
    Array1<double, 40> TOP_MOVEMENT;
    int CURVES_IN_STORE = 0;
};

// The parts of the last split file name: drive, directory with its trailing
// separator, name, and extension with its dot.
struct FilePathParts {
    FixedText<3> DRIVE;
    FixedText<256> DIRECTORY;
    FixedText<256> NAME;
    FixedText<5> EXTENSION;
};

// The four files of an analysis and the version text of the control file.
struct RunFiles {
    FixedText<12> VERSION_TEXT;
    FixedText<255> INPUT_FILE_NAME;
    FixedText<255> OUTPUT_FILE_NAME;
    FixedText<255> PLOT_FILE_NAME;
    FixedText<255> CPT_FILE_NAME;
    FilePathParts FILE_PATH_PARTS;
};

// Local date and time of the analysis: year, month, day, difference from UTC
// in minutes, hour, minute, second, millisecond.
struct DateTime {
    Array1<int, 8> ANALYSIS_DATE;
};

// Values of the input that have no field of their own elsewhere.
struct InputValues {
    double PILE_PERIMETER = 0;
    int ICPT = 0;
    int VERIFICATION_SWITCH = 0;
    double REQUIRED_SOIL_DEPTH = 0;
    double OUTSIDE_DIAMETER_AS_READ = 0;
    double TIP_AREA_AS_READ = 0;
};

// Soil rows whose missing maximum friction or bearing became 9999999.
struct SoilEntryFlags {
    Array1<int, MAX_SOIL_ROWS> DEFAULTED_FMAX_FLAG;
    Array1<int, MAX_SOIL_ROWS> DEFAULTED_QMAX_FLAG;
};

struct AnalysisModel {
    PileData PILE_DATA;
    PileOptions PILE_OPTIONS;
    JobData JOB_DATA;
    UnitLabels UNIT_LABELS;
    SoilProfile SOIL_PROFILE;
    CptTable CPT_TABLE;
    SublayerTable SUBLAYER_TABLE;
    SublayerExtra SUBLAYER_EXTRA;
    NodeProfile NODE_PROFILE;
    MethodControl METHOD_CONTROL;
    MethodResults METHOD_RESULTS;
    FrictionPairs FRICTION_PAIRS;
    Array1<SideFrictionWork, METHOD_COUNT> SIDE_FRICTION_WORK;  // by method number
    LambdaWork LAMBDA_WORK;
    CapacityTables CAPACITY_TABLES;
    TzCurveStore TZ_CURVE_STORE;
    LoadSettlementResults LOAD_SETTLEMENT_RESULTS;
    RunFiles RUN_FILES;
    DateTime DATE_TIME;
    InputValues INPUT_VALUES;
    SoilEntryFlags SOIL_ENTRY_FLAGS;
};

// Puts every record back as it is when the library is loaded, every field
// zero: an analysis starts from there, so that nothing one analysis leaves in
// the records (table rows past its counts, kept method results, curves) reaches
// the next one. The records hold only numbers and characters, so making them
// anew is one pass of zeros over them.
inline void RESET_ANALYSIS_MODEL(AnalysisModel& m) {
    static_assert(std::is_trivially_destructible_v<AnalysisModel>);
    ::new (static_cast<void*>(&m)) AnalysisModel();
}

inline bool is_english(const AnalysisModel& m) { return m.PILE_DATA.UNIT_SYSTEM == ENGLISH_UNITS; }

// Sets the six unit labels: the English ones when UNIT_SYSTEM is 1, the SI
// ones for any other value.
void SET_UNIT_LABELS(AnalysisModel& m);

// Nodes along the embedded pile, one pile-length increment apart, node 1 at
// the ground surface.
inline int PILE_NODE_COUNT(const AnalysisModel& m) {
    return static_cast<int>(m.PILE_DATA.EMBEDDED_LENGTH / m.PILE_DATA.LENGTH_INCREMENT + f32(1e-6f)) + 1;
}

}  // namespace quvar
