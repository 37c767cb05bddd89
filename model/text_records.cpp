#include "text_records.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>

#include "field_format.h"

namespace quvar {
namespace {

// ---------------------------------------------------------------------------
// Layouts
// ---------------------------------------------------------------------------

enum class ItemKind { Text, Position, RecordEnd, Integer, Fixed, Exponent, TextValue, Group };

struct LayoutItem {
    ItemKind kind = ItemKind::Text;
    int repeat = 1;
    int width = 0;       // w of Iw, Fw.d, Ew.d, Aw; n of TRn; 0 for A (full length)
    int decimals = -1;   // d of Fw.d and Ew.d, m of Iw.m (-1 when not given)
    std::string text;    // the characters of a text item
    std::vector<LayoutItem> items;  // contents of a group
};

struct ParsedLayout {
    std::vector<LayoutItem> items;
    std::size_t reversion_point = 0;  // index of the last top-level group, or 0
};

class LayoutParser {
public:
    explicit LayoutParser(std::string_view layout) : s_(layout) {}

    ParsedLayout parse() {
        skip_blanks();
        expect('(');
        ParsedLayout parsed;
        parsed.items = parse_list();
        expect(')');
        for (std::size_t i = 0; i < parsed.items.size(); ++i)
            if (parsed.items[i].kind == ItemKind::Group) parsed.reversion_point = i;
        return parsed;
    }

private:
    std::vector<LayoutItem> parse_list() {
        std::vector<LayoutItem> items;
        skip_blanks();
        if (peek() == ')') return items;
        for (;;) {
            parse_item_into(items);
            skip_blanks();
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            if (peek() == '/') continue;  // a slash separates items by itself
            if (peek() == ')') return items;
            if (!items.empty() && items.back().kind == ItemKind::RecordEnd) continue;
            fail("a comma or a closing parenthesis");
        }
    }

    void parse_item_into(std::vector<LayoutItem>& items) {
        skip_blanks();
        LayoutItem item;
        const int count = read_number();
        if (count >= 0) item.repeat = count;
        const char c = upper(peek());
        if (c == '\'') {
            item.kind = ItemKind::Text;
            item.text = read_quoted();
            item.repeat = 1;
            if (count >= 0) throw std::invalid_argument("a repeat count before a text needs parentheses");
        } else if (c == '(') {
            ++pos_;
            item.kind = ItemKind::Group;
            item.items = parse_list();
            expect(')');
        } else if (c == '/') {
            ++pos_;
            item.kind = ItemKind::RecordEnd;
        } else if (c == 'T') {
            ++pos_;
            if (upper(peek()) != 'R') fail("TR");
            ++pos_;
            item.kind = ItemKind::Position;
            item.width = required_number();
        } else if (c == 'I' || c == 'F' || c == 'E') {
            ++pos_;
            item.kind = c == 'I' ? ItemKind::Integer : c == 'F' ? ItemKind::Fixed : ItemKind::Exponent;
            item.width = required_number();
            if (peek() == '.') {
                ++pos_;
                item.decimals = required_number();
            } else if (c != 'I') {
                fail("the decimals of an F or E field");
            }
            if (item.width > MAX_NUMBER_FIELD_WIDTH || item.decimals > MAX_NUMBER_FIELD_WIDTH)
                fail("a width and decimals of at most " + std::to_string(MAX_NUMBER_FIELD_WIDTH));
        } else if (c == 'A') {
            ++pos_;
            item.kind = ItemKind::TextValue;
            const int width = read_number();
            item.width = width < 0 ? 0 : width;
        } else {
            fail("a layout item");
        }
        items.push_back(std::move(item));
    }

    std::string read_quoted() {
        ++pos_;  // opening quote
        std::string text;
        for (;;) {
            if (pos_ >= s_.size()) fail("a closing quote");
            const char c = s_[pos_++];
            if (c != '\'') {
                text += c;
                continue;
            }
            if (pos_ < s_.size() && s_[pos_] == '\'') {
                text += '\'';
                ++pos_;
                continue;
            }
            return text;
        }
    }

