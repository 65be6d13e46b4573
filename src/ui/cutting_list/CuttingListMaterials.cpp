// The materials of the cutting list window: the list beside the tables, adding, renaming,
// removing and moving a material, each one step to undo; the material's own settings; a paste
// whose rows name their materials.

#include <QAbstractItemDelegate>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/cutting_list/CuttingListWindow.h"
#include "ui/cutting_list/JobPaste.h"
#include "ui/cutting_list/JobTableModel.h"
#include "ui/cutting_list/JobTableView.h"

namespace tresvane {

namespace {

// What a material of a plain job, which has no name, is called in the list.
const QString Unnamed = QStringLiteral("(no name)");

using MaterialsApply = std::function<void(const std::vector<MaterialCells>&, std::size_t)>;

// The materials replaced as a whole, with the one selected. The keystrokes of one setting of one
// material are one step; the widgets show such a change already when it is pushed.
class MaterialsCommand : public QUndoCommand {
 public:
  // The key is read from after_ and not from the parameter, which has been moved from by then.
  // This relies on key_ being declared below after_, as members are initialised in order of
  // declaration. at() throws if selected_after is not a position in the new list.
  MaterialsCommand(const QString& text, MaterialsApply apply, std::vector<MaterialCells> before,
                   std::size_t selected_before, std::vector<MaterialCells> after,
                   std::size_t selected_after, int merge_field)
      : QUndoCommand(text),
        apply_(std::move(apply)),
        before_(std::move(before)),
        after_(std::move(after)),
        selected_before_(selected_before),
        selected_after_(selected_after),
        merge_field_(merge_field),
        key_(after_.at(selected_after).key) {}
  void undo() override { apply_(before_, selected_before_); }
  // QUndoStack::push calls redo at once. For a setting that first call is skipped, since
  // ChangeMaterials has stored the value already and applying it would reload the tables and boxes
  // while the user types. Later calls, after an undo, do apply.
  void redo() override {
    if (merge_field_ >= 0 && !pushed_) {
      pushed_ = true;
      return;
    }
    apply_(after_, selected_after_);
  }
  // The stack tries to merge only neighbouring commands with the same id, and -1 means no merging,
  // so adding, removing, renaming and moving stay steps of their own.
  int id() const override { return merge_field_ >= 0 ? 2 : -1; }
  // The cast relies on no other command class in the same stack using the id 2. Only after_ is
  // taken over and before_ stays: a saw cut going from 3 to 3.5 and then 3.52 ends as one step
  // from 3 to 3.52, and one undo returns to 3.
  bool mergeWith(const QUndoCommand* other) override {
    const auto* next = static_cast<const MaterialsCommand*>(other);
    if (next->merge_field_ != merge_field_ || next->key_ != key_) return false;
    after_ = next->after_;
    selected_after_ = next->selected_after_;
    return true;
  }

