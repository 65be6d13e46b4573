// The start window: its layout, its focus and access keys, and the start sequence.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest/QTest>
#include <filesystem>

#include "UiTesting.h"
#include "files/DocumentationFiles.h"
#include "model/Ports.h"
#include "ui/Controls.h"
#include "ui/Form1.h"
#include "ui/Form2.h"

namespace tresvane::testing {
namespace {

// Drives Form1, the start window, with simulated clicks and keys and checks what Start and Exit
// leave behind. The fixture shows and activates a fresh window; PressStart clicks Start and hands
// back the main window that Form1 then reports, or null if there is none. File checks use bare
// names, so they look in the working directory, while the Exit test inspects the fixture's
// work_dir_. Tests that need several starts build their own Form1 for each round, because Start
// closes the window it was pressed in.
class StartWindow : public WindowTest {
 protected:
  // Focus checks depend on this activation: QApplication::focusWidget() is null while none of the
  // application's windows is active.
  StartWindow() {
    form1_.show();
    Activate(form1_);
  }

  // Start as the user presses it, then what the start sequence left.
  Form2* PressStart() {
    QTest::mouseClick(form1_.StartButton(), Qt::LeftButton);
    return form1_.MainWindow();
  }

  // Destroyed before the WindowTest base, so the window is gone by the time the base tears down.
  Form1 form1_;
};

TEST_F(StartWindow, HasItsFixedLayout) {
  EXPECT_EQ(form1_.windowTitle(), "Form1");
  // 9555 by 6840 twips: the buttons' left margin of 250 on the right too.
  EXPECT_EQ(form1_.size(), QSize(637, 456));
  EXPECT_EQ(form1_.palette().color(QPalette::Window), QColor(Qt::black));
  struct Place {
    const char* name;
    QRect place;
  };
  const Place places[] = {{"Image1", PixelsOf(265, 240, 9000, 6000)},
                          {"Command1", PixelsOf(250, 6420, 4445, 405)},
                          {"Command2", PixelsOf(4865, 6420, 4440, 405)}};
  // At 15 twips to the pixel, Image1's 9000 by 6000 become 600 by 400, the very size of the
  // picture checked further down, so it fills its label unscaled.
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    QWidget* widget = form1_.findChild<QWidget*>(p.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), p.place);
    // A widget's geometry is relative to its parent, so comparing it with form1_.rect() holds for
    // direct children of the window.
    EXPECT_TRUE(form1_.rect().contains(widget->geometry())) << "runs past the window's edge";
  }
  EXPECT_EQ(form1_.StartButton()->text(), "&Start");
  EXPECT_EQ(form1_.ExitButton()->text(), "E&xit");
  for (QPushButton* button : {form1_.StartButton(), form1_.ExitButton()}) {
    EXPECT_EQ(button->font().families().value(0), "Arial");
    EXPECT_DOUBLE_EQ(button->font().pointSizeF(), 12);
    EXPECT_TRUE(button->font().bold());
  }
  const QPixmap picture = form1_.findChild<QLabel*>("Image1")->pixmap();
  EXPECT_EQ(picture.size(), QSize(600, 400));
}

TEST_F(StartWindow, StartHasTheFocusThenExit) {
  EXPECT_EQ(QApplication::focusWidget(), form1_.StartButton());
  QTest::keyClick(form1_.StartButton(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form1_.ExitButton());
}

// The click must have done all its work by the time it returns, as nothing here waits. An empty
// txtLong means that no write failure was reported; the test with the blocked readme.txt shows the
// other outcome.
TEST_F(StartWindow, StartOpensTheMainWindowWritesTheFilesAndCloses) {
  Form2* main = PressStart();
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->isVisible());
  EXPECT_FALSE(form1_.isVisible());
  EXPECT_EQ(VisibleWindows(), 1);
  EXPECT_TRUE(main->Box(Option1)->isChecked());
  EXPECT_TRUE(std::filesystem::exists("tv3.cnf"));
  EXPECT_EQ(ReadFile("readme.txt"), CrLf(ReadmeLines()));
  EXPECT_EQ(ReadFile("tv30-404.txt"), CrLf(ManualLines()));
  EXPECT_EQ(main->Field(txtLong)->text(), "");
}

