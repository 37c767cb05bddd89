/*
 * Checks that text fields of kinds I, F and E come out exactly as expected, and exactly as the
 * former formatter writes them. Tables of edge cases pair a format and a value with the literal
 * field, and both formatters are held to that literal. Random comparisons then have no literal: a
 * seeded generator supplies values, both formatters write each one, and a collector counts the
 * pairs that differ. Everything passes through two adapters, one per formatter, that take the same
 * format and return a plain string. The random tests build their own generator and collector, so
 * they share no changing state and can run alone or in any order.
 */
#include "model/field_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "legacy_field_format.h"
#include "test_support.h"

namespace {

using namespace quvar;
using quvar::testing::CaseName;

struct Format {
    char kind;     // 'I', 'F' or 'E'
    int width;
    int decimals;  // d of Fw.d and Ew.d, m of Iw.m, -1 when not given
};

std::string name_of(const Format& f) {
    // The char comes first in a char plus std::string concatenation, so this joins text and does
    // no arithmetic on the character code.
    std::string name = f.kind + std::to_string(f.width);
    // A count of 0 is still shown, so {'F', 3, 0} reads F3.0, while {'I', 11, -1} reads I11.
    if (f.decimals >= 0) name += "." + std::to_string(f.decimals);
    return name;
}

// The field as the writer formats it. The buffer reaches past the field, so
// that a character written beyond its width shows.
std::string field_of(const Format& f, double real, int integer) {
    constexpr std::size_t margin = 16;
    const std::size_t width = static_cast<std::size_t>(f.width);
    // The width must lie between 0 and MAX_NUMBER_FIELD_WIDTH, or the memset below runs past the
    // array. The widest format used in these tests is 40.
    char buffer[MAX_NUMBER_FIELD_WIDTH + margin];
    // The '#' also marks columns inside the field that the formatter leaves unwritten, since they
    // would reach the returned string and spoil the comparison.
    std::memset(buffer, '#', width + margin);
    if (f.kind == 'I') format_integer_field(buffer, f.width, integer, f.decimals);
    if (f.kind == 'F') format_fixed_field(buffer, f.width, real, f.decimals);
    if (f.kind == 'E') format_exponent_field(buffer, f.width, real, f.decimals);
    // The message is returned in place of the field, so the caller's ordinary string comparison
    // fails and prints it. Only the 16 characters after the field are watched.
    if (std::string_view(buffer + width, margin) != std::string(margin, '#')) return "a character written past the field";
    // The length is given explicitly because the character after the field is a '#' and not a
    // terminator. A width of 0 gives an empty string.
    return std::string(buffer, width);
}

std::string legacy_field_of(const Format& f, double real, int integer) {
    if (f.kind == 'I') return legacy::integer_field(integer, f.width, f.decimals);
    if (f.kind == 'F') return legacy::fixed_field(real, f.width, f.decimals);
    return legacy::exponent_field(real, f.width, f.decimals);
}

// The value exactly, as a hexadecimal float, for a failure message.
std::string exact(double value) {
    char text[64];
    // %a shows the bits without rounding, and 17 significant digits are enough to read the same
    // double back. The longest pair, such as that of the largest negative double, takes 51
    // characters and fits the buffer.
    std::snprintf(text, sizeof text, "%a (%.17g)", value, value);
    return text;
}

// Edge cases, each with the field expected; the former formatter must agree.

struct EdgeCase {
    const char* name;
    Format format;
    double real;
    int integer;
    const char* expected;
};

// googletest finds this overload through the namespace of EdgeCase. Without it a failing case
// would be printed as raw bytes.
void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << name_of(c.format) << " of " << (c.format.kind == 'I' ? std::to_string(c.integer) : exact(c.real));
}

class FieldEdgeCase : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(FieldEdgeCase, WritesTheFieldAsTheFormerFormatterDid) {
    const EdgeCase& c = GetParam();
    // Each formatter is compared with the literal and not with the other, so an error they share
    // still fails, and the failure shows which of them went astray.
    EXPECT_EQ(field_of(c.format, c.real, c.integer), c.expected);
    EXPECT_EQ(legacy_field_of(c.format, c.real, c.integer), c.expected);
}

