#include "field_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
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

// Powers of ten that a double holds exactly, to scale a value to the digits of
// its field.
constexpr double EXACT_POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int LARGEST_EXACT_POWER = 22;
constexpr std::uint64_t INTEGER_POWERS_OF_TEN[] = {1ull,
                                                   10ull,
                                                   100ull,
                                                   1000ull,
                                                   10000ull,
                                                   100000ull,
                                                   1000000ull,
                                                   10000000ull,
                                                   100000000ull,
                                                   1000000000ull,
                                                   10000000000ull,
                                                   100000000000ull,
                                                   1000000000000ull,
                                                   10000000000000ull,
                                                   100000000000000ull,
                                                   1000000000000000ull};
// Below 2^52 every double is a multiple of a power of two no larger than 1/2,
// so the distance of the scaled value to its nearest integer is exact.
constexpr double QUICK_SCALED_LIMIT = 4503599627370496.0;
// The digits that such a value has at most, and the most that the quick paths
// count in: the table of integer powers reaches 10^15.
constexpr int MAX_QUICK_DIGITS = 15;

// The magnitude times ten to the given power, rounded to the nearest integer
// and at an exact tie to the even one, as a correctly rounded conversion does;
// false when the power is not one a double holds exactly or the scaled value
// does not lie below 2^52. The product (or quotient) is rounded once; a fused
// multiply-add recovers how it lies to the exact value, which decides the one
// case that the rounded result leaves open: a result exactly halfway between
// two integers.
bool scaled_to_integer(double magnitude, int power_of_ten, std::uint64_t& scaled) {
    if (power_of_ten > LARGEST_EXACT_POWER || power_of_ten < -LARGEST_EXACT_POWER) return false;
    const double power = EXACT_POWERS_OF_TEN[std::abs(power_of_ten)];
    const double result = power_of_ten >= 0 ? magnitude * power : magnitude / power;
    if (!(result < QUICK_SCALED_LIMIT)) return false;
    // Positive when the exact value lies above the rounded result.
    const double exact_above =
        power_of_ten >= 0 ? std::fma(magnitude, power, -result) : std::fma(-result, power, magnitude);
    const double nearest = std::nearbyint(result);
    const double off = result - nearest;
    double rounded = nearest;
    if (off == 0.5 && exact_above > 0) rounded += 1;
    if (off == -0.5 && exact_above < 0) rounded -= 1;
    scaled = static_cast<std::uint64_t>(rounded);
    return true;
}

// The largest text of a mantissa in scientific form: "d.", the other digits
// and an exponent of "e-" and three digits.
constexpr std::size_t SCIENTIFIC_TEXT_SIZE = MAX_NUMBER_FIELD_WIDTH + 6;

// The `digits` significant digits of a positive magnitude, correctly rounded,
// as an integer, with the exponent y of d.dd times ten to y; false where the
// scaling is not exact enough to decide the rounding. The exponent is first
// estimated, then moved until the rounded digits are exactly `digits` long (a
// value that rounds up to the next power of ten takes the next exponent).
bool scaled_mantissa(double magnitude, int digits, std::uint64_t& scaled, int& exponent) {
    if (digits > MAX_QUICK_DIGITS) return false;
    const std::uint64_t lowest = INTEGER_POWERS_OF_TEN[digits - 1];
    const std::uint64_t beyond = lowest * 10;
    exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    for (int tries = 0; tries < 3; ++tries) {
        if (!scaled_to_integer(magnitude, digits - 1 - exponent, scaled)) return false;
        if (scaled >= beyond)
            ++exponent;
        else if (scaled < lowest)
            --exponent;
        else
            return true;
    }
    return false;
}

// Writes the `digits` significant digits of the magnitude, correctly rounded,
// at `at` and returns the exponent x of 0.ddd times ten to x: the digits come
// as d.dd e y, which is 0.ddd times ten to y + 1.
int put_mantissa(char* at, double magnitude, int digits) {
    int exponent = 0;
    std::uint64_t scaled = 0;
    if (scaled_mantissa(magnitude, digits, scaled, exponent)) {
        for (int place = digits; place > 0; --place) {
            at[place - 1] = static_cast<char>('0' + scaled % 10);
            scaled /= 10;
        }
        return exponent + 1;
    }
    char scientific[SCIENTIFIC_TEXT_SIZE];
    const char* const end =
        std::to_chars(scientific, scientific + sizeof scientific, magnitude, std::chars_format::scientific, digits - 1)
            .ptr;
    const char* const e = std::find(static_cast<const char*>(scientific), end, 'e');
    at[0] = scientific[0];
    if (digits > 1) std::copy(static_cast<const char*>(scientific) + 2, e, at + 1);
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

// The fixed text of a value, as std::to_chars writes it with the given
// decimals: a minus for a negative value, the whole part, and the point with
// the decimals when there are any. Null when it needs more than `room`
// characters.
char* put_fixed_text(char* text, std::size_t room, double value, int decimals) {
    std::uint64_t scaled = 0;
    if (decimals > MAX_QUICK_DIGITS || !scaled_to_integer(std::fabs(value), decimals, scaled)) {
        const std::to_chars_result written = std::to_chars(text, text + room, value, std::chars_format::fixed, decimals);
        return written.ec == std::errc() ? written.ptr : nullptr;
    }
    const std::uint64_t unit = INTEGER_POWERS_OF_TEN[decimals];
    char whole[24];
    const char* const whole_end = std::to_chars(whole, whole + sizeof whole, scaled / unit).ptr;
    const std::size_t whole_digits = static_cast<std::size_t>(whole_end - whole);
    const std::size_t places = static_cast<std::size_t>(decimals);
    const std::size_t length = (value < 0 ? 1 : 0) + whole_digits + (places > 0 ? places + 1 : 0);
    if (length > room) return nullptr;
    char* at = text;
    if (value < 0) *at++ = '-';
    at = std::copy(static_cast<const char*>(whole), whole_end, at);
    if (places == 0) return at;
    *at++ = '.';
    std::uint64_t fraction = scaled % unit;
    for (std::size_t place = places; place > 0; --place) {
        at[place - 1] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    return at + places;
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
    char* const end = put_fixed_text(text, columns_of(width) + 1, value, decimals);
    if (end == nullptr) return fill_asterisks(field, width);
    put_fitting_leading_zero(field, width, text, static_cast<std::size_t>(end - text));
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
