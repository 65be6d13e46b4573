/*
 * Puts a list of rack pieces before Qt's views, one row each, and lets them be sorted and
 * narrowed. The model keeps its own list, which SetPieces replaces whole; only an edited location
 * goes the other way, through setData to the rack. A cell answers with the text to show or, under
 * SortRole, with a value that compares properly. RackFilter lies over the model as a proxy, sorts
 * by that second value and reads the pieces themselves to decide which rows pass. Its row numbers
 * differ from the model's, so callers must map between the two.
 */
#include "ui/rack/RackTableModel.h"

#include <algorithm>
#include <utility>

namespace tresvane {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

QVariant DisplayOf(const RackPiece& piece, int column) {
  switch (column) {
    case RackTableModel::Id:
      return Q(PieceIdText(piece.serial));
    case RackTableModel::Material:
      return Q(piece.piece.material);
    case RackTableModel::Length:
      return Q(ShortText(piece.piece.length));
    case RackTableModel::Price:
      return Q(MoneyText(piece.piece.price));
    case RackTableModel::Location:
      return Q(piece.piece.location);
    case RackTableModel::Added:
      // "2027-01-04T19:54:09Z" reads as "2027-01-04 19:54" in a table.
      return Q(piece.added.substr(0, 16)).replace('T', ' ');
    case RackTableModel::From:
      return PieceFromText(piece);
    default:
      return {};
  }
}

// Numbers are compared as numbers, since as texts "1000" would come before "200". Other texts are
// case-folded, so "Oak" and "oak" sort together.
QVariant SortValueOf(const RackPiece& piece, int column) {
  switch (column) {
    case RackTableModel::Id:
      // The window also reads this value back as the piece's serial, so it must stay the plain
      // number.
      return qlonglong{piece.serial};
    case RackTableModel::Length:
      return qlonglong{piece.piece.length.hundredths()};
    case RackTableModel::Price:
      return qlonglong{piece.piece.price.hundredths()};
    case RackTableModel::Added:
      // The whole time stamp, so pieces added within one minute still sort by their seconds, which
      // the shown text leaves out.
      return Q(piece.added);
    default:
      return DisplayOf(piece, column).toString().toCaseFolded();
  }
}

}  // namespace

QString PieceFromText(const RackPiece& piece) {
  switch (piece.origin) {
    case PieceOrigin::Hand:
      return QStringLiteral("by hand");
    case PieceOrigin::Import:
      return QStringLiteral("imported");
    case PieceOrigin::Booking:
      // A booked piece is the one case whose text is put together from its job and, where there is
      // one, its booking.
      break;
  }
  QString text = QStringLiteral("job ") + Q(piece.job);
  if (piece.booking) text += QStringLiteral(" (%1)").arg(Q(BookingIdText(*piece.booking)));
  return text;
}

RackTableModel::RackTableModel(Rack* rack, QObject* parent)
    : QAbstractTableModel(parent), rack_(rack) {}

void RackTableModel::SetPieces(std::vector<RackPiece> pieces) {
  // A reset makes the views drop their indexes and their selection; a caller that wants to keep
  // the selection must save it first and restore it afterwards.
  beginResetModel();
  pieces_ = std::move(pieces);
  endResetModel();
}

int RackTableModel::RowOf(RackSerial serial) const {
  // The row found is the model's own, not the one a sorted or filtered view shows.
  const auto found = std::find_if(pieces_.begin(), pieces_.end(),
                                  [serial](const RackPiece& p) { return p.serial == serial; });
  return found == pieces_.end() ? -1 : static_cast<int>(found - pieces_.begin());
}

int RackTableModel::rowCount(const QModelIndex& parent) const {
  // A table's cells have no children, so Qt expects 0 for a valid parent.
  return parent.isValid() ? 0 : static_cast<int>(pieces_.size());
}

int RackTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant RackTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const RackPiece& piece = pieces_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
    // The editor opens with the same text the cell shows.
    case Qt::EditRole:
      return DisplayOf(piece, index.column());
    case SortRole:
      return SortValueOf(piece, index.column());
    case Qt::TextAlignmentRole:
      if (index.column() == Length || index.column() == Price)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    default:
      return {};
  }
}

QVariant RackTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  // Indexed by Column, so the names must stand in the order of that enum.
  static const char* const names[ColumnCount] = {"Id",       "Material",    "Length", "Price",
                                                 "Location", "Added (UTC)", "From"};
  return section >= 0 && section < ColumnCount ? QString(names[section]) : QVariant();
}

Qt::ItemFlags RackTableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (index.column() == Location) flags |= Qt::ItemIsEditable;
  return flags;
}

bool RackTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // An invalid index has column -1 and so is turned away by the column test.
  if (!rack_ || role != Qt::EditRole || index.column() != Location || index.row() >= rowCount())
    return false;
  RackPiece& piece = pieces_[static_cast<std::size_t>(index.row())];
  const std::string location = value.toString().trimmed().toStdString();
  // An unchanged text, blanks at its ends aside, writes nothing and signals nothing.
  if (location == piece.piece.location) return false;
  // The rack is written first and the row changed only when that succeeded, so a refused edit
  // leaves the old location in the table.
  const auto located = rack_->Locate(piece.serial, location);
  if (!located.ok()) {
    emit Failed(Q(located.message));
    return false;
  }
  // The row takes the piece as the rack returned it, not just the typed text.
  piece = located.value;
  emit dataChanged(index, index);
  return true;
}

RackFilter::RackFilter(QObject* parent) : QSortFilterProxyModel(parent) {
  // Without this the proxy would sort by the texts shown.
  setSortRole(RackTableModel::SortRole);
}

void RackFilter::SetMaterial(const QString& material) {
  material_ = material;
  // Runs filterAcceptsRow over the rows again; without it the view would keep the old choice.
  invalidateFilter();
}

void RackFilter::SetLengths(std::optional<Length> from, std::optional<Length> to) {
  from_ = from;
  to_ = to;
  invalidateFilter();
}

bool RackFilter::filterAcceptsRow(int row, const QModelIndex& parent) const {
  const auto* model = qobject_cast<const RackTableModel*>(sourceModel());
  if (!model || parent.isValid()) return true;
  // The row is the source model's, so it indexes Pieces() directly.
  const NewPiece& piece = model->Pieces()[static_cast<std::size_t>(row)].piece;
  if (!material_.isEmpty() && Q(piece.material) != material_) return false;
  // Both bounds are included: from 100 to 200 keeps lengths of 100 and 200 and drops 200.01.
  if (from_ && piece.length < *from_) return false;
  if (to_ && *to_ < piece.length) return false;
  return true;
}

}  // namespace tresvane
