// A job cut from the rack, end to end: solved by tresvane-batch --rack, booked by tresvane-rack
// book, over a rack file and over a database of a PostgreSQL server of the test's own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "FakePorts.h"
#include "RackBackEnds.h"
#include "app/Batch.h"
#include "app/RackLabels.h"
#include "app/RackRun.h"
#include "files/JobFile.h"
#include "files/JobResultFile.h"

namespace tresvane {
namespace {

using testing::BackEnd;
using testing::ReadFile;
using testing::TempWorkDir;
using testing::WriteFile;

// Solves small cutting jobs against a rack of pieces, books the results and checks what the rack
// holds after each step. The batch solver writes a document naming the ids it cut; the rack tool
// takes that document, removes those ids and adds the remnants under new ones. The fixture runs
// both tools in process and catches status, output and errors, so a test adds pieces, solves, then
// books against one rack location. The later tests cover refused arguments, the place of the rack
// option and labels scanned back from their images.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// A plain job whose bought bars cost; the rack's pieces cost nothing, so its plan cuts them first.
constexpr const char* SmallJob = R"({
  "format": "tresvane-job", "version": 1, "name": "Small", "method": "A", "saw_cut": 0,
  "trim": {"start": 0, "end": 0}, "min_offcut": 500,
  "stock": [{"length": 3500, "price": 10, "on_hand": null, "name": "Bar"}],
  "parts": [{"length": 1000, "quantity": 3, "name": "P"}, {"length": 2000, "quantity": 1, "name": "Q"}]
})";

// A piece of the rack as a booking sees it: material and length.
using Pieces = std::map<std::string, std::pair<std::string, double>>;

// Each TEST_P body runs with the back end that GetParam() names. Both tools get the same rack_
// location, so what one of them changes the other sees.
class RackJobTest : public ::testing::TestWithParam<BackEnd> {
 protected:
  void SetUp() override {
    // The tests expect ids counted from R000001, which holds only if the location set here starts
    // as an empty rack.
    testing::NewRackLocation(GetParam(), dir_.path(), rack_);
    WriteFile("small.json", SmallJob);
  }

  Outcome RackCall(std::vector<std::string> args) {
    // The location goes in front of the command word, so callers pass only the command and its own
    // arguments.
    args.insert(args.begin(), {"--rack", rack_});
    std::ostringstream out, err;
    const int status = RunRack(args, out, err);
    return {status, out.str(), err.str()};
  }

  // Unlike RackCall this adds no location: a test passes --rack itself, or leaves it out to solve
  // from bought bars alone.
  Outcome BatchCall(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = RunBatch(args, out, err);
    return {status, out.str(), err.str()};
  }

  // Comparing two of these maps shows a piece lost, added, given another id or changed in material
  // or length, which is how the tests tell that a refusal or an undo left the rack as it was.
  Pieces OnRack() {
    const Outcome listed = RackCall({"list", "--json"});
    // ASSERT_ macros need a function returning void, so a failed listing is only noted here; the
    // parse below then throws if the output is no JSON.
    EXPECT_EQ(listed.status, RackDone) << listed.err;
    Pieces pieces;
    const nlohmann::json document = nlohmann::json::parse(listed.out);
    for (const auto& p : document["pieces"]) {
      pieces[p["id"]] = {p["material"], p["length"].get<double>()};
    }
    return pieces;
  }

  // Two 2400 and a 1000 of the job's material, and a Sash the job does not cut.
  void FillRack() {
    // Ids run on in the order of the adds, whatever the material: the Frames take 1 and 2, the
    // Sash 3, the short Frame 4. The tests name these ids, so this order must stay.
    ASSERT_EQ(RackCall({"add", "Frame", "2400", "--count", "2"}).out, "R000001\nR000002\n");
    ASSERT_EQ(RackCall({"add", "Sash", "3000"}).out, "R000003\n");
    ASSERT_EQ(RackCall({"add", "Frame", "1000"}).out, "R000004\n");
  }

