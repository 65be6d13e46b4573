// The main window as laid out: places, captions, fonts, colours, alignment, limits of typing, the
// Tab order and the state at opening.

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest/QTest>
#include <vector>

#include "UiTesting.h"
#include "ui/Controls.h"
#include "ui/QtPorts.h"

namespace tresvane::testing {
namespace {

// Compares the main window, as it opens, with tables of expected places, captions, fonts and
// colours, then drives it by keyboard to check the Tab order and the typing limits. The tables
// name widgets by object name, which the fixture's Named looks up in window_, and give places in
// twips, which PixelsOf converts before comparing. EntryTabStops supplies the run of entry fields
// that the forward and backward Tab tests both build on. The typing tests separate keys, which are
// limited, from text set through WindowSide, which is not.
struct Place {
  QString name;
  int left, top, width, height;  // twips
};

// Single controls are listed one by one; the numbered fields follow a regular grid and are
// computed below. Panel controls are given from the panel's corner because a widget's geometry is
// relative to its parent.
std::vector<Place> MainWindowPlaces() {
  std::vector<Place> places = {
      {"Label1", 180, 120, 1455, 735},
      {"Image1", 480, 1320, 480, 480},
      {"Label7", 1920, 120, 735, 255},
      {"Label8", 2760, 120, 735, 255},
      {"Label16", 5400, 120, 735, 255},
      {"Label17", 6240, 120, 735, 255},
      {"Label2", 3780, 300, 1395, 375},
      {"Option1", 3780, 780, 1395, 315},
      {"Option2", 3780, 1200, 1395, 315},
      {"Check1", 3780, 1620, 1395, 375},
      {"cmdHelpTip", 3780, 2160, 1335, 315},
      {"txtLong", 1920, 2580, 5055, 285},
      {"ProgressBar1", 1920, 2925, 5055, 225},
      {"Label18", 120, 2400, 1215, 735},
      {"Label19", 180, 3240, 735, 255},
      {"Label20", 1020, 3240, 735, 255},
      {"Label21", 1920, 3240, 735, 255},
      {"Label22", 2760, 3240, 735, 255},
      {"Label23", 3660, 3240, 735, 255},
      {"Label24", 4500, 3240, 735, 255},
      {"Label25", 5400, 3240, 735, 255},
      {"Label26", 6240, 3240, 735, 255},
      {"Label4", 8100, 420, 555, 255},
      {"Label13", 9060, 360, 255, 255},
      {"Label6", 7200, 720, 615, 255},
      {"Text1(1)", 7800, 720, 1035, 285},
      {"Text1(2)", 8880, 720, 555, 285},
      {"Label9", 7200, 1080, 615, 255},
      {"Text2(1)", 7800, 1080, 1035, 285},
      {"Text2(2)", 8880, 1080, 555, 285},
      {"Label10", 7200, 1440, 615, 255},
      {"Text3", 7800, 1440, 1635, 285},
      {"Label14", 8100, 2160, 555, 255},
      {"Label15", 9060, 2100, 255, 255},
      {"Label5", 7200, 2460, 615, 255},
      {"Text4(1)", 7800, 2460, 1035, 285},
      {"Text4(2)", 8880, 2460, 555, 285},
      {"Label11", 7200, 2820, 615, 255},
      {"Text5(1)", 7800, 2820, 1035, 285},
      {"Text5(2)", 8880, 2820, 555, 285},
      {"Label12", 7200, 3180, 615, 255},
      {"Text6", 7800, 3180, 1635, 285},
      {"cmdFind", 7200, 3660, 2235, 1050},
      {"cmdView", 7200, 4860, 2235, 435},
      {"cmdSave", 7200, 5400, 1035, 435},
      {"cmdLoad", 8400, 5400, 1035, 435},
      {"cmdNew", 7200, 5940, 1035, 450},
      {"cmdExit", 8400, 5940, 1035, 465},
      {"cmdConfig", 7200, 6540, 2235, 495},
      {"Frame1", 7200, 3480, 2235, 3555},
      // The panel's own controls, from the top-left corner of the panel.
      {"Label27", 180, 240, 1875, 375},
      {"Check2", 180, 840, 1935, 495},
      {"Check3", 180, 1560, 1815, 240},
      {"Label3", 240, 2100, 1155, 255},
      {"Text7", 1440, 2040, 555, 360},
      {"Label28", 240, 2500, 855, 255},
      {"txtSawCut", 1140, 2440, 855, 360},
      {"Command1", 240, 2880, 1755, 495},
  };
  // Six rows, 360 twips apart, the first at 360: row 3 stands at 1080, which is 72 pixels down.
  for (int k = 1; k <= 6; ++k) {
    const int top = 360 * k;
    places.push_back({QString("txtSL(%1)").arg(k), 1920, top, 735, 285});
    places.push_back({QString("txtSP(%1)").arg(k), 2760, top, 735, 285});
    places.push_back({QString("txtMon(%1)").arg(k), 5400, top, 735, 285});
    places.push_back({QString("txtMat(%1)").arg(k), 6240, top, 735, 285});
  }
  // Four pairs of columns, left to right. The first length column starts at 165, 15 twips left of
  // its caption Label19; the other columns line up with their captions.
  const int length_left[] = {165, 1920, 3660, 5400};
  const int quantity_left[] = {1020, 2760, 4500, 6240};
  for (int i = 1; i <= 40; ++i) {
    // Rows fill downwards, ten to a pair of columns. For i = 27, pair is 26 / 10 = 2 and the row
    // within it 26 % 10 = 6, so the fields stand at 3660 and 4500 with top 3480 + 6 * 360 = 5640.
    const int pair = (i - 1) / 10;
    const int top = 3480 + 360 * ((i - 1) % 10);
    places.push_back({QString("txtL(%1)").arg(i), length_left[pair], top, 735, 285});
    places.push_back({QString("txtN(%1)").arg(i), quantity_left[pair], top, 735, 285});
  }
  return places;
}

class MainWindowLayout : public MainWindowTest {
 protected:
  // The search goes through all descendants, so controls inside the panel are found too. It gives
  // null for an unknown name, and for the window's own name, as a window is not its own child.
  QWidget* Named(const QString& name) const { return window_.findChild<QWidget*>(name); }
};

TEST_F(MainWindowLayout, EveryControlStandsInItsPlace) {
  EXPECT_EQ(window_.size(), QSize(638, 480));
  EXPECT_EQ(window_.windowTitle(), " ");
  for (const Place& place : MainWindowPlaces()) {
    SCOPED_TRACE(place.name.toStdString());
    QWidget* widget = Named(place.name);
    // A missing widget ends the whole test here, since the next line would dereference null; a
    // wrong place merely fails its entry and the loop goes on.
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), PixelsOf(place.left, place.top, place.width, place.height));
  }
  // The panel coordinates in the table mean something only if these controls are children of the
  // panel.
  EXPECT_EQ(Named("Label27")->parentWidget(), window_.Panel());
  EXPECT_EQ(window_.Field(Text7)->parentWidget(), window_.Panel());
  EXPECT_EQ(window_.Field(txtSawCut)->parentWidget(), window_.Panel());
  EXPECT_EQ(qobject_cast<QLabel*>(Named("Label28"))->text(), "Saw cut");
}