EdgeCase real_case(const char* name, Format format, double value, const char* expected) {
    return {name, format, value, 0, expected};
}
EdgeCase integer_case(const char* name, Format format, int value, const char* expected) {
    return {name, format, 0.0, value, expected};
}

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();
const double largest = std::numeric_limits<double>::max();
// min() of a floating type is the smallest positive normal value, about 2.2e-308, and not the most
// negative number. E fields begin with 0., so it appears as 0.223-307.
const double smallest_normal = std::numeric_limits<double>::min();
const double smallest_subnormal = std::numeric_limits<double>::denorm_min();

// 0.125, 0.375, 2.5 and 0.5 are exact in binary, so what is cut off is a true half: 0.125 lies
// midway between 0.12 and 0.13 and takes the even 2. Under E7.1, 2.5 is 0.25 times ten and goes to
// 0.2. The double nearest 1.005 is slightly smaller than 1.005, so it is no tie.
INSTANTIATE_TEST_SUITE_P(
    HalfwayValues, FieldEdgeCase,
    ::testing::Values(real_case("TieDownToEven", {'F', 5, 2}, 0.125, " 0.12"),  // exact ties go to the even digit
                      real_case("TieUpToEven", {'F', 5, 2}, 0.375, " 0.38"),
                      real_case("UnitsTieDownToEven", {'F', 3, 0}, 2.5, "  2"),
                      real_case("UnitsTieUpToEven", {'F', 3, 0}, 3.5, "  4"),
                      real_case("TieDownToZero", {'F', 3, 0}, 0.5, "  0"),
                      real_case("NegativeTieDownToZero", {'F', 3, 0}, -0.5, " -0"),
                      real_case("JustBelowATie", {'F', 7, 2}, 1.005, "   1.00"),  // below the tie
                      real_case("ExponentTieDownToEven", {'E', 7, 1}, 2.5, "0.2E+01"),
                      real_case("ExponentTieOfTwoDigits", {'E', 9, 2}, 0.125, " 0.12E+00"),
                      real_case("ExponentTieOfThreeDigits", {'E', 10, 3}, 0.0625, " 0.625E-01"),
                      real_case("NegativeExponentTie", {'E', 9, 3}, -0.0078125, "-.781E-02")),
    CaseName());

// Whether a value fits is settled after rounding: 99.996 becomes 100.00, six characters for five
// columns. A carry can also change the form of the exponent. 9.9996e99 is 0.99996 with exponent
// 100 and rounds up to 0.100+101; 9.9996e-101 moves from exponent -100 to -99, which has two
// digits again, so the E returns.
INSTANTIATE_TEST_SUITE_P(
    RoundingIntoAnotherDigit, FieldEdgeCase,
    ::testing::Values(real_case("JustBelowTheTie", {'F', 5, 2}, 9.995, " 9.99"),  // 9.995 lies just below the tie
                      real_case("IntoATensDigit", {'F', 5, 2}, 9.996, "10.00"),
                      real_case("IntoADigitTooMany", {'F', 5, 2}, 99.996, "*****"),
                      real_case("IntoADigitTooManyInSevenColumns", {'F', 7, 2}, 9999.996, "*******"),
                      real_case("IntoTheUnits", {'F', 4, 2}, 0.996, "1.00"),
                      real_case("NegativeIntoTheUnitsTooWide", {'F', 4, 2}, -0.996, "****"),
                      real_case("ExponentUpByOne", {'E', 10, 4}, 0.99995, "0.1000E+01"),
                      real_case("ExponentUpTo101", {'E', 10, 3}, 9.9996e99, " 0.100+101"),
                      real_case("ThreeDigitExponentRoundedDown", {'E', 10, 3}, 9.9949e99, " 0.999+100"),
                      real_case("ExponentUpToMinus99", {'E', 10, 3}, 9.9996e-101, " 0.100E-99")),
    CaseName());

