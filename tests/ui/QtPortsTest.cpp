// The Qt side of the ports: every control the logic names reaches its widget, changes show at once
// when asked, and the platform's dialogs, editor, folders and clock answer as the logic expects.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QPaintEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "UiTesting.h"
#include "ui/Controls.h"
#include "ui/FramePainter.h"
#include "ui/QtPorts.h"

namespace tresvane::testing {
namespace {

// Drives the two Qt ports through real widgets. The window tests call port() and read the result
// from the widget itself, or change the widget and ask the port. The paint tests count events with
// event filters, since a repaint has to happen inside the call and not when the event loop next
// turns. The platform tests run against a bare QWidget; their dialogs block the caller, so the
// DialogAnswerer that will answer one has to exist before the port is called. The working
// directory and TRESVANE_EDITOR belong to the whole process, so what a test changes there outlasts
// the call that changed it.
class WindowPortTest : public MainWindowTest {
 protected:
  WindowPort& port() { return window_.WindowSide(); }
};

// Lists the controls that hold text, with the indexed ones counted from 1. It is built anew on
// each call, in the same order.
std::vector<Control> TextControls() {
  std::vector<Control> controls = {Text3, Text6, Text7, txtLong};
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    controls.insert(controls.end(), {txtSL(k), txtSP(k), txtMon(k), txtMat(k)});
  }
  for (int i = 1; i <= CuttingFieldRows; ++i) controls.insert(controls.end(), {txtL(i), txtN(i)});
  for (int i = 1; i <= 2; ++i) {
    controls.insert(controls.end(), {Text1(i), Text2(i), Text4(i), Text5(i)});
  }
  return controls;
}

TEST_F(WindowPortTest, EveryTextFieldIsReachedByItsOwnName) {
  // All fields are written before the first is read. If two names led to the same widget, the
  // later text would replace the earlier one and the second loop would find it; writing and
  // reading one field at a time would miss that.
  for (Control c : TextControls()) port().SetText(c, ControlName(c) + " text");
  for (Control c : TextControls()) {
    SCOPED_TRACE(ControlName(c));
    // The widget is looked up by its object name, without the port, so a port that mixed up two
    // fields in both directions could not confirm itself.
    auto* field = window_.findChild<EntryField*>(QString::fromStdString(ControlName(c)));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text().toStdString(), ControlName(c) + " text");
    EXPECT_EQ(port().Text(c), ControlName(c) + " text");
  }
}

TEST_F(WindowPortTest, NamesTheWindowLacksAreIgnored) {
  // Index 0, indexes past the last row and a bar, which holds no text. Writing to them must do
  // nothing, and reading them gives an empty string.
  for (Control c : {txtSL(0), txtSL(7), txtL(41), Text1(3), Line1}) {
    SCOPED_TRACE(ControlName(c));
    port().SetText(c, "x");
    EXPECT_EQ(port().Text(c), "");
  }
  // Here the control exists but is of the wrong kind: a text field has neither line ends nor a
  // caption. Neither call may spill into its text.
  port().SetLineX1(txtLong, 100);
  port().SetCaption(txtLong, "x");
  EXPECT_EQ(port().Text(txtLong), "");
}

TEST_F(WindowPortTest, TextsCarryTheirBlanksAndLettersBeyondAscii) {
  // The leading blanks are part of the value and must reach the widget untrimmed.
  port().SetText(Text3, "             220");
  EXPECT_EQ(window_.Field(Text3)->text(), "             220");
  // The port speaks std::string and the widget QString, so letters outside ASCII are converted on
  // the way in and again on the way out; the two conversions have to agree.
  port().SetText(txtLong, " Réf ä");
  EXPECT_EQ(port().Text(txtLong), " Réf ä");
}

// A line edit scrolls to where its cursor is; a figure wider than its field must show its first
// digits, not its last ones.
TEST_F(WindowPortTest, AFigureWiderThanItsFieldShowsFromItsFirstDigit) {
  port().SetText(Text1(1), "4999929000.21");
  // QLineEdit::setText leaves the cursor behind the last character, so the port has to move it
  // back to 0 after setting the text.
  EXPECT_EQ(window_.Field(Text1(1))->cursorPosition(), 0);
}

