// The job file: written and read back equal, defaults for absent keys, and a message naming the
// file and the place for everything it refuses.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FakePorts.h"
#include "files/JobFile.h"

namespace tresvane::testing {
namespace {

namespace fs = std::filesystem;

// Checks the job file in both directions: WriteJobFile and ReadJobFile go through the disk, while
// JobOfJson takes the text directly and uses its second argument only as the file name in
// messages. WindowJob supplies one ordinary valid job, and the tests copy it and change single
// fields, so a failure points at what was changed. Tests that touch the disk create a TempWorkDir
// first, because they use relative file names. Messages are compared whole, so rewording one in
// the reader means changing its row here.
Job WindowJob() {
  Job job;
  job.name = "Order 114";
  job.saw_cut = 0.3;
  job.trim = {10, 10};
  job.min_offcut = 500;
  job.time_limit = 10;
  job.stock = {{6000, Money(30.89), std::nullopt, "6 m bar"}};
  job.parts = {{1089, 14, "Mullion"}};
  return job;
}

// The comparison is byte for byte, so it also fixes the two-space indent, the final line break,
// and the spelling of amounts: 30.89 must not come out as a longer decimal. The method is written
// although WindowJob never sets it, and bars without a count appear as null instead of being
// dropped.
TEST(JobFileTest, WritesTheDocumentInItsKeyOrder) {
  TempWorkDir dir;
  ASSERT_TRUE(WriteJobFile("order.json", WindowJob()));
  EXPECT_EQ(ReadFile("order.json"), R"({
  "format": "tresvane-job",
  "version": 1,
  "name": "Order 114",
  "method": "A",
  "saw_cut": 0.3,
  "trim": {
    "start": 10,
    "end": 10
  },
  "min_offcut": 500,
  "time_limit": 10,
  "stock": [
    {
      "length": 6000,
      "price": 30.89,
      "on_hand": null,
      "name": "6 m bar"
    }
  ],
  "parts": [
    {
      "length": 1089,
      "quantity": 14,
      "name": "Mullion"
    }
  ]
}
)");
}

// The name goes into SCOPED_TRACE, to tell which row failed; the job is compared as a whole after
// the round trip.
struct RoundTrip {
  const char* name;
  Job job;
};

TEST(JobFileTest, AWrittenJobReadsBackEqual) {
  Job names = WindowJob();
  names.name = "Auftrag \"Süd\" \\ 12";
  // A tab, a line break and bare control bytes have to be escaped in JSON, so this name fails if
  // the writer copies them through or the reader does not turn them back.
  names.stock[0].name = "Stange\t6 m\n\x01\x1f\x7f";
  names.parts[0].name = "Pfosten Ø 50 – 🔩";
  Job numbers = WindowJob();
  numbers.method = Method::B;
  numbers.saw_cut = 999.99;
  numbers.trim = {0.01, 0};
  numbers.min_offcut = 0;
  numbers.time_limit = 0.25;
  // Absent and zero are different values here: a missing price must not return as Money(0), nor 0
  // bars on hand as no count at all. The third row uses 2.35 and 0.1, which have no exact binary
  // form, so the round trip must still land on the same hundredth.
  numbers.stock = {
      {99999.99, std::nullopt, 0, ""}, {0.01, Money(0), 999999, ""}, {2.35, Money(0.1), 7, "x"}};
  numbers.parts = {{8.1, 999999, ""}, {0.3, 1, ""}, {1e-2, 2, ""}};
  const std::vector<RoundTrip> cases = {
      {"the window job", WindowJob()},
      {"an empty job, without a time limit", Job{}},
      {"names with quotes, UTF-8 and control characters", names},
      {"numbers at their limits, Method B and bars on hand", numbers},
  };
  TempWorkDir dir;
  for (const RoundTrip& row : cases) {
    SCOPED_TRACE(row.name);
    // All rows share one file name, so each later write replaces the file of the row before. The
    // empty job follows the longer window job, and any leftover tail of that text would make the
    // read fail.
    ASSERT_TRUE(WriteJobFile("job.json", row.job));
    const JobOutcome read = ReadJobFile("job.json");
    ASSERT_TRUE(read) << read.message;
    EXPECT_EQ(read.job, row.job);
  }
}

TEST(JobFileTest, AbsentOptionalKeysTakeTheirDefaults) {
  const JobOutcome read = JobOfJson(R"({"format": "tresvane-job", "version": 1,
      "stock": [{"length": 6000}], "parts": [{"length": 1089, "quantity": 14}]})",
                                    "a.json");
  ASSERT_TRUE(read) << read.message;
  // Starting from a default Job ties the reader's defaults to those of the type: a key left out of
  // the file must give the same value as a field never set. Only the rows are filled in, with no
  // price, no count and an empty name.
  Job expected;
  expected.stock = {{6000, std::nullopt, std::nullopt, ""}};
  expected.parts = {{1089, 14, ""}};
  EXPECT_EQ(read.job, expected);
}