 private:
  MaterialsApply apply_;
  // Whole copies of the list, so undo and redo need no knowledge of what the step changed.
  std::vector<MaterialCells> before_;
  std::vector<MaterialCells> after_;
  std::size_t selected_before_;
  std::size_t selected_after_;
  int merge_field_;
  // The key of the selected material, not its position, so that two edits merge only if they
  // concern the same material.
  int key_;
  bool pushed_ = false;
};

QDoubleSpinBox* OwnLengthBox(QWidget* parent, const char* name, double high) {
  auto* box = new QDoubleSpinBox(parent);
  box->setObjectName(name);
  box->setDecimals(2);
  box->setRange(0, high);
  box->setAccelerated(true);
  return box;
}

// Which of the material's settings differs, for merging the keystrokes of one into one step.
int ChangedOwnField(const MaterialSettings& a, const MaterialSettings& b) {
  // The caller has already found the two unequal, so 3 is reached only when the minimum remnant
  // differs. The numbers must not be negative, as MaterialsCommand takes a negative field for a
  // step that does not merge.
  if (a.method != b.method) return 0;
  if (a.saw_cut != b.saw_cut) return 1;
  if (a.trim != b.trim) return 2;
  return 3;
}

// "Own saw cut 4.2, trims 20 and 20", or that it has the job's settings.
QString OwnSettingsText(const MaterialSettings& own) {
  QStringList parts;
  // Each test asks whether a value is set, not whether it is nonzero, so an own saw cut of 0 is
  // still listed.
  if (own.method) parts << (*own.method == Method::A ? "Method A" : "Method B");
  if (own.saw_cut) parts << "saw cut " + QString::fromStdString(ShortText(*own.saw_cut));
  if (own.trim) {
    parts << "trims " + QString::fromStdString(ShortText(own.trim->start)) + " and " +
                 QString::fromStdString(ShortText(own.trim->end));
  }
  if (own.min_offcut) {
    parts << "minimum remnant " + QString::fromStdString(ShortText(*own.min_offcut));
  }
  if (parts.isEmpty()) return "Cut with the job's settings";
  return "Its own " + parts.join(", ");
}

QString Quoted(const std::string& name) { return "\"" + QString::fromStdString(name) + "\""; }

}  // namespace

// Creates the actions as well as the widgets, so it has to run before BuildMaterialActions and
// ShowMaterialList, which look the actions up by name. The list's signals are connected last, when
// the widgets their handlers use exist.
void CuttingListWindow::BuildMaterials(QWidget* panel) {
  auto* box = new QGroupBox("Materia&ls", panel);
  box->setObjectName("Materials");
  auto* column = new QVBoxLayout(box);
  material_list_ = new QListWidget(box);
  material_list_->setObjectName("MaterialList");
  material_list_->setToolTip(
      "The materials of the job, each with its own stock and parts: the tables show the one "
      "selected (Ctrl+Page Up and Ctrl+Page Down go to the one before and after). F2 renames it.");
  material_list_->setEditTriggers(QAbstractItemView::DoubleClicked |
                                  QAbstractItemView::EditKeyPressed);
  box->setFocusProxy(material_list_);
  column->addWidget(material_list_, 1);
  // Makes an action and a button that triggers it, so shortcut, menu and button share one slot.
  // Adding the action to the window lets its shortcut work without a menu. Only the action is
  // enabled or disabled elsewhere; the button follows through enabledChanged.
  auto add = [this, box](const char* name, const QString& text, QKeySequence key,
                         const QString& tip, auto slot) {
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcut(key);
    action->setToolTip(tip);
    connect(action, &QAction::triggered, this, slot);
    addAction(action);
    auto* button = new QPushButton(QString(text).remove('&'), box);
    button->setObjectName(QString(name).replace("action", "button"));
    button->setToolTip(tip + (key.isEmpty() ? QString() : " (" + key.toString() + ")"));
    // A click on the button does not take the keyboard focus, so the table being worked in still
    // has it when AddMaterial asks for the focused table.
    button->setFocusPolicy(Qt::TabFocus);
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::enabledChanged, button, &QPushButton::setEnabled);
    return button;
  };
  auto* first_row = new QHBoxLayout;
  first_row->addWidget(add("actionAddMaterial", "&Add", QKeySequence(Qt::CTRL | Qt::Key_T),
                           "Add a material after the one selected", [this] { AddMaterial(); }));
  // This only opens the editor in the list. The name typed comes back through itemChanged to
  // MaterialItemEdited, the same way as after F2 or a double click.
  first_row->addWidget(add(
      "actionRenameMaterial", "Re&name", QKeySequence(), "Rename the material selected", [this] {
        material_list_->setFocus(Qt::OtherFocusReason);
        material_list_->editItem(material_list_->item(static_cast<int>(selected_)));
      }));
  first_row->addWidget(add("actionRemoveMaterial", "Re&move", QKeySequence(),
                           "Remove the material selected with its rows",
                           [this] { RemoveMaterial(); }));
  column->addLayout(first_row);
  auto* second_row = new QHBoxLayout;
  second_row->addWidget(
      add("actionMoveMaterialUp", "Move &up", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_PageUp),
          "Move the material selected one place up", [this] { MoveMaterial(-1); }));
  second_row->addWidget(add(
      "actionMoveMaterialDown", "Move do&wn", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_PageDown),
      "Move the material selected one place down", [this] { MoveMaterial(+1); }));
  column->addLayout(second_row);
  for (const auto& [name, text, key, by] :
       {std::tuple{"actionPreviousMaterial", "&Previous material", Qt::Key_PageUp, -1},
        std::tuple{"actionNextMaterial", "Ne&xt material", Qt::Key_PageDown, +1}}) {
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcut(QKeySequence(Qt::CTRL | key));
    connect(action, &QAction::triggered, this, [this, by] {
      // Signed, so that going back from material 0 gives -1 and is refused, where an unsigned
      // index would wrap round to a huge one. There is no wrapping from the last material to the
      // first.
      const auto next = static_cast<std::ptrdiff_t>(selected_) + by;
      if (next >= 0 && next < static_cast<std::ptrdiff_t>(materials_.size())) {
        SelectMaterial(static_cast<std::size_t>(next));
      }
    });
    addAction(action);
  }
  BuildMaterialSettings(box);
  panel->layout()->addWidget(box);
  // The row is -1 when the list has no current item. The flag keeps out rows set by
  // ShowMaterialList itself.
  connect(material_list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!showing_list_ && row >= 0) SelectMaterial(static_cast<std::size_t>(row));
  });
  connect(material_list_, &QListWidget::itemChanged, this, &CuttingListWindow::MaterialItemEdited);
  // The name of a material just added typed, the keyboard goes back to the table it came from.
  connect(material_list_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
    // Set only by AddMaterial and cleared after one use, so that closing the editor of an ordinary
    // rename leaves the focus alone.
    if (focus_before_add_) focus_before_add_->setFocus(Qt::OtherFocusReason);
    focus_before_add_.clear();
  });
}

