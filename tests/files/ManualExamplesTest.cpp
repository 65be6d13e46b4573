// Every report the user manual shows is the report the program writes for that problem: each
// example is solved here as a user would solve it (the sample file loaded or the fields typed, the
// options set, Find Solution pressed) and the manual must hold the program's report, or the page
// files of View & Print, line for line. Trailing blanks do not show on paper and the manual has
// none, so lines are compared without them; every column before them counts.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "FakePorts.h"
#include "files/DocumentationFiles.h"
#include "files/ProblemFiles.h"
#include "model/Ports.h"
#include "model/State.h"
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

}  // namespace
}  // namespace tresvane::testing
