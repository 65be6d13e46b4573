/*
 * Tests the problem file format as pure text, without window or disk. ParseProblemFile turns a
 * text into a reading that holds either the rows or a reason for the refusal, and
 * FormatProblemFile turns rows into lines without line ends. Tables of cases pin down each
 * direction, and a last test sends extreme values through both, so a change to one function that
 * the other cannot follow shows up there.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "files/ProblemFileFormat.h"

namespace tresvane {

// Shows a whole reading when a comparison fails.
void PrintTo(const ProblemFileContent& content, std::ostream* out) {
  for (const auto& row : content.StandardLengths) *out << row.Length << "," << row.Price << " ";
  *out << "| ";
  for (const auto& row : content.CuttingLengths) *out << row.Length << "," << row.Quantity << " ";
}

namespace {

struct Rows {
  std::vector<FileStandardRow> standard;
  std::vector<FileCuttingRow> cutting;
};

// Builds the content that a parse should give. The tables count from 1, hence the + 1, and a row
// that is not listed keeps the default of ProblemFileContent.
ProblemFileContent Content(const Rows& rows) {
  ProblemFileContent content;
  for (std::size_t k = 0; k < rows.standard.size(); ++k) {
    content.StandardLengths(static_cast<int>(k) + 1) = rows.standard[k];
  }
  for (std::size_t i = 0; i < rows.cutting.size(); ++i) {
    content.CuttingLengths(static_cast<int>(i) + 1) = rows.cutting[i];
  }
  return content;
}

// The standard part ends after six rows or at the first row without a positive length, which is
// itself stored. In "6,20", "-5,10", "4,1" the second line becomes standard row 2 and the third
// becomes cutting row 1.
TEST(ParseProblemFile, ReadsProblemFiles) {
  constexpr auto MaxQuantity = std::numeric_limits<std::int32_t>::max();
  struct Case {
    const char* name;
    std::string text;
    Rows rows;
  };
  // Reading stops after the fourth cutting row, which is why the line "notes" further down does no
  // harm. Quantities become whole numbers by rounding, with halves going to the even neighbour:
  // 2.5 gives 2, 3.5 gives 4 and 2.9 gives 3. Values beyond the range of their type are clamped to
  // its limit.
  const Case cases[] = {
      {"one standard row, separator, two cutting rows",
       "6,20\r\n , \r\n4.3,11\r\n1.65,11\r\n",
       {{{6, 20}, {0, 0}}, {{4.3f, 11}, {1.65f, 11}}}},
      {"six standard rows and no separator",
       "1,1\r\n2,2\r\n3,3\r\n4,4\r\n5,5\r\n6,6\r\n.5,7\r\n",
       {{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}, {{0.5f, 7}}}},
      {"no standard length", " , \r\n4,2\r\n", {{{0, 0}}, {{4, 2}}}},
      {"separator only", " , \r\n", {{{0, 0}}, {}}},
      {"a row without length ends the standard part",
       "6,20\r\n-5,10\r\n4,1\r\n",
       {{{6, 20}, {-5, 10}}, {{4, 1}}}},
      {"rows of zeros keep their cutting slot",
       "6,0\r\n , \r\n0,0\r\n4,1\r\n",
       {{{6, 0}, {0, 0}}, {{0, 0}, {4, 1}}}},
      {"only four cutting rows are read",
       " , \r\n1,1\r\n2,2\r\n3,3\r\n4,4\r\n5,5\r\nnotes\r\n",
       {{{0, 0}}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}}},
      {"a spreadsheet's lone comma as separator",
       "6,20\r\n,\r\n4.3,11\r\n",
       {{{6, 20}, {0, 0}}, {{4.3f, 11}}}},
      {"an empty line as separator", "6,20\n\n4.3,11\n", {{{6, 20}, {0, 0}}, {{4.3f, 11}}}},
      {"byte-order mark, quotes, LF and trailing commas",
       "\xEF\xBB\xBF\"6\",\"20\",,\n,,\n\"4.3\",\"11\",\n",
       {{{6, 20}, {0, 0}}, {{4.3f, 11}}}},
      {"lone CR line ends and no end on the last line",
       "6,20\r,\r4,1",
       {{{6, 20}, {0, 0}}, {{4, 1}}}},
      {"a missing price reads 0", "6\r\n , \r\n4,1\r\n", {{{6, 0}, {0, 0}}, {{4, 1}}}},
      {"huge and negative values load clamped",
       "1e999,-1e999\r\n , \r\n-4,1e999\r\n4,-3\r\n",
       {{{FLT_MAX, -FLT_MAX}, {0, 0}}, {{-4, MaxQuantity}, {4, -3}}}},
      {"quantities rounded halves to even",
       " , \r\n4,2.5\r\n4,3.5\r\n4,2.9\r\n",
       {{{0, 0}}, {{4, 2}, {4, 4}, {4, 3}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProblemFileReading reading = ParseProblemFile(c.text);
    EXPECT_TRUE(reading.ok) << reading.reason;
    EXPECT_EQ(reading.content, Content(c.rows));
  }
}

// Line numbers in the reasons count from 1, and the first bad line is the one named. Blank lines
// alone count as an empty file, not as separators.
TEST(ParseProblemFile, RefusesWhatIsNoProblemFile) {
  struct Case {
    const char* name;
    std::string text;
    std::string reason;
  };
  // The binary case passes its size of 5 because the text starts with a NUL byte. Without the size
  // the string would end there, and the reason would be "it is empty".
  const Case cases[] = {
      {"empty", "", "it is empty"},
      {"blank lines only", "\r\n \r\n", "it is empty"},
      {"byte-order mark only", "\xEF\xBB\xBF", "it is empty"},
      {"cut short", "6,20\r\n4,10\r\n", "it ends before the cutting lengths"},
      {"five rows without separator", "1,1\r\n2,2\r\n3,3\r\n4,4\r\n5,5\r\n",
       "it ends before the cutting lengths"},
      {"word in the standard part", "6,20\r\nsteel,3\r\n , \r\n", "line 2 is not two numbers"},
      {"letters after a number", "12abc,3\r\n , \r\n", "line 1 is not two numbers"},
      {"word in the cutting part", " , \r\n4,1\r\n4,x\r\n", "line 3 is not two numbers"},
      {"a third number", "6,20,7\r\n , \r\n", "line 1 is not two numbers"},
      {"decimal comma in quotes", " , \r\n\"4,5\",1\r\n", "line 2 is not two numbers"},
      {"binary junk", std::string("\x00\x01\x02,\xFF", 5), "line 1 is not two numbers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProblemFileReading reading = ParseProblemFile(c.text);
    EXPECT_FALSE(reading.ok);
    EXPECT_EQ(reading.reason, c.reason);
  }
}

// Counterpart of Content for the saving side. Quantities here may be fractions or infinite, which
// the whole numbers of a parsed row cannot hold.
ProblemToSave ToSave(const std::vector<FileStandardRow>& standard,
                     const std::vector<CuttingRowToSave>& cutting) {
  ProblemToSave problem;
  for (std::size_t k = 0; k < standard.size(); ++k) {
    problem.StandardLengths(static_cast<int>(k) + 1) = standard[k];
  }
  for (std::size_t i = 0; i < cutting.size(); ++i) {
    problem.CuttingLengths(static_cast<int>(i) + 1) = cutting[i];
  }
  return problem;
}

// Rows with a zero or negative length are skipped, and the rows after them move up. The separator
// " , " follows the standard rows unless six of them were written, since the reader then knows
// that the part is over.
TEST(FormatProblemFile, WritesEveryNonEmptyRowInOrder) {
  struct Case {
    const char* name;
    ProblemToSave problem;
    std::vector<std::string> lines;
  };
  // Fractions are written without a leading zero, so 0.5 becomes ".5". A negative quantity does
  // not hold a row back: {4, -3} is written, {-1, 2} is not.
  const Case cases[] = {
      {"one standard length",
       ToSave({{6, 20}}, {{4.3f, 11}, {1.65f, 11}}),
       {"6,20", " , ", "4.3,11", "1.65,11"}},
      {"six standard lengths, no separator",
       ToSave({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}, {{1, 2}}),
       {"1,1", "2,2", "3,3", "4,4", "5,5", "6,6", "1,2"}},
      {"nothing at all", ToSave({}, {}), {" , "}},
      {"empty rows between are skipped, not an end",
       ToSave({{6000, 10}, {0, 0}, {4000, 8}}, {{3, 1}, {0, 0}, {2, 5}}),
       {"6000,10", "4000,8", " , ", "3,1", "2,5"}},
      {"points and prices of 0",
       ToSave({{0.5f, 0}, {5.4f, 99.95f}}, {{0.25f, 7}}),
       {".5,0", "5.4,99.95", " , ", ".25,7"}},
      {"a quantity as its field reads",
       ToSave({{6, 0}}, {{5, 0.7}, {5, 123456789012345.0}}),
       {"6,0", " , ", "5,.7", "5,123456789012345"}},
      {"negative lengths are not written",
       ToSave({{-5, 10}, {6, 1}}, {{-1, 2}, {4, -3}}),
       {"6,1", " , ", "4,-3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormatProblemFile(c.problem), c.lines);
  }
}

std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

TEST(FormatProblemFile, EverySavedFileLoadsAgain) {
  const double inf = std::numeric_limits<double>::infinity();
  // Infinity and NaN have no place in the file format, so they must be written as something that
  // ParseProblemFile accepts. The infinite length comes back as the largest float that seven
  // digits give, the infinite quantities as the limits of a 32-bit integer, and NaN as 0.
  const ProblemToSave problem =
      ToSave({{FLT_MAX, 1.5e-7f}, {static_cast<float>(inf), 2}},
             {{1e-30f, 1}, {4, inf}, {3, -inf}, {2, std::numeric_limits<double>::quiet_NaN()}});
  const ProblemFileReading reading = ParseProblemFile(JoinCrLf(FormatProblemFile(problem)));
  ASSERT_TRUE(reading.ok) << reading.reason;
  constexpr auto MaxQuantity = std::numeric_limits<std::int32_t>::max();
  constexpr auto MinQuantity = std::numeric_limits<std::int32_t>::min();
  // Seven digits of the largest float read back as a float just below it.
  EXPECT_EQ(reading.content, Content({{{3.402823e38f, 1.5e-7f}, {3.402823e38f, 2}, {0, 0}},
                                      {{1e-30f, 1}, {4, MaxQuantity}, {3, MinQuantity}, {2, 0}}}));
}

}  // namespace
}  // namespace tresvane
