// The report window that View & Print opens, driven through its widgets: the plan and the text
// of the last Find, the state before any Find, printing through a PDF printer, the PDF file,
// its keys, and its life beside the main window.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest/QTest>
#include <cstdio>
#include <filesystem>
#include <map>

#include "UiTesting.h"
#include "model/PlanAsJob.h"
#include "model/State.h"
#include "model/TextFiles.h"
#include "ui/Controls.h"
#include "ui/CutListView.h"
#include "ui/OptimumPanel.h"
#include "ui/OptimumRunner.h"
#include "ui/PlanView.h"
#include "ui/PlanWindow.h"
#include "ui/cutting_list/CuttingListWindow.h"

namespace tresvane::testing {
namespace {

// The -layout switch keeps the columns of the page apart with spaces, so a test can look for a
// whole report row such as "1 x    4.3    1 x   1.65". The closing dash sends the text to standard
// output, where CommandOutput picks it up.
std::string PdfText(const std::filesystem::path& pdf) {
  return testing::CommandOutput("pdftotext -layout '" + pdf.string() + "' -");
}

// Reads the number after the six characters of "Pages:"; std::stoi skips the blanks before it and
// stops at the line's end, so "Pages:   2" gives 2. Output without that word, as for a file that
// cannot be read, gives 0, which fails a comparison with a real count instead of throwing.
int PdfPages(const std::filesystem::path& pdf) {
  const std::string info = testing::CommandOutput("pdfinfo '" + pdf.string() + "'");
  const auto at = info.find("Pages:");
  return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

// Puts a line break between the lines and none after the last, the form in which toPlainText()
// returns them. No lines give an empty string.
QString Joined(const std::vector<std::string>& lines) {
  QStringList text;
  for (const std::string& line : lines) text << QString::fromStdString(line);
  return text.join('\n');
}

// Drives the main window and its report window together. The tests work in the current folder,
// where last.sol, page1 and the PDF files are looked for by relative name.
class MainPlanWindow : public MainWindowTest {
 protected:
  // One standard length of 6 at 20, with 11 pieces of 4.3 and 11 of 1.65. Two pieces of 4.3 do not
  // fit in a bar, but 4.3 + 1.65 = 5.95 does, so 11 bars hold everything: 11 x 20 = 220.00, and 22
  // pieces. The tests below rely on these figures, so change them together.
  void TypeWorkedExample() {
    Type(txtSL(1), "6");
    Type(txtSP(1), "20");
    Type(txtL(1), "4.3");
    Type(txtN(1), "11");
    Type(txtL(2), "1.65");
    Type(txtN(2), "11");
  }

  // Opens the window by the button, as a user does. The check is an EXPECT because an ASSERT
  // cannot stand in a function that returns a value.
  PlanWindow& OpenReport() {
    Click("cmdView");
    PlanWindow* report = PlanWindow::Of(window_);
    EXPECT_TRUE(report != nullptr);
    return *report;
  }

  // The name is relative, so this reads the report of whatever folder is current at the call. The
  // test that changes folders depends on that.
  std::vector<std::string> LastSol() {
    std::vector<std::string> lines;
    EXPECT_TRUE(ReadLines("last.sol", lines));
    return lines;
  }
};

// With neither a plan nor a report there is nothing to print, so a message stands in the plan's
// place and both paper buttons are off, while the editor button stays on. Showing the window again
// must reuse the same object.
TEST_F(MainPlanWindow, BeforeAnyFindItSaysWhatToDoAndOpensOnlyOnce) {
  PlanWindow& report = OpenReport();
  EXPECT_TRUE(report.isVisible());
  EXPECT_FALSE(report.isModal());
  EXPECT_TRUE(report.PlanMessage()->isVisible());
  EXPECT_EQ(report.PlanMessage()->text(),
            "No solution yet: enter a problem and press Find Solution.");
  EXPECT_FALSE(report.Plan()->isVisible());
  EXPECT_TRUE(report.ReportText()->toPlainText().isEmpty());
  EXPECT_FALSE(report.Button("cmdPrint")->isEnabled());
  EXPECT_FALSE(report.Button("cmdPdf")->isEnabled());
  EXPECT_TRUE(report.Button("cmdEditor")->isEnabled());
  // Opening the window writes page1 only when there is a report to put in it; the next two tests
  // check that it is there.
  EXPECT_FALSE(std::filesystem::exists("page1"));

  // A size set by hand tells the reused window from a fresh one, which would come up at its own
  // size.
  report.resize(700, 500);
  Activate(window_);
  Click("cmdView");
  EXPECT_EQ(PlanWindow::Of(window_), &report);
  EXPECT_EQ(window_.findChildren<PlanWindow*>().size(), 1);
  EXPECT_EQ(report.size(), QSize(700, 500));
  // The reference is used again after this, so closing may only hide the window, not delete it.
  report.close();
  Click("cmdView");
  EXPECT_EQ(report.size(), QSize(700, 500));  // remembered for the session
}

// A last.sol from before this session gives text but no plan, because no Find has run to supply
// one. The text must still be shown and printed, without a plan's heading on the paper.
TEST_F(MainPlanWindow, AReportOfAnEarlierSessionShowsAndPrintsAlone) {
  const std::vector<std::string> old = {"STANDARD LENGTHS    CUTTING DETAILS 01-Jan-2026",
                                        "      6       11       1 x    4.3    1 x   1.65",
                                        "Total  Cost    =>          220.00"};
  // Written before the window opens, since opening it is what loads the text here.
  ASSERT_TRUE(WriteLinesReplacing("last.sol", old));
  PlanWindow& report = OpenReport();
  EXPECT_EQ(report.ReportText()->toPlainText(), Joined(old));
  EXPECT_TRUE(report.PlanMessage()->text().startsWith(
      "The cutting plan is drawn after the next Find Solution."));
  EXPECT_TRUE(report.Button("cmdPrint")->isEnabled());
  EXPECT_TRUE(std::filesystem::exists("page1"));

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName("printed.pdf");
  // One page, the report alone; after a Find the same call gives two.
  EXPECT_EQ(report.PrintTo(printer), 1);
  const std::string text = PdfText("printed.pdf");
  EXPECT_NE(text.find("1 x    4.3    1 x   1.65"), std::string::npos) << text;
  EXPECT_EQ(text.find("Cutting plan"), std::string::npos);
}

// The worked example: the plan and the exact text of last.sol, printed on one page, saved as PDF
// where the dialog suggests, and a new Find in another folder refreshing the open window.
TEST_F(MainPlanWindow, ShowsPrintsAndSavesTheLastFindAndFollowsTheNextOne) {
  TypeWorkedExample();
  Click("cmdFind");
  PlanWindow& report = OpenReport();
  EXPECT_TRUE(report.Plan()->isVisible());
  EXPECT_FALSE(report.PlanMessage()->isVisible());
  EXPECT_GT(report.Plan()->height(), 100);
  EXPECT_EQ(report.ReportText()->toPlainText(), Joined(LastSol()));
  EXPECT_EQ(report.ReportText()->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_TRUE(report.ReportText()->font().fixedPitch());
  EXPECT_TRUE(std::filesystem::exists("page1"));

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName("printed.pdf");
  EXPECT_EQ(report.PrintTo(printer), 2);  // the plan and the report, then the cut list
  const std::string printed = PdfText("printed.pdf");
  for (const char* words :
       {"Standard length 6 at 20.00: 11 bars to buy", "11 ×", "4.3: 11 pieces", "1.65: 11 pieces",
        "Total cost", "220.00", "Report (last.sol)", "Page 1 of 2", "Cut list", "Page 2 of 2"}) {
    EXPECT_NE(printed.find(words), std::string::npos) << words << " in\n" << printed;
  }

  const std::filesystem::path here = std::filesystem::current_path();
  EXPECT_EQ(report.SuggestedPdf(), here / "cutting-plan.pdf");
  // Must exist before the click, because the dialog opens during it and the file is checked
  // straight afterwards. Return accepts the name the dialog suggests.
  DialogAnswerer save([](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); });
  QTest::mouseClick(report.Button("cmdPdf"), Qt::LeftButton);
  ASSERT_TRUE(std::filesystem::exists(here / "cutting-plan.pdf"));
  EXPECT_EQ(PdfPages(here / "cutting-plan.pdf"), 2);
  const std::string saved = PdfText(here / "cutting-plan.pdf");
  for (const char* words : {"Standard length 6 at 20.00: 11 bars to buy", "Report (last.sol)"}) {
    EXPECT_NE(saved.find(words), std::string::npos) << words << " in\n" << saved;
  }

  // A folder in the way: nothing written, the status line says so and why.
  std::filesystem::create_directory("taken.pdf");
  EXPECT_FALSE(report.SavePdf(here / "taken.pdf"));
  EXPECT_EQ(window_.Field(txtLong)->text(), " Cannot write taken.pdf: it is a folder !.");

  const std::filesystem::path other = here / "other";
  std::filesystem::create_directory(other);
  // The report window stays open from here on and is not asked to refresh, so the checks after the
  // Find show that it follows both the new result and the new folder.
  ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(other.string())));
  // With 2 pieces of 4.3 instead of 11 the new report differs from the old one, so a window still
  // showing the old text would fail.
  Type(txtN(1), "2");
  Activate(window_);
  Click("cmdFind");
  EXPECT_EQ(report.ReportText()->toPlainText(), Joined(LastSol()));
  EXPECT_EQ(report.SuggestedPdf(), other / "cutting-plan.pdf");
  // The current folder belongs to the whole process, so it is put back for whatever runs next.
  ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(here.string())));
}

