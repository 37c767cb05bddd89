// The numeric field formatter as the writer had it before it formatted with
// std::to_chars: snprintf and a string per field. The field format test holds
// the writer's formatter to it byte for byte.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace legacy {

inline std::string asterisks(int width) { return std::string(static_cast<std::size_t>(width), '*'); }

inline std::string right_justified(const std::string& text, int width) {
    if (static_cast<int>(text.size()) > width) return asterisks(width);
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

inline std::string integer_field(int value, int width, int min_digits) {
    std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : static_cast<long long>(value));
    if (min_digits > static_cast<int>(digits.size())) digits.insert(0, static_cast<std::size_t>(min_digits) - digits.size(), '0');
    return right_justified(value < 0 ? "-" + digits : digits, width);
}

inline std::string special_value_field(double value, int width) {
    std::string text = std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");
    if (static_cast<int>(text.size()) > width && !std::isnan(value)) text = value < 0 ? "-Inf" : "Inf";
    return right_justified(text, width);
}

// Drops the 0 before the decimal point when the field is exactly one column
// too narrow for it.
inline std::string fit_leading_zero(std::string text, int width) {
    if (static_cast<int>(text.size()) == width + 1) {
        const std::size_t zero = text[0] == '-' ? 1 : 0;
        if (text.compare(zero, 2, "0.") == 0) text.erase(zero, 1);
    }
    return right_justified(text, width);
}

inline std::string fixed_field(double value, int width, int decimals) {
    if (!std::isfinite(value)) return special_value_field(value, width);
    if (value == 0.0) value = 0.0;  // zero carries no sign
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return fit_leading_zero(buffer, width);
}

inline std::string exponent_field(double value, int width, int digits) {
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

}  // namespace legacy