  // The job solved from the rack into `file`, named `name`.
  void SolveFromRack(const std::string& file, const std::string& name = "Small") {
    std::string job = SmallJob;
    // The 7 characters replaced are the name with its quotes. Another name makes another document
    // of the same cuts, so that booking it is not refused as a repeat.
    job.replace(job.find("\"Small\""), 7, "\"" + name + "\"");
    WriteFile(name + ".json", job);
    const Outcome solved =
        BatchCall({name + ".json", "--rack", rack_, "--material", "Frame", "--json", file});
    // A failure here leaves only this helper; the calling test still goes on.
    ASSERT_EQ(solved.status, BatchReportWritten) << solved.err;
  }

  TempWorkDir dir_;
  std::string rack_;
};

// The ids the document's steps cut, and its remnants as material and length.
std::vector<std::string> IdsCut(const nlohmann::json& document) {
  std::vector<std::string> ids;
  for (const auto& step : document["result"]["steps"]) {
    // A step can stand for several equal bars and must then name one id for each: bars 2 goes with
    // two ids. Steps without a rack field are passed over.
    if (step.contains("rack")) {
      EXPECT_EQ(step["rack"].size(), step["bars"].get<std::size_t>());
      for (const auto& id : step["rack"]) ids.push_back(id);
    }
  }
  return ids;
}

TEST_P(RackJobTest, AJobCutFromTheRackIsBookedAsCut) {
  FillRack();
  const Pieces before = OnRack();
  SolveFromRack("solved.json");
  const std::string text = ReadFile("solved.json");
  const nlohmann::json document = nlohmann::json::parse(text);

  // The rack's Frame pieces are rows of the job, by length; the Sash is not.
  const nlohmann::json rows = {
      {{"length", 3500}, {"price", 10}, {"on_hand", nullptr}, {"name", "Bar"}},
      {{"length", 2400},
       {"price", 0},
       {"on_hand", 2},
       {"name", "rack"},
       {"rack", {"R000001", "R000002"}}},
      {{"length", 1000}, {"price", 0}, {"on_hand", 1}, {"name", "rack"}, {"rack", {"R000004"}}}};
  // Equal lengths share one row, so the two 2400s become on_hand 2 with both ids, while the bought
  // bar keeps its price and its open supply.
  EXPECT_EQ(document["stock"], rows);
  // A valid plan of the job, which cuts every part from the rack's pieces alone.
  const OrderOutcome read = OrderOfJson(text, "solved.json");
  ASSERT_TRUE(read) << read.message;
  const OrderPlanOutcome plan = OrderPlanOfResult(text, read.order, "solved.json");
  ASSERT_TRUE(plan) << plan.message;
  // The parts need 3 x 1000 + 2000 = 5000. The two 2400s hold only 4800, so a plan of cost 0 must
  // use the 1000 as well: 2000 from one 2400, two 1000s from the other, the last 1000 from the
  // short piece.
  EXPECT_EQ(document["result"]["totals"]["cost"], 0);
  const std::vector<std::string> cut = IdsCut(document);
  EXPECT_EQ(std::set<std::string>(cut.begin(), cut.end()),
            (std::set<std::string>{"R000001", "R000002", "R000004"}));

  const Outcome booked = RackCall({"book", "solved.json", "--material", "Frame"});
  ASSERT_EQ(booked.status, RackDone) << booked.err;
  // The rack expected after the booking is built from the one before: the cut ids go out here, and
  // the pieces reported as "on" are put in below.
  Pieces expected = before;
  for (const std::string& id : cut) expected.erase(id);
  std::istringstream lines(booked.out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "B000001");
  // Multisets, so that an id reported twice or a remnant missing from several equal ones shows.
  std::multiset<std::string> left, came;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string kind, id, material, length;
    std::getline(fields, kind, '\t');
    std::getline(fields, id, '\t');
    if (kind == "off") left.insert(id);
    if (kind != "on") continue;
    std::getline(fields, material, '\t');
    std::getline(fields, length, '\t');
    expected[id] = {material, std::stod(length)};
    // The length is kept as the text printed, to be compared below with the number's text in the
    // JSON document; both must write it alike.
    came.insert(material + " " + length);
  }
  EXPECT_EQ(left, std::multiset<std::string>(cut.begin(), cut.end()));
  std::multiset<std::string> kept;
  for (const auto& r : document["result"]["remnants"]) {
    // A remnant entry with count 2 stands for two pieces on the rack, so it is entered twice.
    for (int k = 0; k < r["count"].get<int>(); ++k) kept.insert("Frame " + r["length"].dump());
  }
  EXPECT_EQ(came, kept);
  const Pieces after = OnRack();
  EXPECT_EQ(after, expected);

  // The same document must not take pieces twice: the refusal names the first booking, and the
  // rack stays as that booking left it.
  const Outcome again = RackCall({"book", "solved.json", "--material", "Frame"});
  EXPECT_EQ(again.status, RackRefused);
  EXPECT_EQ(again.err, "tresvane-rack: this result was booked before, as B000001\n");
  EXPECT_EQ(OnRack(), after);

  // Undoing brings the cut pieces back under their old ids and takes the booking's remnants off,
  // so the whole map equals the first one.
  const Outcome undone = RackCall({"undo", "B000001"});
  ASSERT_EQ(undone.status, RackDone) << undone.err;
  EXPECT_EQ(OnRack(), before);

  // The document solved again from the rack stands for the rack as it is, each piece once.
  ASSERT_EQ(RackCall({"remove", "R000002"}).status, RackDone);
  const Outcome again_solved =
      BatchCall({"solved.json", "--rack", rack_, "--material", "Frame", "--json", "again.json"});
  ASSERT_EQ(again_solved.status, BatchReportWritten) << again_solved.err;
  const nlohmann::json resolved = nlohmann::json::parse(ReadFile("again.json"));
  EXPECT_EQ(resolved["stock"][1]["rack"], nlohmann::json({"R000001"}));
  EXPECT_EQ(resolved["stock"][2]["rack"], nlohmann::json({"R000004"}));
  // Still three rows: the rack rows already in the document are replaced, not added to, or the
  // pieces would be counted twice.
  EXPECT_EQ(resolved["stock"].size(), 3U);
}