TEST_F(WindowPortTest, ColoursGoToTheTextAndTheBackground) {
  port().SetBackColour(txtLong, Red);
  port().SetTextColour(txtLong, Yellow);
  port().SetBackColour(Text1(2), Green);
  // In a line edit's palette, Base is the background and Text the letters. Both are set on the
  // same field, so the second call must keep what the first one changed.
  const QPalette status = window_.Field(txtLong)->palette();
  EXPECT_EQ(status.color(QPalette::Base), QColor(255, 0, 0));
  EXPECT_EQ(status.color(QPalette::Text), QColor(255, 255, 0));
  EXPECT_EQ(window_.Field(Text1(2))->palette().color(QPalette::Base), QColor(0, 255, 0));
  // The neighbouring field stays white: a colour belongs to one widget and not to a palette they
  // share.
  EXPECT_EQ(window_.Field(Text1(1))->palette().color(QPalette::Base), QColor(255, 255, 255));
}

TEST_F(WindowPortTest, FocusCaptionPanelAndProgress) {
  port().SetFocus(txtL(3));
  EXPECT_EQ(QApplication::focusWidget(), W(txtL(3)));
  port().SetCaption(cmdHelpTip, " 50 %");
  EXPECT_EQ(window_.Button("cmdHelpTip")->text(), " 50 %");
  port().SetPanelVisible(true);
  EXPECT_TRUE(window_.Panel()->isVisible());
  port().SetPanelVisible(false);
  EXPECT_FALSE(window_.Panel()->isVisible());
  // Percentages are rounded to the nearest whole number, 49.6 to 50, and held within 0 to 100. The
  // order matters: QProgressBar ignores a value outside its range, so without the clamp -5 would
  // leave the earlier 100 standing, and 120 would leave the 0 before it.
  const std::pair<float, int> progress[] = {{49.6f, 50}, {100, 100}, {-5, 0}, {120, 100}, {0, 0}};
  for (const auto& [percent, shown] : progress) {
    SCOPED_TRACE(percent);
    port().SetProgress(percent);
    EXPECT_EQ(window_.Progress()->value(), shown);
  }
}

TEST_F(WindowPortTest, OptionsAreOneGroupThatTheLogicMayClear) {
  port().SetChecked(Option2, true);
  EXPECT_FALSE(port().IsChecked(Option1));
  EXPECT_TRUE(port().IsChecked(Option2));
  // Qt refuses to uncheck the checked button of an exclusive group, so a plain setChecked(false)
  // would leave Option2 on. The port has to get round that to reach the state where neither option
  // is chosen.
  port().SetChecked(Option2, false);
  EXPECT_FALSE(port().IsChecked(Option1));
  EXPECT_FALSE(port().IsChecked(Option2));
  // A real click after the clearing shows that the group still takes a choice from the user.
  QTest::mouseClick(window_.Box(Option1), Qt::LeftButton);
  EXPECT_TRUE(port().IsChecked(Option1));
  for (Control box : {Check1, Check2, Check3}) {
    SCOPED_TRACE(ControlName(box));
    port().SetChecked(box, true);
    EXPECT_TRUE(window_.Box(box)->isChecked());
    port().SetChecked(box, false);
    EXPECT_FALSE(port().IsChecked(box));
  }
}

TEST_F(WindowPortTest, TheBarsEndsMove) {
  // Each end is set by its own call, in the logic's units, and comes back as the same whole
  // number. The ends of Line1 may coincide, and moving Line4 leaves Line1 alone.
  port().SetLineX1(Line1, 8310);
  port().SetLineX2(Line1, 8310);
  port().SetLineX1(Line4, 7763);
  port().SetLineX2(Line4, 8827);
  EXPECT_EQ(window_.Line(Line1)->X1(), 8310);
  EXPECT_EQ(window_.Line(Line1)->X2(), 8310);
  EXPECT_EQ(window_.Line(Line4)->X1(), 7763);
  EXPECT_EQ(window_.Line(Line4)->X2(), 8827);
}

