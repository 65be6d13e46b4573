// tresvane-rack run as a script would run it, over a rack file and over a database of a
// PostgreSQL server of the test's own.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "FakePorts.h"
#include "RackBackEnds.h"
#include "app/Batch.h"
#include "app/RackRun.h"

namespace tresvane {
namespace {

using testing::ReadFile;
using testing::TempWorkDir;
using testing::WriteFile;

using testing::BackEnd;
// Runs RunRack in process and checks its status, standard output and standard error. The fixture
// is parameterised by back end: SetUp fills in a rack location for the test, and Run puts it
// before the command's arguments and replaces the times in the output, so that whole outputs can
// be compared. Within a test the commands share one rack, so their order decides the ids and
// history entries expected later. Jobs to book are first solved by RunBatch, whose JSON is then
// the input of the book command. A plain test at the end covers racks that cannot be opened.
struct RackRunResult {
  int status;
  std::string out;
  std::string err;
};

// The times of a run, which differ from run to run, as one placeholder.
std::string WithoutTimes(const std::string& text) {
  // Matches date, T, time to the second and a closing Z. A time printed in another form stays in
  // the text and fails the exact comparisons. The pattern is static so that it is compiled once.
  static const std::regex time(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)");
  return std::regex_replace(text, time, "TIME");
}

// GoogleTest makes a new fixture object for each test and back end, and SetUp asks for a rack
// location each time; the tests count on ids starting at R000001.
class RackCommandTest : public ::testing::TestWithParam<BackEnd> {
 protected:
  void SetUp() override { testing::NewRackLocation(GetParam(), dir_.path(), rack_); }

  // Takes the arguments by value, as it puts --rack in front of them. Times are replaced in
  // standard output only; standard error comes back as printed.
  RackRunResult Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--rack", rack_});
    std::ostringstream out, err;
    const int status = RunRack(args, out, err);
    return {status, WithoutTimes(out.str()), err.str()};
  }