// A result solved before another job took its pieces is stale: it is refused, changing nothing.
TEST_P(RackJobTest, OfTwoBookingsOfOnePieceOneIsRefused) {
  FillRack();
  SolveFromRack("first.json", "First");
  SolveFromRack("second.json", "Second");
  // Both results must want the same pieces, else both bookings could succeed and the race below
  // would test nothing.
  ASSERT_EQ(IdsCut(nlohmann::json::parse(ReadFile("first.json"))),
            IdsCut(nlohmann::json::parse(ReadFile("second.json"))));

  const Pieces before = OnRack();
  // Each thread writes only its own Outcome, and both are read only after the joins.
  Outcome first, second;
  std::thread a([&] { first = RackCall({"book", "first.json", "--material", "Frame"}); });
  std::thread b([&] { second = RackCall({"book", "second.json", "--material", "Frame"}); });
  a.join();
  b.join();
  // Unequal booleans mean exactly one success; which thread wins is left open.
  ASSERT_NE(first.status == RackDone, second.status == RackDone) << first.err << "\n" << second.err;
  const Outcome& refused = first.status == RackDone ? second : first;
  // A database may give up a booking's id with the booking refused: the one booked says its own.
  const Outcome& booked = first.status == RackDone ? first : second;
  const std::string booking = booked.out.substr(0, booked.out.find('\n'));
  EXPECT_EQ(refused.status, RackRefused);
  EXPECT_NE(refused.err.find("is not on the rack (another job took it): solve the job again"),
            std::string::npos)
      << refused.err;
  EXPECT_EQ(refused.out, "");
  const Outcome history = RackCall({"history", "--json"});
  const nlohmann::json journal = nlohmann::json::parse(history.out);
  for (const auto& entry : journal["history"]) {
    // Entries that belong to no booking hold null. The others must name the winner, so the refused
    // booking left no trace in the history.
    if (!entry["booking"].is_null()) {
      EXPECT_EQ(entry["booking"], booking);
    }
  }

  ASSERT_EQ(RackCall({"undo", booking}).status, RackDone);
  EXPECT_EQ(OnRack(), before);
  // Whether the first result won or lost the race, it can be booked once the pieces are back.
  const Outcome later = RackCall({"book", "first.json", "--material", "Frame"});
  EXPECT_EQ(later.status, RackDone) << later.err;
}

