#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>

namespace tresvane {

// Stops the program: a row outside its table is a programming error, and going on would read or
// write memory that belongs to something else.
[[noreturn]] inline void RowOutsideTable(int row, int count) {
  std::fprintf(stderr, "tresvane: row %d of a table of %d rows\n", row, count);
  std::abort();
}

// A fixed table whose rows are numbered from 1, as the program's tables are.
// A row outside 1..Count stops the program at once, in every build: the tables are of 4 to 6 rows,
// and the check costs a comparison.
template <typename Row, int Count>
class RowTable {
 public:
  Row& operator()(int row) { return rows_[Index(row)]; }
  const Row& operator()(int row) const { return rows_[Index(row)]; }
  static constexpr int size() { return Count; }

  auto begin() { return rows_.begin(); }
  auto end() { return rows_.end(); }
  auto begin() const { return rows_.begin(); }
  auto end() const { return rows_.end(); }

  friend bool operator==(const RowTable&, const RowTable&) = default;

 private:
  static std::size_t Index(int row) {
    if (row < 1 || row > Count) [[unlikely]] {
      RowOutsideTable(row, Count);
    }
    return static_cast<std::size_t>(row - 1);
  }

  std::array<Row, Count> rows_{};
};

}  // namespace tresvane
