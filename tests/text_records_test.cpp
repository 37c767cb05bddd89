/*
 * Checks the writing of records under a layout text and the reading of free-format values and
 * fixed-width text fields. Writer tests send values through `written`, or through `field` for a
 * single value, and compare the whole text, blanks and line ends included. Reader tests wrap a
 * text in `Reading` and read from its source; a source moves on with each read, so the order of
 * the reads in a test matters. A read status tests true when the read failed, which is why
 * successful reads stand under EXPECT_FALSE. Most of the behaviour is laid down in tables of named
 * cases, and a change to a rule shows up there as a changed text or record number.
 */
#include "model/text_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <sstream>
#include <streambuf>
#include <string_view>
#include <vector>

#include "test_support.h"

namespace {

using namespace quvar;
using quvar::testing::CaseName;
using quvar::testing::crlf_lines;

// Each call has a stream of its own, so the result holds the output of that one call and nothing
// from an earlier one.
std::string written(std::string_view layout, const LayoutValues& values = {}) {
    std::ostringstream out;
    WRITE_LAYOUT(out, layout, values);
    return out.str();
}

// One value under one field: the record without its CR LF.
std::string field(std::string_view layout, LayoutValue value) {
    // Even an empty record has its CR LF, so there are two characters to take off; a shorter
    // result would make substr throw.
    const std::string record = written(layout, {value});
    EXPECT_EQ(record.substr(record.size() - 2), "\r\n");
    return record.substr(0, record.size() - 2);
}

struct FieldCase {
    const char* name;
    const char* layout;
    LayoutValue value;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FieldCase; without it a failing case would be shown as raw bytes.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.layout << " -> '" << c.expected << "'"; }

class FieldFormatting : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldFormatting, WritesTheFieldRightJustified) {
    const FieldCase& c = GetParam();
    EXPECT_EQ(field(c.layout, c.value), c.expected) << c.layout;
}

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

