/*
 * Builds the window of a cutting list job and keeps its widgets, its undo stack and the cells of
 * its materials in step. A changed setting goes through SettingEdited onto the undo stack, and a
 * changed table row is copied into materials_; both then reach UpdateTotals, which also refreshes
 * the state of the plan and the line beside Solve. CurrentOrder puts the job together afresh from
 * the widgets and materials_. SetOrder replaces the whole job, and applying_ keeps the widgets
 * from recording undo steps while code fills them.
 */
#include "ui/cutting_list/CuttingListWindow.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>

#include "ui/PlanWindow.h"
#include "ui/cutting_list/JobSolver.h"
#include "ui/cutting_list/JobTableModel.h"
#include "ui/cutting_list/JobTableView.h"

namespace tresvane {

namespace {

// A change of one setting; consecutive changes of the same one are one step.
class SettingsCommand : public QUndoCommand {
 public:
  // Both jobs hold all the settings, not just the one changed, so a step in either direction sets
  // the whole panel. `field` serves merging alone.
  SettingsCommand(std::function<void(const Job&)> apply, Job before, Job after, int field)
      : QUndoCommand("Change a setting"),
        apply_(std::move(apply)),
        before_(std::move(before)),
        after_(std::move(after)),
        field_(field) {}
  void undo() override { apply_(before_); }
  // The widgets show the change already when it is pushed; setting them again as the user types
  // would move the cursor in the field.
  void redo() override {
    // QUndoStack::push calls redo() at once, and that first call is the one let pass here; a later
    // call, after an undo, does apply the settings.
    if (!pushed_) {
      pushed_ = true;
      return;
    }
    apply_(after_);
  }
  // The stack offers a merge only between commands of equal id. The cast in mergeWith relies on
  // it, so another kind of command on this stack must not return 1 as well.
  int id() const override { return 1; }
  bool mergeWith(const QUndoCommand* other) override {
    const auto* next = static_cast<const SettingsCommand*>(other);
    // The step keeps its own before_ and takes the newer after_: a saw cut typed from 3 to 3.2 to
    // 3.25 is one step, and undoing it gives 3 again.
    if (next->field_ != field_) return false;
    after_ = next->after_;
    return true;
  }

 private:
  std::function<void(const Job&)> apply_;
  Job before_;
  Job after_;
  int field_;
  bool pushed_ = false;
};

// Which setting differs, for merging the keystrokes of one field into one step.
int ChangedField(const Job& a, const Job& b) {
  // The first difference found decides. What is left at the end is the time limit, since
  // SettingEdited calls this only with jobs that differ and Settings fills in nothing else. The
  // numbers need only be distinct.
  if (a.name != b.name) return 0;
  if (a.method != b.method) return 1;
  if (a.saw_cut != b.saw_cut) return 2;
  if (a.trim.start != b.trim.start) return 3;
  if (a.trim.end != b.trim.end) return 4;
  if (a.min_offcut != b.min_offcut) return 5;
  return 6;
}

// A box for a length from 0 to `high`. The caller lays it out and connects it. Settings counts on
// the two decimals when it turns the value back into a length.
QDoubleSpinBox* LengthBox(QWidget* parent, const char* name, double high, const QString& tip) {
  auto* box = new QDoubleSpinBox(parent);
  box->setObjectName(name);
  box->setDecimals(2);
  box->setRange(0, high);
  box->setToolTip(tip);
  box->setAccelerated(true);
  return box;
}

// A table of the job in a box of its own, titled, with the tooltip that says what it holds.
JobTableView* TableInBox(JobTableModel& model, const char* title, const char* tip,
                         QWidget* parent) {
  // Only the view is returned; the constructor gets at the box through the view's parentWidget()
  // to lay it out, so the view must stay a direct child of the box.
  auto* box = new QGroupBox(title, parent);
  auto* layout = new QVBoxLayout(box);
  auto* view = new JobTableView(model, box);
  view->setToolTip(tip);
  layout->addWidget(view);
  return view;
}

// The ring of a radio button is drawn a shade darker than the window's ground, which on a dark
// ground leaves it unseen: there the ring is drawn from the text's colour instead.
void RingsThatShow(QRadioButton& button, const QPalette& window) {
  // Lightness runs from 0 to 255, so a ground of 32 counts as dark and one of 240 as light. On a
  // light ground the button's own palette is emptied, which takes back a ring set while the ground
  // was dark.
  if (window.color(QPalette::Window).lightness() >= 128) {
    button.setPalette(QPalette());
    return;
  }
  QPalette ring = window;
  ring.setColor(QPalette::Window, window.color(QPalette::WindowText));
  button.setPalette(ring);
}

}  // namespace

// Redraws the rings when the colours change while the window is open. The event may also come
// before BuildSettings has made the buttons, hence the test of method_a_.
void CuttingListWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::PaletteChange && method_a_ != nullptr) {
    for (QRadioButton* button : {method_a_, method_b_}) RingsThatShow(*button, palette());
  }
}