// The ends are compared in twips, not pixels, and are those at opening. Solving moves them: after
// Method B, Line4 runs from 7230 to 9360 instead of 7200 to 9390. Line2 lies in the panel and is
// measured from the panel's corner.
TEST_F(MainWindowLayout, BarsRunBetweenTheirEndsInTheirColours) {
  struct Bar {
    const char* name;
    int x1, x2, y;
    QColor colour;
    int thickness;
  };
  const Bar bars[] = {
      {"Line1", 7230, 9390, 240, QColor(255, 0, 0), 5},
      {"Line4", 7200, 9390, 1980, QColor(0, 0, 255), 5},
      {"Line2", 180, 1980, 660, QColor(128, 0, 128), 2},
  };
  for (const Bar& bar : bars) {
    SCOPED_TRACE(bar.name);
    auto* line = window_.findChild<BarLine*>(bar.name);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->X1(), bar.x1);
    EXPECT_EQ(line->X2(), bar.x2);
    EXPECT_EQ(line->Y(), bar.y);
    EXPECT_EQ(line->Colour(), bar.colour);
    EXPECT_EQ(line->Thickness(), bar.thickness);
  }
  EXPECT_EQ(window_.findChild<BarLine*>("Line2")->parentWidget(), window_.Panel());
}

// Captions are compared raw, with their blanks and ampersands. One "&" marks the next letter as
// the access key and "&&" draws a single ampersand, so "&View &&  Print" answers to Alt+V and
// shows one "&".
TEST_F(MainWindowLayout, CaptionsAreTheWindowsOwn) {
  const std::pair<const char*, const char*> captions[] = {
      {"Label1", "Standard Lengths"},
      {"Label7", "Length"},
      {"Label8", "Price"},
      {"Label16", "Quantity"},
      {"Label17", "Quantity"},
      {"Label2", "  Run  Mode"},
      {"Option1", "Method - A"},
      {"Option2", "Method - B"},
      {"Check1", "Advanced"},
      {"cmdHelpTip", "Help Tip"},
      {"Label18", "Cutting Lengths"},
      {"Label19", "Length"},
      {"Label20", "Quantity"},
      {"Label25", "Length"},
      {"Label26", "Quantity"},
      {"Label4", "Waste"},
      {"Label13", "%"},
      {"Label6", "Money "},
      {"Label9", "Material"},
      {"Label10", "Cost"},
      {"Label14", "Waste"},
      {"Label15", "%"},
      {"Label5", "Money"},
      {"Label11", "Material"},
      {"Label12", "Cost"},
      {"cmdFind", "&Find Solution"},
      {"cmdView", "&View &&  Print"},
      {"cmdSave", "&Save "},
      {"cmdLoad", "&Load"},
      {"cmdNew", "&New"},
      {"cmdExit", "E&xit"},
      {"cmdConfig", "&Configure"},
      {"Label27", "Configuration"},
      {"Check2", "Waste Summary"},
      {"Check3", "Reference"},
      {"Label3", "Page width"},
      {"Command1", "&Ok"},
  };
  for (const auto& [name, caption] : captions) {
    SCOPED_TRACE(name);
    QWidget* widget = Named(name);
    ASSERT_NE(widget, nullptr);
    // Labels and buttons share no base class with a text(), hence the two casts. A name added to
    // the table must belong to one or the other, as the second cast is dereferenced unchecked.
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      EXPECT_EQ(label->text(), caption);
    } else {
      EXPECT_EQ(qobject_cast<QAbstractButton*>(widget)->text(), caption);
    }
  }
  EXPECT_EQ(window_.Button("cmdHelpTip")->toolTip(), "GuideLines for selecting a method");
  // The two large captions need wrapping to fit: their boxes are 1455 and 1215 twips wide, or 97
  // and 81 pixels.
  EXPECT_TRUE(qobject_cast<QLabel*>(Named("Label1"))->wordWrap());
  EXPECT_TRUE(qobject_cast<QLabel*>(Named("Label18"))->wordWrap());
  // The panel's heading is Label27, so the group box must not draw a title of its own.
  EXPECT_TRUE(window_.Panel()->title().isEmpty());
}

