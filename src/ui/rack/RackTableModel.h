#pragma once

// The pieces on the rack as a table for Qt's views: id, material, length, price, location, when
// added and where from. The location is edited in place and written to the rack at once; the rest
// is read-only. RackFilter narrows the table to a material and a range of lengths and sorts it by
// the values (lengths as numbers, ids by serial), not by their texts.

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <optional>
#include <vector>

#include "model/Rack.h"

namespace tresvane {

class RackTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { Id, Material, Length, Price, Location, Added, From, ColumnCount };
  // The role whose values the filter sorts and compares by.
  static constexpr int SortRole = Qt::UserRole;

  explicit RackTableModel(Rack* rack, QObject* parent = nullptr);

  void SetPieces(std::vector<RackPiece> pieces);
  const std::vector<RackPiece>& Pieces() const { return pieces_; }
  // The row of the piece, or -1 when it is not in the table.
  int RowOf(RackSerial serial) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 signals:
  // The rack refused or could not take a change made in the table.
  void Failed(const QString& message);

 private:
  Rack* rack_;  // none when the rack could not be opened
  std::vector<RackPiece> pieces_;
};

// Where a piece came from, as the table says it: "by hand", "imported", "job J (B000004)".
QString PieceFromText(const RackPiece& piece);

class RackFilter : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit RackFilter(QObject* parent = nullptr);

  // Every material when empty; lengths from and to, each bound included, none when not given.
  void SetMaterial(const QString& material);
  void SetLengths(std::optional<Length> from, std::optional<Length> to);

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

 private:
  QString material_;
  std::optional<Length> from_;
  std::optional<Length> to_;
};

}  // namespace tresvane