// The order matters: the undo stack comes before the models that take it, the widgets before the
// connections to them, and the first reading of the settings and totals after everything they read
// has been made.
CuttingListWindow::CuttingListWindow() {
  setObjectName("CuttingListWindow");
  undo_ = new QUndoStack(this);
  auto method = [this] { return SelectedMethod(); };
  stock_ = new JobTableModel(JobTable::Stock, *undo_, method, this);
  parts_ = new JobTableModel(JobTable::Parts, *undo_, method, this);
  // A key stands for a material whatever its place in materials_, so it still fits when the index
  // changes. The tables ask for the key of the selected material and ask for a material to be
  // shown by its key.
  materials_.front().key = next_key_++;
  for (JobTableModel* model : {stock_, parts_}) {
    model->SetPages([this] { return materials_[selected_].key; },
                    [this](int key) { ShowMaterialByKey(key); });
  }
  // The material selected keeps its rows as the tables hold them, before anything hears of them.
  connect(stock_, &JobTableModel::RowsChanged, this,
          [this] { materials_[selected_].stock = stock_->Rows(); });
  connect(parts_, &JobTableModel::RowsChanged, this,
          [this] { materials_[selected_].parts = parts_->Rows(); });
  solver_ = new JobSolver(this);

  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  auto* splitter = new QSplitter(Qt::Horizontal, central);
  auto* materials = new QWidget(splitter);
  auto* materials_column = new QVBoxLayout(materials);
  materials_column->setContentsMargins(0, 0, 0, 0);
  BuildMaterials(materials);
  auto* left = new QWidget(splitter);
  auto* left_column = new QVBoxLayout(left);
  left_column->setContentsMargins(0, 0, 0, 0);
  // BuildSettings adds its box to the layout of `left`, so that layout has to be set already. The
  // stock table goes below the box and takes the height left over.
  BuildSettings(left);
  stock_view_ = TableInBox(*stock_, "St&ock",
                           "The bars to cut from: their length, price and how many there are on "
                           "hand (empty: as many as needed). Type in the last row to add one.",
                           left);
  left_column->addWidget(stock_view_->parentWidget(), 1);
  parts_view_ = TableInBox(*parts_, "&Parts",
                           "The pieces to cut: their length and how many. Type in the last row "
                           "to add one, or paste lines from a spreadsheet.",
                           splitter);
  QWidget* parts_box = parts_view_->parentWidget();
  // The order of these calls sets the order from left to right, wherever the widgets stood when
  // they were made as children of the splitter.
  splitter->addWidget(materials);
  splitter->addWidget(left);
  splitter->addWidget(parts_box);
  // Extra width goes to the stock and parts columns in equal shares; the list of materials keeps
  // its own.
  splitter->setStretchFactor(0, 0);
  splitter->setStretchFactor(1, 1);
  splitter->setStretchFactor(2, 1);
  splitter->setChildrenCollapsible(false);
  column->addWidget(splitter, 1);

  totals_ = new QLabel(central);
  totals_->setObjectName("Totals");
  MakeMessageLine(*totals_);
  column->addWidget(totals_);
  auto* solve_row = new QHBoxLayout;
  progress_ = new QLabel(central);
  progress_->setObjectName("Progress");
  MakeMessageLine(*progress_);
  solve_row->addWidget(progress_, 1);
  solve_button_ = new QPushButton("Sol&ve", central);
  solve_button_->setObjectName("Solve");
  solve_button_->setToolTip("Work out the plan (Ctrl+Return)");
  stop_button_ = new QPushButton("S&top", central);
  stop_button_->setObjectName("Stop");
  stop_button_->setToolTip("End the search, keeping the best plan found so far");
  stop_button_->setEnabled(false);
  // A click leaves the keyboard where it was; Tab still reaches them.
  solve_button_->setFocusPolicy(Qt::TabFocus);
  stop_button_->setFocusPolicy(Qt::TabFocus);
  solve_row->addWidget(solve_button_);
  solve_row->addWidget(stop_button_);
  column->addLayout(solve_row);
  setCentralWidget(central);

  // ShowSolving looks up the Solve and Stop actions by name and uses them without a test, so the
  // menus must be there before a search or SetOrder can call it.
  BuildMenus();
  // The first call makes the status bar, so its room is there from the start and the layout
  // doesn't jump at the first message.
  statusBar();
  connect(solve_button_, &QPushButton::clicked, this, &CuttingListWindow::Solve);
  connect(stop_button_, &QPushButton::clicked, this, &CuttingListWindow::StopSolve);
  connect(solver_, &JobSolver::ProgressChanged, this, &CuttingListWindow::ShowProgress);
  connect(solver_, &JobSolver::FirstPlanFound, this, &CuttingListWindow::FirstPlanShown);
  connect(solver_, &JobSolver::Finished, this, &CuttingListWindow::SolveEnded);
  connect(solver_, &JobSolver::Failed, this, &CuttingListWindow::SolveFailed);
  for (JobTableView* view : {stock_view_, parts_view_}) {
    connect(view, &JobTableView::Said, this, &CuttingListWindow::Say);
    // Connected after the copies into materials_ above. Qt calls slots in the order they were
    // connected, so UpdateTotals finds the new rows in materials_ when it builds the order.
    connect(&view->Model(), &JobTableModel::RowsChanged, this, &CuttingListWindow::UpdateTotals);
    connect(view, &JobTableView::MaterialRowsPasted, this, [this, view](const PastedRows& pasted) {
      SpreadPastedRows(view->Model().Table(), pasted);
    });
  }
  connect(undo_, &QUndoStack::cleanChanged, this, &CuttingListWindow::UpdateTitle);
  // What the status bar said of an edit is past once the edits move on (an undo of a paste).
  connect(undo_, &QUndoStack::indexChanged, this, [this] {
    statusBar()->clearMessage();
    // ShowSolveState puts a failure before the plan's verdict. Dropping it here lets the line say
    // whether the plan is still of the job once that has been edited.
    failure_.clear();
    ShowSolveState();
  });
  // The starting point SettingEdited compares with. Without it the first change would be measured
  // against a Job that was not read from the boxes, and undoing it would set those values.
  settings_ = Settings();
  ShowMaterialList();
  ShowMaterialSettings();
  UpdateTotals();
  UpdateTitle();
  // Within a small screen, its frame and title bar aside.
  QSize size(1100, 720);
  // On a screen with 1024 by 768 available the bound is 1000 by 704, and the window takes that
  // instead of 1100 by 720.
  if (screen() != nullptr)
    size = size.boundedTo(screen()->availableGeometry().size() - QSize(24, 64));
  resize(size);
  parts_view_->setFocus(Qt::OtherFocusReason);
  parts_view_->setCurrentIndex(parts_->index(0, 0));
}

