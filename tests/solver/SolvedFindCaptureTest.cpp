// The schedule kept as a value beside "last.sol": what a Find leaves for the drawing, the exports
// and the optimiser.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FakePorts.h"
#include "model/State.h"
#include "model/TextFiles.h"
#include "solver/FindCommand.h"

namespace tresvane {
namespace {

using testing::FakePlatform;
using testing::FakeWindow;
using testing::TempWorkDir;

// Fixture for driving a Find as the window would: a test types the input fields, calls Find, then
// compares State.LastFind with a literal plan or re-adds the pieces of its steps.
class SolvedFindCaptureTest : public ::testing::Test {
 protected:
  // State outlives a single test, so it is reset here. Otherwise the 0.3 saw cut or the LastFind
  // of one test would reach the next.
  void SetUp() override {
    State = ProblemState{};
    ConnectPorts(window, platform);
  }

  void Find(bool method_b, bool advanced) {
    window.SetChecked(method_b ? Option2 : Option1, true);
    window.SetChecked(method_b ? Option1 : Option2, false);
    window.SetChecked(Check1, advanced);
    FindSolution();
  }

  // Declared first so that it is built first and destroyed last. FakePlatform takes its program
  // folder from the current directory, which is this temporary folder by then.
  TempWorkDir dir;
  FakeWindow window;
  FakePlatform platform;
};

TEST_F(SolvedFindCaptureTest, WorkedExampleIsOneStepOfElevenBars) {
  window.Type(txtSL(1), "6");
  window.Type(txtSP(1), "20");
  window.Type(txtL(1), "4.3");
  window.Type(txtN(1), "11");
  window.Type(txtL(2), "1.65");
  window.Type(txtN(2), "11");
  Find(false, false);

  ASSERT_TRUE(State.LastFind.has_value());
  const SolvedFind& found = *State.LastFind;
  EXPECT_EQ(found.problem, (Problem{{{6, 20}}, {{4.3f, 11}, {1.65f, 11}}, 0}));
  // One 4.3 and one 1.65 use 5.95 of a 6 bar and leave 0.05. Eleven such bars give 11 x 20 = 220
  // and 11 x 6 = 66, with 11 x 0.05 = 0.55 left over, or 0.83 percent of 66. The 1.87 is 11 x
  // 0.17, the cost of one offcut rounded to two decimals before it is multiplied.
  const Plan expected{
      Method::A, false, true, {{1, 11, {1, 1}, 0.05f}}, {220, 66, 0.55, 0.83, 1.87, 0.85}, ""};
  EXPECT_EQ(found.plan, expected);
  EXPECT_EQ(BarsToBuy(found.problem, found.plan), std::vector<std::int32_t>{11});
  std::vector<std::string> written;
  ASSERT_TRUE(ReadLines("last.sol", written));
  EXPECT_EQ(found.report, written);
  // Compared with the current directory rather than dir.path(), since the two can be spelled
  // differently where the temporary folder is reached through a symbolic link.
  EXPECT_EQ(found.folder, std::filesystem::current_path().string());
}

TEST_F(SolvedFindCaptureTest, StepsCutEveryPieceAndRejectedEntriesKeepThePreviousFind) {
  const std::vector<std::pair<const char*, const char*>> stock = {
      {"6.5", "31"}, {"6", "29"}, {"5.8", "28.5"}};
  for (int k = 0; k < 3; ++k) {
    window.Type(txtSL(k + 1), stock[k].first);
    window.Type(txtSP(k + 1), stock[k].second);
  }
  const std::vector<std::pair<const char*, const char*>> cuts = {
      {"2.35", "22"}, {"1.47", "24"}, {"1.05", "21"}, {"0.62", "21"}};
  for (int i = 0; i < 4; ++i) {
    window.Type(txtL(i + 1), cuts[i].first);
    window.Type(txtN(i + 1), cuts[i].second);
  }
  for (const bool method_b : {false, true}) {
    SCOPED_TRACE(method_b ? "Method B" : "Method A");
    Find(method_b, true);
    ASSERT_TRUE(State.LastFind.has_value());
    const SolvedFind& found = *State.LastFind;
    EXPECT_EQ(found.plan.method, method_b ? Method::B : Method::A);
    EXPECT_TRUE(found.plan.advanced);
    std::vector<std::int32_t> cut(found.problem.cuts.size(), 0);
    for (const PlanStep& step : found.plan.steps) {
      // Rows count from 1. Row 0 or a row past the stock table stops the test before the sums are
      // made.
      ASSERT_GE(step.standard_row, 1);
      ASSERT_LE(step.standard_row, static_cast<int>(found.problem.stock.size()));
      // A step stands for several equal bars, so its pieces count once per bar. The totals must
      // match the quantities exactly, with no surplus pieces.
      for (std::size_t i = 0; i < cut.size(); ++i) cut[i] += step.bars * step.pieces[i];
    }
    for (std::size_t i = 0; i < cut.size(); ++i) {
      EXPECT_EQ(cut[i], found.problem.cuts[i].Quantity) << "cutting row " << i + 1;
    }
  }

  // A copy, not a reference: a reference to LastFind would compare equal to itself after the next
  // Find. It holds the Method B result, so a Method A run that was wrongly accepted would show up.
  const SolvedFind before = *State.LastFind;
  window.Type(txtN(1), "-3");
  Find(false, false);
  ASSERT_TRUE(State.LastFind.has_value());
  EXPECT_EQ(*State.LastFind, before);
}

// The problem carries the saw cut the Find used, and every step fits its bar with its cuts.
TEST_F(SolvedFindCaptureTest, SawCutOfTheFindIsKeptWithTheProblem) {
  window.Type(txtSL(1), "6");
  window.Type(txtSP(1), "20");
  window.Type(txtL(1), "4.3");
  window.Type(txtN(1), "11");
  window.Type(txtL(2), "1.65");
  window.Type(txtN(2), "11");
  State.SawCut = 0.3f;
  Find(false, false);

  ASSERT_TRUE(State.LastFind.has_value());
  const SolvedFind& found = *State.LastFind;
  // With the 0.3 cut, three 1.65 leave 6 - 4.95 = 1.05, so the offcut does not deduct the saw
  // cuts. The bars are 11 + 3 + 1 = 15, and 81.87 is 11 x 5.67 + 3 x 3.50 + 9.00, again rounded
  // per bar.
  EXPECT_EQ(found.problem, (Problem{{{6, 20}}, {{4.3f, 11}, {1.65f, 11}}, 0.3f}));
  // 4.3 and 1.65 need 6.25 with the cut between them: one 4.3 per bar, three 1.65 per bar.
  const Plan expected{Method::A,
                      false,
                      true,
                      {{1, 11, {1, 0}, 1.7f}, {1, 3, {0, 3}, 1.05f}, {1, 1, {0, 2}, 2.7f}},
                      {300, 90, 24.55, 27.28, 81.87, 27.29},
                      ""};
  EXPECT_EQ(found.plan, expected);
}

// Each step's pieces and offcut make up the bar of its own row, also when the Advanced search
// kept a better order of the rows and the report sorted them afterwards.
TEST_F(SolvedFindCaptureTest, EveryStepFillsTheBarOfItsRowAfterABetterOrder) {
  const std::vector<std::pair<const char*, const char*>> stock = {{"10", ""}, {"5", ""}, {"8", ""}};
  for (int k = 0; k < 3; ++k) {
    window.Type(txtSL(k + 1), stock[k].first);
    window.Type(txtSP(k + 1), stock[k].second);
  }
  const std::vector<std::pair<const char*, const char*>> cuts = {
      {"2", "5"}, {"1.5", "8"}, {"4.3", "7"}};
  for (int i = 0; i < 3; ++i) {
    window.Type(txtL(i + 1), cuts[i].first);
    window.Type(txtN(i + 1), cuts[i].second);
  }
  Find(true, true);
  // Guards the premise: without this status text no better order was kept, and the checks below
  // would pass without exercising that case.
  ASSERT_EQ(window.Get(txtLong).text, " Found a Better Solution !.");
  ASSERT_TRUE(State.LastFind.has_value());
  const SolvedFind& found = *State.LastFind;
  for (const PlanStep& step : found.plan.steps) {
    double used = step.waste;
    for (std::size_t i = 0; i < step.pieces.size(); ++i) {
      used += step.pieces[i] * static_cast<double>(found.problem.cuts[i].Length);
    }
    const float bar = found.problem.stock[static_cast<std::size_t>(step.standard_row - 1)].Length;
    // The lengths are floats, and 4.3 has no exact binary form, hence a tolerance instead of
    // equality.
    EXPECT_NEAR(used, bar, 0.001) << "step of row " << step.standard_row;
  }
}

}  // namespace
}  // namespace tresvane
