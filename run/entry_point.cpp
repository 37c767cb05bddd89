// The library's one entry point.
#include <exception>
#include <iostream>

#include "../include/quvar.h"
#include "analysis_run.h"

namespace quvar {

AnalysisModel& process_model() {
    static AnalysisModel model;
    return model;
}

}  // namespace quvar

extern "C" __attribute__((visibility("default"))) int IQUVAR(int interface_code) {
    if (interface_code != QUVAR_INTERFACE_CODE) return 1;
    int result = 0;
    try {
        quvar::AXIAL_ANALYSIS_RUN(quvar::process_model(), quvar::host_platform(), result);
    } catch (const std::exception& failure) {
        // Nothing may escape into the host: an unexpected failure (out of
        // memory, a stream error) still ends the call with result 1.
        quvar::WRITE_LAYOUT(std::cerr, "('ANALYSIS STOPPED: ',A)", {failure.what()});
        result = 1;
    }
    return result;
}
