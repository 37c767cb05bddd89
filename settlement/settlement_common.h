// Pieces shared by the load-transfer routines: unit scales, table
// interpolation, the layers of the soil table and the t-z curve records.
#pragma once

#include <initializer_list>
#include <optional>
#include <ostream>
#include <string_view>

#include "../model/analysis_model.h"
#include "../model/analysis_stop.h"
#include "../model/table_lookup.h"

namespace quvar {

constexpr int TZ_POINTS = 10;
constexpr int COHESIVE_CURVE = 2;

// Inches per foot in English units; SI lengths and movements are metres throughout.
inline double length_scale(const AnalysisModel& m) { return is_english(m) ? 12.0 : 1.0; }

// Pounds per kip in English units; SI forces are kN throughout.
inline double force_scale(const AnalysisModel& m) { return is_english(m) ? 1000.0 : 1.0; }

// A movement of the fixed tables, given in inches, in the units of the curves.
inline double from_inches(const AnalysisModel& m, double inches) {
    return is_english(m) ? inches : inches / f32(39.37f);
}

// y at x on the straight line through (x0, y0) and (x1, y1), measured from
// (x0, y0): exactly y0 at x0.
inline double from_first_point(double x0, double y0, double x1, double y1, double x) {
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

// The load transfer of curve k at movement w, held at the end values of the
// curve outside its points.
double CURVE_T_AT_MOVEMENT(const TzCurveStore& store, int k, double w);

// Fills curve k with the generator of its CURVE_SOIL_TYPE: 2 cohesive, any
// other value cohesionless.
void GENERATE_TZ_CURVE(AnalysisModel& m, int k, double zp, double r);

// Soil rows j and j+1 make a layer of t-z curves when they lie at least 0.11
// (ft or m) apart; its curves are cohesionless only when both rows are sand.
bool FORMS_CURVE_LAYER(const SoilProfile& s, int j);
int LAYER_CURVE_SOIL_TYPE(const SoilProfile& s, int j);

// A soil column at depth y (ft or m) below the ground surface, on the straight
// line through the rows of the first layer (rows 2i-1, 2i) that reaches below
// y; a y at a layer's top takes that top row. Empty when y lies below the last
// complete layer, above an odd last row. Depths are compared within
// DEPTH_TOLERANCE.
std::optional<double> SOIL_VALUE_IN_LAYERS(const AnalysisModel& m, int column, double y);

// The label of movements in the report: inches in English, metres in SI.
const FixedText<3>& movement_label(const AnalysisModel& m);

// The last guard on a record of a listing: a value that is not finite stops
// the analysis, naming the listing and the depth, before the record is written.
inline void require_finite_record(std::initializer_list<double> values, std::string_view listing, double depth) {
    for (const double value : values) require_finite(value, listing, depth);
}

// The column headings of a t-z curve listing, and the title record of one
// curve with its number, point count and depth.
void WRITE_TZ_CURVE_HEADING(const AnalysisModel& m, std::ostream& report);
void WRITE_TZ_CURVE_TITLE(std::ostream& out, int number, int points, double depth);

// Curve k under print number `number` at `depth`: its title record in the
// report and the plot, then each of its points in the report followed by the
// same record in the plot. A depth or point that is not finite stops the
// analysis, naming the listing and the depth, before the curve is written.
void WRITE_TZ_CURVE(const TzCurveStore& store, int k, int number, double depth, std::string_view listing,
                    std::ostream& report, std::ostream& plot);

}  // namespace quvar
