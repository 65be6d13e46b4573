/*
 * Runs the greedy cutting solve on small hand-made problems and on seeded random ones, and checks
 * the choice of each step, the running totals and the piece counts. Problem and result both live
 * in the global State: Prepare replaces it whole, ChooseNextPattern writes the slots' patterns,
 * rankings and selection, and ApplySelection books that selection. Results are copied out into
 * Step, SlotRecord and ChoiceRecord before the next choice overwrites them, and these records are
 * compared exactly, floats included. Random problems run twice from one saved State, first through
 * the reference enumeration and then through the search, so that both start alike.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "ReferenceEnumeration.h"
#include "model/State.h"
#include "solver/PatternSearch.h"

namespace tresvane {

// Found by argument lookup, so a failed comparison of totals names every field.
static std::ostream& operator<<(std::ostream& out, const SolutionTotals& t) {
  return out << "{step material " << t.StepMaterialWaste << ", material " << t.MaterialWaste
             << ", bought " << t.LengthBought << ", cost " << t.Cost << ", bar money "
             << t.BarMoneyWaste << ", step money " << t.StepMoneyWaste << ", money " << t.MoneyWaste
             << ", money % " << t.MoneyWastePercent << ", material % " << t.MaterialWastePercent
             << "}";
}

namespace {

// The defaults let a case write {10} for a bar without a price; Prepare counts a price only when
// it is above zero.
struct Standard {
  float length = 0;
  float price = 0;
};

struct Cut {
  float length = 0;
  std::int32_t quantity = 0;
};

// One step of a solve as the report sees it.
struct Step {
  // Row counts from 1, as State's slots do, while pieces is indexed from 0. Waste and pieces are
  // per bar: {1, 1, 2, {3}} means two bars of row 1, each cut into three pieces of the longest
  // length with 1 left over.
  int row = 0;
  float waste = 0;
  std::int32_t bars = 0;
  std::array<std::int32_t, MaxCuttingLengths> pieces{};
  friend bool operator==(const Step&, const Step&) = default;
};

std::ostream& operator<<(std::ostream& out, const Step& s) {
  // Nine significant digits tell any two floats apart, so values that fail the exact comparison by
  // a single bit also print differently. The setting stays on the stream afterwards.
  out.precision(9);
  out << "{row " << s.row << ", waste " << s.waste << ", bars " << s.bars << ", pieces";
  for (int n : s.pieces) out << " " << n;
  return out << "}";
}

// What the pattern search leaves for one slot.
struct SlotRecord {
  std::array<std::int32_t, MaxCuttingLengths> pieces{};
  std::int32_t bars = 0;
  float waste = 0;
  // The row number stored inside the ranking entry itself. Comparing it catches an entry that was
  // written for another slot.
  float waste_row = 0;
  float cost_rate = 0;
  float cost_row = 0;
  friend bool operator==(const SlotRecord&, const SlotRecord&) = default;
};

std::ostream& operator<<(std::ostream& out, const SlotRecord& r) {
  out.precision(9);
  out << "{pieces";
  for (int n : r.pieces) out << " " << n;
  return out << ", bars " << r.bars << ", waste " << r.waste << " (" << r.waste_row
             << "), cost rate " << r.cost_rate << " (" << r.cost_row << ")}";
}

// Pieces and bars come from the slot's pattern, waste and cost rate from a ranking entry. The two
// are addressed separately, so the caller must pass numbers that belong together.
SlotRecord RecordOf(int slot, int ranking_entry) {
  SlotRecord r;
  for (int i = 1; i <= MaxCuttingLengths; ++i) r.pieces[i - 1] = State.BestPatterns(slot).Pieces(i);
  r.bars = State.BestPatterns(slot).Bars;
  r.waste = State.WasteRanking(ranking_entry).Waste;
  r.waste_row = State.WasteRanking(ranking_entry).Row;
  r.cost_rate = State.CostRanking(ranking_entry).CostRate;
  r.cost_row = State.CostRanking(ranking_entry).Row;
  return r;
}

// Everything a step's choice writes: the six slots' records in ranking order, the selection and
// the values normalised on the way.
struct ChoiceRecord {
  std::array<SlotRecord, MaxStandardLengths> slots{};
  Step selection;
  std::array<float, 2 * MaxStandardLengths + MaxCuttingLengths> normalised{};
  friend bool operator==(const ChoiceRecord&, const ChoiceRecord&) = default;
};

std::ostream& operator<<(std::ostream& out, const ChoiceRecord& c) {
  for (const SlotRecord& s : c.slots) out << s << "\n";
  out << "selection " << c.selection << "\nnormalised";
  for (float v : c.normalised) out << " " << v;
  return out;
}

// Follows the selection to its row and reads the pieces from that row's pattern. It must therefore
// run before another search overwrites the pattern.
Step SelectedStep() {
  Step s;
  s.row = static_cast<int>(State.Selection.Row);
  s.waste = State.Selection.Waste;
  s.bars = State.Selection.Bars;
  for (int i = 1; i <= MaxCuttingLengths; ++i)
    s.pieces[i - 1] = State.BestPatterns(s.row).Pieces(i);
  return s;
}

ChoiceRecord RecordChoice() {
  ChoiceRecord c;
  for (int k = 1; k <= MaxStandardLengths; ++k) c.slots[k - 1] = RecordOf(k, k);
  c.selection = SelectedStep();
  std::size_t n = 0;
  // The order is fixed: length and price of each work standard, then the cutting lengths. The
  // search rounds these in place, so a value left unrounded fails the comparison even where the
  // chosen pattern is right.
  for (const WorkStandard& w : State.WorkStandards) {
    c.normalised[n++] = w.Length;
    c.normalised[n++] = w.Price;
  }
  for (const CuttingLength& l : State.CuttingLengths) c.normalised[n++] = l.Length;
  return c;
}

// A problem as the preparation of a solve leaves it: rows longest first, counts, the method,
// WorkStandards copied from the standard rows, TotalPieces and RemainingPieces set.
void Prepare(const std::vector<Standard>& standards, const std::vector<Cut>& cuts, bool method_a) {
  // Clears tallies, totals and rankings of the previous case. It also discards any saw cut, so a
  // test that wants one must set State.SawCut after this call.
  State = ProblemState{};
  for (std::size_t k = 0; k < standards.size(); ++k) {
    StandardLength& row = State.StandardLengths(static_cast<int>(k) + 1);
    row.Length = standards[k].length;
    row.Price = standards[k].price;
  }
  // Runs over every slot, so rows the case does not fill count as neither standard nor priced.
  // Bars {10} and {6, 5} give StandardCount 2 and PriceCount 1, hence AllPriced is false; the
  // method is still whatever the caller asks for.
  for (const StandardLength& row : State.StandardLengths) {
    if (row.Length > 0) ++State.StandardCount;
    if (row.Price > 0) ++State.PriceCount;
  }
  State.AnyStandard = State.StandardCount > 0;
  State.AllPriced = State.AnyStandard && State.PriceCount == State.StandardCount;
  State.UseMethodA = method_a;
  State.UseMethodB = !method_a;
  // Nothing is sorted here: the sorted fields simply copy the order given. Callers that need rows
  // longest first must list them that way.
  for (std::size_t i = 0; i < cuts.size(); ++i) {
    CuttingLength& row = State.CuttingLengths(static_cast<int>(i) + 1);
    row.Length = row.SortedLength = cuts[i].length;
    row.Quantity = row.SortedQuantity = cuts[i].quantity;
    if (cuts[i].length > 0) ++State.CuttingCount;
    State.TotalPieces += cuts[i].quantity;
  }
  // Needs the standard rows filled above. Unused slots are copied too, with their empty values.
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    State.WorkStandards(k) = {State.StandardLengths(k).Length, State.StandardLengths(k).Price};
  }
  State.RemainingPieces = State.TotalPieces;
}

// The steps of a greedy solve, as the solve loop runs them.
std::vector<Step> Solve() {
  std::vector<Step> steps;
  // The limit on steps ends a solve that stops using up pieces, so that it shows as a failed
  // expectation instead of a test that hangs.
  while (State.RemainingPieces > 0 && steps.size() < 10000) {
    ChooseNextPattern();
    if (!SelectionHasPattern()) break;
    // Recorded before the selection is applied, so the step shows the choice exactly as the search
    // left it.
    steps.push_back(SelectedStep());
    ApplySelection();
  }
  return steps;
}

TEST(PatternSearchTest, GreedySolvesTakeTheirExpectedSteps) {
  struct Case {
    std::string name;
    std::vector<Standard> standards;
    std::vector<Cut> cuts;
    bool method_a;
    std::vector<Step> steps;
  };
  // In the first case two pieces of 5 would fill the bar, but the first row still needed must
  // appear, so the 6 is cut alone and leaves 4. In the tie, {2, 0} and {1, 2} both leave 0 and the
  // first wins; 4 / 2 gives two bars. For bars at 60 and 36, method B sees two offcuts of 0 and
  // takes slot 1, while method A compares 60 / 6 = 10 with 36 / 4 = 9 and takes slot 2.
  const std::vector<Case> cases = {
      {"the longest needed piece comes first",
       {{10}},
       {{6, 1}, {5, 2}},
       false,
       {{1, 4, 1, {1, 0}}, {1, 0, 1, {0, 2}}}},
      {"a tie goes to more pieces of the longest length",
       {{10}},
       {{5, 4}, {2.5f, 4}},
       false,
       {{1, 0, 2, {2, 0}}, {1, 0, 1, {0, 4}}}},
      {"bars as far as the quantity allows",
       {{10}},
       {{3, 7}},
       false,
       {{1, 1, 2, {3}}, {1, 7, 1, {1}}}},
      {"the quantity bounds the count", {{10}}, {{3, 2}}, false, {{1, 4, 1, {2}}}},
      {"method B breaks an offcut tie by the earlier slot",
       {{6, 60}, {4, 36}},
       {{2, 12}},
       false,
       {{1, 0, 4, {3}}}},
      {"method A takes the least price per used length",
       {{6, 60}, {4, 36}},
       {{2, 12}},
       true,
       {{2, 0, 6, {2}}}},
      {"method A takes the offcut of its own slot",
       {{6, 40}, {5, 60}},
       {{2.5f, 4}},
       true,
       {{1, 1, 2, {2}}}},
      {"two decimals without rounding noise", {{5.85f}}, {{2.35f, 2}}, false, {{1, 1.15f, 1, {2}}}},
      {"a bar of 16.2 holds two pieces of 8.1", {{16.2f}}, {{8.1f, 2}}, false, {{1, 0, 1, {2}}}},
      {"a piece as long as the bar", {{6}}, {{6, 3}}, false, {{1, 0, 3, {1}}}},
      {"a slot the piece does not fit is passed over",
       {{10}, {4}},
       {{6, 1}},
       false,
       {{1, 4, 1, {1}}}},
      {"the same under method A", {{10, 50}, {4, 1}}, {{6, 1}}, true, {{1, 4, 1, {1}}}},
      {"method A passes over a slot without a price",
       {{10}, {6, 5}},
       {{3, 2}},
       true,
       {{2, 0, 1, {2}}}},
      {"no piece left after zero quantities", {{10}}, {{6, 0}, {3, 3}}, false, {{1, 1, 1, {0, 3}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(c.standards, c.cuts, c.method_a);
    EXPECT_EQ(Solve(), c.steps);
    // Each case is built to use up its pieces, so a solve that breaks off early fails here as well
    // as in its steps.
    EXPECT_EQ(State.RemainingPieces, 0);
    EXPECT_EQ(State.PercentDone, 100);
    for (const CuttingLength& row : State.CuttingLengths) EXPECT_EQ(row.Quantity, 0);
    // The tally of every row holds the bars of its steps.
    std::array<float, MaxStandardLengths> tally{};
    // Seven pieces of 3 from bars of 10 take two bars and then one, so row 1 must show 3. The
    // tally of the method not in use must stay 0.
    for (const Step& s : c.steps) tally[s.row - 1] += s.bars;
    for (int k = 1; k <= MaxStandardLengths; ++k) {
      const StandardLength& row = State.StandardLengths(k);
      EXPECT_EQ(c.method_a ? row.BarsA : row.BarsB, tally[k - 1]) << "row " << k;
      EXPECT_EQ(c.method_a ? row.BarsB : row.BarsA, 0) << "row " << k;
    }
  }
}

// The pieces and the cuts between them fit the bar; the cuts count as waste.
TEST(PatternSearchTest, GreedySolvesLeaveRoomForTheSawCut) {
  struct Case {
    std::string name;
    std::vector<Standard> standards;
    std::vector<Cut> cuts;
    float saw_cut;
    bool method_a;
    std::vector<Step> steps;
  };
  // Three pieces of 3 need two cuts: 9 + 2 x 0.5 = 10 just fits, 9 + 2 x 0.51 = 10.02 does not. In
  // the tie, {2, 0} takes 8 + 1 and {1, 2} takes 8 + 2; both leave 2 outside the pieces, so the
  // longer pieces win. Under method A, slot 1 holds two pieces at 60 / 4 = 15 and slot 2 only one
  // at 36 / 2 = 18.
  const std::vector<Case> cases = {
      {"a bar of 6 holds two pieces of 3 without a cut",
       {{6}},
       {{3, 2}},
       0,
       false,
       {{1, 0, 1, {2}}}},
      {"a cut turns the exact fill into two bars", {{6}}, {{3, 2}}, 0.01f, false, {{1, 3, 2, {1}}}},
      {"10 holds three of 3 with cuts of 0.5: the last piece ends at the bar's end",
       {{10}},
       {{3, 4}},
       0.5f,
       false,
       {{1, 1, 1, {3}}, {1, 7, 1, {1}}}},
      {"cuts of 0.51 leave room for two",
       {{10}},
       {{3, 3}},
       0.51f,
       false,
       {{1, 4, 1, {2}}, {1, 7, 1, {1}}}},
      {"a tie under a cut goes to more pieces of the longest length",
       {{10}},
       {{4, 6}, {2, 6}},
       1,
       false,
       {{1, 2, 3, {2, 0}}, {1, 4, 2, {0, 3}}}},
      {"method A prices the length in pieces, not the cuts",
       {{6, 60}, {4, 36}},
       {{2, 12}},
       0.5f,
       true,
       {{1, 2, 6, {2}}}},
      {"a cut as wide as the rest of the bar",
       {{10}},
       {{4, 2}, {1, 1}},
       2,
       false,
       {{1, 2, 1, {2, 0}}, {1, 9, 1, {0, 1}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(c.standards, c.cuts, c.method_a);
    // Has to follow Prepare, which replaces the whole State.
    State.SawCut = c.saw_cut;
    EXPECT_EQ(Solve(), c.steps);
    EXPECT_EQ(State.RemainingPieces, 0);
    // What was bought and is not in pieces is the waste, cuts included.
    double pieces = 0;
    for (const Cut& cut : c.cuts) pieces += static_cast<double>(cut.length) * cut.quantity;
    const SolutionTotals& t = c.method_a ? State.TotalsA : State.TotalsB;
    // With cuts of 0.5, four pieces of 3 take two bars of 10: 20 bought less 12 in pieces is 8,
    // the sum of the step wastes 1 and 7.
    EXPECT_NEAR(t.MaterialWaste, t.LengthBought - pieces, 1e-6);
  }
}

TEST(PatternSearchTest, TotalsAreRoundedAfterEveryUpdate) {
  struct Case {
    std::string name;
    std::vector<Standard> standards;
    std::vector<Cut> cuts;
    bool method_a;
    SolutionTotals a;
    SolutionTotals b;
  };
  // The step and bar values are those of the last step, the others add up. With prices, the first
  // step wastes 1 x 7 / 10 = 0.7 on each of two bars and the second 4.9, together 6.3, which is 30
  // % of the 21 paid. In the rounding case the money percentage is taken from the rounded 6.66, so
  // 6.66 / 20 gives 33.3, while 2 / 6 of material gives 33.33.
  const std::vector<Case> cases = {
      // Two steps: two bars with offcut 1, then one with offcut 7.
      {"method B with prices",
       {{10, 7}},
       {{3, 7}},
       false,
       {},
       {7, 9, 30, 21, 4.9, 4.9, 6.3, 30, 30}},
      {"method B without prices", {{10}}, {{3, 7}}, false, {}, {7, 9, 30, 0, 0, 0, 0, 0, 30}},
      {"method A", {{10, 7}}, {{3, 7}}, true, {7, 9, 30, 21, 4.9, 4.9, 6.3, 30, 30}, {}},
      // 1 x 10 / 3 = 3.33 per bar before it is multiplied: 6.66, not 6.67.
      {"rounded money waste per bar",
       {{3, 10}},
       {{2, 2}},
       false,
       {},
       {2, 2, 6, 20, 3.33, 6.66, 6.66, 33.3, 33.33}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(c.standards, c.cuts, c.method_a);
    Solve();
    // The method that did not run must keep its untouched totals.
    EXPECT_EQ(State.TotalsA, c.a);
    EXPECT_EQ(State.TotalsB, c.b);
  }
}

TEST(PatternSearchTest, FindBestPatternWritesItsSlotAndNormalisesItsValues) {
  // The first length starts one float below 2.35, so only a search that rounds to hundredths can
  // give the exact values expected below. The 8.1 is longer than the bar of slot 2 and must get no
  // pieces.
  Prepare({{1, 0}, {5.85f, 12.34f}}, {{std::nextafter(2.35f, 0.0f), 5}, {8.1f, 1}}, true);
  // Lowered after Prepare, so that the current quantity differs from the sorted one. Two pieces
  // fit a bar: the current 2 gives one bar, the original 5 would give two.
  State.CuttingLengths(1).Quantity = 2;
  StandardLength& slot = State.StandardLengths(2);
  // The search gets local copies, so whatever it writes back to its arguments can be checked on
  // them.
  float length = slot.Length;
  float price = slot.Price;
  FindBestPattern(length, price, State.CuttingLengths, 2);

  // 585 - 2 x 235 = 115 hundredths, at 1234 / 470 per hundredth used.
  EXPECT_EQ(RecordOf(2, 2), (SlotRecord{{2, 0}, 1, 1.15f, 2, 1234.0f / 470.0f, 2}));
  EXPECT_EQ(State.PatternRow, 2);
  EXPECT_EQ(length, 5.85f);
  EXPECT_EQ(price, 12.34f);
  EXPECT_EQ(State.CuttingLengths(1).Length, 2.35f);  // one bit below before, normalised now
  EXPECT_EQ(State.CuttingLengths(2).Length, 8.1f);
  EXPECT_EQ(RecordOf(1, 1), SlotRecord{});  // other slots untouched
}

// Bars whose enumeration would visit some 10^15 vectors get the enumeration's pattern at once.
TEST(PatternSearchTest, LongBarsOfShortPiecesGetTheEnumeratedPattern) {
  struct Case {
    std::string name;
    std::vector<Cut> cuts;
    SlotRecord expected;
  };
  // 4166 x 12 + 6 = 49998 leaves 2, and 99999 / 4166 allows 24 bars. Two pieces of 3 instead of
  // the 6 would leave the same, but the tie goes to the longer row. In the second case ten pieces
  // of 0.07 lower the 2 to 1.3 and use up their quantity in one bar. Method B leaves the cost rate
  // and its row at 0.
  const std::vector<Case> cases = {
      {"lengths 12, 9, 6, 3",
       {{12, 99999}, {9, 99999}, {6, 99999}, {3, 99999}},
       {{4166, 0, 1, 0}, 24, 2, 1, 0, 0}},
      {"lengths 12, 9, 6 and ten of 0.07",
       {{12, 99999}, {9, 99999}, {6, 99999}, {0.07f, 10}},
       {{4166, 0, 1, 10}, 1, 1.3f, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare({{50000}}, c.cuts, false);
    FindBestPattern(State.WorkStandards(1).Length, State.WorkStandards(1).Price,
                    State.CuttingLengths, 1);
    EXPECT_EQ(RecordOf(1, 1), c.expected);
  }
}

TEST(PatternSearchTest, SlotsWithoutAPatternGetTheEmptyValues) {
  Prepare({{10, 5}}, {{6, 2}}, true);
  ChooseNextPattern();
  for (int k = 2; k <= MaxStandardLengths; ++k) {
    SCOPED_TRACE(k);
    const float row = static_cast<float>(k);
    // An empty slot still carries its own row number in both rankings, with marks that rank it
    // behind ordinary offcuts and rates.
    EXPECT_EQ(RecordOf(k, k), (SlotRecord{{}, 0, 99998, row, 99999, row}));
  }
  // The rate is written as a division of hundredths, 500 by 600, because the comparison is exact
  // and needs the same float.
  EXPECT_EQ(RecordOf(1, 1), (SlotRecord{{1}, 2, 4, 1, 500.0f / 600.0f, 1}));
  EXPECT_EQ(SelectedStep(), (Step{1, 4, 2, {1}}));
}

// Offcuts, cost rates and bar counts that reach the values which mark a slot without a pattern
// are still real: the solve must go on with them and end.
TEST(PatternSearchTest, ValuesAtTheEmptyMarksAreStillPatterns) {
  struct Case {
    std::string name;
    std::vector<Standard> standards;
    std::vector<Cut> cuts;
    bool method_a;
    std::vector<Step> steps;
  };
  // The offcut of 99998.9 exceeds the waste mark 99998, and 99999 / 0.5 = 199998 exceeds the cost
  // mark 99999. In the last case 99999 x 0.01 = 999.99 goes into one bar, leaving 98999.91. A
  // solve that took such values to mean an empty slot would stop with pieces remaining.
  const std::vector<Case> cases = {
      {"offcut of 99998.9", {{99999.9f}}, {{1, 1}}, false, {{1, 99998.9f, 1, {1}}}},
      {"offcut of 99998.9 under method A",
       {{99999.9f, 2}},
       {{1, 1}},
       true,
       {{1, 99998.9f, 1, {1}}}},
      {"cost rate of 199998", {{1, 99999}}, {{0.5f, 1}}, true, {{1, 0.5f, 1, {1}}}},
      {"99998 bars in one step", {{10, 5}}, {{6, 99998}}, false, {{1, 4, 99998, {1}}}},
      {"99998 bars under method A", {{10, 5}}, {{6, 99998}}, true, {{1, 4, 99998, {1}}}},
      {"a full quantity of 99999 pieces of 0.01",
       {{99999.9f}},
       {{0.01f, 99999}},
       false,
       {{1, 98999.91f, 1, {99999}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(c.standards, c.cuts, c.method_a);
    EXPECT_EQ(Solve(), c.steps);
    EXPECT_EQ(State.RemainingPieces, 0);
  }
}

TEST(PatternSearchTest, NoSlotWithAPatternCutsNothing) {
  struct Case {
    std::string name;
    std::vector<Standard> standards;
    std::vector<Cut> cuts;
    bool method_a;
  };
  // The last case has a bar long enough for the piece; it is the missing price alone that rules
  // the slot out under method A.
  const std::vector<Case> cases = {
      {"piece longer than every bar", {{4}, {3}}, {{6, 1}}, false},
      {"no standard length", {}, {{6, 1}}, false},
      {"method A without a price", {{10}}, {{6, 1}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(c.standards, c.cuts, c.method_a);
    ChooseNextPattern();
    EXPECT_FALSE(SelectionHasPattern());
    EXPECT_EQ(State.Selection.Bars, 0);
    // Applying an empty selection is done on purpose: it must change nothing. Since
    // RemainingPieces stays at 1, a solve loop has to stop on SelectionHasPattern and cannot wait
    // for the count to reach 0.
    ApplySelection();
    EXPECT_EQ(State.TotalsA, SolutionTotals{});
    EXPECT_EQ(State.TotalsB, SolutionTotals{});
    EXPECT_EQ(State.CuttingLengths(1).Quantity, 1);
    EXPECT_EQ(State.RemainingPieces, 1);
    EXPECT_EQ(State.PercentDone, 0);
  }
}

// Random problems inside the limits of entry validation, small enough for the reference.
class RandomProblems {
 public:
  // With a fixed seed a failing problem number leads to the same problem on every run, as long as
  // the standard library is the same; the distributions may differ between libraries.
  explicit RandomProblems(unsigned seed) : rng_(seed) {}

  // Lengths with two decimals from a few values, so that equal lengths occur; pieces may be
  // longer than some bars (fits_somewhere keeps them within the longest). With with_saw_cut a
  // saw cut of up to 5 (a third of them up to 0.1) is set.
  void MakeProblem(bool fits_somewhere, bool with_saw_cut = false) {
    // Three problems in four have one to three bars. The rest have up to six, or none at all,
    // which covers full and empty slots.
    const int standards = Uniform(0, 3) == 0 ? Uniform(0, 6) : Uniform(1, 3);
    std::vector<Standard> bars;
    for (int k = 0; k < standards; ++k) bars.push_back({Hundredths(100, 3000), Price()});
    SortLongestFirst(bars, [](const Standard& s) { return s.length; });
    // The front is the longest only because the bars were just sorted. Without bars, 30 is the top
    // of the range drawn below, so nothing is shortened.
    const float longest = bars.empty() ? 30 : bars.front().length;
    std::vector<Cut> cuts;
    const int rows = Uniform(0, MaxCuttingLengths);
    for (int i = 0; i < rows; ++i) {
      float l = Uniform(0, 4) == 0 && i > 0 ? cuts.back().length : Hundredths(100, 3000);
      // Shortening to the longest bar lets a whole solve use up every piece, while shorter bars
      // may still be too short for it.
      if (fits_somewhere && l > longest) l = longest;
      // Zero is a valid quantity here, so the search also meets rows it has to skip when it looks
      // for the first needed piece.
      cuts.push_back({l, Uniform(0, 10)});
    }
    // Prepare keeps the order it is given, so sorting happens here. Rows of equal length stay in
    // the order drawn, with their own quantities.
    SortLongestFirst(cuts, [](const Cut& c) { return c.length; });
    // This is also true for an empty list, hence the separate check for bars below. Method A is
    // drawn for half of the problems in which every bar has a price.
    const bool priced = std::all_of(bars.begin(), bars.end(), [](auto& s) { return s.price > 0; });
    Prepare(bars, cuts, priced && !bars.empty() && Uniform(0, 1) == 0);
    if (with_saw_cut)
      State.SawCut = static_cast<float>(Uniform(1, Uniform(0, 2) == 0 ? 10 : 500) / 100.0);
  }

 private:
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

  float Hundredths(int low, int high) {
    // A third of the lengths come from this pool. Values such as 250, 500 and 1000 add up to one
    // another, which makes exact fills and ties frequent.
    static constexpr std::array<int, 6> kPool = {250, 500, 600, 1000, 235, 585};
    const int n =
        Uniform(0, 2) == 0 ? kPool[static_cast<std::size_t>(Uniform(0, 5))] : Uniform(low, high);
    // Dividing as double and narrowing once gives the float of the two-decimal value, such as 2.35
    // for 235.
    return static_cast<float>(n / 100.0);
  }

  // About one price in six is zero, which leaves that problem to method B.
  float Price() { return Uniform(0, 5) == 0 ? 0.0f : static_cast<float>(Uniform(1, 9999) / 100.0); }

  template <typename T, typename Key>
  static void SortLongestFirst(std::vector<T>& rows, Key key) {
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const T& a, const T& b) { return key(a) > key(b); });
  }

  std::mt19937 rng_;
};

// Every slot's record, the rankings, the selection and the normalised values of one step.
TEST(PatternSearchTest, ChoicesMatchTheEnumerationOnRandomProblems) {
  RandomProblems problems(1234);
  for (int n = 0; n < 6000; ++n) {
    problems.MakeProblem(false);
    // Both searches write their results into State, so it is saved here and put back before the
    // second one; otherwise the second would start from lengths already rounded and patterns
    // already filled in.
    const ProblemState start = State;
    testing::ReferenceChooseNextPattern();
    const ChoiceRecord expected = RecordChoice();
    State = start;
    ChooseNextPattern();
    ASSERT_EQ(RecordChoice(), expected) << "problem " << n;
  }
}

TEST(PatternSearchTest, ChoicesMatchTheEnumerationUnderASawCut) {
  RandomProblems problems(5678);
  for (int n = 0; n < 6000; ++n) {
    problems.MakeProblem(false, true);
    const ProblemState start = State;
    testing::ReferenceChooseNextPattern();
    const ChoiceRecord expected = RecordChoice();
    State = start;
    ChooseNextPattern();
    // The saw cut is printed because the compared records do not contain it.
    ASSERT_EQ(RecordChoice(), expected) << "problem " << n << ", saw cut " << State.SawCut;
  }
}

// Whole solves, with or without a saw cut.
void ExpectGreedySolvesMatchTheEnumeration(unsigned seed, bool with_saw_cut) {
  RandomProblems problems(seed);
  for (int n = 0; n < 1500; ++n) {
    problems.MakeProblem(true, with_saw_cut);
    const ProblemState start = State;
    std::vector<ChoiceRecord> expected;
    while (State.RemainingPieces > 0) {
      testing::ReferenceChooseNextPattern();
      // The reference run stops on the bar count itself, so its end does not depend on
      // SelectionHasPattern, which the second loop puts to the test.
      if (State.Selection.Bars == 0) break;
      expected.push_back(RecordChoice());
      ApplySelection();
    }
    // Kept before State is reset, for the comparison of totals and remaining pieces at the end.
    const ProblemState reference_end = State;

    State = start;
    std::vector<ChoiceRecord> actual;
    while (State.RemainingPieces > 0) {
      ChooseNextPattern();
      if (!SelectionHasPattern()) break;
      actual.push_back(RecordChoice());
      ApplySelection();
    }
    // Comparing the whole lists also catches a solve with one step too many or too few. Both runs
    // share ApplySelection, so equal choices must then lead to equal totals.
    ASSERT_EQ(actual, expected) << "problem " << n;
    ASSERT_EQ(State.TotalsA, reference_end.TotalsA) << "problem " << n;
    ASSERT_EQ(State.TotalsB, reference_end.TotalsB) << "problem " << n;
    ASSERT_EQ(State.RemainingPieces, reference_end.RemainingPieces) << "problem " << n;
  }
}

TEST(PatternSearchTest, GreedySolvesMatchTheEnumerationOnRandomProblems) {
  ExpectGreedySolvesMatchTheEnumeration(4321, false);
}

TEST(PatternSearchTest, GreedySolvesMatchTheEnumerationUnderASawCut) {
  ExpectGreedySolvesMatchTheEnumeration(8765, true);
}

}  // namespace
}  // namespace tresvane
