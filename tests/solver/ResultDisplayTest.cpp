/*
 * These tests check what the display routines write to the window: totals, bar counts, progress
 * lines, the progress caption and the standard rows. Each test sets the global State directly,
 * without running a solve, calls one routine and compares the fake window's event log or its final
 * texts. The helpers at the top build the expected events, so a case reads as a list of fields and
 * texts in the order of writing. UseMethodA and UseMethodB decide which set of fields may be
 * touched, and many tests also plant figures that must not appear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakePorts.h"
#include "model/State.h"
#include "solver/ResultDisplay.h"

namespace tresvane {
namespace {

using testing::FakePlatform;
using testing::FakeWindow;
using Events = std::vector<std::string>;

// The count must not be negative, since the cast would turn it into an enormous size.
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// A field written and repainted at once.
Events Shown(Control field, const std::string& text) {
  return {"SetText " + ControlName(field) + " '" + text + "'", "Repaint " + ControlName(field)};
}

// Each end of the line is set and repainted separately, so moving a line gives four events and two
// repaints.
Events LineEnds(Control line, int x1, int x2) {
  const std::string name = ControlName(line);
  return {"SetLineX1 " + name + " " + std::to_string(x1), "Repaint " + name,
          "SetLineX2 " + name + " " + std::to_string(x2), "Repaint " + name};
}

Events Join(const std::vector<Events>& parts) {
  Events all;
  for (const Events& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// What one standard row shows: length, price and bars to buy.
struct ShownRow {
  std::string length, price, bars;
  friend bool operator==(const ShownRow&, const ShownRow&) = default;
  friend std::ostream& operator<<(std::ostream& out, const ShownRow& r) {
    return out << "{'" << r.length << "', '" << r.price << "', '" << r.bars << "'}";
  }
};

class ResultDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    State = ProblemState{};
    ConnectPorts(window, platform);
  }

  void SetStandards(const std::vector<StandardLength>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      State.StandardLengths(static_cast<int>(i) + 1) = rows[i];
    }
  }

  FakeWindow window;
  FakePlatform platform;
};

// The expected texts are aligned to the right: waste figures take 12 characters, percentages 6 and
// bar counts 8. A fraction has no leading zero, so 0.45 is ".45", and 12.3449 is rounded to
// "12.34".
TEST_F(ResultDisplayTest, ShowTotalsUnderMethodAWritesTotalsBarsAndLine) {
  State.UseMethodA = true;
  State.AllPriced = true;
  State.TotalsA.MoneyWaste = 3.5;
  State.TotalsA.MoneyWastePercent = 100;
  State.TotalsA.MaterialWaste = 0.45;
  State.TotalsA.MaterialWastePercent = 12.3449;
  State.TotalsA.Cost = 10374;
  State.TotalsB.Cost = 1;  // the other method's figures stay off the window
  State.Selection.Row = 2;
  State.StandardLengths(2).BarsA = 3;
  // The bar count of the other method is set as a decoy. Only the 3 of BarsA may reach the Method
  // A column.
  State.StandardLengths(2).BarsB = 9;
  State.PercentDone = 50;

  ShowTotals();

  EXPECT_EQ(window.events,
            Join({Shown(Text1(1), Blanks(9) + "3.5"), Shown(Text1(2), Blanks(3) + "100"),
                  Shown(Text2(1), Blanks(9) + ".45"), Shown(Text2(2), " 12.34"),
                  Shown(Text3, Blanks(11) + "10374"), Shown(txtMon(2), Blanks(7) + "3"),
                  LineEnds(Line1, 8310 - 540, 8310 + 540)}));
}

// Method B writes its fields in another order than Method A, with the cost before the material
// figures. Half of its reach of 1065 is 532.5, which is cut to 532 on both sides of 8295.
TEST_F(ResultDisplayTest, ShowTotalsUnderMethodBWithEveryPriceShowsMoneyFigures) {
  State.UseMethodB = true;
  State.AllPriced = true;
  State.TotalsB.MoneyWaste = 12.5;
  State.TotalsB.MoneyWastePercent = 2.25;
  State.TotalsB.Cost = 310.456;
  State.TotalsB.MaterialWaste = 1500;
  State.TotalsB.MaterialWastePercent = 0;
  State.Selection.Row = 6;
  State.StandardLengths(6).BarsB = 12;
  State.PercentDone = 50;

  ShowTotals();

  EXPECT_EQ(window.events,
            Join({Shown(Text4(1), Blanks(8) + "12.5"), Shown(Text4(2), "  2.25"),
                  Shown(Text6, Blanks(10) + "310.46"), Shown(Text5(1), Blanks(8) + "1500"),
                  Shown(Text5(2), Blanks(5) + "0"), Shown(txtMat(6), Blanks(6) + "12"),
                  LineEnds(Line4, 8295 - 532, 8295 + 532)}));
}

// Without all prices the money figures are not shown, although State holds values for them. Text4
// and Text6 must be missing from the log altogether, so not even an empty text is written to them.
TEST_F(ResultDisplayTest, ShowTotalsUnderMethodBWithoutEveryPriceLeavesMoneyFieldsAlone) {
  State.UseMethodB = true;
  State.AllPriced = false;
  State.TotalsB.MoneyWaste = 4;
  State.TotalsB.Cost = 40;
  State.TotalsB.MaterialWaste = 250.5;
  State.TotalsB.MaterialWastePercent = 4.17;
  State.Selection.Row = 1;
  State.StandardLengths(1).BarsB = 1;
  State.PercentDone = 100;

  ShowTotals();

  EXPECT_EQ(window.events, Join({Shown(Text5(1), Blanks(7) + "250.5"), Shown(Text5(2), "  4.17"),
                                 Shown(txtMat(1), Blanks(7) + "1"), LineEnds(Line4, 7230, 9360)}));
}

TEST_F(ResultDisplayTest, ShowTotalsDuringSearchChangesOnlyTheTotals) {
  struct Case {
    std::string name;
    bool method_a;
    Events events;
  };
  const std::vector<Case> cases = {
      {"Method A", true,
       Join({Shown(Text1(1), Blanks(11) + "1"), Shown(Text1(2), Blanks(5) + "2"),
             Shown(Text2(1), Blanks(11) + "3"), Shown(Text2(2), Blanks(5) + "4"),
             Shown(Text3, Blanks(13) + "5")})},
      {"Method B", false,
       Join({Shown(Text4(1), Blanks(11) + "1"), Shown(Text4(2), Blanks(5) + "2"),
             Shown(Text6, Blanks(13) + "5"), Shown(Text5(1), Blanks(11) + "3"),
             Shown(Text5(2), Blanks(5) + "4")})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    window = FakeWindow{};
    State.UseMethodA = c.method_a;
    State.UseMethodB = !c.method_a;
    State.AllPriced = true;
    State.Advanced = true;
    // Advanced together with a nonzero number of tried orders marks a running search. The
    // selection, bars and percentage below are filled in so that the test would notice if the bars
    // or the line were drawn all the same.
    State.OrdersTried = 7;
    // The five figures on display get the distinct values 1 to 5, so a figure written to the wrong
    // field shows up. The zeros belong to totals that no field shows.
    State.TotalsA = {0, 3, 0, 5, 0, 0, 1, 2, 4};
    State.TotalsB = State.TotalsA;
    State.Selection.Row = 1;
    State.StandardLengths(1).BarsA = 2;
    State.StandardLengths(1).BarsB = 2;
    State.PercentDone = 40;

    ShowTotals();
    EXPECT_EQ(window.events, c.events);

    // The last pass of an Advanced run is no search: it shows the bars and the line again.
    State.OrdersTried = 0;
    window.events.clear();
    ShowTotals();
    const Control bars = c.method_a ? txtMon(1) : txtMat(1);
    EXPECT_EQ(window.Text(bars), Blanks(7) + "2");
    // The additional six events are two for the bars field, its text and repaint, and four for the
    // two ends of the line.
    EXPECT_EQ(window.events.size(), c.events.size() + 2 + 4);
  }
}

TEST_F(ResultDisplayTest, ShowTotalsRoundsAndAlignsEachFigure) {
  struct Case {
    std::string name;
    // A pointer to member lets each case name the one total it sets, while the others stay at
    // their reset values. Only the field of that total is then read back.
    double SolutionTotals::*figure;
    double value;
    Control field;
    std::string text;
  };
  // The short costs are the exception in width: a cost of 0 gets 13 blanks and is 14 characters
  // long, while 1234567.89 is filled up to 16. The last cases make sure that a long figure is
  // never cut off, since a lost digit would show a wrong amount.
  const std::vector<Case> cases = {
      {"money waste rounded to cents", &SolutionTotals::MoneyWaste, 1.23456, Text1(1),
       Blanks(8) + "1.23"},
      {"material waste rounded up to a whole", &SolutionTotals::MaterialWaste, 2.999, Text2(1),
       Blanks(11) + "3"},
      {"a third in percent", &SolutionTotals::MaterialWastePercent, 100.0 / 3, Text2(2), " 33.33"},
      {"nothing wasted", &SolutionTotals::MoneyWastePercent, 0, Text1(2), Blanks(5) + "0"},
      {"no cost yet: blanks and text fall short of the field", &SolutionTotals::Cost, 0, Text3,
       Blanks(13) + "0"},
      {"a large cost with cents", &SolutionTotals::Cost, 1234567.891, Text3,
       Blanks(6) + "1234567.89"},
      // A figure wider than its field reaches it whole; only the blank of its sign gives way.
      {"a figure that just fills its field", &SolutionTotals::MoneyWaste, 999929000.21, Text1(1),
       "999929000.21"},
      {"a money waste wider than its field", &SolutionTotals::MoneyWaste, 4999929000.21, Text1(1),
       "4999929000.21"},
      {"a material waste wider than its field", &SolutionTotals::MaterialWaste, 123456789012.5,
       Text2(1), "123456789012.5"},
      {"a cost wider than its field", &SolutionTotals::Cost, 12345678901234.5, Text3,
       "12345678901234.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    window = FakeWindow{};
    State.UseMethodA = true;
    State.TotalsA.*c.figure = c.value;
    ShowTotals();
    EXPECT_EQ(window.Text(c.field), c.text);
  }
}

TEST_F(ResultDisplayTest, ProgressLinesGrowFromTheirCentres) {
  struct Case {
    std::string name;
    bool method_a;
    float percent;
    int x1;
    int x2;
  };
  // Both ends move by the same whole number of twips, cut and not rounded. Method B at 99.9
  // percent gives 1065 * 0.999 = 1063.9, so 1063, and the ends are 7232 and 9358. Method A reaches
  // 1080 to each side and Method B 1065, which is why the two end at different right edges.
  const std::vector<Case> cases = {
      {"Method A at 0", true, 0, 8310, 8310},
      {"Method A at 50", true, 50, 7770, 8850},
      {"Method A at 100", true, 100, 7230, 9390},
      {"Method A at a third, cut to whole twips", true, 100.0f / 3, 7950, 8670},
      {"Method B at 0", false, 0, 8295, 8295},
      {"Method B at 50", false, 50, 7763, 8827},
      {"Method B at 100", false, 100, 7230, 9360},
      {"Method B at 99.9", false, 99.9f, 7232, 9358},
      {"Method B at a third", false, 100.0f / 3, 7940, 8650},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    window = FakeWindow{};
    State.UseMethodA = c.method_a;
    State.UseMethodB = !c.method_a;
    State.Selection.Row = 1;
    State.PercentDone = c.percent;
    ShowTotals();
    const Control line = c.method_a ? Line1 : Line4;
    EXPECT_EQ(window.Get(line).x1, c.x1);
    EXPECT_EQ(window.Get(line).x2, c.x2);
    // The window is new for each case, so this counts the repaints of a single call, one for each
    // end.
    EXPECT_EQ(window.Get(line).repaints, 2);
  }
}

TEST_F(ResultDisplayTest, ShowProgressWritesWholePercentAndBar) {
  struct Case {
    std::string name;
    float percent;
    std::string caption;
  };
  // The caption cuts the fraction off, so 99.99 shows as 99 and 100 appears only when everything
  // is done. The text begins with a blank.
  const std::vector<Case> cases = {
      {"nothing done", 0, " 0 %"},
      {"a fraction is cut off", 16.7f, " 16 %"},
      {"just under a whole", 99.99f, " 99 %"},
      {"done", 100, " 100 %"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window = FakeWindow{};
    State.PercentDone = c.percent;
    ShowProgress();
    ASSERT_EQ(window.events.size(), 2u);
    EXPECT_EQ(window.events[0], "SetCaption cmdHelpTip '" + c.caption + "'");
    // The progress bar receives the percentage with its fraction, unlike the caption.
    EXPECT_EQ(window.progress_history, std::vector<float>{c.percent});
  }
}

// After a search, the better order is shown before the pass that writes it reads the entry
// fields back: every field must show its own row, with nothing left over from the order shown
// before.
TEST_F(ResultDisplayTest, ShowStandardRowsWithBarsRewritesEveryEntryField) {
  // The search's last try left the window in another order.
  const std::vector<std::pair<std::string, std::string>> before = {
      {"6", "6"}, {"5", "15"}, {"8", "4"}, {"7", ""}, {"9", "9"}, {"", "3"}};
  // Every one of these old texts differs from what its row must show, except for the empty length
  // in row 6. A field that the routine skipped would therefore keep a wrong entry.
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    window.Type(txtSL(k), before[k - 1].first);
    window.Type(txtSP(k), before[k - 1].second);
  }
  State.UseMethodB = true;
  State.Advanced = true;
  // The last value of each row is the number of bars to buy. Row 2 has 0, so it must stay blank,
  // and the 12 in row 4 checks the alignment of two digits.
  SetStandards({{7, 0, 0, 0, 2}, {8, 4, 0, 0, 0}, {6, 6, 0, 0, 1}, {5, 15, 0, 0, 12}});

  ShowStandardRowsWithBars();

  const std::string empty = Blanks(7);
  // Every row, including the empty ones, gets its length and price and then seven blanks in the
  // bars column, followed by a repaint.
  const auto row = [&](int k, const std::string& length, const std::string& price) {
    const std::string n = std::to_string(k);
    return Events{"SetText txtSL(" + n + ") '" + length + "'",
                  "SetText txtSP(" + n + ") '" + price + "'",
                  "SetText txtMat(" + n + ") '" + empty + "'", "Repaint txtMat(" + n + ")"};
  };
  // A row with bars to buy has its column blanked and repainted a second time before the number is
  // written, and no repaint follows the number. Rows 2, 5 and 6 have no bars to buy and so lack
  // these events.
  const auto bars = [&](int k, const std::string& text) {
    const std::string n = std::to_string(k);
    return Events{"SetText txtMat(" + n + ") '" + empty + "'", "Repaint txtMat(" + n + ")",
                  "SetText txtMat(" + n + ") '" + text + "'"};
  };
  EXPECT_EQ(window.events, Join({row(1, "7", ""), bars(1, Blanks(7) + "2"), row(2, "8", "4"),
                                 row(3, "6", "6"), bars(3, Blanks(7) + "1"), row(4, "5", "15"),
                                 bars(4, Blanks(6) + "12"), row(5, "", ""), row(6, "", "")}));
  // Row 1 held the price "6" before. Its new standard has price 0, so the field must be emptied
  // and not left alone.
  EXPECT_EQ(window.Text(txtSP(1)), "");
}

// Sorting moves length, price and bars to buy together, while BarsA and BarsB stay in their slots.
// The 5000 row goes from slot 1 to slot 3 and takes its 2 bars to buy along, but slot 3 keeps its
// own BarsA of 3.
TEST_F(ResultDisplayTest, ResortAndShowStandardRowsPutsLongestFirstWithTheirBars) {
  State.UseMethodA = true;
  // Fields: Length, Price, BarsA, BarsB, BarsToBuy; the tallies belong to the slot.
  SetStandards({{5000, 12, 1, 0, 2}, {6000, 15, 2, 0, 0}, {2.5f, 0, 3, 0, 4}, {6000, 16, 4, 0, 1}});

  ResortAndShowStandardRows();

  RowTable<StandardLength, MaxStandardLengths> sorted;
  // The two lengths of 6000 come from slots 2 and 4 and keep that order, so the one priced 15
  // stays ahead of the one priced 16.
  sorted(1) = {6000, 15, 1, 0, 0};
  sorted(2) = {6000, 16, 2, 0, 1};
  sorted(3) = {5000, 12, 3, 0, 2};
  sorted(4) = {2.5f, 0, 4, 0, 4};
  EXPECT_EQ(State.StandardLengths, sorted);

  std::vector<ShownRow> shown;
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    shown.push_back({window.Text(txtSL(k)), window.Text(txtSP(k)), window.Text(txtMon(k))});
  }
  const std::string empty = Blanks(7);
  // The bars column shows the bars to buy, not BarsA: slot 1 has a BarsA of 1 but nothing to buy
  // and stays blank. Slots without a standard also hold seven blanks there, while their length and
  // price are empty strings.
  EXPECT_EQ(shown, (std::vector<ShownRow>{{"6000", "15", empty},
                                          {"6000", "16", empty + "1"},
                                          {"5000", "12", empty + "2"},
                                          {"2.5", "", empty + "4"},
                                          {"", "", empty},
                                          {"", "", empty}}));
  // Under Method A the Method B column must not be written at all, not even with blanks.
  for (const std::string& event : window.events) EXPECT_EQ(event.find("txtMat"), std::string::npos);
}

}  // namespace
}  // namespace tresvane