TEST_F(MainPlanWindow, KeysSwitchViewsAndCloseAndTheMainWindowTakesItAlong) {
  TypeWorkedExample();
  Click("cmdFind");
  PlanWindow& report = OpenReport();
  ASSERT_TRUE(Activate(report));
  // Activation is up to the window system and may come later than the request; a key pressed
  // before it could go to another window.
  ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == &report; }));
  PressAccessKey(report, 'R');
  EXPECT_EQ(report.Views()->currentWidget(), report.ReportText());
  PressAccessKey(report, 'A');
  EXPECT_EQ(report.Views()->currentIndex(), 0);
  {
    DialogAnswerer cancel;
    PressAccessKey(report, 'D');
    // Waits for a dialog to have been answered. Without this the check for a missing file would
    // also pass if the key had done nothing.
    EXPECT_TRUE(WaitUntil([&] { return cancel.answered() > 0; }));
  }
  EXPECT_FALSE(std::filesystem::exists("cutting-plan.pdf"));
  // The dialog took the activation away, so the window needs it back before the next key.
  ASSERT_TRUE(Activate(report));
  ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == &report; }));
  PressAccessKey(report, 'E');
  EXPECT_FALSE(report.isVisible());

  Click("cmdView");
  ASSERT_TRUE(report.isVisible());
  // Closing the main window must hide the report window too; one left visible would keep the
  // application open with nothing to return to.
  window_.close();
  EXPECT_FALSE(report.isVisible());
  EXPECT_EQ(VisibleWindows(), 0);
}

