// Find Solution through the recording window: a click from typed field texts to "last.sol", with
// and without the Advanced search.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "FakePorts.h"
#include "model/State.h"
#include "model/TextFiles.h"
#include "solver/BetterSearch.h"
#include "solver/FindCommand.h"
#include "solver/SolveDriver.h"

namespace tresvane {
namespace {

using testing::FakePlatform;
using testing::FakeWindow;
using testing::ReadFile;
using testing::TempWorkDir;

struct Row {
  const char* length;
  const char* second;  // price of a standard row, quantity of a cutting row
};

class FindCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    State = ProblemState{};
    ConnectPorts(window, platform);
    window.SetChecked(Option1, true);
    window.events.clear();
  }

  void Type(const std::vector<Row>& standards, const std::vector<Row>& cuts) {
    for (std::size_t k = 0; k < standards.size(); ++k) {
      window.Type(txtSL(static_cast<int>(k) + 1), standards[k].length);
      window.Type(txtSP(static_cast<int>(k) + 1), standards[k].second);
    }
    for (std::size_t i = 0; i < cuts.size(); ++i) {
      window.Type(txtL(static_cast<int>(i) + 1), cuts[i].length);
      window.Type(txtN(static_cast<int>(i) + 1), cuts[i].second);
    }
  }

  void Click(bool method_b, bool advanced) {
    window.SetChecked(method_b ? Option2 : Option1, true);
    window.SetChecked(Check1, advanced);
    FindSolution();
  }

  TempWorkDir dir;
  FakeWindow window;
  FakePlatform platform;
};

TEST_F(FindCommandTest, PlainRunWritesTheWorkedExampleReport) {
  State.WasteSummaryOn = true;
  State.ReferenceOn = true;
  platform.input_answers = {"  U channel Aluminium.  "};
  Type({{"6", "20"}}, {{"4.3", "11"}, {"1.65", "11"}});
  Click(false, false);

  const std::string expected = testing::CrLf({
      "STANDARD LENGTHS    CUTTING DETAILS                WASTE SUMMARY                   "
      "06-Apr-1999",
      "----------------    ---------------                -------------                      "
      "08:16 PM",
      "",
      "Length  Quantity    Num. x Length                  No.  Material     Total     Money     "
      "Total",
      "   (Price)(Total)                                  [x]     Waste     Waste     Waste     "
      "Waste",
      "----------------    ---------------------------    ---------------------------------------"
      "----",
      "      6       11       1 x    4.3    1 x   1.65     11      0.05      0.55      0.17      "
      "1.87",
      "   (20.00)(   11)",
      "----------------    ---------------------------    ---------------------------------------"
      "----",
      "Method Used    => A                                 11                0.55                "
      "1.87",
      "Total  Cost    =>          220.00",
      "----------------           ======                  Waste Material = 0.83 %      Money = "
      "0.85 %",
      "",
      "Reference      =>   U channel Aluminium.",
  });
  EXPECT_EQ(ReadFile("last.sol"), expected);
  ASSERT_EQ(platform.asked.size(), 1u);
  EXPECT_EQ(platform.asked[0].prompt_or_title, "Enter Reference to be included in the solution :");
  EXPECT_EQ(platform.asked[0].title_or_filters, "Reference");
  EXPECT_EQ(platform.asked[0].left, 1725);
  EXPECT_EQ(platform.asked[0].top, 2575);

  // Validation (once per cutting row) and the fit check empty the status line, then the pass shows
  // its progress.
  const std::vector<std::string> statuses = {
      "", "", "", "", "", " Calculating the Basic Solution.", " ", " Done !."};
  EXPECT_EQ(window.status_history, statuses);
  EXPECT_EQ(window.Get(txtLong).back_colour, Red);
  EXPECT_EQ(window.Get(txtLong).text_colour, Yellow);
  EXPECT_EQ(window.Get(cmdHelpTip).caption, "Help Tip");
  EXPECT_EQ(window.Text(Text3), "             220");
  EXPECT_EQ(window.Text(txtMon(1)), "      11");
  EXPECT_EQ(State.StandardLengths(1).BarsToBuy, 11);
  EXPECT_EQ(State.RemainingPieces, 0);
  EXPECT_TRUE(LastPassWroteReport());
  for (const char* part :
       {"tiny1.sol", "tiny2.sol", "tiny3.sol", "tiny4.sol", "thead.sol", "tfoot.sol"}) {
    EXPECT_FALSE(std::filesystem::exists(part)) << part;
  }
}