TEST_F(MainWindowLayout, FontsAreTheNamedOnesOrTheirStandIns) {
  struct Font {
    const char* name;
    const char* family;
    double points;
    bool bold;
  };
  const Font fonts[] = {
      {"Form2", "Arial", 9.75, false},
      {"Label1", "Times New Roman", 15.75, true},
      {"Label7", "MS Sans Serif", 8.25, false},
      {"Label16", "MS Sans Serif", 8.25, true},
      {"Label2", "Times New Roman", 12, true},
      {"Option1", "Arial", 9.75, true},
      {"Option2", "Arial", 9.75, true},
      {"Check1", "Times New Roman", 11.25, true},
      {"cmdHelpTip", "Arial", 9.75, false},
      {"txtSL(1)", "MS Sans Serif", 8.25, false},
      {"txtN(4)", "MS Sans Serif", 8.25, false},
      {"Text3", "MS Sans Serif", 8.25, false},
      {"txtLong", "MS Sans Serif", 8.25, true},
      {"Label18", "Times New Roman", 15.75, true},
      {"Label13", "MS Sans Serif", 9.75, true},
      {"Label10", "MS Sans Serif", 9.75, true},
      {"cmdFind", "Times New Roman", 14.25, true},
      {"cmdView", "MS Sans Serif", 9.75, true},
      {"cmdExit", "MS Sans Serif", 9.75, true},
      {"cmdConfig", "Times New Roman", 12, true},
      {"Label27", "Arial Black", 12, true},
      {"Check2", "Times New Roman", 11.25, true},
      {"Check3", "Times New Roman", 11.25, true},
      {"Label3", "Times New Roman", 11.25, true},
      {"Text7", "MS Sans Serif", 8.25, true},
      {"Label28", "Times New Roman", 11.25, true},
      {"txtSawCut", "MS Sans Serif", 8.25, true},
      {"Command1", "Arial", 12, true},
  };
  for (const Font& expected : fonts) {
    SCOPED_TRACE(expected.name);
    // The QString makes this a comparison of text; two const char pointers would compare
    // addresses. Form2 is the window itself, which Named cannot find.
    QWidget* widget = expected.name == QString("Form2") ? &window_ : Named(expected.name);
    ASSERT_NE(widget, nullptr);
    const QFont font = widget->font();
    if (expected.family == QString("MS Sans Serif")) {
      // A bitmap "MS Sans Serif" cannot be drawn bold; bold text then takes the stand-in.
      const QString family = font.families().value(0);
      EXPECT_TRUE(family == "MS Sans Serif" || (expected.bold && family == "Liberation Sans"))
          << family.toStdString();
    } else {
      EXPECT_EQ(font.families().value(0), expected.family);
    }
    // Sizes such as 8.25 and 9.75 need pointSizeF(); pointSize() gives whole points.
    EXPECT_DOUBLE_EQ(font.pointSizeF(), expected.points);
    EXPECT_EQ(font.bold(), expected.bold);
  }
  // "Arial Black" is heavier than bold; its stand-in is drawn at the heaviest weight.
  EXPECT_EQ(Named("Label27")->font().weight(), QFont::Black);
  // The stand-ins are installed: a serif face for "Times New Roman", not a fallback sans.
  const QString serif = QFontInfo(Named("Label1")->font()).family();
  // QFontInfo reports the face really matched on this machine, whereas the families checked in the
  // loop are just the ones asked for.
  EXPECT_TRUE(serif == "Times New Roman" || serif == "Liberation Serif") << serif.toStdString();
}

