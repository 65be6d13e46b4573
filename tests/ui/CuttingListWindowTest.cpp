// The cutting list window driven through its widgets as a user would: typing, paste, undo, a bad
// cell, solve and stop, save and reopen with the plan, closing with unsaved changes.

#include <CoinError.hpp>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QUndoStack>
#include <QtTest/QTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <new>
#include <set>
#include <stdexcept>
#include <thread>

#include "CuttingListTesting.h"
#include "UiTesting.h"
#include "files/JobFile.h"
#include "model/JobPlan.h"
#include "optimum/JobOptimise.h"
#include "plan/PlanDrawing.h"
#include "ui/CutListView.h"
#include "ui/Form1.h"
#include "ui/PlanView.h"
#include "ui/PlanWindow.h"
#include "ui/cutting_list/CuttingListWindow.h"
#include "ui/cutting_list/JobSolver.h"
#include "ui/cutting_list/JobTableModel.h"
#include "ui/cutting_list/JobTableView.h"

namespace tresvane::testing {
namespace {

namespace fs = std::filesystem;

std::string ThirtyPartsWithTitles() {
  std::string text = "Length\tQuantity\tName\n";
  for (int i = 1; i <= 30; ++i) {
    text += std::to_string(300 + 37 * i) + "\t" + std::to_string(1 + i % 5) + "\tPart " +
            std::to_string(i) + "\n";
  }
  return text;
}

// Bars of 1000 and 500 distinct lengths of 20 to 800, one to three of each: a job whose search
// takes seconds.
Job HardJob() {
  Job job;
  job.name = "Hard";
  job.method = Method::B;
  job.stock = {{1000, std::nullopt, std::nullopt, ""}};
  std::set<int> lengths;
  std::uint32_t seed = 12345;
  const auto next = [&seed](int low, int high) {
    seed = seed * 1664525u + 1013904223u;
    return low + static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(high - low + 1));
  };
  while (lengths.size() < 500) lengths.insert(next(20, 800));
  for (const int length : lengths) {
    job.parts.push_back({NearestLength(length), next(0, 3) == 0 ? next(2, 3) : 1, ""});
  }
  return job;
}

Job SmallJob() {
  Job job;
  job.name = "Order 7";
  job.saw_cut = 3;
  job.time_limit = CuttingListWindow::DefaultTimeLimit;
  job.stock = {{6000, Money(30), std::nullopt, "6 m"}, {3000, Money(0), 2, "Rack"}};
  job.parts = {{2500, 4, "Post"}, {1450, 2, "Rail"}, {900, 3, ""}};
  return job;
}

class CuttingList : public CuttingListTest {};

TEST_F(CuttingList, ANewJobStartsInTheFirstCellOfTheParts) {
  EXPECT_EQ(QApplication::focusWidget(), window_.PartsTable());
  EXPECT_EQ(window_.PartsTable()->currentIndex(), Parts().index(0, 0));
  EXPECT_EQ(window_.TimeLimit()->value(), 10);  // seconds, unless set
  EXPECT_EQ(window_.windowTitle(), "Untitled job[*] – Tresvane cutting list");
  EXPECT_FALSE(window_.isWindowModified());
}

// Name, Tab, length, Tab, quantity, Enter: the next row begins under the name, as in a sheet.
TEST_F(CuttingList, TypingTabAndEnterFillTheRowsAsInASpreadsheet) {
  Keys("Mullion");
  Key(Qt::Key_Tab);
  Keys("1578.4");
  Key(Qt::Key_Tab);
  Keys("6");
  Key(Qt::Key_Return);
  EXPECT_EQ(window_.PartsTable()->currentIndex(), Parts().index(1, 0));
  Keys("Transom");
  Key(Qt::Key_Tab);
  Keys("1176.8");
  Key(Qt::Key_Tab);
  Keys("4");
  Key(Qt::Key_Return);
  EXPECT_EQ(Parts().Rows(),
            (std::vector<CellRow>{{"Mullion", "1578.4", "6"}, {"Transom", "1176.8", "4"}}));
  EXPECT_EQ(window_.TotalsLine()->text(), "10 pieces · total length 14177.6");
  EXPECT_TRUE(window_.isWindowModified());
}

// As in a spreadsheet: Delete clears the cells selected, Ctrl+minus removes their rows, Insert and
// Ctrl+plus add a row above the current one; the Edit menu does the same; each is one step.
TEST_F(CuttingList, DeleteClearsCellsAndCtrlMinusRemovesRows) {
  const std::vector<CellRow> three = {
      {"Head", "1240", "8"}, {"Sill", "1089.5", "4"}, {"Jamb", "2100", "2"}};
  const CellRow blank = {"", "", ""};
  auto select = [this](int top, int left, int bottom, int right) {
    window_.PartsTable()->setCurrentIndex(Parts().index(top, left));
    window_.PartsTable()->selectionModel()->select(
        QItemSelection(Parts().index(top, left), Parts().index(bottom, right)),
        QItemSelectionModel::ClearAndSelect);
  };
  struct Case {
    const char* name;
    std::function<void()> act;
    std::vector<CellRow> after;
  };
  const Case cases[] = {
      {"Delete clears the cells",
       [&] {
         select(0, 1, 1, 2);
         Key(Qt::Key_Delete);
       },
       {{"Head", "", ""}, {"Sill", "", ""}, three[2]}},
      {"Ctrl+minus removes the rows",
       [&] {
         select(0, 1, 1, 1);
         Key(Qt::Key_Minus, Qt::ControlModifier);
       },
       {three[2]}},
      {"Edit, Delete rows",
       [&] {
         select(1, 0, 1, 0);
         window_.Action("actionDeleteRows")->trigger();
       },
       {three[0], three[2]}},
      {"Ctrl+plus adds a row",
       [&] {
         select(1, 2, 1, 2);
         Key(Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
       },
       {three[0], blank, three[1], three[2]}},
      {"Insert adds a row",
       [&] {
         select(2, 0, 2, 0);
         Key(Qt::Key_Insert);
       },
       {three[0], three[1], blank, three[2]}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Job job = SmallJob();
    window_.SetJob(job);
    Parts().SetRows(three);
    window_.PartsTable()->setFocus();
    c.act();
    EXPECT_EQ(Parts().Rows(), c.after);
    EXPECT_EQ(window_.UndoStack()->count(), 1);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Parts().Rows(), three);
  }
}

TEST_F(CuttingList, APastedBlockWithTitlesIsOneStepToUndo) {
  Keys("Sill");  // one row typed before, which the paste must not touch
  Key(Qt::Key_Return);
  QApplication::clipboard()->setText(QString::fromStdString(ThirtyPartsWithTitles()));
  Key(Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(Parts().Rows().size(), 31u) << Status().toStdString();
  EXPECT_EQ(Parts().Rows()[1], (CellRow{"Part 1", "337", "2"}));
  EXPECT_EQ(Parts().Rows()[30], (CellRow{"Part 30", "1410", "1"}));
  EXPECT_EQ(Status(), "Pasted 30 rows.");
  const int steps = window_.UndoStack()->index();
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(window_.UndoStack()->index(), steps - 1);
  EXPECT_EQ(Status(), "") << "the paste is undone";
  EXPECT_EQ(Parts().Rows(), (std::vector<CellRow>{{"Sill", "", ""}}));
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Parts().Rows().size(), 31u);
  Key(Qt::Key_Z, Qt::ControlModifier);
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Parts().Rows().size(), 31u);
  // Copied back out as a sheet takes it.
  window_.PartsTable()->clearSelection();
  window_.PartsTable()->selectionModel()->select(
      QItemSelection(Parts().index(1, 0), Parts().index(2, 2)), QItemSelectionModel::Select);
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "Part 1\t337\t2\nPart 2\t374\t3\n");
}

