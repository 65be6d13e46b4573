// The rack window driven by keys over a rack file of the test's own, with a second connection to
// the same file standing for another window or program.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <string>
#include <vector>

#include "UiTesting.h"
#include "files/RackStore.h"
#include "ui/Form1.h"
#include "ui/cutting_list/CuttingListWindow.h"
#include "ui/rack/RackDialogs.h"
#include "ui/rack/RackTableModel.h"
#include "ui/rack/RackWindow.h"

namespace tresvane::testing {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Two connections share one file: tests change or read the rack through other_, and act on and
// look at it through window_. What other_ reads has therefore reached the file and is not just the
// window's own picture of it.
class RackWindowTest : public WindowTest {
 protected:
  RackWindowTest() {
    location_ = (work_dir_.path() / "rack.sqlite").string();
    RackOpening opening = OpenRack(location_);
    // May be null after a failed opening. gtest's ASSERT macros cannot be used in a constructor,
    // so SetUp checks it.
    other_ = std::move(opening.rack);
  }

  // The pieces go in before the window opens, so its first reading already holds them. The tests
  // rely on the serials following the order of this list: 3 is the 6000 long Tube 40, for example.
  void SetUp() override {
    ASSERT_TRUE(other_);
    // R000001 … R000005
    ASSERT_TRUE(other_
                    ->Add({{"Frame 70", 2400, 12.5, "Shelf 3"},
                           {"Frame 70", 1180.5, 0, "Bin 2"},
                           {"Tube 40", 6000, 38, "Rack A"},
                           {"Tube 40", 850, 4, "Rack A"},
                           {"Oak", 2400, 0, ""}})
                    .ok());
    window_ = RackWindow::Open(location_);
    ASSERT_TRUE(window_);
    ASSERT_TRUE(Activate(*window_));
  }

  // The ids of the table's rows as it shows them, top to bottom.
  QStringList Shown() const {
    // Goes through the view's model, so the ids come in the sorted and filtered order a user sees,
    // without the rows a filter hides.
    QStringList ids;
    const auto* model = window_->Table()->model();
    for (int row = 0; row < model->rowCount(); ++row)
      ids << model->index(row, RackTableModel::Id).data().toString();
    return ids;
  }
  QString Current() const {
    // Works whichever column is current. With no current cell the index is invalid, its data is
    // empty and the result is an empty string, which the find box test counts on.
    return window_->Table()->currentIndex().siblingAtColumn(RackTableModel::Id).data().toString();
  }
  // Asks the file through the second connection, so a change made in the window shows here only
  // once it has been written.
  std::vector<std::string> OnRack() const {
    std::vector<std::string> ids;
    for (const RackPiece& piece : other_->List().value) ids.push_back(PieceIdText(piece.serial));
    return ids;
  }
  // A failed ASSERT here returns from this helper only; the test is marked failed but its next
  // lines still run.
  void SelectRowOf(const QString& id) {
    ASSERT_TRUE(window_->FindPiece(id)) << window_->Message().toStdString();
    window_->Table()->setFocus();
  }
  // Waits until a visible dialog of this type is found among the window's descendants, narrowed by
  // object name when one is given. Returns null when the time runs out, so callers assert the
  // result before using it.
  template <typename Dialog>
  Dialog* OpenDialog(const char* name = nullptr) {
    Dialog* dialog = nullptr;
    EXPECT_TRUE(WaitUntil([&] {
      for (Dialog* d : window_->findChildren<Dialog*>())
        if (d->isVisible() && (!name || d->objectName() == name)) dialog = d;
      return dialog != nullptr;
    }));
    return dialog;
  }
  // Selects and deletes before typing, because an empty text sends no keys: without the Backspace
  // the old content would stay. Serves line edits, spin boxes and editable combo boxes alike.
  static void Retype(QWidget* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
  }

