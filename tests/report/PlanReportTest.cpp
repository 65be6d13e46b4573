// A schedule kept as a value, written as a report: for the greedy schedule it is the report the
// Find wrote, byte for byte; for the optimum its method line reads "O".

#include <gtest/gtest.h>

#include <sstream>

#include "FakePorts.h"
#include "model/State.h"
#include "report/PlanReport.h"
#include "solver/FindCommand.h"

namespace tresvane {
namespace {

using testing::FakePlatform;
using testing::FakeWindow;
using testing::ReadFile;
using testing::TempWorkDir;

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Text as typed, row by row: length and price for stock, length and quantity for cuts. An empty
// string blanks a field.
struct Typed {
  std::vector<std::pair<const char*, const char*>> stock, cuts;
};

class PlanReportTest : public ::testing::Test {
 protected:
  // The clock is fixed because a report can carry the date and time. tm_year counts from 1900 and
  // tm_mon from 0, so this is 6 April 1999, 20:16.
  void SetUp() override {
    State = ProblemState{};
    ConnectPorts(window, platform);
    platform.now.tm_year = 99;
    platform.now.tm_mon = 3;
    platform.now.tm_mday = 6;
    platform.now.tm_hour = 20;
    platform.now.tm_min = 16;
  }

  // Types the rows into fields numbered from 1, sets the options and runs the solver. Fields
  // beyond the given rows keep their text, so a shorter list clears an earlier call's rows only by
  // passing empty pairs.
  void Find(const Typed& typed, bool method_b, bool advanced) {
    for (std::size_t k = 0; k < typed.stock.size(); ++k) {
      window.Type(txtSL(static_cast<int>(k) + 1), typed.stock[k].first);
      window.Type(txtSP(static_cast<int>(k) + 1), typed.stock[k].second);
    }
    for (std::size_t i = 0; i < typed.cuts.size(); ++i) {
      window.Type(txtL(static_cast<int>(i) + 1), typed.cuts[i].first);
      window.Type(txtN(static_cast<int>(i) + 1), typed.cuts[i].second);
    }
    window.SetChecked(method_b ? Option2 : Option1, true);
    window.SetChecked(method_b ? Option1 : Option2, false);
    window.SetChecked(Check1, advanced);
    FindSolution();
  }

