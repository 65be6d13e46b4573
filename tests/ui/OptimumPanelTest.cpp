// The best possible schedule in the window: searched on a worker thread after Find, shown on the
// window thread, stopped by its button, dropped by New and by a newer search.

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest/QTest>
#include <filesystem>

#include "UiTesting.h"
#include "ui/Controls.h"
#include "ui/OptimumPanel.h"
#include "ui/OptimumRunner.h"
#include "ui/PlanView.h"
#include "ui/PlanWindow.h"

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
  PlanWindow& report = window_.OpenReport();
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
  EXPECT_EQ(panel->VerdictLine()->text(),
            QStringLiteral("The Method A schedule costs 1908.46 (11.5 %) more than this one."));
  EXPECT_TRUE(report.ReportText()->toPlainText().contains(QStringLiteral("Method Used    => O")));
  EXPECT_EQ(report.Shown().report_heading, "Best possible schedule");
  EXPECT_EQ(report.Shown().plan_title, "Best possible schedule");
  ASSERT_TRUE(report.SavePdf("best.pdf"));
  // The drawing's heading and totals name the best possible schedule, not the method it betters.
  const std::string printed = CommandOutput("pdftotext -layout best.pdf -");
  EXPECT_NE(printed.find("Best possible schedule\n"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("Method A"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("Method used         A"), std::string::npos) << printed;

  // Save as text… says in this window what it did.
  ASSERT_TRUE(panel->SaveOptimalPlan(QStringLiteral("best.sol")));
  EXPECT_EQ(report.Note()->text(), QStringLiteral("Saved best.sol."));
  std::filesystem::create_directory("taken.sol");
  EXPECT_FALSE(panel->SaveOptimalPlan(QStringLiteral("taken.sol")));
  EXPECT_TRUE(report.Note()->text().startsWith(QStringLiteral("Cannot write taken.sol")))
      << report.Note()->text().toStdString();

  // Off again: the greedy plan and last.sol, as before.
  panel->ShowSwitch()->click();
  EXPECT_EQ(report.Plan()->Find(), greedy);
  EXPECT_FALSE(report.ReportText()->toPlainText().contains(QStringLiteral("=> O")));
}

// Each Find, New and Load starts on the greedy plan of the problem on the window; nothing of an
// older problem is drawn or printed.
TEST_F(OptimumInTheWindow, EachFindStartsOnItsOwnGreedyPlanAndNewLeavesNothingToPrint) {
  TypeSteelExample();
  Click("cmdFind");
  PlanWindow& report = window_.OpenReport();
  OptimumPanel* panel = report.Optimum();
  auto optimum_arrived = [&] { return window_.OptimumSearch().Result().has_value(); };
  auto greedy_shown = [&] {
    return report.Plan()->Find() == State.LastFind && !panel->ShowSwitch()->isChecked() &&
           report.Shown().plan_title == "Cutting plan" &&
           report.ReportText()->toPlainText().contains(QStringLiteral("Method Used    => A"));
  };
  ASSERT_TRUE(WaitUntil(optimum_arrived, 10000));
  panel->ShowSwitch()->click();
  ASSERT_FALSE(greedy_shown());

  // The same problem again, then another one (257 pieces of 4.46 become 2571).
  for (const char* more : {"", "1"}) {
    SCOPED_TRACE(more);
    Type(txtN(2), more);
    Activate(window_);
    Click("cmdFind");
    EXPECT_TRUE(greedy_shown());
    ASSERT_TRUE(WaitUntil(optimum_arrived, 10000));
    EXPECT_TRUE(greedy_shown());
    EXPECT_TRUE(panel->VerdictLine()->text().startsWith(QStringLiteral("Best possible: ")))
        << panel->VerdictLine()->text().toStdString();
    panel->ShowSwitch()->click();
    EXPECT_EQ(report.Plan()->Find()->plan, window_.OptimumSearch().Result()->plan);
  }

  // A Load that was cancelled changes nothing.
  {
    DialogAnswerer cancel;
    Click("cmdLoad");
  }
  EXPECT_TRUE(panel->ShowSwitch()->isChecked());
  EXPECT_TRUE(report.Plan()->Find().has_value());

  // A Find that fails (a piece longer than every bar) leaves nothing of the last problem.
  QTest::mouseClick(W(txtL(1)), Qt::LeftButton);
  QTest::keyClick(W(txtL(1)), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(W(txtL(1)), "13");
  Click("cmdFind");
  ASSERT_NE(window_.Field(txtLong)->text(), " Done !.");
  EXPECT_FALSE(report.Plan()->Find().has_value());
  EXPECT_FALSE(report.Shown().find.has_value());
  EXPECT_TRUE(report.Shown().report.empty());
  EXPECT_TRUE(panel->VerdictLine()->text().isEmpty());

  Click("cmdNew");
  EXPECT_FALSE(report.Plan()->Find().has_value());
  EXPECT_FALSE(report.Plan()->isVisibleTo(&report));
  EXPECT_TRUE(report.ReportText()->toPlainText().isEmpty());
  EXPECT_FALSE(report.Button("cmdPrint")->isEnabled());
  EXPECT_FALSE(report.Button("cmdPdf")->isEnabled());
  EXPECT_FALSE(report.Shown().find.has_value());
  EXPECT_TRUE(report.Shown().report.empty());
  // Opened again after New: still nothing of the old problem, though last.sol is still there.
  report.close();
  Click("cmdView");
  EXPECT_FALSE(report.Shown().find.has_value());
  EXPECT_TRUE(report.Shown().report.empty());
  EXPECT_EQ(report.PlanMessage()->text(),
            "No solution yet: enter a problem and press Find Solution.");
}

// Above a plan of many steps, at the window's first size: the line and Stop are in sight, and a
// redraw of the same plan keeps both views where they were scrolled.
TEST_F(OptimumInTheWindow, TheVerdictIsAboveTheLongPlanAndRedrawsKeepTheScrollPlaces) {
  // The timber battens of the examples.
  for (int k = 0; k < 3; ++k) Type(txtSL(k + 1), QString::number(4.8 - 1.2 * k));
  const char* cuts[3][2] = {{"1.2", "14"}, {".9", "22"}, {".45", "40"}};
  for (int i = 0; i < 3; ++i) {
    Type(txtL(i + 1), cuts[i][0]);
    Type(txtN(i + 1), cuts[i][1]);
  }
  Click("cmdFind");
  ASSERT_GE(State.LastFind->plan.steps.size(), 6U);
  PlanWindow& report = window_.OpenReport();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&report));
  OptimumPanel* panel = report.Optimum();
  QScrollArea* scroll = report.PlanScroll();
  auto in_sight = [&](QWidget* widget) {
    const QRect place(widget->mapTo(&report, QPoint(0, 0)), widget->size());
    return widget->isVisible() && report.rect().contains(place) && !scroll->isAncestorOf(widget);
  };
  EXPECT_TRUE(in_sight(panel->VerdictLine()));
  // Stop shows only while the search runs, which may already have ended; it belongs to the line.
  EXPECT_TRUE(panel->isAncestorOf(panel->StopButton()));
  if (panel->StopButton()->isVisible()) {
    EXPECT_TRUE(in_sight(panel->StopButton()));
  }
  EXPECT_LT(panel->mapTo(&report, QPoint(0, 0)).y(), scroll->mapTo(&report, QPoint(0, 0)).y());
  ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0);  // the plan is longer than the window

  report.resize(report.width(), 320);  // shorter than the report's text too
  ASSERT_TRUE(WaitUntil([&] { return report.height() == 320; }));
  scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
  const int plan_place = scroll->verticalScrollBar()->value();
  QScrollBar* text_bar = report.ReportText()->verticalScrollBar();
  report.Views()->setCurrentIndex(1);
  QTest::qWait(20);
  ASSERT_GT(text_bar->maximum(), 0);
  text_bar->setValue(text_bar->maximum());
  const int text_place = text_bar->value();
  ASSERT_TRUE(WaitUntil([&] { return window_.OptimumSearch().Result().has_value(); }, 10000));
  Activate(window_);
  Click("cmdFind");  // the same problem: the same plan
  QTest::qWait(20);
  EXPECT_EQ(text_bar->value(), text_place);
  report.Views()->setCurrentIndex(0);
  QTest::qWait(20);
  EXPECT_EQ(scroll->verticalScrollBar()->value(), plan_place);
}

// The panel may outlive its runner: it then shows nothing and offers nothing.
TEST_F(OptimumInTheWindow, APanelOutlivingItsRunnerShowsNothing) {
  auto* runner = new OptimumRunner;
  OptimumPanel panel(*runner);
  runner->Start(EasyFind());
  ASSERT_TRUE(WaitUntil([&] { return runner->Result().has_value(); }, 10000));
  delete runner;
  EXPECT_EQ(panel.OptimalPlanShown(), nullptr);
  panel.ShowSwitch()->click();
  EXPECT_EQ(panel.OptimalPlanShown(), nullptr);
  EXPECT_FALSE(panel.SaveOptimalPlan(QStringLiteral("best.sol")));
}

}  // namespace
}  // namespace tresvane::testing