// In Iw.m, w is the whole width and m the least number of digits, so -7 under I5.3 becomes 007,
// then -007, then one blank in front. The sign takes a column: -1234 needs five and fills I4 with
// asterisks, where 1234 would fit.
INSTANTIATE_TEST_SUITE_P(
    IntegerFields, FieldFormatting,
    ::testing::Values(FieldCase{"SevenWithALeadingZero", "(I2.2)", 7, "07"},
                      FieldCase{"ZeroWithALeadingZero", "(I2.2)", 0, "00"},
                      FieldCase{"TwoDigitsAsTheyStand", "(I2.2)", 59, "59"},
                      FieldCase{"RightJustified", "(I4)", 99, "  99"},
                      FieldCase{"FiveDigitsTooWide", "(I4)", 12345, "****"},
                      FieldCase{"Zero", "(I4)", 0, "   0"},
                      FieldCase{"Negative", "(I4)", -12, " -12"},
                      FieldCase{"NegativeTooWide", "(I4)", -1234, "****"},
                      FieldCase{"NegativeWithLeadingZeros", "(I5.3)", -7, " -007"}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    FixedFields, FieldFormatting,
    ::testing::Values(FieldCase{"Zero", "(F8.1)", 0.0, "     0.0"},
                      FieldCase{"NegativeZeroWithoutItsSign", "(F8.1)", -0.0, "     0.0"},
                      FieldCase{"Half", "(F7.2)", 0.5, "   0.50"},
                      FieldCase{"RoundedToOneDecimal", "(F8.1)", 1.06, "     1.1"},
                      FieldCase{"TooWide", "(F7.2)", 100000.0, "*******"},
                      FieldCase{"WidestThatFits", "(F7.2)", 9999.994, "9999.99"},
                      FieldCase{"NegativeThatFits", "(F7.2)", -999.99, "-999.99"},
                      FieldCase{"NegativeTooWide", "(F7.2)", -1000.0, "*******"},
                      FieldCase{"LeadingZeroLeftOut", "(F4.3)", 0.5, ".500"},
                      FieldCase{"NegativeLeadingZeroLeftOut", "(F5.3)", -0.5, "-.500"},
                      FieldCase{"NoRoomForTheDecimals", "(F3.3)", 0.5, "***"},
                      FieldCase{"ThreeDecimalsRounded", "(F10.3)", 123.4567, "   123.457"}),
    CaseName());

// The mantissa lies between 0.1 and 1, so 2.5 is 0.250E+01. That shifts the limit for the
// exponent: 1.0e-100 is 0.1E-99 and keeps its E, while 1.0e100 is 0.1 with exponent 101 and loses
// the letter to make room for the third digit. Rounding can carry into the exponent: 9999999.0 is
// 0.9999999E+07, which at two decimals becomes 0.10E+08. A negative 2.5 with three decimals needs
// at least nine columns, so E8.3 gives asterisks.
INSTANTIATE_TEST_SUITE_P(
    ExponentFields, FieldFormatting,
    ::testing::Values(FieldCase{"Zero", "(E10.3)", 0.0, " 0.000E+00"},
                      FieldCase{"Positive", "(E10.3)", 2.5, " 0.250E+01"},
                      FieldCase{"NegativeFillingTheField", "(E10.3)", -0.00025, "-0.250E-03"},
                      FieldCase{"ThreeDigitExponent", "(E10.3)", 1.0e100, " 0.100+101"},
                      FieldCase{"NegativeThreeDigitExponent", "(E10.3)", -1.0e-101, "-0.100-100"},
                      FieldCase{"TwoDigitExponentAtMinus99", "(E10.3)", 1.0e-100, " 0.100E-99"},
                      FieldCase{"RoundingRaisesTheExponent", "(E9.2)", 9999999.0, " 0.10E+08"},
                      FieldCase{"RoundingToOne", "(E10.3)", 0.9996, " 0.100E+01"},
                      FieldCase{"NegativeLeadingZeroLeftOut", "(E9.3)", -2.5, "-.250E+01"},
                      FieldCase{"TooNarrow", "(E8.3)", -2.5, "********"},
                      FieldCase{"FourDigits", "(E16.4)", 1234.56, "      0.1235E+04"}),
    CaseName());

// The decimals play no part here, only the width. Infinity is written in full from 8 columns, or 9
// with a minus sign, shortened to Inf from 3 or 4, and replaced by asterisks below that.
INSTANTIATE_TEST_SUITE_P(
    SpecialValues, FieldFormatting,
    ::testing::Values(FieldCase{"NotANumber", "(F8.2)", nan, "     NaN"},
                      FieldCase{"Infinity", "(E10.3)", inf, "  Infinity"},
                      FieldCase{"NegativeInfinity", "(F9.1)", -inf, "-Infinity"},
                      FieldCase{"InfinityShortened", "(F5.1)", inf, "  Inf"},
                      FieldCase{"NegativeInfinityShortened", "(F4.1)", -inf, "-Inf"},
                      FieldCase{"NegativeInfinityTooNarrow", "(F3.1)", -inf, "***"},
                      FieldCase{"NotANumberTooNarrow", "(F2.1)", nan, "**"}),
    CaseName());

// A text that is too long keeps its first characters. Reading does the opposite and keeps the last
// ones, as the TextReader test shows. A without a width takes the length of the text, trailing
// blank included.
INSTANTIATE_TEST_SUITE_P(
    TextFields, FieldFormatting,
    ::testing::Values(FieldCase{"LabelWithItsTrailingBlank", "(A3)", "M. ", "M. "},
                      FieldCase{"ShorterTextRightJustified", "(A5)", "KIP", "  KIP"},
                      FieldCase{"LongerTextCut", "(A2)", "KIP", "KI"},
                      FieldCase{"FullLength", "(A)", "KN/M^3 ", "KN/M^3 "}),
    CaseName());

TEST(LayoutWriter, LongTextUnderA60WritesItsFirstSixtyCharacters) {
    const std::string text = std::string(60, 'x') + std::string(195, 'y');
    EXPECT_EQ(field("(A60)", std::string_view(text)), std::string(60, 'x'));
}

TEST(LayoutWriter, TextItemsPositioningAndDoubledQuotes) {
    EXPECT_EQ(written("('PILE''S',TR3,'END')"), "PILE'S   END\r\n");
    // TRn skips n columns from where the last item ended: 11 blanks and "   1.50", then 6 blanks
    // and "     2.2". The 2.25 is exact in binary, a true tie, and rounds to the even digit 2.2,
    // not to 2.3.
    EXPECT_EQ(written("(TR11,F7.2,TR6,F8.1)", {1.5, 2.25}), "              1.50           2.2\r\n");
    // A repeat count applies to a group of texts as well as to value items, with no value needed.
    EXPECT_EQ(written("(5('-'),'|',2('ab'))"), "-----|abab\r\n");
}

TEST(LayoutWriter, RecordEndsOpenNewRecords) {
    // Each slash ends a record and the end of the layout ends one more, so three slashes give
    // three empty records before the one with the asterisks.
    EXPECT_EQ(written("(/,/,/,TR10,22('*'))"), crlf_lines({"", "", "", std::string(10, ' ') + std::string(22, '*')}));
    // By the same rule a slash at the very end leaves an empty record behind.
    EXPECT_EQ(written("('A',/)"), crlf_lines({"A", ""}));
    EXPECT_EQ(written("(/'A'/'B')"), crlf_lines({"", "A", "B"}));
}

TEST(LayoutWriter, StatementEndsAtTheFirstValueItemWithoutAValue) {
    // Values run out after a TRn: the record ends at the last written character.
    EXPECT_EQ(written("(I3,TR5,I3)", {7}), "  7\r\n");
    // Texts before the first unfilled value item are still written.
    EXPECT_EQ(written("('N=',I3,' M=',I3)", {1}), "N=  1 M=\r\n");
    // The slash has already closed the HEAD record when I3 finds no value, so the second record is
    // still written, but empty.
    EXPECT_EQ(written("('HEAD',/,I3)"), crlf_lines({"HEAD", ""}));
}

TEST(LayoutWriter, RepeatedValueItemsAndGroups) {
    // Repeated fields follow each other directly; only the blank kept for the sign sets the first
    // number off from the left edge, and the minus sign fills that column in the second.
    EXPECT_EQ(written("(2E10.3)", {1.0, -1.0}), " 0.100E+01-0.100E+01\r\n");
    EXPECT_EQ(written("(TR1,2(I2,'|'))", {1, 2}), "  1| 2|\r\n");
}

TEST(LayoutWriter, RevertsToTheLastGroupWhenValuesRemain) {
    // Without an inner group the whole layout starts again on a new record, texts included, so X
    // appears twice.
    EXPECT_EQ(written("('X',I2)", {1, 2}), crlf_lines({"X 1", "X 2"}));
    // With an inner group only that group is used again, with its repeat count: 1, 2 and 3 fill
    // the first pass, then 4 and 5 go through 2(' ',I1) on a new record without the H.
    EXPECT_EQ(written("('H',I2,2(' ',I1))", {1, 2, 3, 4, 5}), crlf_lines({"H 1 2 3", " 4 5"}));
}

TEST(LayoutWriter, WrongValueKindIsAProgrammingError) {
    EXPECT_THROW(written("(I4)", {1.5}), std::invalid_argument);
    // The integer is refused, not converted, though 1 has an exact real value.
    EXPECT_THROW(written("(F4.1)", {1}), std::invalid_argument);
    // A layout without its closing parenthesis throws even when there are no values to write.
    EXPECT_THROW(written("(I4"), std::invalid_argument);
}

TEST(LayoutWriter, NumericFieldsHoldAtMost255Columns) {
    // 1.50 takes four columns, which leaves 251 blanks.
    EXPECT_EQ(written("(F255.2)", {1.5}), std::string(251, ' ') + "1.50\r\n");
    EXPECT_THROW(written("(F256.2)", {1.5}), std::invalid_argument);
    // The limit holds for the least number of digits too, not just for the width.
    EXPECT_THROW(written("(I4.256)", {1}), std::invalid_argument);
}

TEST(LayoutWriter, ARecordLeftUnfinishedByAWrongValueLeavesNothingBehind) {
    // The 2 is an integer under F4.1, so the writer throws after it has already passed LEFT and
    // the I3 field. Since `written` uses a new stream each time, LEFT could turn up in the next
    // record only through something the writer kept between calls.
    EXPECT_THROW(written("('LEFT',I3,F4.1)", {1, 2}), std::invalid_argument);
    EXPECT_EQ(written("(I2)", {5}), " 5\r\n");
}

TEST(LayoutWriter, ALayoutBuiltAtRunTimeIsReadAgainWhenItsTextChanges) {
    std::string layout = "(I3)";
    const char* const address = layout.data();
    EXPECT_EQ(written(layout, {7}), "  7\r\n");
    // Turns (I3) into (I5) in place. A writer that recognised a layout by its address and length
    // alone would go on writing three columns.
    layout[2] = '5';
    // Without this the test could pass for the wrong reason, on a text that had moved.
    ASSERT_EQ(layout.data(), address);  // the same address, another layout
    EXPECT_EQ(written(layout, {7}), "    7\r\n");
}

TEST(FreeIntegers, TwelveColumnsEach) {
    std::ostringstream out;
    // No blank is added between the numbers: their separation is only the padding within the 12
    // columns.
    WRITE_FREE_INTEGERS(out, {3, 21, 1, 5});
    WRITE_FREE_INTEGERS(out, {-4});
    WRITE_FREE_INTEGERS(out);
    EXPECT_EQ(out.str(), crlf_lines({"           3          21           1           5", "          -4", ""}));
}

// Free-format reading --------------------------------------------------------

struct Reading {
    // Has to stay above `source`: members are initialised in the order of their declaration, and
    // the source is built on this stream.
    std::istringstream text;
    RecordSource source;
    // The name serves the error messages only; the contents come from the string.
    explicit Reading(const std::string& contents) : text(contents), source(text, "pile.dat") {}
};

TEST(FreeReader, NullValuesAndSlashLeaveTargetsUnchanged) {
    // The 1 goes to a, the empty place between the commas leaves b alone, 3 goes to c, and the
    // slash ends the read before d. The next read starts on the following record.
    Reading in("1,,3/\n7\n");
    int a = -1, b = -1, c = -1, d = -1;
    EXPECT_FALSE(READ_FREE_VALUES(in.source, {a, b, c, d}, "four integers"));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, -1);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(d, -1);
    int next = 0;
    EXPECT_FALSE(READ_FREE_VALUES(in.source, {next}, "one integer"));
    EXPECT_EQ(next, 7);
}