// The sign follows the value before rounding: -0.04 shows as -0.0, but negative zero itself is
// written without a minus. An exponent of three digits takes the column of the E. With zero digits
// asked, an E field of a finite value is all asterisks.
INSTANTIATE_TEST_SUITE_P(
    ExtremeValues, FieldEdgeCase,
    ::testing::Values(real_case("Largest", {'E', 10, 3}, largest, " 0.180+309"),
                      real_case("NegativeLargest", {'E', 16, 4}, -largest, "     -0.1798+309"),
                      real_case("LargestInAFixedField", {'F', 10, 2}, largest, "**********"),
                      real_case("SmallestNormal", {'E', 10, 3}, smallest_normal, " 0.223-307"),
                      real_case("SmallestSubnormal", {'E', 10, 3}, smallest_subnormal, " 0.494-323"),
                      real_case("NegativeSmallestSubnormal", {'E', 9, 3}, -smallest_subnormal, "-.494-323"),
                      real_case("SubnormalInAFixedField", {'F', 8, 1}, smallest_subnormal, "     0.0"),
                      real_case("NegativeSubnormalKeepsItsSign", {'F', 8, 1}, -smallest_subnormal, "    -0.0"),
                      real_case("NegativeRoundingToZeroKeepsItsSign", {'F', 8, 1}, -0.04, "    -0.0"),
                      real_case("NegativeZeroInAFixedField", {'F', 8, 1}, -0.0, "     0.0"),
                      real_case("NegativeZeroInAnExponentField", {'E', 10, 3}, -0.0, " 0.000E+00"),
                      real_case("NoDigitsToShow", {'E', 5, 0}, 1.0, "*****")),
    CaseName());

// The long word needs 8 columns, or 9 with a minus; below that Inf needs 3, or 4 with a minus, and
// then come asterisks. So -inf in 8 columns is shortened while +inf is not. NaN never shows a
// sign, and it is written even where an E format asks for no digits.
INSTANTIATE_TEST_SUITE_P(
    NotANumberAndInfinity, FieldEdgeCase,
    ::testing::Values(real_case("NotANumber", {'F', 8, 2}, nan, "     NaN"),
                      real_case("NegativeNotANumber", {'F', 8, 2}, -nan, "     NaN"),
                      real_case("NotANumberFillingTheField", {'E', 3, 1}, nan, "NaN"),
                      real_case("NotANumberTooNarrow", {'E', 2, 1}, nan, "**"),
                      real_case("NotANumberWithoutDigits", {'E', 10, 0}, nan, "       NaN"),
                      real_case("Infinity", {'E', 8, 3}, inf, "Infinity"),
                      real_case("InfinityShortened", {'E', 7, 3}, inf, "    Inf"),
                      real_case("NegativeInfinityShortened", {'E', 8, 3}, -inf, "    -Inf"),
                      real_case("NegativeInfinity", {'F', 9, 1}, -inf, "-Infinity"),
                      real_case("InfinityShortenedFillingTheField", {'F', 3, 1}, inf, "Inf"),
                      real_case("NegativeInfinityTooNarrow", {'F', 3, 1}, -inf, "***")),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    FieldsTooNarrow, FieldEdgeCase,
    ::testing::Values(real_case("NegativeFixedLeadingZeroLeftOut", {'F', 4, 2}, -0.5, "-.50"),
                      real_case("NegativeFixedTooNarrow", {'F', 3, 2}, -0.5, "***"),
                      real_case("TwoUnitDigitsTooWide", {'F', 4, 2}, 10.0, "****"),
                      real_case("ZeroWithoutRoom", {'F', 2, 2}, 0.0, "**"),
                      real_case("OneColumn", {'F', 1, 0}, 0.4, "0"),
                      real_case("NoColumns", {'F', 0, 0}, 5.0, ""),
                      real_case("ExponentAtExactWidth", {'E', 9, 3}, 2.5, "0.250E+01"),
                      real_case("NegativeExponentLeadingZeroLeftOut", {'E', 9, 3}, -2.5, "-.250E+01"),
                      real_case("ThreeDigitExponentTooNarrow", {'E', 8, 3}, -2.5e100, "********"),
                      real_case("ExponentLeadingZeroLeftOut", {'E', 8, 3}, 2.5, ".250E+01"),
                      real_case("ExponentTooNarrow", {'E', 7, 3}, 2.5, "*******")),
    CaseName());