// The red columns of a bar as drawn, in pixels of the window.
std::vector<int> RedColumns(BarLine* line) {
  // grab() renders the widget into a picture of its own, so the bar need not have been painted on
  // the screen first.
  const QImage image = line->grab().toImage();
  std::vector<int> columns;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      // Only pure red counts; a pixel blended with the background is passed over.
      if (image.pixelColor(x, y) == QColor(255, 0, 0)) {
        // The picture starts at the bar widget's left edge, so its x() is added to get a column of
        // the window.
        columns.push_back(line->x() + x);
        // One red pixel is enough for a column. Each column is therefore listed once and in rising
        // order, which the check for gaps relies on.
        break;
      }
    }
  }
  return columns;
}

TEST_F(WindowPortTest, ABarIsDrawnBetweenItsEndsAndAsADotWhenTheyMeet) {
  BarLine* line = window_.Line(Line1);
  // The ends are given in units of 15 to a pixel: 7230 / 15 = 482 and 9390 / 15 = 626.
  port().SetLineX1(Line1, 7230);
  port().SetLineX2(Line1, 9390);
  std::vector<int> red = RedColumns(line);
  ASSERT_FALSE(red.empty());
  // From 482 to 626 pixels, and the round ends of a 5-pixel pen reach 2 or 3 further.
  EXPECT_NEAR(red.front(), 482, 3);
  EXPECT_NEAR(red.back(), 626, 3);
  // With distinct, rising columns the span equals the count only when none is missing: red from
  // 480 to 628 needs 628 - 480 + 1 = 149 entries.
  EXPECT_EQ(red.back() - red.front() + 1, static_cast<int>(red.size()));

  // Both ends at 8310 / 15 = 554 make a line of no length, which still has to leave a dot to be
  // seen.
  port().SetLineX1(Line1, 8310);
  port().SetLineX2(Line1, 8310);
  red = RedColumns(line);
  ASSERT_FALSE(red.empty());
  EXPECT_NEAR(red.front(), 554, 3);
  EXPECT_NEAR(red.back(), 554, 3);
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
 public:
  // Counting starts here. Qt drops the filter when the counter is destroyed, so a counter may be
  // shorter-lived than its widget.
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // False lets the event go on to the widget, so the counted paint really takes place.
    return false;
  }
};

// Without a turn of the event loop: the status line at every request, every other control at the
// first request of a display frame, and what was kept in the frame when the action flushes it.
TEST_F(WindowPortTest, ARepaintRequestPaintsAtOnceOncePerFrame) {
  // A window not yet exposed gets no paint events, and the counts below would stay at 0.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  // Takes the paints still pending from the opening, so that they are not counted as answers to a
  // request.
  QCoreApplication::processEvents();
  FramePainter& painter = window_.WindowSide().Painter();
  for (Control c : {Text3, txtMon(1), Line1, Line4, cmdHelpTip, ProgressBar1}) {
    SCOPED_TRACE(ControlName(c));
    PaintCounter counter(W(c));
    // The length is in nanoseconds, so by any later request a frame of 1 has run out.
    painter.SetFrameLength(1);  // a frame has passed at every request
    port().Repaint(c);
    EXPECT_EQ(counter.paints, 1);
    painter.SetFrameLength(3'600'000'000'000);  // an hour: no frame passes from now on
    port().Repaint(c);
    // Two requests inside the frame are kept as one: the flush brings the count from 1 to 2, not
    // to 3.
    port().Repaint(c);
    EXPECT_EQ(counter.paints, 1);
    window_.WindowSide().FlushPainting();
    EXPECT_EQ(counter.paints, 2);
    window_.WindowSide().FlushPainting();  // nothing kept any more
    EXPECT_EQ(counter.paints, 2);
  }
  PaintCounter status(W(txtLong));
  // The hour-long frame set in the loop is still in force, yet each of the three requests paints
  // the status line.
  for (int n = 1; n <= 3; ++n) port().Repaint(txtLong);
  EXPECT_EQ(status.paints, 3);

  // A caption and the progress are painted as a repaint request of their control is.
  PaintCounter caption(W(cmdHelpTip)), bar(W(ProgressBar1));
  port().SetCaption(cmdHelpTip, " 7 %");
  port().SetProgress(7);
  // Still within the long frame, so the new caption and value are set but their painting is kept
  // for the flush.
  EXPECT_EQ(caption.paints + bar.paints, 0);
  window_.WindowSide().FlushPainting();
  EXPECT_EQ(caption.paints, 1);
  EXPECT_EQ(bar.paints, 1);
  // With frames passing again, both calls paint at once and no flush is needed.
  painter.SetFrameLength(1);
  port().SetCaption(cmdHelpTip, " 8 %");
  port().SetProgress(8);
  EXPECT_EQ(caption.paints, 2);
  EXPECT_EQ(bar.paints, 2);
  EXPECT_EQ(window_.Progress()->value(), 8);
  painter.SetFrameLength(0);
}