TEST(FreeReader, RepeatCountsContinueOverRecords) {
    // The three and the four repeated values come to exactly seven; the empty and the blank record
    // between them are passed over and fill no targets.
    Reading in("3*0.5\n\n   \n4*2\n");
    double v[7] = {};
    // The targets are built from an iterator range here, as a count known only from an array
    // cannot be written as a braced list.
    ReadTargets targets(std::begin(v), std::end(v));
    EXPECT_FALSE(READ_FREE_VALUES(in.source, targets, "seven reals"));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(v[i], 0.5);
    for (int i = 3; i < 7; ++i) EXPECT_EQ(v[i], 2.0);
}

TEST(FreeReader, SkipsTheRestOfTheRecordOnceFilled) {
    // The 3 is left over when both targets are filled. It is dropped with its record, so the next
    // read gets 4.
    Reading in("1 2 3\r\n4\r\n");
    int a = 0, b = 0, c = 0;
    EXPECT_FALSE(READ_FREE_VALUES(in.source, {a, b}, "two integers"));
    EXPECT_FALSE(READ_FREE_VALUES(in.source, {c}, "one integer"));
    EXPECT_EQ(a + b, 3);
    EXPECT_EQ(c, 4);
}

TEST(FreeReader, SeparatorsNumbersAndExponents) {
    // A comma with blanks or tabs around it counts as one separator, D works as an exponent letter
    // like E, and a number may lack the digits before or after its point. Nine targets use up the
    // line: one null, five numbers, two nulls from 2* and the 7.
    Reading in(",\t 2.5e1 , -3D-1,5,  .5  1.  2*  +7\n");
    double lead = 99, a = 0, b = 0, c = 0, d = 0, e = 0, f = 11, g = 12, h = 0;
    EXPECT_FALSE(READ_FREE_VALUES(in.source, {lead, a, b, c, d, e, f, g, h}, "reals"));
    EXPECT_EQ(lead, 99);  // a comma before the first value is a null value
    EXPECT_EQ(a, 25.0);
    EXPECT_DOUBLE_EQ(b, -0.3);
    EXPECT_EQ(c, 5.0);
    EXPECT_EQ(d, 0.5);
    EXPECT_EQ(e, 1.0);
    EXPECT_EQ(f, 11);  // 2* alone: two null values
    EXPECT_EQ(g, 12);
    EXPECT_EQ(h, 7.0);
}

