// Control file, console fallback, banner and report header (not built yet).
#include "analysis_run.h"

namespace quvar {

void START_REPORT(RunSession&) {}

}  // namespace quvar