TEST(QtNameFilters, TurnsDescriptionPatternPairsIntoQtFilters) {
  struct Case {
    const char* name;
    const char* filters;
    QStringList expected;
  };
  // The input alternates description and pattern, parted by bars. "Lists|*.pro;*.csv" becomes
  // "Lists (*.pro *.csv)": the pattern goes in brackets, with a blank for each semicolon. "*.*"
  // becomes "*", which also matches names without a dot. A last description without a pattern is
  // dropped, and the blanks within descriptions are kept.
  const Case cases[] = {
      {"save",
       " Tresvane  problem  file  (*.pro)|*.pro| Microsoft  Excel comma delimited file  "
       "(*.csv)|*.csv",
       {" Tresvane  problem  file  (*.pro) (*.pro)",
        " Microsoft  Excel comma delimited file  (*.csv) (*.csv)"}},
      {"all files",
       "Problems|*.pro| All  files  (*.*)|*.*",
       {"Problems (*.pro)", " All  files  (*.*) (*)"}},
      {"several patterns", "Lists|*.pro;*.csv", {"Lists (*.pro *.csv)"}},
      {"description without pattern", "Lists|*.pro|Orphan", {"Lists (*.pro)"}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The lists are joined into one string each, so a failure prints both in readable form.
    EXPECT_EQ(QtNameFilters(c.filters).join('|').toStdString(), c.expected.join('|').toStdString());
  }
}

class PlatformPortTest : public WindowTest {
 protected:
  PlatformPortTest() : window_(), platform_(&window_) {
    // The dialogs have to be Qt's own widgets here; a native dialog has no child widgets that a
    // test could find and type into.
    platform_.UseQtDialogs(true);
    window_.show();
  }
  // Declared before platform_, which is given its address: the window is built first and destroyed
  // last.
  QWidget window_;
  QtPlatformPort platform_;
};

TEST_F(PlatformPortTest, TheInputBoxAsksWhereAndAsItIsToldAndGivesTheTypedText) {
  // The answer copies what it sees into these, because the box is looked at while InputBox is
  // still running.
  QString title, prompt;
  QPoint place;
  DialogAnswerer answer([&](QWidget& modal) {
    auto* box = qobject_cast<QInputDialog*>(&modal);
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    prompt = box->labelText();
    place = box->pos();
    // The blanks at both ends are typed on purpose: the text must come back untrimmed.
    QTest::keyClicks(box->findChild<QLineEdit*>(), "  U channel Aluminium. ");
    box->accept();
  });
  // Moved off the screen's corner, so that a place measured from the screen differs from one
  // measured from the window.
  window_.move(window_.screen()->availableGeometry().topLeft() + QPoint(40, 30));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  // The place is in units of 15 to a pixel: 1725 / 15 = 115, and 2575 / 15 = 171.67, rounded to
  // 172.
  const std::string typed = platform_.InputBox(
      "Enter Reference to be included in the solution :", "Reference", 1725, 2575);
  EXPECT_EQ(typed, "  U channel Aluminium. ");
  EXPECT_EQ(title, "Reference");
  EXPECT_EQ(prompt, "Enter Reference to be included in the solution :");
  // From the top-left corner of the window's client area.
  EXPECT_EQ(place, window_.mapToGlobal(QPoint(0, 0)) + QPoint(115, 172));
  // geometry() leaves out the window frame, so a title bar does not shift the expected place.
  EXPECT_EQ(place, window_.geometry().topLeft() + QPoint(115, 172));
}

// Notes the paintings of a widget's whole area.
class WholePaintCounter : public QObject {
 public:
  explicit WholePaintCounter(QWidget* widget) : widget_(widget) {
    widget->installEventFilter(this);
  }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint &&
        static_cast<QPaintEvent*>(event)->region().contains(widget_->rect())) {
      ++paints;
    }
    return false;
  }

 private:
  QWidget* widget_;
};

