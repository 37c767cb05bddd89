// The cone resistance at a depth and the two design charts of the API method.
#include <algorithm>
#include <cmath>

#include "../model/table_lookup.h"
#include "capacity_methods.h"

namespace quvar {
namespace {

// Soil-pile friction angle delta in degrees.
const double API_DELTA[5] = {f32(15.0f), f32(20.0f), f32(25.0f), f32(30.0f), f32(35.0f)};
// Limiting unit skin friction, ksf.
const double API_FRICTION_LIMIT_TABLE[5] = {f32(1.0f), f32(1.4f), f32(1.7f), f32(2.0f), f32(2.4f)};
// Bearing-capacity factor Nq.
const double API_NQ_TABLE[5] = {f32(8.0f), f32(12.0f), f32(20.0f), f32(40.0f), f32(50.0f)};

}  // namespace

double CPT_QC_AT_DEPTH(const AnalysisModel& m, double z) {
    ConeCursor cursor = CONE_CURSOR(m);
    return CPT_QC_AT_DEPTH(m, z, cursor);
}

double CPT_QC_AT_DEPTH(const AnalysisModel& m, double z, ConeCursor& cursor) {
    return m.CPT_TABLE.CPT_COUNT < 1 ? 0.0 : cursor.clamped(z);
}

double API_FRICTION_LIMIT(double delta) { return LOOKUP_CLAMPED(API_DELTA, API_FRICTION_LIMIT_TABLE, delta); }

double API_NQ_FACTOR(double delta) { return LOOKUP_CLAMPED(API_DELTA, API_NQ_TABLE, delta); }

double API_ADHESION_FACTOR(double psi) {
    return psi <= 1 ? std::min(1.0, f32(0.5f) / std::sqrt(psi)) : std::min(1.0, f32(0.5f) / std::pow(psi, f32(0.25f)));
}

}  // namespace quvar
