#include "model/text_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "test_support.h"

namespace {

using namespace quvar;
using quvar::testing::crlf_lines;

std::string written(std::string_view layout, const LayoutValues& values = {}) {
    std::ostringstream out;
    WRITE_LAYOUT(out, layout, values);
    return out.str();
}

// One value under one field: the record without its CR LF.
std::string field(std::string_view layout, LayoutValue value) {
    const std::string record = written(layout, {value});
    EXPECT_EQ(record.substr(record.size() - 2), "\r\n");
    return record.substr(0, record.size() - 2);
}

struct FieldCase {
    const char* layout;
    LayoutValue value;
    const char* expected;
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.layout << " -> '" << c.expected << "'"; }

class FieldFormatting : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldFormatting, WritesTheFieldRightJustified) {
    const FieldCase& c = GetParam();
    EXPECT_EQ(field(c.layout, c.value), c.expected) << c.layout;
}

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    IntegerFields, FieldFormatting,
    ::testing::Values(FieldCase{"(I2.2)", 7, "07"}, FieldCase{"(I2.2)", 0, "00"}, FieldCase{"(I2.2)", 59, "59"},
                      FieldCase{"(I4)", 99, "  99"}, FieldCase{"(I4)", 12345, "****"}, FieldCase{"(I4)", 0, "   0"},
                      FieldCase{"(I4)", -12, " -12"}, FieldCase{"(I4)", -1234, "****"},
                      FieldCase{"(I5.3)", -7, " -007"}));

INSTANTIATE_TEST_SUITE_P(
    FixedFields, FieldFormatting,
    ::testing::Values(FieldCase{"(F8.1)", 0.0, "     0.0"}, FieldCase{"(F8.1)", -0.0, "     0.0"},
                      FieldCase{"(F7.2)", 0.5, "   0.50"}, FieldCase{"(F8.1)", 1.06, "     1.1"},
                      FieldCase{"(F7.2)", 100000.0, "*******"}, FieldCase{"(F7.2)", 9999.994, "9999.99"},
                      FieldCase{"(F7.2)", -999.99, "-999.99"}, FieldCase{"(F7.2)", -1000.0, "*******"},
                      FieldCase{"(F4.3)", 0.5, ".500"}, FieldCase{"(F5.3)", -0.5, "-.500"},
                      FieldCase{"(F3.3)", 0.5, "***"}, FieldCase{"(F10.3)", 123.4567, "   123.457"}));

INSTANTIATE_TEST_SUITE_P(
    ExponentFields, FieldFormatting,
    ::testing::Values(FieldCase{"(E10.3)", 0.0, " 0.000E+00"}, FieldCase{"(E10.3)", 2.5, " 0.250E+01"},
                      FieldCase{"(E10.3)", -0.00025, "-0.250E-03"}, FieldCase{"(E10.3)", 1.0e100, " 0.100+101"},
                      FieldCase{"(E10.3)", -1.0e-101, "-0.100-100"}, FieldCase{"(E10.3)", 1.0e-100, " 0.100E-99"}, FieldCase{"(E9.2)", 9999999.0, " 0.10E+08"},
                      FieldCase{"(E10.3)", 0.9996, " 0.100E+01"}, FieldCase{"(E9.3)", -2.5, "-.250E+01"},
                      FieldCase{"(E8.3)", -2.5, "********"}, FieldCase{"(E16.4)", 1234.56, "      0.1235E+04"}));

INSTANTIATE_TEST_SUITE_P(
    SpecialValues, FieldFormatting,
    ::testing::Values(FieldCase{"(F8.2)", nan, "     NaN"}, FieldCase{"(E10.3)", inf, "  Infinity"},
                      FieldCase{"(F9.1)", -inf, "-Infinity"}, FieldCase{"(F5.1)", inf, "  Inf"},
                      FieldCase{"(F4.1)", -inf, "-Inf"}, FieldCase{"(F3.1)", -inf, "***"},
                      FieldCase{"(F2.1)", nan, "**"}));

INSTANTIATE_TEST_SUITE_P(
    TextFields, FieldFormatting,
    ::testing::Values(FieldCase{"(A3)", "M. ", "M. "}, FieldCase{"(A5)", "KIP", "  KIP"},
                      FieldCase{"(A2)", "KIP", "KI"}, FieldCase{"(A)", "KN/M^3 ", "KN/M^3 "}));

TEST(LayoutWriter, LongTextUnderA60WritesItsFirstSixtyCharacters) {
    const std::string text = std::string(60, 'x') + std::string(195, 'y');
    EXPECT_EQ(field("(A60)", std::string_view(text)), std::string(60, 'x'));
}

TEST(LayoutWriter, TextItemsPositioningAndDoubledQuotes) {
    EXPECT_EQ(written("('PILE''S',TR3,'END')"), "PILE'S   END\r\n");
    EXPECT_EQ(written("(TR11,F7.2,TR6,F8.1)", {1.5, 2.25}), "              1.50           2.2\r\n");
    EXPECT_EQ(written("(5('-'),'|',2('ab'))"), "-----|abab\r\n");
}

TEST(LayoutWriter, RecordEndsOpenNewRecords) {
    EXPECT_EQ(written("(/,/,/,TR10,22('*'))"), crlf_lines({"", "", "", std::string(10, ' ') + std::string(22, '*')}));
    EXPECT_EQ(written("('A',/)"), crlf_lines({"A", ""}));
    EXPECT_EQ(written("(/'A'/'B')"), crlf_lines({"", "A", "B"}));
}