// The main window opens centred on the start window, inside the screen's available area.
TEST_F(StartWindow, TheMainWindowOpensCentredOnItInsideTheScreen) {
  // The available area leaves out what the desktop reserves, such as a task bar, so it need not
  // begin at 0, 0.
  const QRect area = form1_.screen()->availableGeometry();
  enum class Expect { Centred, AtTopLeft, AtBottomRight };
  struct Case {
    const char* name;
    QPoint start_at;  // the start window's frame, from the area's top-left corner
    Expect expect;
  };
  // The main window is 24 pixels taller than the start window, so centring puts its top 12 pixels
  // higher. From the area's corner that would lie above the area, and from the far corner its
  // bottom would run below, so in both cases it is pushed back to the edge.
  const Case cases[] = {
      {"in the middle", {100, 80}, Expect::Centred},
      {"at the area's corner", {0, 0}, Expect::AtTopLeft},
      {"at the area's far corner",
       {area.width() - 637, area.height() - 456},
       Expect::AtBottomRight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form1 start;
    // move() places the frame, title bar included, while geometry() below gives the client area
    // without it.
    start.move(area.topLeft() + c.start_at);
    ASSERT_TRUE(Activate(start));
    // Taken before the click, since Start closes this window.
    const QRect start_client = start.geometry();
    QTest::mouseClick(start.StartButton(), Qt::LeftButton);
    ASSERT_NE(start.MainWindow(), nullptr);
    const QRect client = start.MainWindow()->geometry();
    const QRect frame = start.MainWindow()->frameGeometry();
    EXPECT_EQ(client.size(), QSize(638, 480));
    EXPECT_TRUE(area.contains(frame));
    switch (c.expect) {
      case Expect::Centred:
        // 637 by 456 pixels around 638 by 480: the same centre, to the pixel that halves lose.
        EXPECT_EQ(client.topLeft(), start_client.topLeft() + QPoint(-1, -12));
        break;
      case Expect::AtTopLeft:
        // The edge cases compare frames, not client areas: it is the title bar and borders that
        // must stay inside the screen.
        EXPECT_EQ(frame.topLeft(), area.topLeft());
        break;
      case Expect::AtBottomRight:
        EXPECT_EQ(frame.bottomRight(), area.bottomRight());
        break;
    }
  }
}

TEST_F(StartWindow, TheKeysThatPressStart) {
  struct Press {
    const char* name;
    std::function<void(Form1&)> press;
  };
  const Press presses[] = {
      {"Enter on the focused button",
       [](Form1& f) { QTest::keyClick(f.StartButton(), Qt::Key_Return); }},
      {"Space on the focused button",
       [](Form1& f) { QTest::keyClick(f.StartButton(), Qt::Key_Space); }},
      {"Alt+S", [](Form1& f) { PressAccessKey(f, 'S'); }},
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(p.name);
    Form1 start;
    ASSERT_TRUE(Activate(start));
    // The first two presses are sent straight to the button, so this shows that a user's key would
    // land there as well.
    ASSERT_EQ(QApplication::focusWidget(), start.StartButton());
    p.press(start);
    // Polled, so it holds whether the main window comes up during the key press or shortly after.
    EXPECT_TRUE(WaitUntil([&start] { return start.MainWindow() != nullptr; }));
    EXPECT_FALSE(start.isVisible());
  }
}

TEST_F(StartWindow, ExitClosesItAndWritesNothing) {
  PressAccessKey(form1_, 'X');
  EXPECT_FALSE(form1_.isVisible());
  EXPECT_EQ(form1_.MainWindow(), nullptr);
  EXPECT_EQ(VisibleWindows(), 0);
  // Not even tv3.cnf may appear, the settings file that exists once Start has opened the main
  // window.
  EXPECT_TRUE(std::filesystem::is_empty(work_dir_.path()));
}

// One failed file must not stop the rest: the second manual is still written, the main window
// opens with the reason in txtLong, and its fields still take typing.
TEST_F(StartWindow, AManualThatCannotBeWrittenLeavesTheMainWindowUsable) {
  std::filesystem::create_directory("readme.txt");  // no file can replace a folder
  Form2* main = PressStart();
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->isVisible());
  EXPECT_FALSE(form1_.isVisible());
  EXPECT_EQ(main->Field(txtLong)->text(), " Cannot write readme.txt: it is a folder !.");
  EXPECT_EQ(ReadFile("tv30-404.txt"), CrLf(ManualLines()));
  ASSERT_TRUE(Activate(*main));
  QTest::keyClicks(main->Field(txtSL(1)), "6");
  EXPECT_EQ(main->Field(txtSL(1))->text(), "6");
}

}  // namespace
}  // namespace tresvane::testing