  std::string location_;
  // Destroyed before the base class's destructor runs, so this connection is gone before the base
  // closes leftover windows and its working directory is removed.
  std::unique_ptr<Rack> other_;
  // Not owned here: the fixture never deletes it.
  RackWindow* window_ = nullptr;
};

TEST_F(RackWindowTest, ShowsThePiecesAndTheTotalsOfEachMaterial) {
  EXPECT_EQ(Shown(), QStringList({"R000001", "R000002", "R000003", "R000004", "R000005"}));
  const QTableWidget* totals = window_->Totals();
  ASSERT_EQ(totals->rowCount(), 3);
  // Material, count, summed length and summed price, in order of material. Frame 70 is 2400 +
  // 1180.5 = 3580.5 long and 12.5 + 0 = 12.50 in price.
  const std::vector<QStringList> expected = {{"Frame 70", "2", "3580.5", "12.50"},
                                             {"Oak", "1", "2400", "0.00"},
                                             {"Tube 40", "2", "6850", "42.00"}};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 4; ++column)
      EXPECT_EQ(totals->item(row, column)->text(), expected[row][column]) << row << column;
}

TEST_F(RackWindowTest, AddTakesTheDialogsPiecesAndRefusesBadFigures) {
  struct Case {
    const char* length;
    const char* price;
    const char* problem;  // empty when the pieces are added
  };
  // The accepted case must stay last: the refused ones expect the rack still at its first five
  // pieces, and the ids in the final message follow from that. Three decimals are refused in both
  // fields (1.255, 2.505), while 3.25 passes.
  const Case cases[] = {
      {"", "", "The length must be"},
      {"0", "", "The length must be"},
      {"12 5", "", "The length must be"},
      {"1.255", "", "The length must be"},
      {"500", "-1", "The price must be"},
      {"500", "2.505", "The price must be"},
      {"1999.5", "3.25", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.length) + " / " + c.price);
    QTest::keyClick(window_, Qt::Key_N, Qt::ControlModifier);
    auto* dialog = OpenDialog<RackAddDialog>();
    ASSERT_TRUE(dialog);
    Retype(dialog->findChild<QComboBox*>("Material"), "Pine 30");
    Retype(dialog->findChild<QLineEdit*>("Length"), c.length);
    Retype(dialog->findChild<QSpinBox*>("Count"), "2");
    Retype(dialog->findChild<QLineEdit*>("Price"), c.price);
    Retype(dialog->findChild<QLineEdit*>("Location"), "Wall");
    // Return in a field of the dialog submits it, with no click on a button.
    QTest::keyClick(dialog->findChild<QLineEdit*>("Location"), Qt::Key_Return);
    if (*c.problem) {
      // A refusal keeps the dialog open with the problem shown, so the user can correct the
      // figure.
      EXPECT_TRUE(dialog->isVisible());
      EXPECT_TRUE(dialog->findChild<QLabel*>("Problem")->text().startsWith(c.problem));
      EXPECT_EQ(OnRack().size(), 5u);
      // Closed before the next case, since OpenDialog takes a visible dialog of the type and could
      // otherwise hand back this one.
      dialog->reject();
      continue;
    }
    // Five pieces from SetUp plus the count of 2.
    ASSERT_TRUE(WaitUntil([&] { return OnRack().size() == 7; }));
    const auto pieces = other_->List(std::string("Pine 30")).value;
    ASSERT_EQ(pieces.size(), 2u);
    for (const RackPiece& piece : pieces) {
      EXPECT_EQ(piece.piece, (NewPiece{"Pine 30", 1999.5, 3.25, "Wall"}));
      EXPECT_EQ(piece.origin, PieceOrigin::Hand);
    }
    EXPECT_TRUE(Shown().contains("R000007"));
    EXPECT_EQ(window_->Message(), "Added 2 pieces: R000006, R000007.");
  }
}