// The TEST_P bodies above run only when their suite is instantiated.
TRESVANE_OVER_BOTH_BACK_ENDS(RackJobTest);

TEST(RackJobs, ARackTheBatchCannotUseIsRefusedBeforeTheSolve) {
  TempWorkDir dir;
  WriteFile("small.json", SmallJob);
  WriteFile("text.sqlite", "no database");
  WriteFile("order.json", R"({"format": "tresvane-job", "version": 2, "materials": [
    {"name": "Frame", "stock": [{"length": 3000}], "parts": [{"length": 100, "quantity": 1}]}]})");
  WriteFile("problem.pro", "");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string says;
  };
  // One case uses the --rack=location form. In the case of the rack given twice, the second --rack
  // counts as the option again, not as a location.
  const std::vector<Case> cases = {
      {"a file of text",
       {"small.json", "--rack", "text.sqlite", "--json", "out.json"},
       "tresvane-batch: the rack text.sqlite cannot be opened: it is no SQLite database; it was "
       "left as it is\n"},
      {"a missing folder",
       {"small.json", "--rack=no/such/rack.sqlite"},
       "tresvane-batch: the rack no/such/rack.sqlite cannot be opened: its folder no/such does "
       "not exist\n"},
      {"a material named for an order of materials",
       {"order.json", "--rack", "rack.sqlite", "--material", "Frame"},
       "tresvane-batch: --material names the material of a plain job; order.json names its "
       "materials\n"},
      {"a material without the rack",
       {"small.json", "--material", "Frame"},
       "tresvane-batch: --material goes with --rack, which is not given\n"},
      {"the rack twice",
       {"small.json", "--rack", "--rack"},
       "tresvane-batch: --rack is given twice\n"},
      {"the rack for a problem file",
       {"problem.pro", "--rack", "rack.sqlite"},
       "tresvane-batch: --rack applies to job files only\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream out, err;
    EXPECT_EQ(RunBatch(c.args, out, err), BatchUsageOrUnreadable);
    // Only the message is compared, without the usage text that may follow; if there is none, find
    // gives npos and the whole text is taken.
    EXPECT_EQ(err.str().substr(0, err.str().find("Usage:")), c.says);
    EXPECT_EQ(out.str(), "");
  }
  // The refusal must neither turn the text file into a database nor get as far as writing a
  // result.
  EXPECT_EQ(ReadFile("text.sqlite"), "no database");
  EXPECT_FALSE(std::filesystem::exists("out.json"));
}

// Before the job file the next argument is the job file; after it, the rack's location.
TEST(RackJobs, TheRacksLocationFollowsTheJobFile) {
  TempWorkDir dir;
  WriteFile("small.json", SmallJob);
  std::ostringstream out, err;
  // The piece's material is the job's name, Small, which the solver looks for when --material is
  // not given.
  ASSERT_EQ(RunRack({"--rack", "here.sqlite", "add", "Small", "2400"}, out, err), RackDone);
  ASSERT_EQ(RunBatch({"small.json", "--rack", "here.sqlite", "--json", "a.json"}, out, err),
            BatchReportWritten)
      << err.str();
  EXPECT_NE(ReadFile("a.json").find("\"R000001\""), std::string::npos);
  // With --rack before the job file no location is given, so it comes from this variable. It is
  // unset before the ASSERT, which could otherwise return and leave it set for later tests.
  setenv("TRESVANE_RACK", "here.sqlite", 1);
  const int status = RunBatch({"--rack", "small.json", "--json", "b.json"}, out, err);
  unsetenv("TRESVANE_RACK");
  ASSERT_EQ(status, BatchReportWritten) << err.str();
  EXPECT_EQ(ReadFile("b.json"), ReadFile("a.json"));
}

