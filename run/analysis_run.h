// The analysis run: the entry point's sequence, the control and input files,
// the report frame, the soil-profile preparation and the capacity tables.
#pragma once

#include <fstream>
#include <ostream>
#include <string>

#include "../model/analysis_model.h"
#include "../model/analysis_stop.h"
#include "platform.h"

namespace quvar {

// The process-wide records behind IQUVAR.
AnalysisModel& process_model();

// What one call has open: the platform, the report and the plot file.
struct RunSession {
    AnalysisModel& model;
    Platform platform;
    std::ofstream report;
    std::ofstream plot;
};

// Runs the whole analysis; sets result to 1 when it stops, leaves it otherwise.
void AXIAL_ANALYSIS_RUN(AnalysisModel& m, const Platform& platform, int& result);

// Control file or console dialogue, banner, report file and its header.
void START_REPORT(RunSession& session);

// Input data and cone-penetration files, unit labels, the two depth checks and
// the progress line.
void READ_INPUT_FILES(RunSession& session);

// The three pile fields completed during the input echo, each at its point of
// the echo: the embedded length (total length less stick-up), the batter in
// radians, and for section mode 0 the cross-section area from the diameters.
void DERIVE_EMBEDDED_LENGTH(AnalysisModel& m);
void DERIVE_BATTER_RADIANS(AnalysisModel& m);
void DERIVE_SECTION_AREA(AnalysisModel& m);

// An H-pile, or a precast concrete pile given by its perimeter; and a precast
// concrete pile given by its diameters.
bool NONCIRCULAR_SECTION(const AnalysisModel& m);
bool CIRCULAR_CONCRETE_SECTION(const AnalysisModel& m);

// The INPUT INFORMATION section of the report.
void WRITE_INPUT_ECHO(AnalysisModel& m, std::ostream& report);

// Depth regularisation, sub-layer count and the segment-limit check.
void REGULARISE_SOIL_DEPTHS(AnalysisModel& m, std::ostream& console, std::ostream& report);
// Brings the depths of soil rows 1 to `rows` onto the pile-length increment:
// every gap between consecutive rows becomes zero or at least one increment,
// each row compared with the row above as already moved.
void CLOSE_OR_WIDEN_GAPS(Array1<double, 160>& depths, int rows, double increment);
// The sub-layer model and the effective-stress profile, built afresh each pass.
void BUILD_SUBLAYER_MODEL(AnalysisModel& m);
void EFFECTIVE_STRESS_PROFILE(AnalysisModel& m);
// Friction angle of sand (degrees) from the blow count and the effective
// vertical stress in psi, capped by the density class of the blow count.
double SAND_FRICTION_ANGLE_FROM_SPT(double blow_count, double stress_psi);

// True when some sub-layer carries a non-zero user unit friction or bearing:
// the user-specified method then runs, and its table counts in the plot header.
bool USER_METHOD_CONDITION(const AnalysisModel& m);

// Rows of every capacity table, which is also the number of uniform t-z
// curves: nodes 1, 1 + interval, ... and node N as an extra last row when the
// interval does not land on it. An interval of at least 1 is expected.
int TABLE_ROW_COUNT(int nodes, int interval);

// The plot file's header record, and one method's capacity table.
void WRITE_PLOT_HEADER(AnalysisModel& m, std::ostream& plot);
void WRITE_CAPACITY_TABLE(AnalysisModel& m, int method_number, std::ostream& report, std::ostream& plot);

// Opens an input file for reading, or stops naming the file.
std::ifstream open_input_file(const std::string& name, const char* role);
// Creates (or replaces) an output file, or stops naming the file.
std::ofstream create_output_file(const std::string& name, const char* role);
// Closes the report and the plot file, and stops, naming the file, when one of
// them did not take every record written to it (a full disk).
void CLOSE_OUTPUT_FILES(RunSession& session);

}  // namespace quvar