// What follows the box holds the thread: the window under the box is painted whole before the
// box's answer is given back, not at a later turn of the event loop.
TEST_F(PlatformPortTest, TheWindowUnderTheInputBoxIsPaintedWholeWhenTheBoxCloses) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  for (bool accept : {true, false}) {
    SCOPED_TRACE(accept ? "Ok" : "Cancel");
    WholePaintCounter counter(&window_);
    DialogAnswerer answer([&](QWidget& modal) {
      // Set back just before the box closes, so that paints caused by its opening are left out.
      counter.paints = 0;
      auto* box = qobject_cast<QInputDialog*>(&modal);
      ASSERT_NE(box, nullptr);
      accept ? box->accept() : box->reject();
    });
    platform_.InputBox("Prompt", "Title", 1725, 2575);
    EXPECT_EQ(answer.answered(), 1);
    // Read straight after InputBox returns, with no turn of the event loop in between.
    EXPECT_EQ(counter.paints, 1);
  }
}

TEST_F(PlatformPortTest, ACancelledInputBoxGivesNothing) {
  DialogAnswerer cancel;
  EXPECT_EQ(platform_.InputBox("Prompt", "Title", 0, 0), "");
  // The empty string alone would not prove that a box was shown; the count does.
  EXPECT_EQ(cancel.answered(), 1);
}

TEST_F(PlatformPortTest, TheFileDialogsShowTheirTitleFiltersAndFolder) {
  // A folder other than the working directory, so the test can tell whether the dialog opened in
  // the folder it was given.
  const std::filesystem::path start = work_dir_.path() / "start";
  std::filesystem::create_directory(start);
  struct Seen {
    QString title;
    QStringList filters;
    QString selected_filter;
    QString folder;
    QFileDialog::AcceptMode mode;
  } seen;
  // One answerer serves both dialogs below; the second overwrites what the first left in seen.
  DialogAnswerer cancel([&](QWidget& modal) {
    auto* dialog = qobject_cast<QFileDialog*>(&modal);
    ASSERT_NE(dialog, nullptr);
    seen = {dialog->windowTitle(), dialog->nameFilters(), dialog->selectedNameFilter(),
            dialog->directory().absolutePath(), dialog->acceptMode()};
    dialog->reject();
  });
  const char* filters = " Problem  file  (*.pro)|*.pro| All  files  (*.*)|*.*";
  EXPECT_EQ(platform_.SaveFileDialog("Save a Problem for Later Use", filters, start), "");
  EXPECT_EQ(seen.title, "Save a Problem for Later Use");
  // The dialog shows each filter with its runs of blanks made single.
  const QStringList shown = {"Problem file (*.pro) (*.pro)", "All files (*.*) (*)"};
  EXPECT_EQ(seen.filters.join('|').toStdString(), shown.join('|').toStdString());
  // The first is chosen; the dialog names it by its description alone.
  EXPECT_EQ(seen.selected_filter.toStdString(), "Problem file (*.pro)");
  EXPECT_EQ(seen.folder, QString::fromStdString(start.string()));
  EXPECT_EQ(seen.mode, QFileDialog::AcceptSave);

  EXPECT_EQ(platform_.OpenFileDialog("Load a Previously Saved problem", filters, start), "");
  EXPECT_EQ(seen.title, "Load a Previously Saved problem");
  EXPECT_EQ(seen.mode, QFileDialog::AcceptOpen);
  // Cancelling leaves the working directory where it was.
  EXPECT_EQ(std::filesystem::current_path(), work_dir_.path());
}