// Runs the command in the working folder; its standard output.
std::string Output(const std::string& command) {
  // The shell runs the line, so wildcards in the command are expanded; command.txt is overwritten
  // at each call.
  const std::string line = command + " > command.txt 2> /dev/null";
  EXPECT_EQ(std::system(line.c_str()), 0) << line;
  return ReadFile("command.txt");
}

// The new remnants' labels, read by a scanner at a label printer's 200 dots an inch, hold their
// ids; labels asked for wrongly book nothing, labels that cannot be written leave the booking.
TEST(RackJobs, TheLabelsOfABookingsRemnantsReadBackAsTheirIds) {
  if (!RackCanWriteLabels()) GTEST_SKIP() << "this build has no window layer to draw labels";
  TempWorkDir dir;
  WriteFile("small.json", SmallJob);
  std::ostringstream out, err;
  // Solved without a rack: 5000 of parts take two bars of 3500, which leaves 1500 and 500, both at
  // least min_offcut, so two remnants get labels.
  ASSERT_EQ(RunBatch({"small.json", "--json", "solved.json"}, out, err), BatchReportWritten);
  std::string renamed = ReadFile("solved.json");
  // The new name makes this a result not booked before and is also the material its remnants go
  // under.
  renamed.replace(renamed.find("\"Small\""), 7, "\"Other\"");
  WriteFile("other.json", renamed);

  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string says;
  };
  const std::vector<Case> refused = {
      {"a layout without labels",
       {"book", "solved.json", "--label-layout", "roll-62"},
       RackUsageOrUnreadable,
       "tresvane-rack: --label-layout goes with --labels, which is not given\n"},
      {"a layout of no paper",
       {"book", "solved.json", "--labels", "l.pdf", "--label-layout", "a5"},
       RackUsageOrUnreadable,
       "tresvane-rack: --label-layout needs a4-3x8, letter-3x10 or roll-62, not 'a5'\n"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), {"--rack", "rack.sqlite"});
    std::ostringstream o, e;
    EXPECT_EQ(RunRack(args, o, e), c.status);
    EXPECT_EQ(e.str().substr(0, e.str().find("Usage:")), c.says);
    EXPECT_EQ(o.str(), "");
  }
  EXPECT_FALSE(std::filesystem::exists("l.pdf"));

  // Each layout books into a rack file of its own, so the ids start at 1 both times and the same
  // document is not refused.
  for (const LabelLayout layout : {LabelLayout::A4_3x8, LabelLayout::Roll62}) {
    const std::string name(LabelLayoutName(layout));
    SCOPED_TRACE(name);
    std::ostringstream o, e;
    ASSERT_EQ(RunRack({"--rack", name + ".sqlite", "book", "solved.json", "--labels", name + ".pdf",
                       "--label-layout", name},
                      o, e),
              RackDone)
        << e.str();
    EXPECT_EQ(o.str(), "B000001\non\tR000001\tSmall\t1500\non\tR000002\tSmall\t500\n");
    // pdftoppm writes one image for each page, with the page number after the name, hence the
    // wildcard in the scan below.
    Output("pdftoppm -r 200 -png " + name + ".pdf " + name);
    std::multiset<std::string> read;
    std::istringstream codes(Output("zbarimg -q " + name + "-*.png"));
    for (std::string line; std::getline(codes, line);) read.insert(line);
    EXPECT_EQ(read, (std::multiset<std::string>{"QR-Code:R000001", "QR-Code:R000002"}));
  }

  std::ostringstream o, e;
  // This rack already holds the booking made in the loop, so the new one is B000002 and its
  // remnants start at R000003. The folder "no" does not exist, so the status is an error although
  // the booking stands.
  EXPECT_EQ(
      RunRack({"--rack", "a4-3x8.sqlite", "book", "other.json", "--labels", "no/l.pdf"}, o, e),
      RackUsageOrUnreadable);
  EXPECT_EQ(
      e.str().rfind(
          "tresvane-rack: B000002 is booked, but its labels cannot be written to no/l.pdf", 0),
      0U)
      << e.str();
  EXPECT_EQ(o.str(), "B000002\non\tR000003\tOther\t1500\non\tR000004\tOther\t500\n");
}

}  // namespace
}  // namespace tresvane