// The magnitude of INT_MIN does not fit an int, so negating it as an int would overflow. The
// minimum digit count leaves out the sign: -7 with three digits is -007 and needs four columns.
// Zero is written as 0 even when no digits are asked.
INSTANTIATE_TEST_SUITE_P(
    IntegerFields, FieldEdgeCase,
    ::testing::Values(integer_case("SmallestInteger", {'I', 11, -1}, INT_MIN, "-2147483648"),
                      integer_case("SmallestIntegerTooWide", {'I', 10, -1}, INT_MIN, "**********"),
                      integer_case("LargestInteger", {'I', 10, -1}, INT_MAX, "2147483647"),
                      integer_case("SmallestWithLeadingZeros", {'I', 12, 11}, INT_MIN, "-02147483648"),
                      integer_case("NegativeWithLeadingZeros", {'I', 5, 3}, -7, " -007"),
                      integer_case("NegativeWithLeadingZerosTooWide", {'I', 3, 3}, -7, "***"),
                      integer_case("LeadingZerosFillingTheField", {'I', 3, 3}, 7, "007"),
                      integer_case("ZeroWithALeadingZero", {'I', 2, 2}, 0, "00"),
                      integer_case("ZeroWithNoDigitsAsked", {'I', 4, 0}, 0, "   0"),
                      integer_case("NoColumns", {'I', 0, -1}, 5, ""),
                      integer_case("FreeFormatWidth", {'I', 12, -1}, -4, "          -4")),
    CaseName());

// Randomized comparison with the former formatter -----------------------------

// The F and E fields of the report, plot and console layouts.
const std::vector<Format> layout_formats = {
    {'F', 6, 2},  {'F', 7, 2},  {'F', 8, 1},  {'F', 8, 3},   {'F', 9, 1},   {'F', 9, 2},   {'F', 9, 3},   {'F', 10, 2},
    {'F', 11, 2}, {'F', 13, 2}, {'E', 9, 2},  {'E', 10, 3},  {'E', 16, 4},  {'E', 17, 4},  {'E', 18, 4},  {'E', 19, 4}};

// A spread of others: every width to 14 with every count of decimals or
// digits it can hold and one more, and some wide ones.
std::vector<Format> spread_formats() {
    // Each kind gets 135 narrow formats, width + 2 for each width from 0 to 14, and 28 wide ones,
    // which makes 326 formats in all.
    std::vector<Format> formats;
    for (const char kind : {'F', 'E'}) {
        for (int width = 0; width <= 14; ++width)
            for (int decimals = 0; decimals <= width + 1; ++decimals) formats.push_back({kind, width, decimals});
        // 20 and 25 decimals go beyond the 17 significant digits that identify a double, so the
        // later digits of its exact expansion are compared too.
        for (const int width : {20, 25, 30, 40})
            for (const int decimals : {0, 1, 5, 10, 17, 20, 25}) formats.push_back({kind, width, decimals});
    }
    return formats;
}

// The kinds of values whose formatting is hardest to get right.
enum class RealKind { RandomBits, FewDigitDecimal, Halfway, NearPowerOfTen, NearRoundingBoundary };

class RandomReals {
public:
    // The fixed seed makes a failure come back on the next run, and adding the kind gives each
    // kind its own sequence.
    explicit RandomReals(RealKind kind) : kind_(kind), engine_(20261221 + static_cast<int>(kind)) {}