TEST_F(RackWindowTest, FiltersByMaterialAndLengthsWithBothBoundsIncluded) {
  struct Case {
    const char* material;  // as the box lists it
    const char* from;
    const char* to;
    QStringList shown;
  };
  // From 1180.5 to 2400 keeps R000002 exactly on the lower bound and R000001 and R000005 exactly
  // on the upper. Oak from 2500 shows nothing, as its one piece is 2400.
  const Case cases[] = {
      {"All materials", "", "", {"R000001", "R000002", "R000003", "R000004", "R000005"}},
      {"Frame 70", "", "", {"R000001", "R000002"}},
      {"All materials", "1180.5", "2400", {"R000001", "R000002", "R000005"}},
      {"Tube 40", "900", "", {"R000003"}},
      {"All materials", "", "850", {"R000004"}},
      {"Oak", "2500", "", {}},
      // A bound that is no length narrows nothing.
      {"Frame 70", "abc", "", {"R000001", "R000002"}},
  };
  auto* material = window_->findChild<QComboBox*>("MaterialFilter");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.material) + " " + c.from + ".." + c.to);
    // One window serves all the cases, so each sets all three filters; an empty bound wipes the
    // one left by the case before.
    material->setFocus();
    material->setCurrentIndex(material->findText(c.material));
    Retype(window_->findChild<QLineEdit*>("LengthFrom"), c.from);
    Retype(window_->findChild<QLineEdit*>("LengthTo"), c.to);
    EXPECT_EQ(Shown(), c.shown);
  }
}

TEST_F(RackWindowTest, SortsByTheValuesOfAColumnNotByTheirText) {
  QHeaderView* header = window_->Table()->horizontalHeader();
  auto click = [&](int column) {
    // The click goes to the header's viewport, the widget that receives the mouse in a scroll
    // area, a little inside the section's left edge.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
  };
  click(RackTableModel::Length);
  // Only the ends of the order are checked, since the two pieces of 2400 tie in the middle.
  const QStringList by_length = Shown();
  // 850, 1180.5, 2400, 2400, 6000: as text "1180.5" would come before "850".
  EXPECT_EQ(by_length.mid(0, 2), QStringList({"R000004", "R000002"}));
  EXPECT_EQ(by_length.back(), "R000003");
  // A second click on the same column turns the order round, so the 6000 piece moves from last to
  // first.
  click(RackTableModel::Length);
  EXPECT_EQ(Shown().front(), "R000003");
  click(RackTableModel::Material);
  EXPECT_EQ(Shown().mid(0, 2), QStringList({"R000001", "R000002"}));
}

TEST_F(RackWindowTest, ALocationEditedInPlaceIsWrittenToTheRack) {
  SelectRowOf("R000002");
  QTableView* table = window_->Table();
  // F2 edits the current cell, so the current column has to be the location first.
  table->setCurrentIndex(table->currentIndex().siblingAtColumn(RackTableModel::Location));
  QTest::keyClick(table, Qt::Key_F2);
  QWidget* editor = QApplication::focusWidget();
  // Shows that F2 really opened an editor; otherwise the focus would still be on the table and the
  // typing would go there.
  ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
  QTest::keyClicks(editor, "Shelf 9");  // over the old location, which the editor selects
  QTest::keyClick(editor, Qt::Key_Return);
  // The editor hands its text over once the key is done with.
  EXPECT_TRUE(WaitUntil([&] { return other_->List().value[1].piece.location == "Shelf 9"; }));
  // History() lists the oldest entry first, so back() is the newest. The history dialog's table is
  // the other way round, with the newest in row 0.
  EXPECT_EQ(other_->History().value.back().action, RackAction::Locate);
  EXPECT_EQ(table->model()->index(1, RackTableModel::Location).data().toString(), "Shelf 9");
}