    int read_number() {
        skip_blanks();
        if (pos_ >= s_.size() || !std::isdigit(static_cast<unsigned char>(s_[pos_]))) return -1;
        int value = 0;
        while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) value = value * 10 + (s_[pos_++] - '0');
        return value;
    }

    int required_number() {
        const int value = read_number();
        if (value < 0) fail("a number");
        return value;
    }

    char peek() const { return pos_ < s_.size() ? s_[pos_] : '\0'; }
    static char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
    void skip_blanks() {
        while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
    }
    void expect(char c) {
        skip_blanks();
        if (peek() != c) fail(std::string(1, c));
        ++pos_;
    }
    [[noreturn]] void fail(const std::string& expected) const {
        throw std::invalid_argument("layout " + std::string(s_) + ": " + expected + " expected at column " +
                                    std::to_string(pos_ + 1));
    }

    std::string_view s_;
    std::size_t pos_ = 0;
};

// Layouts are parsed once and kept. Layouts are string literals, so a small
// table keyed by the address of the text finds each one again at the cost of
// one comparison of the text; a layout built at run time, or one whose slot
// another layout took, is found by its text. (An analysis runs on one thread
// at a time, so the cache needs no lock.)
class LayoutCache {
public:
    const ParsedLayout& find(std::string_view layout) {
        Slot* set = &slots_[set_of(layout.data()) * WAYS];
        for (std::size_t way = 0; way < WAYS; ++way)
            if (set[way].address == layout.data() && set[way].layout->first == layout) return set[way].layout->second;
        const Parsed& parsed = by_text(layout);
        std::copy_backward(set, set + WAYS - 1, set + WAYS);  // the most recent first
        set[0] = Slot{layout.data(), &parsed};
        return parsed.second;
    }

private:
    using ByText = std::map<std::string, ParsedLayout, std::less<>>;
    using Parsed = ByText::value_type;
    struct Slot {
        const char* address = nullptr;
        const Parsed* layout = nullptr;
    };
    static constexpr std::size_t SETS = 512;
    static constexpr std::size_t WAYS = 2;

    // Spreads the addresses of the layouts, which lie close together, over the sets.
    static std::size_t set_of(const char* address) {
        const std::uint64_t mixed =
            static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(address)) * 0x9E3779B97F4A7C15u;
        return static_cast<std::size_t>(mixed >> 55) % SETS;
    }

    const Parsed& by_text(std::string_view layout) {
        auto found = by_text_.find(layout);
        if (found == by_text_.end()) found = by_text_.emplace(std::string(layout), LayoutParser(layout).parse()).first;
        return *found;
    }

    Slot slots_[SETS * WAYS];
    ByText by_text_;
};

const ParsedLayout& parsed_layout(std::string_view layout) {
    static LayoutCache cache;
    return cache.find(layout);
}

// ---------------------------------------------------------------------------
// The walk of one statement
// ---------------------------------------------------------------------------

[[noreturn]] void wrong_value(const char* field, const LayoutValue& value) {
    static const char* const kinds[] = {"an integer", "a real", "a text"};
    throw std::invalid_argument(std::string("a ") + field + " field cannot take " + kinds[static_cast<int>(value.kind())]);
}

const LayoutValue& checked(const LayoutValue& value, LayoutValue::Kind kind, const char* field) {
    if (value.kind() != kind) wrong_value(field, value);
    return value;
}

// One record being built, in storage kept from one statement to the next (so
// that it is not allocated again), and written with its CR LF in one piece.
class RecordBuffer {
public:
    explicit RecordBuffer(std::ostream& out) : out_(out), storage_(kept_storage()) {}

    // Moves the position to the right; the columns skipped become blanks
    // once a later character is written.
    void skip(std::size_t columns) { position_ += columns; }

    void put_text(std::string_view text) {
        if (!text.empty()) std::memcpy(take(text.size()), text.data(), text.size());
    }

    // The next `width` columns of the record, for a numeric field to fill.
    char* field(int width) { return take(static_cast<std::size_t>(width)); }