// A sheet of a comma-decimal locale copies tabs and commas: the commas are decimal points. Among
// commas a quoted one is refused, and nothing changes.
TEST_F(CuttingList, APasteFromACommaDecimalSheet) {
  QApplication::clipboard()->setText("Head\t1240\t8\nSill\t1089,5\t4\n");
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Parts().Rows(), (std::vector<CellRow>{{"Head", "1240", "8"}, {"Sill", "1089.5", "4"}}));
  EXPECT_EQ(Status(), "Pasted 2 rows.");
  window_.UndoStack()->clear();
  Parts().SetRows({});
  QApplication::clipboard()->setText("Head,1240,8\nSill,\"1089,5\",4\n");
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(Parts().Rows().empty());
  EXPECT_EQ(window_.UndoStack()->count(), 0);
  EXPECT_EQ(Status(),
            "Nothing pasted: line 2: Length \"1089,5\" has a decimal comma; write 1089.5.");
}

// Over rows that held something, the paste says how many it replaced; one step puts them back.
TEST_F(CuttingList, APasteOverFilledRowsSaysHowManyItReplaced) {
  Parts().SetRows({{"Head", "1240", "8"}, {"", "", ""}, {"Sill", "1089.5", "4"}});
  window_.PartsTable()->setCurrentIndex(Parts().index(0, 0));
  QApplication::clipboard()->setText("Jamb\t2100\t2\nRail\t900\t3\nPost\t2500\t4\nBead\t600\t9\n");
  Key(Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(Parts().Rows().size(), 4u);
  EXPECT_EQ(Status(),
            "Pasted 4 rows, replacing 2 rows that held something (Ctrl+Z puts them back).");
  EXPECT_EQ(window_.UndoStack()->count(), 1);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Parts().Rows(),
            (std::vector<CellRow>{{"Head", "1240", "8"}, {"", "", ""}, {"Sill", "1089.5", "4"}}));
}

// A cell takes the decimal separator of the user's locale, and shows it; the job has a point.
TEST_F(CuttingList, ACellTakesTheDecimalSeparatorOfTheLocale) {
  const bool comma = QLocale().decimalPoint() == QStringLiteral(",");
  window_.PartsTable()->setCurrentIndex(Parts().index(0, 1));
  Keys(comma ? "1089,5" : "1089.5");
  Key(Qt::Key_Tab);
  EXPECT_EQ(Parts().Rows()[0][1], "1089.5");
  EXPECT_EQ(Parts().index(0, 1).data().toString(), comma ? "1089,5" : "1089.5");
  EXPECT_TRUE(Parts().index(0, 1).data(Qt::ToolTipRole).isNull());
  Stock().setData(Stock().index(0, 2), comma ? "38,2" : "38.2", Qt::EditRole);
  EXPECT_EQ(Stock().index(0, 2).data().toString(), comma ? "38,20" : "38.20");
  window_.SawCut()->setFocus();
  window_.SawCut()->selectAll();
  Keys(comma ? "3,25" : "3.25");
  EXPECT_EQ(window_.CurrentJob().saw_cut, Length(3.25));
}

