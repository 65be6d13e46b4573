// The guidelines window: its text, its layout, one window at a time, and edits that do not last.

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest/QTest>
#include <string>
#include <vector>

#include "UiTesting.h"
#include "ui/Form3.h"

namespace tresvane::testing {
namespace {

// Checks the guidelines text as a plain string, then the window that shows it. The text test needs
// no window and uses a plain TEST, while the window tests share this fixture and get their form
// from Form3::Open(). GuidelinesText() is the common reference: it ends lines with "\r\n", whereas
// the field gives back "\n", so comparisons convert it first.
class GuidelinesWindow : public WindowTest {};

TEST(GuidelinesText, HasItsEighteenLinesWithTheirBlanks) {
  struct Line {
    // Blanks are counted rather than typed, so that trailing ones stay visible here: {43, "", 0}
    // is a line of 43 spaces and nothing else.
    int leading;
    std::string text;
    int trailing;
  };
  const std::vector<Line> lines = {
      {0, "", 0},
      {6, "\"Method - A\"  can only  be selected when", 1},
      {6, "the  prices  of  all   the  Standard  Lengths", 1},
      {6, "are  known.", 0},
      {43, "", 0},
      {6, "You can always select  the  \"Method - B\".", 0},
      {26, "", 0},
      {6, "Each  method  provides  a quick  solution.", 1},
      {3, "", 0},
      {6, "When  the  advanced  option  is selected", 0},
      {6, "the  processing  will  take  a  longer  time.", 0},
      {3, "", 0},
      {6, "But ,  in most  instances it  will find a more", 1},
      {6, "economical  solution  for  you.", 0},
      {0, "", 0},
      {6, "Hint  -  Find  the solution in each method", 0},
      {18, "with  advanced option  and select", 0},
      {18, "the  most  economical  answer.", 0},
  };
  std::string expected;
  for (const Line& line : lines) {
    expected += std::string(line.leading, ' ') + line.text + std::string(line.trailing, ' ');
    // The last line gets its line end too, so 36 of the 657 characters come from the 18 line ends.
    expected += "\r\n";
  }
  EXPECT_EQ(GuidelinesText(), expected);
  // Pins the table as well: the same slip made in both the text and the table would pass the
  // comparison above but change this length.
  EXPECT_EQ(GuidelinesText().size(), 657u);
}

TEST_F(GuidelinesWindow, HasItsFixedLayout) {
  Form3* form = Form3::Open();
  EXPECT_EQ(form->windowTitle(), "Form3");
  EXPECT_EQ(form->size(), QSize(337, 308));
  EXPECT_EQ(form->palette().color(QPalette::Window), QColor(64, 0, 64));
  EXPECT_EQ(form->TextField()->geometry(), PixelsOf(60, 60, 4275, 4455));
  EXPECT_EQ(form->OkButton()->geometry(), PixelsOf(4420, 120, 555, 4395));
  EXPECT_EQ(form->OkButton()->text(), "Ok");
  // This is the family asked for, not the one the system found, so the check holds where Arial is
  // not installed.
  EXPECT_EQ(form->OkButton()->font().families().value(0), "Arial");
  EXPECT_DOUBLE_EQ(form->OkButton()->font().pointSizeF(), 12);
  EXPECT_TRUE(form->OkButton()->font().bold());
  EXPECT_EQ(form->TextField()->font().families().value(0), "MS Sans Serif");
  EXPECT_DOUBLE_EQ(form->TextField()->font().pointSizeF(), 9.75);
  EXPECT_EQ(form->TextField()->palette().color(QPalette::Base), QColor(Qt::white));
  EXPECT_EQ(form->TextField()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(form->TextField()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(form->TextField()->toPlainText().toStdString() + "",
            QString::fromStdString(GuidelinesText()).replace("\r\n", "\n").toStdString());
}

TEST_F(GuidelinesWindow, OkHasTheFocusThenTheText) {
  Form3* form = Form3::Open();
  // focusWidget() is null while no window of the application is active, so the focus checks need
  // this first.
  ASSERT_TRUE(Activate(*form));
  EXPECT_EQ(QApplication::focusWidget(), form->OkButton());
  QTest::keyClick(form->OkButton(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form->TextField());
}

TEST_F(GuidelinesWindow, OkDiscardsItAndEditsAreLost) {
  Form3* form = Form3::Open();
  QTest::mouseClick(form->TextField(), Qt::LeftButton);
  QTest::keyClicks(form->TextField(), "my notes");
  ASSERT_NE(form->TextField()->toPlainText().toStdString(), GuidelinesText());
  QTest::mouseClick(form->OkButton(), Qt::LeftButton);
  // Polls because the form may outlast the click; Open() below must not hand back the edited
  // window.
  ASSERT_TRUE(WaitUntil([] { return Form3::Current() == nullptr; }));

  Form3* again = Form3::Open();
  EXPECT_EQ(again->TextField()->toPlainText(),
            QString::fromStdString(GuidelinesText()).replace("\r\n", "\n"));
}

TEST_F(GuidelinesWindow, OpeningItAgainBringsTheSameWindowToTheFront) {
  Form3* first = Form3::Open();
  // Minimized first, so that Open() has to restore the window and not merely return it.
  first->showMinimized();
  Form3* second = Form3::Open();
  EXPECT_EQ(second, first);
  EXPECT_TRUE(second->isVisible());
  // Qt counts a minimized window as visible, so this check, not the one above, shows that it was
  // restored.
  EXPECT_FALSE(second->isMinimized());
}

}  // namespace
}  // namespace tresvane::testing