    void end() {
        position_ = length_;
        std::memcpy(take(2), "\r\n", 2);
        out_.write(storage_.data(), static_cast<std::streamsize>(length_));
        length_ = position_ = 0;
    }

private:
    // The storage's size is the room it has; the record is its first length_ characters.
    static std::vector<char>& kept_storage() {
        static std::vector<char> storage;
        return storage;
    }

    // The next `count` columns at the position, after blanks for any columns
    // skipped since the last written character.
    char* take(std::size_t count) {
        const std::size_t end = position_ + count;
        if (storage_.size() < end) storage_.resize(std::max(end, 2 * storage_.size()));
        if (length_ < position_) std::memset(storage_.data() + length_, ' ', position_ - length_);
        char* const at = storage_.data() + position_;
        length_ = position_ = end;
        return at;
    }

    std::ostream& out_;
    std::vector<char>& storage_;
    std::size_t length_ = 0;
    std::size_t position_ = 0;
};

class RecordWriter {
public:
    RecordWriter(std::ostream& out, const LayoutValue* values, std::size_t count)
        : record_(out), values_(values), count_(count) {}

    void write(const ParsedLayout& layout) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t used_before = next_;
            if (!walk(layout.items, start)) break;
            // The closing parenthesis: the statement ends unless values remain
            // (and the layout takes any), when it reverts to its last group.
            if (next_ >= count_ || next_ == used_before) break;
            record_.end();
            start = layout.reversion_point;
        }
        record_.end();
    }

private:
    // Walks items[start..]; false when the statement ended at a value item
    // for which no value remained.
    bool walk(const std::vector<LayoutItem>& items, std::size_t start = 0) {
        for (std::size_t i = start; i < items.size(); ++i) {
            const LayoutItem& item = items[i];
            for (int copy = 0; copy < item.repeat; ++copy)
                if (!walk_one(item)) return false;
        }
        return true;
    }

    bool walk_one(const LayoutItem& item) {
        switch (item.kind) {
            case ItemKind::Text: record_.put_text(item.text); return true;
            case ItemKind::Position: record_.skip(static_cast<std::size_t>(item.width)); return true;
            case ItemKind::RecordEnd: record_.end(); return true;
            case ItemKind::Group: return walk(item.items);
            default:
                if (next_ >= count_) return false;
                put_value(item, values_[next_++]);
                return true;
        }
    }

    void put_value(const LayoutItem& item, const LayoutValue& value) {
        using Kind = LayoutValue::Kind;
        const int width = item.width;
        switch (item.kind) {
            case ItemKind::Integer:
                format_integer_field(record_.field(width), width, checked(value, Kind::Integer, "I").integer(),
                                     item.decimals);
                return;
            case ItemKind::Fixed:
                format_fixed_field(record_.field(width), width, checked(value, Kind::Real, "F").real(), item.decimals);
                return;
            case ItemKind::Exponent:
                format_exponent_field(record_.field(width), width, checked(value, Kind::Real, "E").real(),
                                      item.decimals);
                return;
            default:
                put_text_value(checked(value, Kind::Text, "A").text(), width);
        }
    }

    // A text of length L in a field of w columns: its first w characters, or
    // w - L blanks and the text; under A (w = 0) the text at its own length.
    void put_text_value(std::string_view text, int width) {
        const std::size_t columns = static_cast<std::size_t>(width);
        if (width == 0 || text.size() >= columns)
            return record_.put_text(width == 0 ? text : text.substr(0, columns));
        record_.skip(columns - text.size());
        record_.put_text(text);
    }

    RecordBuffer record_;
    const LayoutValue* values_;
    std::size_t count_;
    std::size_t next_ = 0;
};

// ---------------------------------------------------------------------------
// Free-format reading
// ---------------------------------------------------------------------------

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool ends_token(char c) { return is_blank(c) || c == ',' || c == '/'; }

bool parse_integer(const std::string& token, int& out) {
    std::size_t i = 0;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    if (i == token.size()) return false;
    for (std::size_t k = i; k < token.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(token[k]))) return false;
    errno = 0;
    const long long value = std::strtoll(token.c_str(), nullptr, 10);
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

