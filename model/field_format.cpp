#include "field_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

namespace quvar {
namespace {

std::size_t columns_of(int width) { return static_cast<std::size_t>(width); }

void fill_asterisks(char* field, int width) { std::memset(field, '*', columns_of(width)); }

// The text right-justified in the field, or asterisks when it is longer.
void put_right_justified(char* field, int width, std::string_view text) {
    const std::size_t columns = columns_of(width);
    if (text.size() > columns) return fill_asterisks(field, width);
    std::memset(field, ' ', columns - text.size());
    std::memcpy(field + (columns - text.size()), text.data(), text.size());
}

// Drops the 0 before the decimal point when the text is exactly one column
// too wide for the field; the text is then written right-justified.
void put_fitting_leading_zero(char* field, int width, char* text, std::size_t length) {
    if (length == columns_of(width) + 1) {
        const std::size_t zero = text[0] == '-' ? 1 : 0;
        if (length >= zero + 2 && text[zero] == '0' && text[zero + 1] == '.') {
            if (zero == 1) text[1] = '-';  // the sign moves onto the dropped 0
            ++text;
            --length;
        }
    }
    put_right_justified(field, width, std::string_view(text, length));
}

// NaN, and Infinity or Inf (whichever fits) with the sign of the value.
void put_special_value(char* field, int width, double value) {
    std::string_view text = std::isnan(value) ? "NaN" : value < 0 ? "-Infinity" : "Infinity";
    if (text.size() > columns_of(width) && !std::isnan(value)) text = value < 0 ? "-Inf" : "Inf";
    put_right_justified(field, width, text);
}

// The largest text of a mantissa in scientific form: "d.", the other digits
// and an exponent of "e-" and three digits.
constexpr std::size_t SCIENTIFIC_TEXT_SIZE = MAX_NUMBER_FIELD_WIDTH + 6;

// Writes the `digits` significant digits of the magnitude, correctly rounded,
// at `at` and returns the exponent x of 0.ddd times ten to x: the digits come
// as d.dd e y, which is 0.ddd times ten to y + 1.
int put_mantissa(char* at, double magnitude, int digits) {
    char scientific[SCIENTIFIC_TEXT_SIZE];
    const char* const end =
        std::to_chars(scientific, scientific + sizeof scientific, magnitude, std::chars_format::scientific, digits - 1)
            .ptr;
    const char* const e = std::find(static_cast<const char*>(scientific), end, 'e');
    at[0] = scientific[0];
    if (digits > 1) std::copy(static_cast<const char*>(scientific) + 2, e, at + 1);
    int exponent = 0;
    std::from_chars(e[1] == '+' ? e + 2 : e + 1, end, exponent);
    return exponent + 1;
}

// E, the sign and two digits; from 100 on, the sign and three digits. The
// decimal exponents of doubles lie within -323 to 309, so three digits always
// suffice.
char* put_exponent(char* at, int exponent) {
    const int magnitude = std::abs(exponent);
    if (magnitude <= 99) *at++ = 'E';
    *at++ = exponent < 0 ? '-' : '+';
    if (magnitude > 99) *at++ = static_cast<char>('0' + magnitude / 100);
    *at++ = static_cast<char>('0' + magnitude / 10 % 10);
    *at++ = static_cast<char>('0' + magnitude % 10);
    return at;
}

}  // namespace

void format_integer_field(char* field, int width, int value, int min_digits) {
    char digits[16];
    const unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    const char* const end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    const std::size_t count = static_cast<std::size_t>(end - digits);
    const std::size_t zeros = min_digits > static_cast<int>(count) ? static_cast<std::size_t>(min_digits) - count : 0;
    const std::size_t length = (value < 0 ? 1 : 0) + zeros + count;
    const std::size_t columns = columns_of(width);
    if (length > columns) return fill_asterisks(field, width);
    std::memset(field, ' ', columns - length);
    char* at = field + (columns - length);
    if (value < 0) *at++ = '-';
    std::memset(at, '0', zeros);
    std::memcpy(at + zeros, digits, count);
}

void format_fixed_field(char* field, int width, double value, int decimals) {
    if (!std::isfinite(value)) return put_special_value(field, width, value);
    // Even without its 0 before the point, a text needs a column for each
    // decimal and one more.
    if (decimals >= width) return fill_asterisks(field, width);
    if (value == 0.0) value = 0.0;  // zero carries no sign
    // A text more than one column wider than the field cannot fit, so the
    // conversion needs no more room than that.
    char text[MAX_NUMBER_FIELD_WIDTH + 1];
    const std::to_chars_result written =
        std::to_chars(text, text + width + 1, value, std::chars_format::fixed, decimals);
    if (written.ec != std::errc()) return fill_asterisks(field, width);
    put_fitting_leading_zero(field, width, text, static_cast<std::size_t>(written.ptr - text));
}

void format_exponent_field(char* field, int width, double value, int digits) {
    if (!std::isfinite(value)) return put_special_value(field, width, value);
    // Even without its 0 before the point, a text needs the point, the digits
    // and four columns of exponent.
    if (digits < 1 || digits + 5 > width) return fill_asterisks(field, width);
    char text[MAX_NUMBER_FIELD_WIDTH + 8];  // sign, "0.", the digits, the exponent
    char* at = text;
    if (value < 0) *at++ = '-';
    *at++ = '0';
    *at++ = '.';
    int exponent = 0;
    if (value == 0.0)
        std::memset(at, '0', static_cast<std::size_t>(digits));
    else
        exponent = put_mantissa(at, std::fabs(value), digits);
    at = put_exponent(at + digits, exponent);
    put_fitting_leading_zero(field, width, text, static_cast<std::size_t>(at - text));
}

}  // namespace quvar
