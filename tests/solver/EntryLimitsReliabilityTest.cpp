// Inputs at and beyond the limits of the entries, typed into the window and solved with Find
// Solution: every limit of entry validation just under, at and just over it; the largest
// quantities of the smallest pieces under both methods with the Advanced search; six equal
// standard lengths; and lengths whose text fills the report's fields. None may crash or hang,
// and each must end as a user would expect.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "FakePorts.h"
#include "model/State.h"
#include "model/TextFiles.h"
#include "solver/FindCommand.h"

namespace tresvane {
namespace {

using testing::CrLf;
using testing::FakePlatform;
using testing::FakeWindow;
using testing::ReadFile;
using testing::TempWorkDir;

struct Row {
  std::string length;
  std::string second;  // price of a standard row, quantity of a cutting row
};

const std::vector<std::string> Outcomes = {" Found a Better Solution !.",
                                           " Sorry,  No Better Solution.", " No Better Solution."};

class EntryLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }

  void Reset() {
    State = ProblemState{};
    State.WasteSummaryOn = true;
    window = FakeWindow{};
    ConnectPorts(window, platform);
    std::filesystem::remove("last.sol");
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

  std::string Status() const { return window.Text(txtLong); }

  // A solved problem leaves no piece uncut and no file but the report.
  void ExpectCutCompletely() {
    EXPECT_EQ(State.RemainingPieces, 0);
    for (int i = 1; i <= MaxCuttingLengths; ++i) EXPECT_EQ(State.CuttingLengths(i).Quantity, 0);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      files.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(files, std::vector<std::string>{"last.sol"});
  }

  // The bars to buy of every standard row, in the order of the rows.
  std::vector<std::int32_t> BarsToBuy() const {
    std::vector<std::int32_t> bars;
    for (const StandardLength& row : State.StandardLengths) bars.push_back(row.BarsToBuy);
    return bars;
  }

  TempWorkDir dir;
  FakeWindow window;
  FakePlatform platform;
};

TEST_F(EntryLimitsTest, EveryLimitJustUnderAtAndJustOver) {
  struct Case {
    const char* name;
    Row standard;
    Row cut;
    std::string status;
    Row standard_shown;  // the fields after validation
    Row cut_shown;
  };
  const std::string done = " Done !.";
  const std::string refused = " Unacceptable Entry !.";
  const std::string too_long = " This length exceeds the longest standard length !.";
  const Case cases[] = {
      {"standard length under",
       {"99999.89", "20"},
       {"1", "1"},
       done,
       {"99999.89", "20"},
       {"1", "1"}},
      {"standard length at", {"99999.9", "20"}, {"1", "1"}, done, {"99999.9", "20"}, {"1", "1"}},
      {"standard length over is emptied",
       {"99999.91", "20"},
       {"1", "1"},
       too_long,
       {"", ""},
       {"1", "1"}},
      {"price under", {"6", "99999.89"}, {"1", "1"}, done, {"6", "99999.89"}, {"1", "1"}},
      {"price at", {"6", "99999.9"}, {"1", "1"}, done, {"6", "99999.9"}, {"1", "1"}},
      {"price over is emptied", {"6", "99999.91"}, {"1", "1"}, done, {"6", ""}, {"1", "1"}},
      {"cutting length under",
       {"99999.9", ""},
       {"99999.89", "1"},
       done,
       {"99999.9", ""},
       {"99999.89", "1"}},
      {"cutting length at",
       {"99999.9", ""},
       {"99999.9", "1"},
       done,
       {"99999.9", ""},
       {"99999.9", "1"}},
      {"cutting length over",
       {"99999.9", ""},
       {"99999.91", "1"},
       refused,
       {"99999.9", ""},
       {"99999.91", "1"}},
      {"quantity under", {"6", ""}, {"1", "99998"}, done, {"6", ""}, {"1", "99998"}},
      {"quantity at", {"6", ""}, {"1", "99999"}, done, {"6", ""}, {"1", "99999"}},
      {"quantity over", {"6", ""}, {"1", "100000"}, refused, {"6", ""}, {"1", "100000"}},
      {"smallest length", {"0.01", ""}, {"0.01", "1"}, done, {"0.01", ""}, {"0.01", "1"}},
      // Stored a hair above the half, 0.005 goes up to the smallest length.
      {"half the smallest length", {"0.01", ""}, {"0.005", "1"}, done, {"0.01", ""}, {"0.01", "1"}},
      {"under half the smallest length is no length",
       {"0.01", ""},
       {"0.004", "1"},
       refused,
       {"0.01", ""},
       {"0.004", "1"}},
      {"smallest standard length under half is emptied",
       {"0.004", ""},
       {"0.01", "1"},
       too_long,
       {"", ""},
       {"0.01", "1"}},
      {"smallest quantity", {"6", ""}, {"1", "1"}, done, {"6", ""}, {"1", "1"}},
      {"a fraction of a piece is no quantity",
       {"6", ""},
       {"1", "0.99"},
       refused,
       {"6", ""},
       {"1", "0.99"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Type({c.standard}, {c.cut});
    Click(false, false);
    EXPECT_EQ(Status(), c.status);
    EXPECT_EQ(window.Text(txtSL(1)), c.standard_shown.length);
    EXPECT_EQ(window.Text(txtSP(1)), c.standard_shown.second);
    EXPECT_EQ(window.Text(txtL(1)), c.cut_shown.length);
    EXPECT_EQ(window.Text(txtN(1)), c.cut_shown.second);
    EXPECT_EQ(std::filesystem::exists("last.sol"), c.status == done);
    if (c.status == done) ExpectCutCompletely();
  }
}

TEST_F(EntryLimitsTest, LargestQuantitiesOfTheSmallestPiecesUnderBothMethods) {
  const std::vector<Row> standards = {{"99999.9", "99999.9"}, {"6000", "15"}, {"12.34", "1"}};
  const std::vector<Row> cuts = {
      {"0.01", "99999"}, {"0.02", "99999"}, {"0.03", "99999"}, {"0.05", "99999"}};
  for (bool method_b : {false, true}) {
    SCOPED_TRACE(method_b ? "Method B" : "Method A");
    Reset();
    Type(standards, cuts);
    Click(method_b, false);
    ASSERT_EQ(Status(), " Done !.");
    ExpectCutCompletely();
    const SolutionTotals basic = method_b ? State.TotalsB : State.TotalsA;
    // Every piece bought: 99999 pieces of each length, and nothing cut twice.
    EXPECT_NEAR(basic.LengthBought - basic.MaterialWaste, 10999.89, 0.005);

    Type(standards, cuts);
    Click(method_b, true);
    EXPECT_NE(std::find(Outcomes.begin(), Outcomes.end(), Status()), Outcomes.end()) << Status();
    ExpectCutCompletely();
    const SolutionTotals& best = method_b ? State.TotalsB : State.TotalsA;
    EXPECT_LE(best.Cost, basic.Cost);
  }
}

TEST_F(EntryLimitsTest, SixEqualStandardLengthsTryEveryOrder) {
  const std::vector<Row> cuts = {{"2.5", "7"}, {"1.2", "9"}};
  // Method A: the cheapest bar of the six wins in every order, so no order is better.
  Type({{"6", "20"}, {"6", "19"}, {"6", "21"}, {"6", "20"}, {"6", "18"}, {"6", "22"}}, cuts);
  Click(false, true);
  EXPECT_EQ(Status(), " Sorry,  No Better Solution.");
  ExpectCutCompletely();
  EXPECT_EQ(platform.beeps, 0);
  EXPECT_EQ(window.Get(cmdHelpTip).caption, "Help Tip");
  // The six rows keep their entry order, being of equal length, and only the bar at 18 is bought.
  EXPECT_EQ(BarsToBuy(), (std::vector<std::int32_t>{0, 0, 0, 0, 6, 0}));
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadLines("last.sol", lines));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "   (18.00)(    6)"), 1);