TEST_F(CuttingList, ABadCellIsMarkedAtOnceAndSolveSelectsIt) {
  Stock().SetRows({{"6 m", "6000", "30", ""}});
  Keys("Head");
  Key(Qt::Key_Tab);
  Keys("1240");
  Key(Qt::Key_Tab);
  Keys("8");
  Key(Qt::Key_Return);
  Keys("Sill");
  Key(Qt::Key_Tab);
  Keys("1O89");
  Key(Qt::Key_Tab);
  // Said as soon as the cell is left.
  EXPECT_EQ(Status(), "Parts row 2, Length: \"1O89\" is not a number");
  const QModelIndex bad = Parts().index(1, 1);
  EXPECT_EQ(bad.data(Qt::ToolTipRole).toString(), "\"1O89\" is not a number");
  EXPECT_EQ(bad.data(Qt::BackgroundRole).value<QColor>(), FaultyCellColour());
  // Back on the cell, the status bar says it too.
  window_.PartsTable()->setCurrentIndex(bad);
  EXPECT_EQ(Status(), "\"1O89\" is not a number");
  // A cell of the first row selected before; Ctrl is still down as Solve goes to the bad cell.
  window_.PartsTable()->setCurrentIndex(Parts().index(0, 0));
  Key(Qt::Key_Return, Qt::ControlModifier);
  EXPECT_FALSE(window_.Solving());
  EXPECT_EQ(QApplication::focusWidget(), window_.PartsTable());
  EXPECT_EQ(window_.PartsTable()->currentIndex(), bad);
  EXPECT_EQ(window_.PartsTable()->selectionModel()->selectedIndexes(), QModelIndexList{bad});
  // Said once, beside Solve, in the words of the cell.
  const QString why = "Cannot solve: Parts row 2, Length: \"1O89\" is not a number (and 1 more)";
  EXPECT_EQ(window_.ProgressLine()->text(), why);
  EXPECT_FALSE(Status().contains("Cannot solve")) << Status().toStdString();
  // Delete now clears the bad cell alone.
  Key(Qt::Key_Delete);
  EXPECT_EQ(Parts().Rows(), (std::vector<CellRow>{{"Head", "1240", "8"}, {"Sill", "", ""}}));
  // Mended, the cause goes and the message with it.
  EXPECT_TRUE(
      window_.ProgressLine()->text().startsWith("Cannot solve: Parts row 2, Length: a "
                                                "length is needed"))
      << window_.ProgressLine()->text().toStdString();
  Parts().setData(bad, "1089.5", Qt::EditRole);
  Parts().setData(Parts().index(1, 2), "4", Qt::EditRole);
  EXPECT_EQ(window_.ProgressLine()->text(), "");
}

TEST_F(CuttingList, ARowTheJobCannotCutIsNamedBySolve) {
  Job job = SmallJob();
  job.parts.push_back({7000, 1, "Beam"});
  window_.SetJob(job);
  // A blank row above: the row is named as the table counts it.
  std::vector<CellRow> rows = Parts().Rows();
  rows.insert(rows.begin(), CellRow{"", "", ""});
  Parts().SetRows(rows);
  EXPECT_FALSE(window_.Solve());
  EXPECT_EQ(window_.PartsTable()->currentIndex().row(), 4);
  const QString line = window_.ProgressLine()->text();
  EXPECT_TRUE(line.startsWith("Cannot solve: Parts row 5 (Beam): 7000 is longer"))
      << line.toStdString();
  EXPECT_FALSE(Status().contains("Cannot solve")) << Status().toStdString();
  Parts().setData(Parts().index(4, 1), "2000", Qt::EditRole);
  EXPECT_EQ(window_.ProgressLine()->text(), "");
}

TEST_F(CuttingList, SolveShowsTheFirstPlanThenTheBestInItsReportWindow) {
  window_.SetJob(SmallJob());
  Key(Qt::Key_Return, Qt::ControlModifier);
  ASSERT_TRUE(WaitUntil([this] { return window_.LastPlan().has_value(); }, 60000));
  PlanWindow* report = window_.Report();
  ASSERT_NE(report, nullptr);
  EXPECT_TRUE(report->isVisible());
  EXPECT_EQ(report->Views()->tabText(0), "&Plan");
  // The operator's cut list of the same plan, with its labels.
  EXPECT_EQ(report->Views()->tabText(1), "C&ut list");
  ASSERT_TRUE(report->CutList()->HasPlan());
  EXPECT_EQ(*report->CutList()->ShownPlan(), window_.LastPlan()->materials.at(0));
  QPrinter labels(QPrinter::HighResolution);
  labels.setOutputFormat(QPrinter::PdfFormat);
  labels.setOutputFileName(QString::fromStdString((work_dir_.path() / "labels.pdf").string()));
  EXPECT_GT(report->CutList()->PrintLabelsTo(labels, LabelLayout::A4_3x8), 0);
  QPrinter plan(QPrinter::HighResolution);
  plan.setOutputFormat(QPrinter::PdfFormat);
  plan.setOutputFileName(QString::fromStdString((work_dir_.path() / "printed.pdf").string()));
  EXPECT_GT(report->PrintTo(plan), 0);
  EXPECT_EQ(report->Verdict()->text(), "Proven best");
  EXPECT_TRUE(CheckJobSteps(SmallJob(), window_.LastPlan()->materials.at(0).steps, false).empty());
  EXPECT_EQ(report->ShownPlan(), window_.LastPlan()->materials.at(0));
  EXPECT_TRUE(report->Figures()->text().contains("stock row 2 (Rack), 3000: 2 of 2 on hand"))
      << report->Figures()->text().toStdString();
  EXPECT_TRUE(window_.ProgressLine()->text().startsWith("Proven best · "));
  // The verdict says it once: neither the figures nor the drawing's heading repeat it.
  QString shown = report->Figures()->text();
  for (const QString& line : report->Plan()->Drawn()->look.title) shown += line;
  EXPECT_FALSE(shown.contains("proven", Qt::CaseInsensitive)) << shown.toStdString();
  // The report window prints what it shows.
  ASSERT_TRUE(report->SavePdf(work_dir_.path() / "plan.pdf"));
  EXPECT_EQ(ReadFile(work_dir_.path() / "plan.pdf").rfind("%PDF", 0), 0u);
  // Every PDF it writes has a title, printed to a file or saved.
  for (const auto& [file, title] : {std::pair{"labels.pdf", "Labels of Order 7"},
                                    {"printed.pdf", "Order 7"},
                                    {"plan.pdf", "Order 7"}}) {
    const std::string info = (work_dir_.path() / "info.txt").string();
    const std::string command =
        "pdfinfo '" + (work_dir_.path() / file).string() + "' > '" + info + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_NE(ReadFile(info).find(std::string("Title:           ") + title + "\n"),
              std::string::npos)
        << file << ":\n"
        << ReadFile(info);
  }
}