// A saw cut of 0.05 leaves the worked example's schedule as it is (4.3 + 0.05 + 1.65 = 6), and
// the report says the width right after the percentages, before the reference note.
TEST_F(FindCommandTest, SawCutThatStillFitsIsSaidInTheReport) {
  State.WasteSummaryOn = true;
  State.ReferenceOn = true;
  State.SawCut = 0.05f;
  platform.input_answers = {"U channel Aluminium."};
  Type({{"6", "20"}}, {{"4.3", "11"}, {"1.65", "11"}});
  Click(false, false);

  const std::string expected = testing::CrLf({
      "STANDARD LENGTHS    CUTTING DETAILS                WASTE SUMMARY                   "
      "06-Apr-1999",
      "----------------    ---------------                -------------                      "
      "08:16 PM",
      "",
      "Length  Quantity    Num. x Length                  No.  Material     Total     Money     "
      "Total",
      "   (Price)(Total)                                  [x]     Waste     Waste     Waste     "
      "Waste",
      "----------------    ---------------------------    ---------------------------------------"
      "----",
      "      6       11       1 x    4.3    1 x   1.65     11      0.05      0.55      0.17      "
      "1.87",
      "   (20.00)(   11)",
      "----------------    ---------------------------    ---------------------------------------"
      "----",
      "Method Used    => A                                 11                0.55                "
      "1.87",
      "Total  Cost    =>          220.00",
      "----------------           ======                  Waste Material = 0.83 %      Money = "
      "0.85 %",
      "Saw Cut        =>   0.05",
      "",
      "Reference      =>   U channel Aluminium.",
  });
  EXPECT_EQ(ReadFile("last.sol"), expected);
}

// A saw cut of 0.3 leaves no room for a 1.65 beside a 4.3: fifteen bars instead of eleven, and
// the cuts are waste: 15 x 6 bought, 11 x 4.3 + 11 x 1.65 in pieces, 24.55 wasted.
TEST_F(FindCommandTest, SawCutThatTakesRoomChangesTheSchedule) {
  State.WasteSummaryOn = true;
  State.SawCut = 0.3f;
  Type({{"6", "20"}}, {{"4.3", "11"}, {"1.65", "11"}});
  Click(false, false);

  const std::string expected = testing::CrLf({
      "STANDARD LENGTHS    CUTTING DETAI    WASTE SUMMARY                   06-Apr-1999",
      "----------------    -------------    -------------                      08:16 PM",
      "",
      "Length  Quantity    Num. x Length    No.  Material     Total     Money     Total",
      "   (Price)(Total)                    [x]     Waste     Waste     Waste     Waste",
      "----------------    -------------    -------------------------------------------",
      "      6       11       1 x    4.3     11      1.70     18.70      5.67     62.37",
      "      6        3       3 x   1.65      3      1.05      3.15      3.50     10.50",
      "      6        1       2 x   1.65      1      2.70      2.70      9.00      9.00",
      "   (20.00)(   15)",
      "----------------    -------------    -------------------------------------------",
      "Method Used    => A                   15               24.55               81.87",
      "Total  Cost    =>          300.00",
      "----------------           ======    Waste Material =27.28 %      Money =27.29 %",
      "Saw Cut        =>   0.30",
  });
  EXPECT_EQ(ReadFile("last.sol"), expected);
  EXPECT_EQ(State.StandardLengths(1).BarsToBuy, 15);
}