  // Declared first, so it is built before the fakes and destroyed after them.
  TempWorkDir dir;
  FakeWindow window;
  FakePlatform platform;
};

TEST_F(PlanReportTest, GreedyPlanGivesTheReportTheFindWrote) {
  const Typed worked = {{{"6", "20"}}, {{"4.3", "11"}, {"1.65", "11"}}};
  const Typed three = {{{"6.5", "31"}, {"6", "29"}, {"5.8", "28.5"}},
                       {{"2.35", "22"}, {"1.47", "24"}, {"1.05", "21"}, {"0.62", "21"}}};
  const Typed unpriced = {{{"10", ""}, {"5", ""}, {"8", ""}},
                          {{"2", "5"}, {"1.5", "8"}, {"4.3", "7"}}};
  // Waste-summary figures that fill their fields, and offcuts that count as their decimals; the
  // rows the cases before typed are emptied.
  const Typed wide = {{{"10000.25", "99999.9"}, {"", ""}, {"", ""}},
                      {{"5735.97", "25"}, {"", ""}, {"", ""}, {"", ""}}};
  // One piece fits a bar, so 2273 bars each leave 234.54, together 533109.42. A float near 765.46
  // can be off by about 0.00003, which that many bars would turn into a visible error of
  // hundredths.
  const Typed many = {{{"1000", "10"}, {"", ""}, {"", ""}},
                      {{"765.46", "2273"}, {"", ""}, {"", ""}, {"", ""}}};
  // A count that fills its field after another piece column, with a third cutting row unused.
  const Typed wide_count = {{{"12000", "10"}, {"", ""}, {"", ""}},
                            {{"3000.5", "1"}, {"0.75", "11999"}, {"11000", "1"}, {"", ""}}};
  struct Row {
    const char* name;
    const Typed* typed;
    bool method_b, advanced, waste_summary, reference;
    float saw_cut = 0;
  };
  const std::vector<Row> rows = {
      {"worked example with summary and reference", &worked, false, false, true, true},
      {"worked example, plain", &worked, false, false, false, false},
      {"three lengths, Method A, Advanced, summary", &three, false, true, true, false},
      {"three lengths, Method B, no summary", &three, true, false, false, false},
      {"unpriced Method B, Advanced, summary", &unpriced, true, true, true, true},
      {"unpriced Method B, plain", &unpriced, true, false, false, false},
      {"figures filling their fields", &wide, false, false, true, false},
      {"many offcuts as decimals", &many, false, false, true, false},
      {"a count filling its field after another column", &wide_count, false, false, true, false},
      {"a saw cut", &three, true, false, true, true, 0.3f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The reset comes before the switches are set, as it would wipe them; it also drops the
    // previous LastFind, so a Find that stores nothing cannot pass on old data.
    State = ProblemState{};
    State.WasteSummaryOn = row.waste_summary;
    State.ReferenceOn = row.reference;
    State.SawCut = row.saw_cut;
    platform.input_answers = {"U channel Aluminium."};
    Find(*row.typed, row.method_b, row.advanced);
    // Stops the test here, since reading an empty optional below would be undefined.
    ASSERT_TRUE(State.LastFind.has_value());
    const SolvedFind& found = *State.LastFind;
    PlanReportSettings settings;
    settings.waste_summary = row.waste_summary;
    settings.reference = row.reference;
    // The letter comes from the requested method but the Advanced mark from the plan itself. The
    // text is three characters either way, "AA " or "A  ", which keeps the column width.
    settings.method = std::string(row.method_b ? "B" : "A") + (found.plan.advanced ? "A " : "  ");
    settings.now = platform.now;
    EXPECT_EQ(Joined(PlanReportLines(found.problem, found.plan, settings)), ReadFile("last.sol"));
  }
}

TEST_F(PlanReportTest, WrittenWholeWithTheMethodLineOfTheOptimumAndItsSawCut) {
  // Three bars of 6000 hold the 14 pieces that the greedy schedule cuts from 7000 and 6500.
  const Problem problem{{{7000, 36.03f}, {6500, 33.46f}, {6000, 30.89f}}, {{1089, 14}}, 0.3f};
  Plan plan;
  plan.method = Method::B;
  plan.priced = true;
  // Steps name their standard row from 1, so 3 is the 6000 bar. Two bars with 5 pieces and one
  // with 4 give the 14 wanted; 6000 - 5 x 1089 = 555 and 6000 - 4 x 1089 = 1644 are left.
  plan.steps = {{3, 2, {5}, 555}, {3, 1, {4}, 1644}};
  // Three bars at 30.89 cost 92.67, and the waste of 2 x 555 + 1644 = 2754 is 15.3 % of 18000.
  plan.totals = {92.67, 18000, 2754, 15.3, 14.17, 15.29};
  PlanReportSettings settings;
  settings.now = platform.now;
  // The method is left unset in the settings, which gives the "O" line. The two longer lengths go
  // unused and leave a single blank line between them, not one each.
  const std::vector<std::string> lines = PlanReportLines(problem, plan, settings);
  const std::string expected =
      "STANDARD LENGTHS    CUTTING DETAI\r\n"
      "----------------    -------------\r\n"
      "\r\n"
      "Length  Quantity    Num. x Length\r\n"
      "   (Price)(Total)                \r\n"
      "----------------    -------------\r\n"
      " \r\n"
      "   6000        2       5 x   1089\r\n"
      "   6000        1       4 x   1089\r\n"
      "   (30.89)(    3)\r\n"
      "----------------    -------------\r\n"
      "Method Used    => O              \r\n"
      "Total  Cost    =>           92.67\r\n"
      "----------------            =====\r\n"
      "Saw Cut        =>   0.30\r\n";
  EXPECT_EQ(Joined(lines), expected);
  ASSERT_TRUE(WritePlanReport("best.txt", lines));
  // The file holds exactly the joined lines, the last line end included.
  EXPECT_EQ(ReadFile("best.txt"), expected);
}

}  // namespace
}  // namespace tresvane