// Ctrl+Return while a cell is still being typed in solves what it shows.
TEST_F(CuttingList, SolveTakesTheCellBeingTyped) {
  window_.SetJob(SmallJob());
  window_.PartsTable()->setCurrentIndex(Parts().index(2, 2));
  Keys("5");
  ASSERT_TRUE(window_.PartsTable()->isAncestorOf(QApplication::focusWidget())) << "no editor open";
  Key(Qt::Key_Return, Qt::ControlModifier);
  ASSERT_TRUE(WaitUntil([this] { return window_.LastPlan().has_value(); }, 60000));
  EXPECT_EQ(Parts().Rows()[2][2], "5");
  EXPECT_EQ(window_.Report()->ShownJob().parts[2].quantity, 5);
}

TEST_F(CuttingList, StopEndsTheSearchKeepingTheBestPlan) {
  window_.SetJob(HardJob());
  ASSERT_TRUE(window_.Solve());
  EXPECT_TRUE(window_.StopButton()->isEnabled());
  // The progress line moves while the window stays responsive.
  ASSERT_TRUE(WaitUntil([this] {
    return window_.ProgressLine()->text().startsWith("Best so far");
  })) << window_.ProgressLine()->text().toStdString();
  const QString earlier = window_.ProgressLine()->text();
  EXPECT_TRUE(WaitUntil([&] { return window_.ProgressLine()->text() != earlier; }, 2000));
  QTest::mouseClick(window_.StopButton(), Qt::LeftButton);
  ASSERT_TRUE(WaitUntil([this] { return !window_.Solving(); }, 30000));
  ASSERT_TRUE(window_.LastPlan().has_value());
  const JobPlan& plan = window_.LastPlan()->materials.at(0);
  EXPECT_TRUE(CheckJobSteps(HardJob(), plan.steps, false).empty());
  EXPECT_TRUE(plan.stopped_by == StopReason::Stopped || plan.status == JobStatus::Proven);
  EXPECT_FALSE(window_.StopButton()->isEnabled());
}

// Solve is grey while a search runs; Stop asks it to end and the window goes on at once, the
// keyboard where it was, whether or not the search has ended yet; a window closed or destroyed
// lets its search go, however long that takes to end.
TEST_F(CuttingList, TheWindowNeverWaitsForASearch) {
  HeldSearch held;
  window_.Solver()->SetSearch(held.Search());
  window_.SetJob(SmallJob());
  window_.PartsTable()->setFocus();
  window_.PartsTable()->setCurrentIndex(Parts().index(1, 1));
  ASSERT_TRUE(window_.Solve());
  ASSERT_TRUE(WaitUntil([&] { return held.Entered() == 1 && window_.Report() != nullptr; }));
  // The plan window shows the first plan, and the job window says how the search goes.
  EXPECT_TRUE(window_.ProgressLine()->text().startsWith("Best so far "))
      << window_.ProgressLine()->text().toStdString();
  EXPECT_FALSE(window_.SolveButton()->isEnabled());
  EXPECT_FALSE(window_.Action("actionSolve")->isEnabled());
  EXPECT_FALSE(window_.Solve());
  QTest::mouseClick(window_.StopButton(), Qt::LeftButton);
  EXPECT_TRUE(window_.Solving());  // this search takes its time to stop
  EXPECT_FALSE(window_.StopButton()->isEnabled());
  EXPECT_TRUE(window_.ProgressLine()->text().endsWith("stopping…"))
      << window_.ProgressLine()->text().toStdString();
  EXPECT_EQ(window_.focusWidget(), window_.PartsTable());

  // Another window whose search does not stop: destroyed, it must not wait for it. Should it
  // wait, the search is let through after a while, which the test sees.
  std::atomic<bool> let_through_late = false;
  std::atomic<bool> done = false;
  std::jthread late([&] {  // joined on any way out
    for (int i = 0; i < 100 && !done; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!done) {
      let_through_late = true;
      held.LetThrough();
    }
  });
  auto* other = new CuttingListWindow;
  other->Solver()->SetSearch(held.Search());
  other->SetJob(SmallJob());
  ASSERT_TRUE(other->Solve());
  ASSERT_TRUE(WaitUntil([&] { return held.Entered() == 2; }));
  delete other;
  EXPECT_FALSE(let_through_late) << "the window waited for its search";
  done = true;
  late.join();
  held.LetThrough();
  ASSERT_TRUE(WaitUntil([this] { return !window_.Solving(); }));
  ASSERT_TRUE(window_.LastPlan().has_value());
  EXPECT_TRUE(window_.SolveButton()->isEnabled());
  EXPECT_EQ(window_.focusWidget(), window_.PartsTable());
  EXPECT_TRUE(window_.ProgressLine()->text().startsWith("Proven best · ") ||
              window_.ProgressLine()->text().startsWith("Best found"))
      << window_.ProgressLine()->text().toStdString();
}