TEST_F(FindCommandTest, RejectedEntriesKeepTheEarlierReport) {
  testing::WriteFile("last.sol", "earlier report\r\n");
  Type({{"6", "20"}}, {{"5", ""}});
  for (bool advanced : {false, true}) {
    SCOPED_TRACE(advanced ? "advanced" : "plain");
    Click(false, advanced);
    EXPECT_EQ(window.Text(txtLong), " Unacceptable Entry !.");
    EXPECT_EQ(ReadFile("last.sol"), "earlier report\r\n");
    EXPECT_FALSE(std::filesystem::exists("tiny1.sol"));
    EXPECT_EQ(platform.beeps, 0);
  }
}

// Everything a click changes lives in State: after a failed pass and another problem, a reset
// state solves the first problem again into the same report, and leaves no note of the failure.
TEST_F(FindCommandTest, AResetStateRunsAClickAsTheFirstOne) {
  const std::vector<Row> standards = {{"6", "20"}, {"5.4", "17"}, {"7", "24"}};
  const std::vector<Row> cuts = {{"1.65", "11"}, {"4.3", "11"}};
  Type(standards, cuts);
  Click(false, true);
  ASSERT_TRUE(LastPassWroteReport());
  const std::string report = ReadFile("last.sol");

  std::filesystem::create_directory("tiny3.sol");
  Type({{"9", "30"}, {"8", "25"}}, {{"2.5", "7"}, {"1", "3"}});
  Click(true, true);
  EXPECT_FALSE(LastPassWroteReport());
  EXPECT_EQ(window.Text(txtLong), " Cannot write tiny3.sol: it is a folder !.");
  std::filesystem::remove("tiny3.sol");

  State = ProblemState{};
  EXPECT_FALSE(LastPassWroteReport());
  Type({{"", ""}, {"", ""}}, {{"", ""}, {"", ""}});
  Type(standards, cuts);
  Click(false, true);
  EXPECT_TRUE(LastPassWroteReport());
  EXPECT_EQ(ReadFile("last.sol"), report);
}

// A cutting line's waste summary takes the offcut as the decimal it stands for, as the footer's
// totals do, and a figure that fills its field stands after a blank instead of running into the
// figure before it.
TEST_F(FindCommandTest, WasteSummaryFiguresAgreeWithTheTotalsAndNeverRunTogether) {
  struct Case {
    const char* name;
    Row standard;
    Row cut;
    const char* cutting_line;
    const char* method_line;
  };
  const Case cases[] = {
      {"2273 offcuts of 234.54",
       {"1000", "10"},
       {"765.46", "2273"},
       "   1000     2273       1 x 765.46   2273    234.54 533109.42      2.35   5341.55",
       "Method Used    => A                 2273           533109.42             5341.55"},
      {"money waste of ten digits",
       {"10000.25", "99999.9"},
       {"5735.97", "25"},
       "10000.25      25       1 x5735.97     25   4264.28 106607.00  42641.69 1066042.25",
       "Method Used    => A                   25           106607.00          1066042.25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    State = ProblemState{};
    State.WasteSummaryOn = true;
    Type({c.standard}, {c.cut});
    Click(false, false);
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadLines("last.sol", lines));
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[6], c.cutting_line);
    EXPECT_EQ(lines[9], c.method_line);
  }
}

// Orders whose solve cannot finish (only a state beyond entry validation has them) are never
// judged: their partial figures are no solution, however cheap.
TEST_F(FindCommandTest, AnUnfinishedOrderIsNeverJudged) {
  State.UseMethodA = true;
  State.AllPriced = true;
  State.StandardLengths(1) = {.Length = 5, .Price = 10};
  State.StandardLengths(2) = {.Length = 6, .Price = 12};
  State.CuttingLengths(1) = {.Length = 7, .Quantity = 1, .SortedLength = 7, .SortedQuantity = 1};
  State.StandardCount = 2;
  State.CuttingCount = 1;
  State.TotalPieces = 1;
  State.BestCost = 1000;
  State.BasicFigure = 1000;
  SearchBetterOrder();
  EXPECT_FALSE(State.BetterFound);
  EXPECT_EQ(State.BestCost, 1000);
  EXPECT_EQ(platform.beeps, 0);
}

