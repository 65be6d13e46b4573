#pragma once

// One table of the cutting list window (Stock or Parts) as a Qt model: it owns the rows as typed
// (numbers with a point; shown and typed with the decimal separator of the user's locale),
// shows one empty row after the last for typing a new one, and marks each cell that is not valid
// with a colour, an icon and its message as the tooltip. Every change goes through the undo
// stack, as one step however many cells it touches.

#include <QAbstractTableModel>
#include <QColor>
#include <functional>
#include <vector>

#include "ui/FaultyMark.h"
#include "ui/cutting_list/JobCells.h"

class QUndoStack;

namespace tresvane {

class JobTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // `method` tells the model the job's method when it checks a price.
  JobTableModel(JobTable table, QUndoStack& undo, std::function<Method()> method,
                QObject* parent = nullptr);

  JobTable Table() const { return table_; }
  const std::vector<CellRow>& Rows() const { return rows_; }
  int Columns() const { return static_cast<int>(ColumnsOf(table_).size()); }
  // What is wrong with a cell; empty when it is valid or its row is blank.
  QString Problem(int row, int column) const;

  // The rows replaced as one undoable step named `step` ("Paste 30 rows"); trailing blank rows
  // are dropped. Nothing is pushed when the rows stay the same.
  void Change(std::vector<CellRow> rows, const QString& step);
  // Sets the rows without the undo stack (a job opened, an undo step applied).
  void SetRows(std::vector<CellRow> rows);
  // The method changed: price cells are checked again.
  void Recheck();
  // The window shows the rows of one material at a time: a step keeps the material shown when it
  // was made (`shown`) and shows it again (`show`) before it is undone or redone.
  void SetPages(std::function<int()> shown, std::function<void(int)> show);
  void ShowPageOf(int key) const {
    if (show_) show_(key);
  }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 signals:
  void RowsChanged();
  // A cell was typed that is not valid: "Parts row 2, Length: …", for the status bar.
  void CellRefused(const QString& message);

 private:
  JobTable table_;
  QUndoStack& undo_;
  std::function<Method()> method_;
  std::function<int()> shown_;
  std::function<void(int)> show_;
  std::vector<CellRow> rows_;
  char decimal_point_ = '.';
};

}  // namespace tresvane