// At a width of 640 the buttons and the drawing fit the window.
TEST_F(MainPlanWindow, NothingIsClippedAtAWidthOf640) {
  TypeWorkedExample();
  Click("cmdFind");
  PlanWindow& report = OpenReport();
  report.resize(640, 480);
  ASSERT_TRUE(WaitUntil([&] { return report.width() == 640; }));
  // Gives the layouts time to settle after the resize, since the button positions and the plan's
  // height are read next.
  QTest::qWait(50);
  for (const char* name : {"cmdPrint", "cmdPdf", "cmdEditor", "cmdClose"}) {
    QPushButton* button = report.Button(name);
    // A button narrower than its size hint would cut its caption. The next check maps the button's
    // right edge into the window's coordinates, so a button pushed past the border fails as well.
    EXPECT_GE(button->width(), button->sizeHint().width()) << name;
    EXPECT_LE(button->mapTo(&report, QPoint(button->width(), 0)).x(), report.width()) << name;
  }
  auto* scroll = report.findChild<QScrollArea*>("PlanScroll");
  ASSERT_NE(scroll, nullptr);
  // The drawing must need no sideways scrolling. It may be taller than the view, but never shorter
  // than it needs to be at this width, or its lower part would be lost.
  EXPECT_LE(report.Plan()->width(), scroll->viewport()->width());
  EXPECT_GE(report.Plan()->height(), report.Plan()->heightForWidth(report.Plan()->width()));
}

