// Every report the user manual shows is the report the program writes for that problem: each
// example is solved here as a user would solve it (the sample file loaded or the fields typed, the
// options set, Find Solution pressed) and the manual must hold the program's report, or the page
// files of View & Print, line for line. Trailing blanks do not show on paper and the manual has
// none, so lines are compared without them; every column before them counts.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "FakePorts.h"
#include "files/Configuration.h"
#include "files/DocumentationFiles.h"
#include "files/ProblemFiles.h"
#include "model/Ports.h"
#include "model/State.h"
#include "model/TextFiles.h"
#include "report/ViewAndPrint.h"
#include "solver/FindCommand.h"

namespace tresvane::testing {
namespace {

namespace fs = std::filesystem;

using Fields = std::vector<std::pair<Control, std::string>>;

// What of the solution the manual shows.
enum class Shown {
  Report,  // last.sol as a whole
  Pages,   // the page files of View & Print, one after the other
  Line,    // one line of last.sol, taken apart in the text
};

struct ManualExample {
  const char* name;
  const char* sample_file = nullptr;  // a problem file of examples/, loaded with Load
  Fields typed = {};                  // the fields typed when there is no sample file
  bool method_b = false;
  bool advanced = false;
  bool waste_summary = false;
  const char* reference = nullptr;  // the note typed when asked for; nullptr: the reference is off
  const char* final_status = " Done !.";
  const char* status_on_the_way = nullptr;  // a status text the manual quotes from the run
  Shown shown = Shown::Report;
  const char* line = nullptr;  // with Shown::Line: the line of the report that the manual shows
};

const Fields PuzzleLengthAlone = {{txtSL(1), "6"},  {txtSP(1), "30"}, {txtSL(2), "4"},
                                  {txtSP(2), "22"}, {txtL(1), "4"},   {txtN(1), "2"}};
const Fields PuzzleWithShortPieces = {{txtSL(1), "6"},  {txtSP(1), "30"}, {txtSL(2), "4"},
                                      {txtSP(2), "22"}, {txtL(1), "4"},   {txtN(1), "2"},
                                      {txtL(2), "2"},   {txtN(2), "2"}};
const Fields DoorCasings = {
    {txtSL(1), "7.2"}, {txtSP(1), "39"}, {txtSL(2), "6"},    {txtSP(2), "34.5"}, {txtSL(3), "4.8"},
    {txtSP(3), "26"},  {txtSL(4), "4"},  {txtSP(4), "23.5"}, {txtL(1), "2.7"},   {txtN(1), "10"},
    {txtL(2), "2.1"},  {txtN(2), "22"},  {txtL(3), "1.2"},   {txtN(3), "19"}};

const ManualExample Examples[] = {
    {.name = "window frames, the worked example", .sample_file = "window-frames.csv"},
    {.name = "window frames by Method B", .sample_file = "window-frames.csv", .method_b = true},
    {.name = "u-channel with waste summary and reference, as printed",
     .sample_file = "u-channel.pro",
     .waste_summary = true,
     .reference = "U channel Aluminium.",
     .shown = Shown::Pages},
    {.name = "timber battens without prices, with waste summary",
     .sample_file = "timber-battens.pro",
     .waste_summary = true},
    {.name = "steel tube, one line taken apart",
     .sample_file = "steel-tube.pro",
     .shown = Shown::Line,
     .line = "     12        1       2 x    3.4    1 x   2.75    2 x    1.1"},
    {.name = "the puzzle: long pieces alone", .typed = PuzzleLengthAlone},
    {.name = "the puzzle: with short pieces", .typed = PuzzleWithShortPieces},
    {.name = "door casings, basic solution", .typed = DoorCasings},
    {.name = "door casings, Advanced search",
     .typed = DoorCasings,
     .advanced = true,
     .final_status = " Found a Better Solution !.",
     .status_on_the_way = " Success   !   ==>>   13  Saved."},
};

// The sample problem files of the source tree, found from this file's place in it; taken before any
// test moves the working directory.
const fs::path SampleFolder =
    fs::absolute(fs::path(__FILE__).parent_path().parent_path().parent_path() / "examples");

std::string WithoutTrailingBlanks(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

std::vector<std::string> FileLines(const fs::path& file) {
  std::vector<std::string> lines;
  const std::string text = ReadFile(file);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(WithoutTrailingBlanks(text.substr(start, end - start)));
    start = end + 2;
  }
  return lines;
}

// The line numbers (from 0) at which the block stands in the manual.
std::vector<std::size_t> Occurrences(const std::vector<std::string>& manual,
                                     const std::vector<std::string>& block) {
  std::vector<std::size_t> found;
  if (block.empty() || block.size() > manual.size()) return found;
  for (std::size_t at = 0; at + block.size() <= manual.size(); ++at) {
    if (std::equal(block.begin(), block.end(), manual.begin() + static_cast<std::ptrdiff_t>(at))) {
      found.push_back(at);
    }
  }
  return found;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// One run of an example in a working directory of its own, with fresh fakes and a fresh state.
class ExampleRun {
 public:
  explicit ExampleRun(const ManualExample& example) : example_(example) {
    State = ProblemState{};
    ConnectPorts(window, platform);
    // The date and time that the manual's reports carry.
    platform.now = {};
    platform.now.tm_year = 2025 - 1900;
    platform.now.tm_mon = 5;
    platform.now.tm_mday = 2;
    platform.now.tm_hour = 10;
    platform.now.tm_min = 15;
  }

  // Sets up the problem and the options as the user would, then presses Find Solution.
  void Solve() {
    State.WasteSummaryOn = example_.waste_summary;
    State.ReferenceOn = example_.reference != nullptr;
    State.PageWidth = 66;
    if (example_.reference) platform.input_answers.push_back(example_.reference);
    if (example_.sample_file) {
      // A copy in the working directory: choosing a file moves the working directory to its
      // folder, and the report must not land in the source tree.
      const fs::path copy = dir.path() / example_.sample_file;
      fs::copy_file(SampleFolder / example_.sample_file, copy);
      platform.dialog_answers.push_back(copy.string());
      LoadProblem();
    } else {
      for (const auto& [field, text] : example_.typed) window.Type(field, text);
    }
    window.SetChecked(example_.method_b ? Option2 : Option1, true);
    window.SetChecked(Check1, example_.advanced);
    FindSolution();
  }

  // The blocks of text that the manual must show for the example.
  std::vector<std::vector<std::string>> ShownBlocks() {
    if (example_.shown == Shown::Report) return {FileLines("last.sol")};
    if (example_.shown == Shown::Line) {
      const std::vector<std::string> report = FileLines("last.sol");
      EXPECT_NE(std::ranges::find(report, example_.line), report.end())
          << "the report has no line '" << example_.line << "':\n"
          << Joined(report);
      return {{example_.line}};
    }
    ViewAndPrint();
    std::vector<std::vector<std::string>> pages;
    for (int j = 1; fs::exists("page" + std::to_string(j)); ++j) {
      pages.push_back(FileLines("page" + std::to_string(j)));
    }
    return pages;
  }

  TempWorkDir dir;
  FakeWindow window;
  FakePlatform platform;

 private:
  const ManualExample& example_;
};

std::vector<std::string> Manual() {
  std::vector<std::string> manual;
  for (const std::string& line : ManualLines()) manual.push_back(WithoutTrailingBlanks(line));
  return manual;
}

TEST(ManualExamplesTest, EveryExampleShowsTheProgramsOwnReport) {
  ASSERT_TRUE(fs::is_directory(SampleFolder)) << SampleFolder;
  const std::vector<std::string> manual = Manual();
  for (const ManualExample& example : Examples) {
    SCOPED_TRACE(example.name);
    ExampleRun run(example);
    run.Solve();
    EXPECT_EQ(run.window.Text(txtLong), example.final_status);
    if (example.status_on_the_way) {
      EXPECT_NE(std::ranges::find(run.window.status_history, example.status_on_the_way),
                run.window.status_history.end())
          << "the manual quotes '" << example.status_on_the_way << "'";
    }
    const auto blocks = run.ShownBlocks();
    ASSERT_FALSE(blocks.empty());
    for (const auto& block : blocks) {
      EXPECT_FALSE(Occurrences(manual, block).empty())
          << "the manual does not show this, as the program writes it:\n"
          << Joined(block);
    }
  }
}

// A report in the manual that no example above produces would be one nobody checks: every
// report heading, method line and cost line must stand inside a block that an example matched.
TEST(ManualExamplesTest, EveryReportInTheManualIsAnExample) {
  const std::vector<std::string> manual = Manual();
  std::vector<bool> covered(manual.size(), false);
  for (const ManualExample& example : Examples) {
    ExampleRun run(example);
    run.Solve();
    for (const auto& block : run.ShownBlocks()) {
      for (std::size_t at : Occurrences(manual, block)) {
        std::fill_n(covered.begin() + static_cast<std::ptrdiff_t>(at), block.size(), true);
      }
    }
  }
  for (std::size_t i = 0; i < manual.size(); ++i) {
    const bool report_line = manual[i].starts_with("STANDARD LENGTHS    CUTTING") ||
                             manual[i].starts_with("Method Used    =>") ||
                             manual[i].starts_with("Total  Cost    =>");
    EXPECT_TRUE(!report_line || covered[i])
        << "line " << i + 1 << " of the manual belongs to no example: " << manual[i];
  }
}

// ---- Messages, dialog texts and the settings line that the manual quotes ----

struct QuotedText {
  const char* name;
  std::function<void(ExampleRun&)> act;           // does what the user does, in the run's folder
  std::function<std::string(ExampleRun&)> shown;  // what the program then shows or writes
};

std::string LastStatus(ExampleRun& run) { return run.window.Text(txtLong); }

// A working directory that no longer exists: nothing can be written there, not even by root.
void LoseTheWorkingDirectory(ExampleRun& run) {
  const fs::path gone = run.dir.path() / "gone";
  fs::create_directory(gone);
  fs::current_path(gone);
  fs::remove(gone);
}

void LoadFile(ExampleRun& run, const std::string& name, const std::string& content) {
  WriteFile(run.dir.path() / name, content);
  run.platform.dialog_answers.push_back((run.dir.path() / name).string());
  LoadProblem();
}

const ManualExample Typed = {.name = "typed problem"};

const QuotedText Quotes[] = {
    {"a length without its quantity",
     [](ExampleRun& run) {
       run.window.Type(txtSL(1), "6");
       run.window.Type(txtL(1), "5");
       FindSolution();
     },
     LastStatus},
    {"a cutting length too long",
     [](ExampleRun& run) {
       run.window.Type(txtSL(1), "6");
       run.window.Type(txtL(1), "7");
       run.window.Type(txtN(1), "1");
       FindSolution();
     },
     LastStatus},
    {"an empty file loaded", [](ExampleRun& run) { LoadFile(run, "notes.txt", ""); }, LastStatus},
    {"a file with words in line 3",
     [](ExampleRun& run) {
       LoadFile(run, "notes.txt", CrLf({"6,20", " , ", "buy more"}));
     },
     LastStatus},
    {"a file cut short", [](ExampleRun& run) { LoadFile(run, "notes.txt", CrLf({"6,20"})); },
     LastStatus},
    {"a file that is not there",
     [](ExampleRun& run) {
       run.platform.dialog_answers.push_back((run.dir.path() / "job-114.pro").string());
       LoadProblem();
     },
     LastStatus},
    {"a problem saved into a folder that is not there",
     [](ExampleRun& run) {
       run.window.Type(txtSL(1), "6");
       run.platform.dialog_answers.push_back((run.dir.path() / "gone" / "job-114.pro").string());
       SaveProblem();
     },
     LastStatus},
    {"Exit where last.pro cannot be written",
     [](ExampleRun& run) {
       LoseTheWorkingDirectory(run);
       SaveLastProblem();
       fs::current_path(run.dir.path());
     },
     LastStatus},
    {"Ok where tv3.cnf cannot be written",
     [](ExampleRun& run) {
       LoseTheWorkingDirectory(run);
       StoreSettings();
       fs::current_path(run.dir.path());
     },
     LastStatus},
    {"View & Print without an editor",
     [](ExampleRun& run) {
       run.platform.editor_available = false;
       ViewAndPrint();
     },
     LastStatus},
    {"a page file that cannot be written",
     [](ExampleRun& run) {
       const ManualExample wide = {
           .name = "wide", .sample_file = "u-channel.pro", .waste_summary = true};
       ExampleRun solved(wide);
       solved.Solve();
       fs::create_directories("page2/in the way");
       ConnectPorts(run.window, run.platform);
       ViewAndPrint();
     },
     LastStatus},
    {"the Advanced search with one standard length",
     [](ExampleRun& run) {
       for (auto [field, text] :
            Fields{{txtSL(1), "6"}, {txtSP(1), "20"}, {txtL(1), "4.3"}, {txtN(1), "11"}}) {
         run.window.Type(field, text);
       }
       run.window.SetChecked(Option1, true);
       run.window.SetChecked(Check1, true);
       FindSolution();
     },
     LastStatus},
    {"the Advanced search without a better order",
     [](ExampleRun& run) {
       for (auto [field, text] : Fields{{txtSL(1), "6"},
                                        {txtSP(1), "30"},
                                        {txtSL(2), "4"},
                                        {txtSP(2), "22"},
                                        {txtL(1), "4"},
                                        {txtN(1), "2"}}) {
         run.window.Type(field, text);
       }
       run.window.SetChecked(Option1, true);
       run.window.SetChecked(Check1, true);
       FindSolution();
     },
     LastStatus},
    {"the first status of a solve",
     [](ExampleRun& run) {
       run.window.Type(txtSL(1), "6");
       FindSolution();
     },
     [](ExampleRun& run) {
       // Validation empties the status line first; the solve then says what it does.
       const auto& history = run.window.status_history;
       const auto first = std::ranges::find_if(
           history, [](const std::string& text) { return !text.empty() && text != " "; });
       return first == history.end() ? std::string() : *first;
     }},
    {"a read-me of another program",
     [](ExampleRun&) {
       WriteFile("readme.txt", "mine\r\n");
       WriteDocumentationFiles();
     },
     LastStatus},
    {"the save dialog's title", [](ExampleRun&) { SaveProblem(); },
     [](ExampleRun& run) { return run.platform.asked.at(0).prompt_or_title; }},
    {"the load dialog's title", [](ExampleRun&) { LoadProblem(); },
     [](ExampleRun& run) { return run.platform.asked.at(0).prompt_or_title; }},
    {"the reference prompt",
     [](ExampleRun& run) {
       State.ReferenceOn = true;
       run.window.Type(txtSL(1), "6");
       FindSolution();
     },
     [](ExampleRun& run) { return run.platform.asked.at(0).prompt_or_title; }},
    {"the settings file as created", [](ExampleRun&) { LoadSettings(); },
     [](ExampleRun&) {
       std::vector<std::string> lines;
       ReadLines("tv3.cnf", lines);
       return lines.empty() ? "" : lines.front();
     }},
    {"the settings file with the waste summary and a width of 100",
     [](ExampleRun& run) {
       run.window.SetChecked(Check2, true);
       run.window.Type(Text7, "100");
       StoreSettings();
     },
     [](ExampleRun&) {
       std::vector<std::string> lines;
       ReadLines("tv3.cnf", lines);
       return lines.empty() ? "" : lines.front();
     }},
    {"the settings file with a saw cut of 0.3",
     [](ExampleRun& run) {
       run.window.Type(Text7, "66");
       run.window.Type(txtSawCut, "0.3");
       StoreSettings();
     },
     [](ExampleRun&) {
       std::vector<std::string> lines;
       ReadLines("tv3.cnf", lines);
       return lines.empty() ? "" : lines.front();
     }},
    {"a saw cut that is no length",
     [](ExampleRun& run) {
       run.window.Type(txtSawCut, "1000");
       StoreSettings();
     },
     LastStatus},
    {"the report's line of the saw cut",
     [](ExampleRun& run) {
       State.SawCut = 0.3f;
       for (auto [field, text] :
            Fields{{txtSL(1), "6"}, {txtSP(1), "20"}, {txtL(1), "4.3"}, {txtN(1), "11"}}) {
         run.window.Type(field, text);
       }
       run.window.SetChecked(Option1, true);
       FindSolution();
     },
     [](ExampleRun&) {
       std::vector<std::string> lines;
       ReadLines("last.sol", lines);
       return lines.empty() ? "" : lines.back();
     }},
};

TEST(ManualQuotesTest, EveryQuotedTextIsTheProgramsOwn) {
  const std::vector<std::string> manual = Manual();
  std::string text;
  for (const std::string& line : manual) text += line + "\n";
  for (const QuotedText& quote : Quotes) {
    SCOPED_TRACE(quote.name);
    ExampleRun run(Typed);
    quote.act(run);
    const std::string shown = quote.shown(run);
    ASSERT_FALSE(shown.empty());
    // Messages stand in quotes, as they begin with a blank; a settings line stands alone.
    const bool quoted = text.find("\"" + shown + "\"") != std::string::npos;
    const bool alone = std::ranges::find(manual, "     " + shown) != manual.end();
    EXPECT_TRUE(quoted || alone) << "the manual does not quote '" << shown << "'";
  }
}

// The dialogs' file types, as the manual lists them.
TEST(ManualQuotesTest, FileTypesOfTheDialogsAreListed) {
  const std::vector<std::string> manual = Manual();
  ExampleRun run(Typed);
  SaveProblem();
  LoadProblem();
  ASSERT_EQ(run.platform.asked.size(), 2u);
  for (const auto& dialog : run.platform.asked) {
    const std::string& filters = dialog.title_or_filters;
    // Pairs of description and pattern; the descriptions are shown without their leading blank.
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
      const std::size_t bar = filters.find('|', start);
      parts.push_back(filters.substr(start, bar - start));
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
    for (std::size_t i = 0; i < parts.size(); i += 2) {
      const std::string description = parts[i].substr(parts[i].find_first_not_of(' '));
      EXPECT_NE(std::ranges::find(manual, "     " + description), manual.end())
          << "the manual does not list '" << description << "'";
    }
  }
}

}  // namespace
}  // namespace tresvane::testing
