/*
 * Runs the window of a stock rack: a filtered table of its pieces, totals by material, and the
 * actions that change the rack. Adding, removing, importing and undoing go to the rack first; then
 * Reload reads it back and refills the table, the material box, the totals and an open history. A
 * timer compares the rack's change number with seen_change_ and reloads when they differ, which
 * also picks up changes made elsewhere. The AskAnd methods only gather input and pass it to a
 * method that does the work and reports through Say. Without a rack the window only shows the
 * problem.
 */
#include "ui/rack/RackWindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "files/RackSheet.h"
#include "files/RackStore.h"
#include "model/TextFiles.h"
#include "ui/rack/RackDialogs.h"
#include "ui/rack/RackTableModel.h"

namespace tresvane {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The windows by rack location. A QPointer turns null when its window is deleted, so an entry left
// in the map never points at a dead window.
std::map<std::string, QPointer<RackWindow>>& OpenWindows() {
  static std::map<std::string, QPointer<RackWindow>> windows;
  return windows;
}

struct MaterialTotal {
  int pieces = 0;
  Length length;
  Money value;
};

// Keyed by name in a sorted map, which gives the totals table its order. The first piece of a
// material starts from zero: pieces of 100 and 250 make 2 pieces and a length of 350.
std::map<std::string, MaterialTotal> TotalsOf(const std::vector<RackPiece>& pieces) {
  std::map<std::string, MaterialTotal> totals;
  for (const RackPiece& piece : pieces) {
    MaterialTotal& total = totals[piece.piece.material];
    ++total.pieces;
    total.length += piece.piece.length;
    total.value += piece.piece.price;
  }
  return totals;
}

QString PiecesText(std::size_t count) {
  return count == 1 ? QStringLiteral("1 piece") : QStringLiteral("%1 pieces").arg(count);
}

// A bound of the length filter: none when the box is empty or holds no length.
std::optional<Length> BoundOf(QLineEdit* box) {
  const auto bound = AmountOfTyped<LengthUnit>(box->text());
  // Text that is no length turns red and, as it gives no bound, hides nothing; an empty box keeps
  // its usual colour.
  box->setStyleSheet(bound || box->text().trimmed().isEmpty() ? QString()
                                                              : QStringLiteral("color: #b00000"));
  return bound;
}

}  // namespace

RackWindow* RackWindow::Open(const std::string& location) {
  const std::string chosen =
      ChosenRackLocation(location.empty() ? std::nullopt : std::optional<std::string>(location));
  // A reference into the map, so that assigning the new window below records it for the next call.
  // The key is the chosen location, not the argument, which may be empty.
  QPointer<RackWindow>& open = OpenWindows()[chosen];
  // A window closed a moment ago is deleted at the next turn of the event loop: open another.
  if (!open || !open->isVisible()) {
    RackOpening opening = OpenRack(chosen);
    // A window is made even when the rack did not open; the constructor then shows the message
    // instead of the pieces.
    open = new RackWindow(chosen, std::move(opening.rack), opening.message);
    open->setAttribute(Qt::WA_DeleteOnClose);
  }
  open->show();
  open->raise();
  open->activateWindow();
  return open;
}

RackWindow::RackWindow(std::string location, std::unique_ptr<Rack> rack, const std::string& problem)
    : location_(std::move(location)), rack_(std::move(rack)) {
  setObjectName("RackWindow");
  setWindowTitle(QStringLiteral("Stock rack — %1").arg(Q(RackLocationText(location_))));
  // Controls and menus are built before the rack is tested, because the branch for a missing rack
  // shows the problem label and disables what they made.
  BuildControls();
  BuildMenus();
  resize(900, 600);
  if (!rack_) {
    // Nothing is read or written: the rack stays as it is until it can be opened.
    problem_->setText(Q(problem.empty() ? "The rack cannot be opened." : problem));
    problem_->show();
    centralWidget()->setEnabled(false);
    // The handlers behind these actions use rack_ without testing it, so disabling them here is
    // what keeps them from running. Close stays enabled.
    for (QAction* action : findChildren<QAction*>())
      if (action->objectName() != "actionClose") action->setEnabled(false);
    Say(problem_->text());
    return;
  }
  // The table is filled once at the start; from then on the timer looks for changes every 1000 ms.
  Reload();
  poll_ = new QTimer(this);
  poll_->setInterval(1000);
  connect(poll_, &QTimer::timeout, this, &RackWindow::Poll);
  poll_->start();
}

