// Opening the files of an analysis. Input files are read and output files
// written in binary mode, so that the CR LF record ends are exactly as written.
#include <string>

#include "analysis_run.h"

namespace quvar {

std::ifstream open_input_file(const std::string& name, const char* role) {
    std::ifstream in(name, std::ios::binary);
    if (!in) throw AnalysisStop(std::string("cannot open the ") + role + " \"" + name + "\"", StopChannel::ConsoleAndReport);
    return in;
}

std::ofstream create_output_file(const std::string& name, const char* role) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    if (!out) throw AnalysisStop(std::string("cannot create the ") + role + " \"" + name + "\"", StopChannel::ConsoleAndReport);
    return out;
}

}  // namespace quvar