// What escapes a search, an exception of the standard library or COIN-OR's or anything else, is
// said with its cause; the window goes on with its job and the first plan, and solves again.
TEST_F(CuttingList, AFailedSearchIsSaidAndTheJobStays) {
  struct Case {
    const char* name;
    std::function<void()> fail;
    QString cause;
  };
  const Case cases[] = {
      {"out of memory", [] { throw std::bad_alloc(); }, "out of memory"},
      {"COIN-OR", [] { throw CoinError("no factorization", "factorize", "ClpFactorization"); },
       "COIN-OR ClpFactorization::factorize: no factorization"},
      {"the standard library", [] { throw std::length_error("vector::reserve"); },
       "vector::reserve"},
      {"anything", [] { throw 7; }, "an unknown error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window_.SetJob(SmallJob());
    window_.Solver()->SetSearch([&c](const Job&, const JobPlan& first, const SearchBudget&) {
      c.fail();
      return first;
    });
    ASSERT_TRUE(window_.Solve());
    ASSERT_TRUE(WaitUntil([this] { return !window_.Solving(); }));
    EXPECT_EQ(window_.ProgressLine()->text(),
              "The search failed (" + c.cause +
                  "); the plan shown is the first plan, not searched further. Your job is as it "
                  "was.");
    EXPECT_EQ(window_.CurrentJob(), SmallJob());
    ASSERT_TRUE(window_.LastPlan().has_value());
    EXPECT_TRUE(
        CheckJobSteps(SmallJob(), window_.LastPlan()->materials.at(0).steps, false).empty());
    EXPECT_EQ(window_.Report()->ShownPlan(), window_.LastPlan()->materials.at(0));
    EXPECT_TRUE(window_.SolveButton()->isEnabled());
  }
  window_.Solver()->SetSearch(ImproveFirstPlan);
  ASSERT_TRUE(SolveAndWait());
  EXPECT_TRUE(window_.ProgressLine()->text().startsWith("Proven best · "));
}

TEST_F(CuttingList, ClosingAWindowStopsItsSearch) {
  auto* other = CuttingListWindow::OpenNew(HardJob());
  other->SetSafetyClock(std::chrono::minutes(10));
  ASSERT_TRUE(other->Solve());
  QPointer<CuttingListWindow> gone(other);
  DialogAnswerer discard([](QWidget& box) {
    if (auto* message = qobject_cast<QMessageBox*>(&box)) {
      message->button(QMessageBox::Discard)->click();
    }
  });
  other->close();
  EXPECT_TRUE(WaitUntil([&] { return gone.isNull(); }, 30000));
}

TEST_F(CuttingList, ASavedJobOpensAgainWithItsPlan) {
  window_.SetJob(SmallJob());
  ASSERT_TRUE(SolveAndWait());
  const fs::path file = work_dir_.path() / "order-7.json";
  ASSERT_TRUE(window_.SaveTo(file));
  EXPECT_FALSE(window_.isWindowModified());
  EXPECT_EQ(window_.windowTitle(), "Order 7 — order-7.json[*] – Tresvane cutting list");
  const JobOutcome read = ReadJobFile(file);
  ASSERT_TRUE(read) << read.message;
  EXPECT_EQ(read.job, SmallJob());

  CuttingListWindow* again = CuttingListWindow::OpenFile(file);
  EXPECT_EQ(again->CurrentJob(), SmallJob());
  EXPECT_FALSE(again->Modified());
  ASSERT_TRUE(again->LastPlan().has_value());
  EXPECT_EQ(*again->LastPlan(), *window_.LastPlan());
  ASSERT_NE(again->Report(), nullptr);
  EXPECT_EQ(again->Report()->Verdict()->text(), "Proven best");
  // The job is in the list of recent ones.
  EXPECT_EQ(ReadFile(CuttingListWindow::RecentJobsFile()), file.string() + "\n");
  auto* recent = again->findChild<QMenu*>("RecentMenu");
  ASSERT_NE(recent, nullptr);
  emit recent->aboutToShow();
  ASSERT_EQ(recent->actions().size(), 1);
  EXPECT_EQ(recent->actions().front()->text(), "&1 order-7.json");

  // An edit since the solve: the plan is not of this job any more and is not saved with it.
  again->PartsTable()->Model().setData(again->PartsTable()->Model().index(2, 2), "4", Qt::EditRole);
  ASSERT_TRUE(again->SaveTo(file));
  EXPECT_EQ(ReadFile(file).find("\"result\""), std::string::npos);
}

// After an edit the plan is not of the job: the plan window says so at its top, does not print
// it, and the job window's verdict says so too; Save says it leaves the plan out. Undone, the
// plan is the job's again. A new plan is a change to save.
TEST_F(CuttingList, APlanOutOfDateSaysSoAndDoesNotPrint) {
  window_.SetJob(SmallJob());
  const fs::path file = work_dir_.path() / "order.json";
  ASSERT_TRUE(window_.SaveTo(file));
  EXPECT_EQ(Status(), QString::fromStdString("Saved " + file.string() + "; no plan yet."));
  ASSERT_TRUE(SolveAndWait());
  EXPECT_TRUE(window_.isWindowModified()) << "a new plan is not saved yet";
  ASSERT_TRUE(window_.SaveTo(file));
  EXPECT_EQ(Status(), QString::fromStdString("Saved " + file.string() + " with its plan."));
  EXPECT_FALSE(window_.isWindowModified());

  PlanWindow* report = window_.Report();
  auto actions = [report] {
    std::vector<bool> enabled;
    for (const char* name : {"actionPrint", "actionPdf", "actionLabels"}) {
      enabled.push_back(report->findChild<QAction*>(name)->isEnabled());
    }
    return enabled;
  };
  EXPECT_EQ(actions(), (std::vector<bool>{true, true, true}));
  Parts().setData(Parts().index(2, 2), "4", Qt::EditRole);
  EXPECT_TRUE(report->OutOfDate());
  EXPECT_FALSE(report->OutOfDateNote()->isHidden());
  EXPECT_EQ(report->Verdict()->text(), "Was: Proven best, for the job as it was");
  EXPECT_EQ(actions(), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(report->SavePdf(work_dir_.path() / "plan.pdf"));
  EXPECT_FALSE(fs::exists(work_dir_.path() / "plan.pdf"));
  EXPECT_EQ(window_.ProgressLine()->text(),
            "The plan shown is of the job before your changes: Solve again.");
  ASSERT_TRUE(window_.SaveTo(file));
  EXPECT_EQ(Status(), QString::fromStdString("Saved " + file.string() +
                                             " without the plan, which is of the job before your "
                                             "changes: Solve again to keep one with it."));
  EXPECT_EQ(ReadFile(file).find("\"result\""), std::string::npos);

  window_.UndoStack()->undo();
  EXPECT_FALSE(report->OutOfDate());
  EXPECT_TRUE(report->OutOfDateNote()->isHidden());
  EXPECT_EQ(report->Verdict()->text(), "Proven best");
  EXPECT_EQ(actions(), (std::vector<bool>{true, true, true}));
  // A new name is no new job: the plan takes it.
  window_.NameField()->setText("Order 8");
  emit window_.NameField()->editingFinished();
  EXPECT_FALSE(report->OutOfDate());
  EXPECT_EQ(report->ShownJob().name, "Order 8");
}

// A long message wraps beside Solve, and neither window grows wider than a small screen for it.
TEST_F(CuttingList, ALongMessageNeverWidensTheWindow) {
  const std::string long_name(170, 'W');
  window_.resize(1000, 700);
  Job job = SmallJob();
  job.parts.push_back({7000, 1, long_name});
  window_.SetJob(job);
  EXPECT_FALSE(window_.Solve());
  QCoreApplication::processEvents();
  EXPECT_TRUE(window_.ProgressLine()->text().startsWith("Cannot solve: Parts row 4 (WWW"));
  EXPECT_LE(window_.minimumSizeHint().width(), 1000);
  EXPECT_LE(window_.width(), 1000);
  // Four bad rows.
  window_.SetJob(SmallJob());
  for (int r = 0; r < 3; ++r)
    Parts().setData(Parts().index(r, 1), "l" + QString(60, 'x'), Qt::EditRole);
  Stock().setData(Stock().index(0, 1), "1" + QString(60, '0'), Qt::EditRole);
  EXPECT_FALSE(window_.Solve());
  QCoreApplication::processEvents();
  EXPECT_LE(window_.minimumSizeHint().width(), 1000);
  EXPECT_LE(window_.width(), 1000);
  // The plan window with a stock row of a long name.
  job = SmallJob();
  job.stock[0].name = long_name;
  window_.SetJob(job);
  ASSERT_TRUE(SolveAndWait());
  EXPECT_LE(window_.Report()->minimumSizeHint().width(), 900);
}

// A dark desktop's palette, given after the window is open: the rings of the Method buttons stand
// out from the ground, the one not chosen too.
TEST_F(CuttingList, TheMethodButtonsShowInADarkPalette) {
  QPalette dark;
  for (auto [role, colour] : {std::pair{QPalette::Window, QColor(49, 54, 59)},
                              {QPalette::WindowText, QColor(239, 240, 241)},
                              {QPalette::Base, QColor(35, 38, 41)},
                              {QPalette::Text, QColor(239, 240, 241)},
                              {QPalette::Button, QColor(49, 54, 59)},
                              {QPalette::ButtonText, QColor(239, 240, 241)}}) {
    dark.setColor(role, colour);
  }
  const QPalette before = QApplication::palette();
  QApplication::setPalette(dark);
  QCoreApplication::processEvents();
  const QImage shown = window_.MethodB()->grab().toImage();
  QApplication::setPalette(before);
  const int ring = window_.MethodB()->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth);
  int strongest = 0;  // left of the text
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < ring; ++x) {
      strongest = std::max(strongest, QColor(shown.pixel(x, y)).lightness() - 49);
    }
  }
  EXPECT_GE(strongest, 80);
}

