/*
 * Turns keys and clipboard text into edits of whole tables. Each editing method copies the model's
 * rows, alters the copy and passes it to the model's Change under one name, so however many cells
 * it touches, one undo restores them. Keys pressed on the table arrive in keyPressEvent, those
 * that end an open editor in closeEditor. Both keep tabbing_ and tab_start_column_, from which
 * MoveDown finds the column to return to; currentChanged ends a run of Tabs, so both set the flag
 * again after the base class has moved.
 */
#include "ui/cutting_list/JobTableView.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>
#include <set>

#include "ui/cutting_list/JobPaste.h"
#include "ui/cutting_list/JobTableModel.h"

namespace tresvane {

namespace {

enum class RowKey { None, Insert, Delete };

// Ctrl with plus or minus, from the main keys (plus with Shift on many layouts) or the keypad.
RowKey RowKeyOf(const QKeyEvent& key) {
  // Shift and the keypad flag are masked out, then Ctrl must be all that is left, so Ctrl+Alt+plus
  // is not taken.
  const Qt::KeyboardModifiers mods = key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  if (mods != Qt::ControlModifier) return RowKey::None;
  if (key.key() == Qt::Key_Plus) return RowKey::Insert;
  if (key.key() == Qt::Key_Minus) return RowKey::Delete;
  return RowKey::None;
}

// The keys that event claims ahead of shortcuts. A key handled in keyPressEvent but absent here
// would be lost to any menu shortcut with the same sequence.
bool IsTableKey(const QKeyEvent& key) {
  return key.matches(QKeySequence::Copy) || key.matches(QKeySequence::Paste) ||
         RowKeyOf(key) != RowKey::None ||
         ((key.key() == Qt::Key_Insert || key.key() == Qt::Key_Delete) &&
          key.modifiers() == Qt::NoModifier);
}

QString Rows(std::size_t n) { return n == 1 ? QStringLiteral("1 row") : QString("%1 rows").arg(n); }

}  // namespace

JobTableView::JobTableView(JobTableModel& model, QWidget* parent)
    : QTableView(parent), model_(model) {
  setModel(&model);
  setObjectName(TableTitle(model.Table()));
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                  QAbstractItemView::EditKeyPressed);
  setTabKeyNavigation(true);
  setWordWrap(false);
  // The first column takes the width the others leave.
  horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  horizontalHeader()->setHighlightSections(false);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
  setAccessibleName(TableTitle(model.Table()));
  connect(&model, &JobTableModel::CellRefused, this, &JobTableView::Said);
}

// The table's own keys win over the menu's shortcuts of the same keys while it has the focus.
bool JobTableView::event(QEvent* event) {
  // Accepting the override makes Qt deliver the key as an ordinary press, which keyPressEvent then
  // handles. While a cell is edited nothing is claimed, so Delete, copy and paste work on the text
  // in the editor.
  if (event->type() == QEvent::ShortcutOverride && state() != EditingState &&
      IsTableKey(*static_cast<QKeyEvent*>(event))) {
    event->accept();
    return true;
  }
  return QTableView::event(event);
}

void JobTableView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) return CopyCells();
  if (event->matches(QKeySequence::Paste)) return Paste();
  switch (RowKeyOf(*event)) {
    case RowKey::Insert:
      return InsertRow();
    case RowKey::Delete:
      return DeleteRows();
    case RowKey::None:
      break;
  }
  // Enter on the number pad carries the keypad modifier, so that one is let through beside no
  // modifier.
  if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
    switch (event->key()) {
      case Qt::Key_Insert:
        return InsertRow();
      case Qt::Key_Delete:
        return ClearCells();
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (state() != EditingState) return MoveDown();
        break;
      default:
        break;
    }
  }
  if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
    // Only the first Tab of a run notes its column; the later ones find tabbing_ set and leave it
    // alone.
    if (!tabbing_ && currentIndex().isValid()) tab_start_column_ = currentIndex().column();
    tabbing_ = true;
    QTableView::keyPressEvent(event);
    tabbing_ = true;  // currentChanged cleared it
    return;
  }
  QTableView::keyPressEvent(event);
}