// The widgets still signal while they are taken down (a field that loses the focus ends its edit);
// nothing of this window may hear it any more.
CuttingListWindow::~CuttingListWindow() {
  // findChildren goes through the whole tree, so the solver, the models and the undo stack are cut
  // off as well as the widgets, and so are the lambdas connected with this window as their
  // context.
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

// The panel must have a layout already, as the finished box is added to it at the end.
void CuttingListWindow::BuildSettings(QWidget* panel) {
  auto* box = new QGroupBox("Job settin&gs", panel);
  box->setObjectName("Settings");
  auto* form = new QFormLayout(box);
  name_ = new QLineEdit(box);
  name_->setObjectName("JobName");
  name_->setToolTip("The job's name, printed on the plan and kept in the job file");
  form->addRow("&Name:", name_);
  method_a_ = new QRadioButton("&A: least cost", box);
  method_a_->setObjectName("MethodA");
  method_a_->setToolTip(
      "Method A: the plan whose bars cost the least; every stock row needs a price");
  method_b_ = new QRadioButton("&B: least length", box);
  method_b_->setObjectName("MethodB");
  method_b_->setToolTip(
      "Method B: the plan that uses the least length of bars; prices are not needed");
  method_a_->setChecked(true);
  for (QRadioButton* button : {method_a_, method_b_}) RingsThatShow(*button, palette());
  auto* methods = new QButtonGroup(box);
  methods->addButton(method_a_);
  methods->addButton(method_b_);
  auto* method_row = new QHBoxLayout;
  method_row->addWidget(method_a_);
  method_row->addWidget(method_b_);
  method_row->addStretch(1);
  form->addRow("Method:", method_row);
  saw_cut_ = LengthBox(box, "SawCut", SawCutHigh, "The width of the saw cut between two pieces");
  form->addRow("&Saw cut:", saw_cut_);
  trim_start_ = LengthBox(box, "TrimStart", LengthSettingHigh,
                          "The length cut off the start of every bar, its saw cut included");
  trim_end_ = LengthBox(box, "TrimEnd", LengthSettingHigh,
                        "The length cut off the end of every bar, its saw cut included");
  auto* trims = new QHBoxLayout;
  trims->addWidget(trim_start_);
  trims->addWidget(new QLabel("and", box));
  trims->addWidget(trim_end_);
  auto* trim_label = new QLabel("T&rim at start and end:", box);
  // QFormLayout makes a buddy by itself for a row with a single widget, not for one with a layout,
  // so Alt+R needs this to reach the first trim box.
  trim_label->setBuddy(trim_start_);
  form->addRow(trim_label, trims);
  min_offcut_ = LengthBox(box, "MinRemnant", LengthSettingHigh,
                          "An offcut at least this long is a remnant to keep; a shorter one is "
                          "scrap. 0: every offcut is scrap");
  form->addRow("&Minimum remnant:", min_offcut_);
  // Kept in the job file; tenths, since a job file may ask for less than a second.
  time_limit_ = new QDoubleSpinBox(box);
  time_limit_->setObjectName("TimeLimit");
  time_limit_->setDecimals(1);
  // The box holds any value to this range: a job that asks for 7200 s shows 3600, and since
  // Settings and Solve read the box, 3600 is also what it is solved with.
  time_limit_->setRange(0.1, 3600);
  time_limit_->setValue(DefaultTimeLimit);
  time_limit_->setSuffix(" s");
  time_limit_->setToolTip("The longest the search for the best plan may take; Stop ends it sooner");
  form->addRow("T&ime limit:", time_limit_);
  panel->layout()->addWidget(box);

  // Connected last, because SettingEdited reads all the boxes through Settings: a signal from the
  // values set above would come before some of them exist. The name is taken when its editing
  // ends, the numbers at each change.
  connect(name_, &QLineEdit::editingFinished, this, &CuttingListWindow::SettingEdited);
  // The two buttons exclude each other, so a change of method toggles A once; listening to B too
  // would report the same change twice.
  connect(method_a_, &QRadioButton::toggled, this, &CuttingListWindow::SettingEdited);
  for (QDoubleSpinBox* spin : {saw_cut_, trim_start_, trim_end_, min_offcut_, time_limit_}) {
    connect(spin, &QDoubleSpinBox::valueChanged, this, &CuttingListWindow::SettingEdited);
  }
}

// The tool bar finds its file actions by name, so it comes after the menus. It shows the same
// QAction objects as they do, so enabling or greying one changes both places.
void CuttingListWindow::BuildMenus() {
  BuildFileMenu();
  BuildEditMenu();
  QMenu* job = menuBar()->addMenu("&Job");
  QAction* solve =
      job->addAction(QIcon::fromTheme("system-run"), "&Solve", this, &CuttingListWindow::Solve);
  solve->setObjectName("actionSolve");
  // Key_Return is the main key and Key_Enter the one on the keypad; Qt tells them apart.
  solve->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
  solve->setToolTip("Work out the plan (Ctrl+Return)");
  QAction* stop = job->addAction(QIcon::fromTheme("process-stop"), "S&top", this,
                                 &CuttingListWindow::StopSolve);
  stop->setObjectName("actionStop");
  stop->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Period));
  stop->setEnabled(false);
  job->addSeparator();
  BuildMaterialActions(job);
  QToolBar* bar = addToolBar("Job");
  bar->setObjectName("JobToolBar");
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  bar->addAction(Action("actionNew"));
  bar->addAction(Action("actionOpen"));
  bar->addAction(Action("actionSave"));
  bar->addSeparator();
  bar->addAction(solve);
  bar->addAction(stop);
  BuildHelpMenu();
}

