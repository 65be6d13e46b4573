/*
 * Keeps one table's rows of text and sends each edit through an undo command. setData builds a
 * changed copy of all the rows and hands it to Change, which pushes a RowsCommand; the push runs
 * redo at once, and redo calls SetRows, where rows_ is replaced and the views are told. Undo takes
 * the same road with the old rows. Faults are not stored: Problem works them out from the text and
 * the current method whenever data needs a mark, so a change of method needs nothing but Recheck.
 */
#include "ui/cutting_list/JobTableModel.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QLocale>
#include <QStyle>
#include <QUndoCommand>
#include <QUndoStack>

namespace tresvane {

namespace {

// Trims the end alone: a blank row between filled ones stays, so the rows below it keep their
// numbers.
void DropTrailingBlankRows(std::vector<CellRow>& rows) {
  while (!rows.empty() && IsBlankRow(rows.back())) rows.pop_back();
}

// Replaces the rows of a table; undone by putting the old ones back.
class RowsCommand : public QUndoCommand {
 public:
  // Both states are kept as whole tables, so one command serves typing, pasting, clearing and
  // deleting alike. The model is held by reference and has to outlive the command.
  RowsCommand(JobTableModel& model, int page, std::vector<CellRow> before,
              std::vector<CellRow> after, const QString& text)
      : QUndoCommand(text),
        model_(model),
        page_(page),
        before_(std::move(before)),
        after_(std::move(after)) {}
  void undo() override {
    // The page comes first: the model holds the rows of one page at a time, and SetRows would
    // otherwise put these rows over another page's.
    model_.ShowPageOf(page_);
    model_.SetRows(before_);
  }
  void redo() override {
    model_.ShowPageOf(page_);
    model_.SetRows(after_);
  }

 private:
  JobTableModel& model_;
  int page_;
  std::vector<CellRow> before_;
  std::vector<CellRow> after_;
};

}  // namespace

JobTableModel::JobTableModel(JobTable table, QUndoStack& undo, std::function<Method()> method,
                             QObject* parent)
    : QAbstractTableModel(parent), table_(table), undo_(undo), method_(std::move(method)) {
  // The user's own decimal separator in the cells; the job keeps a point whatever it is.
  if (QLocale().decimalPoint() == QStringLiteral(",")) decimal_point_ = ',';
}

QString JobTableModel::Problem(int row, int column) const {
  // The empty row shown after the last typed one is a valid index in the view but has no entry in
  // rows_, so it is answered here.
  if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
  const CellRow& cells = rows_[static_cast<std::size_t>(row)];
  if (IsBlankRow(cells)) return {};
  const JobColumn c = ColumnsOf(table_)[static_cast<std::size_t>(column)];
  return QString::fromStdString(
      CellProblem(table_, c, cells[static_cast<std::size_t>(column)], method_()));
}

void JobTableModel::Change(std::vector<CellRow> rows, const QString& step) {
  // Trimmed before comparing because rows_ itself is kept trimmed: rows that differ merely by
  // blank ones at the end count as unchanged and make no step.
  DropTrailingBlankRows(rows);
  if (rows == rows_) return;
  // The push applies the new rows before it returns, so callers may read the model's new state
  // straight after Change. Without page functions the key is 0 and showing it does nothing.
  undo_.push(new RowsCommand(*this, shown_ ? shown_() : 0, rows_, std::move(rows), step));
}

void JobTableModel::SetPages(std::function<int()> shown, std::function<void(int)> show) {
  shown_ = std::move(shown);
  show_ = std::move(show);
}

void JobTableModel::SetRows(std::vector<CellRow> rows) {
  DropTrailingBlankRows(rows);
  // Short rows are padded to full width, since data and Problem index a row by column without
  // checking its length.
  for (CellRow& row : rows) row.resize(static_cast<std::size_t>(Columns()));
  // Rows come and go at the end, so the view keeps its current cell and selection.
  const int before = rowCount();
  // Counts include the empty row. Going from 3 typed rows to 5, before is 4 and after is 6, so
  // view rows 4 and 5 are announced as inserted; going back announces the same two as removed.
  const int after = static_cast<int>(rows.size()) + 1;
  if (after > before) {
    beginInsertRows({}, before, after - 1);
    // Assigned between the begin and end calls because rowCount is derived from rows_ and must
    // change exactly there.
    rows_ = std::move(rows);
    endInsertRows();
  } else if (after < before) {
    beginRemoveRows({}, after, before - 1);
    rows_ = std::move(rows);
    endRemoveRows();
  } else {
    rows_ = std::move(rows);
  }
  // The rows were announced as coming or going at the end, though the edit may have shifted text
  // anywhere, so the whole table is redrawn. The row headers follow because the star moves with
  // the last row.
  emit dataChanged(index(0, 0), index(rowCount() - 1, Columns() - 1));
  emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
  emit RowsChanged();
}

void JobTableModel::Recheck() {
  if (rows_.empty()) return;
  emit dataChanged(index(0, 0), index(rowCount() - 1, Columns() - 1));
}

int JobTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size()) + 1;
}

int JobTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : Columns();
}

QVariant JobTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const auto r = static_cast<std::size_t>(index.row());
  const auto c = static_cast<std::size_t>(index.column());
  const bool typed = r < rows_.size();
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return typed ? QString::fromStdString(
                         ShownCell(ColumnsOf(table_)[c], rows_[r][c], decimal_point_))
                   : QString();
    case Qt::TextAlignmentRole:
      return c == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                    : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
      break;
  }
  // Text and alignment have returned by now, so they never pay for the check; a valid cell gives
  // the view nothing here and keeps its default look.
  const QString problem = Problem(index.row(), index.column());
  if (problem.isEmpty()) return {};
  switch (role) {
    case Qt::ToolTipRole:
    case Qt::StatusTipRole:
      return problem;
    case Qt::BackgroundRole:
      return FaultyCellColour();
    case Qt::ForegroundRole:
      return QColor(Qt::black);  // on the light mark in a dark palette too
    case Qt::DecorationRole:
      return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    default:
      return {};
  }
}

bool JobTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  std::vector<CellRow> rows = rows_;
  const auto r = static_cast<std::size_t>(index.row());
  // Typing into the empty row makes it real: with 3 rows, r is 3 and the copy grows to 4.
  if (r >= rows.size()) rows.resize(r + 1, CellRow(static_cast<std::size_t>(Columns())));
  const JobColumn column = ColumnsOf(table_)[static_cast<std::size_t>(index.column())];
  rows[r][static_cast<std::size_t>(index.column())] =
      CellOfTyped(column, value.toString().trimmed().toStdString(), decimal_point_);
  const QString step =
      QString("Edit %1 row %2, %3")
          .arg(TableTitle(table_))
          .arg(index.row() + 1)
          .arg(ColumnTitle(ColumnsOf(table_)[static_cast<std::size_t>(index.column())]));
  Change(std::move(rows), step);
  // Asked after Change, so it judges the new text. A faulty value is kept and marked rather than
  // rejected, which is why the result is true either way.
  if (const QString problem = Problem(index.row(), index.column()); !problem.isEmpty()) {
    emit CellRefused(step.mid(5) + ": " + problem);  // the step without its "Edit "
  }
  return true;
}

Qt::ItemFlags JobTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant JobTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) {
    return QString(ColumnTitle(ColumnsOf(table_)[static_cast<std::size_t>(section)]));
  }
  return section < static_cast<int>(rows_.size()) ? QString::number(section + 1)
                                                  : QStringLiteral("*");
}

}  // namespace tresvane