// Red stands for Method A and blue for Method B, in the options and in the captions over their
// quantity columns: Label16 heads txtMon, which Method A fills, and Label17 heads txtMat, which
// Method B fills.
TEST_F(MainWindowLayout, ColoursMarkTheMethods) {
  struct Colour {
    const char* name;
    QColor text;
  };
  const Colour colours[] = {
      {"Label16", Qt::red}, {"Label17", Qt::blue}, {"Option1", Qt::red}, {"Option2", Qt::blue}};
  for (const Colour& c : colours) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Named(c.name)->palette().color(QPalette::WindowText), c.text);
  }
}

// Covers 22 result fields: the two costs, six quantities for each method, and eight waste fields.
TEST_F(MainWindowLayout, ResultFieldsAreRightAligned) {
  std::vector<Control> results = {Text3, Text6};
  for (int k = 1; k <= 6; ++k) results.insert(results.end(), {txtMon(k), txtMat(k)});
  for (int i = 1; i <= 2; ++i) {
    results.insert(results.end(), {Text1(i), Text2(i), Text4(i), Text5(i)});
  }
  for (Control c : results) {
    SCOPED_TRACE(ControlName(c));
    // Masked with the flag rather than compared whole, because the alignment value carries the
    // vertical setting as well.
    EXPECT_TRUE(window_.Field(c)->alignment() & Qt::AlignRight);
  }
  for (Control c : {txtSL(1), txtSP(1), txtL(1), txtN(1), txtLong}) {
    SCOPED_TRACE(ControlName(c));
    EXPECT_TRUE(window_.Field(c)->alignment() & Qt::AlignLeft);
  }
  EXPECT_TRUE(window_.Field(Text7)->alignment() & Qt::AlignHCenter);
  EXPECT_TRUE(window_.Field(txtSawCut)->alignment() & Qt::AlignHCenter);
}