// Each action says in this window what became of it.
TEST_F(MainPlanWindow, PrintingAndTheEditorSayWhatHappenedInTheWindow) {
  TypeWorkedExample();
  Click("cmdFind");
  PlanWindow& report = OpenReport();

  QPrinter to_file(QPrinter::HighResolution);
  to_file.setOutputFormat(QPrinter::PdfFormat);
  to_file.setOutputFileName("printed.pdf");
  EXPECT_TRUE(report.PrintAndSay(to_file));
  EXPECT_EQ(report.Note()->text(), QStringLiteral("Saved printed.pdf."));

  // A folder under the output's name makes the printer fail to start without touching any real
  // printer.
  std::filesystem::create_directory("taken.pdf");
  QPrinter nowhere(QPrinter::HighResolution);
  nowhere.setOutputFormat(QPrinter::PdfFormat);
  nowhere.setOutputFileName("taken.pdf");
  EXPECT_FALSE(report.PrintAndSay(nowhere));
  EXPECT_EQ(report.Note()->text(), QStringLiteral("Cannot print the cutting plan !."));

  const QByteArray editor = qgetenv("TRESVANE_EDITOR");
  // A path with no program behind it makes the start fail. The former value is put back right
  // after the click, because the last click of this test needs an editor that starts.
  qputenv("TRESVANE_EDITOR", "/nonexistent/editor");
  QTest::mouseClick(report.Button("cmdEditor"), Qt::LeftButton);
  qputenv("TRESVANE_EDITOR", editor);
  EXPECT_EQ(report.Note()->text(), QStringLiteral("Cannot start a text editor for last.sol !."));
  EXPECT_EQ(window_.Field(txtLong)->text(), " Cannot start a text editor for last.sol !.");
  // A start that succeeds clears the note, so the earlier failure does not linger beside the
  // buttons.
  QTest::mouseClick(report.Button("cmdEditor"), Qt::LeftButton);
  EXPECT_TRUE(report.Note()->text().isEmpty());
}

// Every caption with an access key in the window, the optimum's controls among them, has its own.
TEST_F(MainPlanWindow, NoTwoAccessKeysOfTheWindowClash) {
  PlanWindow& report = OpenReport();
  QStringList captions;
  for (QAbstractButton* button : report.findChildren<QAbstractButton*>()) {
    captions << button->text();
  }
  // Tab captions belong to the tab bar and not to any button, so they are added by hand; they
  // share the window's access keys.
  for (int t = 0; t < report.Views()->count(); ++t) captions << report.Views()->tabText(t);
  std::map<QChar, QStringList> by_key;
  for (const QString& caption : captions) {
    // Takes the character after the ampersand and files it in upper case, as access keys ignore
    // case: "Cutting pl&an" goes under A and "Clos&e" under E. Captions without an access key are
    // left out.
    const auto at = QRegularExpression(QStringLiteral("&([^&])")).match(caption);
    if (at.hasMatch()) by_key[at.captured(1).at(0).toUpper()] << caption;
  }
  for (const auto& [key, holders] : by_key) {
    EXPECT_EQ(holders.size(), 1) << holders.join(", ").toStdString();
  }
  // The loop above passes for a button that has no access key at all, so these three are also
  // checked to have one.
  const OptimumPanel* panel = report.Optimum();
  for (const QAbstractButton* button : {static_cast<const QAbstractButton*>(panel->StopButton()),
                                        static_cast<const QAbstractButton*>(panel->ShowSwitch()),
                                        static_cast<const QAbstractButton*>(panel->SaveButton())}) {
    EXPECT_TRUE(button->text().contains(QRegularExpression(QStringLiteral("&[^&]"))))
        << button->text().toStdString();
  }
}

// The report window and its panel go before the search they show.
TEST_F(MainPlanWindow, TheReportWindowGoesBeforeTheSearchItShows) {
  // A main window of its own on the heap, so that the test decides when it is destroyed.
  auto* main = new Form2;
  main->Open();
  PlanWindow& report = main->OpenReport();
  std::vector<std::string> gone;
  for (QObject* object : {static_cast<QObject*>(&report), static_cast<QObject*>(report.Optimum()),
                          static_cast<QObject*>(&main->OptimumSearch())}) {
    // The class name is taken now, because destroyed is emitted from the QObject destructor, when
    // the object no longer reports its own class.
    QObject::connect(
        object, &QObject::destroyed,
        [&gone, name = object->metaObject()->className()] { gone.emplace_back(name); });
  }
  delete main;
  ASSERT_EQ(gone.size(), 3U);
  // Only the last place is fixed: the window and its panel may go in either order, but the search
  // must outlive both.
  EXPECT_EQ(gone.back(), "tresvane::OptimumRunner");
}

TEST_F(MainPlanWindow, FindTellsTheReportWindowByItsSignal) {
  // A spy records only what is emitted after it is made, so both come before the actions. The
  // counts are exact, so a signal sent twice fails too.
  QSignalSpy finished(&window_, &Form2::findFinished);
  QSignalSpy replaced(&window_, &Form2::problemReplaced);
  TypeWorkedExample();
  Click("cmdFind");
  EXPECT_EQ(finished.count(), 1);
  Click("cmdNew");
  EXPECT_EQ(replaced.count(), 1);
}