// Enter in an editor keeps the value and goes down, as Tab keeps it and goes on.
void JobTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // Qt's delegate gives this hint when Enter ends an edit. The base class gets NoHint instead, so
  // it just closes the editor and MoveDown chooses the next cell.
  const bool down = hint == QAbstractItemDelegate::SubmitModelCache;
  const bool tab = hint == QAbstractItemDelegate::EditNextItem ||
                   hint == QAbstractItemDelegate::EditPreviousItem;
  // A run may also begin inside an editor, where Tab does not pass through keyPressEvent, so its
  // column is noted here too.
  if (tab && !tabbing_ && currentIndex().isValid()) tab_start_column_ = currentIndex().column();
  if (tab) tabbing_ = true;
  QTableView::closeEditor(editor, down ? QAbstractItemDelegate::NoHint : hint);
  // The base class has moved to the neighbouring cell, and currentChanged cleared the flag on the
  // way.
  if (tab) tabbing_ = true;
  if (down) MoveDown();
}

void JobTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  // Any move of the current cell ends the run, by mouse or arrow key as well; the Tab handlers put
  // the flag back after their own moves.
  tabbing_ = false;
  // The fault of a typed cell is said on arriving there; a valid cell, or one still to be typed
  // into, leaves the last message standing.
  if (!current.isValid() || current.data().toString().isEmpty()) return;
  if (const QString problem = model_.Problem(current.row(), current.column()); !problem.isEmpty()) {
    emit Said(problem);
  }
}