void CuttingListWindow::BuildEditMenu() {
  QMenu* edit = menuBar()->addMenu("&Edit");
  // The stack keeps this action's enabled state and its text up to date, adding the text of the
  // next step after the prefix, as in "Undo Change a setting".
  QAction* undo = undo_->createUndoAction(this, "&Undo");
  undo->setObjectName("actionUndo");
  undo->setShortcut(QKeySequence::Undo);
  QAction* redo = undo_->createRedoAction(this, "&Redo");
  redo->setObjectName("actionRedo");
  redo->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  edit->addAction(undo);
  edit->addAction(redo);
  edit->addSeparator();
  auto table_action = [this, edit](const char* name, const QString& text, QKeySequence key,
                                   void (JobTableView::*act)()) {
    // The table is looked up when the action is triggered, so one action serves both tables. With
    // the keyboard in neither, nothing happens.
    QAction* action = edit->addAction(text, this, [this, act] {
      if (JobTableView* table = FocusedTable()) (table->*act)();
    });
    action->setObjectName(name);
    action->setShortcut(key);
  };
  table_action("actionCopy", "&Copy", QKeySequence::Copy, &JobTableView::CopyCells);
  table_action("actionPaste", "&Paste", QKeySequence::Paste, &JobTableView::Paste);
  edit->addSeparator();
  table_action("actionClearCells", "C&lear cells", QKeySequence(Qt::Key_Delete),
               &JobTableView::ClearCells);
  edit->addSeparator();
  table_action("actionInsertRow", "&Insert row", QKeySequence(Qt::Key_Insert),
               &JobTableView::InsertRow);
  // setShortcuts replaces the key that table_action has just set, so Insert is listed again beside
  // Ctrl and plus.
  Action("actionInsertRow")
      ->setShortcuts({QKeySequence(Qt::Key_Insert), QKeySequence(Qt::CTRL | Qt::Key_Plus)});
  table_action("actionDeleteRows", "&Delete rows", QKeySequence(Qt::CTRL | Qt::Key_Minus),
               &JobTableView::DeleteRows);
}