  // Method B without prices: every order cuts the same.
  Reset();
  Type({{"6", ""}, {"6", ""}, {"6", ""}, {"6", ""}, {"6", ""}, {"6", ""}}, cuts);
  Click(true, true);
  EXPECT_EQ(Status(), " Sorry,  No Better Solution.");
  ExpectCutCompletely();
  EXPECT_EQ(BarsToBuy(), (std::vector<std::int32_t>{6, 0, 0, 0, 0, 0}));
}

TEST_F(EntryLimitsTest, LengthsThatFillTheReportsFieldsPrintWhole) {
  // A price that a float holds exactly, so the cost shows no rounding of its own.
  Type({{"12345.67", "99999.5"}}, {{"12345.67", "99999"}, {"1234.56", "99999"}, {"0.01", "3"}});
  Click(false, false);
  ASSERT_EQ(Status(), " Done !.");
  ExpectCutCompletely();
  // Figures wider than their fields take the room they need: no digit of a length, a count, a bar
  // total or the cost is lost, and every cutting line still starts in its column.
  EXPECT_EQ(ReadFile("last.sol"),
            CrLf({
                "STANDARD LENGTHS    CUTTING DETAILS                WASTE SUMMARY              "
                "     06-Apr-1999",
                "----------------    ---------------                -------------              "
                "        08:16 PM",
                "",
                "Length  Quantity    Num. x Length                  No.  Material     Total    "
                " Money     Total",
                "   (Price)(Total)                                  [x]     Waste     Waste    "
                " Waste     Waste",
                "----------------    ---------------------------    ---------------------------"
                "----------------",
                "12345.67   99999      1 x12345.67              ",
                "12345.67       1      10 x1234.56    3 x    .01      1      0.04      0.04    "
                "  0.32      0.32",
                "12345.67    9998      10 x1234.56                 9998      0.07    699.86    "
                "  0.57   5698.86",
                "12345.67       1       9 x1234.56                    1   1234.63   1234.63  10"
                "000.46  10000.46",
                "(99999.50)(109999)",
                "----------------    ---------------------------    ---------------------------"
                "----------------",
                "Method Used    => A                              10000             1934.53    "
                "        15699.64",
                "Total  Cost    =>  10999845000.50",
                "----------------   ==============                  Waste Material = 0.00 %    "
                "  Money = 0.00 %",
            }));
}

}  // namespace
}  // namespace tresvane
