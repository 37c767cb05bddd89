// An orderly stop of the analysis: a check failed, a file could not be opened
// or read, or the input exceeds a capacity. It carries the message and where
// the message goes; the run catches it in one place, writes the message,
// closes the report and plot files and returns 1.
#pragma once

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "text_records.h"

namespace quvar {

// Where the stop's message goes. `AlreadyWritten`: the check wrote its own
// message lines before it stopped.
enum class StopChannel { Console, Report, ConsoleAndReport, AlreadyWritten };

class AnalysisStop : public std::runtime_error {
public:
    // The message keeps every character that it carries from the input
    // visible (a NUL would end it early, an escape would act on a terminal).
    AnalysisStop(const std::string& message, StopChannel channel)
        : std::runtime_error(visible_text(message)), channel_(channel) {}
    StopChannel channel() const { return channel_; }

private:
    StopChannel channel_;
};

// A number as a message shows it: the shortest form of six digits.
inline std::string SHOWN_NUMBER(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Turns a failed read into a stop that names the file, the record and what was
// expected, on the console and in the report.
inline void require_read(const ReadStatus& status) {
    if (status) throw AnalysisStop(status->message(), StopChannel::ConsoleAndReport);
}

// The last guard before a value reaches a table: a number that is not finite
// means the input lay outside what the computation can take, and the analysis
// stops naming the table and the depth instead of printing it.
inline void require_finite(double value, std::string_view table, double depth) {
    if (std::isfinite(value)) return;
    throw AnalysisStop("COMPUTATION DOES NOT PROCEED BECAUSE THE " + std::string(table) +
                           " HOLDS A VALUE THAT IS NOT A NUMBER AT DEPTH " + SHOWN_NUMBER(depth) +
                           ": THE INPUT LIES OUTSIDE WHAT THE COMPUTATION CAN TAKE",
                       StopChannel::ConsoleAndReport);
}

}  // namespace quvar