RackWindow::~RackWindow() = default;

// None until the history has been shown for the first time.
RackHistoryDialog* RackWindow::History() const { return history_; }

void RackWindow::BuildControls() {
  // These widgets are made without a parent; the layouts and setCentralWidget below take them
  // over.
  find_ = new QLineEdit;
  find_->setObjectName("Find");
  find_->setPlaceholderText("Scan or type an id");
  find_->setClearButtonEnabled(true);
  material_ = new QComboBox;
  material_->setObjectName("MaterialFilter");
  material_->setMinimumContentsLength(14);
  from_ = new QLineEdit;
  from_->setObjectName("LengthFrom");
  to_ = new QLineEdit;
  to_->setObjectName("LengthTo");
  for (QLineEdit* box : {from_, to_}) {
    box->setMaximumWidth(90);
    box->setPlaceholderText("any");
  }
  auto* filters = new QHBoxLayout;
  auto label = [](const QString& text, QWidget* buddy) {
    auto* l = new QLabel(text);
    // The buddy is the box that gets the focus when the label's Alt key is pressed.
    l->setBuddy(buddy);
    return l;
  };
  filters->addWidget(label("&Find:", find_));
  filters->addWidget(find_, 1);
  filters->addSpacing(16);
  filters->addWidget(label("&Material:", material_));
  filters->addWidget(material_);
  filters->addSpacing(16);
  filters->addWidget(label("Length fr&om:", from_));
  filters->addWidget(from_);
  filters->addWidget(label("&to:", to_));
  filters->addWidget(to_);

  // The model borrows the rack and gets null when it did not open; its setData then refuses every
  // edit.
  model_ = new RackTableModel(rack_.get(), this);
  filter_ = new RackFilter(this);
  filter_->setSourceModel(model_);
  table_ = new QTableView;
  table_->setObjectName("Pieces");
  // The view shows the filter, not the model, so the view's indexes are the filter's and must be
  // mapped before they are used with model_.
  table_->setModel(filter_);
  table_->setSortingEnabled(true);
  table_->sortByColumn(RackTableModel::Id, Qt::AscendingOrder);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Typing starts an edit at once, but only in the Location column, the one the model marks as
  // editable.
  table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
  table_->setAlternatingRowColors(true);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);

  totals_ = new QTableWidget(0, 4);
  totals_->setObjectName("Totals");
  totals_->setHorizontalHeaderLabels({"Material", "Pieces", "Total length", "Value"});
  totals_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  totals_->setFocusPolicy(Qt::NoFocus);
  totals_->verticalHeader()->hide();
  totals_->setMaximumHeight(130);

  problem_ = new QLabel;
  problem_->setObjectName("Problem");
  problem_->setWordWrap(true);
  problem_->setStyleSheet("color: #b00000; font-weight: bold");
  problem_->hide();

  auto* central = new QWidget;
  auto* layout = new QVBoxLayout(central);
  layout->addWidget(problem_);
  layout->addLayout(filters);
  layout->addWidget(table_, 1);
  layout->addWidget(new QLabel("Totals by material"));
  layout->addWidget(totals_);
  setCentralWidget(central);

  connect(model_, &RackTableModel::Failed, this, &RackWindow::Say);
  // The model emits this only after the rack has taken a new location; a reload resets the model
  // instead, so it does not bring up this message.
  connect(model_, &RackTableModel::dataChanged, this, [this] {
    Say("Location changed.");
    seen_change_ = -1;  // the change is the window's own: read the rack once more all the same
  });
  connect(material_, &QComboBox::currentIndexChanged, this, &RackWindow::ApplyFilter);
  connect(from_, &QLineEdit::textChanged, this, &RackWindow::ApplyFilter);
  connect(to_, &QLineEdit::textChanged, this, &RackWindow::ApplyFilter);
  connect(find_, &QLineEdit::textChanged, this, &RackWindow::FindTyped);
  // Enter always gives an answer, also for an id that is wrong or not on the rack, where FindTyped
  // stays silent. The text is then selected, so the next id replaces it.
  connect(find_, &QLineEdit::returnPressed, this, [this] {
    FindPiece(find_->text());
    find_->selectAll();
  });
}

