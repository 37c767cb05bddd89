// The capacity table of every design method in the report, its twin records in
// the plot file, and the plot file's header record that announces them.
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "analysis_run.h"

namespace quvar {
namespace {

constexpr int NO_TIP_FLAGS = 0;

// The boxed title of a method's table, the column of TIP_FLAGS that marks its
// rows (the user-specified table has no mark), and the table's name in a stop
// message.
struct MethodTitle {
    std::string_view box;
    int tip_flag_code;
    std::string_view table_name;
};

// Indexed by method number - 1.
constexpr std::array<MethodTitle, METHOD_COUNT> METHOD_TITLES = {{
    {"(/,/,/,TR28,22('*'),/,TR28,'*  FED. HWY. METHOD  *',/,TR28,22('*')", 1, "FHWA CAPACITY TABLE"},
    {"(/,/,/,TR28,22('*'),/,TR28,'* ARMY CORPS METHOD  *',/,TR28,22('*')", 2, "USACE CAPACITY TABLE"},
    {"(/,/,/,TR28,22('*'),/,TR28,'*  LAMBDA 2 METHOD   *',/,TR28,22('*')", 3, "REVISED LAMBDA CAPACITY TABLE"},
    {"(/,/,/,TR28,22('*'),/,TR28,'*  API RP-2A (2010)  *',/,TR28,22('*')", 4, "API RP-2A CAPACITY TABLE"},
    {"(/,/,/,TR29,18('*'),/,TR29,'* GENERAL METHOD *',/,TR29,18('*')", NO_TIP_FLAGS,
     "GENERAL METHOD (USER-SPECIFIED) CAPACITY TABLE"},
    {"(/,/,/,TR10,52('*'),/,TR10,'*  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *',/,TR10,52('*')", 5,
     "NGI CAPACITY TABLE"},
    {"(/,/,/,TR20,35('*'),/,TR20,'*  IMPERIAL COLLEGE (MTD) METHOD  *',/,TR20,35('*')", 6, "ICP/MTD CAPACITY TABLE"},
    {"(/,/,/,TR20,35('*'),/,TR20,'*    FUGRO 2004 (FUGRO) METHOD    *',/,TR20,35('*')", 7, "FUGRO CAPACITY TABLE"},
    {"(/,/,/,TR13,45('*'),/,TR13,'*  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *',/,TR13,45('*')", 8,
     "UWA CAPACITY TABLE"},
}};

// Column headings that continue a method's box.
constexpr std::string_view COMPRESSION_VERTICAL =
    "/,/,TR10,'   PILE       TOTAL SKIN       END       ULTIMATE',/,TR10,'PENETRATION   FRICTION       BEARING     CAPACITY',/,TR10,TR4,A3,TR10,A3,TR11,A3,TR10,A3)";
constexpr std::string_view COMPRESSION_BATTERED =
    "/,/,TR10,'PILE LENGTH      DEPTH      TOTAL SKIN       END       ULTIMATE',/,TR10,'BELOW GND.    BELOW GND.    FRICTION       BEARING     CAPACITY',/,TR10,TR4,A3,TR10,A3,TR10,A3,TR11,A3,TR10,A3)";
constexpr std::string_view USER_COMPRESSION_BATTERED =
    "/,/,TR10,'PILE LENGTH      DEPTH      TOTAL SKIN       END       ULTIMATE',/,TR10,'BELOW GND.    BELOW GND.    FRICTION        BEARING    CAPACITY',/,TR10,TR4,A3,TR10,A3,TR10,A3,TR11,A3,TR10,A3)";
constexpr std::string_view COMPRESSION_VERTICAL_PLUG =
    "/,/,TR10,'   PILE       TOTAL SKIN       END       ULTIMATE',TR8,'PLUG',/,TR10,'PENETRATION   FRICTION       BEARING     CAPACITY',TR7,'LENGTH',/,TR10,TR4,A3,TR10,A3,TR11,A3,TR10,A3,TR10,A3)";
constexpr std::string_view COMPRESSION_BATTERED_PLUG =
    "/,/,TR10,'PILE LENGTH      DEPTH      TOTAL SKIN       END       ULTIMATE',TR8,'PLUG',/,TR10,'BELOW GND.    BELOW GND.    FRICTION       BEARING     CAPACITY',TR7,'LENGTH',/,TR10,TR4,A3,TR10,A3,TR10,A3,TR11,A3,TR10,A3,TR10,A3)";
constexpr std::string_view TENSION_VERTICAL =
    "/,/,TR10,'   PILE       TOTAL SKIN       SELF      ULTIMATE',/,TR10,'PENETRATION   FRICTION        WEIGHT     CAPACITY',/,TR10,TR4,A3,TR10,A3,TR11,A3,TR10,A3)";
constexpr std::string_view TENSION_BATTERED =
    "/,/,TR10,'PILE LENGTH      DEPTH      TOTAL SKIN       SELF      ULTIMATE',/,TR10,'BELOW GND.    BELOW GND.    FRICTION        WEIGHT     CAPACITY',/,TR10,TR4,A3,TR10,A3,TR10,A3,TR11,A3,TR10,A3)";

// The node arrays that one method's table prints.
struct MethodColumns {
    const NodeArray& skin_friction;
    const NodeArray& end_bearing;  // under tension, the pile's self weight
    const NodeArray& capacity;
    const NodeArray& unit_friction;  // printed in the plot record only
    const NodeArray& plug_length;
};

MethodColumns method_columns(const AnalysisModel& m, int method_number) {
    const NodeProfile& p = m.NODE_PROFILE;
    const CapacityTables& c = m.CAPACITY_TABLES;
    switch (method_number) {
        case 1:
            return {p.FHWA_NODE_RESISTANCE, p.FHWA_NODE_END_BEARING, c.FHWA_CAPACITY, p.FHWA_NODE_FRICTION,
                    p.FHWA_NODE_PLUG_LENGTH};
        case 2:
            return {p.NODE_SIDE_RESISTANCE, p.USACE_NODE_END_BEARING, c.USACE_CAPACITY, p.NODE_UNIT_FRICTION,
                    p.USACE_NODE_PLUG_LENGTH};
        case 3:
            return {p.LAMBDA_NODE_RESISTANCE, p.NODE_END_BEARING, c.LAMBDA_CAPACITY,
                    m.SUBLAYER_TABLE.LAMBDA_NODE_FRICTION, p.NODE_PLUG_LENGTH};
        case USER_METHOD:
            // The user table never shows plug columns; its plug length is never read.
            return {p.USER_NODE_RESISTANCE, p.USER_NODE_END_BEARING, c.USER_CAPACITY,
                    m.SUBLAYER_TABLE.SUBLAYER_USER_FRICTION, p.NODE_PLUG_LENGTH};
        default:  // API RP-2A and the four cone methods, printed right after their own computation
            return {p.NODE_SIDE_RESISTANCE, p.NODE_END_BEARING, c.METHOD_CAPACITY, p.NODE_LIMITED_FRICTION,
                    p.NODE_PLUG_LENGTH};
    }
}

// The columns of one table: the depth column for a battered pile, the mark and
// plug length when the computation decides the plug of an open pile.
struct TableShape {
    bool battered;
    bool plug_columns;
};

bool plug_decided_by_computation(const AnalysisModel& m) {
    return m.SOIL_PROFILE.INSIDE_DIAMETER >= f32(1e-10f) && m.METHOD_CONTROL.CLOSED_END != 1 &&
           m.PILE_OPTIONS.PLUG_CONDITION == 0;
}

TableShape table_shape(const AnalysisModel& m, int method_number) {
    const bool plug_columns = method_number != USER_METHOD && m.PILE_OPTIONS.LOADING_TYPE != TENSION &&
                              plug_decided_by_computation(m);
    return {m.PILE_OPTIONS.BATTER_ANGLE != 0.0, plug_columns};
}

// The column headings for the loading type, or none for a loading type that
// is neither compression nor tension.
std::string_view heading_variant(int loading_type, const TableShape& shape, bool user_table) {
    if (loading_type == COMPRESSION) {
        if (shape.plug_columns) return shape.battered ? COMPRESSION_BATTERED_PLUG : COMPRESSION_VERTICAL_PLUG;
        if (!shape.battered) return COMPRESSION_VERTICAL;
        return user_table ? USER_COMPRESSION_BATTERED : COMPRESSION_BATTERED;
    }
    if (loading_type == TENSION) return shape.battered ? TENSION_BATTERED : TENSION_VERTICAL;
    return {};
}

// The unit labels under the headings: length, depth, the three forces, plug length.
LayoutValues heading_labels(const UnitLabels& labels, const TableShape& shape) {
    LayoutValues values{labels.LENGTH_LABEL};
    if (shape.battered) values.push_back(labels.LENGTH_LABEL);
    values.insert(values.end(), {labels.FORCE_LABEL, labels.FORCE_LABEL, labels.FORCE_LABEL});
    if (shape.plug_columns) values.push_back(labels.LENGTH_LABEL);
    return values;
}

void write_heading(const AnalysisModel& m, int method_number, const TableShape& shape, std::ostream& report) {
    const std::string_view variant = heading_variant(m.PILE_OPTIONS.LOADING_TYPE, shape, method_number == USER_METHOD);
    if (variant.empty()) return;
    const std::string layout = std::string(METHOD_TITLES.at(method_number - 1).box) + "," + std::string(variant);
    WRITE_LAYOUT(report, layout, heading_labels(m.UNIT_LABELS, shape));
}

void set_plug_mark(AnalysisModel& m, int tip_flag_code, int node) {
    const bool plug_governs =
        tip_flag_code != NO_TIP_FLAGS && m.METHOD_RESULTS.TIP_FLAGS(node, tip_flag_code) == PLUG_GOVERNS_TIP;
    m.CAPACITY_TABLES.PLUG_MARK.assign(plug_governs ? "*" : " ");
}

// The values of one row: what the report prints and the unit side friction
// that the plot record adds.
struct RowValues {
    double length;
    double depth;
    double skin_friction;
    double end_bearing;
    double capacity;
    double plug_length;
    double unit_friction;
};

RowValues row_values(const AnalysisModel& m, const MethodColumns& columns, int node) {
    const double length = m.NODE_PROFILE.NODE_DEPTH(node);
    return {length,
            std::cos(m.PILE_OPTIONS.BATTER_ANGLE) * length,
            columns.skin_friction(node),
            columns.end_bearing(node),
            columns.capacity(node),
            columns.plug_length(node),
            columns.unit_friction(node)};
}

// Stops, naming the table and the row's length along the pile, before a
// value that the row would print is not a finite number.
void require_finite_row(const RowValues& row, const TableShape& shape, std::string_view table) {
    for (double value : {row.length, row.skin_friction, row.end_bearing, row.capacity, row.unit_friction})
        require_finite(value, table, row.length);
    if (shape.battered) require_finite(row.depth, table, row.length);
    if (shape.plug_columns) require_finite(row.plug_length, table, row.length);
}

void write_row(const AnalysisModel& m, const RowValues& row, const TableShape& shape, std::ostream& report,
               std::ostream& plot) {
    const FixedText<1>& mark = m.CAPACITY_TABLES.PLUG_MARK;
    if (shape.plug_columns) {
        if (shape.battered)
            WRITE_LAYOUT(report, "(TR11,F7.2,TR6,F7.2,TR6,F8.1,TR6,F8.1,A1,TR3,F9.1,TR3,F9.2)",
                         {row.length, row.depth, row.skin_friction, row.end_bearing, mark, row.capacity,
                          row.plug_length});
        else
            WRITE_LAYOUT(report, "(TR11,F7.2,TR6,F8.1,TR6,F8.1,A1,TR3,F9.1,TR3,F9.2)",
                         {row.length, row.skin_friction, row.end_bearing, mark, row.capacity, row.plug_length});
    } else if (shape.battered) {
        WRITE_LAYOUT(report, "(TR11,F7.2,TR6,F7.2,TR6,F8.1,TR6,F8.1,TR4,F9.1)",
                     {row.length, row.depth, row.skin_friction, row.end_bearing, row.capacity});
    } else {
        WRITE_LAYOUT(report, "(TR11,F7.2,TR6,F8.1,TR6,F8.1,TR4,F9.1)",
                     {row.length, row.skin_friction, row.end_bearing, row.capacity});
    }
    WRITE_LAYOUT(plot, "(TR2,F7.2,TR2,F8.1,TR2,F8.1,TR2,F9.1,TR2,F9.3)",
                 {row.length, row.skin_friction, row.end_bearing, row.capacity, row.unit_friction});
}

// Every how many nodes a row is printed; a value below 1 would never reach
// the pile tip, so it stops the analysis before the table begins.
int output_interval(const AnalysisModel& m) {
    const int interval = m.PILE_OPTIONS.OUTPUT_INTERVAL;
    if (interval < 1)
        throw AnalysisStop("OUTPUT INTERVAL OF " + std::to_string(interval) +
                               " IN THE INPUT: A TABLE ROW IS MADE EVERY OUTPUT INTERVAL NODES, WHICH MUST BE AT LEAST 1",
                           StopChannel::ConsoleAndReport);
    return interval;
}

// Visits the printed nodes in order: 1, 1 + interval, ... up to N, then N
// itself when the interval does not land on it. The step is taken only when it
// stays on the pile, so that a large interval never passes the integer range.
template <typename Visit>
void for_each_printed_node(int nodes, int interval, Visit visit) {
    int last_printed = 0;
    for (int node = 1; node <= nodes; node += interval) {
        visit(node);
        last_printed = node;
        if (interval > nodes - node) break;
    }
    if (last_printed < nodes) visit(nodes);
}

int selected_count(const AnalysisModel& m, int first_method, int last_method) {
    int count = 0;
    for (int k = first_method; k <= last_method; ++k)
        if (m.METHOD_CONTROL.METHOD_FLAGS(k) == 1) ++count;
    return count;
}

// The number of capacity tables that the call prints.
int printed_table_count(const AnalysisModel& m) {
    int count = selected_count(m, 1, 4);
    if (m.METHOD_CONTROL.METHOD_FLAGS(USER_METHOD) == 1 && USER_METHOD_CONDITION(m)) ++count;
    if (m.INPUT_VALUES.ICPT == 1) count += selected_count(m, 6, 9);
    return count;
}

}  // namespace

int TABLE_ROW_COUNT(int nodes, int interval) {
    // The whole part of (N - 1) / interval, plus 1: written so that no sum
    // can pass the integer range, however large the interval.
    const int q = (nodes - 1) / interval + 1;
    return (q - 1) * interval + 1 < nodes ? q + 1 : q;
}

bool USER_METHOD_CONDITION(const AnalysisModel& m) {
    const SublayerTable& s = m.SUBLAYER_TABLE;
    for (int i = 1; i <= m.PILE_DATA.SUBLAYER_COUNT; ++i)
        if (s.SUBLAYER_USER_FRICTION(i) != 0.0 || s.SUBLAYER_USER_BEARING(i) != 0.0) return true;
    return false;
}

void WRITE_PLOT_HEADER(AnalysisModel& m, std::ostream& plot) {
    const int NMETH = printed_table_count(m);
    WRITE_FREE_INTEGERS(plot, {NMETH, m.JOB_DATA.TZ_CURVE_COUNT, m.PILE_DATA.UNIT_SYSTEM,
                               m.PILE_OPTIONS.LOAD_TRANSFER_METHOD});
}

// Every row is checked before the heading is written, so that a table is
// printed whole or not at all.
void WRITE_CAPACITY_TABLE(AnalysisModel& m, int method_number, std::ostream& report, std::ostream& plot) {
    const int interval = output_interval(m);
    const MethodTitle& title = METHOD_TITLES.at(method_number - 1);
    const TableShape shape = table_shape(m, method_number);
    const MethodColumns columns = method_columns(m, method_number);
    const int nodes = m.LOAD_SETTLEMENT_RESULTS.NODE_COUNT;
    for_each_printed_node(nodes, interval, [&](int node) {
        require_finite_row(row_values(m, columns, node), shape, title.table_name);
    });
    write_heading(m, method_number, shape, report);
    for_each_printed_node(nodes, interval, [&](int node) {
        set_plug_mark(m, title.tip_flag_code, node);
        write_row(m, row_values(m, columns, node), shape, report, plot);
    });
}

}  // namespace quvar
