// Opening and closing the files of an analysis. Files are read and written
// byte for byte, so that the CR LF record ends are exactly as written. A file
// is opened without waiting for the other end of a pipe and taken only when it
// is of a kind that the analysis can read or write; an output file is emptied
// only once it is known to be a file of its own.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "analysis_run.h"

namespace quvar {
namespace {

std::string file_text(const char* failure, const char* role, std::string_view name) {
    return std::string(failure) + " the " + role + " \"" + std::string(name) + "\"";
}

AnalysisStop file_stop(const char* failure, const char* role, std::string_view name, StopChannel channel) {
    return AnalysisStop(file_text(failure, role, name), channel);
}

const char* kind_text(FileKind kind) {
    switch (kind) {
        case FileKind::Regular: return "a regular file";
        case FileKind::CharacterDevice: return "a character device";
        case FileKind::Directory: return "a directory";
        case FileKind::NamedPipe: return "a named pipe";
        case FileKind::Socket: return "a socket";
        case FileKind::BlockDevice: return "a block device";
        case FileKind::Other: break;
    }
    return "a file of an unknown kind";
}

// The kinds of file that a role takes, and how its stop names them.
struct KindRule {
    bool (*takes)(FileKind kind);
    const char* expected;
};

constexpr KindRule INPUT_KINDS{[](FileKind kind) { return kind == FileKind::Regular; }, "a regular file"};
constexpr KindRule OUTPUT_KINDS{
    [](FileKind kind) { return kind == FileKind::Regular || kind == FileKind::CharacterDevice; },
    "a regular file or a character device"};

using OpenFunction = bool (FileStream::*)(const std::string& name);

// Opens the file, or stops: `failure` says what could not be done with it. A
// file of a kind that the rule does not take stops, naming its kind, whether
// the open failed on it (a named pipe without a reader, a directory) or not.
FileStream open_file(const std::string& name, const char* role, OpenFunction open, const char* failure,
                     const KindRule& rule) {
    FileStream file;
    const bool opened = (file.*open)(name);
    const std::optional<FileStatus> status = opened ? file.status() : status_of_file(name);
    if (status && !rule.takes(status->kind))
        throw AnalysisStop(file_text(failure, role, name) + ": it is " + kind_text(status->kind) + ", not " +
                               rule.expected,
                           StopChannel::ConsoleAndReport);
    if (!opened) throw file_stop(failure, role, name, StopChannel::ConsoleAndReport);
    return file;
}

// The identity of the stream that the file is open in, or else of the file
// that its name denotes; none when there is no such file.
std::optional<FileIdentity> identity_of(const OtherFile& other) {
    if (other.stream != nullptr && other.stream->is_open()) return other.stream->status().identity;
    const std::optional<FileStatus> status = status_of_file(other.file.name);
    if (!status) return std::nullopt;
    return status->identity;
}

// A device such as /dev/null takes what is written to it without keeping it,
// so both outputs may name it.
void require_own_open_file(const AnalysisFile& output, const FileStatus& status,
                           std::initializer_list<OtherFile> other_files) {
    if (status.kind == FileKind::CharacterDevice) return;
    for (const OtherFile& other : other_files)
        if (identity_of(other) == status.identity) throw same_file_stop(output, other.file);
}

// "names.dat, records 6 and 7: " for the records that gave the names; empty
// when the control file gave neither.
std::string control_records_text(const AnalysisFile& a, const AnalysisFile& b) {
    std::vector<int> records;
    for (const int record : {a.control_record, b.control_record})
        if (record != 0) records.push_back(record);
    std::sort(records.begin(), records.end());
    if (records.empty()) return "";
    if (records.size() == 1) return std::string(CONTROL_FILE_NAME) + ", record " + std::to_string(records[0]) + ": ";
    return std::string(CONTROL_FILE_NAME) + ", records " + std::to_string(records[0]) + " and " +
           std::to_string(records[1]) + ": ";
}

// The close writes what the stream still buffers; a write that failed before
// (a full disk) has left the stream failed, and so does a close that cannot
// write the rest, so its state after the close tells whether every record
// reached the file. A file that was never created has nothing to lose.
bool closed_complete(FileStream& out) {
    if (!out.is_open()) return true;
    out.close();
    return !out.fail();
}

}  // namespace

FileStream open_input_file(const std::string& name, const char* role) {
    return open_file(name, role, &FileStream::open_for_reading, "cannot open", INPUT_KINDS);
}

FileStream create_output_file(const std::string& name, const char* role, int control_record,
                              std::initializer_list<OtherFile> other_files) {
    FileStream out = open_file(name, role, &FileStream::open_for_writing, "cannot create", OUTPUT_KINDS);
    require_own_open_file(AnalysisFile{role, name, control_record}, out.status(), other_files);
    if (!out.empty_regular_file()) throw file_stop("cannot create", role, name, StopChannel::ConsoleAndReport);
    return out;
}

FileStream create_report_file(const RunSession& session) {
    const AnalysisFiles files = analysis_files(session);
    const AnalysisFile& report = files.report;
    return create_output_file(report.name, report.role, report.control_record,
                              {{files.plot}, {files.input}, {files.cone}, {files.control}});
}

FileStream create_plot_file(const RunSession& session, const FileStream& input_data_file) {
    const AnalysisFiles files = analysis_files(session);
    const AnalysisFile& plot = files.plot;
    return create_output_file(
        plot.name, plot.role, plot.control_record,
        {{files.report, &session.report}, {files.input, &input_data_file}, {files.cone}, {files.control}});
}

AnalysisStop same_file_stop(const AnalysisFile& output, const AnalysisFile& other) {
    return AnalysisStop(control_records_text(output, other) + file_text("cannot write", output.role, output.name) +
                            ": it is the same file as the " + other.role + " \"" + other.name +
                            "\"; each output file needs a file of its own",
                        StopChannel::ConsoleAndReport);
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
