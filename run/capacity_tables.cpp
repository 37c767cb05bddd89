// Plot header and capacity tables (not built yet).
#include "analysis_run.h"

namespace quvar {

void WRITE_PLOT_HEADER(AnalysisModel&, std::ostream&) {}
void WRITE_CAPACITY_TABLE(AnalysisModel&, int, std::ostream&, std::ostream&) {}

}  // namespace quvar