TEST_F(MainWindowLayout, OpensWithEmptyFieldsMethodAAndTheFocusInTheFirstLength) {
  EXPECT_EQ(QApplication::focusWidget(), W(txtSL(1)));
  EXPECT_TRUE(window_.Box(Option1)->isChecked());
  EXPECT_FALSE(window_.Box(Option2)->isChecked());
  EXPECT_FALSE(window_.Box(Check1)->isChecked());
  EXPECT_FALSE(window_.Panel()->isVisible());
  EXPECT_EQ(window_.Progress()->value(), 0);
  for (auto* field : window_.findChildren<EntryField*>()) {
    SCOPED_TRACE(field->objectName().toStdString());
    // Text7 is left out because it holds the page width from the start.
    if (field != window_.Field(Text7)) {
      EXPECT_TRUE(field->text().isEmpty());
    }
  }
  // Opening read the settings, creating the file with its defaults.
  EXPECT_EQ(ReadFile("tv3.cnf"), "#FALSE#,#FALSE#,66\r\n");
}

// All 40 rows are laid out, but those past MaxCuttingLengths are disabled. Disabled widgets are no
// Tab stops either, which is why EntryTabStops ends at the same limit.
TEST_F(MainWindowLayout, OnlyTheCuttingRowsTheTablesHoldTakeEntries) {
  for (int i = 1; i <= 40; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(W(txtL(i))->isEnabled(), i <= MaxCuttingLengths);
    EXPECT_EQ(W(txtN(i))->isEnabled(), i <= MaxCuttingLengths);
  }
}

QStringList Names(std::initializer_list<const char*> names) {
  QStringList list;
  for (const char* name : names) list.push_back(name);
  return list;
}

// Lists the stops that follow txtSL(1), where the focus is at opening: txtSP(1), txtSL(2),
// txtSP(2) and so on to txtSP(6), then length and quantity of each enabled cutting row. Callers
// add txtSL(1) themselves where they need it.
QStringList EntryTabStops() {
  QStringList stops;
  for (int k = 1; k <= 6; ++k)
    stops << QString("txtSP(%1)").arg(k) << QString("txtSL(%1)").arg(k + 1);
  // The last round of the loop adds txtSL(7), a field that does not exist; it goes here, leaving
  // 11 stops for the standard lengths.
  stops.removeLast();
  for (int i = 1; i <= MaxCuttingLengths; ++i) {
    stops << QString("txtL(%1)").arg(i) << QString("txtN(%1)").arg(i);
  }
  return stops;
}

// One full circle, so the list ends at txtSL(1), where it began. Option2 is missing because an
// option group is a single stop, and the panel's controls are missing because the panel is hidden.
TEST_F(MainWindowLayout, TabVisitsTheEntriesThenTheCommandsAndSkipsResults) {
  QStringList expected = EntryTabStops();
  expected << Names({"cmdFind", "cmdView", "cmdSave", "cmdLoad", "cmdNew", "cmdExit", "cmdHelpTip",
                     "Option1", "Check1", "cmdConfig", "txtSL(1)"});
  EXPECT_EQ(FocusAfterTabs(window_, static_cast<int>(expected.size()), false), expected);
}

// The list starts with txtSL(1), so that reversed it begins at cmdConfig, the stop reached by the
// first Shift+Tab, and ends where the focus started.
TEST_F(MainWindowLayout, ShiftTabGoesBackTheSameWay) {
  QStringList forward = EntryTabStops();
  forward.prepend("txtSL(1)");
  forward << Names({"cmdFind", "cmdView", "cmdSave", "cmdLoad", "cmdNew", "cmdExit", "cmdHelpTip",
                    "Option1", "Check1", "cmdConfig"});
  // From txtSL(1) back to cmdConfig, and on backwards round to txtSL(1).
  QStringList expected;
  for (auto it = forward.rbegin(); it != forward.rend(); ++it) expected << *it;
  EXPECT_EQ(FocusAfterTabs(window_, static_cast<int>(expected.size()), true), expected);
}

TEST_F(MainWindowLayout, TheOptionGroupIsOneStopAtTheSelectedOption) {
  window_.Box(Option2)->setChecked(true);
  // cmdHelpTip is the stop just before the group. Two presses from there show both that the
  // selected option takes the focus and that the next press leaves the group without visiting the
  // other option.
  W(cmdHelpTip)->setFocus();
  EXPECT_EQ(FocusAfterTabs(window_, 2), Names({"Option2", "Check1"}));
  // Within the group the arrow keys move the selection, and the Tab stop moves with it.
  W(Option2)->setFocus();
  QTest::keyClick(W(Option2), Qt::Key_Up);
  EXPECT_TRUE(window_.Box(Option1)->isChecked());
  EXPECT_EQ(QApplication::focusWidget(), W(Option1));
  W(cmdHelpTip)->setFocus();
  EXPECT_EQ(FocusAfterTabs(window_, 2), Names({"Option1", "Check1"}));
}

