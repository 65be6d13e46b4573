#pragma once

// The rack window's dialogs: a piece to add (material, length, count, price, location), and the
// history of the rack with the undo of a booking.

#include <QDialog>
#include <optional>
#include <vector>

#include "model/Rack.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;
class QPushButton;

namespace tresvane {

// A length or a price as typed: a number with a decimal point (or the locale's decimal comma) and
// at most two decimals, never negative; none for any other text.
template <typename Unit>
std::optional<Amount<Unit>> AmountOfTyped(const QString& text);

class RackAddDialog : public QDialog {
  Q_OBJECT

 public:
  // Offers the rack's materials to choose from; any other may be typed.
  RackAddDialog(const QStringList& materials, QWidget* parent);

  // The pieces as entered; the dialog says what is wrong and stays open while they are not.
  std::optional<RackRow> Row() const;
  void accept() override;

 private:
  QComboBox* material_ = nullptr;
  QLineEdit* length_ = nullptr;
  QSpinBox* count_ = nullptr;
  QLineEdit* price_ = nullptr;
  QLineEdit* location_ = nullptr;
  QLabel* problem_ = nullptr;
};

class RackHistoryDialog : public QDialog {
  Q_OBJECT

 public:
  explicit RackHistoryDialog(QWidget* parent);

  // The newest change first.
  void Show(const std::vector<JournalEntry>& entries);
  QTableWidget* Table() const { return table_; }
  QPushButton* UndoButton() const { return undo_; }

 signals:
  void UndoAsked(RackSerial booking);

 private:
  void UndoSelected();

  QTableWidget* table_ = nullptr;
  QPushButton* undo_ = nullptr;
  std::vector<std::optional<RackSerial>> bookings_;  // of each row
};

}  // namespace tresvane
