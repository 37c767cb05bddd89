// The first steps of an analysis: the names of its four files from the control
// file (or, when a file-name line cannot be read, from the console), the
// banner on the console, and the report file with its header: banner, file
// names and the date and time of the analysis.
#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "analysis_run.h"

namespace quvar {
namespace {

constexpr int VERSION_WIDTH = 12;
constexpr int CONTROL_TEXT_WIDTH = 256;
constexpr std::size_t FILE_NAME_WIDTH = 255;

// The records of the control file that give the four file names.
constexpr int INPUT_NAME_RECORD = 5;
constexpr int OUTPUT_NAME_RECORD = 6;
constexpr int PLOT_NAME_RECORD = 7;
constexpr int CONE_NAME_RECORD = 8;

constexpr std::string_view BANNER =
    "(TR5,73('='),/,/,TR20,'  QUVAR for Windows, Version ',A12,/,/,"
    "TR20,'   A Program for Analyzing the Axial Capacity ',/,"
    "TR20,'   and Short-term Settlement of Driven Piles ',/,"
    "TR20,'             under Axial Loading. ',/,/,TR5,73('='),/,/)";

constexpr std::string_view INPUT_FILE_PROMPT = "(/,/,TR7,'ENTER A FILE NAME FOR YOUR INPUT FILE.',/,' ENTER >')";
constexpr std::string_view OUTPUT_FILE_PROMPT = "(/,/,TR7,'ENTER A FILE NAME FOR YOUR OUTPUT FILE.',/,' ENTER >')";
constexpr std::string_view PLOT_FILE_PROMPT = "(/,/,TR7,'ENTER A FILE NAME FOR YOUR GRAPHIC DATA FILE.',/,' ENTER >')";

constexpr std::string_view INPUT_FILE_LINES =
    "(TR5,'Path to file locations      : ',A,A,/,TR5,'Name of input data file     : ',A,A)";
constexpr std::string_view OUTPUT_FILE_LINE = "(TR5,'Name of output file         : ',A,A)";
constexpr std::string_view PLOT_FILE_LINE = "(TR5,'Name of plot output file    : ',A,A)";

constexpr std::string_view DATE_AND_TIME_HEADING =
    "(TR5,73('-'),/,TR26,'Time and Date of Analysis',/,TR5,73('-'),/)";

constexpr std::array<std::string_view, 12> DATE_LINES = {
    "(TR15,'Date:  January ',I2.2,', ',I4,TR5,'Time:  ',I2.2,':',I2.2,':',I2.2)",
    "(TR15,'Date:  February ',I2.2,', ',I4,TR5,'Time:  ',I2.2,':',I2.2,':',I2.2)",
    "(TR15,'Date:  March ',I2.2,', ',I4,TR5,'Time:  ',I2.2,':',I2.2,':',I2.2)",
    "(TR15,'Date:  April ',I2.2,', ',I4,TR5,'Time:  ',I2.2,':',I2.2,':',I2.2)",
    "(TR15,'Date:  May ',I2.2,', ',I4,TR5,'Time:  ',I2.2,':',I2.2,':',I2.2)",
    "(TR15,'Date:  June ',I2.2,', ',I4,TR5,'Time:  ',I2.2,':',I2.2,':',I2.2)",
    "(TR15,'Date:  July ',I2.2,', ',I4,TR5,'Time:  ',I2.2,':',I2.2,':',I2.2)",
    "(TR15,'Date:  August ',I2.2,', ',I4,TR5,'Time:  ',I2.2,':',I2.2,':',I2.2)",
    "(TR15,'Date:  September ',I2.2,', ',I4,TR5,'Time:  ',I2.2,':',I2.2,':',I2.2)",
    "(TR15,'Date:  October ',I2.2,', ',I4,TR5,'Time:  ',I2.2,':',I2.2,':',I2.2)",
    "(TR15,'Date:  November ',I2.2,', ',I4,TR5,'Time:  ',I2.2,':',I2.2,':',I2.2)",
    "(TR15,'Date:  December ',I2.2,', ',I4,TR5,'Time:  ',I2.2,':',I2.2,':',I2.2)",
};

// The name that a record gives: its first FILE_NAME_WIDTH columns, less the
// blanks that pad them. What follows the field is not read (a comment, say).
std::string_view name_field(std::string_view record) {
    const std::string_view field = record.substr(0, FILE_NAME_WIDTH);
    return field.substr(0, field.find_last_not_of(' ') + 1);
}

// A name runs on past its field when the field's last column and the column
// after it both hold a character other than a blank: the field holds only the
// name's beginning. The stop gives its length to the first blank after the field.
std::optional<std::size_t> length_past_field(std::string_view record) {
    if (record.size() <= FILE_NAME_WIDTH || record[FILE_NAME_WIDTH - 1] == ' ' || record[FILE_NAME_WIDTH] == ' ')
        return std::nullopt;
    return std::min(record.find(' ', FILE_NAME_WIDTH), record.size());
}

// Why the name that a record gives cannot be used, as the stop shows it: it
// runs on past its field, or it holds a control character, at which the file
// system would cut it short (a NUL) or which no user means. Empty when it can
// be used.
std::string name_fault(std::string_view record) {
    if (const std::optional<std::size_t> length = length_past_field(record))
        return "a name of " + std::to_string(*length) + " characters";
    const std::string_view name = name_field(record);
    if (std::any_of(name.begin(), name.end(), is_control_character))
        return "\"" + visible_text(name) + "\"";
    return "";
}

// Takes the next record as a file name. False at the end of the file. A name
// that does not fit the field or holds a control character stops the
// analysis, naming the file and the record, rather than open a file the user
// never named.
bool read_file_name(RecordSource& in, FixedText<FILE_NAME_WIDTH>& name, const std::string& what) {
    std::string record;
    if (!in.next_record(record)) {
        require_read(in.failure());  // a record too long to read; the end of the file is not a fault here
        return false;
    }
    const std::string fault = name_fault(record);
    if (!fault.empty())
        require_read(ReadError{in.file_name(), in.record_number(),
                               what + " of at most " + std::to_string(FILE_NAME_WIDTH) +
                                   " characters, none of them a control character",
                               fault});
    name.assign(name_field(record));
    return true;
}

// Reads the four file names in order; false as soon as one cannot be read.
bool read_file_names(RecordSource& in, RunFiles& files) {
    return read_file_name(in, files.INPUT_FILE_NAME, "the name of the input data file") &&
           read_file_name(in, files.OUTPUT_FILE_NAME, "the name of the output file") &&
           read_file_name(in, files.PLOT_FILE_NAME, "the name of the plot output file") &&
           read_file_name(in, files.CPT_FILE_NAME, "the name of the cone-penetration data file");
}

// Reads the control file: the version text, two text lines and an integer
// that only have to be readable, then the file names. True when all four
// names were read; the file is closed on return either way.
bool read_control_file(RunFiles& files) {
    FileStream file = open_input_file(CONTROL_FILE_NAME, "control file");
    RecordSource in(file, CONTROL_FILE_NAME);
    require_read(READ_TEXT_FIELD(in, VERSION_WIDTH, files.VERSION_TEXT, "the version text"));
    FixedText<CONTROL_TEXT_WIDTH> unused_text;
    require_read(READ_TEXT_FIELD(in, CONTROL_TEXT_WIDTH, unused_text, "a line of text"));
    require_read(READ_TEXT_FIELD(in, CONTROL_TEXT_WIDTH, unused_text, "a line of text"));
    int unused_integer = 0;
    require_read(READ_FREE_VALUES(in, {unused_integer}, "one integer"));
    return read_file_names(in, files);
}

// Prompts for one file name and reads the answer; a console input that has
// ended leaves no way to go on.
void ask_for_file_name(const Platform& platform, RecordSource& answers, std::string_view prompt,
                       FixedText<FILE_NAME_WIDTH>& name, const std::string& what) {
    WRITE_LAYOUT(platform.console, prompt);
    if (!read_file_name(answers, name, what))
        throw AnalysisStop("the console input ended before " + what + " was given", StopChannel::Console);
}

// The cone-penetration file name is not asked for: it keeps what it held.
void ask_for_file_names(const Platform& platform, RunFiles& files) {
    RecordSource answers(platform.console_input, "console input");
    ask_for_file_name(platform, answers, INPUT_FILE_PROMPT, files.INPUT_FILE_NAME, "the name of the input file");
    ask_for_file_name(platform, answers, OUTPUT_FILE_PROMPT, files.OUTPUT_FILE_NAME, "the name of the output file");
    ask_for_file_name(platform, answers, PLOT_FILE_PROMPT, files.PLOT_FILE_NAME,
                      "the name of the graphic data file");
}

// The name made absolute and lexically normal against the current directory
// (empty for an empty name, which denotes no file: opening it fails on its own).
std::filesystem::path normal_path(const std::string& name) {
    return name.empty() ? std::filesystem::path() : std::filesystem::path(absolute_path(name));
}

bool is_character_device(const std::string& name) {
    const std::optional<FileStatus> status = status_of_file(name);
    return status && status->kind == FileKind::CharacterDevice;
}

// Two names denote one file when their absolute, lexically normal forms agree,
// or when both files exist and are one (through a link or another spelling of
// the path). A character device is no file to keep apart: /dev/null may take
// both outputs.
bool same_file(const AnalysisFile& output, const AnalysisFile& other) {
    const std::filesystem::path output_path = normal_path(output.name);
    const std::filesystem::path other_path = normal_path(other.name);
    if (output_path.empty() || other_path.empty() || is_character_device(output.name)) return false;
    if (output_path == other_path) return true;
    std::error_code missing;
    const bool equivalent = std::filesystem::equivalent(output_path, other_path, missing);
    return !missing && equivalent;
}

void require_own_file(const AnalysisFile& output, const AnalysisFile& other) {
    if (same_file(output, other)) throw same_file_stop(output, other);
}

// The report and the plot file are created (replacing what is there) only
// when each is a file of its own: not the other one, and not a file that the
// analysis reads, whose contents writing would destroy. The names are
// compared here; the files once open, when the report and the plot file are
// created.
void require_own_output_files(const AnalysisFiles& files) {
    require_own_file(files.report, files.plot);
    for (const AnalysisFile* read_file : {&files.input, &files.cone, &files.control}) {
        require_own_file(files.report, *read_file);
        require_own_file(files.plot, *read_file);
    }
}

// The name made absolute against the current directory; empty when it cannot be.
std::filesystem::path absolute_or_empty(std::string_view name) {
    std::filesystem::path path(absolute_path(std::string(name)));
    return path.is_absolute() ? path : std::filesystem::path();
}

// Splits the absolute form of the name into drive, directory (with its
// trailing separator), name and extension (with its dot), each cut to its
// width. A name that cannot be made absolute leaves all four blank.
void split_file_name(std::string_view name, FilePathParts& parts) {
    const std::filesystem::path path = absolute_or_empty(name);
    const std::string full = path.string();
    const std::string drive = path.root_name().string();
    const std::string file = path.filename().string();
    parts.DRIVE.assign(drive);
    parts.DIRECTORY.assign(std::string_view(full).substr(drive.size(), full.size() - drive.size() - file.size()));
    parts.NAME.assign(path.stem().string());
    parts.EXTENSION.assign(path.extension().string());
}

void write_file_names(RunSession& session) {
    RunFiles& files = session.model.RUN_FILES;
    FilePathParts& parts = files.FILE_PATH_PARTS;
    split_file_name(files.INPUT_FILE_NAME.trimmed(), parts);
    WRITE_LAYOUT(session.report, INPUT_FILE_LINES,
                 {parts.DRIVE.trimmed(), parts.DIRECTORY.trimmed(), parts.NAME.trimmed(), parts.EXTENSION.trimmed()});
    split_file_name(files.OUTPUT_FILE_NAME.trimmed(), parts);
    WRITE_LAYOUT(session.report, OUTPUT_FILE_LINE, {parts.NAME.trimmed(), parts.EXTENSION.trimmed()});
    split_file_name(files.PLOT_FILE_NAME.trimmed(), parts);
    WRITE_LAYOUT(session.report, PLOT_FILE_LINE, {parts.NAME.trimmed(), parts.EXTENSION.trimmed()});
    WRITE_FREE_INTEGERS(session.report);
}

std::string_view date_line(int month) {
    if (month < 1 || month > static_cast<int>(DATE_LINES.size()))
        raise_capacity_exceeded(month, static_cast<long>(DATE_LINES.size()));
    return DATE_LINES[static_cast<std::size_t>(month - 1)];
}

void write_date_and_time(RunSession& session) {
    Array1<int, 8>& date = session.model.DATE_TIME.ANALYSIS_DATE;
    const ClockReading now = session.platform.clock.local_now();
    for (int i = 1; i <= 8; ++i) date(i) = now[static_cast<std::size_t>(i - 1)];
    WRITE_LAYOUT(session.report, DATE_AND_TIME_HEADING);
    WRITE_LAYOUT(session.report, date_line(date(2)), {date(3), date(1), date(5), date(6), date(7)});
}

}  // namespace

AnalysisFiles analysis_files(const RunSession& session) {
    const RunFiles& files = session.model.RUN_FILES;
    const auto record = [&](int number) { return session.file_names_from_control_file ? number : 0; };
    const auto name = [](const FixedText<FILE_NAME_WIDTH>& text) { return std::string(text.trimmed()); };
    return {{"control file", CONTROL_FILE_NAME, 0},
            {"input data file", name(files.INPUT_FILE_NAME), record(INPUT_NAME_RECORD)},
            {"cone-penetration data file", name(files.CPT_FILE_NAME), record(CONE_NAME_RECORD)},
            {"output file", name(files.OUTPUT_FILE_NAME), record(OUTPUT_NAME_RECORD)},
            {"plot output file", name(files.PLOT_FILE_NAME), record(PLOT_NAME_RECORD)}};
}

void START_REPORT(RunSession& session) {
    RunFiles& files = session.model.RUN_FILES;
    session.file_names_from_control_file = read_control_file(files);
    if (!session.file_names_from_control_file) ask_for_file_names(session.platform, files);
    require_own_output_files(analysis_files(session));
    WRITE_LAYOUT(session.platform.console, BANNER, {files.VERSION_TEXT});
    session.report = create_report_file(session);
    WRITE_LAYOUT(session.report, BANNER, {files.VERSION_TEXT});
    write_file_names(session);
    write_date_and_time(session);
}

}  // namespace quvar