// The cut list tab shows the plan the window shows, and Print labels… prints a label for each of
// its 22 pieces on the chosen paper; a problem replaced leaves no cut list and nothing to label.
TEST_F(MainPlanWindow, CutListTabAndLabelsFollowThePlan) {
  TypeWorkedExample();
  Click("cmdFind");
  PlanWindow& report = OpenReport();
  // Stops the test here if there is no Find, since the comparison below dereferences it.
  ASSERT_TRUE(State.LastFind);
  ASSERT_TRUE(report.CutList()->HasPlan());
  EXPECT_EQ(*report.CutList()->ShownPlan(),
            JobPlanOfPlan(State.LastFind->problem, State.LastFind->plan));
  EXPECT_TRUE(report.Button("cmdLabels")->isEnabled());
  // The tab holds the page around the list, not the list itself, so it is the parent that has to
  // be made current.
  report.Views()->setCurrentWidget(report.CutList()->parentWidget());
  EXPECT_TRUE(report.CutList()->isVisible());
  EXPECT_GT(report.CutList()->widget()->height(), 100);

  // A sheet of 3 x 8 has 24 places, so the 22 labels take one page; the roll gives each label a
  // page, which makes 22.
  for (const auto& [layout, pages] : std::vector<std::pair<LabelLayout, int>>{
           {LabelLayout::A4_3x8, 1}, {LabelLayout::Roll62, 22}}) {
    SCOPED_TRACE(std::string(LabelLayoutName(layout)));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName("labels.pdf");
    EXPECT_EQ(report.PrintLabelsTo(printer, layout), pages);
    EXPECT_EQ(PdfPages("labels.pdf"), pages);
    const std::string text = PdfText("labels.pdf");
    EXPECT_NE(text.find("4.3"), std::string::npos) << text;
    // Labels count the pieces of a part, so the last of the 11 equal pieces reads 11/11.
    EXPECT_NE(text.find("11/11"), std::string::npos) << text;
  }

  Click("cmdNew");
  EXPECT_FALSE(report.CutList()->HasPlan());
  EXPECT_FALSE(report.Button("cmdLabels")->isEnabled());
}

// The problem and method of the last Find go on as a job in a cutting list window of its own.
TEST_F(MainPlanWindow, OpenAsCuttingListCarriesTheLastFindIntoANewJob) {
  PlanWindow& report = OpenReport();
  EXPECT_FALSE(report.Button("cmdJob")->isEnabled());  // before any Find
  TypeWorkedExample();
  // Chosen before the Find, so that the job has a method to carry over; the checks below expect
  // Method::B.
  window_.Box(Option2)->setChecked(true);
  Click("cmdFind");
  ASSERT_TRUE(State.LastFind.has_value());
  report.Refresh();
  ASSERT_TRUE(report.Button("cmdJob")->isEnabled());
  QTest::mouseClick(report.Button("cmdJob"), Qt::LeftButton);
  CuttingListWindow* job = nullptr;
  // The button hands back no pointer to the new window, so it is looked for among the top-level
  // widgets.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* list = qobject_cast<CuttingListWindow*>(widget)) job = list;
  }
  ASSERT_NE(job, nullptr);
  EXPECT_TRUE(job->isVisible());
  Job carried = JobOfProblem(State.LastFind->problem, Method::B);
  // The problem has no say in the time limit: the new window sets its default, and the expected
  // job must have it too before the two are compared.
  carried.time_limit = CuttingListWindow::DefaultTimeLimit;  // the window's own
  EXPECT_EQ(job->CurrentJob(), carried);
  EXPECT_EQ(job->CurrentJob().method, Method::B);
  EXPECT_EQ(job->CurrentJob().parts.size(), 2u);
  EXPECT_TRUE(job->Modified());  // never saved: closing it asks
  // Deleted rather than closed, so that the question about unsaved changes does not hold up the
  // test.
  delete job;
}