    double next() {
        switch (kind_) {
            case RealKind::RandomBits: return random_bits();
            case RealKind::FewDigitDecimal: return few_digit_decimal();
            case RealKind::Halfway: return halfway_value();
            case RealKind::NearPowerOfTen: return near_power_of_ten();
            // The default stands for NearRoundingBoundary, so every path returns a value.
            default: return near_rounding_boundary();
        }
    }

private:
    // Any double: NaNs, infinities and subnormals included.
    double random_bits() {
        const std::uint64_t bits = engine_();
        double value = 0;
        // Copies the bit pattern; a cast would convert the integer's numeric value instead. About
        // one pattern in 2048 has all exponent bits set and is a NaN or an infinity, some 195 in
        // 400,000 draws.
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    // 1 to 6 digits, the point anywhere among them or beyond.
    double few_digit_decimal() {
        // A draw of 3 digits gives the limit 999; with a power of -3 the result lies between
        // -0.999 and 0.999.
        const int limit = static_cast<int>(std::pow(10, between(1, 6))) - 1;
        return static_cast<double>(between(-limit, limit)) * std::pow(10.0, between(-12, 12));
    }

    // k / 2^n with k odd: exactly representable, and a tie at n - 1 decimals.
    double halfway_value() {
        const int n = between(1, 16);
        // Twice an integer plus one is odd for negative draws as well. An odd k over 2^n has
        // exactly n decimals, the last a 5: k = 1 and n = 3 give 0.125, a tie at two decimals.
        const std::int64_t k = 2 * static_cast<std::int64_t>(between(-5000000, 5000000)) + 1;
        // Exact, because k stays near ten million, far below 2^53, and ldexp changes only the
        // exponent.
        return std::ldexp(static_cast<double>(k), -n);
    }

    // A power of ten and the doubles a few steps either side of it.
    double near_power_of_ten() {
        // Powers below -307 give subnormals, and 308 is the highest power of ten a double holds.
        double value = std::pow(10.0, between(-320, 308));
        // Counts towards zero from either side, one neighbouring double per turn: -3 takes three
        // steps down, 2 takes two steps up, 0 leaves the power itself. The value is still positive
        // here, so 0.0 and inf are the right directions; the sign is drawn afterwards.
        for (int step = between(-3, 3); step != 0; step += step < 0 ? 1 : -1)
            value = std::nextafter(value, step < 0 ? 0.0 : inf);
        return between(0, 1) == 0 ? value : -value;
    }

    // 9.995 times a power of ten (and 0.5, 9.5, 0.995 ...): where a rounding
    // carries into one more digit, and the doubles a step either side.
    double near_rounding_boundary() {
        const int nines = between(0, 8);
        // Three nines and a drawn power of 1 give (1000 - 0.5) x 10^-2 = 9.995, which two decimals
        // turn into 9.99 or 10.00 depending on the side it falls. No nines give 0.5 times the
        // power.
        const double boundary = (std::pow(10.0, nines) - 0.5) * std::pow(10.0, between(-12, 12) - nines);
        const int step = between(-1, 1);
        return step == 0 ? boundary : std::nextafter(boundary, step < 0 ? 0.0 : inf);
    }

    // Both bounds are included. Every call advances the shared engine, so adding or moving a draw
    // changes all the values that follow.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }

    RealKind kind_;
    std::mt19937_64 engine_;
};

// Reports the first few differences in full rather than a flood of them.
class Differences {
public:
    // The value arrives unformatted, with a function that turns it into text; that function runs
    // only for a reported difference, so matching pairs do not pay for it.
    template <typename Value, typename Shown>
    void check(const Format& format, Value value, Shown shown, const std::string& now, const std::string& before) {
        if (now == before) return;
        // Counting goes on after the tenth report, so the total given at the end of the test is
        // complete. ADD_FAILURE does not stop the test.
        if (++count_ <= 10)
            ADD_FAILURE() << name_of(format) << " of " << shown(value) << ": '" << now << "', formerly '" << before
                          << "'";
    }
    std::size_t count() const { return count_; }

private:
    std::size_t count_ = 0;
};

// 400,000 values of each of the five kinds, two million reals in all, half of
// them under the layouts' own fields and half under the spread; and 200,000
// integers. Each kind is a test of its own, about two seconds under ASan in a
// debug build.
constexpr std::size_t REALS_PER_KIND = 400000;
constexpr std::size_t INTEGER_COUNT = 200000;

const char* name_of(RealKind kind) {
    static const char* const names[] = {"RandomBits", "FewDigitDecimals", "HalfwayValues", "NearPowersOfTen",
                                        "NearRoundingBoundaries"};
    // The names stand in the order of the enumerators; a new kind needs its name at the same
    // position.
    return names[static_cast<int>(kind)];
}

void PrintTo(RealKind kind, std::ostream* os) { *os << name_of(kind); }

// googletest builds the test's name from this string, which must be unique within the suite and
// free of spaces and punctuation.
std::string name_of_kind(const ::testing::TestParamInfo<RealKind>& info) { return name_of(info.param); }

class RealComparison : public ::testing::TestWithParam<RealKind> {};

TEST_P(RealComparison, ComesOutAsTheFormerFormatterWroteIt) {
    const std::vector<Format> spread = spread_formats();
    RandomReals values(GetParam());
    Differences differences;
    for (std::size_t i = 0; i < REALS_PER_KIND; ++i) {
        // Halving i first lets each list be walked without gaps: i = 0, 2, 4 take layout formats
        // 0, 1, 2 and i = 1, 3, 5 take spread formats 0, 1, 2. With i itself, even values would
        // reach only every other one of the 16 layout formats. Each layout format gets 12,500
        // values.
        const Format& format = i % 2 == 0 ? layout_formats[i / 2 % layout_formats.size()] : spread[i / 2 % spread.size()];
        // Drawn once per turn, so both formatters are given the very same double.
        const double value = values.next();
        differences.check(format, value, exact, field_of(format, value, 0), legacy_field_of(format, value, 0));
    }
    EXPECT_EQ(differences.count(), 0u) << "of " << REALS_PER_KIND << " values";
}

INSTANTIATE_TEST_SUITE_P(FieldFormatComparison, RealComparison,
                         ::testing::Values(RealKind::RandomBits, RealKind::FewDigitDecimal, RealKind::Halfway,
                                           RealKind::NearPowerOfTen, RealKind::NearRoundingBoundary),
                         name_of_kind);

TEST(FieldFormatComparison, IntegersComeOutAsTheFormerFormatterWroteThem) {
    // The narrow widths, down to a single column, are there on purpose, so that the asterisks of
    // numbers that do not fit are compared as well.
    const std::vector<Format> formats = {{'I', 2, 2}, {'I', 4, -1}, {'I', 5, -1},  {'I', 6, -1}, {'I', 10, -1},
                                         {'I', 11, -1}, {'I', 12, -1}, {'I', 1, -1}, {'I', 6, 4},  {'I', 12, 11}};
    std::mt19937_64 engine(20261221);
    Differences differences;
    for (std::size_t i = 0; i < INTEGER_COUNT; ++i) {
        // Keeps the low 32 bits of the draw. Taken whole they cover the full range of int; the
        // remainder by 200001, less 100000, runs from -100000 to 100000.
        const std::uint32_t bits = static_cast<std::uint32_t>(engine());
        // Half of them small, where the widths and the leading zeros matter.
        const int value = i % 2 == 0 ? static_cast<int>(bits) : static_cast<int>(bits % 200001) - 100000;
        const Format& format = formats[i % formats.size()];
        // std::to_string is overloaded and cannot be deduced as a template argument by its bare
        // name, hence the lambda around it.
        differences.check(format, value, [](int v) { return std::to_string(v); }, field_of(format, 0.0, value),
                          legacy_field_of(format, 0.0, value));
    }
    EXPECT_EQ(differences.count(), 0u) << "of " << INTEGER_COUNT << " values";
}

}  // namespace