void JobTableView::CommitEdit() {
  if (state() != EditingState) return;
  if (QWidget* editor = indexWidget(currentIndex())) {
    // Has to come before closing: this writes the typed text through the delegate into the model's
    // setData, while closing alone would discard it. NoHint leaves the current cell where it is.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

void JobTableView::MoveDown() {
  const QModelIndex at = currentIndex();
  if (!at.isValid()) return;
  // Tabs from row 2, column 0 to column 2 and then Enter lead to row 3, column 0; without a run of
  // Tabs the column stays.
  const int column = tabbing_ && tab_start_column_ >= 0 ? tab_start_column_ : at.column();
  // Stops at the empty last row, the place to type a new one.
  const int row = std::min(at.row() + 1, model_.rowCount() - 1);
  setCurrentIndex(model_.index(row, column));
}

// The set gives each row once and in ascending order, which DeleteRows relies on for its binary
// search and for taking the front as the topmost. With nothing selected the current cell's row
// stands in.
std::vector<int> JobTableView::SelectedRows() const {
  std::set<int> rows;
  for (const QModelIndex& index : selectionModel()->selectedIndexes()) rows.insert(index.row());
  if (rows.empty() && currentIndex().isValid()) rows.insert(currentIndex().row());
  return {rows.begin(), rows.end()};
}

void JobTableView::CopyCells() {
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  if (selected.isEmpty()) return;
  // Finds the smallest rectangle around the selection, as the selected cells may be scattered and
  // come in no fixed order.
  int top = selected.front().row(), bottom = top, left = selected.front().column(), right = left;
  for (const QModelIndex& i : selected) {
    top = std::min(top, i.row());
    bottom = std::max(bottom, i.row());
    left = std::min(left, i.column());
    right = std::max(right, i.column());
  }
  std::vector<std::vector<std::string>> cells;
  for (int r = top; r <= bottom; ++r) {
    cells.emplace_back();
    for (int c = left; c <= right; ++c) {
      // Unselected cells inside the rectangle are copied as empty text so that columns stay
      // aligned: selecting row 0, column 0 and row 1, column 2 gives two lines of three cells,
      // four of them empty.
      const bool in = selectionModel()->isSelected(model_.index(r, c));
      cells.back().push_back(in ? model_.index(r, c).data().toString().toStdString() : "");
    }
  }
  QApplication::clipboard()->setText(QString::fromStdString(CopiedText(cells)));
  emit Said(QString("Copied %1.").arg(Rows(cells.size())));
}

bool JobTableView::PasteText(const QString& text) {
  const QModelIndex at = currentIndex();
  const int first_row = at.isValid() ? at.row() : 0;
  const PastedRows pasted =
      ReadPastedRows(text.toStdString(), model_.Table(), at.isValid() ? at.column() : 0);
  if (!pasted.ok) {
    emit Said("Nothing pasted: " + QString::fromStdString(pasted.message) + ".");
    return false;
  }
  // Rows for named materials do not belong to this table alone, so they are handed on by the
  // signal and the model is left untouched here.
  if (!pasted.materials.empty()) {
    emit MaterialRowsPasted(pasted);
    return true;
  }
  std::vector<CellRow> rows = model_.Rows();
  const auto width = static_cast<std::size_t>(model_.Columns());
  std::size_t replaced = 0;  // rows that held something and now hold other things
  for (std::size_t i = 0; i < pasted.rows.size(); ++i) {
    const std::size_t r = static_cast<std::size_t>(first_row) + i;
    // Lines reaching past the typed rows add blank rows to write into.
    if (r >= rows.size()) rows.resize(r + 1, CellRow(width));
    const CellRow before = rows[r];
    for (std::size_t f = 0; f < pasted.rows[i].size(); ++f) {
      // Each pasted field goes to the column listed for it; columns without a field keep what they
      // held.
      rows[r][static_cast<std::size_t>(pasted.columns[f])] = pasted.rows[i][f];
    }
    // Filling a blank row or pasting the same values over a row loses nothing, so neither counts.
    // Three lines over one blank, one equal and one differing row report 1 row replaced.
    if (!IsBlankRow(before) && rows[r] != before) ++replaced;
  }
  model_.Change(std::move(rows), "Paste " + Rows(pasted.rows.size()));
  const int last = first_row + static_cast<int>(pasted.rows.size()) - 1;
  const int left =
      pasted.columns.empty() ? 0 : *std::min_element(pasted.columns.begin(), pasted.columns.end());
  const int right =
      pasted.columns.empty() ? 0 : *std::max_element(pasted.columns.begin(), pasted.columns.end());
  // Marks the pasted block, for example rows 4 to 6 for three lines pasted at row 4.
  selectionModel()->select(QItemSelection(model_.index(first_row, left), model_.index(last, right)),
                           QItemSelectionModel::ClearAndSelect);
  emit Said("Pasted " + Rows(pasted.rows.size()) +
            (replaced == 0 ? QString(".")
                           : QString(", replacing %1 that held something (Ctrl+Z puts %2 back).")
                                 .arg(Rows(replaced), replaced == 1 ? "it" : "them")));
  return true;
}

void JobTableView::Paste() { PasteText(QApplication::clipboard()->text()); }

void JobTableView::InsertRow() {
  const QModelIndex at = currentIndex();
  std::vector<CellRow> rows = model_.Rows();
  const auto r = static_cast<std::size_t>(at.isValid() ? at.row() : 0);
  if (r >= rows.size()) return;  // the empty last row is there already
  // The new blank row survives the trimming in Change because the model's last typed row is not
  // blank and now comes after it.
  rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(r),
              CellRow(static_cast<std::size_t>(model_.Columns())));
  model_.Change(std::move(rows), "Insert a row");
  setCurrentIndex(model_.index(static_cast<int>(r), at.isValid() ? at.column() : 0));
}

void JobTableView::ClearCells() {
  QModelIndexList cells = selectionModel()->selectedIndexes();
  if (cells.isEmpty() && currentIndex().isValid()) cells << currentIndex();
  std::vector<CellRow> rows = model_.Rows();
  std::size_t cleared = 0;
  for (const QModelIndex& cell : cells) {
    const auto r = static_cast<std::size_t>(cell.row());
    const auto c = static_cast<std::size_t>(cell.column());
    // The empty last row has no entry to clear, and cells already empty are not counted, so the
    // step's name tells how many really changed and clearing nothing makes no step.
    if (r >= rows.size() || rows[r][c].empty()) continue;
    rows[r][c].clear();
    ++cleared;
  }
  if (cleared == 0) return;
  model_.Change(std::move(rows), cleared == 1 ? QStringLiteral("Clear a cell")
                                              : QString("Clear %1 cells").arg(cleared));
}

void JobTableView::DeleteRows() {
  const std::vector<int> doomed = SelectedRows();
  std::vector<CellRow> rows;
  // Refers to the model's live rows, which Change replaces; whatever is needed of the old ones,
  // such as the count removed, has to be taken before that call.
  const std::vector<CellRow>& old = model_.Rows();
  for (std::size_t r = 0; r < old.size(); ++r) {
    if (!std::binary_search(doomed.begin(), doomed.end(), static_cast<int>(r))) {
      rows.push_back(old[r]);
    }
  }
  // Nothing goes when the selection lies in the empty last row alone.
  if (rows.size() == old.size()) return;
  const QModelIndex at = currentIndex();
  const std::size_t removed = old.size() - rows.size();
  model_.Change(std::move(rows), "Delete " + Rows(removed));
  if (at.isValid() && !doomed.empty()) {
    // The cell that moved up into the topmost deleted place becomes current. With five filled
    // rows, deleting rows 3 and 4 leaves a row count of 4, so the current row is 3, the empty one.
    setCurrentIndex(model_.index(std::min(doomed.front(), model_.rowCount() - 1), at.column()));
  }
}

}  // namespace tresvane
