// The analysis run: the entry point's sequence, the control and input files,
// the report frame, the soil-profile preparation and the capacity tables.
#pragma once

#include <cmath>
#include <initializer_list>
#include <ostream>
#include <string>

#include "../model/analysis_model.h"
#include "../model/analysis_stop.h"
#include "platform.h"

namespace quvar {

// The process-wide records behind IQUVAR.
AnalysisModel& process_model();

// What one call has open: the platform, the report and the plot file; and
// whether the control file gave the names of the files, or the console did.
struct RunSession {
    AnalysisModel& model;
    Platform platform;
    FileStream report;
    FileStream plot;
    bool file_names_from_control_file = false;
};

// The control file, in the current directory.
constexpr const char* CONTROL_FILE_NAME = "names.dat";

// A file of the analysis as a stop names it: its role, its name, and the
// record of the control file that gave the name (0 when none did).
struct AnalysisFile {
    const char* role;
    std::string name;
    int control_record;
};

// The files of one call: the control file, the two other files that the
// analysis reads and the two that it writes.
struct AnalysisFiles {
    AnalysisFile control;
    AnalysisFile input;
    AnalysisFile cone;
    AnalysisFile report;
    AnalysisFile plot;
};
AnalysisFiles analysis_files(const RunSession& session);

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
// Sub-layers of one pile-length increment that the profile depth holds, as a
// real number so that it is checked against the limit before it becomes an
// integer.
double SUBLAYER_COUNT_VALUE(const AnalysisModel& m);
// The vertical depth between two nodes: the pile-length increment along a
// pile battered by the angle (radians).
inline double VERTICAL_INCREMENT_OF(double length_increment, double batter_radians) {
    return length_increment * std::cos(batter_radians);
}
// Where the sub-layers reach as the sub-layer model lays them: the top of the
// deepest one, and their thicknesses (bottom less top) added from the ground
// down, the depth down to which the walks over them find a sub-layer.
struct SublayerReach {
    double deepest_top;
    double thickness_sum;
};
SublayerReach SUBLAYER_REACH(int count, double vertical_increment);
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

// Opens an input file for reading, or stops naming the file: it has to be a
// regular file (a named pipe, say, would keep the analysis waiting).
FileStream open_input_file(const std::string& name, const char* role);

// Another file of the analysis that an output file may not be, with the
// stream that it is open in; when it is not open, the file that its name
// denotes, if there is one, is taken.
struct OtherFile {
    const AnalysisFile& file;
    const FileStream* stream = nullptr;
};

// Creates (or replaces) an output file, or stops naming the file. It has to be
// a regular file or a character device, and a regular file has to be one of
// its own, none of `other_files`: it is opened, compared with them by device
// and inode, and emptied only then, so that a file that it turns out to be
// keeps all it holds. A character device (/dev/null) may take both outputs.
FileStream create_output_file(const std::string& name, const char* role, int control_record = 0,
                              std::initializer_list<OtherFile> other_files = {});
// The report, before the input files are open; and the plot file, while the
// input data file is.
FileStream create_report_file(const RunSession& session);
FileStream create_plot_file(const RunSession& session, const FileStream& input_data_file);
// The stop for an output file that is another file of the analysis; it names
// the records of the control file that gave the two names.
AnalysisStop same_file_stop(const AnalysisFile& output, const AnalysisFile& other);
// Closes the report and the plot file, and stops, naming the file, when one of
// them did not take every record written to it (a full disk).
void CLOSE_OUTPUT_FILES(RunSession& session);

}  // namespace quvar