// The order is not simply top to bottom: Check3 stands above Command1 in the panel but comes after
// it, last before the circle closes at txtSL(1).
TEST_F(MainWindowLayout, TheShownPanelAddsItsControlsAfterConfigure) {
  Click("cmdConfig");
  ASSERT_TRUE(window_.Panel()->isVisible());
  W(Check1)->setFocus();
  EXPECT_EQ(FocusAfterTabs(window_, 7),
            Names({"cmdConfig", "Check2", "Text7", "txtSawCut", "Command1", "Check3", "txtSL(1)"}));
}

// Typing is limited, text set by the program is not.
TEST_F(MainWindowLayout, AnEighthTypedCharacterIsRefused) {
  // These take seven characters, so the "8" is dropped. Text7 takes four and txtSawCut six, the
  // decimal point counted: "0.12345" has seven and loses its "5".
  for (Control c : {txtSL(1), txtSP(6), txtL(1), txtN(4)}) {
    SCOPED_TRACE(ControlName(c));
    Type(c, "12345678");
    EXPECT_EQ(window_.Field(c)->text(), "1234567");
  }
  Type(Text7, "12345");
  EXPECT_EQ(window_.Field(Text7)->text(), "1234");
  Type(txtSawCut, "0.12345");
  EXPECT_EQ(window_.Field(txtSawCut)->text(), "0.1234");
}

TEST_F(MainWindowLayout, ReplacingASelectionIsNoExtraCharacter) {
  Type(txtSL(1), "1234567");
  // After typing, the cursor is at the end, so Shift+Left selects the "7". The field is full, but
  // the selected character makes room for its replacement: 7 - 1 + 1 is still 7.
  QTest::keyClick(W(txtSL(1)), Qt::Key_Left, Qt::ShiftModifier);
  QTest::keyClicks(W(txtSL(1)), "9");
  EXPECT_EQ(window_.Field(txtSL(1))->text(), "1234569");
}

// QLineEdit's own maximum length would truncate text set by the program too, so it cannot provide
// this behaviour. Over the limit, further typing is refused but deleting still works, even though
// the 11 characters left are still more than seven.
TEST_F(MainWindowLayout, ALongerTextSetByTheProgramIsKeptAndCanBeShortened) {
  window_.WindowSide().SetText(txtSL(1), "123456789012");
  EXPECT_EQ(window_.Field(txtSL(1))->text(), "123456789012");
  // End puts the cursor behind the last character, so the Backspace below removes the final "2".
  QTest::keyClick(W(txtSL(1)), Qt::Key_End);
  QTest::keyClicks(W(txtSL(1)), "3");
  EXPECT_EQ(window_.Field(txtSL(1))->text(), "123456789012");
  QTest::keyClick(W(txtSL(1)), Qt::Key_Backspace);
  EXPECT_EQ(window_.Field(txtSL(1))->text(), "12345678901");
}

// A paste that is too long is shortened, not refused: "12" leaves room for five more, so "34567"
// goes in and the "8" is lost.
TEST_F(MainWindowLayout, PastingIsCutToTheRoomLeft) {
  Type(txtN(1), "12");
  QApplication::clipboard()->setText("345678");
  QTest::keyClick(W(txtN(1)), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(window_.Field(txtN(1))->text(), "1234567");
}

// The 31 characters go in whole, past the limit of seven on the entry fields. txtLong is not among
// the Tab stops above, yet it can still take the focus.
TEST_F(MainWindowLayout, ResultFieldsAndTheStatusLineTakeAnyLengthAndAClick) {
  Type(txtLong, "a status text longer than seven");
  EXPECT_EQ(window_.Field(txtLong)->text(), "a status text longer than seven");
  EXPECT_EQ(QApplication::focusWidget(), W(txtLong));
}

}  // namespace
}  // namespace tresvane::testing