TEST_F(RackWindowTest, RemoveAsksWhyAndKeepsTheReasonInTheJournal) {
  SelectRowOf("R000003");
  QTest::keyClick(window_->Table(), Qt::Key_Down, Qt::ShiftModifier);  // R000004 too
  QTest::keyClick(window_->Table(), Qt::Key_Delete);
  auto* ask = OpenDialog<QInputDialog>("RemoveReason");
  ASSERT_TRUE(ask);
  EXPECT_TRUE(ask->labelText().contains("R000003, R000004"));
  // No reason: nothing leaves.
  QTest::keyClick(ask->findChild<QLineEdit*>(), Qt::Key_Return);
  EXPECT_EQ(OnRack().size(), 5u);
  EXPECT_TRUE(window_->Message().contains("give the reason"));

  // The selection is made anew, so the second attempt does not depend on what the refused one left
  // selected.
  SelectRowOf("R000003");
  QTest::keyClick(window_->Table(), Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(window_->Table(), Qt::Key_Delete);
  ask = OpenDialog<QInputDialog>("RemoveReason");
  ASSERT_TRUE(ask);
  QTest::keyClicks(ask->findChild<QLineEdit*>(), "bent");
  QTest::keyClick(ask->findChild<QLineEdit*>(), Qt::Key_Return);
  // Checked without waiting: the removal has to be complete when the key press returns.
  EXPECT_EQ(OnRack(), (std::vector<std::string>{"R000001", "R000002", "R000005"}));
  EXPECT_EQ(Shown(), QStringList({"R000001", "R000002", "R000005"}));
  const JournalEntry last = other_->History().value.back();
  EXPECT_EQ(last.action, RackAction::Remove);
  EXPECT_EQ(last.reason, "bent");
}

TEST_F(RackWindowTest, HistoryRefusesToUndoABookingWhoseRemnantWasUsedSince) {
  // Takes R000001 off the rack and puts a 900 long remnant on it, which gets the next serial, 6.
  const auto booked = other_->Book({"Door frames", "key-1", {1}, {{"Frame 70", 900, 0, ""}}});
  ASSERT_TRUE(booked.ok()) << booked.message;
  // Makes the window look for changes now instead of waiting for its timer.
  window_->Poll();
  EXPECT_FALSE(Shown().contains("R000001"));
  ASSERT_TRUE(Shown().contains("R000006"));

  // A remnant the booking left was used since: the undo is refused and nothing changes.
  ASSERT_TRUE(other_->Remove({6}, "cut").ok());
  QTest::keyClick(window_, Qt::Key_H, Qt::ControlModifier);
  RackHistoryDialog* history = window_->History();
  ASSERT_TRUE(history && history->isVisible());
  QTableWidget* table = history->Table();
  // Column 1 holds the action. There is no break, so of several "book" rows the lowest one ends up
  // current.
  for (int row = 0; row < table->rowCount(); ++row)
    if (table->item(row, 1)->text() == "book") table->setCurrentCell(row, 0);
  ASSERT_TRUE(history->UndoButton()->isEnabled());
  QTest::keyClick(history->UndoButton(), Qt::Key_Space);
  // R000001 is not back and R000006 stays gone: the undo is all or nothing.
  EXPECT_EQ(OnRack(), (std::vector<std::string>{"R000002", "R000003", "R000004", "R000005"}));
  EXPECT_FALSE(window_->Message().isEmpty());
  EXPECT_FALSE(window_->Message().startsWith("Undid"));
}

TEST_F(RackWindowTest, HistoryUndoPutsBackWhatABookingTook) {
  ASSERT_TRUE(other_->Book({"Door frames", "key-1", {1, 3}, {{"Frame 70", 900, 0, ""}}}).ok());
  window_->Poll();
  QTest::keyClick(window_, Qt::Key_H, Qt::ControlModifier);
  RackHistoryDialog* history = window_->History();
  ASSERT_TRUE(history);
  // Choosing one entry is enough; the undo covers the whole booking.
  history->Table()->setCurrentCell(0, 0);  // the newest: the booking's last entry
  ASSERT_TRUE(history->UndoButton()->isEnabled());
  QTest::keyClick(history->UndoButton(), Qt::Key_Space);
  EXPECT_EQ(OnRack(),
            (std::vector<std::string>{"R000001", "R000002", "R000003", "R000004", "R000005"}));
  EXPECT_EQ(Shown(), QStringList({"R000001", "R000002", "R000003", "R000004", "R000005"}));
  // The booking took pieces 1 and 3 and left one remnant, so undoing it returns two pieces and
  // takes one away.
  EXPECT_EQ(window_->Message(), "Undid B000001: 2 pieces back on the rack, 1 piece off it.");
  EXPECT_EQ(history->Table()->item(0, 1)->text(), "undo");
}

TEST_F(RackWindowTest, ReadsTheRackAgainWhenAnotherConnectionChangedIt) {
  SelectRowOf("R000002");
  window_->Poll();  // nothing changed: the selection stays
  EXPECT_EQ(Current(), "R000002");
  ASSERT_TRUE(other_->Add({{"Oak", 1500, 2, "Bin 1"}}).ok());
  ASSERT_TRUE(other_->Remove({1}, "sold").ok());
  window_->Poll();
  EXPECT_EQ(Shown(), QStringList({"R000002", "R000003", "R000004", "R000005", "R000006"}));
  // The selection outlives a reading that really changed the rows, one removed above it and one
  // added below.
  EXPECT_EQ(window_->Table()->selectionModel()->selectedRows().size(), 1);
  // Row 1 is Oak, between Frame 70 and Tube 40: the 2400 piece and the new 1500 one.
  EXPECT_EQ(window_->Totals()->item(1, 1)->text(), "2");  // Oak
  // The timer does the same unasked (within a second; the wait is only the test's patience).
  ASSERT_TRUE(other_->Locate(3, "Yard").ok());
  EXPECT_TRUE(WaitUntil(
      [&] {
        // With R000001 gone, R000003 stands in row 1.
        return window_->Table()->model()->index(1, RackTableModel::Location).data() == "Yard";
      },
      20000));
}

TEST_F(RackWindowTest, TheFindBoxSelectsThePieceAScannerTypes) {
  struct Case {
    const char* typed;
    const char* selected;  // empty: none and a message
  };
  // Case, surrounding blanks and missing zeros do not matter. A full id is found without Return,
  // as in the first two cases.
  const Case cases[] = {
      {"R000004", "R000004"},
      {"r000003", "R000003"},
      {"R000005\r", "R000005"},
      {" R000002 \r", "R000002"},
      {"R4\r", "R000004"},
      {"R000099\r", ""},
      {"X12\r", ""},
  };
  auto* find = window_->findChild<QLineEdit*>("Find");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    window_->Table()->clearSelection();
    // clearSelection leaves the current cell in place, and Current() reads that cell. Without this
    // line an unknown id would seem to have selected the piece of the case before.
    window_->Table()->setCurrentIndex({});
    find->setFocus();
    find->selectAll();  // as the window leaves it after each scan
    // Sent key by key as a scanner does, with '\r' standing for its closing Return.
    for (const char* key = c.typed; *key; ++key) {
      if (*key == '\r')
        QTest::keyClick(find, Qt::Key_Return);
      else
        QTest::keyClicks(find, QString(QChar(*key)));
    }
    EXPECT_EQ(Current(), c.selected);
    if (!*c.selected) {
      EXPECT_FALSE(window_->Message().isEmpty());
    }
  }
  // A piece the filter hides is shown by clearing the filter.
  auto* material = window_->findChild<QComboBox*>("MaterialFilter");
  // Only R000005 is Oak, so R000001 is hidden when it is typed.
  material->setCurrentIndex(material->findText("Oak"));
  find->selectAll();
  QTest::keyClicks(find, "R000001");
  EXPECT_EQ(Current(), "R000001");
  EXPECT_EQ(Shown().size(), 5);
}

