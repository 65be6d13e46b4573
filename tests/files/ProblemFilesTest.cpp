/*
 * Tests saving and loading problems from the dialog down to the bytes on disk. A test types into
 * the fake window or writes a file, queues a path as the dialog's answer, calls SaveProblem or
 * LoadProblem, and then looks at the file, the fields, the tables in State and the history of the
 * status line. A successful dialog also moves the process's working directory to the chosen
 * folder, and SaveLastProblem writes last.pro into whatever folder is current, so several tests
 * depend on where the process stands.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FakePorts.h"
#include "FilesFixture.h"
#include "files/Configuration.h"
#include "files/ProblemFiles.h"
#include "model/State.h"

namespace tresvane::testing {
namespace {

namespace fs = std::filesystem;

// Titles and filters are compared exactly, so the leading and doubled spaces in them count.
const std::string SaveTitle = "Save a Problem for Later Use";
const std::string SaveFilters =
    " Tresvane  problem  file  (*.pro)|*.pro| Microsoft  Excel comma delimited file  (*.csv)|*.csv";
const std::string LoadTitle = "Load a Previously Saved problem";
const std::string LoadFilters =
    " Tresvane  problem  files  (*.pro)|*.pro| Microsoft  Excel comma delimited files  "
    "(*.csv)|*.csv| All  files  (*.*)|*.*";

using Fields = std::vector<std::pair<Control, std::string>>;
using Texts = std::map<std::string, std::string>;

// Validation empties the status line once per cutting row.
const std::vector<std::string> QuietValidation(MaxCuttingLengths, "");

// Fills all six standard rows, the one case in which a saved file has no separator. The length
// "4.30" is typed with a spare zero so that a test can tell whether validation has rewritten it to
// "4.3".
const Fields SixRows = {
    {txtSL(1), "6000"}, {txtSP(1), "20"}, {txtSL(2), "5000"}, {txtSP(2), "17.5"},
    {txtSL(3), "4000"}, {txtSP(3), "14"}, {txtSL(4), "3000"}, {txtSP(4), "11"},
    {txtSL(5), "2000"}, {txtSP(5), "8"},  {txtSL(6), "1000"}, {txtSP(6), "5"},
    {txtL(1), "4.30"},  {txtN(1), "11"},  {txtL(2), "1.65"},  {txtN(2), "11"},
};
const std::vector<std::string> SixRowsFile = {"6000,20", "5000,17.5", "4000,14", "3000,11",
                                              "2000,8",  "1000,5",    "4.3,11",  "1.65,11"};
// The fields as they read after a validation or a load. They differ from SixRows only in "4.3".
const Texts SixRowsShown = {
    {"txtSL(1)", "6000"}, {"txtSP(1)", "20"}, {"txtSL(2)", "5000"}, {"txtSP(2)", "17.5"},
    {"txtSL(3)", "4000"}, {"txtSP(3)", "14"}, {"txtSL(4)", "3000"}, {"txtSP(4)", "11"},
    {"txtSL(5)", "2000"}, {"txtSP(5)", "8"},  {"txtSL(6)", "1000"}, {"txtSP(6)", "5"},
    {"txtL(1)", "4.3"},   {"txtN(1)", "11"},  {"txtL(2)", "1.65"},  {"txtN(2)", "11"},
};

// Fills every field, result fields too, so that a load must clear them.
const Fields Scribbles = {{txtSL(1), "7"},     {txtSP(1), "9"},  {txtSL(4), "3"},
                          {txtMon(2), "4"},    {txtMat(6), "1"}, {txtL(3), "2.5"},
                          {txtN(3), "8"},      {txtL(4), "1"},   {txtN(4), "1"},
                          {Text1(1), " 5.00"}, {Text3, " 99"},   {Text6, " 12.00"}};

// Holds just the two values of a table row that a problem file carries, so that a whole table can
// be compared in one step while the other members of the row are ignored.
struct StandardRow {
  float length, price;
  friend bool operator==(const StandardRow&, const StandardRow&) = default;
};
struct CuttingRow {
  float length;
  std::int32_t quantity;
  friend bool operator==(const CuttingRow&, const CuttingRow&) = default;
};

// Copies the whole table, unused rows included, so an expected list has to name the empty rows as
// {0, 0}.
std::vector<StandardRow> StandardTable() {
  std::vector<StandardRow> rows;
  for (const auto& row : State.StandardLengths) rows.push_back({row.Length, row.Price});
  return rows;
}
std::vector<CuttingRow> CuttingTable() {
  std::vector<CuttingRow> rows;
  for (const auto& row : State.CuttingLengths) rows.push_back({row.Length, row.Quantity});
  return rows;
}

class ProblemFilesTest : public FilesTest {
 protected:
  // The count covers all dialogs since platform.asked was last cleared, so a test with a second
  // dialog must clear it in between. A wrong count ends this helper before it reads element 0, but
  // the calling test goes on.
  void ExpectAskedOnce(const std::string& kind, const std::string& title,
                       const std::string& filters) {
    ASSERT_EQ(platform.asked.size(), 1u);
    EXPECT_EQ(platform.asked[0].kind, kind);
    EXPECT_EQ(platform.asked[0].prompt_or_title, title);
    EXPECT_EQ(platform.asked[0].title_or_filters, filters);
    EXPECT_EQ(platform.asked[0].folder, platform.program_folder);
  }
  // Asks the file system whether both paths lead to the same folder, so a symbolic link or a
  // different spelling in one of them does not matter.
  void ExpectWorkingDirectory(const fs::path& folder) {
    EXPECT_TRUE(fs::equivalent(fs::current_path(), folder)) << fs::current_path();
  }
  // Takes the complete history, including the empty texts that a validation leaves before the
  // message. An error is shown in red on white.
  void ExpectErrorInStatusLine(const std::vector<std::string>& history) {
    EXPECT_EQ(window.status_history, history);
    EXPECT_EQ(window.Get(txtLong).back_colour, White);
    EXPECT_EQ(window.Get(txtLong).text_colour, Red);
  }
};

// Saves six rows, then loads the same file into a fresh problem, so that both directions are
// checked against one set of expected texts.
TEST_F(ProblemFilesTest, SixStandardRowsSaveWithoutSeparatorAndLoadBack) {
  TypeFields(SixRows);
  const fs::path file = Folder("jobs") / "six.pro";
  platform.dialog_answers = {file.string()};
  SaveProblem();

  ExpectAskedOnce("save", SaveTitle, SaveFilters);
  EXPECT_EQ(ReadFile(file), CrLf(SixRowsFile));
  EXPECT_EQ(FieldTexts(), SixRowsShown);  // the fields were normalised by the save
  EXPECT_EQ(window.status_history, QuietValidation);
  // Saving has moved the working directory to the folder of the chosen file.
  ExpectWorkingDirectory(file.parent_path());

  // A new State and window make sure that the values seen after the load come from the file and
  // are not left over from the save.
  State = ProblemState{};
  window = FakeWindow{};
  platform.asked.clear();
  TypeFields(Scribbles);
  platform.dialog_answers = {file.string()};
  LoadProblem();

  ExpectAskedOnce("open", LoadTitle, LoadFilters);
  EXPECT_EQ(FieldTexts(), SixRowsShown);
  EXPECT_EQ(StandardTable(),
            (std::vector<StandardRow>{
                {6000, 20}, {5000, 17.5}, {4000, 14}, {3000, 11}, {2000, 8}, {1000, 5}}));
  EXPECT_EQ(CuttingTable(), (std::vector<CuttingRow>{{4.3f, 11}, {1.65f, 11}, {0, 0}, {0, 0}}));
  EXPECT_EQ(window.status_history, std::vector<std::string>{""});  // cleared, no message
}

// A save validates the fields first and writes what they read afterwards. A bad standard length or
// price is emptied, while a rejected cutting row is still written with the quantity that its field
// shows.
TEST_F(ProblemFilesTest, SaveWritesEveryNonEmptyRow) {
  struct Case {
    const char* name;
    Fields typed;
    std::vector<std::string> file;
  };
  // A typed length is rounded to two decimals, so "3.456" is saved as 3.46. A typed quantity of
  // "2.9" is cut down to 2, although 2.9 in a file is rounded to 3 when it is parsed.
  const Case cases[] = {
      {"no standard length", {{txtL(1), "4"}, {txtN(1), "2"}}, {" , ", "4,2"}},
      {"rows after an empty row are kept",
       {{txtSL(1), "6000"},
        {txtSP(1), "10"},
        {txtSL(3), "4000"},
        {txtSP(3), "8"},
        {txtL(1), "3"},
        {txtN(1), "1"},
        {txtL(3), "2"},
        {txtN(3), "5"}},
       {"6000,10", "4000,8", " , ", "3,1", "2,5"}},
      {"a length without price is saved with price 0", {{txtSL(1), "6"}}, {"6,0", " , "}},
      {"points and normalised texts",
       {{txtSL(1), ".5"}, {txtSP(1), "5.40"}, {txtL(1), " 5.4 "}, {txtN(1), "2.9"}},
       {".5,5.4", " , ", "5.4,2"}},
      {"a bad standard row is emptied, not saved",
       {{txtSL(1), "-5"}, {txtSP(1), "10"}, {txtSL(2), "6"}, {txtSP(2), "abc"}},
       {"6,0", " , "}},
      {"a rejected row as it reads, and the rows after it",
       {{txtSL(1), "6"},
        {txtL(1), "5"},
        {txtN(1), "0.7"},
        {txtL(2), "3.456"},
        {txtN(2), "4"},
        {txtL(4), "2"},
        {txtN(4), "1"}},
       {"6,0", " , ", "5,.7", "3.46,4", "2,1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows left over from the case before would be saved along with the new ones, so each case
    // starts empty.
    State = ProblemState{};
    window = FakeWindow{};
    TypeFields(c.typed);
    const fs::path file = Folder("jobs") / "case.pro";
    platform.dialog_answers = {file.string()};
    SaveProblem();
    EXPECT_EQ(ReadFile(file), CrLf(c.file));
  }
}

TEST_F(ProblemFilesTest, CancelledSaveTouchesNothing) {
  TypeFields(SixRows);
  const fs::path before = fs::current_path();
  SaveProblem();  // no answer queued: the dialog is cancelled

  ExpectAskedOnce("save", SaveTitle, SaveFilters);
  ExpectWorkingDirectory(before);
  EXPECT_TRUE(window.events.empty());  // not even validated: "4.30" stays as typed
  EXPECT_EQ(window.Text(txtL(1)), "4.30");
  // The dialog was offered this folder, and cancelling must not leave a file in it.
  EXPECT_TRUE(fs::is_empty(platform.program_folder));
}

TEST_F(ProblemFilesTest, SaveThatCannotWriteSaysSoAndKeepsTheOldFile) {
  const fs::path folder = Folder("jobs");
  fs::create_directory(folder / "taken.pro");  // a folder stands where the file should go
  TypeFields(SixRows);
  platform.dialog_answers = {(folder / "taken.pro").string()};
  SaveProblem();

  // Validation runs before the write, so its empty texts come first and the error message last. In
  // the other order the message would be wiped out.
  std::vector<std::string> history = QuietValidation;
  history.push_back(" Cannot write taken.pro: it is a folder !.");
  ExpectErrorInStatusLine(history);
  EXPECT_TRUE(fs::is_directory(folder / "taken.pro"));
  // One entry, the blocking folder itself, means that the failed save left no partial file beside
  // it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// Follows the file's text through to the fields, which were scribbled over beforehand, so a field
// missing from the expected texts must have been emptied by the load.
TEST_F(ProblemFilesTest, LoadReadsWhatSpreadsheetsAndEditorsWrite) {
  struct Case {
    const char* name;
    std::string content;
    Texts shown;
  };
  // The fields show a leading zero that saved files leave out: ".5" reads "0.5". A row without a
  // positive length shows nothing, not even its second value, so "-1,5" leaves both of its fields
  // empty, whereas a price of 0 beside a length is shown as "0".
  const Case cases[] = {
      {"no standard length", " , \r\n4,2\r\n", {{"txtL(1)", "4"}, {"txtN(1)", "2"}}},
      {"a price of 0 shows 0",
       "6,0\r\n , \r\n4.3,11\r\n",
       {{"txtSL(1)", "6"}, {"txtSP(1)", "0"}, {"txtL(1)", "4.3"}, {"txtN(1)", "11"}}},
      {"points",
       ".5,5.4\r\n , \r\n.25,3\r\n",
       {{"txtSL(1)", "0.5"}, {"txtSP(1)", "5.4"}, {"txtL(1)", "0.25"}, {"txtN(1)", "3"}}},
      {"only four cutting rows load",
       " , \r\n1,1\r\n2,2\r\n3,3\r\n4,4\r\n5,5\r\n",
       {{"txtL(1)", "1"},
        {"txtN(1)", "1"},
        {"txtL(2)", "2"},
        {"txtN(2)", "2"},
        {"txtL(3)", "3"},
        {"txtN(3)", "3"},
        {"txtL(4)", "4"},
        {"txtN(4)", "4"}}},
      {"a lone comma as separator",
       "6,20\r\n,\r\n4.3,11\r\n",
       {{"txtSL(1)", "6"}, {"txtSP(1)", "20"}, {"txtL(1)", "4.3"}, {"txtN(1)", "11"}}},
      {"byte-order mark, quotes, LF and trailing commas",
       "\xEF\xBB\xBF\"6\",\"20\",\n,,\n\"4.3\",\"11\",\n",
       {{"txtSL(1)", "6"}, {"txtSP(1)", "20"}, {"txtL(1)", "4.3"}, {"txtN(1)", "11"}}},
      {"rows of zeros take a slot but show nothing",
       " , \r\n0,0\r\n4,1\r\n",
       {{"txtL(2)", "4"}, {"txtN(2)", "1"}}},
      {"huge and negative values load as numbers",
       "1e999,-2\r\n , \r\n4,-3\r\n-1,5\r\n",
       {{"txtSL(1)", "3.402823E+38"}, {"txtSP(1)", "-2"}, {"txtL(1)", "4"}, {"txtN(1)", "-3"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    State = ProblemState{};
    window = FakeWindow{};
    TypeFields(Scribbles);
    const fs::path file = Folder("sheets") / "case.csv";
    WriteFile(file, c.content);
    platform.dialog_answers = {file.string()};
    LoadProblem();
    EXPECT_EQ(FieldTexts(), c.shown);
    // One empty text shows that the load cleared the line without running the validation, which
    // would add one for each cutting row.
    EXPECT_EQ(window.status_history, std::vector<std::string>{""});
  }
}

// The tables keep rows that the fields would not show. Here "-5,10" ends the standard part and
// stays in row 2, "4.3,2.5" becomes cutting row 1 with the quantity 2, "0,7" keeps its slot and
// its 7, and "1e999,1e999" is clamped to the largest float and the largest 32-bit integer.
TEST_F(ProblemFilesTest, LoadKeepsTheFileValuesInTheTables) {
  const fs::path file = Folder("sheets") / "raw.pro";
  WriteFile(file, "6,20\r\n-5,10\r\n4.3,2.5\r\n0,7\r\n1e999,1e999\r\n");
  platform.dialog_answers = {file.string()};
  LoadProblem();
  EXPECT_EQ(StandardTable(),
            (std::vector<StandardRow>{{6, 20}, {-5, 10}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}));
  EXPECT_EQ(CuttingTable(), (std::vector<CuttingRow>{{4.3f, 2},
                                                     {0, 7},
                                                     {std::numeric_limits<float>::max(),
                                                      std::numeric_limits<std::int32_t>::max()},
                                                     {0, 0}}));
}

TEST_F(ProblemFilesTest, BadFileLeavesTheProblemOnTheWindowAndSaysSo) {
  struct Case {
    const char* name;
    std::string content;
    std::string message;
  };
  const Case cases[] = {
      {"empty", "", " Cannot read bad.pro: it is empty !."},
      {"cut short", "6,20\r\n4,10\r\n",
       " Cannot read bad.pro: it ends before the cutting lengths !."},
      {"not numbers", "6,20\r\n , \r\nsteel,4\r\n",
       " Cannot read bad.pro: line 3 is not two numbers !."},
      {"three numbers on a line", "6,20,30\r\n , \r\n",
       " Cannot read bad.pro: line 1 is not two numbers !."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    State = ProblemState{};
    window = FakeWindow{};
    TypeFields(Scribbles);
    // A mark in the table, because FieldTexts says nothing about State.
    State.StandardLengths(1).Length = 7;
    const Texts before = FieldTexts();
    const fs::path file = Folder("sheets") / "bad.pro";
    WriteFile(file, c.content);
    platform.dialog_answers = {file.string()};
    LoadProblem();

    // The message is the one text allowed to change. Once it is taken out, the remaining fields
    // must equal those from before the load.
    Texts after = FieldTexts();
    EXPECT_EQ(after["txtLong"], c.message);
    after.erase("txtLong");
    EXPECT_EQ(after, before);
    ExpectErrorInStatusLine({c.message});
    EXPECT_EQ(State.StandardLengths(1).Length, 7);
  }
}

TEST_F(ProblemFilesTest, FileThatCannotBeReadIsNamed) {
  TypeFields(Scribbles);
  const Texts before = FieldTexts();
  const fs::path folder = Folder("sheets");
  fs::create_directory(folder / "folder.pro");
  // The two loads use these answers in order. The history gathers both messages, and the first
  // gives no reason because the file simply is not there.
  platform.dialog_answers = {(folder / "gone.pro").string(), (folder / "folder.pro").string()};
  LoadProblem();
  LoadProblem();
  ExpectErrorInStatusLine(
      {" Cannot read gone.pro !.", " Cannot read folder.pro: it is a folder !."});
  Texts after = FieldTexts();
  after.erase("txtLong");
  EXPECT_EQ(after, before);
}

// Reading a problem file as a value: the outcome says which failure it was and why, and the
// window, the state and the working directory are left as they were, whatever the file.
TEST_F(ProblemFilesTest, LoadProblemFileGivesAnOutcomeAndTouchesNothing) {
  const fs::path folder = Folder("sheets");
  fs::create_directory(folder / "folder.pro");
  WriteFile(folder / "good.pro", "6,20\r\n , \r\n4.3,11\r\n");
  WriteFile(folder / "bad.pro", "6,20\r\n , \r\nsteel,4\r\n");
  // One byte more than 1 MiB, all in one line. The size has to be reported, not the missing
  // cutting lengths that a parse of this text would complain about.
  WriteFile(folder / "huge.pro", std::string((1 << 20) + 1, '1'));
  struct Case {
    const char* name;
    fs::path file;
    ProblemFileFailure failure;
    std::string reason;
  };
  const Case cases[] = {
      {"good", folder / "good.pro", ProblemFileFailure::None, ""},
      {"missing", folder / "gone.pro", ProblemFileFailure::Unreadable, ""},
      {"folder", folder / "folder.pro", ProblemFileFailure::Unreadable, "it is a folder"},
      {"too large", folder / "huge.pro", ProblemFileFailure::TooLarge,
       "it is too large for a problem file"},
      {"no problem file", folder / "bad.pro", ProblemFileFailure::NotAProblemFile,
       "line 3 is not two numbers"},
  };
  const fs::path before = fs::current_path();
  // A mark that must survive all the calls, the successful one included, since LoadProblemFile
  // only returns values.
  State.StandardLengths(1).Length = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProblemFileOutcome outcome = LoadProblemFile(c.file);
    EXPECT_EQ(outcome.failure, c.failure);
    // The outcome converts to true exactly when there was no failure, which is what lets callers
    // write a plain condition.
    EXPECT_EQ(static_cast<bool>(outcome), c.failure == ProblemFileFailure::None);
    EXPECT_EQ(outcome.reason, c.reason);
  }
  EXPECT_TRUE(window.events.empty());
  EXPECT_TRUE(platform.asked.empty());
  EXPECT_EQ(State.StandardLengths(1).Length, 7);
  ExpectWorkingDirectory(before);

  const ProblemFileOutcome good = LoadProblemFile(folder / "good.pro");
  ASSERT_TRUE(good);
  EXPECT_EQ(good.content.StandardLengths(1), (FileStandardRow{6, 20}));
  EXPECT_EQ(good.content.CuttingLengths(1), (FileCuttingRow{4.3f, 11}));
  // Showing is a separate step: only this call brings the values into the fields.
  ShowProblemFile(good.content);
  EXPECT_EQ(FieldTexts(),
            (Texts{{"txtSL(1)", "6"}, {"txtSP(1)", "20"}, {"txtL(1)", "4.3"}, {"txtN(1)", "11"}}));
}

// The dialog is offered the program folder, yet cancelling must leave the process where it was. A
// changed working directory would send last.pro to the wrong place, which the end of the test
// checks.
TEST_F(ProblemFilesTest, CancelledLoadLeavesWindowAndWorkingDirectory) {
  TypeFields(Scribbles);
  const fs::path before = fs::current_path();
  LoadProblem();
  ExpectAskedOnce("open", LoadTitle, LoadFilters);
  EXPECT_TRUE(window.events.empty());
  ExpectWorkingDirectory(before);

  // The next files of the session still go where they went before the dialog.
  EXPECT_TRUE(SaveLastProblem());
  EXPECT_TRUE(fs::exists(before / "last.pro"));
  EXPECT_FALSE(fs::exists(platform.program_folder / "last.pro"));
}

// LoadProblem moves the working directory to "elsewhere", so both the settings file tv3.cnf and
// last.pro land there and not in the folder where the test began.
TEST_F(ProblemFilesTest, ExitAfterLoadWritesLastProblemIntoThatFolder) {
  const fs::path folder = Folder("elsewhere");
  WriteFile(folder / "u.pro", CrLf({"6,20", " , ", "4.3,11", "1.65,11"}));
  platform.dialog_answers = {(folder / "u.pro").string()};
  LoadProblem();
  // Typed after the load, so last.pro has to come from the current fields. A copy of the loaded
  // file would still hold 11.
  window.Type(txtN(2), "12");
  StoreSettings();

  EXPECT_TRUE(SaveLastProblem());
  EXPECT_EQ(ReadFile(folder / "last.pro"), CrLf({"6,20", " , ", "4.3,11", "1.65,12"}));
  EXPECT_TRUE(fs::exists(folder / "tv3.cnf"));
  EXPECT_FALSE(fs::exists(dir.path() / "last.pro"));
}

TEST_F(ProblemFilesTest, LastProblemThatCannotBeWrittenReturnsFalse) {
  // SaveLastProblem uses this same relative name, and a folder under that name blocks the write
  // even for the superuser, so this test needs no skip.
  fs::create_directory("last.pro");
  TypeFields(SixRows);
  EXPECT_FALSE(SaveLastProblem());
  std::vector<std::string> history = QuietValidation;
  history.push_back(" Cannot write last.pro: it is a folder !.");
  ExpectErrorInStatusLine(history);
  EXPECT_TRUE(fs::is_directory("last.pro"));

  // The program stays usable: once the way is free, Exit writes the file.
  fs::remove("last.pro");
  EXPECT_TRUE(SaveLastProblem());
  EXPECT_EQ(ReadFile("last.pro"), CrLf(SixRowsFile));
}

TEST_F(ProblemFilesTest, ReadOnlyFolderKeepsTheOldLastProblem) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
  WriteFile("last.pro", CrLf({"6,20", " , "}));
  // Without write permission on the folder no entry can be added or replaced, but the existing
  // last.pro itself stays writable. The expected refusal therefore also rules out a save that
  // overwrites the old file in place, where a break halfway would destroy it.
  fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::remove);
  TypeFields(SixRows);
  EXPECT_FALSE(SaveLastProblem());
  EXPECT_EQ(window.status_history.back(), " Cannot write last.pro: no permission !.");
  // The permission has to come back before the test ends, as the files in the folder could not be
  // deleted without it.
  fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(ReadFile("last.pro"), CrLf({"6,20", " , "}));
}

// Loads each sample and saves it again as last.pro. The bytes can only match if the samples are
// stored just as a save writes them, with CRLF line ends, " , " as the separator and no leading or
// trailing zeros around a point.
TEST_F(ProblemFilesTest, SampleProblemsLoadAndSaveToTheSameBytes) {
  const fs::path samples = fs::path(__FILE__).parent_path() / ".." / ".." / "examples";
  if (!fs::is_directory(samples)) GTEST_SKIP() << "no sample problems beside the sources";
  int loaded = 0;
  for (const auto& entry : fs::directory_iterator(samples)) {
    if (!entry.is_regular_file()) continue;  // the sample jobs have a folder of their own
    SCOPED_TRACE(entry.path().filename().string());
    State = ProblemState{};
    window = FakeWindow{};
    platform.dialog_answers = {entry.path().string()};
    LoadProblem();
    ASSERT_EQ(window.status_history, std::vector<std::string>{""});
    // LoadProblem has moved the working directory into the samples folder. Without this step
    // last.pro would be written among the samples, where the running directory loop might pick it
    // up.
    fs::current_path(dir.path());
    ASSERT_TRUE(SaveLastProblem());
    EXPECT_EQ(ReadFile("last.pro"), ReadFile(entry.path()));
    ++loaded;
  }
  // With no files in the folder the loop would check nothing and the test would still pass.
  EXPECT_GT(loaded, 0);
}

}  // namespace
}  // namespace tresvane::testing
