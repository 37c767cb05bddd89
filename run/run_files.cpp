// Opening and closing the files of an analysis. Input files are read and output
// files written in binary mode, so that the CR LF record ends are exactly as
// written.
#include <string>

#include "analysis_run.h"

namespace quvar {
namespace {

AnalysisStop file_stop(const char* failure, const char* role, std::string_view name, StopChannel channel) {
    return AnalysisStop(std::string(failure) + " the " + role + " \"" + std::string(name) + "\"", channel);
}

// The flush writes what the stream still buffers; a write that failed before
// (a full disk) has left the stream failed, so its state after the close tells
// whether every record reached the file. A file that was never created has
// nothing to lose.
bool closed_complete(std::ofstream& out) {
    if (!out.is_open()) return true;
    out.flush();
    out.close();
    return !out.fail();
}

}  // namespace

std::ifstream open_input_file(const std::string& name, const char* role) {
    std::ifstream in(name, std::ios::binary);
    if (!in) throw file_stop("cannot open", role, name, StopChannel::ConsoleAndReport);
    return in;
}

std::ofstream create_output_file(const std::string& name, const char* role) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    if (!out) throw file_stop("cannot create", role, name, StopChannel::ConsoleAndReport);
    return out;
}

void CLOSE_OUTPUT_FILES(RunSession& session) {
    const RunFiles& files = session.model.RUN_FILES;
    const bool report_complete = closed_complete(session.report);
    const bool plot_complete = closed_complete(session.plot);
    if (!report_complete)
        throw file_stop("cannot write", "output file", files.OUTPUT_FILE_NAME.trimmed(), StopChannel::Console);
    if (!plot_complete)
        throw file_stop("cannot write", "plot output file", files.PLOT_FILE_NAME.trimmed(), StopChannel::Console);
}

}  // namespace quvar
