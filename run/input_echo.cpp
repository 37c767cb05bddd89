// The INPUT INFORMATION section of the report (not built yet).
#include "analysis_run.h"

namespace quvar {

void WRITE_INPUT_ECHO(AnalysisModel&, std::ostream&) {}

}  // namespace quvar