TEST_F(RackWindowTest, SheetsGoOutAndComeInAndABadOneIsNamed) {
  const QString sheet = Q((work_dir_.path() / "out.csv").string());
  ASSERT_TRUE(window_->ExportTo(sheet)) << window_->Message().toStdString();
  ASSERT_TRUE(window_->ImportFrom(sheet)) << window_->Message().toStdString();
  // Importing adds new pieces and does not replace or match existing ones: the five exported rows
  // join the five already there, and Frame 70 goes from 2 to 4.
  EXPECT_EQ(OnRack().size(), 10u);
  EXPECT_EQ(Shown().size(), 10);
  EXPECT_EQ(window_->Totals()->item(0, 1)->text(), "4");

  const auto bad = work_dir_.path() / "bad.csv";
  WriteFile(bad, "material,length,count\nOak,twelve,1\n");
  EXPECT_FALSE(window_->ImportFrom(Q(bad.string())));
  EXPECT_TRUE(window_->Message().contains("bad.csv")) << window_->Message().toStdString();
  // A refused sheet adds nothing, so the count stays at 10.
  EXPECT_EQ(OnRack().size(), 10u);
}

TEST_F(RackWindowTest, OneWindowPerRackAndARackThatCannotOpenIsSaidAndLeftAlone) {
  // Opening the same location again gives back the window already open for it.
  EXPECT_EQ(RackWindow::Open(location_), window_);

  const auto broken = work_dir_.path() / "broken.sqlite";
  const std::string garbage = "this is no database, but a user's notes\n";
  WriteFile(broken, garbage);
  // A file that is no rack still gets a window, which names the file in its problem label and has
  // adding switched off.
  RackWindow* other = RackWindow::Open(broken.string());
  ASSERT_NE(other, window_);
  const QLabel* problem = other->findChild<QLabel*>("Problem");
  EXPECT_TRUE(problem->isVisible());
  EXPECT_TRUE(problem->text().contains("broken.sqlite")) << problem->text().toStdString();
  EXPECT_FALSE(other->findChild<QAction*>("actionAdd")->isEnabled());
  other->close();
  // Compared after the window has closed, so a write made on closing would show up too.
  EXPECT_EQ(ReadFile(broken), garbage);
}

