#include "text_records.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>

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

// Layouts are parsed once and kept, keyed by their text. (An analysis runs on
// one thread at a time, so the cache needs no lock.)
const ParsedLayout& parsed_layout(std::string_view layout) {
    static std::map<std::string, std::unique_ptr<ParsedLayout>, std::less<>> cache;
    auto found = cache.find(layout);
    if (found == cache.end())
        found = cache.emplace(std::string(layout), std::make_unique<ParsedLayout>(LayoutParser(layout).parse())).first;
    return *found->second;
}

// ---------------------------------------------------------------------------
// Fields
// ---------------------------------------------------------------------------

std::string asterisks(int width) { return std::string(static_cast<std::size_t>(width), '*'); }

std::string right_justified(const std::string& text, int width) {
    if (static_cast<int>(text.size()) > width) return asterisks(width);
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

std::string integer_field(int value, int width, int min_digits) {
    std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : static_cast<long long>(value));
    if (min_digits > static_cast<int>(digits.size())) digits.insert(0, static_cast<std::size_t>(min_digits) - digits.size(), '0');
    return right_justified(value < 0 ? "-" + digits : digits, width);
}

std::string special_value_field(double value, int width) {
    std::string text = std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");
    if (static_cast<int>(text.size()) > width && !std::isnan(value)) text = value < 0 ? "-Inf" : "Inf";
    return right_justified(text, width);
}

// Drops the 0 before the decimal point when the field is exactly one column
// too narrow for it.
std::string fit_leading_zero(std::string text, int width) {
    if (static_cast<int>(text.size()) == width + 1) {
        const std::size_t zero = text[0] == '-' ? 1 : 0;
        if (text.compare(zero, 2, "0.") == 0) text.erase(zero, 1);
    }
    return right_justified(text, width);
}

std::string fixed_field(double value, int width, int decimals) {
    if (!std::isfinite(value)) return special_value_field(value, width);
    if (value == 0.0) value = 0.0;  // zero carries no sign
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return fit_leading_zero(buffer, width);
}

std::string exponent_field(double value, int width, int digits) {
    if (!std::isfinite(value)) return special_value_field(value, width);
    if (digits < 1) return asterisks(width);
    std::string mantissa;
    int exponent = 0;
    const bool negative = value < 0;
    if (value == 0.0) {
        mantissa = std::string(static_cast<std::size_t>(digits), '0');
    } else {
        // d significant digits as d.ddd e x, read as 0.dddd times ten to x + 1.
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, std::fabs(value));
        const std::string text = buffer;
        const std::size_t e = text.find('e');
        for (std::size_t i = 0; i < e; ++i)
            if (text[i] != '.') mantissa += text[i];
        exponent = std::atoi(text.c_str() + e + 1) + 1;
    }
    const int magnitude = std::abs(exponent);
    if (magnitude > 999) return asterisks(width);
    char exponent_text[8];
    if (magnitude <= 99)
        std::snprintf(exponent_text, sizeof exponent_text, "E%c%02d", exponent < 0 ? '-' : '+', magnitude);
    else
        std::snprintf(exponent_text, sizeof exponent_text, "%c%03d", exponent < 0 ? '-' : '+', magnitude);
    return fit_leading_zero((negative ? "-0." : "0.") + mantissa + exponent_text, width);
}

std::string text_field(std::string_view text, int width) {
    if (width == 0) return std::string(text);
    if (static_cast<int>(text.size()) >= width) return std::string(text.substr(0, static_cast<std::size_t>(width)));
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + std::string(text);
}

[[noreturn]] void wrong_value(const char* field, const LayoutValue& value) {
    static const char* const kinds[] = {"an integer", "a real", "a text"};
    throw std::invalid_argument(std::string("a ") + field + " field cannot take " + kinds[static_cast<int>(value.kind())]);
}