TEST_F(FindCommandTest, SingleStandardLengthHasNothingToSearch) {
  Type({{"10", ""}}, {{"3", "7"}});
  Click(true, true);
  EXPECT_EQ(window.Text(txtLong), " No Better Solution.");
  EXPECT_EQ(window.Get(txtLong).back_colour, Red);
  EXPECT_EQ(window.Get(txtLong).text_colour, Yellow);
}

TEST_F(FindCommandTest, NoMaterialWasteEndsASearchOverWaste) {
  Type({{"6", ""}, {"4", ""}}, {{"2", "6"}});
  Click(true, true);
  EXPECT_EQ(window.Text(txtLong), " No Better Solution.");
}

// With every price the search compares cost, so a basic solution without offcut may still be
// beaten by a cheaper order.
TEST_F(FindCommandTest, NoMaterialWasteStillSearchesOverCost) {
  Type({{"6", "100"}, {"3", "10"}}, {{"3", "2"}});
  Click(true, true);
  EXPECT_EQ(window.Text(txtLong), " Found a Better Solution !.");
  EXPECT_EQ(window.Get(txtLong).back_colour, White);
  EXPECT_EQ(window.Get(txtLong).text_colour, Blue);
  EXPECT_DOUBLE_EQ(State.TotalsB.Cost, 20);
  EXPECT_EQ(platform.beeps, 1);
}

// Every order of the standard lengths is tried once: the best one here (5, 8, 10) is one that
// applying each order to the previous one's result never reaches.
TEST_F(FindCommandTest, SearchTriesEveryOrderOnce) {
  Type({{"10", ""}, {"5", ""}, {"8", ""}}, {{"2", "5"}, {"1.5", "8"}, {"4.3", "7"}});
  Click(true, true);
  EXPECT_EQ(window.Text(txtLong), " Found a Better Solution !.");
  EXPECT_DOUBLE_EQ(State.TotalsB.MaterialWaste, 2.9);
  // The window ends with the rows longest first and the report shows the better solution.
  EXPECT_EQ(window.Text(txtSL(1)), "10");
  EXPECT_EQ(window.Text(txtSL(2)), "8");
  EXPECT_EQ(window.Text(txtSL(3)), "5");
  EXPECT_NE(ReadFile("last.sol").find("Method Used    => BA"), std::string::npos);
}

TEST_F(FindCommandTest, ProgressShowsEachOrderAsAPercentage) {
  Type({{"7", ""}, {"5", ""}}, {{"2", "9"}, {"3", "4"}});
  Click(true, true);
  const auto search_start = std::find(window.events.begin(), window.events.end(),
                                      "SetText txtLong ' Looking for a Better Solution.'");
  ASSERT_NE(search_start, window.events.end());
  std::vector<std::string> captions;
  for (auto it = search_start; it != window.events.end(); ++it) {
    if (it->rfind("SetCaption cmdHelpTip", 0) == 0) captions.push_back(*it);
  }
  const std::vector<std::string> expected = {
      "SetCaption cmdHelpTip ''", "SetCaption cmdHelpTip ' 50 %'", "SetCaption cmdHelpTip ' 100 %'",
      "SetCaption cmdHelpTip 'Help Tip'"};
  ASSERT_GE(captions.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(captions.begin(), captions.begin() + 4), expected);
}

// A price of 0 shows an empty price field after the better order is shown, so the next pass does
// not read another row's price and the report stays unpriced.
TEST_F(FindCommandTest, BetterOrderKeepsARowWithoutPriceUnpriced) {
  Type({{"8", "4"}, {"5", "15"}, {"6", "6"}, {"7", ""}},
       {{"1.1", "2"}, {"3.1", "7"}, {"3.7", "12"}});
  Click(true, true);
  EXPECT_FALSE(State.AllPriced);
  const std::string report = ReadFile("last.sol");
  EXPECT_EQ(report.find("(Price)"), std::string::npos);
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    if (window.Text(txtSL(k)) == "7") {
      EXPECT_EQ(window.Text(txtSP(k)), "");
    }
  }
}

