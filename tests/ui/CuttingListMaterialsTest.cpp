// The materials of the cutting list window driven through its widgets: typed and pasted, moved
// between by keys, changed and undone, solved side by side, saved and opened again.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QStatusBar>
#include <QUndoStack>
#include <QtTest/QTest>
#include <chrono>
#include <filesystem>
#include <functional>

#include "CuttingListTesting.h"
#include "UiTesting.h"
#include "files/JobFile.h"
#include "model/JobPlan.h"
#include "model/OrderPlan.h"
#include "ui/cutting_list/CuttingListWindow.h"
#include "ui/cutting_list/JobSolver.h"
#include "ui/cutting_list/JobTableModel.h"
#include "ui/cutting_list/JobTableView.h"

namespace tresvane::testing {
namespace {

namespace fs = std::filesystem;

// A row typed from the current cell on: Tab between the fields, Enter after the last.
void TypeRow(std::initializer_list<const char*> fields) {
  bool first = true;
  for (const char* field : fields) {
    if (!first) Key(Qt::Key_Tab);
    first = false;
    Keys(field);
  }
  Key(Qt::Key_Return);
}

Material MaterialOf(const char* name, Length part_length) {
  return {name, {}, {{6000, Money(30), std::nullopt, "6 m"}}, {{part_length, 2, "Piece"}}};
}

// Three materials A, B and C, each a bar of 6000 and two pieces of its own length.
Order ThreeMaterials() {
  Order order;
  order.name = "Order 114";
  order.saw_cut = 3;
  order.time_limit = CuttingListWindow::DefaultTimeLimit;
  order.version = MaterialsJobVersion;
  order.materials = {MaterialOf("A", 1000), MaterialOf("B", 2000), MaterialOf("C", 2500)};
  return order;
}

std::vector<std::string> Names(const CuttingListWindow& window) {
  std::vector<std::string> names;
  for (const MaterialCells& m : window.Materials()) names.push_back(m.name);
  return names;
}

class CuttingListMaterials : public CuttingListTest {};

// As a user makes an order: the first material typed, a second added by Ctrl+T and named, stock
// pasted with a Material column that makes the third, parts typed after Ctrl+Page Down; solved,
// saved, and opened again with every material's rows and plan.
TEST_F(CuttingListMaterials, ThreeMaterialsTypedPastedSolvedSavedAndReopened) {
  TypeRow({"Head", "900", "4"});
  Into(window_.StockTable());
  TypeRow({"6 m", "6000", "30"});
  Key(Qt::Key_T, Qt::ControlModifier);
  EXPECT_EQ(Names(window_), (std::vector<std::string>{"Material 1", "Material 2"}));
  Keys("Frame sash");
  Key(Qt::Key_Return);
  EXPECT_EQ(Names(window_), (std::vector<std::string>{"Material 1", "Frame sash"}));
  EXPECT_EQ(QApplication::focusWidget(), window_.StockTable()) << "back to typing rows";
  EXPECT_TRUE(Stock().Rows().empty()) << "a new material has rows of its own";

  QApplication::clipboard()->setText(
      "Material\tName\tLength\tPrice\n"
      "Frame sash\t6.5 m\t6500\t41\n"
      "Steel 30x20\tBar\t6000\t12.5\n");
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Status(), "Pasted 2 rows into 2 materials, adding Steel 30x20.");
  EXPECT_EQ(Names(window_), (std::vector<std::string>{"Material 1", "Frame sash", "Steel 30x20"}));
  EXPECT_EQ(Stock().Rows(), (std::vector<CellRow>{{"6.5 m", "6500", "41", ""}}));
  Into(window_.PartsTable());
  TypeRow({"Rail", "1450", "3"});
  Key(Qt::Key_PageDown, Qt::ControlModifier);
  ASSERT_EQ(window_.SelectedMaterial(), 2u);
  EXPECT_EQ(Stock().Rows(), (std::vector<CellRow>{{"Bar", "6000", "12.5", ""}}));
  Into(window_.PartsTable());
  TypeRow({"Reinforcement", "1400", "3"});
  EXPECT_EQ(window_.TotalsLine()->text(),
            "Steel 30x20: 3 pieces · total length 4200 · at least 1 bar by length — the order of "
            "3 materials: 10 pieces · total length 12150 · at least 3 bars by length");

