// Load transfer and settlement: t-z and q-w curves, the load-settlement march
// from the tip to the head, its report and the verification curves.
#pragma once

#include <ostream>

#include "../model/analysis_model.h"

namespace quvar {

// Computes and prints the load-settlement curve of the pile head.
void LOAD_SETTLEMENT_REPORT(AnalysisModel& m, std::ostream& report, std::ostream& plot);

// Prints the t-z curves at the depths the user gave for verification.
void TZ_VERIFICATION_REPORT(AnalysisModel& m, std::ostream& report, std::ostream& plot);

}  // namespace quvar
