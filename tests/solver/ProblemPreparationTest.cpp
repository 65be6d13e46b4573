/*
 * These tests drive the preparation steps that run before a solve: counting entries and choosing a
 * method, writing the standard rows to the window, and clearing an earlier solution. The code
 * under test works on the global State and on the connected window and platform, so each test
 * fills State, makes one call and then compares State and the event log of the fake window. SetUp
 * has to come first, because it resets State and connects this fixture's fakes. The log is
 * compared in order, so an additional, missing or reordered window call fails a test even when the
 * final texts agree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakePorts.h"
#include "model/State.h"
#include "solver/ProblemPreparation.h"

namespace tresvane {
namespace {

using testing::FakePlatform;
using testing::FakeWindow;
using Events = std::vector<std::string>;

class ProblemPreparationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    State = ProblemState{};
    ConnectPorts(window, platform);
  }

  // Both lists fill the table from row 1, and they may differ in length. A row that a list doesn't
  // reach keeps its present value, which is why a test that reuses State resets it first. A 0
  // inside a list makes a gap between filled rows.
  void SetStandards(const std::vector<float>& lengths, const std::vector<float>& prices) {
    for (std::size_t i = 0; i < lengths.size(); ++i) {
      State.StandardLengths(static_cast<int>(i) + 1).Length = lengths[i];
    }
    for (std::size_t i = 0; i < prices.size(); ++i) {
      State.StandardLengths(static_cast<int>(i) + 1).Price = prices[i];
    }
  }

  // The quantity follows from the length: 1 for a positive length, otherwise 0. A 0 in the list
  // therefore gives a wholly empty row, not a row with pieces but no length.
  void SetCuttingLengths(const std::vector<float>& lengths) {
    for (std::size_t i = 0; i < lengths.size(); ++i) {
      auto& row = State.CuttingLengths(static_cast<int>(i) + 1);
      row.Length = lengths[i];
      row.Quantity = lengths[i] > 0 ? 1 : 0;
    }
  }

  FakeWindow window;
  FakePlatform platform;
};

// Gathers the results of CountEntries in one comparable value, so that a failing case prints all
// seven fields together through the operator below. The table of cases fills it by position, so a
// change in field order changes the meaning of every case.
struct Counted {
  int standard = 0;
  int priced = 0;
  int cutting = 0;
  bool any_standard = false;
  bool all_priced = false;
  bool method_a = false;
  bool method_b = false;
  friend bool operator==(const Counted&, const Counted&) = default;
};

std::ostream& operator<<(std::ostream& out, const Counted& c) {
  return out << "{standard " << c.standard << ", priced " << c.priced << ", cutting " << c.cutting
             << ", any " << c.any_standard << ", all priced " << c.all_priced << ", A "
             << c.method_a << ", B " << c.method_b << "}";
}

Counted CountedNow() {
  return {State.StandardCount, State.PriceCount, State.CuttingCount, State.AnyStandard,
          State.AllPriced,     State.UseMethodA, State.UseMethodB};
}

TEST_F(ProblemPreparationTest, CountEntriesCountsAndDecidesTheMethod) {
  struct Case {
    std::string name;
    std::vector<float> lengths;
    std::vector<float> prices;
    std::vector<float> cuttings;
    bool option_a;
    bool option_b;
    Counted counted;
    Events events;  // what the window sees
    bool option_b_after;
  };
  const Events to_b = {"SetChecked Option2 on"};
  // The gap case shows that the counts follow different rules. Lengths 6000, 0, 4000 give a
  // standard count of 1, since counting stops at the gap, while prices 15, 0, 10 give 2, since the
  // price after the gap still counts. Method A runs only when it is chosen and every counted
  // length has a price, so three lengths with two prices fall back to B.
  const std::vector<Case> cases = {
      {"A chosen, two of three priced: B runs and the window shows it",
       {6000, 5000, 4000},
       {15, 0, 10},
       {2.5f, 1},
       true,
       false,
       {3, 2, 2, true, false, false, true},
       to_b,
       true},
      {"A chosen, every length priced: A runs",
       {6000, 5000, 4000},
       {15, 12, 10},
       {2.5f},
       true,
       false,
       {3, 3, 1, true, true, true, false},
       {},
       false},
      {"B chosen with every price: B runs",
       {6000, 5000},
       {15, 12},
       {2.5f},
       false,
       true,
       {2, 2, 1, true, true, false, true},
       to_b,
       true},
      {"B chosen without prices",
       {6000},
       {},
       {2.5f},
       false,
       true,
       {1, 0, 1, true, false, false, true},
       to_b,
       true},
      {"no standard length: B and nothing priced",
       {},
       {},
       {2.5f},
       true,
       false,
       {0, 0, 1, false, false, false, true},
       to_b,
       true},
      {"no standard length with B chosen",
       {},
       {},
       {},
       false,
       true,
       {0, 0, 0, false, false, false, true},
       to_b,
       true},
      {"counting stops at the first empty row",
       {6000, 0, 4000},
       {15, 0, 10},
       {3, 0, 2},
       true,
       false,
       {1, 2, 1, true, false, false, true},
       to_b,
       true},
      {"neither option set: B",
       {6000},
       {15},
       {2.5f},
       false,
       false,
       {1, 1, 1, true, true, false, true},
       to_b,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One fixture instance serves all cases, so State has to be reset by hand here. The window is
    // then replaced by assignment, which keeps the same object at the same address, the one that
    // was connected.
    SetUp();
    window = FakeWindow{};
    SetStandards(c.lengths, c.prices);
    SetCuttingLengths(c.cuttings);
    window.SetChecked(Option1, c.option_a);
    window.SetChecked(Option2, c.option_b);
    // Choosing the options above is part of the setup. Clearing the log afterwards leaves only
    // what CountEntries itself does to the window.
    window.events.clear();

    CountEntries();

    EXPECT_EQ(CountedNow(), c.counted);
    // The chosen flags keep what the user picked even when the method that runs is the other one.
    EXPECT_EQ(State.MethodAChosen, c.option_a);
    EXPECT_EQ(State.MethodBChosen, c.option_b);
    EXPECT_EQ(window.events, c.events);
    EXPECT_EQ(window.IsChecked(Option2), c.option_b_after);
    // Exactly one method may be in use, whatever the options say.
    EXPECT_NE(State.UseMethodA, State.UseMethodB);
  }
}

TEST_F(ProblemPreparationTest, ShowStandardLengthsEmptiesMethodAColumnAndWritesRows) {
  SetStandards({6000, 2.5f, 99999.9f, 0.5f}, {15, 0, 0.25f, 1234.56f});
  State.UseMethodA = true;
  // Rows 5 and 6 have no standard length, so old text there must be overwritten with an empty
  // string.
  window.Type(txtSL(5), "stale");
  window.Type(txtSP(6), "stale");

  ShowStandardLengths();

  Events expected;
  const std::vector<std::string> lengths = {"6000", "2.5", "99999.9", "0.5", "", ""};
  const std::vector<std::string> prices = {"15", "", "0.25", "1234.56", "", ""};
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    const std::string n = std::to_string(k);
    // In each row the Method A column is emptied and repainted before length and price are
    // written. A price of 0, as in row 2, shows as an empty text and not as "0".
    expected.push_back("SetText txtMon(" + n + ") ''");
    expected.push_back("Repaint txtMon(" + n + ")");
    expected.push_back("SetText txtSL(" + n + ") '" + lengths[k - 1] + "'");
    expected.push_back("SetText txtSP(" + n + ") '" + prices[k - 1] + "'");
  }
  EXPECT_EQ(window.events, expected);
}

TEST_F(ProblemPreparationTest, ShowStandardLengthsUnderMethodBLeavesMethodAColumn) {
  SetStandards({4000}, {});
  State.UseMethodB = true;
  window.Type(txtMon(1), "      3");
  window.Type(txtMat(1), "      5");

  ShowStandardLengths();

  EXPECT_EQ(window.Text(txtMon(1)), "      3");
  EXPECT_EQ(window.Text(txtMat(1)), "");
  ASSERT_GE(window.events.size(), 4u);
  // Only the four events of row 1 are compared. The size assertion before this keeps the iterator
  // range within the log.
  EXPECT_EQ(Events(window.events.begin(), window.events.begin() + 4),
            (Events{"SetText txtMat(1) ''", "Repaint txtMat(1)", "SetText txtSL(1) '4000'",
                    "SetText txtSP(1) ''"}));
  for (const std::string& event : window.events) EXPECT_EQ(event.find("txtMon"), std::string::npos);
}

TEST_F(ProblemPreparationTest, ResetSolutionClearsOnlyTheSolution) {
  // Rows 3 to 5 are empty and row 6 is filled, so a reset that stopped at the first empty row
  // would fail here.
  SetStandards({6000, 5000, 0, 0, 0, 3000}, {15, 12, 0, 0, 0, 9});
  for (auto& row : State.StandardLengths) {
    row.BarsA = 3;
    row.BarsB = 4;
    row.BarsToBuy = 5;
  }
  // The work rows start with values that match no standard. After the reset they must mirror
  // length and price of the same slot, so slot 3 goes from 7 and 7 to zero.
  State.WorkStandards(1) = {1, 1};
  State.WorkStandards(3) = {7, 7};
  State.TotalsA = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  State.TotalsB = {9, 8, 7, 6, 5, 4, 3, 2, 1};
  State.WastedBars = 6;
  State.MaxLineColumns = 3;
  State.LineColumns = 2;
  State.TotalPieces = 40;
  State.RemainingPieces = 7;
  State.PercentDone = 82.5f;
  State.StandardCount = 3;
  State.UseMethodA = true;
  SetCuttingLengths({3, 2});
  const auto cuttings = State.CuttingLengths;

  ResetSolution();

  RowTable<StandardLength, MaxStandardLengths> standards;
  standards(1) = {6000, 15, 0, 0, 0};
  standards(2) = {5000, 12, 0, 0, 0};
  standards(6) = {3000, 9, 0, 0, 0};
  RowTable<WorkStandard, MaxStandardLengths> work;
  work(1) = {6000, 15};
  work(2) = {5000, 12};
  work(6) = {3000, 9};
  EXPECT_EQ(State.StandardLengths, standards);
  EXPECT_EQ(State.WorkStandards, work);
  EXPECT_EQ(State.TotalsA, SolutionTotals{});
  EXPECT_EQ(State.TotalsB, SolutionTotals{});
  EXPECT_EQ(State.WastedBars, 0);
  EXPECT_EQ(State.MaxLineColumns, 0);
  // Not part of the solution: the counters of the pass, the counts and the cutting rows.
  EXPECT_EQ(State.LineColumns, 2);
  EXPECT_EQ(State.TotalPieces, 40);
  EXPECT_EQ(State.RemainingPieces, 7);
  EXPECT_EQ(State.PercentDone, 82.5f);
  EXPECT_EQ(State.StandardCount, 3);
  EXPECT_TRUE(State.UseMethodA);
  EXPECT_EQ(State.CuttingLengths, cuttings);
  // The reset touches State alone; the window is left as it is.
  EXPECT_TRUE(window.events.empty());
}

}  // namespace
}  // namespace tresvane