// The end of a record separates values like a blank: what the read met before
// it decides whether a comma after it is a null value.
struct AcrossRecordsCase {
    const char* name;
    const char* contents;
    std::vector<int> expected;  // -1: the target kept its value
};

class FreeReaderAcrossRecords : public ::testing::TestWithParam<AcrossRecordsCase> {};

TEST_P(FreeReaderAcrossRecords, TakesACommaAsANullOnlyWhereNoValueCameSinceTheLastComma) {
    const AcrossRecordsCase& c = GetParam();
    Reading in(c.contents);
    // The start value has to be one that no case contains, because -1 in the result means that the
    // target was left alone.
    int a = -1, b = -1, d = -1;
    EXPECT_FALSE(READ_FREE_VALUES(in.source, {a, b, d}, "three integers"));
    EXPECT_EQ((std::vector<int>{a, b, d}), c.expected);
}

// In "1 2\n, 3" the comma only closes the 2, so 3 is the third value. In "1,\n,3" the first comma
// has already closed the 1, so the second one marks a null. Nulls from a repeat count act like
// values here: after 2* the comma closes them, and 3 goes to the third target.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreeReaderAcrossRecords,
    ::testing::Values(AcrossRecordsCase{"CommaAfterAnEmptyRecord", "\n, 6, 7\n", {-1, 6, 7}},
                      AcrossRecordsCase{"CommaAfterBlankRecords", "   \n\t\n\n,6 7\n", {-1, 6, 7}},
                      AcrossRecordsCase{"TwoCommasAfterAnEmptyRecord", "\n ,, 7\n", {-1, -1, 7}},
                      AcrossRecordsCase{"CommaContinuingAfterAValue", "1 2\n, 3\n", {1, 2, 3}},
                      AcrossRecordsCase{"CommaContinuingOverEmptyRecords", "1 2\n\n  \n , 3\n", {1, 2, 3}},
                      AcrossRecordsCase{"CommaEndingARecord", "1,\n2 3\n", {1, 2, 3}},
                      AcrossRecordsCase{"CommasAroundTheEndOfARecord", "1,\n,3\n", {1, -1, 3}},
                      AcrossRecordsCase{"CommaAfterRepeatedNulls", "2*\n,3\n", {-1, -1, 3}}),
    CaseName());