// The main window's Find and a job's plan stand in one kind of window, each with its own views
// and commands, their captions and access keys, and none of the other's.
TEST_F(MainPlanWindow, TheMainWindowsFindAndAJobsPlanEachShowTheirOwnViewsAndCommands) {
  TypeWorkedExample();
  Click("cmdFind");
  ASSERT_TRUE(State.LastFind.has_value());
  PlanWindow& report = OpenReport();
  PlanWindow job_window(nullptr);
  const Problem& problem = State.LastFind->problem;
  job_window.Show(JobOfProblem(problem, State.LastFind->plan.method),
                  JobPlanOfPlan(problem, State.LastFind->plan), "Order 7", "Best found");
  using Captions = std::map<QString, QString>;  // by object name
  // What one window is expected to hold. Buttons and actions are keyed by object name, so their
  // order does not matter, but a missing, extra or renamed one makes the maps differ.
  struct Case {
    const char* name;
    PlanWindow& window;
    QString title;
    QStringList tabs;
    Captions buttons;
    Captions actions;
    bool report_view;
    bool optimum;
    bool bars;  // menu bar and status bar
  };
  const Case cases[] = {
      {"the main window's Find",
       report,
       "Cutting plan and report",
       {"Cutting pl&an", "&Report", "C&ut list"},
       {{"cmdPrint", "&Print…"},
        {"cmdPdf", "Save as P&DF…"},
        {"cmdLabels", "Print &labels…"},
        {"cmdEditor", "Open in &text editor"},
        {"cmdClose", "Clos&e"},
        {"cmdJob", "&Open as cutting list…"}},
       {},
       true,
       true,
       false},
      {"a job's plan",
       job_window,
       "Plan of Order 7 – Tresvane",
       {"&Plan", "C&ut list"},
       {},
       {{"actionPrint", "&Print…"},
        {"actionPdf", "Save as P&DF…"},
        {"actionLabels", "Print &labels…"},
        {"actionNextTab", "Next tab"},
        {"actionPreviousTab", "Previous tab"}},
       false,
       false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.window.windowTitle(), c.title);
    QStringList tabs;
    for (int t = 0; t < c.window.Views()->count(); ++t) tabs << c.window.Views()->tabText(t);
    EXPECT_EQ(tabs, c.tabs);
    Captions buttons;
    for (const QPushButton* button : c.window.findChildren<QPushButton*>()) {
      // Qt puts buttons of its own inside its widgets; the name prefix keeps them out of the
      // comparison. The actions are filtered in the same way below.
      if (button->objectName().startsWith("cmd")) buttons[button->objectName()] = button->text();
    }
    EXPECT_EQ(buttons, c.buttons);
    Captions actions;
    for (const QAction* action : c.window.findChildren<QAction*>()) {
      if (action->objectName().startsWith("action")) actions[action->objectName()] = action->text();
    }
    EXPECT_EQ(actions, c.actions);
    EXPECT_EQ(c.window.ReportText() != nullptr, c.report_view);
    // Counting the children also catches a view that was built but is not handed out by its
    // accessor.
    EXPECT_EQ(c.window.findChildren<QPlainTextEdit*>().size(), c.report_view ? 1 : 0);
    EXPECT_EQ(c.window.Optimum() != nullptr, c.optimum);
    EXPECT_EQ(c.window.findChildren<OptimumPanel*>().size(), c.optimum ? 1 : 0);
    // Looked up with findChild because QMainWindow's menuBar() and statusBar() create a bar when
    // there is none, which would spoil the check.
    EXPECT_EQ(c.window.findChild<QMenuBar*>() != nullptr, c.bars);
    EXPECT_EQ(c.window.findChild<QStatusBar*>() != nullptr, c.bars);
    EXPECT_TRUE(c.window.CutList()->HasPlan());
  }
  // Each says why a PDF was not written in its own place: the main window's status line and the
  // line beside the buttons, or the job's status bar.
  std::filesystem::create_directory("taken.pdf");
  // The job's window fails first, while the main window's line still reads as the Find left it; in
  // the other order that line would already hold a failure and could not show that the job leaves
  // it alone.
  EXPECT_FALSE(job_window.SavePdf("taken.pdf"));
  EXPECT_TRUE(job_window.statusBar()->currentMessage().startsWith("Cannot write taken.pdf: "))
      << job_window.statusBar()->currentMessage().toStdString();
  EXPECT_EQ(window_.Field(txtLong)->text(), " Done !.");  // the main window's line is not the job's
  EXPECT_FALSE(report.SavePdf("taken.pdf"));
  EXPECT_EQ(window_.Field(txtLong)->text(), " Cannot write taken.pdf: it is a folder !.");
  EXPECT_EQ(report.Note()->text(), "Cannot write taken.pdf: it is a folder !.");
}

}  // namespace
}  // namespace tresvane::testing