// A plan written into the same document does not keep it from being read as a job.
TEST(JobFileTest, ATopLevelResultIsIgnored) {
  nlohmann::ordered_json document = JobDocument(WindowJob());
  // The nested keys, "x" among them, belong to no job. Unknown keys elsewhere are refused, so this
  // shows that the contents of "result" are not checked against the job's keys.
  document["result"] = {{"status", "proven"}, {"steps", nlohmann::json::array()}, {"x", {1, 2}}};
  const JobOutcome read = JobOfJson(JobDocumentText(document), "a.json");
  ASSERT_TRUE(read) << read.message;
  EXPECT_EQ(read.job, WindowJob());
}

// The text is a std::string because the UTF-16 and UTF-32 rows contain zero bytes, which would end
// a C string early; those rows pass their length explicitly for the same reason.
struct BadFile {
  const char* name;
  std::string text;
  std::string message;
};

// A job file with `members` after format and version, and `rows` as its stock and parts.
std::string Document(const std::string& members,
                     const std::string& rows = R"("stock": [{"length": 6000}],
      "parts": [{"length": 1, "quantity": 1}, {"length": 2, "quantity": 2},
                {"length": 3, "quantity": 3}])") {
  // The parts are joined as they are, so non-empty `members` must end with its own comma and
  // space. The default rows are valid, which leaves the fault in `members` as the only one to
  // report.
  return R"({"format": "tresvane-job", "version": 1, )" + members + rows + "}";
}

// `count` stock rows of one bar each, separated by commas.
std::string RepeatedRows(std::size_t count) {
  std::string rows;
  // The comma goes in front of each row but the first, since JSON allows none at either end of a
  // list. A count of 2 gives {"length": 6000},{"length": 6000}.
  for (std::size_t i = 0; i < count; ++i)
    rows += i == 0 ? R"({"length": 6000})" : R"(,{"length": 6000})";
  return rows;
}

