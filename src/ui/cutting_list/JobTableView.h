#pragma once

// A table of the cutting list window as a spreadsheet is used: typing in a cell edits it, Tab
// and Shift+Tab move along the row and on to the next, Enter goes down to the next row (to the
// column where the run of Tabs began), Delete clears the selected cells, Insert or Ctrl+plus adds a
// row above the current one, Ctrl+minus removes the rows of the selected cells, Ctrl+C copies the
// selected cells and Ctrl+V pastes lines from a spreadsheet at the current cell (lines whose titles
// name a Material column go to the window, which spreads them over its materials). Each is one
// step to undo.

#include <QTableView>

#include "ui/cutting_list/JobPaste.h"

namespace tresvane {

class JobTableModel;

class JobTableView : public QTableView {
  Q_OBJECT

 public:
  JobTableView(JobTableModel& model, QWidget* parent);

  JobTableModel& Model() const { return model_; }
  // Ends an edit still open in a cell, keeping what was typed: before Solve, Save or Close.
  void CommitEdit();
  void CopyCells();
  // False, with the reason said, when the clipboard's lines were refused.
  bool PasteText(const QString& text);
  void Paste();
  void InsertRow();
  void DeleteRows();
  void ClearCells();

 signals:
  void Said(const QString& message);  // for the status bar
  void MaterialRowsPasted(const PastedRows& pasted);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  void MoveDown();
  std::vector<int> SelectedRows() const;

  JobTableModel& model_;
  int tab_start_column_ = -1;  // where the current run of Tabs began
  bool tabbing_ = false;
};

}  // namespace tresvane