// Null when no action has that name. The callers use the result without a test, so a name passed
// here must match a setObjectName exactly.
QAction* CuttingListWindow::Action(const char* name) const {
  return findChild<QAction*>(QString::fromLatin1(name));
}

// While a cell is edited the focus is in the editor inside the view, not on the view itself, hence
// the test for descendants. Null when the focus is elsewhere, in a settings box for instance.
JobTableView* CuttingListWindow::FocusedTable() const {
  QWidget* focus = QApplication::focusWidget();
  if (focus == stock_view_ || stock_view_->isAncestorOf(focus)) return stock_view_;
  if (focus == parts_view_ || parts_view_->isAncestorOf(focus)) return parts_view_;
  return nullptr;
}

// Text still in an open cell editor is not yet in the rows. Call this before reading the job or
// asking whether it is modified, as Solve and closeEvent do.
void CuttingListWindow::CommitEdits() {
  stock_view_->CommitEdit();
  parts_view_->CommitEdit();
}

// The ignored width lets a long message wrap instead of widening the window, and height for width
// gives it the lines it then needs. Plain text keeps a "<" in a job's or material's name from
// being read as markup.
void CuttingListWindow::MakeMessageLine(QLabel& line) {
  line.setWordWrap(true);
  line.setTextFormat(Qt::PlainText);
  line.setTextInteractionFlags(Qt::TextSelectableByMouse);
  line.setMinimumWidth(1);
  QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  line.setSizePolicy(policy);
}