  Key(Qt::Key_Return, Qt::ControlModifier);
  ASSERT_TRUE(
      WaitUntil([this] { return window_.LastPlan().has_value() && !window_.Solving(); }, 60000));
  const Order order = window_.CurrentOrder();
  ASSERT_EQ(window_.LastPlan()->materials.size(), 3u);
  for (std::size_t m = 0; m < 3; ++m) {
    SCOPED_TRACE(order.materials[m].name);
    EXPECT_EQ(CheckJobSteps(JobOfMaterial(order, m), window_.LastPlan()->materials[m].steps, false),
              "");
  }
  EXPECT_EQ(window_.ProgressLine()->text().left(34), "Proven best plan of every material");

  const fs::path file = work_dir_.path() / "order.json";
  ASSERT_TRUE(window_.SaveTo(file));
  const OrderOutcome read = ReadOrderFile(file);
  ASSERT_TRUE(read) << read.message;
  EXPECT_EQ(read.order.version, MaterialsJobVersion);
  EXPECT_EQ(read.order.materials, order.materials);

  CuttingListWindow* again = CuttingListWindow::OpenFile(file);
  EXPECT_EQ(Names(*again), Names(window_));
  EXPECT_EQ(again->CurrentOrder().materials, order.materials) << "every material's rows";
  again->SelectMaterial(2);
  EXPECT_EQ(again->StockTable()->Model().Rows(),
            (std::vector<CellRow>{{"Bar", "6000", "12.50", ""}}));
  EXPECT_FALSE(again->Modified());
  ASSERT_TRUE(again->LastPlan().has_value()) << again->statusBar()->currentMessage().toStdString();
  EXPECT_EQ(*again->LastPlan(), *window_.LastPlan());

  // Exported as a sheet with a material column, and opened from it with the same rows.
  const fs::path sheet = work_dir_.path() / "order.csv";
  ASSERT_TRUE(window_.ExportSpreadsheet(sheet));
  EXPECT_EQ(ReadFile(sheet).substr(0, 9), "material,");
  CuttingListWindow* from_sheet = CuttingListWindow::OpenFile(sheet);
  EXPECT_EQ(from_sheet->CurrentOrder().materials, order.materials);
  EXPECT_TRUE(from_sheet->File().empty()) << "a sheet is saved as a job file of its own";
}

// A file is written back in the version it was read in: a job file of materials with one
// material stays one of materials, a plain job stays plain.
TEST_F(CuttingListMaterials, AFileIsWrittenBackInTheVersionItWasReadIn) {
  const std::string rows =
      R"("stock": [{"length": 6000}], "parts": [{"length": 900, "quantity": 2}])";
  const struct {
    const char* name;
    std::string text;
    int version;
  } cases[] = {
      {"plain", R"({"format": "tresvane-job", "version": 1, "method": "B", )" + rows + "}",
       PlainJobVersion},
      {"materials",
       R"({"format": "tresvane-job", "version": 2, "method": "B", "materials": [{"name": "Frame", )" +
           rows + "}]}",
       MaterialsJobVersion},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = work_dir_.path() / (std::string(c.name) + ".json");
    WriteFile(file, c.text);
    ASSERT_TRUE(window_.Load(file, true)) << Status().toStdString();
    Parts().setData(Parts().index(0, 2), "3", Qt::EditRole);
    ASSERT_TRUE(window_.SaveTo(file));
    const OrderOutcome read = ReadOrderFile(file);
    ASSERT_TRUE(read) << read.message;
    EXPECT_EQ(read.order.version, c.version);
    EXPECT_EQ(read.order.materials.at(0).parts.at(0).quantity, 3);
  }
}

// A setting of the file that is no amount goes into its box as the box takes it: the job's into
// the job's, a material's own into the material's.
TEST_F(CuttingListMaterials, ASettingNoJobHoldsGoesIntoItsOwnBox) {
  const fs::path file = work_dir_.path() / "order.json";
  WriteFile(file, R"({"format": "tresvane-job", "version": 2, "method": "B", "saw_cut": 3.201,
    "materials": [
      {"name": "A", "stock": [{"length": 6000}], "parts": [{"length": 900, "quantity": 2}]},
      {"name": "B", "saw_cut": 4.201, "trim": {"start": 10, "end": 1e20},
       "stock": [{"length": 6000}], "parts": [{"length": 900, "quantity": 2}]}]})");
  ASSERT_TRUE(window_.Load(file, true)) << Status().toStdString();
  EXPECT_EQ(window_.SawCut()->value(), 3.2);
  const Order order = window_.CurrentOrder();
  EXPECT_EQ(order.saw_cut, Length(3.2));
  EXPECT_EQ(order.materials[1].own.saw_cut, Length(4.2));
  EXPECT_EQ(order.materials[1].own.trim, (Trim{Length(10), Length(LengthSettingHigh)}));
}

