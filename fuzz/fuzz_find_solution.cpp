// A whole Find Solution on a problem decoded from the input: the texts are typed into the entry
// fields as a user would type them, with Method A or B, the waste summary and the reference note
// on or off, sometimes a saw cut, and once more with the Advanced search. Most decoded problems
// stay inside the entry limits so that the solver and the report do real work; some fields get wild
// text.
//
// After every click the rules that must always hold are checked: the solve ends; a problem that
// was accepted is cut completely (no piece left, every quantity 0); "last.sol" holds the heading,
// one group per standard length bought whose cutting lines add up to its bars to buy and fit
// their bar with the cuts between their pieces, and the closing lines; the pieces of all cutting
// lines are exactly the pieces required; no part file or temporary file is left; and the Advanced
// search never announces a solution that is worse than the basic one.

#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "headless/HeadlessPorts.h"
#include "model/Conversions.h"
#include "model/State.h"
#include "model/TextFiles.h"
#include "solver/FindCommand.h"

namespace tresvane::fuzz {
namespace {

namespace fs = std::filesystem;

// Each standard length multiplies the orders that the Advanced search solves: five give 120
// orders, a few milliseconds of work. One Advanced input in eight takes all six rows, for the
// 720 orders of the largest search.
constexpr int MaxAdvancedStandards = 5;

struct Problem {
  bool method_b = false;
  bool advanced = false;
  std::array<std::string, MaxStandardLengths> lengths, prices;
  std::array<std::string, MaxCuttingLengths> cuts, quantities;
  std::string reference;
  float saw_cut = 0;  // as the setting holds it
};

// Texts found at the edges of entry validation and of the report's fields.
const char* const EdgeTexts[] = {"99999.9", "99999.91", "99999.89", "0.01",     "0.005", "0.004",
                                 "99999",   "100000",   "99998",    "12345.67", "0",     "-1",
                                 "1e999",   "&H10",     " 2 . 5",   "1,5",      ".5",    "2.9",
                                 "-0.5",    "1e-3",     "3 000",    "&O777",    "nan",   "inf"};

std::string HundredthsText(std::int64_t h) {
  std::string text = std::to_string(h / 100);
  const std::int64_t cents = h % 100;
  if (cents != 0) {
    text += "." + std::to_string(cents / 10);
    if (cents % 10 != 0) text += std::to_string(cents % 10);
  }
  return text;
}

// A number text: mostly a value of at most `max` hundredths, sometimes empty, an edge of the
// limits or any text at all. `whole` asks for whole numbers (quantities).
std::string NumberText(FuzzedDataProvider& in, std::int64_t max, bool whole, std::int64_t* value) {
  const auto kind = in.ConsumeIntegral<std::uint8_t>();
  *value = 0;
  switch (kind % 16) {
    case 0:
    case 1:
      return "";
    case 2:
      return in.ConsumeRandomLengthString(16);
    case 3:
      return in.PickValueInArray(EdgeTexts);
    default: {
      // Small values make the patterns and the grouping interesting; large ones the limits.
      static constexpr std::int64_t Scales[] = {100, 1000, 10000, 100000, 1000000, 9999990};
      const std::int64_t scale = std::min(max, Scales[(kind >> 4) % 6]);
      *value = in.ConsumeIntegralInRange<std::int64_t>(1, std::max<std::int64_t>(scale, 1));
      if (whole) return std::to_string(*value);
      return HundredthsText(*value);
    }
  }
}

Problem Decode(FuzzedDataProvider& in, bool* waste_summary, bool* reference_on) {
  Problem p;
  const auto flags = in.ConsumeIntegral<std::uint8_t>();
  p.method_b = flags & 1;
  p.advanced = flags & 2;
  *waste_summary = flags & 4;
  *reference_on = flags & 8;

  const bool largest_search = (flags >> 4) % 8 == 0;
  const int standards = p.advanced && !largest_search ? MaxAdvancedStandards : MaxStandardLengths;
  std::int64_t longest = 0;
  for (int k = 0; k < standards; ++k) {
    std::int64_t value = 0;
    p.lengths[k] = NumberText(in, 9999990, false, &value);
    longest = std::max(longest, value);
    p.prices[k] = NumberText(in, 9999990, false, &value);
  }
  for (int i = 0; i < MaxCuttingLengths; ++i) {
    std::int64_t value = 0;
    // Cutting lengths mostly fit the longest standard length, or the solve stops at validation.
    p.cuts[i] = NumberText(in, longest > 0 ? longest : 9999990, false, &value);
    p.quantities[i] = NumberText(in, 99999, true, &value);
  }
  p.reference = in.ConsumeRandomLengthString(40);
  // The input box is one line of text.
  std::replace(p.reference.begin(), p.reference.end(), '\r', ' ');
  std::replace(p.reference.begin(), p.reference.end(), '\n', ' ');
  // Only from what is left, so that an input that ends before has no saw cut, as it had before.
  if (in.remaining_bytes() > 0 && in.ConsumeIntegral<std::uint8_t>() % 4 == 0) {
    const auto width = in.ConsumeIntegralInRange<std::int32_t>(1, 99999);
    p.saw_cut = static_cast<float>(width / 100.0);
  }
  return p;
}

// With FUZZ_SHOW set in the environment, the decoded problem is printed: running the target on
// one saved input then tells what was typed.
void ShowProblem(const Problem& p, bool waste_summary, bool reference_on) {
  if (std::getenv("FUZZ_SHOW") == nullptr) return;
  std::fprintf(stderr, "method %s%s, waste summary %s, reference %s '%s', saw cut %.2f\n",
               p.method_b ? "B" : "A", p.advanced ? " advanced" : "", waste_summary ? "on" : "off",
               reference_on ? "on" : "off", p.reference.c_str(), p.saw_cut);
  for (int k = 0; k < MaxStandardLengths; ++k) {
    std::fprintf(stderr, "  standard '%s' price '%s'\n", p.lengths[k].c_str(), p.prices[k].c_str());
  }
  for (int i = 0; i < MaxCuttingLengths; ++i) {
    std::fprintf(stderr, "  cut '%s' quantity '%s'\n", p.cuts[i].c_str(), p.quantities[i].c_str());
  }
}

void TypeProblem(HeadlessWindow& window, const Problem& p) {
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    window.SetText(txtSL(k), p.lengths[k - 1]);
    window.SetText(txtSP(k), p.prices[k - 1]);
  }
  for (int i = 1; i <= MaxCuttingLengths; ++i) {
    window.SetText(txtL(i), p.cuts[i - 1]);
    window.SetText(txtN(i), p.quantities[i - 1]);
  }
  window.SetChecked(p.method_b ? Option2 : Option1, true);
}

// The working directory of every input, on a memory file system where there is one; removed when
// the fuzzer ends. Held by a pointer that outlives the static objects, for the exit handler.
const fs::path& WorkFolder() {
  static const fs::path* folder = [] {
    const fs::path base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
    std::string name = (base / "tresvane-fuzz-XXXXXX").string();
    Require(mkdtemp(name.data()) != nullptr, "a working folder can be made");
    std::atexit([] {
      std::error_code error;
      fs::current_path("/", error);
      fs::remove_all(WorkFolder(), error);
    });
    return new fs::path(name);
  }();
  return *folder;
}

void EmptyWorkFolder() {
  for (const auto& entry : fs::directory_iterator(WorkFolder())) fs::remove_all(entry.path());
}

std::vector<std::string> FilesLeft() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(WorkFolder())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool InUse(int k) {
  return State.StandardLengths(k).BarsToBuy >= 1 && State.StandardLengths(k).Length > 0;
}

// The text of a cutting length in its piece column.
std::string CutText(float length) {
  std::string text = NumberToSpacedText(ReadNumber(FormatByPattern(length, "#####.00")));
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

// A figure in its field as the report writes it: right-aligned, or whole when it is wider.
std::string Fitted(std::string text, int width) {
  if (static_cast<int>(text.size()) > width && text.front() == ' ') text.erase(0, 1);
  if (static_cast<int>(text.size()) >= width) return text;
  return RightAlign(text, width, width);
}

struct CuttingLine {
  double length = 0;
  std::int64_t bars = 0;
  std::map<std::int64_t, std::int64_t> pieces;  // cutting length in hundredths -> pieces per bar
};

// Reads a cutting line back: the standard length and bars, then each piece column in the order
// of the cutting rows, recognised by rebuilding its text.
CuttingLine ReadCuttingLine(const std::string& line) {
  CuttingLine cut;
  Require(line.size() >= 19, "a cutting line holds a length and bars: '" + line + "'");
  const std::string start = line.substr(0, 16);
  const std::size_t length_end = start.find_first_of(' ', start.find_first_not_of(' '));
  cut.length = ReadNumber(start.substr(0, length_end));
  cut.bars = std::llround(ReadNumber(start.substr(length_end)));
  Require(line.substr(16, 3) == "   ", "three blanks follow the bars: '" + line + "'");

  std::size_t at = 19;
  for (int i = 1; i <= State.CuttingCount; ++i) {
    const float length = State.CuttingLengths(i).SortedLength;
    const std::string text = CutText(length);
    const int width = std::max(7, static_cast<int>(text.size()));
    const std::size_t mark = line.find(" x" + Fitted(text, width), at);
    if (mark == std::string::npos) continue;
    const std::string count_field = line.substr(at, mark - at);
    const std::string count =
        count_field.substr(std::min(count_field.find_first_not_of(' '), count_field.size()));
    // After another column a count that fills its field stands whole after one blank.
    const bool spaced = at > 19 && static_cast<int>(count.size()) >= 12 - width;
    if (count.empty() || count.find_first_not_of("0123456789") != std::string::npos ||
        (spaced ? " " + count : Fitted(" " + count, 12 - width)) != count_field) {
      continue;  // the column of a later row
    }
    cut.pieces[Hundredths(length)] += std::stoll(count);
    at = mark + 2 + static_cast<std::size_t>(width);
  }
  Require(line.find(" x", at) == std::string::npos, "every piece column is read: '" + line + "'");
  return cut;
}

std::int64_t GroupLineBars(const std::string& line) {
  const std::size_t open = line.rfind('(');
  Require(open != std::string::npos && line.back() == ')', "a group line: '" + line + "'");
  return std::llround(ReadNumber(line.substr(open + 1, line.size() - open - 2)));
}

bool Priced() { return State.UseMethodA || State.AllPriced; }

const SolutionTotals& TotalsInUse() { return State.UseMethodA ? State.TotalsA : State.TotalsB; }

// "last.sol" against the state that the solve left. An Advanced click writes it in Advanced passes
// only, whose method label ends in "A".
void CheckReport(bool reference_on, bool advanced) {
  std::vector<std::string> lines;
  Require(ReadLines("last.sol", lines).ok, "last.sol can be read");
  Require(lines.size() >= 10, "last.sol has a heading and closing lines");
  Require(lines[0].starts_with("STANDARD LENGTHS"), "heading line 1");
  Require(lines[1].starts_with("----------------"), "heading line 2");
  Require(lines[2].empty(), "heading line 3 is empty");
  Require(lines[3].starts_with("Length  Quantity    Num. x Length"), "heading line 4");
  Require(lines[4].starts_with(Priced() ? "   (Price)(Total)  " : "          (Total)  "),
          "heading line 5");
  Require(lines[5].starts_with("----------------    -------------"), "heading line 6");

  std::map<std::int64_t, std::int64_t> required, cut;
  for (int i = 1; i <= State.CuttingCount; ++i) {
    required[Hundredths(State.CuttingLengths(i).SortedLength)] +=
        State.CuttingLengths(i).SortedQuantity;
  }
  std::size_t next = 6;
  // The totals as the steps add them up, from the float lengths of the rows and the offcut of a
  // bar held as a float: each may differ from the decimal figures by a cent or so.
  double length_bought = 0;
  double material_waste = 0;
  int cutting_lines = 0;
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    if (!InUse(k)) continue;
    if (k > 1) {
      Require(next < lines.size() && lines[next] == " ", "a blank line before each later group");
      ++next;
    }
    const StandardLength& row = State.StandardLengths(k);
    std::int64_t bars = 0;
    while (next < lines.size() && lines[next].find_first_not_of(' ') != std::string::npos &&
           lines[next][lines[next].find_first_not_of(' ')] != '(') {
      const CuttingLine line = ReadCuttingLine(lines[next++]);
      ++cutting_lines;
      Require(static_cast<float>(line.length) == row.Length, "a line of its group's length");
      Require(line.bars >= 1, "a cutting line cuts a bar");
      std::int64_t used = 0;
      std::int64_t pieces = 0;
      for (const auto& [length, count] : line.pieces) {
        used += length * count;
        pieces += count;
        cut[length] += count * line.bars;
      }
      Require(!line.pieces.empty(), "a cutting line cuts a piece");
      Require(used + (pieces - 1) * Hundredths(State.SawCut) <= Hundredths(row.Length),
              "the pieces and the cuts between them fit their bar");
      // The totals take lengths and offcuts as the decimals they stand for.
      const auto offcut = static_cast<float>((Hundredths(row.Length) - used) / 100.0);
      material_waste += RoundTo2ByFormat(DecimalValue(offcut) * line.bars);
      length_bought += RoundTo2ByFormat(DecimalValue(row.Length) * line.bars);
      bars += line.bars;
    }
    Require(next < lines.size(), "a group ends with its group line");
    Require(bars >= 1, "a group holds a cutting line");
    Require(GroupLineBars(lines[next++]) == row.BarsToBuy, "the group line shows the bars to buy");
    Require(bars == row.BarsToBuy, "the cutting lines add up to the bars to buy");
  }
  Require(cut == required, "the cutting lines cut exactly the pieces required");

  Require(lines.size() >= next + 4, "four closing lines");
  Require(lines[next].starts_with("----------------"), "footer rule");
  const std::string label = std::string(State.UseMethodA ? "A" : "B") + (advanced ? "A" : " ");
  Require(lines[next + 1].starts_with("Method Used    => " + label), "method line");
  Require(Priced() ? lines[next + 2].starts_with("Total  Cost    =>  ")
                   : lines[next + 2] == std::string(33, ' '),
          "cost line");
  Require(lines[next + 3].starts_with("----------------"), "percentage line");
  std::size_t end = next + 4;
  if (State.SawCut != 0) {
    Require(lines.size() > end &&
                lines[end] == "Saw Cut        =>   " + FormatByPattern(State.SawCut, "######0.00"),
            "saw cut line");
    ++end;
  }
  if (reference_on) {
    Require(lines.size() > end + 1 && lines[end].empty() &&
                lines[end + 1] == "Reference      =>   " + State.ReferenceText,
            "reference line");
    end += 2;
  }
  Require(lines.size() == end, "nothing follows the closing lines");

  const SolutionTotals& totals = TotalsInUse();
  Require(std::fabs(totals.LengthBought - length_bought) <= 0.01 * cutting_lines + 1e-9,
          "the length bought is what the cutting lines bought");
  Require(std::fabs(totals.MaterialWaste - material_waste) <= 0.01 * cutting_lines + 1e-9,
          "the material waste is the offcuts of the cutting lines");
}

void CheckRemainingPieces() {
  Require(State.RemainingPieces == 0, "no piece remains");
  for (int i = 1; i <= MaxCuttingLengths; ++i) {
    Require(State.CuttingLengths(i).Quantity == 0, "every quantity is cut");
  }
}

bool Rejected() { return State.EntryRejected || State.CutTooLong; }

void CheckRejected(const std::string& status) {
  Require(status == " Unacceptable Entry !." ||
              status == " This length exceeds the longest standard length !." || status.empty(),
          "a rejected problem shows the message of its check: '" + status + "'");
  Require(FilesLeft().empty(), "a rejected problem writes no file");
}

void CheckSolved(bool reference_on, bool advanced) {
  Require(FilesLeft() == std::vector<std::string>{"last.sol"}, "only last.sol is left");
  CheckRemainingPieces();
  CheckReport(reference_on, advanced);
}

double SearchedFigure() {
  const SolutionTotals& totals = TotalsInUse();
  return Priced() ? totals.Cost : totals.MaterialWaste;
}

struct Basic {
  double figure = 0;
  SolutionTotals totals;
  std::array<std::int32_t, MaxStandardLengths> bars{};
};

Basic TakeBasic() {
  Basic basic{SearchedFigure(), TotalsInUse(), {}};
  for (int k = 1; k <= MaxStandardLengths; ++k)
    basic.bars[k - 1] = State.StandardLengths(k).BarsToBuy;
  return basic;
}

void CheckAdvanced(const Basic& basic, const std::string& status, bool reference_on) {
  CheckSolved(reference_on, true);
  if (status == " Found a Better Solution !.") {
    Require(SearchedFigure() < basic.figure, "a better solution is better than the basic one");
    return;
  }
  Require(status == " No Better Solution." || status == " Sorry,  No Better Solution.",
          "an Advanced run ends with its outcome: '" + status + "'");
  Require(TotalsInUse() == basic.totals, "without a better order the basic solution stays");
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    Require(State.StandardLengths(k).BarsToBuy == basic.bars[k - 1], "the same bars to buy");
  }
}

}  // namespace
}  // namespace tresvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tresvane;
  using namespace tresvane::fuzz;
  FuzzedDataProvider in(data, size);
  bool waste_summary = false, reference_on = false;
  const fuzz::Problem problem = Decode(in, &waste_summary, &reference_on);
  ShowProblem(problem, waste_summary, reference_on);

  // The fuzzer writes its findings relative to the directory it was started in.
  static const fs::path started_in = fs::current_path();
  struct ReturnToStart {
    ~ReturnToStart() { fs::current_path(started_in); }
  } return_to_start;
  fs::current_path(WorkFolder());
  EmptyWorkFolder();
  State = ProblemState{};
  State.WasteSummaryOn = waste_summary;
  State.ReferenceOn = reference_on;
  State.PageWidth = 66;
  State.SawCut = problem.saw_cut;
  HeadlessWindow window;
  HeadlessPlatform platform("", problem.reference);
  ConnectPorts(window, platform);

  TypeProblem(window, problem);
  window.SetChecked(Check1, false);
  FindSolution();
  const std::string status = window.Text(txtLong);
  if (Rejected()) {
    CheckRejected(status);
    return 0;
  }
  Require(status == " Done !.", "a plain run ends done: '" + status + "'");
  CheckSolved(reference_on, false);
  if (!problem.advanced) return 0;

  // The same problem as typed, with the Advanced search.
  const Basic basic = TakeBasic();
  TypeProblem(window, problem);
  window.SetChecked(Check1, true);
  FindSolution();
  Require(!Rejected(), "a problem accepted once is accepted again");
  CheckAdvanced(basic, window.Text(txtLong), reference_on);
  return 0;
}