  TempWorkDir dir_;
  // The value given to --rack, filled in by SetUp.
  std::string rack_;
};

// One rack is carried through the whole test: three pieces go on, the second comes off, and the
// lists and the history are then read from that state.
TEST_P(RackCommandTest, AddsListsRemovesAndKeepsAHistory) {
  const auto added =
      Run({"add", "Frame 70", "2400", "--count", "2", "--price=12.5", "--location", "Shelf 3"});
  EXPECT_EQ(added.status, RackDone) << added.err;
  // --count 2 makes two pieces with an id each, not one entry with a quantity.
  EXPECT_EQ(added.out, "R000001\nR000002\n");
  EXPECT_EQ(Run({"add", "Sash", "900.5"}).out, "R000003\n");
  EXPECT_EQ(Run({"remove", "R000002", "--reason", "split"}).out, "R000002\n");

  // R000002 is gone, while R000003 keeps its id. Without --price the price is 0.00, and without
  // --location the field stays empty, which shows as two tabs in a row.
  EXPECT_EQ(Run({"list"}).out,
            "id\tmaterial\tlength\tprice\tlocation\tadded\tfrom\n"
            "R000001\tFrame 70\t2400\t12.50\tShelf 3\tTIME\thand\n"
            "R000003\tSash\t900.5\t0.00\t\tTIME\thand\n");
  // The JSON gives length and price as numbers, 900.5 and 0, where the table prints the price with
  // two decimals.
  EXPECT_EQ(Run({"list", "--material", "Sash", "--json"}).out,
            "{\n"
            "  \"pieces\": [\n"
            "    {\n"
            "      \"id\": \"R000003\",\n"
            "      \"material\": \"Sash\",\n"
            "      \"length\": 900.5,\n"
            "      \"price\": 0,\n"
            "      \"location\": \"\",\n"
            "      \"added\": \"TIME\",\n"
            "      \"from\": {\n"
            "        \"kind\": \"hand\"\n"
            "      }\n"
            "    }\n"
            "  ]\n"
            "}\n");
  // A piece found by its id as a scanner types it.
  EXPECT_EQ(Run({"list", "r000003\n", "R000001"}).out,
            "id\tmaterial\tlength\tprice\tlocation\tadded\tfrom\n"
            "R000003\tSash\t900.5\t0.00\t\tTIME\thand\n"
            "R000001\tFrame 70\t2400\t12.50\tShelf 3\tTIME\thand\n");
  // Entries are numbered in the order of the changes, one for each piece, so the add with --count
  // 2 takes entries 1 and 2. Removing R000002 adds entry 4 and leaves its entry 2 in place.
  EXPECT_EQ(Run({"history"}).out,
            "1\tTIME\tadd\tR000001\ton the rack\t\t\n"
            "2\tTIME\tadd\tR000002\ton the rack\t\t\n"
            "3\tTIME\tadd\tR000003\ton the rack\t\t\n"
            "4\tTIME\tremove\tR000002\toff the rack\t\tsplit\n");
  const auto json = Run({"history", "--json"});
  // A change made by hand has a null booking. The line breaks and indentation are part of the text
  // looked for, so the layout is checked too.
  EXPECT_NE(json.out.find("\"action\": \"remove\",\n      \"piece\": \"R000002\",\n"
                          "      \"booking\": null,\n      \"on_rack\": false,\n"
                          "      \"reason\": \"split\""),
            std::string::npos)
      << json.out;
}

TEST_P(RackCommandTest, ExportsASheetThatImportsAgain) {
  // The header is in another order and in mixed case, one location holds a comma inside quotes,
  // the Sash row has no count, and the last row is empty.
  WriteFile("in.csv",
            "Location,material,LENGTH,count,price\r\n"
            "\"Shelf 3, left\",Frame,2400,2,12.5\r\n"
            ",Sash,900,,\r\n"
            ",,,,\r\n");
  const auto imported = Run({"import", "in.csv"});
  EXPECT_EQ(imported.status, RackDone) << imported.err;
  // Three ids: two for the count of 2 and one for the Sash row, whose blank count stands for 1.
  // The empty row gives none.
  EXPECT_EQ(imported.out, "R000001\nR000002\nR000003\n");
  ASSERT_EQ(Run({"export", "out.csv"}).status, RackDone);
  // Export puts equal pieces on one row with their count, in its own column order, and quotes the
  // location that holds a comma.
  const std::string sheet =
      "material,length,count,price,location\r\n"
      "Frame,2400,2,12.50,\"Shelf 3, left\"\r\n"
      "Sash,900,1,0.00,\r\n";
  EXPECT_EQ(ReadFile("out.csv"), sheet);
  // Importing adds to the rack and replaces nothing, so the counts of 2 and 1 become 4 and 2 in
  // the next export.
  ASSERT_EQ(Run({"import", "out.csv"}).status, RackDone);
  ASSERT_EQ(Run({"export", "again.csv"}).status, RackDone);
  EXPECT_EQ(ReadFile("again.csv"),
            "material,length,count,price,location\r\n"
            "Frame,2400,4,12.50,\"Shelf 3, left\"\r\n"
            "Sash,900,2,0.00,\r\n");
}

// Each failing run says why on one line and ends with its own status; the rack keeps its one
// piece.
TEST_P(RackCommandTest, AFailureEndsWithItsOwnStatusAndChangesNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string says;
  };
  WriteFile("bad.csv", "material,length,count,price,location\nFrame,2400,two,,\n");
  WriteFile("header.csv", "material,length,price\nFrame,2400,1\n");
  // Two kinds of failure: arguments or files that cannot be understood end with
  // RackUsageOrUnreadable, while well-formed requests that the rack's state does not allow end
  // with RackRefused. B000001 is thus a usage error for remove, which takes pieces, but B000003 is
  // merely refused by undo, which takes bookings.
  const std::vector<Case> cases = {
      {"no command", {}, RackUsageOrUnreadable, "no command is given"},
      {"an unknown command",
       {"lend", "R000001"},
       RackUsageOrUnreadable,
       "unknown command \"lend\""},
      {"an option of another command",
       {"list", "--reason", "x"},
       RackUsageOrUnreadable,
       "list takes no option --reason"},
      {"an option given twice",
       {"add", "A", "1", "--price", "1", "--price", "2"},
       RackUsageOrUnreadable,
       "--price is given twice"},
      {"add without a length",
       {"add", "Frame"},
       RackUsageOrUnreadable,
       "add takes a material and a length"},
      {"a length of three decimals",
       {"add", "Frame", "12.345"},
       RackUsageOrUnreadable,
       "length \"12.345\" has more than two decimals"},
      {"a length of 0",
       {"add", "Frame", "0"},
       RackUsageOrUnreadable,
       "length \"0\" must be above 0"},
      {"a negative price",
       {"add", "Frame", "10", "--price", "-1"},
       RackUsageOrUnreadable,
       "price \"-1\" must be 0 or more"},
      {"a count of 0",
       {"add", "Frame", "10", "--count", "0"},
       RackUsageOrUnreadable,
       "count \"0\" is not a whole number from 1 to 10000"},
      {"an id of no piece",
       {"remove", "B000001"},
       RackUsageOrUnreadable,
       "\"B000001\" is no piece's id"},
      {"a missing sheet", {"import", "none.csv"}, RackUsageOrUnreadable, "none.csv"},
      {"a sheet's bad count",
       {"import", "bad.csv"},
       RackUsageOrUnreadable,
       "bad.csv: line 2: count \"two\" is not a whole number above 0"},
      {"a sheet without a column",
       {"import", "header.csv"},
       RackUsageOrUnreadable,
       "header.csv: line 1: the header has no column count"},
      {"a piece not on the rack",
       {"remove", "R000001", "R000007"},
       RackRefused,
       "R000007 is not on the rack"},
      {"a list of a piece not on the rack",
       {"list", "R000001", "R000008"},
       RackRefused,
       "R000008 is not on the rack"},
      {"a list of no id", {"list", "1"}, RackUsageOrUnreadable, "\"1\" is no piece's id"},
      {"an undo of no booking", {"undo", "B000003"}, RackRefused, "there is no booking B000003"},
  };
  // This piece becomes R000001. The case that removes it together with the absent R000007 relies
  // on it: the command must be refused as a whole, without taking off the piece that is there.
  ASSERT_EQ(Run({"add", "Frame", "2400"}).status, RackDone);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto run = Run(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find("tresvane-rack: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    // Nothing may reach standard output, not even the part of a list that could have been given.
    EXPECT_EQ(run.out, "");
  }
  // Checked once after the loop, as the cases share the rack: a change made by any of them would
  // show here.
  EXPECT_EQ(Run({"list"}).out,
            "id\tmaterial\tlength\tprice\tlocation\tadded\tfrom\n"
            "R000001\tFrame\t2400\t0.00\t\tTIME\thand\n");
}

// A job solved by tresvane-batch whose plan keeps two remnants, 1500 and 500, of one bar.
constexpr const char* SmallJob = R"({
  "format": "tresvane-job", "version": 1, "name": "Small", "method": "A", "saw_cut": 0,
  "trim": {"start": 0, "end": 0}, "min_offcut": 500,
  "stock": [{"length": 3500, "price": 10, "on_hand": null, "name": "Bar"}],
  "parts": [{"length": 1000, "quantity": 3, "name": "P"}, {"length": 2000, "quantity": 1, "name": "Q"}]
})";

