// The main window's buttons, pressed by mouse or by access key, running their actions on the
// real widgets: Find Solution typed in as a user would, the panel, Help Tip, Exit, Save and Load.

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <filesystem>

#include "UiTesting.h"
#include "ui/Controls.h"
#include "ui/Form3.h"
#include "ui/PlanWindow.h"

namespace tresvane::testing {
namespace {

class MainWindowActions : public MainWindowTest {
 protected:
  QString TextOf(Control c) const { return window_.Field(c)->text(); }
  QColor Back(Control c) const { return window_.Field(c)->palette().color(QPalette::Base); }
  QColor Fore(Control c) const { return window_.Field(c)->palette().color(QPalette::Text); }

  // One standard length 6 at 20; 11 pieces each of 4.3 and 1.65.
  void TypeWorkedExample() {
    Type(txtSL(1), "6");
    Type(txtSP(1), "20");
    Type(txtL(1), "4.3");
    Type(txtN(1), "11");
    Type(txtL(2), "1.65");
    Type(txtN(2), "11");
  }

  // What covers the centre of a button: the button itself, or the panel lying over it.
  QWidget* SeenAt(const char* button) const {
    const QPoint centre = window_.Button(button)->geometry().center();
    return window_.childAt(centre);
  }
};

struct SolvedCase {
  const char* name;
  Control option;
  std::vector<std::pair<Control, QString>> fields;  // every result field after the solve
  Control bar;
  int x1, x2;
  QColor status_back;
};

TEST_F(MainWindowActions, FindSolutionShowsTheTotalsBarsToBuyAndDone) {
  const SolvedCase cases[] = {
      {"Method A",
       Option1,
       {{txtMon(1), "      11"},
        {txtMat(1), ""},
        {Text1(1), "        1.87"},
        {Text1(2), "   .85"},
        {Text2(1), "         .55"},
        {Text2(2), "   .83"},
        {Text3, "             220"},
        {Text4(1), ""},
        {Text5(1), ""},
        {Text6, ""}},
       Line1,
       7230,
       9390,
       QColor(255, 0, 0)},
      {"Method B",
       Option2,
       {{txtMon(1), ""},
        {txtMat(1), "      11"},
        {Text1(1), ""},
        {Text3, ""},
        {Text4(1), "        1.87"},
        {Text4(2), "   .85"},
        {Text5(1), "         .55"},
        {Text5(2), "   .83"},
        {Text6, "             220"}},
       Line4,
       7230,
       9360,
       QColor(0, 0, 255)},
  };
  for (const SolvedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Click("cmdNew");
    TypeWorkedExample();
    QTest::mouseClick(window_.Box(c.option), Qt::LeftButton);
    Click("cmdFind");
    for (const auto& [field, text] : c.fields) {
      SCOPED_TRACE(ControlName(field));
      EXPECT_EQ(TextOf(field), text);
      EXPECT_EQ(Back(field), QColor(Qt::white));
    }
    EXPECT_EQ(TextOf(txtLong), " Done !.");
    EXPECT_EQ(Back(txtLong), c.status_back);
    EXPECT_EQ(Fore(txtLong), QColor(255, 255, 0));
    EXPECT_EQ(window_.Line(c.bar)->X1(), c.x1);
    EXPECT_EQ(window_.Line(c.bar)->X2(), c.x2);
    EXPECT_EQ(window_.Button("cmdHelpTip")->text(), "Help Tip");
    EXPECT_TRUE(std::filesystem::exists("last.sol"));
  }
}

TEST_F(MainWindowActions, ARejectedCuttingRowStopsWithItsMessage) {
  Type(txtSL(1), "6");
  Type(txtL(1), "7");
  Type(txtN(1), "1");
  Click("cmdFind");
  EXPECT_EQ(TextOf(txtLong), " This length exceeds the longest standard length !.");
  EXPECT_FALSE(std::filesystem::exists("last.sol"));
  EXPECT_EQ(window_.Button("cmdHelpTip")->text(), "Help Tip");
}

TEST_F(MainWindowActions, NewEmptiesTheSolvedWindow) {
  Type(txtSL(1), "6");
  Type(txtSP(1), "20");
  Type(txtL(1), "4.3");
  Type(txtN(1), "11");
  Click("cmdFind");
  ASSERT_EQ(TextOf(txtLong), " Done !.");
  Click("cmdNew");
  for (auto* field : window_.findChildren<EntryField*>()) {
    SCOPED_TRACE(field->objectName().toStdString());
    if (field != window_.Field(Text7)) {
      EXPECT_TRUE(field->text().isEmpty());
    }
  }
  EXPECT_EQ(Back(txtLong), QColor(Qt::white));
}

TEST_F(MainWindowActions, AccessKeysPressTheirButtonsAndOkOnlyWhileThePanelShows) {
  DialogAnswerer cancel_every_dialog;
  const std::pair<char, const char*> keys[] = {
      {'F', "cmdFind"},  {'V', "cmdView"},   {'S', "cmdSave"},  {'L', "cmdLoad"}, {'N', "cmdNew"},
      {'O', "Command1"}, {'C', "cmdConfig"}, {'O', "Command1"}, {'X', "cmdExit"}};
  bool panel_shown = false;
  for (const auto& [letter, name] : keys) {
    SCOPED_TRACE(std::string("Alt+") + letter);
    ASSERT_TRUE(Activate(window_));
    QSignalSpy pressed(window_.Button(name), &QPushButton::clicked);
    PressAccessKey(window_, letter);
    const bool expect_press = letter != 'O' || panel_shown;
    EXPECT_EQ(pressed.count(), expect_press ? 1 : 0);
    if (letter == 'C') panel_shown = true;
    // View & Print opens the report window; it goes again before the next key.
    if (letter == 'V') {
      PlanWindow* report = PlanWindow::Of(window_);
      ASSERT_TRUE(report != nullptr && report->isVisible());
      report->close();
      QTest::qWait(200);  // the main window is active again only after a moment
    }
  }
  EXPECT_FALSE(window_.Panel()->isVisible());
  EXPECT_FALSE(window_.isVisible());
  EXPECT_GE(cancel_every_dialog.answered(), 2);
}

TEST_F(MainWindowActions, ConfigureShowsThePanelOverTheCommandsAndOkStoresAndHidesIt) {
  Click("cmdConfig");
  ASSERT_TRUE(window_.Panel()->isVisible());
  for (const char* button :
       {"cmdFind", "cmdView", "cmdSave", "cmdLoad", "cmdNew", "cmdExit", "cmdConfig"}) {
    SCOPED_TRACE(button);
    QWidget* seen = SeenAt(button);
    EXPECT_TRUE(seen == window_.Panel() || window_.Panel()->isAncestorOf(seen));
  }
  EXPECT_FALSE(window_.Box(Check2)->isChecked());
  EXPECT_EQ(TextOf(Text7), " 66");

  QTest::mouseClick(window_.Box(Check2), Qt::LeftButton);
  QTest::mouseClick(W(Text7), Qt::LeftButton);
  QTest::keyClick(W(Text7), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(W(Text7), "100");
  Click("Command1");
  EXPECT_FALSE(window_.Panel()->isVisible());
  for (const char* button : {"cmdFind", "cmdExit", "cmdConfig"}) {
    SCOPED_TRACE(button);
    EXPECT_EQ(SeenAt(button), window_.Button(button));
  }
  EXPECT_EQ(ReadFile("tv3.cnf"), "#TRUE#,#FALSE#,100\r\n");
}

// The saw cut is typed in the panel as a person would, kept in tv3.cnf and shown again by the
// next Configure. A width out of range keeps the panel open on what was typed, selected, so the
// next keys replace it; the message goes once a good width is taken.
TEST_F(MainWindowActions, SawCutIsTypedInThePanelAndKept) {
  Click("cmdConfig");
  EXPECT_EQ(TextOf(txtSawCut), "0");
  QTest::mouseClick(W(txtSawCut), Qt::LeftButton);
  QTest::keyClick(W(txtSawCut), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(W(txtSawCut), "0.125");
  Click("Command1");
  EXPECT_EQ(ReadFile("tv3.cnf"), "#FALSE#,#FALSE#,66,.12\r\n");
  EXPECT_FALSE(window_.Panel()->isVisible());

  Click("cmdConfig");
  EXPECT_EQ(TextOf(txtSawCut), "0.12");
  QTest::mouseClick(W(txtSawCut), Qt::LeftButton);
  QTest::keyClick(W(txtSawCut), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(W(txtSawCut), "1000");
  Click("Command1");
  EXPECT_TRUE(window_.Panel()->isVisible());
  EXPECT_EQ(TextOf(txtSawCut), "1000");
  EXPECT_EQ(window_.Field(txtSawCut)->selectedText(), "1000");
  EXPECT_TRUE(W(txtSawCut)->hasFocus());
  EXPECT_EQ(TextOf(txtLong), " Saw cut must be a length from 0 to 999.99 !.");
  EXPECT_EQ(ReadFile("tv3.cnf"), "#FALSE#,#FALSE#,66,.12\r\n");

  QTest::keyClicks(W(txtSawCut), "3");
  EXPECT_EQ(TextOf(txtSawCut), "3");
  Click("Command1");
  EXPECT_FALSE(window_.Panel()->isVisible());
  EXPECT_EQ(TextOf(txtLong), "");
  EXPECT_EQ(ReadFile("tv3.cnf"), "#FALSE#,#FALSE#,66,3\r\n");
}

// The widest saw cut shows whole in its field: the field looks the same with the cursor at the
// text's start as at its end, where a text too wide would scroll.
TEST_F(MainWindowActions, SawCutFieldShowsSixCharacters) {
  Click("cmdConfig");
  QLineEdit* field = window_.Field(txtSawCut);
  field->setText("999.99");
  field->clearFocus();
  field->setCursorPosition(0);
  const QImage at_start = field->grab().toImage();
  field->setCursorPosition(6);
  EXPECT_EQ(field->grab().toImage(), at_start);
}

TEST_F(MainWindowActions, HelpTipTwiceLeavesOneGuidelinesWindowAndTheMainWindowWorks) {
  Click("cmdHelpTip");
  Form3* first = Form3::Current();
  ASSERT_NE(first, nullptr);
  Click("cmdHelpTip");
  EXPECT_EQ(Form3::Current(), first);
  int shown = 0;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (qobject_cast<Form3*>(widget) && widget->isVisible()) ++shown;
  }
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(first->isModal());
  Type(txtSL(1), "6");
  EXPECT_EQ(TextOf(txtSL(1)), "6");
}

TEST_F(MainWindowActions, ExitSavesLastProAndLeavesTheGuidelinesOpenUntilTheirOk) {
  Type(txtSL(1), "6");
  Type(txtSP(1), "20");
  Click("cmdHelpTip");
  Form3* guidelines = Form3::Current();
  ASSERT_NE(guidelines, nullptr);

  Click("cmdExit");
  EXPECT_FALSE(window_.isVisible());
  EXPECT_TRUE(guidelines->isVisible());
  EXPECT_EQ(VisibleWindows(), 1);
  EXPECT_EQ(ReadFile("last.pro"), "6,20\r\n , \r\n");

  QTest::mouseClick(guidelines->OkButton(), Qt::LeftButton);
  EXPECT_TRUE(WaitUntil([] { return Form3::Current() == nullptr; }));
  EXPECT_EQ(VisibleWindows(), 0);
}

TEST_F(MainWindowActions, ExitThatCannotWriteLastProKeepsTheWindowOpenOnce) {
  std::filesystem::create_directory("last.pro");  // no file can replace a folder
  Click("cmdExit");
  EXPECT_TRUE(window_.isVisible());
  EXPECT_EQ(TextOf(txtLong), " Cannot write last.pro: it is a folder !.");
  Click("cmdExit");
  EXPECT_FALSE(window_.isVisible());
}

TEST_F(MainWindowActions, ClosingTheWindowOtherwiseSavesNothing) {
  Type(txtSL(1), "6");
  window_.close();
  EXPECT_FALSE(window_.isVisible());
  EXPECT_FALSE(std::filesystem::exists("last.pro"));
}

// Answers a file dialog by typing the name into its file name field and pressing Enter.
auto ChooseFile(const QString& name) {
  return [name](QWidget& modal) {
    auto* edit = modal.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    // The whole name at once: typed key by key, the dialog's completer pops up and takes the
    // Return on a slow machine.
    edit->setText(name);
    QTest::keyClick(edit, Qt::Key_Return);
  };
}

TEST_F(MainWindowActions, SaveAndLoadGoThroughTheFileDialogs) {
  const std::filesystem::path folder = work_dir_.path() / "jobs";
  std::filesystem::create_directory(folder);
  Type(txtSL(1), "6");
  Type(txtSP(1), "20");
  Type(txtL(1), ".5");
  Type(txtN(1), "3");
  {
    DialogAnswerer answer(ChooseFile(QString::fromStdString((folder / "frame").string())));
    Click("cmdSave");
    EXPECT_EQ(answer.answered(), 1);
  }
  EXPECT_EQ(ReadFile(folder / "frame.pro"), "6,20\r\n , \r\n.5,3\r\n");
  // The chosen file's folder is the working directory from now on.
  EXPECT_EQ(std::filesystem::current_path(), folder);

  Click("cmdNew");
  {
    DialogAnswerer answer(ChooseFile(QString::fromStdString((folder / "frame.pro").string())));
    Click("cmdLoad");
    EXPECT_EQ(answer.answered(), 1);
  }
  EXPECT_EQ(TextOf(txtSL(1)), "6");
  EXPECT_EQ(TextOf(txtSP(1)), "20");
  EXPECT_EQ(TextOf(txtL(1)), "0.5");
  EXPECT_EQ(TextOf(txtN(1)), "3");
}

}  // namespace
}  // namespace tresvane::testing