auto TypeFileName(const std::string& name) {
  // The name is captured by value, since the lambda runs later, when the dialog is up, and the
  // argument may be a temporary.
  return [name](QWidget& modal) {
    // "fileNameEdit" is the name of the line edit inside Qt's own file dialog, so this works only
    // with the native dialogs switched off.
    auto* edit = modal.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, QString::fromStdString(name));
    QTest::keyClick(edit, Qt::Key_Return);
  };
}

TEST_F(PlatformPortTest, AChosenFileIsGivenInFullAndItsFolderBecomesTheWorkingDirectory) {
  const std::filesystem::path jobs = work_dir_.path() / "jobs";
  std::filesystem::create_directory(jobs);
  WriteFile(jobs / "frame.csv", "6,20\r\n");
  const char* filters = " Problem  file  (*.pro)|*.pro| Spreadsheet  (*.csv)|*.csv";
  {
    DialogAnswerer answer(TypeFileName((jobs / "frame.csv").string()));
    // The dialog starts in the parent folder, so the change of working directory checked below can
    // only come from the chosen file.
    EXPECT_EQ(platform_.OpenFileDialog("Load", " All  files  (*.*)|*.*", work_dir_.path()),
              (jobs / "frame.csv").string());
  }
  EXPECT_EQ(std::filesystem::current_path(), jobs);
  {
    // A name typed without extension takes that of the chosen filter.
    DialogAnswerer answer(TypeFileName("window"));
    // The first filter, *.pro, is the chosen one, so "window" comes back as window.pro.
    EXPECT_EQ(platform_.SaveFileDialog("Save", filters, jobs), (jobs / "window.pro").string());
  }
}

TEST_F(PlatformPortTest, TheEditorNamedInTheEnvironmentOpensTheFileByItsFullName) {
  const std::filesystem::path script = work_dir_.path() / "editor.sh";
  WriteFile(script, "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/opened.txt\"\n");
  // Without the execute permission the script could not be started as a program.
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  const QByteArray previous = qgetenv("TRESVANE_EDITOR");
  qputenv("TRESVANE_EDITOR", QByteArray::fromStdString(script.string()));
  EXPECT_TRUE(platform_.StartEditor("last.sol"));
  // The editor runs as a process of its own, so its result is waited for. The shell creates
  // opened.txt before printf fills it, hence a second wait for the content.
  EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(work_dir_.path() / "opened.txt"); }));
  EXPECT_TRUE(WaitUntil([&] {
    return ReadFile(work_dir_.path() / "opened.txt") == (work_dir_.path() / "last.sol");
  }));

  // A program that cannot be started is reported by the return value.
  qputenv("TRESVANE_EDITOR", "/nonexistent/editor");
  EXPECT_FALSE(platform_.StartEditor("last.sol"));
  qputenv("TRESVANE_EDITOR", previous);
}

TEST_F(PlatformPortTest, FoldersAndClock) {
  EXPECT_EQ(platform_.ProgramFolder(),
            std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()));
  EXPECT_EQ(platform_.WorkingDirectory(), work_dir_.path());
  const std::filesystem::path other = work_dir_.path() / "other";
  std::filesystem::create_directory(other);
  EXPECT_TRUE(platform_.SetWorkingDirectory(other));
  EXPECT_EQ(std::filesystem::current_path(), other);
  // A folder that does not exist gives false and leaves the earlier change in force.
  EXPECT_FALSE(platform_.SetWorkingDirectory(work_dir_.path() / "missing"));
  EXPECT_EQ(std::filesystem::current_path(), other);

  // The port's clock is read between two readings of the system's. mktime takes the fields as
  // local time, so a port that gave UTC would fail wherever the two differ.
  const std::time_t before = std::time(nullptr);
  std::tm now = platform_.Now();
  const std::time_t after = std::time(nullptr);
  const std::time_t read = std::mktime(&now);
  EXPECT_GE(read, before - 1);
  EXPECT_LE(read, after + 1);
}

}  // namespace
}  // namespace tresvane::testing