// Print… and Print labels… offer to print to a file beside the job, not in the home folder.
TEST_F(CuttingList, PrintingToAFileIsOfferedBesideTheJob) {
  window_.SetJob(SmallJob());
  ASSERT_TRUE(window_.SaveTo(work_dir_.path() / "order-7.json"));
  ASSERT_TRUE(SolveAndWait());
  QStringList offered;
  DialogAnswerer answer([&offered](QWidget& dialog) {
    if (auto* input = qobject_cast<QInputDialog*>(&dialog)) return input->accept();
    if (auto* field = dialog.findChild<QLineEdit*>("filename")) offered << field->text();
    static_cast<QDialog&>(dialog).reject();
  });
  window_.Report()->findChild<QAction*>("actionPrint")->trigger();
  window_.Report()->findChild<QAction*>("actionLabels")->trigger();
  EXPECT_EQ(
      offered,
      (QStringList{QString::fromStdString((work_dir_.path() / "order-7.pdf").string()),
                   QString::fromStdString((work_dir_.path() / "order-7-labels.pdf").string())}));
}

// The time limit is the job's: kept in its file and taken from it, undone like any setting.
TEST_F(CuttingList, TheTimeLimitIsKeptInTheJobFile) {
  window_.SetJob(SmallJob());
  window_.TimeLimit()->setValue(25);
  const fs::path file = work_dir_.path() / "order-7.json";
  ASSERT_TRUE(window_.SaveTo(file));
  const JobOutcome read = ReadJobFile(file);
  ASSERT_TRUE(read) << read.message;
  EXPECT_EQ(read.job.time_limit, 25);
  window_.UndoStack()->undo();
  EXPECT_EQ(window_.TimeLimit()->value(), 10);
  Job quick = SmallJob();
  quick.time_limit = 2.5;
  ASSERT_TRUE(WriteJobFile(work_dir_.path() / "quick.json", quick));
  CuttingListWindow* opened = CuttingListWindow::OpenFile(work_dir_.path() / "quick.json");
  EXPECT_EQ(opened->TimeLimit()->value(), 2.5);
  EXPECT_EQ(opened->CurrentJob(), quick);
  EXPECT_FALSE(opened->Modified());
  // A job without one gets the window's own.
  Job none = SmallJob();
  none.time_limit.reset();
  opened->SetJob(none);
  EXPECT_EQ(opened->TimeLimit()->value(), CuttingListWindow::DefaultTimeLimit);
}

