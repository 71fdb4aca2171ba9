// The CSV grid and line splitting, and the number rules the table readers share.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "rewards/CSVReader.h"

using kit::CSVReader;

namespace {

// One row of the line-splitting table. The name ends up in the generated test's name, so it must
// be unique within the table and hold nothing but letters, digits and underscores.
struct LineCase {
  const char* name;
  std::string line;
  std::vector<std::string> fields;
};
// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter, so a
// failing case shows its name instead of a dump of the struct's bytes.
void PrintTo(const LineCase& c, std::ostream* out) {
  *out << c.name;
}

class SplitLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(SplitLine, Fields) {
  EXPECT_EQ(CSVReader::SplitCsvLine(GetParam().line), GetParam().fields);
}

// The less obvious cases: a comma at the end of the line opens no further field, so "a,b," gives
// two. Quotes are stripped just when they close around some text. An empty pair stays as two quote
// characters, and an unclosed quote is kept as text while its comma still splits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLine,
    ::testing::Values(LineCase{"Plain", "a,b,c", {"a", "b", "c"}},
                      LineCase{"LeadingComma", ",a", {"", "a"}},
                      LineCase{"TwoCommas", "a,,b", {"a", "", "b"}},
                      LineCase{"TrailingCommaNoEmptyField", "a,b,", {"a", "b"}},
                      LineCase{"SpacesKept", " a , b", {" a ", " b"}},
                      LineCase{"QuotedComma", "\"x,y\",z", {"x,y", "z"}},
                      LineCase{"DoubledQuotesStayDoubled", "\"a\"\"b\",c", {"a\"\"b", "c"}},
                      LineCase{"EmptyQuotedIsPlain", "\"\",c", {"\"\"", "c"}},
                      LineCase{"UnclosedQuoteIsPlain", "\"abc,d", {"\"abc", "d"}},
                      LineCase{"LineFeedInside", "a\nb", {"a", "", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every cell of a grid, row by row, "~" for an absent cell.
std::vector<std::vector<std::string>> Cells(const kit::CsvGrid& grid) {
  std::vector<std::vector<std::string>> rows;
  // Both loops include the last index, because the grid reports one row and one column past its
  // data. Three lines of text therefore give four rows here, the last of them all "~".
  for (int r = 0; r <= grid.LastRowIndex(); ++r) {
    std::vector<std::string> row;
    for (int c = 0; c <= grid.LastColumnIndex(); ++c) {
      // At takes the column first and the row second. A null pointer means the cell is absent,
      // which differs from a cell that is present with empty text.
      const std::string* cell = grid.At(c, r);
      row.push_back(cell ? *cell : "~");
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(SplitCsvGrid, CrlfAndLfGiveTheSameGridWithAnAbsentLastRowAndColumn) {
  // The second line has two fields under a three-column header, so its third cell is absent.
  // Doubled quotes become single ones here, whereas SplitCsvLine leaves them doubled.
  auto crlf = CSVReader::SplitCsvGrid("h1,h2,h3\r\n1,2\r\n\"a,b\",\"say \"\"hi\"\"\",x\r\n");
  auto lf = CSVReader::SplitCsvGrid("h1,h2,h3\n1,2\n\"a,b\",\"say \"\"hi\"\"\",x\n");
  std::vector<std::vector<std::string>> expected = {{"h1", "h2", "h3", "~"},
                                                    {"1", "2", "~", "~"},
                                                    {"a,b", "say \"hi\"", "x", "~"},
                                                    {"~", "~", "~", "~"}};
  EXPECT_EQ(Cells(crlf), expected);
  EXPECT_EQ(Cells(lf), expected);
  EXPECT_EQ(crlf.LastColumnIndex(), 3);
  EXPECT_EQ(crlf.LastRowIndex(), 3);
}

TEST(SplitCsvGrid, ShortLinesAreDroppedAndASingleLineIsAHeader) {
  // Lines of fewer than two characters are dropped before rows are numbered: the blank one, ";"
  // and " ". What remains is the header as row 0, "1,a" as row 1 and "2,b" as row 2, and the last
  // index is 3.
  auto grid = CSVReader::SplitCsvGrid("id,name\n\n;\n1,a\n \n2,b");
  EXPECT_EQ(grid.LastRowIndex(), 3);
  EXPECT_EQ(*grid.At(0, 1), "1");
  EXPECT_EQ(*grid.At(1, 2), "b");

  auto single = CSVReader::SplitCsvGrid("id,name");
  EXPECT_EQ(single.LastRowIndex(), 1);
  EXPECT_EQ(single.LastColumnIndex(), 2);

  // No piece reaches two characters, so the grid is empty with last row index 0. At answers null
  // even for (0, 0) and for negative indexes.
  auto nothing = CSVReader::SplitCsvGrid("x\n\ny\n");
  EXPECT_EQ(nothing.LastRowIndex(), 0);
  EXPECT_EQ(nothing.At(0, 0), nullptr);
  EXPECT_EQ(nothing.At(-1, -1), nullptr);
}

TEST(SplitCsvGrid, AOneCrlfTextSplitsAtLineFeeds) {
  // One "\r\n" gives two pieces, so the text is not split again at "\n": the line feed stays
  // inside the second line, where the line pattern reads it as an empty field.
  auto grid = CSVReader::SplitCsvGrid("a,b\r\nc\nd");
  // The pieces are "a,b" and "c\nd". The second gives three fields, and the cell at column 2 can
  // be read although the header has just two columns.
  EXPECT_EQ(grid.LastRowIndex(), 2);
  EXPECT_EQ(*grid.At(0, 1), "c");
  EXPECT_EQ(*grid.At(1, 1), "");
  EXPECT_EQ(*grid.At(2, 1), "d");
}

TEST(Numbers, StrictAndLenientParses) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  };
  // Blanks around the number and a leading sign are accepted, and both ends of the 32-bit range
  // fit. One step beyond either end is refused, not wrapped or clamped.
  for (const Case& c : std::vector<Case>{{"12", 12},
                                         {" \t-7 ", -7},
                                         {"+5", 5},
                                         {"2147483647", 2147483647},
                                         {"-2147483648", INT32_MIN},
                                         {"2147483648", std::nullopt},
                                         {"-2147483649", std::nullopt},
                                         {"99999999999999999999", std::nullopt},
                                         {"1.5", std::nullopt},
                                         {"0x1", std::nullopt},
                                         {"1 2", std::nullopt},
                                         {"-", std::nullopt},
                                         {"", std::nullopt},
                                         {"   ", std::nullopt}}) {
    EXPECT_EQ(kit::ParseStrictInt(c.text), c.value) << '"' << c.text << '"';
    // The lenient parse accepts the same texts as the strict one and turns each refusal into 0, so
    // its caller cannot tell a bad cell from a real zero.
    EXPECT_EQ(kit::ParseLenientInt(c.text), c.value.value_or(0)) << '"' << c.text << '"';
  }
}

}  // namespace