void RackWindow::BuildMenus() {
  QMenu* menu = menuBar()->addMenu("&Rack");
  QToolBar* bar = addToolBar("Rack");
  bar->setObjectName("RackToolBar");
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // Makes one action for the menu and, where asked, puts the same action on the toolbar, so that
  // disabling it works in both places.
  auto add = [this, menu, bar](const char* name, const char* icon, const QString& text,
                               QKeySequence key, auto slot, bool on_bar) {
    QAction* action = menu->addAction(QIcon::fromTheme(icon), text, this, slot);
    // The constructor tells Close from the other actions by this name.
    action->setObjectName(name);
    action->setShortcut(key);
    if (on_bar) bar->addAction(action);
    return action;
  };
  add(
      "actionAdd", "list-add", "&Add…", QKeySequence(Qt::CTRL | Qt::Key_N), [this] { AskAndAdd(); },
      true);
  add(
      "actionRemove", "list-remove", "&Remove…", QKeySequence::Delete, [this] { AskAndRemove(); },
      true);
  menu->addSeparator();
  add(
      "actionImport", "document-import", "&Import sheet…", QKeySequence(),
      [this] { AskAndImport(); }, true);
  add(
      "actionExport", "document-export", "&Export sheet…", QKeySequence(),
      [this] { AskAndExport(); }, true);
  menu->addSeparator();
  add(
      "actionHistory", "document-open-recent", "&History…", QKeySequence(Qt::CTRL | Qt::Key_H),
      [this] { ShowHistory(); }, true);
  add(
      "actionFind", "edit-find", "&Find", QKeySequence::Find,
      [this] {
        find_->setFocus();
        find_->selectAll();
      },
      false);
  menu->addSeparator();
  add(
      "actionClose", "window-close", "&Close", QKeySequence::Close, [this] { close(); }, false);
}

void RackWindow::Say(const QString& message) {
  // Kept so that Poll can tell whether a failure has already been said.
  message_ = message;
  statusBar()->showMessage(message);
}

