#pragma once

#include <array>
#include <cassert>

namespace tresvane {

// A fixed table whose rows are numbered from 1, as the design numbers them.
// A row outside 1..Count is a programming error and stops a debug build at once.
template <typename Row, int Count>
class RowTable {
 public:
  Row& operator()(int row) {
    assert(row >= 1 && row <= Count);
    return rows_[static_cast<std::size_t>(row - 1)];
  }
  const Row& operator()(int row) const {
    assert(row >= 1 && row <= Count);
    return rows_[static_cast<std::size_t>(row - 1)];
  }
  static constexpr int size() { return Count; }

  auto begin() { return rows_.begin(); }
  auto end() { return rows_.end(); }
  auto begin() const { return rows_.begin(); }
  auto end() const { return rows_.end(); }

  friend bool operator==(const RowTable&, const RowTable&) = default;

 private:
  std::array<Row, Count> rows_{};
};

}  // namespace tresvane
