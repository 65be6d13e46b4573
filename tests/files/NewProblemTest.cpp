/*
 * Checks that ClearProblem empties the problem and leaves the rest alone. The one test fills
 * fields, tables, options and the status line, keeps a copy of State, calls ClearProblem, and
 * compares the tables with that copy after zeroing the members that have to go. The fake window's
 * event log then shows the order in which the status line was reset.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "FakePorts.h"
#include "FilesFixture.h"
#include "files/NewProblem.h"
#include "model/State.h"

namespace tresvane::testing {
namespace {

using NewProblemTest = FilesTest;

TEST_F(NewProblemTest, EmptiesTheProblemAndKeepsEverythingElse) {
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    TypeFields({{txtSL(k), "6"}, {txtSP(k), "2"}, {txtMon(k), "3"}, {txtMat(k), "4"}});
    State.StandardLengths(k) = {6, 2, 3, 4, 5};
  }
  for (int i = 1; i <= MaxCuttingLengths; ++i) {
    TypeFields({{txtL(i), "1.5"}, {txtN(i), "7"}});
    // All four values are nonzero, so the comparison with the copy notices a member zeroed by
    // mistake as well as one left standing.
    State.CuttingLengths(i) = {1.5f, 7, 1.5f, 7};
    window.SetTextColour(txtL(i), Red);
  }
  TypeFields({{Text1(1), " 1.00"},
              {Text1(2), " 2.00"},
              {Text2(1), " 3.00"},
              {Text2(2), " 4"},
              {Text3, " 5"},
              {Text4(1), " 6"},
              {Text4(2), " 7"},
              {Text5(1), " 8"},
              {Text5(2), " 9"},
              {Text6, " 10"},
              {txtLong, " Done !."},
              {Text7, " 100"}});
  window.SetBackColour(txtLong, Red);
  window.SetChecked(Option2, true);
  window.SetChecked(Check1, true);
  window.SetChecked(Check2, true);
  window.SetPanelVisible(true);
  window.SetProgress(100);
  State.WasteSummaryOn = true;
  State.PageWidth = 100;
  State.TotalsA.Cost = 120;
  WriteFile("last.sol", "report\r\n");
  const ProblemState before = State;
  // The log is emptied so that the four entries read at the end can only come from ClearProblem.
  window.events.clear();

  ClearProblem();

  // Empty fields do not appear in this map, so a single entry means that the others were emptied.
  EXPECT_EQ(FieldTexts(), (std::map<std::string, std::string>{{"Text7", " 100"}}));
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    // Zeroing two members of the old row demands that the remaining three keep their values.
    StandardLength expected = before.StandardLengths(k);
    expected.Length = 0;
    expected.Price = 0;
    EXPECT_EQ(State.StandardLengths(k), expected);
  }
  for (int i = 1; i <= MaxCuttingLengths; ++i) {
    CuttingLength expected = before.CuttingLengths(i);
    expected.Length = 0;
    expected.Quantity = 0;
    EXPECT_EQ(State.CuttingLengths(i), expected);
    EXPECT_EQ(window.Get(txtL(i)).text_colour, Red);  // typed text stays red until validated
  }
  EXPECT_EQ(State.TotalsA, before.TotalsA);
  EXPECT_TRUE(State.WasteSummaryOn);
  EXPECT_EQ(State.PageWidth, 100);
  EXPECT_TRUE(window.IsChecked(Option2));
  EXPECT_TRUE(window.IsChecked(Check1));
  EXPECT_TRUE(window.IsChecked(Check2));
  EXPECT_TRUE(window.panel_visible);
  EXPECT_EQ(window.progress, 0);
  EXPECT_EQ(window.Get(txtLong).back_colour, White);
  EXPECT_EQ(window.Get(txtLong).repaints, 1);
  EXPECT_EQ(window.status_history, std::vector<std::string>{""});
  EXPECT_EQ(ReadFile("last.sol"), "report\r\n");

  // The status line goes white before it is emptied and drawn at once, as the last act.
  const std::vector<std::string> tail(window.events.end() - 4, window.events.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"SetProgress 0", "SetBackColour txtLong (255,255,255)",
                                            "SetText txtLong ''", "Repaint txtLong"}));
}

}  // namespace
}  // namespace tresvane::testing