struct BadRead {
    const char* name;
    // A view carries its length, so a case can hold a NUL; a plain C string would end there.
    std::string_view contents;
    bool integer_target;
    std::string_view found;
    // Records count from 1, and empty ones count too. At the end of the file it is the record that
    // would have come next: 2 for a file with one record, 1 for an empty file.
    int record;
};

void PrintTo(const BadRead& c, std::ostream* os) { *os << "'" << c.contents << "'"; }

class FreeReaderFailure : public ::testing::TestWithParam<BadRead> {};

TEST_P(FreeReaderFailure, NamesTheFileTheRecordAndWhatWasExpected) {
    const BadRead& c = GetParam();
    Reading in(std::string(c.contents));
    int i1 = 0, i2 = 0;
    double r1 = 0, r2 = 0;
    // The type of the targets decides what is acceptable, so 2E5 is an error only for integers.
    const ReadStatus status = c.integer_target ? READ_FREE_VALUES(in.source, {i1, i2}, "the method flags")
                                               : READ_FREE_VALUES(in.source, {r1, r2}, "the pile data");
    // Has to be an ASSERT: the lines below look into the status, which holds an error only after a
    // failure.
    ASSERT_TRUE(status);
    EXPECT_EQ(status->file, "pile.dat");
    EXPECT_EQ(status->record, c.record);
    EXPECT_EQ(status->found, c.found);
    const std::string message = status->message();
    EXPECT_NE(message.find("pile.dat, record " + std::to_string(c.record)), std::string::npos) << message;
    EXPECT_NE(message.find(c.integer_target ? "the method flags" : "the pile data"), std::string::npos) << message;
}

// What was found is reported as the whole item, such as 2x4 or 0*3, not just the character that
// spoiled it. The literals with a NUL are split in two because "\03" would be read as a single
// octal escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreeReaderFailure,
    ::testing::Values(BadRead{"LettersInANumber", "1 2x4\n", false, "2x4", 1},
                      BadRead{"DecimalPointForAnInteger", "\n1.5 2\n", true, "1.5", 2},
                      BadRead{"ExponentForAnInteger", "1 2E5\n", true, "2E5", 1},
                      BadRead{"TooFewValues", "1\n", false, "the end of the file", 2},
                      BadRead{"EmptyFile", "", true, "the end of the file", 1},
                      BadRead{"ExponentWithoutDigits", "1 2.5E\n", false, "2.5E", 1},
                      BadRead{"RepeatCountOfZero", "0*3 1\n", true, "0*3", 1},
                      BadRead{"IntegerFarBeyondTheRange", "1 99999999999\n", true, "99999999999", 1},
                      BadRead{"IntegerJustAboveTheRange", "1 2147483648\n", true, "2147483648", 1},
                      BadRead{"IntegerJustBelowTheRange", "-2147483649 1\n", true, "-2147483649", 1},
                      BadRead{"NulInANumber", std::string_view("1 5\0" "3\n", 6), false,
                              std::string_view("5\0" "3", 3), 1}),
    CaseName());