bool parse_real(std::string token, double& out) {
    std::size_t i = 0;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i]))) ++i, ++digits;
    if (i < token.size() && token[i] == '.') {
        ++i;
        while (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i]))) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < token.size() && token[i] != '\0' && std::strchr("EeDd", token[i]) != nullptr) {
        token[i] = 'E';
        ++i;
        if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
        std::size_t exponent_digits = 0;
        while (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i]))) ++i, ++exponent_digits;
        if (exponent_digits == 0) return false;
    }
    if (i != token.size()) return false;
    out = std::strtod(token.c_str(), nullptr);
    return true;
}

class ListReader {
public:
    ListReader(RecordSource& in, const ReadTargets& targets, std::string_view what)
        : in_(in), targets_(targets), what_(what) {}

    ReadStatus read() {
        while (filled_ < targets_.size()) {
            if (!in_.next_record(record_)) return in_.failure() ? in_.failure() : ended_early();
            ReadStatus status = read_record();
            if (status || ended_) return status;
        }
        return std::nullopt;
    }

private:
    // Reads values from the current record until it is used up, the targets
    // are all filled (the rest of the record is skipped) or a slash ends the read.
    // The end of a record separates like a blank, so what came before it
    // still counts: a comma before the first value of the read is a null
    // value however many empty records come first, and after a value the end
    // of a record with blanks and one comma is still one separator.
    ReadStatus read_record() {
        std::size_t i = 0;
        while (i < record_.size() && filled_ < targets_.size()) {
            const char c = record_[i];
            if (is_blank(c)) {
                ++i;
            } else if (c == ',') {
                if (!value_since_comma_) ++filled_;  // null value
                value_since_comma_ = false;
                ++i;
            } else if (c == '/') {
                ended_ = true;
                return std::nullopt;
            } else {
                std::size_t end = i;
                while (end < record_.size() && !ends_token(record_[end])) ++end;
                ReadStatus status = take_token(record_.substr(i, end - i));
                if (status) return status;
                i = end;
                value_since_comma_ = true;
            }
        }
        return std::nullopt;
    }

    ReadStatus take_token(const std::string& token) {
        const std::size_t star = token.find('*');
        if (star == std::string::npos) return store(token);
        int repeat = 0;
        if (!parse_integer(token.substr(0, star), repeat) || repeat < 1 || token[0] == '-' || token[0] == '+')
            return wrong_form(token, "a repeat count before '*'");
        const std::string value = token.substr(star + 1);
        for (int k = 0; k < repeat && filled_ < targets_.size(); ++k) {
            if (value.empty()) {
                ++filled_;  // r* alone stands for r null values
                continue;
            }
            ReadStatus status = store(value);
            if (status) return status;
        }
        return std::nullopt;
    }

    ReadStatus store(const std::string& token) {
        const ReadTarget& target = targets_[filled_];
        if (target.is_integer()) {
            int value = 0;
            if (!parse_integer(token, value)) return wrong_form(token, "an integer");
            *target.integer() = value;
        } else {
            double value = 0;
            if (!parse_real(token, value)) return wrong_form(token, "a number");
            // Beyond the largest double the conversion gives an infinity; below
            // the smallest it gives the nearest double, a subnormal or 0, which
            // is kept.
            if (std::isinf(value)) return wrong_form(token, "a number within the range of double precision");
            *target.real() = value;
        }
        ++filled_;
        return std::nullopt;
    }

    ReadStatus wrong_form(const std::string& token, const char* form) const {
        return ReadError{in_.file_name(), in_.record_number(),
                         std::string(form) + " (value " + std::to_string(filled_ + 1) + " of " + std::string(what_) + ")",
                         token};
    }

    ReadStatus ended_early() const {
        return ReadError{in_.file_name(), in_.record_number() + 1,
                         std::to_string(targets_.size() - filled_) + " more value(s) of " + std::string(what_),
                         "the end of the file"};
    }

