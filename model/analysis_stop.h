// An orderly stop of the analysis: a check failed, a file could not be opened
// or read, or the input exceeds a capacity. It carries the message and where
// the message goes; the run catches it in one place, writes the message,
// closes the report and plot files and returns 1.
#pragma once

#include <stdexcept>
#include <string>

#include "text_records.h"

namespace quvar {

// Where the stop's message goes. `AlreadyWritten`: the check wrote its own
// message lines before it stopped.
enum class StopChannel { Console, Report, ConsoleAndReport, AlreadyWritten };

class AnalysisStop : public std::runtime_error {
public:
    AnalysisStop(std::string message, StopChannel channel)
        : std::runtime_error(message), channel_(channel) {}
    StopChannel channel() const { return channel_; }

private:
    StopChannel channel_;
};

// Turns a failed read into a stop that names the file, the record and what was
// expected, on the console and in the report.
inline void require_read(const ReadStatus& status) {
    if (status) throw AnalysisStop(status->message(), StopChannel::ConsoleAndReport);
}

}  // namespace quvar
