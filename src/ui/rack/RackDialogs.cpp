/*
 * Turns typed text into lengths and prices and builds two dialogs: one gathers pieces to add, the
 * other lists the rack's journal. The add dialog stores no parsed values: accept() and Row() both
 * read the boxes afresh, so Row() asked on acceptance gives what was just checked. The history
 * dialog touches no rack itself. Show fills its table and bookings_ side by side, tied by the row
 * number, and UndoSelected hands the selected row's booking out through the UndoAsked signal.
 */
#include "ui/rack/RackDialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <string_view>

namespace tresvane {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

template <typename Unit>
std::optional<Amount<Unit>> AmountOfTyped(const QString& text) {
  // With a decimal comma in the locale, "12,5" becomes "12.5", which is 1250 hundredths.
  QString local = text.trimmed();
  // A point always, and the locale's decimal comma too, as the cutting list's cells take it.
  if (QLocale().decimalPoint() == QLatin1String(",")) local.replace(',', '.');
  const std::string typed = local.toStdString();
  // An empty box gives none, just as bad text does, so a caller that lets a box stay empty must
  // test for that first, as Row() does for the price.
  if (typed.empty()) return std::nullopt;
  const AmountReading read = ReadHundredths(std::string_view(typed));
  // Zero passes here; a caller that needs more than zero tests for it itself.
  if (read.fault != AmountFault::None || read.hundredths < 0) return std::nullopt;
  return Amount<Unit>::FromHundredths(read.hundredths);
}
// The template's body is in this file alone, so other files can link only to the units
// instantiated here; a new unit needs a line of its own.
template std::optional<Length> AmountOfTyped<LengthUnit>(const QString&);
template std::optional<Money> AmountOfTyped<MoneyUnit>(const QString&);

RackAddDialog::RackAddDialog(const QStringList& materials, QWidget* parent) : QDialog(parent) {
  setObjectName("RackAddDialog");
  setWindowTitle("Add to the rack");
  material_ = new QComboBox(this);
  material_->setObjectName("Material");
  material_->setEditable(true);
  material_->addItems(materials);
  // The first material is preselected, so the caller decides the default by the order of the list.
  // An empty list leaves the box blank, since front() needs an element.
  material_->setCurrentText(materials.isEmpty() ? QString() : materials.front());
  length_ = new QLineEdit(this);
  length_->setObjectName("Length");
  count_ = new QSpinBox(this);
  count_->setObjectName("Count");
  // The box cannot go below 1, so Row() has no count to check.
  count_->setRange(1, 999);
  price_ = new QLineEdit(this);
  price_->setObjectName("Price");
  price_->setPlaceholderText("0.00");
  location_ = new QLineEdit(this);
  location_->setObjectName("Location");
  problem_ = new QLabel(this);
  problem_->setObjectName("Problem");
  problem_->setStyleSheet("color: #b00000");

  auto* form = new QFormLayout;
  form->addRow("&Material:", material_);
  form->addRow("&Length:", length_);
  form->addRow("&Count:", count_);
  form->addRow("&Price each:", price_);
  form->addRow("L&ocation:", location_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText("&Add");
  // This goes to the dialog's own accept(), which checks the boxes before it lets the dialog
  // close.
  connect(buttons, &QDialogButtonBox::accepted, this, &RackAddDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &RackAddDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(problem_);
  layout->addWidget(buttons);
  length_->setFocus();
}

std::optional<RackRow> RackAddDialog::Row() const {
  const std::string material = material_->currentText().trimmed().toStdString();
  const auto length = AmountOfTyped<LengthUnit>(length_->text());
  // An empty price box means a price of zero; text that is no amount still gives none, and with it
  // no row.
  const auto price = price_->text().trimmed().isEmpty() ? std::optional<Money>(Money{})
                                                        : AmountOfTyped<MoneyUnit>(price_->text());
  // The length must be above zero: "0.00" is refused, "0.01" passes.
  if (material.empty() || !length || !(Length{} < *length) || !price) return std::nullopt;
  return RackRow{{material, *length, *price, location_->text().trimmed().toStdString()},
                 count_->value()};
}

// The boxes are checked one at a time, so that the message and the focus go to the first wrong
// one. By the last test the material and the length are known to be good, so a missing Row() can
// only mean the price.
void RackAddDialog::accept() {
  if (material_->currentText().trimmed().isEmpty()) {
    problem_->setText("Name the material.");
    material_->setFocus();
  } else if (const auto length = AmountOfTyped<LengthUnit>(length_->text());
             !length || !(Length{} < *length)) {
    problem_->setText("The length must be a number above 0, with two decimals at most.");
    length_->setFocus();
  } else if (!Row()) {
    problem_->setText("The price must be a number, 0 or more, with two decimals at most.");
    price_->setFocus();
  } else {
    // Reached only when Row() has a value, which whoever handles the accepted signal counts on.
    QDialog::accept();
  }
}

RackHistoryDialog::RackHistoryDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("RackHistoryDialog");
  setWindowTitle("Rack history");
  table_ = new QTableWidget(0, 5, this);
  table_->setObjectName("History");
  table_->setHorizontalHeaderLabels(
      {"When (UTC)", "Change", "Piece", "Booking", "Reason or location"});
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  undo_ = new QPushButton("&Undo this booking", this);
  undo_->setObjectName("UndoBooking");
  undo_->setEnabled(false);
  auto* close = new QPushButton("&Close", this);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  connect(undo_, &QPushButton::clicked, this, &RackHistoryDialog::UndoSelected);
  // The current row is -1 when there is none, and while Show adds a row the table is one longer
  // than bookings_, so both bounds are tested before the index is used.
  connect(table_, &QTableWidget::itemSelectionChanged, this, [this] {
    const int row = table_->currentRow();
    undo_->setEnabled(row >= 0 && row < static_cast<int>(bookings_.size()) &&
                      bookings_[static_cast<std::size_t>(row)].has_value());
  });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(undo_);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  layout->addLayout(buttons);
  resize(720, 420);
}

void RackHistoryDialog::Show(const std::vector<JournalEntry>& entries) {
  // The table and bookings_ are emptied together, because row n of the one belongs to entry n of
  // the other.
  table_->setRowCount(0);
  bookings_.clear();
  // Walked from the back, so the last journal entry lands in row 0.
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    const int row = table_->rowCount();
    table_->insertRow(row);
    // The first 19 characters are the date and the time to the second: "2027-01-04T19:54:09Z"
    // shows as "2027-01-04 19:54:09".
    const QStringList cells = {Q(entry->at.substr(0, 19)).replace('T', ' '),
                               RackActionText(entry->action), Q(PieceIdText(entry->piece)),
                               entry->booking ? Q(BookingIdText(*entry->booking)) : "",
                               Q(entry->reason)};
    for (int column = 0; column < cells.size(); ++column)
      table_->setItem(row, column, new QTableWidgetItem(cells[column]));
    // Only the entry that made a booking can be undone. Another entry that names a booking still
    // shows its id, but stores none here and leaves the button disabled.
    const bool booked = entry->action == RackAction::Book && entry->booking;
    bookings_.push_back(booked ? entry->booking : std::nullopt);
  }
  table_->resizeColumnsToContents();
  undo_->setEnabled(false);
}

void RackHistoryDialog::UndoSelected() {
  const int row = table_->currentRow();
  if (row < 0 || row >= static_cast<int>(bookings_.size())) return;
  // The booking is copied out of bookings_ because the handler may call Show, which clears the
  // list, before the emit returns.
  if (const auto booking = bookings_[static_cast<std::size_t>(row)]) emit UndoAsked(*booking);
}

}  // namespace tresvane