// When no order is better, the last pass repeats the basic solution exactly, also with rows of
// equal length that the tries had swapped.
TEST_F(FindCommandTest, NoBetterOrderRepeatsTheBasicSolution) {
  Type({{"6", "10"}, {"6", "20"}}, {{"3", "2"}});
  Click(true, false);
  const std::string basic = ReadFile("last.sol");
  EXPECT_DOUBLE_EQ(State.TotalsB.Cost, 10);

  Click(true, true);
  EXPECT_EQ(window.Text(txtLong), " Sorry,  No Better Solution.");
  EXPECT_EQ(window.Get(txtLong).back_colour, White);
  EXPECT_EQ(window.Get(txtLong).text_colour, Black);
  EXPECT_DOUBLE_EQ(State.TotalsB.Cost, 10);
  EXPECT_EQ(window.Text(txtSP(1)), "10");
  EXPECT_EQ(window.Text(txtSP(2)), "20");
  EXPECT_EQ(platform.beeps, 0);
  const std::string after = ReadFile("last.sol");
  EXPECT_NE(after.find("(10.00)"), std::string::npos);
  EXPECT_EQ(after.find("(20.00)"), std::string::npos);
}

TEST_F(FindCommandTest, ReferenceIsAskedOncePerClick) {
  State.ReferenceOn = true;
  platform.input_answers = {"first", "second"};
  Type({{"6", "100"}, {"3", "10"}}, {{"3", "2"}});
  Click(true, true);
  EXPECT_EQ(platform.asked.size(), 1u);
  EXPECT_EQ(State.ReferenceText, "first");
  Click(true, true);
  EXPECT_EQ(platform.asked.size(), 2u);
  EXPECT_EQ(State.ReferenceText, "second");
}

// Two improvements: two beeps and two exclamation marks, each with its saving on the basic cost.
TEST_F(FindCommandTest, EachImprovementIsAnnounced) {
  Type({{"8", "65"}, {"8", "45"}, {"8", "34"}}, {{"2", "6"}, {"1", "4"}});
  Click(true, true);
  std::vector<std::string> announcements;
  for (const auto& text : window.status_history) {
    if (text.rfind(" Success", 0) == 0) announcements.push_back(text);
  }
  const std::vector<std::string> expected = {" Success   !   ==>>   40  Saved.",
                                             " Success   ! !   ==>>   62  Saved."};
  EXPECT_EQ(announcements, expected);
  EXPECT_EQ(platform.beeps, 2);
  EXPECT_DOUBLE_EQ(State.TotalsB.Cost, 68);
  EXPECT_EQ(window.Text(txtLong), " Found a Better Solution !.");
  EXPECT_EQ(window.Get(txtLong).text_colour, Blue);
}

// Totals are sums of two-decimal figures and come out exact to the cent, however many bars.
TEST_F(FindCommandTest, TotalsAreExactToTheCent) {
  struct Case {
    const char* name;
    Row standard;
    Row cut;
    double cost;
    double material_waste;
  };
  const Case cases[] = {
      {"a thousand bars at 999.99", {"10", "999.99"}, {"10", "1000"}, 999990.00, 0},
      {"2273 bars with an offcut of 234.54", {"2234.54", "1"}, {"1000", "4546"}, 2273, 533109.42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    State = ProblemState{};
    Type({c.standard}, {c.cut});
    Click(false, false);
    EXPECT_DOUBLE_EQ(State.TotalsA.Cost, c.cost);
    EXPECT_DOUBLE_EQ(State.TotalsA.MaterialWaste, c.material_waste);
  }
}

TEST_F(FindCommandTest, NoCuttingLengthStillWritesAReport) {
  Type({{"6", "20"}}, {});
  Click(false, false);
  EXPECT_EQ(window.Text(txtLong), " Done !.");
  EXPECT_TRUE(std::filesystem::exists("last.sol"));
  EXPECT_EQ(State.StandardLengths(1).BarsToBuy, 0);
}

}  // namespace
}  // namespace tresvane