void CuttingListWindow::SetMessage(QLabel& line, const QString& text) {
  // A zero-width space every so often in a long word gives the wrap a place to break.
  constexpr int LongWord = 40;
  QString shown;
  int run = 0;
  for (const QChar c : text) {
    // A word of 85 letters gets a break before its 41st and its 81st letter, so it wraps as 40, 40
    // and 5. A space starts the count again.
    run = c.isSpace() ? 0 : run + 1;
    if (run > LongWord) {
      shown += QChar(0x200B);
      run = 1;
    }
    shown += c;
  }
  line.setText(shown);
  // The tooltip has the text without the added breaks, and is cleared for a short message so that
  // an earlier long one doesn't linger.
  line.setToolTip(text.size() > 80 ? text : QString());
}

// A message has no time limit: it stays until an empty one comes, another replaces it or the undo
// stack moves.
void CuttingListWindow::Say(const QString& message) {
  if (message.isEmpty()) {
    statusBar()->clearMessage();
  } else {
    statusBar()->showMessage(message);
  }
}

// The settings as the widgets show them, without any rows. The name is trimmed, so a space typed
// after it is no change to SettingEdited.
Job CuttingListWindow::Settings() const {
  Job job;
  job.name = name_->text().trimmed().toStdString();
  job.method = method_b_->isChecked() ? Method::B : Method::A;
  // The boxes show two decimals; their doubles are those decimals.
  job.saw_cut = NearestLength(saw_cut_->value());
  job.trim = {NearestLength(trim_start_->value()), NearestLength(trim_end_->value())};
  job.min_offcut = NearestLength(min_offcut_->value());
  job.time_limit = time_limit_->value();
  return job;
}

// The settings alone: the materials OrderOfJob makes are dropped, since the callers pass
// materials_ beside this. The version is the one SetOrder was given.
Order CuttingListWindow::OrderSettings() const {
  Order order = OrderOfJob(Settings());
  order.materials.clear();
  order.version = version_;
  return order;
}

// Sets the widgets for undo, redo and SetOrder. Each setter may signal SettingEdited; without
// applying_ an undo would push new steps onto the stack it is walking.
void CuttingListWindow::ApplySettings(const Job& settings) {
  applying_ = true;
  name_->setText(QString::fromStdString(settings.name));
  (settings.method == Method::B ? method_b_ : method_a_)->setChecked(true);
  saw_cut_->setValue(settings.saw_cut.ToDouble());
  trim_start_->setValue(settings.trim.start.ToDouble());
  trim_end_->setValue(settings.trim.end.ToDouble());
  min_offcut_->setValue(settings.min_offcut.ToDouble());
  time_limit_->setValue(settings.time_limit.value_or(DefaultTimeLimit));
  applying_ = false;
  // Read back from the boxes and not copied from `settings`, since a box may have rounded or
  // limited its value; a copy would make the next signal look like an edit.
  settings_ = Settings();
  // The rows are the same but the method may not be, and method A needs a price in every stock row
  // where B needs none.
  stock_->Recheck();
  ShowMaterialSettings();
  UpdateTotals();
  UpdateTitle();
}