// The parts add up to 3 × 1000 + 2000 = 5000, and two bars of 3500 give 7000. The 2000 left over
// comes as 1500 and 500, and the 500 is kept because min_offcut is reached at exactly 500.
TEST_P(RackCommandTest, BooksASolvedJobsRemnantsOnceAndUndoesIt) {
  WriteFile("small.json", SmallJob);
  std::ostringstream batch_out, batch_err;
  ASSERT_EQ(RunBatch({"small.json", "--json", "solved.json"}, batch_out, batch_err), 0)
      << batch_err.str();
  const auto booked = Run({"book", "solved.json", "--material", "Frame 70"});
  EXPECT_EQ(booked.status, RackDone) << booked.err;
  EXPECT_EQ(booked.out, "B000001\non\tR000001\tFrame 70\t1500\non\tR000002\tFrame 70\t500\n");
  // Kept for a second use: after the refused booking the list must still be exactly this.
  const std::string rack =
      "id\tmaterial\tlength\tprice\tlocation\tadded\tfrom\n"
      "R000001\tFrame 70\t1500\t0.00\t\tTIME\tbooking B000001 of Small\n"
      "R000002\tFrame 70\t500\t0.00\t\tTIME\tbooking B000001 of Small\n";
  EXPECT_EQ(Run({"list"}).out, rack);

  const auto again = Run({"book", "solved.json", "--material", "Frame 70"});
  EXPECT_EQ(again.status, RackRefused);
  // The refusal names the earlier booking, so that the user knows which one to undo.
  EXPECT_EQ(again.err, "tresvane-rack: this result was booked before, as B000001\n");
  EXPECT_EQ(Run({"list"}).out, rack);

  const auto undone = Run({"undo", "B000001"});
  EXPECT_EQ(undone.status, RackDone) << undone.err;
  // Undoing takes off just the pieces that the booking put on. After it the same result can be
  // booked again, but with new ids: B000002, R000003 and R000004.
  EXPECT_EQ(undone.out, "B000001 undone\noff\tR000001\noff\tR000002\n");
  EXPECT_EQ(Run({"list"}).out, "id\tmaterial\tlength\tprice\tlocation\tadded\tfrom\n");
  // Without --material the remnants take the job's name.
  EXPECT_EQ(Run({"book", "solved.json"}).out,
            "B000002\non\tR000003\tSmall\t1500\non\tR000004\tSmall\t500\n");
}