std::string format_value(const LayoutItem& item, const LayoutValue& value) {
    switch (item.kind) {
        case ItemKind::Integer:
            if (value.kind() != LayoutValue::Kind::Integer) wrong_value("I", value);
            return integer_field(value.integer(), item.width, item.decimals);
        case ItemKind::Fixed:
            if (value.kind() != LayoutValue::Kind::Real) wrong_value("F", value);
            return fixed_field(value.real(), item.width, item.decimals);
        case ItemKind::Exponent:
            if (value.kind() != LayoutValue::Kind::Real) wrong_value("E", value);
            return exponent_field(value.real(), item.width, item.decimals);
        default:
            if (value.kind() != LayoutValue::Kind::Text) wrong_value("A", value);
            return text_field(value.text(), item.width);
    }
}

// ---------------------------------------------------------------------------
// The walk of one statement
// ---------------------------------------------------------------------------

class RecordWriter {
public:
    RecordWriter(std::ostream& out, const LayoutValue* values, std::size_t count)
        : out_(out), values_(values), count_(count) {}

    void write(const ParsedLayout& layout) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t used_before = next_;
            if (!walk(layout.items, start)) break;
            // The closing parenthesis: the statement ends unless values remain
            // (and the layout takes any), when it reverts to its last group.
            if (next_ >= count_ || next_ == used_before) break;
            end_record();
            start = layout.reversion_point;
        }
        end_record();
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
            case ItemKind::Text: put(item.text); return true;
            case ItemKind::Position: position_ += static_cast<std::size_t>(item.width); return true;
            case ItemKind::RecordEnd: end_record(); return true;
            case ItemKind::Group: return walk(item.items);
            default:
                if (next_ >= count_) return false;
                put(format_value(item, values_[next_++]));
                return true;
        }
    }

    void put(const std::string& text) {
        if (record_.size() < position_) record_.resize(position_, ' ');
        record_.replace(position_, std::min(text.size(), record_.size() - position_), text);
        position_ += text.size();
    }

    void end_record() {
        out_ << record_ << "\r\n";
        record_.clear();
        position_ = 0;
    }

    std::ostream& out_;
    const LayoutValue* values_;
    std::size_t count_;
    std::size_t next_ = 0;
    std::string record_;
    std::size_t position_ = 0;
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
    if (i < token.size() && std::strchr("EeDd", token[i]) != nullptr) {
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
        bool first_record = true;
        while (filled_ < targets_.size()) {
            if (!in_.next_record(record_)) return ended_early();
            ReadStatus status = read_record(first_record);
            if (status || ended_) return status;
            first_record = false;
        }
        return std::nullopt;
    }

private:
    // Reads values from the current record until it is used up, the targets
    // are all filled (the rest of the record is skipped) or a slash ends the read.
    ReadStatus read_record(bool first_record) {
        std::size_t i = 0;
        bool after_comma = first_record;  // a comma at the very start of the read is a null value
        bool after_value = false;
        while (i < record_.size() && filled_ < targets_.size()) {
            const char c = record_[i];
            if (is_blank(c)) {
                ++i;
            } else if (c == ',') {
                if (after_comma && !after_value) ++filled_;  // null value
                after_comma = true;
                after_value = false;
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
                after_comma = false;
                after_value = true;
            }
            if (after_value && is_blank(c)) after_comma = false;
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
    std::string record;
    for (int value : values) record += integer_field(value, 12, 0);
    out << record << "\r\n";
}

bool RecordSource::next_record(std::string& record) {
    if (!std::getline(*in_, record)) return false;
    if (!record.empty() && record.back() == '\r') record.pop_back();
    ++record_number_;
    return true;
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
    if (!in.next_record(record))
        return ReadError{in.file_name(), in.record_number() + 1, std::string(what), "the end of the file"};
    std::string field = record.substr(0, std::min(record.size(), static_cast<std::size_t>(width)));
    field.resize(static_cast<std::size_t>(width), ' ');
    if (field.size() < target_length) field.resize(target_length, ' ');
    const std::string kept = field.substr(field.size() - target_length);
    std::copy(kept.begin(), kept.end(), target);
    return std::nullopt;
}

}  // namespace quvar