void CuttingListWindow::BuildMaterialSettings(QWidget* panel) {
  material_box_ = new QGroupBox("Own settings of this material", panel);
  material_box_->setObjectName("MaterialSettings");
  material_box_->setToolTip(
      "A setting ticked is this material's own; one not ticked is the job's, shown greyed");
  auto* form = new QFormLayout(material_box_);
  own_method_ = new QCheckBox("Metho&d", material_box_);
  own_method_->setObjectName("OwnMethod");
  own_method_choice_ = new QComboBox(material_box_);
  own_method_choice_->setObjectName("OwnMethodChoice");
  // The order matters: index 0 is read and written as method A and index 1 as method B in
  // ShowMaterialSettings and ShownMaterialSettings.
  own_method_choice_->addItems({"A: least cost", "B: least length"});
  form->addRow(own_method_, own_method_choice_);
  own_saw_cut_ = new QCheckBox("Saw cut", material_box_);
  own_saw_cut_->setObjectName("OwnSawCut");
  own_saw_cut_box_ = OwnLengthBox(material_box_, "OwnSawCutBox", SawCutHigh);
  form->addRow(own_saw_cut_, own_saw_cut_box_);
  own_trim_ = new QCheckBox("Trims", material_box_);
  own_trim_->setObjectName("OwnTrim");
  own_trim_start_ = OwnLengthBox(material_box_, "OwnTrimStart", LengthSettingHigh);
  own_trim_end_ = OwnLengthBox(material_box_, "OwnTrimEnd", LengthSettingHigh);
  auto* trims = new QHBoxLayout;
  trims->addWidget(own_trim_start_);
  trims->addWidget(own_trim_end_);
  form->addRow(own_trim_, trims);
  own_min_offcut_ = new QCheckBox("Min. remnant", material_box_);
  own_min_offcut_->setObjectName("OwnMinRemnant");
  own_min_offcut_->setToolTip("The material's own minimum remnant");
  own_min_offcut_box_ = OwnLengthBox(material_box_, "OwnMinRemnantBox", LengthSettingHigh);
  form->addRow(own_min_offcut_, own_min_offcut_box_);
  panel->layout()->addWidget(material_box_);
  // Connected only after the widgets are filled and ranged, since adding items to the empty combo
  // box already changes its index. All share one slot, which reads every box and works out for
  // itself which setting changed.
  for (QCheckBox* check : {own_method_, own_saw_cut_, own_trim_, own_min_offcut_}) {
    connect(check, &QCheckBox::toggled, this, &CuttingListWindow::MaterialSettingEdited);
  }
  connect(own_method_choice_, &QComboBox::currentIndexChanged, this,
          &CuttingListWindow::MaterialSettingEdited);
  for (QDoubleSpinBox* spin :
       {own_saw_cut_box_, own_trim_start_, own_trim_end_, own_min_offcut_box_}) {
    connect(spin, &QDoubleSpinBox::valueChanged, this, &CuttingListWindow::MaterialSettingEdited);
  }
}

