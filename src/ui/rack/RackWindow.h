#pragma once

// The rack window: the pieces on hand as a table, narrowed by material and length and sorted by any
// column, with the totals of each material beneath. Pieces are added, removed with a reason,
// moved by editing their location in place, imported and exported as sheets; the history undoes a
// booking. A find box takes an id as a scanner types it and selects that piece. The window reads
// the rack again whenever another window or program has changed it. One window per rack.

#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/Rack.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class QTableWidget;
class QTimer;

namespace tresvane {

class RackFilter;
class RackHistoryDialog;
class RackTableModel;

class RackWindow : public QMainWindow {
  Q_OBJECT

 public:
  // The window of the rack at the location (a file or a database; empty: the chosen rack, from
  // TRESVANE_RACK or the default file), shown and raised; the one already open for that rack
  // when there is one.
  static RackWindow* Open(const std::string& location = {});

  RackWindow(std::string location, std::unique_ptr<Rack> rack, const std::string& problem);
  ~RackWindow() override;

  // Reads the rack again when it changed since the window last read it; the timer calls it.
  void Poll();
  // Selects the piece of the id as typed (any case, spaces around it ignored); false, with a
  // message, when the id is no piece on the rack.
  bool FindPiece(const QString& typed);
  bool ImportFrom(const QString& file);
  bool ExportTo(const QString& file);
  // Takes the selected pieces off the rack for the reason.
  bool RemoveSelected(const QString& reason);
  bool UndoBooking(RackSerial booking);
  // Puts so many like pieces on the rack, added by hand.
  bool Add(const RackRow& row);

  // The last message the window gave (a refusal, what was done), as its status line shows it.
  QString Message() const { return message_; }
  QTableView* Table() const { return table_; }
  RackFilter* Filter() const { return filter_; }
  QTableWidget* Totals() const { return totals_; }
  RackHistoryDialog* History() const;

 private:
  void BuildControls();
  void BuildMenus();
  void Reload();
  void ShowTotals();
  void ShowMaterials();
  void ApplyFilter();
  void Say(const QString& message);
  void AskAndAdd();
  void AskAndRemove();
  void AskAndImport();
  void AskAndExport();
  void ShowHistory();
  void FindTyped();
  std::vector<RackSerial> SelectedPieces() const;
  bool Remove(const std::vector<RackSerial>& serials, const QString& reason);

  std::string location_;
  std::unique_ptr<Rack> rack_;
  RackSerial seen_change_ = -1;
  RackTableModel* model_ = nullptr;
  RackFilter* filter_ = nullptr;
  QTableView* table_ = nullptr;
  QTableWidget* totals_ = nullptr;
  QLineEdit* find_ = nullptr;
  QComboBox* material_ = nullptr;
  QLineEdit* from_ = nullptr;
  QLineEdit* to_ = nullptr;
  QLabel* problem_ = nullptr;
  QTimer* poll_ = nullptr;
  QPointer<RackHistoryDialog> history_;
  QString message_;
};

}  // namespace tresvane