TEST(FreeReader, TakesTheWholeRangeOfItsIntegers) {
    // The negative end reaches one further than the positive one, so -2147483648 has to be
    // accepted although 2147483648 is refused.
    Reading in("2147483647 -2147483648 +7\n");
    int a = 0, b = 0, c = 0;
    EXPECT_FALSE(READ_FREE_VALUES(in.source, {a, b, c}, "three integers"));
    EXPECT_EQ(a, INT_MAX);
    EXPECT_EQ(b, INT_MIN);
    EXPECT_EQ(c, 7);
}

// A number beyond the range of a double is a read error, not an infinity; one
// below the smallest double reads as the nearest, a subnormal or 0.
struct OutOfRange {
    const char* name;
    const char* contents;
    const char* found;
};

void PrintTo(const OutOfRange& c, std::ostream* os) { *os << "'" << c.contents << "'"; }

class FreeReaderOutOfRange : public ::testing::TestWithParam<OutOfRange> {};

TEST_P(FreeReaderOutOfRange, IsAReadErrorNamingTheFileTheRecordAndTheRange) {
    // The good 1.5 fills record 1 and value 1, so the message has to name record 2 and value 2.
    Reading in(std::string("1.5\n") + GetParam().contents + "\n");
    double a = 0, b = 0;
    const ReadStatus status = READ_FREE_VALUES(in.source, {a, b}, "the pile data");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->message(),
              std::string("pile.dat, record 2: expected a number within the range of double precision (value 2 of the "
                          "pile data), found ") +
                  GetParam().found);
}

// The largest double is about 1.798E308, so 1.8D308 is only just too large. For a repeated number
// the message gives the number without its count.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreeReaderOutOfRange,
    ::testing::Values(OutOfRange{"FarAboveTheLargestDouble", "1e400", "1e400"},
                      OutOfRange{"FarBelowTheMostNegativeDouble", "-1E400", "-1E400"},
                      OutOfRange{"RepeatedWithTheExponentLetterD", "2*1.8D308", "1.8D308"},
                      OutOfRange{"JustAboveTheLargestDouble", "1e309", "1e309"}),
    CaseName());

TEST(FreeReader, ANumberBelowTheSmallestDoubleReadsAsTheNearest) {
    Reading in("1e-400 -1e-400 4.9E-324 1D-310\n");
    // The start values differ from the expected ones, so that a target left alone cannot pass as a
    // 0 that was read.
    double a = 1, b = 1, c = 0, d = 0;
    EXPECT_FALSE(READ_FREE_VALUES(in.source, {a, b, c, d}, "four reals"));
    // The comparison treats 0 and -0 as equal, so the sign of the second result is left open.
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, 0.0);
    EXPECT_EQ(c, std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(d, 1e-310);
}


TEST(TextReader, WidthIntoLongerAndShorterTargets) {
    Reading in("A SHORT TITLE\n\nVERSION 2026.1 AND MORE\n");
    FixedText<255> title;
    ASSERT_FALSE(READ_TEXT_FIELD(in.source, 72, title, "the title"));
    // The title has 13 characters, and the other 242 of the target are filled with blanks, even
    // beyond the 72 columns read.
    EXPECT_EQ(title.view(), std::string("A SHORT TITLE") + std::string(242, ' '));
    ASSERT_FALSE(READ_TEXT_FIELD(in.source, 72, title, "the designer"));
    // An empty record is a blank field, not a null value: it clears the title that the target
    // still held.
    EXPECT_EQ(title.view(), std::string(255, ' '));
    FixedText<8> last;
    ASSERT_FALSE(READ_TEXT_FIELD(in.source, 12, last, "the version"));
    EXPECT_EQ(last.view(), "ION 2026");  // the last 8 of the 12-column field
    const ReadStatus end = READ_TEXT_FIELD(in.source, 12, last, "the version");
    ASSERT_TRUE(end);
    // Three records were read, so the end of the file is met at record 4.
    EXPECT_EQ(end->record, 4);
}