void RackWindow::Reload() {
  if (!rack_) return;
  // The change number is read before the pieces. If the rack changes between the two reads, the
  // list is newer than the number and the next poll simply reloads; the other way round, the
  // number would cover a change the table does not show.
  const auto change = rack_->LastChange();
  auto pieces = rack_->List();
  if (!change.ok() || !pieces.ok()) {
    // The table keeps what it showed; the rack is read again at the next change.
    Say(Q(change.ok() ? pieces.message : change.message));
    return;
  }
  // Set only after both reads succeeded, or Poll would take a change that was never shown for a
  // known one.
  seen_change_ = change.value;
  // The selection is remembered by serial, because SetPieces clears it and a piece may come back
  // in another row.
  std::set<RackSerial> selected;
  for (const QModelIndex& row : table_->selectionModel()->selectedRows())
    selected.insert(filter_->data(row.siblingAtColumn(RackTableModel::Id), RackTableModel::SortRole)
                        .toLongLong());
  model_->SetPieces(std::move(pieces.value));
  for (RackSerial serial : selected) {
    const int row = model_->RowOf(serial);
    // A piece that has left the rack is dropped from the selection, as is one the filter hides,
    // whose mapped index is invalid.
    if (row < 0) continue;
    const QModelIndex index = filter_->mapFromSource(model_->index(row, 0));
    if (index.isValid())
      table_->selectionModel()->select(index,
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  table_->resizeColumnsToContents();
  // The material box and the totals are both made from the model's pieces, so they must follow
  // SetPieces.
  ShowMaterials();
  ShowTotals();
  if (history_ && history_->isVisible()) ShowHistory();
}

void RackWindow::Poll() {
  if (!rack_) return;
  // An open editor would lose what is being typed.
  if (QWidget* focus = QApplication::focusWidget();
      focus && table_->viewport()->isAncestorOf(focus))
    return;
  const auto change = rack_->LastChange();
  if (!change.ok()) {
    // A failure that lasts is said once, not at every tick.
    if (message_ != Q(change.message)) Say(Q(change.message));
    return;
  }
  // Any difference counts, not just a higher number, so the -1 set after an edited location works
  // too.
  if (change.value != seen_change_) Reload();
}

void RackWindow::ShowMaterials() {
  // Entry 0 is "All materials", so only an index above 0 is a real choice.
  const QString current = material_->currentIndex() > 0 ? material_->currentText() : QString();
  std::set<std::string> materials;
  for (const RackPiece& piece : model_->Pieces()) materials.insert(piece.piece.material);
  // Clearing and refilling the box moves its current index, and each move would run ApplyFilter
  // with a choice nobody made. The filter needs no new run, as the same choice is put back below.
  const QSignalBlocker blocker(material_);
  material_->clear();
  material_->addItem("All materials");
  for (const std::string& material : materials) material_->addItem(Q(material));
  // A material the rack no longer holds stays chosen, showing none, until another is chosen.
  if (!current.isEmpty()) {
    if (material_->findText(current) < 0) material_->addItem(current);
    material_->setCurrentText(current);
  }
}

void RackWindow::ShowTotals() {
  // Counted over all the model's pieces, whatever the filter hides.
  const auto totals = TotalsOf(model_->Pieces());
  totals_->setRowCount(0);
  for (const auto& [material, total] : totals) {
    const int row = totals_->rowCount();
    totals_->insertRow(row);
    const QStringList cells = {Q(material), QString::number(total.pieces),
                               Q(ShortText(total.length)), Q(MoneyText(total.value))};
    for (int column = 0; column < cells.size(); ++column) {
      auto* item = new QTableWidgetItem(cells[column]);
      // The numbers go to the right, the material's name stays on the left.
      if (column > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      totals_->setItem(row, column, item);
    }
  }
  totals_->resizeColumnsToContents();
}

void RackWindow::ApplyFilter() {
  // An empty name is how the filter is told to pass every material.
  filter_->SetMaterial(material_->currentIndex() > 0 ? material_->currentText() : QString());
  filter_->SetLengths(BoundOf(from_), BoundOf(to_));
}

void RackWindow::FindTyped() {
  // A scanner types the id a key at a time: select the piece once the whole id is in, as the
  // label prints it, without waiting for an Enter that some scanners never send.
  const QString typed = find_->text().trimmed();
  const auto serial = PieceIdOfText(typed.toStdString());
  // The text must equal the id as printed. Were "R00012" read as piece 12, its printed id R000012
  // would not match, so typing R000123 selects nothing before the last digit. A piece that is not
  // on the rack is passed over without a message, since the user may still be typing.
  if (serial && typed.compare(Q(PieceIdText(*serial)), Qt::CaseInsensitive) == 0 &&
      model_->RowOf(*serial) >= 0) {
    FindPiece(typed);
    find_->selectAll();  // the next scan replaces it
  }
}

bool RackWindow::FindPiece(const QString& typed) {
  const auto serial = PieceIdOfText(typed.trimmed().toStdString());
  if (!serial) {
    Say(QStringLiteral("\"%1\" is no piece id: an id reads like R000123.").arg(typed.trimmed()));
    return false;
  }
  // This row is the model's and stays good when the filter changes below.
  const int row = model_->RowOf(*serial);
  if (row < 0) {
    Say(QStringLiteral("%1 is not on the rack.").arg(Q(PieceIdText(*serial))));
    return false;
  }
  QModelIndex index = filter_->mapFromSource(model_->index(row, 0));
  if (!index.isValid()) {
    // Hidden by the filter: show every piece rather than find nothing.
    const QSignalBlocker material(material_), from(from_), to(to_);
    material_->setCurrentIndex(0);
    from_->clear();
    to_->clear();
    ApplyFilter();
    index = filter_->mapFromSource(model_->index(row, 0));
  }
  // The found piece replaces the whole selection, so a removal that follows applies to it alone.
  table_->selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  table_->scrollTo(index);
  Say(QStringLiteral("%1: %2, %3 long, at %4.")
          .arg(Q(PieceIdText(*serial)),
               model_->data(model_->index(row, RackTableModel::Material), Qt::DisplayRole)
                   .toString(),
               model_->data(model_->index(row, RackTableModel::Length), Qt::DisplayRole).toString(),
               model_->Pieces()[static_cast<std::size_t>(row)].piece.location.empty()
                   ? QStringLiteral("no location")
                   : Q(model_->Pieces()[static_cast<std::size_t>(row)].piece.location)));
  return true;
}

void RackWindow::AskAndAdd() {
  QStringList materials;
  // Starts at 1 to leave out "All materials".
  for (int i = 1; i < material_->count(); ++i) materials << material_->itemText(i);
  // The dialog preselects the first material, so the one the table is filtered by is moved to the
  // front.
  if (material_->currentIndex() > 0) materials.move(materials.indexOf(material_->currentText()), 0);
  auto* dialog = new RackAddDialog(materials, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // open() returns at once, so the row is read when the dialog signals acceptance, while it still
  // exists; it deletes itself after closing.
  connect(dialog, &QDialog::accepted, this, [this, dialog] {
    if (const auto row = dialog->Row()) Add(*row);
  });
  dialog->open();
}

bool RackWindow::Add(const RackRow& row) {
  // A count of 3 makes three equal pieces, each of which comes back from the rack with its own
  // serial.
  const std::vector<NewPiece> pieces(static_cast<std::size_t>(row.count), row.piece);
  const auto added = rack_->Add(pieces);
  if (!added.ok()) {
    Say(Q(added.message));
    return false;
  }
  Reload();
  QStringList ids;
  for (const RackPiece& piece : added.value) ids << Q(PieceIdText(piece.serial));
  // This must follow Reload, as FindPiece looks in the table. It resets the filter if that hides
  // the new piece, and its own message is then replaced by the one below.
  if (!added.value.empty()) FindPiece(ids.front());
  Say(QStringLiteral("Added %1: %2.").arg(PiecesText(ids.size()), ids.join(", ")));
  return true;
}

std::vector<RackSerial> RackWindow::SelectedPieces() const {
  std::vector<RackSerial> serials;
  for (const QModelIndex& row : table_->selectionModel()->selectedRows())
    serials.push_back(
        filter_->data(row.siblingAtColumn(RackTableModel::Id), RackTableModel::SortRole)
            .toLongLong());
  // The view hands out rows in no fixed order; sorting by serial makes the ids read in order in
  // the question.
  std::sort(serials.begin(), serials.end());
  return serials;
}

void RackWindow::AskAndRemove() {
  const std::vector<RackSerial> serials = SelectedPieces();
  if (serials.empty()) {
    Say("Select the pieces to take off the rack first.");
    return;
  }
  QStringList ids;
  for (RackSerial serial : serials) ids << Q(PieceIdText(serial));
  auto* dialog = new QInputDialog(this);
  dialog->setObjectName("RemoveReason");
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle("Take off the rack");
  dialog->setLabelText(QStringLiteral("Why do %1 leave the rack?").arg(ids.join(", ")));
  dialog->setOkButtonText("&Remove");
  // The serials are captured by value: a reload can change the selection while the question is
  // open, and the pieces removed must be the ones it named.
  connect(dialog, &QInputDialog::textValueSelected, this,
          [this, serials](const QString& reason) { Remove(serials, reason); });
  dialog->open();
}

bool RackWindow::RemoveSelected(const QString& reason) { return Remove(SelectedPieces(), reason); }

bool RackWindow::Remove(const std::vector<RackSerial>& serials, const QString& reason) {
  // Tested here as well, because RemoveSelected passes on the selection without looking at it.
  if (serials.empty()) {
    Say("Select the pieces to take off the rack first.");
    return false;
  }
  // A reason of blanks alone counts as none, and the rack is not asked.
  if (reason.trimmed().isEmpty()) {
    Say("Nothing removed: give the reason the pieces leave the rack.");
    return false;
  }
  const auto removed = rack_->Remove(serials, reason.trimmed().toStdString());
  if (!removed.ok()) {
    Say(Q(removed.message));
    // The table is read again after a refusal too, so that it shows what the rack holds now.
    Reload();
    return false;
  }
  Reload();
  // Said after Reload, so that this message is the one left standing; the count is what the rack
  // reports as removed.
  Say(QStringLiteral("Removed %1 (%2).").arg(PiecesText(removed.value.size()), reason.trimmed()));
  return true;
}

void RackWindow::AskAndImport() {
  const QString file = QFileDialog::getOpenFileName(this, "Import a rack sheet", QString(),
                                                    "Rack sheets (*.csv);;All files (*)");
  // A cancelled dialog gives an empty name.
  if (!file.isEmpty()) ImportFrom(file);
}

bool RackWindow::ImportFrom(const QString& file) {
  const RackSheetOutcome sheet = ReadRackSheet(file.toStdString());
  // The sheet is read in full before the rack is touched, so one that cannot be read imports
  // nothing.
  if (!sheet.ok()) {
    Say(Q(sheet.message));
    return false;
  }
  const auto imported = rack_->Import(sheet.rows);
  if (!imported.ok()) {
    Say(Q(imported.message));
    return false;
  }
  Reload();
  Say(QStringLiteral("Imported %1 from %2.").arg(PiecesText(imported.value.size()), file));
  return true;
}

void RackWindow::AskAndExport() {
  QFileDialog dialog(this, "Export the rack as a sheet", "rack.csv",
                     "Rack sheets (*.csv);;All files (*)");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without an ending gets one: "rack" is saved as "rack.csv".
  dialog.setDefaultSuffix("csv");
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    ExportTo(dialog.selectedFiles().front());
}

bool RackWindow::ExportTo(const QString& file) {
  // The rows come from the rack itself, not from the table, so the filter does not narrow the
  // sheet.
  const auto rows = rack_->Export();
  if (!rows.ok()) {
    Say(Q(rows.message));
    return false;
  }
  if (const FileOutcome written = WriteRackSheet(file.toStdString(), rows.value); !written) {
    Say(Q(CannotWriteMessage(file.toStdString(), written.reason)));
    return false;
  }
  Say(QStringLiteral("Exported the rack to %1.").arg(file));
  return true;
}

void RackWindow::ShowHistory() {
  // Read before the dialog is made or refilled, so a failed read leaves an open history as it was.
  const auto entries = rack_->History();
  if (!entries.ok()) {
    Say(Q(entries.message));
    return;
  }
  // The dialog is made once and only hidden when closed. Connecting here, and not at each showing,
  // keeps one click from asking for the same undo several times.
  if (!history_) {
    history_ = new RackHistoryDialog(this);
    connect(history_, &RackHistoryDialog::UndoAsked, this, &RackWindow::UndoBooking);
  }
  history_->Show(entries.value);
  history_->show();
  history_->raise();
}

bool RackWindow::UndoBooking(RackSerial booking) {
  const auto undone = rack_->Undo(booking);
  if (!undone.ok()) {
    Say(Q(undone.message));
    return false;
  }
  // This also refills the history while it is visible, which clears its selection and disables the
  // undo button.
  Reload();
  // Undoing works both ways: the pieces the booking took return to the rack, and those it had
  // added leave it.
  Say(QStringLiteral("Undid %1: %2 back on the rack, %3 off it.")
          .arg(Q(BookingIdText(booking)), PiecesText(undone.value.taken.size()),
               PiecesText(undone.value.added.size())));
  return true;
}

}  // namespace tresvane
