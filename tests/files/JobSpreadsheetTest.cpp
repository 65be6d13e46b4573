// The spreadsheet form of a job: rows read as the problem files read their numbers and line ends,
// quoted fields as spreadsheets write them, and a message naming the line for what is refused.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "FakePorts.h"
#include "files/JobSpreadsheet.h"
#include "model/JobChecks.h"

namespace tresvane::testing {
namespace {

namespace fs = std::filesystem;

// The rows of a sheet, with the settings a sheet cannot hold at their defaults.
Job SheetJob(std::vector<StockRow> stock, std::vector<PartRow> parts) {
  Job job;
  // The name has to match the third argument the tests hand to JobOfSpreadsheet, because whole
  // jobs are compared with EXPECT_EQ, not only their rows.
  job.name = "order";
  job.stock = std::move(stock);
  job.parts = std::move(parts);
  return job;
}

// The text as a spreadsheet saves "Unicode text": its byte-order mark, then each code unit in the
// given byte order.
template <typename Unit>
std::string Wide(std::basic_string_view<Unit> text, bool big_endian) {
  // The result is a string of raw bytes, not of characters, and holds zero bytes for ASCII text,
  // so it must be passed on as std::string and not as a C string.
  std::string bytes;
  const auto put = [&](Unit unit) {
    for (std::size_t b = 0; b < sizeof(Unit); ++b) {
      // Little-endian takes the lowest byte first, big-endian the highest. For the mark 0xFEFF as
      // char16_t, little-endian shifts by 0 and then 8 and gives FF FE; big-endian shifts by 8 and
      // then 0 and gives FE FF. With char32_t the little-endian shifts run 0, 8, 16, 24 and give
      // FF FE 00 00.
      const std::size_t shift = 8 * (big_endian ? sizeof(Unit) - 1 - b : b);
      bytes += static_cast<char>((static_cast<std::uint32_t>(unit) >> shift) & 0xFF);
    }
  };
  // The mark goes through the same put as the text, so the two cannot differ in byte order or unit
  // width.
  put(Unit{0xFEFF});
  // A character beyond U+FFFF is already split by the literal: 🔩 (U+1F529) arrives as the two
  // units D83D and DD29 in UTF-16 and as one unit in UTF-32. The order of the two halves stays the
  // same in both byte orders; only the bytes inside a unit are swapped.
  for (const Unit unit : text) put(unit);
  return bytes;
}

// A sheet that must be read, with the whole job expected from it; the name only labels a failure.
struct GoodSheet {
  const char* name;
  std::string text;
  Job job;
};

TEST(JobSpreadsheetTest, ReadsTheRowsOfGoodSheets) {
  // The job that several differently written sheets must all give. An empty quantity on a stock
  // row is std::nullopt, while a price of 0 is Money(0) and not a missing price. The part length
  // 0.5 is spelt .5, 0.50 and 0,5 in the sheets.
  const Job window =
      SheetJob({{6000, Money(30.89), std::nullopt, "6 m bar"}, {2400, Money(0), 6, "Offcuts"}},
               {{1089, 14, "Mullion W3"}, {0.5, 2, ""}});
  // A row may be one field short, and its last column then counts as empty. Under
  // Name,Kind,Price,Length,Quantity the row "6 m bar,stock,30.89,6000" lacks its quantity, which
  // gives std::nullopt. A CR LF inside quotes becomes a single LF in the name. In a sheet of
  // semicolons 30,89 is the number 30.89, and a semicolon inside quotes stays part of the name.
  const std::vector<GoodSheet> cases = {
      {"CR LF line ends",
       CrLf({"kind,name,length,quantity,price", "stock,6 m bar,6000,,30.89",
             "stock,Offcuts,2400,6,0", "part,Mullion W3,1089,14,", "part,,.5,2,"}),
       window},
      {"a byte-order mark, lone LF and CR, blanks, a blank row and no price column",
       "\xEF\xBB\xBF"
       "Kind, Name ,LENGTH,quantity,price\n"
       "stock , 6 m bar ,6000, ,30.89\r"
       ",,,,\n"
       "STOCK,Offcuts,2.4E3,6,0\n"
       "part,Mullion W3,1089,14\n"
       "part,,0.50,2,",
       window},
      {"quoted fields with a comma, doubled quotes and a line end",
       CrLf({"kind,name,length,quantity,price", "stock,\"6 m, \"\"Alu\"\"\",6000,,\"30.89\"",
             "part,\"Mullion\r\nW3\",\"1089\",14,"}),
       SheetJob({{6000, Money(30.89), std::nullopt, "6 m, \"Alu\""}}, {{1089, 14, "Mullion\nW3"}})},
      {"only the header", "kind,name,length,quantity,price", SheetJob({}, {})},
      {"columns in another order, the price left out at the end",
       CrLf({"", "Name,Kind,Price,Length,Quantity", "6 m bar,stock,30.89,6000",
             "Offcuts,stock,0,2400,6", "Mullion W3,part,,1089,14", ",part,,.5,2"}),
       window},
      {"CR alone ending each line",
       "kind,name,length,quantity,price\rstock,6 m bar,6000,,30.89\rstock,Offcuts,2400,6,0\r"
       "part,Mullion W3,1089,14,\rpart,,.5,2,\r",
       window},
      {"UTF-16, little-endian",
       Wide<char16_t>(u"kind,name,length,quantity,price\r\nstock,Stange Ø 🔩,6000,,\r\n", false),
       SheetJob({{6000, std::nullopt, std::nullopt, "Stange Ø 🔩"}}, {})},
      {"UTF-16, big-endian",
       Wide<char16_t>(u"kind,name,length,quantity,price\r\nstock,Stange Ø 🔩,6000,,\r\n", true),
       SheetJob({{6000, std::nullopt, std::nullopt, "Stange Ø 🔩"}}, {})},
      {"UTF-32, little-endian",
       Wide<char32_t>(U"kind,name,length,quantity,price\r\nstock,Stange Ø 🔩,6000,,\r\n", false),
       SheetJob({{6000, std::nullopt, std::nullopt, "Stange Ø 🔩"}}, {})},
      {"semicolons and decimal commas",
       CrLf({"kind;name;length;quantity;price", "stock;6 m bar;6000;;30,89",
             "stock;\"Offcuts; rack\";2400;6;0", "part;Mullion W3;1089;14;", "part;;0,5;2;"}),
       SheetJob(
           {{6000, Money(30.89), std::nullopt, "6 m bar"}, {2400, Money(0), 6, "Offcuts; rack"}},
           {{1089, 14, "Mullion W3"}, {0.5, 2, ""}})},
  };
  for (const GoodSheet& row : cases) {
    SCOPED_TRACE(row.name);
    // The file name serves the messages and the last argument becomes the job's name; nothing is
    // read from disk here.
    const JobOutcome read = JobOfSpreadsheet(row.text, "order.csv", "order");
    ASSERT_TRUE(read) << read.message;
    EXPECT_EQ(read.job, row.job);
  }
}

// The message of a header that is none, on the given line.
std::string HeaderRule(int line, const std::string& why) {
  return "order.csv: line " + std::to_string(line) +
         ": the first row must name the columns kind, name, length, quantity and price, in any "
         "order, separated by commas or semicolons (" +
         why + ")";
}

// A sheet that must be refused, given as its lines without their ends, and the whole message
// expected, compared word for word.
struct BadSheet {
  const char* name;
  std::vector<std::string> lines;
  std::string message;
};

TEST(JobSpreadsheetTest, RefusesBadRowsNamingTheLine) {
  const std::string header = "kind,name,length,quantity,price";
  const std::vector<BadSheet> cases = {
      {"a decimal comma in quotes",
       {header, "", "part,Mullion,\"1089,5\",2,"},
       "order.csv: line 3: length \"1089,5\" has a decimal comma; write 1089.5"},
      {"a decimal comma without quotes",
       {header, "stock,Bar,6000,,30,89"},
       "order.csv: line 2: 6 fields where the header has 5 (a decimal comma? numbers take a "
       "point)"},
      {"too few fields",
       {header, "part,Mullion,1089"},
       "order.csv: line 2: 3 fields where the header has 5"},
      {"not a number",
       {header, "part,Mullion,12abc,2,"},
       "order.csv: line 2: length \"12abc\" is not a number"},
      {"a broken count",
       {header, "stock,Bar,6000,2.5,"},
       "order.csv: line 2: quantity \"2.5\" is not a whole number"},
      {"an unknown kind",
       {header, "bar,Bar,6000,,"},
       "order.csv: line 2: kind \"bar\" is neither stock nor part"},
      {"a part without a quantity",
       {header, "part,Mullion,1089,,"},
       "order.csv: line 2: a part row needs a quantity"},
      {"a part with a price",
       {header, "part,Mullion,1089,2,5"},
       "order.csv: line 2: a part row has no price"},
      {"a row without a length",
       {header, "stock,Bar,,,5"},
       "order.csv: line 2: a stock row needs a length"},
      {"a name that is not UTF-8",
       {header, "part,Mullion \xC3,1089,2,"},
       "order.csv: line 2: the name is not UTF-8 text"},
      {"no header", {"part,Mullion,1089,2,"}, HeaderRule(1, "'part' is none of them")},
      {"a column of another name",
       {"", "kind,name,length,qty,price"},
       HeaderRule(2, "'qty' is none of them")},
      {"a column named twice",
       {"kind;name;length;quantity;Length"},
       HeaderRule(1, "'length' is named twice")},
      {"a column missing", {"kind,name,length,quantity"}, HeaderRule(1, "'price' is missing")},
      {"an empty file", {}, HeaderRule(1, "the sheet is empty")},
      {"a header of 100000 letters",
       {"kind,name,length,quantity," + std::string(100000, 'p')},
       HeaderRule(1, "'pppppppppppppppppppppppppppppppp…' is none of them")},
      {"a point in a sheet of semicolons",
       {"kind;name;length;quantity;price", "part;Mullion;1.089;2;"},
       "order.csv: line 2: length \"1.089\" has a point, where numbers in a sheet separated by "
       "semicolons take a decimal comma"},
      {"a part's price, with a third decimal",
       {header, "part,Mullion,1089,2,1.005"},
       "order.csv: line 2: a part row has no price"},
      {"too many fields in a sheet of semicolons",
       {"kind;name;length;quantity;price", "part;Mullion;1089;2;;"},
       "order.csv: line 2: 6 fields where the header has 5"},
      {"a quote that never closes",
       {header, "part,\"Mullion,1089,2,", "part,Sill,1000,2,"},
       "order.csv: line 2: a quote opens a field that never closes"},
      {"a length of 100000 digits",
       {header, "part,Mullion," + std::string(100000, '1') + "x,2,"},
       "order.csv: line 2: length \"11111111111111111111111111111111…\" is not a number"},
  };
  for (const BadSheet& row : cases) {
    SCOPED_TRACE(row.name);
    const JobOutcome read = JobOfSpreadsheet(CrLf(row.lines), "order.csv", "order");
    EXPECT_FALSE(read);
    EXPECT_EQ(read.message, row.message);
  }
}

// A number with a third decimal, or beyond any amount, reads as 0 and is handed out beside the job
// at its row, for the job check to name.
TEST(JobSpreadsheetTest, KeepsTheNumbersNoJobHoldsBesideTheJob) {
  const std::string header = "kind,name,length,quantity,price";
  const struct {
    const char* name;
    std::vector<std::string> lines;
    UnreadAmounts unread;
  } cases[] = {
      {"lengths and a price with a third decimal",
       {header, "part,Mullion,1089,2,", "stock,Bar,6000,,12.345", "part,Sill,1089.005,2,",
        "stock,Stub,2400.001,,"},
       {{AmountPlace::StockPrice, 0, 12.345},
        {AmountPlace::PartLength, 1, 1089.005},
        {AmountPlace::StockLength, 1, 2400.001}}},
      {"decimal commas",
       {"kind;name;length;quantity;price", "stock;Bar;6000,005;;0,005"},
       {{AmountPlace::StockLength, 0, 6000.005}, {AmountPlace::StockPrice, 0, 0.005}}},
      {"a length beyond any amount",
       {header, "stock,Bar,10000000000000,,"},
       {{AmountPlace::StockLength, 0, 1e13}}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const JobOutcome read = JobOfSpreadsheet(CrLf(row.lines), "order.csv", "order");
    // The read itself must succeed: such a number is no reason to refuse the sheet, unlike the
    // faults in RefusesBadRowsNamingTheLine.
    ASSERT_TRUE(read) << read.message;
    EXPECT_EQ(read.unread, row.unread);
  }
}

TEST(JobSpreadsheetTest, RefusesWideTextItCannotRead) {
  using namespace std::string_literals;
  // The s suffix keeps the zero bytes; as a plain literal the first text would end after its k. In
  // the second, the bytes 00 D8 are the little-endian unit D800, the first half of a pair, and the
  // x after it is no second half. substr(2) drops the two-byte mark that Wide puts before the x,
  // so the text has only one mark.
  const std::pair<std::string, std::string> cases[] = {
      {"k\0i\0n\0d\0"s,
       "order.csv: line 1: UTF-16 or UTF-32 text without a byte-order mark: save it as UTF-8"},
      {Wide<char16_t>(u"kind,name,length,quantity,price\r\nstock,", false) + "\x00\xD8"s +
           Wide<char16_t>(u"x", false).substr(2),
       "order.csv: line 2: not UTF-16 text (a broken or cut character)"},
  };
  for (const auto& [text, message] : cases) {
    const JobOutcome read = JobOfSpreadsheet(text, "order.csv", "order");
    EXPECT_FALSE(read);
    EXPECT_EQ(read.message, message);
  }
}

TEST(JobSpreadsheetTest, AWrittenSheetReadsBackEqualForItsRows) {
  Job job;
  job.name = "window-job";
  // This and the saw cut differ from the values checked at the end, so the test would notice if a
  // sheet carried them over.
  job.method = Method::B;  // not in the sheet
  job.saw_cut = 3.2;
  // The stock rows tell apart what looks alike: a price of 0 is written 0.00 and a missing one as
  // an empty field, and 0 bars on hand is written 0 while an unlimited count stays empty.
  job.stock = {{6000, Money(38.2), std::nullopt, "6 m bar"},
               {2400, Money(0), 6, "Offcuts, \"rack 2\""},
               {99999.99, std::nullopt, 0, ""}};
  job.parts = {{1089, 14, "Mullion W3"}, {0.01, 999999, "Pfosten Ø 50\nlinks"}, {8.1, 1, ""}};
  TempWorkDir dir;
  ASSERT_TRUE(WriteJobSpreadsheet("window-job.csv", job));
  // Prices are written with two decimals, 38.2 as 38.20, but lengths without trailing zeros, 8.1
  // as 8.1. A line end inside a name stays a lone LF between its quotes, although rows end in CR
  // LF.
  EXPECT_EQ(ReadFile("window-job.csv"),
            CrLf({"kind,name,length,quantity,price", "stock,6 m bar,6000,,38.20",
                  "stock,\"Offcuts, \"\"rack 2\"\"\",2400,6,0.00", "stock,,99999.99,0,",
                  "part,Mullion W3,1089,14,", "part,\"Pfosten Ø 50\nlinks\",0.01,999999,",
                  "part,,8.1,1,"}));
  const JobOutcome read = ReadJobSpreadsheet("window-job.csv");
  ASSERT_TRUE(read) << read.message;
  EXPECT_EQ(read.job.name, "window-job");  // the file's name without its extension
  EXPECT_EQ(read.job.stock, job.stock);
  EXPECT_EQ(read.job.parts, job.parts);
  EXPECT_EQ(read.job.method, Method::A);
  EXPECT_EQ(read.job.saw_cut, Length(0));
}

TEST(JobSpreadsheetTest, AJobThatCannotBeWrittenLeavesTheFileAlone) {
  TempWorkDir dir;
  WriteFile("job.csv", "old");
  Job job;
  // The byte E0 opens a three-byte UTF-8 character, and only one byte follows it, so the name
  // cannot be written as text.
  job.stock = {{6000, Money(1), std::nullopt, "Bar \xE0\x80"}};
  const FileOutcome written = WriteJobSpreadsheet("job.csv", job);
  EXPECT_FALSE(written);
  // The row is counted from 1 here, unlike the 0-based rows of UnreadAmounts, and the reason does
  // not name the file.
  EXPECT_EQ(written.reason, "stock row 1: the name is not UTF-8 text");
  // The old content must survive, so the job has to be checked before the file is opened for
  // writing.
  EXPECT_EQ(ReadFile("job.csv"), "old");
  fs::create_directory("folder.csv");
  EXPECT_EQ(ReadJobSpreadsheet("folder.csv").message, "folder.csv: cannot be read: it is a folder");
}

// The sample job in both forms: the same rows, a job that can be solved, and the JSON form is
// what the writer writes.
TEST(JobSpreadsheetTest, TheSampleJobIsTheSameInBothForms) {
  // The samples are found from the path of this source file as the compiler was given it, so the
  // test depends on the sources still being there when it runs.
  const fs::path samples = fs::path(__FILE__).parent_path() / ".." / ".." / "examples" / "jobs";
  if (!fs::is_directory(samples)) GTEST_SKIP() << "no sample jobs beside the sources";
  const JobOutcome json = ReadJobFile(samples / "window-job.json");
  ASSERT_TRUE(json) << json.message;
  const JobOutcome sheet = ReadJobSpreadsheet(samples / "window-job.csv");
  ASSERT_TRUE(sheet) << sheet.message;
  // Only the rows are compared between the two forms, because the settings in the JSON form have
  // no place in a sheet.
  EXPECT_EQ(sheet.job.stock, json.job.stock);
  EXPECT_EQ(sheet.job.parts, json.job.parts);
  // A fixed count keeps the comparisons above from passing on two empty lists.
  EXPECT_EQ(json.job.parts.size(), 20U);
  EXPECT_EQ(JobProblems(json.job), std::vector<std::string>{});
  // Both samples are compared byte for byte with what the writers produce, so a change in either
  // writer's format means writing the sample files again.
  EXPECT_EQ(JobDocumentText(JobDocument(json.job)), ReadFile(samples / "window-job.json"));
  EXPECT_EQ(JobSpreadsheetText(sheet.job), ReadFile(samples / "window-job.csv"));
}

}  // namespace
}  // namespace tresvane::testing
