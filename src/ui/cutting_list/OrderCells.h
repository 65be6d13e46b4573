#pragma once

// The materials of the cutting list window as the user typed them: each material's name, its own
// settings and the texts of its Stock and Parts tables. What order they make, what keeps it from
// being solved, material by material, and the names a new material may take.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/Order.h"
#include "model/UnreadAmounts.h"
#include "ui/cutting_list/JobCells.h"

namespace tresvane {

struct MaterialCells {
  int key = 0;  // the material's own for as long as the window lives, whatever its place or name
  std::string name;
  MaterialSettings own;
  std::vector<CellRow> stock;
  std::vector<CellRow> parts;
  friend bool operator==(const MaterialCells&, const MaterialCells&) = default;
};

// The order of the settings (its materials ignored) and the materials' tables; only meaningful
// when OrderCellFaults is empty.
Order OrderOfCells(const Order& settings, const std::vector<MaterialCells>& materials);

// The materials of an order as the tables show them, keyed from `first_key` on; `unread` by the
// materials' index, as the readers hand it. A row's number that was no amount is in its cell as
// the file gave it, to be mended; a setting of the material's own as its box takes any number, to
// two decimals and within the box's range (OwnSettingHigh).
std::vector<MaterialCells> CellsOfOrder(const Order& order,
                                        const std::vector<UnreadAmounts>& unread, int first_key);

// The highest a setting's box takes: the saw cut's, or a trim's and the minimum remnant's.
inline constexpr double SawCutHigh = 999.99;
inline constexpr double LengthSettingHigh = 99999.99;

// The job's own settings of the unread numbers: each setting's of the first material that takes
// the job's (the readers hand a job's setting to every material that takes it).
UnreadAmounts JobSettingsUnread(const Order& order, const std::vector<UnreadAmounts>& unread);

// A cell fault of one material, by its index.
struct MaterialCellFault {
  std::size_t material = 0;
  CellFault fault;
};

// Every cell fault of every material, in the materials' order, each under the method the
// material is solved by; the message led by the material's name when there are several.
std::vector<MaterialCellFault> OrderCellFaults(const Order& settings,
                                               const std::vector<MaterialCells>& materials);

// "Material 4" for a fourth: "Material" and the first number from the count of materials plus one
// on that no material is named by.
std::string UnusedMaterialName(const std::vector<MaterialCells>& materials);

// Why the material at `index` may not be named so (trimmed): empty when it may. A material of
// several needs a name, and one no other material has.
std::string WhyNotMaterialName(const std::vector<MaterialCells>& materials, std::size_t index,
                               const std::string& name);

// The material of that name, or none.
std::optional<std::size_t> FindMaterialCells(const std::vector<MaterialCells>& materials,
                                             const std::string& name);

}  // namespace tresvane