// A setting of the file that was no amount goes into its box as the box takes any number: to its
// two decimals and its range.
void CuttingListWindow::ShowUnreadSettings(const UnreadAmounts& unread) {
  // Comes after ApplySettings, which would overwrite these values. A setting that was read
  // properly has no entry, and its box is left alone. A number of 3.456 shows as 3.46, and -1 as
  // 0.
  const std::pair<AmountPlace, QDoubleSpinBox*> boxes[] = {{AmountPlace::SawCut, saw_cut_},
                                                           {AmountPlace::TrimStart, trim_start_},
                                                           {AmountPlace::TrimEnd, trim_end_},
                                                           {AmountPlace::MinOffcut, min_offcut_}};
  applying_ = true;
  for (const auto& [place, box] : boxes) {
    if (const UnreadAmount* number = FindUnread(unread, place)) box->setValue(number->number);
  }
  applying_ = false;
  settings_ = Settings();
}

void CuttingListWindow::SettingEdited() {
  if (applying_) return;
  const Job now = Settings();
  // editingFinished also comes when the name field is merely left, so a signal without a change
  // must not become an undo step.
  if (now == settings_) return;
  const int field = ChangedField(settings_, now);
  const Job before = settings_;
  settings_ = now;
  // The command calls back into this window; the stack is the window's child, so its commands are
  // not run after the window is gone.
  undo_->push(new SettingsCommand([this](const Job& s) { ApplySettings(s); }, before, now, field));
  stock_->Recheck();
  ShowMaterialSettings();
  UpdateTotals();
  UpdateTitle();
}

// Built anew at each call, from the boxes and the rows already committed; nothing is cached, so it
// is as current as materials_.
Order CuttingListWindow::CurrentOrder() const { return OrderOfCells(OrderSettings(), materials_); }

Job CuttingListWindow::CurrentJob() const { return JobOfMaterial(CurrentOrder(), selected_); }

std::vector<MaterialCellFault> CuttingListWindow::Faults() const {
  return OrderCellFaults(OrderSettings(), materials_);
}

// A plain job's totals as they always were; an order's of the material selected, then of the
// whole order.
void CuttingListWindow::UpdateTotals() {
  const Order order = CurrentOrder();
  std::string text;
  if (IsPlainJob(order)) {
    text = PreviewText(PreviewTotals(Settings(), stock_->Rows(), parts_->Rows()));
  } else {
    JobTotalsPreview sum;
    // Starts at zero, not empty, because the sum is kept only while both sides have a number. One
    // material without a count empties it for good: 3, none and 4 give no total, not 7.
    sum.least_bars = 0;
    for (std::size_t m = 0; m < materials_.size(); ++m) {
      const JobTotalsPreview one =
          PreviewTotals(JobOfMaterial(order, m), materials_[m].stock, materials_[m].parts);
      if (m == selected_) text = materials_[m].name + ": " + PreviewText(one);
      sum.pieces += one.pieces;
      sum.length += one.length;
      if (one.least_bars && sum.least_bars) {
        *sum.least_bars += *one.least_bars;
      } else {
        sum.least_bars.reset();
      }
    }
    text +=
        " — the order of " + std::to_string(materials_.size()) + " materials: " + PreviewText(sum);
  }
  SetMessage(*totals_, QString::fromStdString(text));
  // Edits of rows and of settings both end here, so this is where the plan is marked as out of
  // date or current again.
  ShowPlanState();
  ShowSolveState();
}

// The undo stack knows only of edits. A job put in by SetOrder and a plan just worked out are
// unsaved too, though the stack may be clean, so each has a flag of its own.
bool CuttingListWindow::Modified() const {
  return unsaved_new_ || plan_unsaved_ || !undo_->isClean();
}

// "Order 114 — order.json", with the platform's mark of unsaved changes.
void CuttingListWindow::UpdateTitle() {
  const QString name = name_->text().trimmed();
  QString title = name.isEmpty() ? QStringLiteral("Untitled job") : name;
  if (!file_.empty()) {
    title += QString::fromUtf8(" — ") + QString::fromStdString(file_.filename().string());
  }
  // Qt puts its mark of unsaved changes where "[*]" stands, and only while setWindowModified is
  // true; the placeholder must stay in the title for the mark to appear.
  setWindowTitle(title + "[*] – Tresvane cutting list");
  setWindowModified(Modified());
  if (report_) report_->setWindowTitle("Plan of " + title + " – Tresvane");
}