// Save As offers a file name made of the job's name, with what a file name cannot hold replaced.
TEST_F(CuttingList, SaveAsOffersTheJobsNameAsAFileName) {
  Job job = SmallJob();
  job.name = "Monday – Müller windows W12/D3";
  window_.SetJob(job);
  EXPECT_EQ(window_.SuggestedFileName(), "Monday – Müller windows W12-D3.json");
  ASSERT_TRUE(window_.SaveTo(work_dir_.path() / "monday.json"));
  EXPECT_EQ(window_.SuggestedFileName(),
            QString::fromStdString((work_dir_.path() / "monday.json").string()));
}

TEST_F(CuttingList, AFailedSaveLosesNothing) {
  window_.SetJob(SmallJob());
  fs::create_directory(work_dir_.path() / "taken.json");  // no file can replace a folder
  DialogAnswerer ok;
  EXPECT_FALSE(window_.SaveTo(work_dir_.path() / "taken.json"));
  EXPECT_EQ(ok.answered(), 1);
  EXPECT_TRUE(window_.Modified());
  EXPECT_EQ(window_.CurrentJob(), SmallJob());
  EXPECT_EQ(Status(), QString::fromStdString("Not saved: cannot write " +
                                             (work_dir_.path() / "taken.json").string() +
                                             ": it is a folder."));
  // A cell that is not valid cannot go into a job file: nothing is written, the text stays.
  Parts().setData(Parts().index(0, 1), "25OO", Qt::EditRole);
  EXPECT_FALSE(window_.SaveTo(work_dir_.path() / "order.json"));
  EXPECT_FALSE(fs::exists(work_dir_.path() / "order.json"));
  EXPECT_EQ(Parts().Rows()[0][1], "25OO");
}

