// What keys type into the entry fields: nothing for a key pressed with Alt or Ctrl (an access key
// of a hidden button, say) while the editing shortcuts keep working, and a point for the number
// pad's decimal key whatever the keyboard layout gives.

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest/QTest>

#include "UiTesting.h"
#include "ui/Controls.h"

namespace tresvane::testing {
namespace {

class EntryKeys : public MainWindowTest {
 protected:
  QString TextOf(Control c) const { return window_.Field(c)->text(); }
  // Types the text into the field, leaves the cursor at its end, then presses the key.
  QString AfterKey(Control c, const QString& text, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    window_.Field(c)->clear();
    Type(c, text);
    QTest::keyClick(W(c), key, modifiers);
    return TextOf(c);
  }
};

TEST_F(EntryKeys, AKeyWithAltOrCtrlTypesNothing) {
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  const Case cases[] = {
      {"Alt+O, the access key of the hidden Ok", Qt::Key_O, Qt::AltModifier},
      {"Alt+Shift+O", Qt::Key_O, Qt::AltModifier | Qt::ShiftModifier},
      {"Alt+5", Qt::Key_5, Qt::AltModifier},
      {"Ctrl+O", Qt::Key_O, Qt::ControlModifier},
      {"Ctrl+Alt+O", Qt::Key_O, Qt::ControlModifier | Qt::AltModifier},
      {"Ctrl+5 on the number pad", Qt::Key_5, Qt::ControlModifier | Qt::KeypadModifier},
  };
  ASSERT_FALSE(window_.Panel()->isVisible());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (Control field : {txtSP(1), txtL(4), txtN(2), Text7}) {
      SCOPED_TRACE(ControlName(field));
      if (field == Text7) window_.Panel()->show();
      EXPECT_EQ(AfterKey(field, "20", c.key, c.modifiers), "20");
      window_.Panel()->hide();
    }
  }
}

// With the panel shown, Alt+O in a field presses Ok as ever, and the field keeps its text.
TEST_F(EntryKeys, AltOInAFieldPressesTheShownOk) {
  Click("cmdConfig");
  ASSERT_TRUE(window_.Panel()->isVisible());
  Type(txtSP(1), "20");
  QSignalSpy pressed(window_.Button("Command1"), &QPushButton::clicked);
  PressAccessKey(window_, 'O');
  EXPECT_EQ(pressed.count(), 1);
  EXPECT_FALSE(window_.Panel()->isVisible());
  EXPECT_EQ(TextOf(txtSP(1)), "20");
}

TEST_F(EntryKeys, TheEditingShortcutsKeepWorking) {
  QApplication::clipboard()->clear();
  Type(txtSP(1), "20");
  QTest::keyClick(W(txtSP(1)), Qt::Key_A, Qt::ControlModifier);  // select all
  QTest::keyClick(W(txtSP(1)), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "20");
  QTest::keyClick(W(txtSP(1)), Qt::Key_End);
  QTest::keyClick(W(txtSP(1)), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(TextOf(txtSP(1)), "2020");
  QTest::keyClick(W(txtSP(1)), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(TextOf(txtSP(1)), "20");
  QTest::keyClick(W(txtSP(1)), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(W(txtSP(1)), Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(TextOf(txtSP(1)), "");
  EXPECT_EQ(QApplication::clipboard()->text(), "20");
  // Typing after the shortcuts still types.
  QTest::keyClicks(W(txtSP(1)), "31");
  EXPECT_EQ(TextOf(txtSP(1)), "31");
}

TEST_F(EntryKeys, TheNumberPadsDecimalKeyTypesAPoint) {
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* expected;
  };
  const Case cases[] = {
      {"the pad's key as a comma layout gives it", Qt::Key_Comma, Qt::KeypadModifier, "1.5"},
      {"the pad's key as a point layout gives it", Qt::Key_Period, Qt::KeypadModifier, "1.5"},
      {"the comma of the main keys stays a comma", Qt::Key_Comma, Qt::NoModifier, "1,5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (Control field : {txtSL(1), txtSP(6), txtL(1), txtN(4)}) {
      SCOPED_TRACE(ControlName(field));
      window_.Field(field)->clear();
      Type(field, "1");
      QTest::keyClick(W(field), c.key, c.modifiers);
      QTest::keyClick(W(field), Qt::Key_5, Qt::KeypadModifier);
      EXPECT_EQ(TextOf(field), c.expected);
    }
  }
  // The point counts against the limit like any typed character.
  window_.Field(txtL(1))->clear();
  Type(txtL(1), "1234567");
  QTest::keyClick(W(txtL(1)), Qt::Key_Comma, Qt::KeypadModifier);
  EXPECT_EQ(TextOf(txtL(1)), "1234567");
}

// Through a whole Find: typed on the pad of a comma layout, 1.5 is 1.5, four pieces to a bar of 6
// (read as 1, it would be six to a bar).
TEST_F(EntryKeys, ALengthTypedOnTheNumberPadIsReadWhole) {
  Type(txtSL(1), "6");
  Type(txtL(1), "1");
  QTest::keyClick(W(txtL(1)), Qt::Key_Comma, Qt::KeypadModifier);
  QTest::keyClick(W(txtL(1)), Qt::Key_5, Qt::KeypadModifier);
  Type(txtN(1), "5");
  QTest::mouseClick(window_.Button("cmdFind"), Qt::LeftButton);
  EXPECT_EQ(TextOf(txtLong), " Done !.");
  EXPECT_EQ(TextOf(txtL(1)), "1.5");
  EXPECT_EQ(TextOf(txtMat(1)).trimmed(), "2");
}

}  // namespace
}  // namespace tresvane::testing