    RecordSource& in_;
    const ReadTargets& targets_;
    std::string_view what_;
    std::string record_;
    std::size_t filled_ = 0;
    // A value (or r*) was read since the last comma; the start of the read
    // counts as a comma.
    bool value_since_comma_ = false;
    bool ended_ = false;
};

}  // namespace

void WRITE_LAYOUT(std::ostream& out, std::string_view layout, const LayoutValues& values) {
    RecordWriter(out, values.data(), values.size()).write(parsed_layout(layout));
}

void WRITE_LAYOUT(std::ostream& out, std::string_view layout, std::initializer_list<LayoutValue> values) {
    RecordWriter(out, values.begin(), values.size()).write(parsed_layout(layout));
}

void WRITE_FREE_INTEGERS(std::ostream& out, std::initializer_list<int> values) {
    constexpr int FREE_INTEGER_WIDTH = 12;
    RecordBuffer record(out);
    for (int value : values) format_integer_field(record.field(FREE_INTEGER_WIDTH), FREE_INTEGER_WIDTH, value, -1);
    record.end();
}

bool RecordSource::next_record(std::string& record) {
    record.clear();
    if (failure_) return false;
    // The record comes in pieces of at most a chunk, so that one without a
    // line end is given up once it is longer than any record can be.
    char chunk[512];
    for (;;) {
        in_->getline(chunk, sizeof chunk);
        const std::size_t count = static_cast<std::size_t>(in_->gcount());
        if (in_->good()) {  // the piece ended at the LF, which is counted but not stored
            record.append(chunk, count - 1);
            break;
        }
        record.append(chunk, count);
        const bool chunk_full = count == sizeof chunk - 1 && !in_->eof() && !in_->bad();
        if (!chunk_full) {  // the end of the file, or a stream that cannot be read
            if (record.empty()) return false;
            break;
        }
        // The line goes on; room is kept for the CR of a CR LF.
        if (record.size() > MAX_RECORD_LENGTH + 1) return too_long();
        in_->clear(in_->rdstate() & ~std::ios::failbit);
    }
    if (!record.empty() && record.back() == '\r') record.pop_back();
    if (record.size() > MAX_RECORD_LENGTH) return too_long();
    ++record_number_;
    return true;
}

bool RecordSource::too_long() {
    ++record_number_;
    failure_ = ReadError{file_name_, record_number_,
                         "a record of at most " + std::to_string(MAX_RECORD_LENGTH) + " characters", "a longer record"};
    return false;
}

bool is_control_character(char c) {
    constexpr unsigned char DELETE = 0x7F;
    const auto code = static_cast<unsigned char>(c);
    return code < ' ' || code == DELETE;
}

std::string visible_text(std::string_view text) {
    // Caret notation flips the bit that separates a control character from
    // the printable character that names it: NUL and @, delete and ?.
    constexpr unsigned char CARET_BIT = 0x40;
    std::string shown;
    for (const char c : text) {
        if (!is_control_character(c)) {
            shown += c;
            continue;
        }
        shown += '^';
        shown += static_cast<char>(static_cast<unsigned char>(c) ^ CARET_BIT);
    }
    return shown;
}

std::string ReadError::message() const {
    std::string text = file + ", record " + std::to_string(record) + ": expected " + expected;
    if (!found.empty()) text += ", found " + found;
    return text;
}

ReadStatus READ_FREE_VALUES(RecordSource& in, const ReadTargets& targets, std::string_view what) {
    return ListReader(in, targets, what).read();
}

ReadStatus READ_TEXT_FIELD(RecordSource& in, int width, char* target, std::size_t target_length,
                           std::string_view what) {
    std::string record;
    if (!in.next_record(record)) {
        if (in.failure()) return in.failure();
        return ReadError{in.file_name(), in.record_number() + 1, std::string(what), "the end of the file"};
    }
    std::string field = record.substr(0, std::min(record.size(), static_cast<std::size_t>(width)));
    field.resize(static_cast<std::size_t>(width), ' ');
    if (field.size() < target_length) field.resize(target_length, ' ');
    const std::string kept = field.substr(field.size() - target_length);
    std::copy(kept.begin(), kept.end(), target);
    return std::nullopt;
}

}  // namespace quvar