TEST_F(CuttingList, ClosingWithUnsavedChangesAsks) {
  struct Case {
    const char* name;
    QMessageBox::StandardButton answer;
    bool closes;
    bool saved;
  };
  const Case cases[] = {
      {"Cancel", QMessageBox::Cancel, false, false},
      {"Discard", QMessageBox::Discard, true, false},
      {"Save", QMessageBox::Save, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = work_dir_.path() / (std::string(c.name) + ".json");
    ASSERT_TRUE(window_.SaveTo(file));
    window_.NameField()->setText(c.name);
    Parts().setData(Parts().index(0, 1), "1200", Qt::EditRole);
    Parts().setData(Parts().index(0, 2), "2", Qt::EditRole);
    ASSERT_TRUE(window_.isWindowModified());
    DialogAnswerer answer([&c](QWidget& box) {
      auto* message = qobject_cast<QMessageBox*>(&box);
      if (message && message->button(c.answer)) {
        message->button(c.answer)->click();
      } else {
        box.close();
      }
    });
    EXPECT_EQ(window_.close(), c.closes);
    EXPECT_EQ(answer.answered(), 1);
    EXPECT_EQ(ReadFile(file).find("1200") != std::string::npos, c.saved);
    Activate(window_);
    window_.SetJob(Job{});
  }
}

TEST_F(CuttingList, SettingsAreUndoneLikeCells) {
  window_.MethodB()->click();
  // Typed key by key, a point and all, as one step.
  window_.SawCut()->setFocus();
  window_.SawCut()->selectAll();
  Keys(QString("3") + QLocale().decimalPoint() + "25");
  EXPECT_EQ(window_.SawCut()->value(), 3.25);
  EXPECT_EQ(window_.CurrentJob().method, Method::B);
  EXPECT_EQ(window_.CurrentJob().saw_cut, Length(3.25));
  window_.UndoStack()->undo();
  EXPECT_EQ(window_.CurrentJob().saw_cut, Length(0));
  window_.UndoStack()->undo();
  EXPECT_EQ(window_.CurrentJob().method, Method::A);
  // Under Method A a stock row without a price is marked; under B it is not.
  Stock().setData(Stock().index(0, 1), "6000", Qt::EditRole);
  EXPECT_FALSE(Stock().index(0, 2).data(Qt::ToolTipRole).isNull());
  window_.MethodB()->click();
  EXPECT_TRUE(Stock().index(0, 2).data(Qt::ToolTipRole).isNull());
}

TEST_F(CuttingList, OpensSpreadsheetsAndProblemFilesAsNewJobs) {
  WriteFile(work_dir_.path() / "order.csv",
            "kind,name,length,quantity,price\r\nstock,6 m,6000,,30\r\npart,Post,2500,4,\r\n");
  WriteFile(work_dir_.path() / "order.pro", "6,20\r\n , \r\n4.3,11\r\n1.65,11\r\n");
  struct Case {
    const char* file;
    std::vector<CellRow> stock;
    std::vector<CellRow> parts;
  };
  const Case cases[] = {
      {"order.csv", {{"6 m", "6000", "30.00", ""}}, {{"Post", "2500", "4"}}},
      {"order.pro", {{"", "6", "20.00", ""}}, {{"", "4.3", "11"}, {"", "1.65", "11"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CuttingListWindow* opened = CuttingListWindow::OpenFile(work_dir_.path() / c.file);
    EXPECT_EQ(opened->StockTable()->Model().Rows(), c.stock);
    EXPECT_EQ(opened->PartsTable()->Model().Rows(), c.parts);
    EXPECT_EQ(opened->NameField()->text(), "order");
    // Not a job file: Save asks for one, and closing asks first.
    EXPECT_TRUE(opened->File().empty());
    EXPECT_TRUE(opened->Modified());
  }
}

// A number of the file that no job holds (a third decimal, or beyond any amount) opens as the file
// gave it, in a cell marked to be mended; a setting in its box as the box takes it.
TEST_F(CuttingList, NumbersNoJobHoldsOpenAsGivenInMarkedCells) {
  WriteFile(work_dir_.path() / "order.json",
            R"({"format": "tresvane-job", "version": 1, "saw_cut": 2.001,
                "stock": [{"length": 6000, "price": 12.345, "name": "6 m"},
                          {"length": 10000000000000, "price": 5}],
                "parts": [{"length": 1089.005, "quantity": 4, "name": "Post"},
                          {"length": 900, "quantity": 2}]})");
  WriteFile(work_dir_.path() / "order.csv",
            "kind,name,length,quantity,price\r\nstock,6 m,6000,,12.345\r\n"
            "stock,,10000000000000,,5\r\npart,Post,1089.005,4,\r\npart,,900,2,\r\n");
  for (const char* file : {"order.json", "order.csv"}) {
    SCOPED_TRACE(file);
    CuttingListWindow* opened = CuttingListWindow::OpenFile(work_dir_.path() / file);
    JobTableModel& stock = opened->StockTable()->Model();
    JobTableModel& parts = opened->PartsTable()->Model();
    EXPECT_EQ(stock.Rows(), (std::vector<CellRow>{{"6 m", "6000", "12.345", ""},
                                                  {"", "10000000000000", "5.00", ""}}));
    EXPECT_EQ(parts.Rows(), (std::vector<CellRow>{{"Post", "1089.005", "4"}, {"", "900", "2"}}));
    for (const QModelIndex& bad : {stock.index(0, 2), parts.index(0, 1)}) {
      EXPECT_EQ(bad.data(Qt::BackgroundRole).value<QColor>(), FaultyCellColour());
      EXPECT_FALSE(bad.data(Qt::ToolTipRole).isNull());
    }
    for (const QModelIndex& good : {stock.index(0, 1), stock.index(1, 2), parts.index(1, 1)}) {
      EXPECT_TRUE(good.data(Qt::ToolTipRole).isNull());
    }
    // Solve names the first cell to mend and keeps every cell as it is.
    EXPECT_FALSE(opened->Solve());
    EXPECT_TRUE(opened->ProgressLine()->text().startsWith("Cannot solve: Stock row 1, Price: "))
        << opened->ProgressLine()->text().toStdString();
    EXPECT_EQ(stock.Rows()[0][2], "12.345");
  }
  CuttingListWindow* json = CuttingListWindow::OpenFile(work_dir_.path() / "order.json");
  EXPECT_EQ(json->SawCut()->value(), 2);
}

TEST_F(CuttingList, TheStartWindowOpensOneBesideItself) {
  Form1 start;
  ASSERT_TRUE(Activate(start));
  // On the picture, inside the window and clear of Start and Exit, which keep their places.
  const QRect button = start.CuttingListButton()->geometry();
  EXPECT_TRUE(start.rect().contains(button));
  EXPECT_FALSE(button.intersects(start.StartButton()->geometry()));
  EXPECT_FALSE(button.intersects(start.ExitButton()->geometry()));
  PressAccessKey(start, 'L');
  CuttingListWindow* opened = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* list = qobject_cast<CuttingListWindow*>(w);
          list && list != &window_ && list->isVisible()) {
        opened = list;
      }
    }
    return opened != nullptr;
  }));
  EXPECT_TRUE(start.isVisible());
  EXPECT_TRUE(opened->PartsTable()->Model().Rows().empty());
}

}  // namespace
}  // namespace tresvane::testing