// Record length ---------------------------------------------------------------

struct RecordLengthCase {
    const char* name;
    // Counts the characters without the line end.
    std::size_t length;
    const char* line_end;
    bool taken;
};

// An empty `line_end` is covered as well: its first character is then the terminating NUL.
void PrintTo(const RecordLengthCase& c, std::ostream* os) {
    *os << c.length << " characters and " << (*c.line_end == '\r' ? "CR LF" : *c.line_end == '\n' ? "LF" : "no line end");
}

class RecordLength : public ::testing::TestWithParam<RecordLengthCase> {};

TEST_P(RecordLength, ARecordLongerThanTheLimitIsAReadErrorNamingIt) {
    const RecordLengthCase& c = GetParam();
    Reading in("TITLE\n" + std::string(c.length, 'x') + c.line_end);
    FixedText<72> title;
    ASSERT_FALSE(READ_TEXT_FIELD(in.source, 72, title, "the title line"));
    const ReadStatus status = READ_TEXT_FIELD(in.source, 72, title, "the designer line");
    if (c.taken) {
        EXPECT_FALSE(status);
        // The field is the first 72 columns, however long the record that was accepted.
        EXPECT_EQ(title.view(), std::string(72, 'x'));
        return;
    }
    ASSERT_TRUE(status);
    // The limit is spelled out here, while the lengths of the cases come from MAX_RECORD_LENGTH,
    // so a change to that constant needs a change to this text too.
    EXPECT_EQ(status->message(), "pile.dat, record 2: expected a record of at most 65536 characters, found a longer record");
    // The file gives nothing more once a record was too long.
    int next = 0;
    const ReadStatus after = READ_FREE_VALUES(in.source, {next}, "one integer");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->record, 2);
}

// The CR of a CR LF does not count towards the limit, or the second case would be one character
// too long.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordLength,
    ::testing::Values(RecordLengthCase{"AtTheLimitWithLf", MAX_RECORD_LENGTH, "\n", true},
                      RecordLengthCase{"AtTheLimitWithCrLf", MAX_RECORD_LENGTH, "\r\n", true},
                      RecordLengthCase{"AtTheLimitWithoutALineEnd", MAX_RECORD_LENGTH, "", true},
                      RecordLengthCase{"OneOverWithLf", MAX_RECORD_LENGTH + 1, "\n", false},
                      RecordLengthCase{"OneOverWithCrLf", MAX_RECORD_LENGTH + 1, "\r\n", false},
                      RecordLengthCase{"OneOverWithoutALineEnd", MAX_RECORD_LENGTH + 1, "", false},
                      RecordLengthCase{"ThreeTimesTheLimit", 3 * MAX_RECORD_LENGTH, "\n", false}),
    CaseName());

// One endless record of NULs without a line end, as a device gives it; it
// counts the characters that it handed out.
class EndlessRecord : public std::streambuf {
public:
    static constexpr std::size_t CHUNK = 4096;
    std::size_t handed_out() const { return handed_out_; }

protected:
    // Called when the chunk is used up. It refills the same buffer and never reports an end of
    // file, so a reader stops only by its own limit.
    int_type underflow() override {
        std::fill(std::begin(chunk_), std::end(chunk_), '\0');
        setg(chunk_, chunk_, chunk_ + CHUNK);
        handed_out_ += CHUNK;
        return traits_type::to_int_type(chunk_[0]);
    }

private:
    char chunk_[CHUNK];
    std::size_t handed_out_ = 0;
};

TEST(RecordLength, AnEndlessRecordIsAReadErrorAfterABoundedRead) {
    EndlessRecord endless;
    std::istream in(&endless);
    RecordSource source(in, "pile.dat");
    double value = 0;
    const ReadStatus status = READ_FREE_VALUES(source, {value}, "the pile data");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->message(), "pile.dat, record 1: expected a record of at most 65536 characters, found a longer record");
    // The limit fills 16 chunks of 4096, and one character more, needed to see that the record is
    // too long, takes a 17th. The bound of 18 leaves one chunk to spare; a reader that gathered
    // the whole record first would never get here.
    EXPECT_LE(endless.handed_out(), MAX_RECORD_LENGTH + 2 * EndlessRecord::CHUNK);
}

}  // namespace