TEST(JobFileTest, RefusesWhatIsNoJobNamingTheFileAndThePlace) {
  // Some rows also fix which fault wins: a key given twice is reported even under an unknown key,
  // and a wrong format or version before missing stock and parts. Quoted input is cut after 32
  // characters, so [[[[1,2,…,12]]]] keeps two of its four closing brackets. Nesting is limited
  // too: nine lists in a name reach the type check, the tenth is refused at its own place, name
  // followed by nine [0]. Columns count from 1; an out-of-range number is placed at its first
  // digit, an unclosed string one past the end (1019 characters, column 1020).
  const std::vector<BadFile> cases = {
      {"a typo in a part row",
       Document("", R"("stock": [{"length": 6000}], "parts": [{"length": 1, "quantity": 1},
          {"length": 2, "quantity": 2}, {"length": 3, "quantiy": 3}])"),
       "a.json: parts[2]: unknown key 'quantiy'"},
      {"a key given twice in a row",
       Document("", R"("stock": [{"length": 6000}], "parts": [{"length": 1, "quantity": 1},
          {"length": 2, "quantity": 2, "length": 3}])"),
       "a.json: parts[1]: key 'length' given twice"},
      {"a key given twice at the top", Document(R"("name": "a", "name": "b", )"),
       "a.json: key 'name' given twice"},
      {"a key given twice under keys too long to quote",
       Document(R"("trim": {")" + std::string(200, 'x') + R"(": {"a": 1, "a": 2}}, )"),
       "a.json: trim." + std::string(32, 'x') + "\u2026: key 'a' given twice"},
      {"an unknown top-level key", Document(R"("sawcut": 3, )"), "a.json: unknown key 'sawcut'"},
      {"an unknown key of the trim", Document(R"("trim": {"start": 1, "stop": 2}, )"),
       "a.json: trim: unknown key 'stop'"},
      {"a number as text", Document(R"("saw_cut": "3.2", )"),
       "a.json: saw_cut: expected a number, not string"},
      {"a price as text",
       Document("", R"("stock": [{"length": 6000, "price": "30"}], "parts": [])"),
       "a.json: stock[0].price: expected a number, not string"},
      {"a broken quantity",
       Document("", R"("stock": [{"length": 6000}], "parts": [{"length": 1, "quantity": 1.5}])"),
       "a.json: parts[0].quantity: expected a whole number, not 1.5"},
      {"a quantity beyond any count",
       Document("", R"("stock": [{"length": 6000, "on_hand": 3000000000}], "parts": [])"),
       "a.json: stock[0].on_hand: 3000000000 is out of range"},
      {"a name that is a number",
       Document("", R"("stock": [], "parts": [{"length": 1, "quantity": 1, "name": 7}])"),
       "a.json: parts[0].name: expected a text, not number"},
      {"rows that are not a list", Document("", R"("stock": {}, "parts": [])"),
       "a.json: stock: expected a list, not object"},
      {"a row that is not an object", Document("", R"("stock": [6000], "parts": [])"),
       "a.json: stock[0]: expected an object, not number"},
      {"a method that is neither", Document(R"("method": "C", )"),
       "a.json: method: \"C\" is neither \"A\" nor \"B\""},
      {"a missing length", Document("", R"("stock": [{"price": 3}], "parts": [])"),
       "a.json: stock[0]: missing key 'length'"},
      {"no parts", Document("", R"("stock": [])"), "a.json: missing key 'parts'"},
      {"a newer version", R"({"format": "tresvane-job", "version": 3, "stock": [], "parts": []})",
       "a.json: version 3 is newer than this program reads (2)"},
      {"a version before the first", R"({"format": "tresvane-job", "version": 0})",
       "a.json: version 0 is not a job file version"},
      {"a file of materials read as one job",
       R"({"format": "tresvane-job", "version": 2, "materials": [{"name": "Frame",
           "stock": [], "parts": []}]})",
       "a.json: a job of materials (version 2), not one job"},
      {"no version", R"({"format": "tresvane-job", "stock": [], "parts": []})",
       "a.json: missing key 'version'"},
      {"no format", R"({"version": 1, "stock": [], "parts": []})",
       "a.json: missing key 'format': not a job file (\"format\": \"tresvane-job\")"},
      {"another format", R"({"format": "tresvane-plan", "version": 1})",
       "a.json: format \"tresvane-plan\" is not a job file (\"tresvane-job\")"},
      {"not an object", "[1, 2]", "a.json: the document: expected an object, not array"},
      {"broken JSON", "{\"format\": \"tresvane-job\",\n  \"version\": 1,,\n}",
       "a.json: line 2, column 16: syntax error while parsing object key - unexpected ','; "
       "expected string literal"},
      {"a key that never ends, holding the parser's own words",
       "{\"forma; expected s" + std::string(1000, 'h'),
       "a.json: line 1, column 1020: syntax error while parsing object key - invalid string: "
       "missing closing quote; expected string literal"},
      {"a time limit as text", Document(R"("time_limit": "10", )"),
       "a.json: time_limit: expected a number, not string"},
      {"a number beyond a double", "{\"format\": \"tresvane-job\",\n  \"saw_cut\": 1e309}",
       "a.json: line 2, column 14: number 1e309 is out of range"},
      {"a number of 5000 digits",
       Document("", R"("stock": [{"length": 6000, "on_hand": )" + std::string(5000, '9') +
                        R"(}], "parts": [])"),
       "a.json: line 1, column 80: number 99999999999999999999999999999999… is out of range"},
      {"a name of 100000 nested lists",
       Document(R"("name": )" + std::string(100000, '[') + std::string(100000, ']') + ", "),
       "a.json: name[0][0][0][0][0][0][0][0][0]: nested deeper than a job file can be"},
      {"a name as deep as a job file can be",
       Document(R"("name": )" + std::string(9, '[') + std::string(9, ']') + ", "),
       "a.json: name: expected a text, not array"},
      {"a list longer than any job's",
       Document("", R"("stock": [)" + RepeatedRows(MaxJobListItems + 1) + R"(], "parts": [])"),
       "a.json: stock: more than 100000 items, more than a job file holds"},
      {"a method of 100000 letters", Document(R"("method": ")" + std::string(100000, 'x') + "\", "),
       "a.json: method: \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx… is neither \"A\" nor \"B\""},
      {"a format of nested lists", R"({"format": [[[[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]]]]})",
       "a.json: format [[[[1,2,3,4,5,6,7,8,9,10,11,12]]… is not a job file (\"tresvane-job\")"},
      {"an unknown key of 1000 letters", Document("\"" + std::string(1000, 'k') + "\": 1, "),
       "a.json: unknown key 'kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk…'"},
      {"UTF-16 with its byte-order mark", std::string("\xFF\xFE{\0\"\0}\0", 8),
       "a.json: line 1, column 1: UTF-16 text; save it as UTF-8"},
      {"UTF-16 without one", std::string("\0{\0}", 4),
       "a.json: line 1, column 1: UTF-16 text; save it as UTF-8"},
      {"UTF-32", std::string("\xFF\xFE\0\0{\0\0\0}\0\0\0", 12),
       "a.json: line 1, column 1: UTF-32 text; save it as UTF-8"},
      {"a name that is not UTF-8",
       Document("",
                "\"stock\": [],\n\"parts\": [{\"length\": 1, \"quantity\": 1, \"name\": "
                "\"M\xC3\"}]"),
       "a.json: line 2, column 51: syntax error while parsing value - invalid string: "
       "ill-formed UTF-8 byte"},
  };
  for (const BadFile& row : cases) {
    SCOPED_TRACE(row.name);
    const JobOutcome read = JobOfJson(row.text, "a.json");
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, so one run shows
    // every message that changed.
    EXPECT_FALSE(read);
    EXPECT_EQ(read.message, row.message);
  }
}