TEST(LayoutWriter, StatementEndsAtTheFirstValueItemWithoutAValue) {
    // Values run out after a TRn: the record ends at the last written character.
    EXPECT_EQ(written("(I3,TR5,I3)", {7}), "  7\r\n");
    // Texts before the first unfilled value item are still written.
    EXPECT_EQ(written("('N=',I3,' M=',I3)", {1}), "N=  1 M=\r\n");
    EXPECT_EQ(written("('HEAD',/,I3)"), crlf_lines({"HEAD", ""}));
}

TEST(LayoutWriter, RepeatedValueItemsAndGroups) {
    EXPECT_EQ(written("(2E10.3)", {1.0, -1.0}), " 0.100E+01-0.100E+01\r\n");
    EXPECT_EQ(written("(TR1,2(I2,'|'))", {1, 2}), "  1| 2|\r\n");
}

TEST(LayoutWriter, RevertsToTheLastGroupWhenValuesRemain) {
    EXPECT_EQ(written("('X',I2)", {1, 2}), crlf_lines({"X 1", "X 2"}));
    EXPECT_EQ(written("('H',I2,2(' ',I1))", {1, 2, 3, 4, 5}), crlf_lines({"H 1 2 3", " 4 5"}));
}

TEST(LayoutWriter, WrongValueKindIsAProgrammingError) {
    EXPECT_THROW(written("(I4)", {1.5}), std::invalid_argument);
    EXPECT_THROW(written("(F4.1)", {1}), std::invalid_argument);
    EXPECT_THROW(written("(I4"), std::invalid_argument);
}

TEST(FreeIntegers, TwelveColumnsEach) {
    std::ostringstream out;
    WRITE_FREE_INTEGERS(out, {3, 21, 1, 5});
    WRITE_FREE_INTEGERS(out, {-4});
    WRITE_FREE_INTEGERS(out);
    EXPECT_EQ(out.str(), crlf_lines({"           3          21           1           5", "          -4", ""}));
}

// Free-format reading --------------------------------------------------------

struct Reading {
    std::istringstream text;
    RecordSource source;
    explicit Reading(const std::string& contents) : text(contents), source(text, "pile.dat") {}
};

TEST(FreeReader, NullValuesAndSlashLeaveTargetsUnchanged) {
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
    Reading in("3*0.5\n\n   \n4*2\n");
    double v[7] = {};
    ReadTargets targets(std::begin(v), std::end(v));
    EXPECT_FALSE(READ_FREE_VALUES(in.source, targets, "seven reals"));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(v[i], 0.5);
    for (int i = 3; i < 7; ++i) EXPECT_EQ(v[i], 2.0);
}

TEST(FreeReader, SkipsTheRestOfTheRecordOnceFilled) {
    Reading in("1 2 3\r\n4\r\n");
    int a = 0, b = 0, c = 0;
    EXPECT_FALSE(READ_FREE_VALUES(in.source, {a, b}, "two integers"));
    EXPECT_FALSE(READ_FREE_VALUES(in.source, {c}, "one integer"));
    EXPECT_EQ(a + b, 3);
    EXPECT_EQ(c, 4);
}

TEST(FreeReader, SeparatorsNumbersAndExponents) {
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

struct BadRead {
    const char* contents;
    bool integer_target;
    const char* found;
    int record;
};

void PrintTo(const BadRead& c, std::ostream* os) { *os << "'" << c.contents << "'"; }

class FreeReaderFailure : public ::testing::TestWithParam<BadRead> {};

TEST_P(FreeReaderFailure, NamesTheFileTheRecordAndWhatWasExpected) {
    const BadRead& c = GetParam();
    Reading in(c.contents);
    int i1 = 0, i2 = 0;
    double r1 = 0, r2 = 0;
    const ReadStatus status = c.integer_target ? READ_FREE_VALUES(in.source, {i1, i2}, "the method flags")
                                               : READ_FREE_VALUES(in.source, {r1, r2}, "the pile data");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->file, "pile.dat");
    EXPECT_EQ(status->record, c.record);
    EXPECT_EQ(status->found, c.found);
    const std::string message = status->message();
    EXPECT_NE(message.find("pile.dat, record " + std::to_string(c.record)), std::string::npos) << message;
    EXPECT_NE(message.find(c.integer_target ? "the method flags" : "the pile data"), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(Cases, FreeReaderFailure,
                         ::testing::Values(BadRead{"1 2x4\n", false, "2x4", 1},
                                           BadRead{"\n1.5 2\n", true, "1.5", 2},
                                           BadRead{"1 2E5\n", true, "2E5", 1},
                                           BadRead{"1\n", false, "the end of the file", 2},
                                           BadRead{"", true, "the end of the file", 1},
                                           BadRead{"1 2.5E\n", false, "2.5E", 1},
                                           BadRead{"0*3 1\n", true, "0*3", 1},
                                           BadRead{"1 99999999999\n", true, "99999999999", 1}));

TEST(TextReader, WidthIntoLongerAndShorterTargets) {
    Reading in("A SHORT TITLE\n\nVERSION 2026.1 AND MORE\n");
    FixedText<255> title;
    ASSERT_FALSE(READ_TEXT_FIELD(in.source, 72, title, "the title"));
    EXPECT_EQ(title.view(), std::string("A SHORT TITLE") + std::string(242, ' '));
    ASSERT_FALSE(READ_TEXT_FIELD(in.source, 72, title, "the designer"));
    EXPECT_EQ(title.view(), std::string(255, ' '));
    FixedText<8> last;
    ASSERT_FALSE(READ_TEXT_FIELD(in.source, 12, last, "the version"));
    EXPECT_EQ(last.view(), "ION 2026");  // the last 8 of the 12-column field
    const ReadStatus end = READ_TEXT_FIELD(in.source, 12, last, "the version");
    ASSERT_TRUE(end);
    EXPECT_EQ(end->record, 4);
}

}  // namespace