void CuttingListWindow::SetJob(const Job& job, const UnreadAmounts& unread) {
  SetOrder(OrderOfJob(job), {unread});
}

// Replaces everything the window holds, in steps that depend on each other: the search and the old
// plan go first, then the settings, the materials and the undo steps, and the buttons, totals and
// title are refreshed last.
void CuttingListWindow::SetOrder(const Order& order, const std::vector<UnreadAmounts>& unread) {
  solver_->Abandon();
  refused_ = false;
  failure_.clear();
  plan_unsaved_ = false;
  // Before the settings change, since ApplySettings leads to ShowPlanState, which would otherwise
  // compare the old plan with a job that is half replaced.
  last_plan_.reset();
  version_ = order.version;
  // The order's settings as a material with none of its own has them.
  Order bare = order;
  bare.materials = {Material{}};
  applying_ = true;
  ApplySettings(JobOfMaterial(bare, 0));
  ShowUnreadSettings(JobSettingsUnread(order, unread));
  std::vector<MaterialCells> materials = CellsOfOrder(order, unread, next_key_);
  // An order without materials still gets one blank one, because materials_[selected_] is read
  // throughout and needs an element.
  if (materials.empty()) materials.push_back({next_key_, "", {}, {}, {}});
  // Moves past the keys of these materials so that the next one gets a fresh key: with three
  // materials, from 2 to 5.
  next_key_ += static_cast<int>(materials.size());
  ApplyMaterials(materials, 0);
  // The old steps hold values of the job replaced and must not be applied to this one. Clearing
  // also leaves the stack clean, so unsaved_new_ is what marks the job as unsaved.
  undo_->clear();
  last_plan_.reset();
  unsaved_new_ = true;
  file_.clear();
  if (report_) report_->close();
  ShowSolving();
  UpdateTotals();
  UpdateTitle();
}

// True when the caller may go on. A Save that returns false stops the closing just as Cancel does,
// so the changes are not dropped after an unfinished save.
bool CuttingListWindow::AskToSaveChanges() {
  if (!Modified()) return true;
  const QString name = name_->text().trimmed().isEmpty() ? QStringLiteral("this job")
                                                         : "\"" + name_->text().trimmed() + "\"";
  QMessageBox box(QMessageBox::Warning, "Unsaved changes",
                  "Save the changes to " + name + " before closing?",
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
  box.setDefaultButton(QMessageBox::Save);
  box.setInformativeText("Your changes are lost if you don't save them.");
  switch (box.exec()) {
    case QMessageBox::Save:
      return Save();
    case QMessageBox::Discard:
      return true;
    default:
      return false;
  }
}

// An open cell edit is committed first, or Modified would not count it and it would be lost
// without a question. The search is given up only after the answer, so Cancel leaves it running.
void CuttingListWindow::closeEvent(QCloseEvent* event) {
  CommitEdits();
  if (!AskToSaveChanges()) {
    event->ignore();
    return;
  }
  solver_->Abandon();
  if (report_) report_->close();
  event->accept();
}

// The window has no parent and deletes itself when closed, so a caller must not use the pointer
// after that. The job is set before the window is shown.
CuttingListWindow* CuttingListWindow::OpenNew(const std::optional<Job>& job) {
  auto* window = new CuttingListWindow;
  window->setAttribute(Qt::WA_DeleteOnClose);
  if (job) window->SetJob(*job);
  window->show();
  return window;
}

// The window is shown blank first and Load then fills it, so it is already on the screen while the
// file is read.
CuttingListWindow* CuttingListWindow::OpenFile(const std::filesystem::path& file) {
  auto* window = OpenNew();
  window->Load(file, false);
  return window;
}

}  // namespace tresvane