TEST_P(RackCommandTest, BooksOnlyAResultOfItsJobAsItStands) {
  WriteFile("small.json", SmallJob);
  std::ostringstream batch_out, batch_err;
  ASSERT_EQ(RunBatch({"small.json", "--json", "solved.json"}, batch_out, batch_err), 0);
  std::string edited = ReadFile("solved.json");
  // Turns a 3500 of the solved file into 3600. The new value has the same number of digits and the
  // file stays valid JSON, so only the mismatch between job and result can cause the refusal.
  edited.replace(edited.find("3500"), 4, "3600");
  WriteFile("edited.json", edited);
  struct Case {
    const char* name;
    std::string file;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"a job without a result", "small.json",
       "small.json holds no result: solve the job with --json first"},
      {"a job edited since its solve", "edited.json",
       "edited.json was made for another version of the job: solve again"},
      {"no file", "none.json", "none.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto run = Run({"book", c.file});
    EXPECT_EQ(run.status, RackUsageOrUnreadable);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
  // An empty history shows that none of the refused bookings was recorded, not even as a failed
  // attempt.
  EXPECT_EQ(Run({"history"}).out, "");
}

// The TEST_P bodies above run only through an instantiation like this one, once for each back end.
TRESVANE_OVER_BOTH_BACK_ENDS(RackCommandTest);

// The suite is named apart from RackCommandTest because GoogleTest does not allow a plain TEST in
// a suite that uses a fixture class.
TEST(RackCommand, ARackThatCannotBeOpenedEndsWithStatus3) {
  TempWorkDir dir;
  WriteFile("text.sqlite", "no database");
  struct Case {
    const char* name;
    std::string rack;
    std::string says;
  };
  // A host that is a path makes the PostgreSQL client look for a Unix socket in that folder, and
  // the test's own folder holds none, so no server answers. The text expected there stops at the
  // colon, leaving the reason that follows unchecked.
  const std::vector<Case> cases = {
      {"a file of text", "text.sqlite",
       "the rack text.sqlite cannot be opened: it is no SQLite database; it was left as it is"},
      {"a missing folder", "no/such/rack.sqlite",
       "the rack no/such/rack.sqlite cannot be opened: its folder no/such does not exist"},
      {"a server that does not answer", "postgresql:///rack?host=" + dir.path().string(),
       "the rack postgresql:///rack?host=" + dir.path().string() + " cannot be opened: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream out, err;
    EXPECT_EQ(RunRack({"--rack", c.rack, "list"}, out, err), RackUnavailable);
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
  }
  // The file must come through untouched: opening it as a rack may not turn it into a database.
  EXPECT_EQ(ReadFile("text.sqlite"), "no database");
}

}  // namespace
}  // namespace tresvane