// A job holds whole hundredths: a number with a third decimal, or beyond any amount, is read as 0
// and handed out beside the job where the file has it, for the job check to name.
TEST(JobFileTest, KeepsTheNumbersNoJobHoldsBesideTheJob) {
  const JobOutcome read = JobOfJson(
      Document(R"("saw_cut": 0.305, "trim": {"start": 1e20, "end": 1.5}, "min_offcut": 0.001, )",
               R"("stock": [{"length": 6000, "price": 0.005}, {"length": 2400.001}],
                  "parts": [{"length": 100, "quantity": 1}, {"length": 1089.005, "quantity": 2}])"),
      "a.json");
  ASSERT_TRUE(read) << read.message;
  // Each entry holds the place, the row counted from 0, and the number as the file has it; places
  // outside the lists carry row 0. The stock row 1 entry is therefore the second bar, 2400.001.
  const UnreadAmounts expected = {
      {AmountPlace::SawCut, 0, 0.305},         {AmountPlace::TrimStart, 0, 1e20},
      {AmountPlace::MinOffcut, 0, 0.001},      {AmountPlace::StockPrice, 0, 0.005},
      {AmountPlace::StockLength, 1, 2400.001}, {AmountPlace::PartLength, 1, 1089.005}};
  EXPECT_EQ(read.unread, expected);
  EXPECT_EQ(read.job.saw_cut, Length(0));
  // Amounts are judged one by one: the start of 1e20 becomes 0 while the end of 1.5, which is 150
  // hundredths, is kept. The extra parentheses keep the macro from splitting its argument at the
  // comma in the braces.
  EXPECT_EQ(read.job.trim, (Trim{0, 1.5}));
  // The unreadable price becomes a price of 0, not an absent one, so the job alone cannot tell it
  // from a bar that costs nothing; the unread list can.
  EXPECT_EQ(read.job.stock[0].price, Money(0));
  EXPECT_EQ(read.job.stock[1].length, Length(0));
  EXPECT_EQ(read.job.parts[0].length, Length(100));
  EXPECT_EQ(read.job.parts[1].length, Length(0));
}

TEST(JobFileTest, AJobThatCannotBeWrittenLeavesTheFileAlone) {
  TempWorkDir dir;
  WriteFile("job.json", "old");
  Job job = WindowJob();
  // The byte 0xFF occurs nowhere in UTF-8. The window job has one part, so this is the second, and
  // the writer's message counts rows from 1, unlike the reader's parts[1].
  job.parts.push_back({500, 2, "Sill \xFF"});
  const FileOutcome written = WriteJobFile("job.json", job);
  EXPECT_FALSE(written);
  EXPECT_EQ(written.reason, "part row 2: the name is not UTF-8 text");
  // The old content must survive whole, so the job has to be turned down before the file is opened
  // for writing.
  EXPECT_EQ(ReadFile("job.json"), "old");
}

TEST(JobFileTest, SaysWhyAFileCannotBeReadOrWritten) {
  TempWorkDir dir;
  fs::create_directory("folder.json");
  const JobOutcome read = ReadJobFile("folder.json");
  EXPECT_FALSE(read);
  EXPECT_EQ(read.message, "folder.json: cannot be read: it is a folder");
  // A missing file gets no reason after "cannot be read", unlike the folder above.
  EXPECT_EQ(ReadJobFile("none.json").message, "none.json: cannot be read");
  const FileOutcome written = WriteJobFile("folder.json", WindowJob());
  EXPECT_FALSE(written);
  // The writer's reason leaves out the file name, which the reader's message includes, so a caller
  // has to add it.
  EXPECT_EQ(written.reason, "it is a folder");
}

}  // namespace
}  // namespace tresvane::testing