// Each change of the list is one step, undone and redone whole, the rows of every material and
// the material selected with it.
TEST_F(CuttingListMaterials, EachChangeOfTheListIsOneStepToUndo) {
  struct Case {
    const char* name;
    std::function<bool(CuttingListWindow&)> change;
    std::vector<std::string> names;
    std::size_t selected;
  };
  const Case cases[] = {
      {"add",
       [](CuttingListWindow& w) {
         w.AddMaterial();
         return true;
       },
       {"A", "B", "Material 4", "C"},
       2},
      {"rename",
       [](CuttingListWindow& w) { return w.RenameMaterial(1, "  Bead "); },
       {"A", "Bead", "C"},
       1},
      {"remove", [](CuttingListWindow& w) { return w.RemoveMaterial(); }, {"A", "C"}, 1},
      {"move up", [](CuttingListWindow& w) { return w.MoveMaterial(-1); }, {"B", "A", "C"}, 0},
      {"move down", [](CuttingListWindow& w) { return w.MoveMaterial(+1); }, {"A", "C", "B"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window_.SetOrder(ThreeMaterials());
    window_.SelectMaterial(1);
    const std::vector<MaterialCells> before = window_.Materials();
    const int steps = window_.UndoStack()->index();
    ASSERT_TRUE(c.change(window_));
    QCoreApplication::processEvents();
    EXPECT_EQ(window_.UndoStack()->index(), steps + 1);
    EXPECT_EQ(Names(window_), c.names);
    EXPECT_EQ(window_.SelectedMaterial(), c.selected);
    EXPECT_EQ(window_.MaterialList()->currentRow(), static_cast<int>(c.selected));
    const std::vector<MaterialCells> after = window_.Materials();
    window_.UndoStack()->undo();
    EXPECT_EQ(window_.Materials(), before);
    EXPECT_EQ(window_.SelectedMaterial(), 1u);
    EXPECT_EQ(window_.MaterialList()->item(1)->text(), "B");
    EXPECT_EQ(Parts().Rows(), (std::vector<CellRow>{{"Piece", "2000", "2"}}));
    window_.UndoStack()->redo();
    EXPECT_EQ(window_.Materials(), after);
  }
}

// What a change of the list refuses is said, and changes nothing.
TEST_F(CuttingListMaterials, ANameMustBeAMaterialsOwnAndTheLastMaterialStays) {
  window_.SetOrder(ThreeMaterials());
  const int steps = window_.UndoStack()->index();
  EXPECT_FALSE(window_.RenameMaterial(0, "C"));
  EXPECT_EQ(Status(), "Not renamed: another material is named \"C\".");
  EXPECT_FALSE(window_.RenameMaterial(0, " "));
  EXPECT_EQ(Status(), "Not renamed: a material of several needs a name.");
  EXPECT_EQ(Names(window_), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(window_.MaterialList()->item(0)->text(), "A");
  EXPECT_EQ(window_.UndoStack()->index(), steps);

  window_.SetJob(JobOfMaterial(ThreeMaterials(), 0));
  EXPECT_FALSE(window_.Action("actionRemoveMaterial")->isEnabled());
  EXPECT_FALSE(window_.RemoveMaterial());
  EXPECT_EQ(window_.Materials().size(), 1u);
  // A plain job's material has no name, and may keep none.
  EXPECT_EQ(window_.MaterialList()->item(0)->text(), "(no name)");
  EXPECT_EQ(static_cast<QGroupBox*>(window_.PartsTable()->parentWidget())->title(), "&Parts");
  EXPECT_TRUE(window_.RenameMaterial(0, ""));
  EXPECT_TRUE(IsPlainJob(window_.CurrentOrder()));
}

// Ctrl+Page Down and Up go to the next and previous material, the tables and totals with them;
// undoing an edit of a material shows that material again.
TEST_F(CuttingListMaterials, CtrlPageUpAndDownGoFromMaterialToMaterial) {
  window_.SetOrder(ThreeMaterials());
  Into(window_.PartsTable());
  const struct {
    Qt::Key key;
    std::size_t selected;
    const char* length;
  } steps[] = {{Qt::Key_PageDown, 1, "2000"},
               {Qt::Key_PageDown, 2, "2500"},
               {Qt::Key_PageDown, 2, "2500"},
               {Qt::Key_PageUp, 1, "2000"}};
  for (const auto& step : steps) {
    Key(step.key, Qt::ControlModifier);
    EXPECT_EQ(window_.SelectedMaterial(), step.selected);
    EXPECT_EQ(window_.MaterialList()->currentRow(), static_cast<int>(step.selected));
    EXPECT_EQ(Parts().Rows(), (std::vector<CellRow>{{"Piece", step.length, "2"}}));
  }
  EXPECT_EQ(window_.TotalsLine()->text().left(21), "B: 2 pieces · total l");
  EXPECT_EQ(static_cast<QGroupBox*>(window_.PartsTable()->parentWidget())->title(), "&Parts of B");
  EXPECT_EQ(static_cast<QGroupBox*>(window_.StockTable()->parentWidget())->title(), "St&ock of B");
  EXPECT_EQ(QApplication::focusWidget(), window_.PartsTable()) << "the keyboard stays";

  Parts().setData(Parts().index(0, 2), "5", Qt::EditRole);
  Key(Qt::Key_PageUp, Qt::ControlModifier);
  ASSERT_EQ(window_.SelectedMaterial(), 0u);
  window_.UndoStack()->undo();
  EXPECT_EQ(window_.SelectedMaterial(), 1u) << "the undo shows what it undoes";
  EXPECT_EQ(Parts().Rows(), (std::vector<CellRow>{{"Piece", "2000", "2"}}));
  EXPECT_EQ(window_.Materials()[0].parts, (std::vector<CellRow>{{"Piece", "1000", "2"}}));
}

// Lines whose titles name a Material column go to the materials they name, the missing ones made;
// one step undoes it all.
TEST_F(CuttingListMaterials, APasteWithAMaterialColumnSpreadsItsRows) {
  struct Case {
    const char* name;
    std::function<void(CuttingListWindow&)> before;
    std::vector<std::string> names;
    std::vector<CellRow> first_parts;
    QString status;
  };
  const Case cases[] = {
      {"an empty job: its material takes the first name",
       [](CuttingListWindow&) {},
       {"Frame", "Sash"},
       {{"Head", "900", "4"}, {"Sill", "900", "1"}},
       "Pasted 3 rows into 2 materials, adding Sash."},
      {"a plain job with rows: its material is named too",
       [](CuttingListWindow& w) { w.SetJob(JobOfMaterial(ThreeMaterials(), 0)); },
       {"Material 1", "Frame", "Sash"},
       {{"Piece", "1000", "2"}},
       "Pasted 3 rows into 2 materials, adding Frame, Sash."},
      {"an order: rows after the material's own",
       [](CuttingListWindow& w) {
         Order order = ThreeMaterials();
         order.materials[1].name = "Frame";
         w.SetOrder(order);
       },
       {"A", "Frame", "C", "Sash"},
       {{"Piece", "1000", "2"}},
       "Pasted 3 rows into 2 materials, adding Sash."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window_.SetJob(Job{});
    c.before(window_);
    const Order before = window_.CurrentOrder();
    Into(window_.PartsTable());
    ASSERT_TRUE(window_.PartsTable()->PasteText(
        "Name\tMaterial\tLength\tQuantity\nHead\tFrame\t900\t4\nRail\tSash\t700\t2\n"
        "Sill\tFrame\t900\t1\n"));
    EXPECT_EQ(Names(window_), c.names);
    EXPECT_EQ(Status(), c.status);
    EXPECT_EQ(window_.Materials().front().parts, c.first_parts);
    EXPECT_EQ(window_.Materials().back().parts, (std::vector<CellRow>{{"Rail", "700", "2"}}));
    window_.UndoStack()->undo();
    EXPECT_EQ(window_.CurrentOrder(), before);
  }
}

// Solve names the material a fault is in, and shows that material with the cell selected.
TEST_F(CuttingListMaterials, AFaultNamesItsMaterialAndSelectsItsCell) {
  struct Case {
    const char* name;
    std::size_t material;
    const char* length;
    QString starts;
  };
  const Case cases[] = {
      {"a cell that is no length", 2, "25x0", "Cannot solve: C: Parts row 1, Length:"},
      {"a part no bar holds", 1, "7000", "Cannot solve: B: Parts row 1 (Piece): 7000 is longer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Order order = ThreeMaterials();
    window_.SetOrder(order);
    window_.SelectMaterial(c.material);
    Parts().setData(Parts().index(0, 1), c.length, Qt::EditRole);
    window_.SelectMaterial(0);
    EXPECT_FALSE(window_.Solve());
    EXPECT_EQ(window_.ProgressLine()->text().left(c.starts.size()), c.starts);
    EXPECT_EQ(window_.SelectedMaterial(), c.material);
    EXPECT_EQ(QApplication::focusWidget(), window_.PartsTable());
    EXPECT_EQ(window_.PartsTable()->currentIndex(), Parts().index(0, 1));
  }
}

// A material of several with no rows of a table is told as the material, not as the job.
TEST_F(CuttingListMaterials, AnEmptyMaterialIsToldAsTheMaterial) {
  Order order = ThreeMaterials();
  order.materials[1].parts.clear();
  window_.SetOrder(order);
  EXPECT_FALSE(window_.Solve());
  EXPECT_TRUE(
      window_.ProgressLine()->text().startsWith("Cannot solve: B: the material has no part rows"))
      << window_.ProgressLine()->text().toStdString();
}

// A material sets its own saw cut and method, the changes of each setting in a row one step; one it
// does not set shows the job's.
TEST_F(CuttingListMaterials, AMaterialsOwnSettingsAreEachOneStep) {
  Order order = ThreeMaterials();
  order.materials[1].stock[0].price.reset();
  window_.SetOrder(order);
  window_.SelectMaterial(1);
  ASSERT_TRUE(window_.MaterialSettingsBox()->isVisible());
  auto* saw_cut = window_.findChild<QCheckBox*>("OwnSawCut");
  auto* saw_cut_box = window_.findChild<QDoubleSpinBox*>("OwnSawCutBox");
  auto* method = window_.findChild<QCheckBox*>("OwnMethod");
  ASSERT_TRUE(saw_cut && saw_cut_box && method);
  EXPECT_FALSE(saw_cut_box->isEnabled());
  EXPECT_EQ(saw_cut_box->value(), 3) << "the job's";
  EXPECT_FALSE(window_.Faults().empty()) << "a stock row with no price under the job's Method A";

  const int steps = window_.UndoStack()->index();
  saw_cut->setChecked(true);
  saw_cut_box->setValue(4.2);
  saw_cut_box->setValue(4.25);
  method->setChecked(true);
  window_.findChild<QComboBox*>("OwnMethodChoice")->setCurrentIndex(1);
  EXPECT_EQ(window_.UndoStack()->index(), steps + 2);
  const Order now = window_.CurrentOrder();
  EXPECT_EQ(JobOfMaterial(now, 1).saw_cut, Length(4.25));
  EXPECT_EQ(JobOfMaterial(now, 1).method, Method::B);
  EXPECT_EQ(JobOfMaterial(now, 0).saw_cut, Length(3));
  EXPECT_TRUE(window_.Faults().empty()) << "Method B needs no price";
  EXPECT_EQ(window_.MaterialList()->item(1)->toolTip(), "Its own Method B, saw cut 4.25");
  EXPECT_EQ(window_.MaterialList()->item(0)->toolTip(), "Cut with the job's settings");

  window_.UndoStack()->undo();
  EXPECT_EQ(window_.CurrentOrder().materials[1].own.saw_cut, Length(4.25));
  EXPECT_FALSE(window_.CurrentOrder().materials[1].own.method.has_value());
  window_.UndoStack()->undo();
  EXPECT_EQ(window_.CurrentOrder().materials[1].own, MaterialSettings{});
  EXPECT_FALSE(saw_cut->isChecked());
  // The job's saw cut changed: a material without its own shows it.
  window_.SawCut()->setValue(5);
  EXPECT_EQ(saw_cut_box->value(), 5);
}

// While the searches run, the line beside Solve says which material it speaks of.
TEST_F(CuttingListMaterials, TheProgressLineNamesTheMaterial) {
  HeldSearch held;
  window_.Solver()->SetSearch(held.Search());
  window_.SetOrder(ThreeMaterials());
  ASSERT_TRUE(window_.Solve());
  EXPECT_TRUE(WaitUntil(
      [this] { return window_.ProgressLine()->text().startsWith("A (1 of 3): Best so far "); },
      10000))
      << window_.ProgressLine()->text().toStdString();
  window_.StopSolve();
  held.LetThrough();
  ASSERT_TRUE(WaitUntil([this] { return !window_.Solving(); }, 60000));
  ASSERT_TRUE(window_.LastPlan().has_value());
  EXPECT_EQ(window_.LastPlan()->materials.size(), 3u);
}

TEST(OrderTexts, TheProgressOfAnOrderLeadsWithTheMaterial) {
  const Order order = ThreeMaterials();
  JobProgress progress{123.4, 120, 1.25};
  EXPECT_EQ(OrderProgressText(order, 1, progress),
            "B (2 of 3): " + ProgressText(Method::A, progress));
  const Order plain = OrderOfJob(JobOfMaterial(order, 0));
  EXPECT_EQ(OrderProgressText(plain, 0, progress), ProgressText(Method::A, progress));

  JobPlan proven;
  proven.status = JobStatus::Proven;
  JobPlan short_plan;
  short_plan.status = JobStatus::StockShort;
  short_plan.uncut = {2};
  EXPECT_EQ(PlanVerdictText(order, {{proven, proven, proven}}),
            "Proven best plan of every material");
  EXPECT_EQ(PlanVerdictText(plain, {{short_plan}}),
            VerdictText(JobOfMaterial(plain, 0), short_plan));
}

}  // namespace
}  // namespace tresvane::testing
