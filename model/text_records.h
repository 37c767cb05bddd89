// Text records: the fixed-column writer, free-format integer records, the
// free-format list reader and the fixed-width text reader. Every report, plot
// and console line of the analysis goes through WRITE_LAYOUT or
// WRITE_FREE_INTEGERS; every input record through READ_FREE_VALUES or
// READ_TEXT_FIELD.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "fixed_arrays.h"

namespace quvar {

// One value that fills a value item of a layout: an integer (I fields), a real
// (F and E fields) or a text of fixed length (A fields; trailing blanks count).
class LayoutValue {
public:
    enum class Kind { Integer, Real, Text };

    LayoutValue(int value) : kind_(Kind::Integer), integer_(value) {}
    LayoutValue(double value) : kind_(Kind::Real), real_(value) {}
    LayoutValue(std::string_view text) : kind_(Kind::Text), text_(text) {}
    LayoutValue(const char* text) : kind_(Kind::Text), text_(text) {}
    template <std::size_t N>
    LayoutValue(const FixedText<N>& text) : kind_(Kind::Text), text_(text.view()) {}

    Kind kind() const { return kind_; }
    int integer() const { return integer_; }
    double real() const { return real_; }
    std::string_view text() const { return text_; }

private:
    Kind kind_;
    int integer_ = 0;
    double real_ = 0.0;
    std::string_view text_;
};

using LayoutValues = std::vector<LayoutValue>;

// Writes the records that the layout makes from the values, each ended by CR LF.
// The layout is the parenthesised item list, e.g. "(TR11,F7.2,TR6,F8.1)".
void WRITE_LAYOUT(std::ostream& out, std::string_view layout, std::initializer_list<LayoutValue> values = {});
void WRITE_LAYOUT(std::ostream& out, std::string_view layout, const LayoutValues& values);

// Writes one record of integers, each right-justified in 12 columns; with no
// integers, an empty record.
void WRITE_FREE_INTEGERS(std::ostream& out, std::initializer_list<int> values = {});

// The characters below the blank, and delete.
bool is_control_character(char c);

// The text as a console shows it whole: every control character in caret
// notation (^@ for NUL, ^I for a tab, ^[ for escape, ^? for delete), so that
// none cuts a message short or acts on the terminal.
std::string visible_text(std::string_view text);

// Why a read failed: the file, the record (0 when the file never had one) and
// what was expected there, with what was found.
struct ReadError {
    std::string file;
    int record = 0;
    std::string expected;
    std::string found;

    std::string message() const;
};

// The longest record that a read takes, its line end not counted. It lies far
// beyond any record of the input files and bounds what an endless record (a
// device that never sends a line end) can cost before the read fails.
constexpr std::size_t MAX_RECORD_LENGTH = 65536;

// The record-by-record view of one input file: it knows the file's name and the
// number of the record it stands on, so that every failure can name both.
class RecordSource {
public:
    RecordSource(std::istream& in, std::string file_name) : in_(&in), file_name_(std::move(file_name)) {}

    // Takes the next record (a line without its LF, or CR LF); false at the
    // end of the file, and false when the record is longer than
    // MAX_RECORD_LENGTH: it is then read no further than a few hundred
    // characters past that length, failure() names it and the file gives no
    // more records.
    bool next_record(std::string& record);
    // Why next_record gave no record; empty at the end of the file.
    const std::optional<ReadError>& failure() const { return failure_; }
    const std::string& file_name() const { return file_name_; }
    int record_number() const { return record_number_; }

private:
    bool too_long();

    std::istream* in_;
    std::string file_name_;
    int record_number_ = 0;
    std::optional<ReadError> failure_;
};

// Empty when the read succeeded.
using ReadStatus = std::optional<ReadError>;

// One target of a free-format read: an integer or a real variable.
class ReadTarget {
public:
    ReadTarget(int& target) : integer_(&target) {}
    ReadTarget(double& target) : real_(&target) {}

    bool is_integer() const { return integer_ != nullptr; }
    int* integer() const { return integer_; }
    double* real() const { return real_; }

private:
    int* integer_ = nullptr;
    double* real_ = nullptr;
};

using ReadTargets = std::vector<ReadTarget>;

// Fills the targets in order from the next records: blanks, tabs or commas
// separate values, r*v repeats, null values leave a target unchanged, a slash
// ends the read early. `what` names the record's contents for the error message.
ReadStatus READ_FREE_VALUES(RecordSource& in, const ReadTargets& targets, std::string_view what);

// Reads the next record into a text of length L from a field of width w.
ReadStatus READ_TEXT_FIELD(RecordSource& in, int width, char* target, std::size_t target_length,
                           std::string_view what);
template <std::size_t N>
ReadStatus READ_TEXT_FIELD(RecordSource& in, int width, FixedText<N>& target, std::string_view what) {
    return READ_TEXT_FIELD(in, width, target.data(), N, what);
}

}  // namespace quvar