// The actions come from BuildMaterials, which must have run. The buttons took their short texts
// when they were made, so the fuller texts set below change the menu and not the buttons.
void CuttingListWindow::BuildMaterialActions(QMenu* menu) {
  for (const char* name :
       {"actionAddMaterial", "actionRenameMaterial", "actionRemoveMaterial", "actionMoveMaterialUp",
        "actionMoveMaterialDown", "actionPreviousMaterial", "actionNextMaterial"}) {
    QAction* action = Action(name);
    menu->addAction(action);
    if (std::string_view(name) == "actionMoveMaterialDown") menu->addSeparator();
  }
  Action("actionAddMaterial")->setText("&Add material");
  Action("actionRenameMaterial")->setText("Re&name material");
  Action("actionRemoveMaterial")->setText("Re&move material");
  Action("actionMoveMaterialUp")->setText("Move material &up");
  Action("actionMoveMaterialDown")->setText("Move material do&wn");
}

Method CuttingListWindow::SelectedMethod() const {
  // While the job's method button does not exist yet, the job counts as method A. The material's
  // own method, where it has one, goes before the job's.
  const Method job = method_b_ != nullptr && method_b_->isChecked() ? Method::B : Method::A;
  return materials_[selected_].own.method.value_or(job);
}

bool CuttingListWindow::Empty() const {
  return !Modified() && file_.empty() && materials_.size() == 1 && materials_[0].stock.empty() &&
         materials_[0].parts.empty();
}

// Takes a position in the list and ignores one past the end. Choosing the material already
// selected only redraws the list, which puts its current row back in step with selected_.
// Selecting is not a step to undo.
void CuttingListWindow::SelectMaterial(std::size_t material) {
  if (material >= materials_.size()) return;
  if (material == selected_) {
    ShowMaterialList();
    return;
  }
  // Must come while selected_ still names the old material and the tables still hold its rows.
  CommitEdits();
  ShowMaterialByKey(materials_[material].key);
}

// A key stays with its material when it is moved or renamed, which a position does not. A key that
// is not in the job, or is that of the material already shown, changes nothing.
void CuttingListWindow::ShowMaterialByKey(int key) {
  const auto it = std::find_if(materials_.begin(), materials_.end(),
                               [key](const MaterialCells& m) { return m.key == key; });
  if (it == materials_.end() || it - materials_.begin() == static_cast<std::ptrdiff_t>(selected_))
    return;
  // Set before the tables are loaded: a change in a table is copied into the selected material, so
  // with the old position the new rows would overwrite the old material's.
  selected_ = static_cast<std::size_t>(it - materials_.begin());
  LoadSelectedMaterial();
  ShowMaterialList();
  ShowMaterialSettings();
  UpdateTotals();
}

