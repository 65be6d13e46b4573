// The best possible schedule in the window: searched on a worker thread after Find, shown on the
// window thread, stopped by its button, dropped by New and by a newer search.

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <filesystem>

#include "UiTesting.h"
#include "ui/Controls.h"
#include "ui/OptimumPanel.h"
#include "ui/OptimumRunner.h"
#include "ui/ReportWindow.h"

namespace tresvane::testing {
namespace {

// Six lengths at nearly the same rate and four lengths of 99999 pieces: not proven in a moment.
SolvedFind HardFind() {
  SolvedFind find;
  find.problem = {
      {{12000, 59.98f}, {8000, 40.01f}, {7500, 37.49f}, {7000, 35.02f}, {6500, 32.51f}, {6000, 30}},
      {{1234.56f, 99999}, {987.65f, 99999}, {567.89f, 99999}, {311.11f, 99999}},
      0};
  find.plan.method = Method::A;
  find.plan.priced = true;
  for (int i = 0; i < 4; ++i) {
    PlanStep step{1, 99999, {0, 0, 0, 0}, 0};
    step.pieces[static_cast<std::size_t>(i)] = 1;
    find.plan.steps.push_back(step);
  }
  return find;
}

SolvedFind EasyFind() {
  SolvedFind find;
  find.problem = {{{10, 10}}, {{5, 3}}, 0};
  find.plan.method = Method::A;
  find.plan.priced = true;
  find.plan.steps = {{1, 3, {1}, 5}};
  return find;
}

class OptimumInTheWindow : public MainWindowTest {
 protected:
  void TypeSteelExample() {
    Type(txtSL(1), "6");
    Type(txtSP(1), "64.18");
    Type(txtSL(2), "12");
    Type(txtSP(2), "123.29");
    const char* cuts[4][2] = {{"4.76", "4"}, {"4.46", "257"}, {"2.03", "9"}, {"1.83", "149"}};
    for (int i = 0; i < 4; ++i) {
      Type(txtL(i + 1), cuts[i][0]);
      Type(txtN(i + 1), cuts[i][1]);
    }
  }
};

TEST_F(OptimumInTheWindow, FindLooksForTheOptimumAndTheSwitchShowsAndSavesIt) {
  OptimumPanel panel(window_.OptimumSearch());
  TypeSteelExample();
  Click("cmdFind");
  ASSERT_EQ(window_.Field(txtLong)->text(), " Done !.");
  // The result comes through the event loop, so right after Find the search is still on.
  EXPECT_EQ(panel.VerdictLine()->text(),
            QString::fromUtf8("Looking for the best possible schedule…"));
  EXPECT_FALSE(panel.StopButton()->isHidden());
  ASSERT_TRUE(WaitUntil([&] { return window_.OptimumSearch().Result().has_value(); }, 10000));
  EXPECT_EQ(
      panel.VerdictLine()->text(),
      QString::fromUtf8("Best possible: 16585.04 — this schedule costs 1908.46 (11.5 %) more."));
  EXPECT_TRUE(panel.StopButton()->isHidden());
  EXPECT_FALSE(panel.ShowSwitch()->isHidden());
  EXPECT_EQ(panel.OptimalPlanShown(), nullptr);

  QSignalSpy redraws(&panel, &OptimumPanel::ShownPlanChanged);
  panel.ShowSwitch()->click();
  EXPECT_EQ(redraws.count(), 1);
  const Plan* shown = panel.OptimalPlanShown();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(BarsToBuy(window_.OptimumSearch().Subject()->problem, *shown),
            (std::vector<std::int32_t>{134, 1}));
  ASSERT_TRUE(panel.SaveOptimalPlan(QStringLiteral("best.sol")));
  const std::string saved = ReadFile("best.sol");
  EXPECT_NE(saved.find("Method Used    => O  "), std::string::npos);
  EXPECT_NE(saved.find("Total  Cost    =>        16585.04"), std::string::npos);

  // A folder cannot be written over: the status line says so and the folder stays.
  std::filesystem::create_directory("taken.sol");
  EXPECT_FALSE(panel.SaveOptimalPlan(QStringLiteral("taken.sol")));
  EXPECT_TRUE(std::filesystem::is_directory("taken.sol"));
  EXPECT_TRUE(window_.Field(txtLong)->text().contains(QStringLiteral("taken.sol")))
      << window_.Field(txtLong)->text().toStdString();
}

TEST_F(OptimumInTheWindow, NewDropsTheSearchAndNoLateResultArrives) {
  OptimumPanel panel(window_.OptimumSearch());
  QSignalSpy finished(&window_.OptimumSearch(), &OptimumRunner::Finished);
  TypeSteelExample();
  Click("cmdFind");
  Click("cmdNew");
  EXPECT_FALSE(window_.OptimumSearch().Subject().has_value());
  QTest::qWait(1500);
  EXPECT_EQ(finished.count(), 0);
  EXPECT_TRUE(panel.VerdictLine()->text().isEmpty());
  EXPECT_TRUE(panel.StopButton()->isHidden());
}

TEST_F(OptimumInTheWindow, StopEndsTheSearchWithTheBestFound) {
  OptimumRunner runner;
  OptimumPanel panel(runner);
  runner.Start(HardFind(), std::chrono::minutes(10));
  QTest::qWait(100);
  panel.StopButton()->click();
  ASSERT_TRUE(WaitUntil([&] { return runner.Result().has_value(); }, 20000));
  EXPECT_TRUE(panel.VerdictLine()->text().startsWith(QStringLiteral("Best found: ")))
      << panel.VerdictLine()->text().toStdString();
  EXPECT_FALSE(runner.Result()->proven);
}

TEST_F(OptimumInTheWindow, ANewerSearchIsTheOnlyOneThatArrives) {
  OptimumRunner runner;
  QSignalSpy finished(&runner, &OptimumRunner::Finished);
  runner.Start(HardFind(), std::chrono::minutes(10));
  runner.Start(EasyFind());
  ASSERT_TRUE(WaitUntil([&] { return finished.count() > 0; }, 10000));
  EXPECT_EQ(runner.Subject(), EasyFind());
  EXPECT_TRUE(runner.Result()->proven);
  QTest::qWait(300);
  EXPECT_EQ(finished.count(), 1);
  // The runner goes with the hard search maybe still stopping: its destructor joins it.
}

TEST_F(OptimumInTheWindow, TheReportWindowShowsPrintsAndSavesTheOptimalPlanWhenSwitchedOn) {
  TypeSteelExample();
  Click("cmdFind");
  ReportWindow& report = window_.OpenReport();
  OptimumPanel* panel = report.Optimum();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisibleTo(&report));
  ASSERT_TRUE(WaitUntil([&] { return window_.OptimumSearch().Result().has_value(); }, 10000));
  EXPECT_TRUE(panel->VerdictLine()->text().startsWith(QStringLiteral("Best possible: 16585.04")));
  const SolvedFind greedy = *State.LastFind;
  EXPECT_EQ(report.Plan()->Find(), greedy);
  EXPECT_EQ(report.Shown().report_heading, "Report (last.sol)");

  panel->ShowSwitch()->click();
  ASSERT_TRUE(report.Plan()->Find().has_value());
  EXPECT_EQ(report.Plan()->Find()->plan, window_.OptimumSearch().Result()->plan);
  EXPECT_TRUE(report.ReportText()->toPlainText().contains(QStringLiteral("Method Used    => O")));
  EXPECT_EQ(report.Shown().report_heading, "Best possible schedule (Method O)");
  EXPECT_EQ(report.Shown().plan_title, "Best possible schedule");
  ASSERT_TRUE(report.SavePdf("best.pdf"));
  EXPECT_EQ(ReadFile("best.pdf").substr(0, 5), "%PDF-");

  // Off again: the greedy plan and last.sol, as before.
  panel->ShowSwitch()->click();
  EXPECT_EQ(report.Plan()->Find(), greedy);
  EXPECT_FALSE(report.ReportText()->toPlainText().contains(QStringLiteral("=> O")));
}

}  // namespace
}  // namespace tresvane::testing