// The start window's button and the cutting list's menu open the window of the chosen rack, the
// one already open when there is one.
TEST_F(RackWindowTest, TheStartWindowAndTheCuttingListOpenTheChosenRacksOneWindow) {
  // Closed first, so the window found below is one the start window's button opened.
  window_->close();
  // Names the chosen rack, and is set before the start window exists.
  qputenv("TRESVANE_RACK", QByteArray::fromStdString(location_));
  Form1 start;
  ASSERT_TRUE(Activate(start));
  const QRect button = start.RackButton()->geometry();
  EXPECT_TRUE(start.rect().contains(button));
  for (QPushButton* other : {start.StartButton(), start.ExitButton(), start.CuttingListButton()})
    EXPECT_FALSE(button.intersects(other->geometry())) << other->objectName().toStdString();
  PressAccessKey(start, 'R');
  RackWindow* opened = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    // Only visible windows count, as a closed one may still exist as an object.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* rack = qobject_cast<RackWindow*>(w); rack && rack->isVisible()) opened = rack;
    return opened != nullptr;
  }));
  EXPECT_EQ(opened->Table()->model()->rowCount(), 5);

  CuttingListWindow* list = CuttingListWindow::OpenNew();
  ASSERT_TRUE(Activate(*list));
  QAction* action = list->findChild<QAction*>("actionRack");
  ASSERT_TRUE(action);
  action->trigger();
  int windows = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<RackWindow*>(w) && w->isVisible()) ++windows;
  // The menu action has to bring up the window already open; a second one would make this 2.
  EXPECT_EQ(windows, 1);
  // The environment belongs to the whole process, so later tests would otherwise find this rack
  // chosen.
  qunsetenv("TRESVANE_RACK");
}

}  // namespace
}  // namespace tresvane::testing
