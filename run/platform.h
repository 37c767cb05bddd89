// The platform services an analysis uses: the console (standard error for
// messages and prompts, standard input for the answers) and the local clock.
// Tests put their own in place to capture the console and fix the clock.
#pragma once

#include <array>
#include <istream>
#include <ostream>
#include <string>

namespace quvar {

// Local date and time as year, month, day, difference from UTC in minutes,
// hour, minute, second, millisecond.
using ClockReading = std::array<int, 8>;

class Clock {
public:
    virtual ~Clock() = default;
    virtual ClockReading local_now() const = 0;
};

class SystemClock : public Clock {
public:
    ClockReading local_now() const override;
};

struct Platform {
    std::ostream& console;
    std::istream& console_input;
    const Clock& clock;
};

// The platform of a real call: standard error, standard input, the system clock.
Platform host_platform();

// The name made absolute against the current directory.
std::string absolute_path(const std::string& name);

}  // namespace quvar