void CuttingListWindow::LoadSelectedMaterial() {
  // The rows are copied first: each table's change copies it back into the material.
  const MaterialCells shown = materials_[selected_];
  stock_->SetRows(shown.stock);
  parts_->SetRows(shown.parts);
  stock_->Recheck();
  for (JobTableView* view : {stock_view_, parts_view_}) {
    const QModelIndex at = view->currentIndex();
    // A table without a current cell starts at its first one; otherwise the cell the user was in
    // is kept.
    if (!at.isValid()) view->setCurrentIndex(view->model()->index(0, 0));
  }
}

// Brings the list into line with materials_ by reusing its items: surplus ones go from the end,
// lacking ones are appended, and the texts are rewritten. After removing the first of three, the
// third item goes and the other two take new names. Without the flag and the blocked signals,
// these changes would come back as selections and renames.
void CuttingListWindow::ShowMaterialList() {
  showing_list_ = true;
  material_list_->blockSignals(true);
  while (material_list_->count() > static_cast<int>(materials_.size())) {
    delete material_list_->takeItem(material_list_->count() - 1);
  }
  for (std::size_t m = 0; m < materials_.size(); ++m) {
    const int row = static_cast<int>(m);
    if (row >= material_list_->count()) {
      // Constructing the item with the list as parent appends it, so item(row) below exists.
      auto* item = new QListWidgetItem(material_list_);
      item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    const QString name = QString::fromStdString(materials_[m].name);
    material_list_->item(row)->setText(name.isEmpty() ? Unnamed : name);
    material_list_->item(row)->setToolTip(
        name.isEmpty() ? "The job's one material, which needs no name until there are more"
                       : OwnSettingsText(materials_[m].own));
  }
  material_list_->setCurrentRow(static_cast<int>(selected_));
  material_list_->blockSignals(false);
  showing_list_ = false;
  // The tables say whose rows they hold, so that no row is typed into the wrong material.
  const QString of =
      materials_.size() > 1
          ? " of " + QString::fromStdString(materials_[selected_].name).replace('&', "&&")
          : QString();
  // The cast requires each table view to sit directly in its group box; another widget put between
  // them would break it.
  static_cast<QGroupBox*>(stock_view_->parentWidget())->setTitle("St&ock" + of);
  static_cast<QGroupBox*>(parts_view_->parentWidget())->setTitle("&Parts" + of);
  // With three materials and the first selected, removing, moving down and going to the next are
  // enabled, and moving up and going to the previous are not. The last comparison adds 1 to
  // selected_ instead of taking 1 from the size.
  const bool several = materials_.size() > 1;
  Action("actionRemoveMaterial")->setEnabled(several);
  Action("actionMoveMaterialUp")->setEnabled(selected_ > 0);
  Action("actionMoveMaterialDown")->setEnabled(selected_ + 1 < materials_.size());
  Action("actionPreviousMaterial")->setEnabled(selected_ > 0);
  Action("actionNextMaterial")->setEnabled(selected_ + 1 < materials_.size());
}

// The job's value where the material has none of its own, greyed. Shown while the order has
// several materials or the one has settings of its own.
void CuttingListWindow::ShowMaterialSettings() {
  if (material_box_ == nullptr) return;
  // Setting a box emits the same signal as typing in it. Without this flag MaterialSettingEdited
  // would read the half-filled boxes and record them as an edit.
  showing_material_ = true;
  const MaterialSettings& own = materials_[selected_].own;
  const Job job = Settings();
  own_method_->setChecked(own.method.has_value());
  own_method_choice_->setCurrentIndex(own.method.value_or(job.method) == Method::B ? 1 : 0);
  own_method_choice_->setEnabled(own.method.has_value());
  own_saw_cut_->setChecked(own.saw_cut.has_value());
  // With a job saw cut of 4.2 and none of the material's own, the box shows 4.2 greyed. Ticking it
  // then makes 4.2 the material's own value, so an edit starts from what was in force.
  own_saw_cut_box_->setValue(own.saw_cut.value_or(job.saw_cut).ToDouble());
  own_saw_cut_box_->setEnabled(own.saw_cut.has_value());
  own_trim_->setChecked(own.trim.has_value());
  own_trim_start_->setValue(own.trim.value_or(job.trim).start.ToDouble());
  own_trim_end_->setValue(own.trim.value_or(job.trim).end.ToDouble());
  own_trim_start_->setEnabled(own.trim.has_value());
  own_trim_end_->setEnabled(own.trim.has_value());
  own_min_offcut_->setChecked(own.min_offcut.has_value());
  own_min_offcut_box_->setValue(own.min_offcut.value_or(job.min_offcut).ToDouble());
  own_min_offcut_box_->setEnabled(own.min_offcut.has_value());
  const QString name = QString::fromStdString(materials_[selected_].name);
  material_box_->setTitle(name.isEmpty() ? QStringLiteral("Own settings of this material")
                                         : "Own settings of " + name);
  material_box_->setVisible(materials_.size() > 1 || own != MaterialSettings{});
  showing_material_ = false;
}

// The reverse of ShowMaterialSettings. A setting not ticked stays unset, so the job's value shown
// greyed is not stored as the material's and later changes to the job still reach it. The two
// trims share one tick and are kept as a pair.
MaterialSettings CuttingListWindow::ShownMaterialSettings() const {
  MaterialSettings own;
  if (own_method_->isChecked()) {
    own.method = own_method_choice_->currentIndex() == 1 ? Method::B : Method::A;
  }
  // The boxes show two decimals; their doubles are those decimals.
  if (own_saw_cut_->isChecked()) own.saw_cut = NearestLength(own_saw_cut_box_->value());
  if (own_trim_->isChecked()) {
    own.trim = Trim{NearestLength(own_trim_start_->value()), NearestLength(own_trim_end_->value())};
  }
  if (own_min_offcut_->isChecked()) own.min_offcut = NearestLength(own_min_offcut_box_->value());
  return own;
}

void CuttingListWindow::MaterialSettingEdited() {
  if (showing_material_) return;
  const MaterialSettings now = ShownMaterialSettings();
  MaterialCells& shown = materials_[selected_];
  // A signal that leaves the settings as they are, such as one from a box whose setting is not
  // ticked, makes no step.
  if (now == shown.own) return;
  const int field = ChangedOwnField(shown.own, now);
  std::vector<MaterialCells> after = materials_;
  after[selected_].own = now;
  // This replaces materials_, so the reference shown must not be relied on afterwards.
  ChangeMaterials("Change a material's setting", std::move(after), selected_, field);
  // The step just pushed applied nothing, so the tool tip, the greying, the stock's check and the
  // totals are brought up to date here. The rows have not changed and the tables are not reloaded.
  ShowMaterialList();
  ShowMaterialSettings();
  stock_->Recheck();
  UpdateTotals();
}

// The way by which the edits of the materials in this file become steps to undo. With a negative
// merge_field the push itself calls ApplyMaterials, so on return materials_ and the window already
// show the new state.
void CuttingListWindow::ChangeMaterials(const QString& step, std::vector<MaterialCells> after,
                                        std::size_t selected, int merge_field) {
  // Copied before materials_ can be overwritten below, or undo would have nothing to go back to.
  std::vector<MaterialCells> before = materials_;
  const std::size_t selected_before = selected_;
  // A setting typed is on the window already and its step applies nothing when pushed.
  if (merge_field >= 0) materials_ = after;
  // The stack owns the command and may delete it at once when it merges, so no pointer to it is
  // kept. The command calls back into this window, which has to be alive whenever a step is undone
  // or redone.
  undo_->push(new MaterialsCommand(
      step, [this](const auto& materials, std::size_t s) { ApplyMaterials(materials, s); },
      std::move(before), selected_before, std::move(after), selected, merge_field));
}

// Runs for undo as well as redo. The materials and the selection are both in place before the
// tables are loaded, as loading reads the selected material and writes back to it.
void CuttingListWindow::ApplyMaterials(const std::vector<MaterialCells>& materials,
                                       std::size_t selected) {
  materials_ = materials;
  // The list must hold at least one material: for an empty one, size() - 1 would wrap round and
  // the selection would point nowhere. RemoveMaterial keeps to this by refusing to remove the
  // last.
  selected_ = std::min(selected, materials_.size() - 1);
  LoadSelectedMaterial();
  ShowMaterialList();
  ShowMaterialSettings();
  UpdateTotals();
  UpdateTitle();
}

void CuttingListWindow::AddMaterial() {
  // Comes before the copy of materials_ below, so that the copy holds whatever this commits.
  // RemoveMaterial and MoveMaterial keep the same order.
  CommitEdits();
  QWidget* focus = FocusedTable();
  focus_before_add_ = focus != nullptr ? focus : parts_view_;
  std::vector<MaterialCells> after = materials_;
  // Every material of several has a name of its own.
  if (after.size() == 1 && after[0].name.empty()) after[0].name = "Material 1";
  const std::size_t at = selected_ + 1;
  // The counter is not turned back on undo, so a later material does not get the key of one that a
  // redo may bring back.
  MaterialCells added{next_key_++, UnusedMaterialName(after), {}, {}, {}};
  const std::string name = added.name;
  after.insert(after.begin() + static_cast<std::ptrdiff_t>(at), std::move(added));
  ChangeMaterials("Add material " + Quoted(name), std::move(after), at);
  Say("Added the material " + Quoted(name) +
      ": type its name and Enter, then its stock and parts.");
  material_list_->setFocus(Qt::OtherFocusReason);
  // The row exists by now, as ChangeMaterials has redrawn the list. The name typed is a second
  // step to undo, after the adding.
  material_list_->editItem(material_list_->item(static_cast<int>(at)));
}

// Returns false for a position out of range or a refused name, and true also when the trimmed name
// is the one it has, which makes no step. The material need not be the one selected, and the
// selection stays.
bool CuttingListWindow::RenameMaterial(std::size_t material, const QString& name) {
  if (material >= materials_.size()) return false;
  const std::string trimmed = name.trimmed().toStdString();
  const std::string why = WhyNotMaterialName(materials_, material, trimmed);
  if (!why.empty()) {
    Say("Not renamed: " + QString::fromStdString(why) + ".");
    // The list item already shows the refused text, so the list is redrawn to put the old name
    // back.
    ShowMaterialList();
    return false;
  }
  if (trimmed == materials_[material].name) return true;
  std::vector<MaterialCells> after = materials_;
  const std::string before = after[material].name;
  after[material].name = trimmed;
  ChangeMaterials("Rename material " + Quoted(before), std::move(after), selected_);
  Say("Renamed the material " + Quoted(before) + " to " + Quoted(trimmed) + ".");
  return true;
}

void CuttingListWindow::MaterialItemEdited(QListWidgetItem* item) {
  if (showing_list_) return;
  const int row = material_list_->row(item);
  if (row < 0) return;
  const QString text = item->text();
  // Closing the editor without typing leaves the placeholder in the item; it must not become the
  // real name of a material that has none.
  if (text == Unnamed && materials_[static_cast<std::size_t>(row)].name.empty()) return;
  RenameMaterial(static_cast<std::size_t>(row), text);
}

bool CuttingListWindow::RemoveMaterial() {
  CommitEdits();
  if (materials_.size() <= 1) {
    Say("The job's one material stays; delete its rows to empty it.");
    return false;
  }
  std::vector<MaterialCells> after = materials_;
  const std::string name = after[selected_].name;
  after.erase(after.begin() + static_cast<std::ptrdiff_t>(selected_));
  // materials_ still has its old size here, so size() - 2 is the last position after the removal.
  // With three materials, removing the one at 2 selects 1, and removing the one at 0 selects the
  // one that moves up into 0. At least two materials are left at this point, so nothing wraps.
  ChangeMaterials("Remove material " + Quoted(name), std::move(after),
                  std::min(selected_, materials_.size() - 2));
  Say("Removed the material " + Quoted(name) + " with its rows (Ctrl+Z brings it back).");
  return true;
}

// Moving past either end is refused and makes no step. The selection follows the material: from A,
// B, C with B selected, -1 gives B, A, C with 0 selected.
bool CuttingListWindow::MoveMaterial(int by) {
  const auto to = static_cast<std::ptrdiff_t>(selected_) + by;
  if (by == 0 || to < 0 || to >= static_cast<std::ptrdiff_t>(materials_.size())) return false;
  CommitEdits();
  std::vector<MaterialCells> after = materials_;
  // Swapping equals moving only for a step of one place, which is what the actions pass. A larger
  // step would also throw the other material back to the old place.
  std::swap(after[selected_], after[static_cast<std::size_t>(to)]);
  ChangeMaterials("Move material " + Quoted(materials_[selected_].name), std::move(after),
                  static_cast<std::size_t>(to));
  return true;
}

// Each row goes after the last row of the table of the material it names; a material not in the
// job yet is added at the end. The one material of an empty plain job takes the first name.
void CuttingListWindow::SpreadPastedRows(JobTable table, const PastedRows& pasted) {
  // The rows are spread over a copy and pushed once at the end, so the whole paste is one step to
  // undo.
  std::vector<MaterialCells> after = materials_;
  const auto width = ColumnsOf(table).size();
  QStringList added;
  std::vector<std::size_t> named;
  for (std::size_t i = 0; i < pasted.rows.size(); ++i) {
    const std::string& name = pasted.materials[i];
    // Looked up in the copy, so a material added for an earlier row is found by the later rows
    // that name it.
    std::optional<std::size_t> m = FindMaterialCells(after, name);
    if (!m && after.size() == 1 && after[0].name.empty() && after[0].stock.empty() &&
        after[0].parts.empty()) {
      after[0].name = name;
      m = 0;
    }
    if (!m) {
      // An unnamed material that has rows keeps them and gets a name, as the job is about to have
      // several. Pasting a row for "Oak" into such a job gives "Material 1" at 0 and "Oak" at 1.
      if (after.size() == 1 && after[0].name.empty()) {
        after[0].name = "Material 1";
      }
      after.push_back({next_key_++, name, {}, {}, {}});
      m = after.size() - 1;
      added << QString::fromStdString(name);
    }
    // Holds each material once, however many rows name it, for the count in the message.
    if (std::find(named.begin(), named.end(), *m) == named.end()) named.push_back(*m);
    // Taken only after a material may have been added, since push_back can move the materials in
    // memory. Blank rows at the end are dropped so that the pasted row follows the last filled
    // one; blank rows further up stay.
    std::vector<CellRow>& rows = table == JobTable::Stock ? after[*m].stock : after[*m].parts;
    while (!rows.empty() && IsBlankRow(rows.back())) rows.pop_back();
    CellRow row(width);
    for (std::size_t f = 0; f < pasted.rows[i].size(); ++f) {
      // columns[f] is the table column of pasted field f, and must be below width. With columns 2
      // and 0, the first field goes to cell 2 and the second to cell 0, and the cells not named
      // stay empty.
      row[static_cast<std::size_t>(pasted.columns[f])] = pasted.rows[i][f];
    }
    rows.push_back(std::move(row));
  }
  const QString rows = pasted.rows.size() == 1 ? QStringLiteral("1 row")
                                               : QString("%1 rows").arg(pasted.rows.size());
  const QString into =
      named.size() == 1 ? QStringLiteral("1 material") : QString("%1 materials").arg(named.size());
  // The selection stays where it was, even if the rows went to other materials.
  ChangeMaterials("Paste " + rows + " into " + into, std::move(after), selected_);
  Say("Pasted " + rows + " into " + into +
      (added.isEmpty() ? QString(".") : ", adding " + added.join(", ") + "."));
}

}  // namespace tresvane
