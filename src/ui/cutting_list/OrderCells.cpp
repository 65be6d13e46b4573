/*
 * Converts an order to the text cells of its materials and back, and checks cells and material
 * names. Numbers that were no valid amount travel beside the order, one list per material. Those
 * of a material's own settings are fitted to their range in CellsOfOrder, while those of settings
 * the material does not make itself are collected by JobSettingsUnread, with SetsOwn drawing the
 * line between the two.
 */
#include "ui/cutting_list/OrderCells.h"

#include <algorithm>

#include "model/Conversions.h"

namespace tresvane {

namespace {

// A place added here also needs a case in SetsOwn and an assignment in OwnAsBoxesTakeThem; without
// the case its number would count as the job's.
constexpr AmountPlace SettingPlaces[] = {AmountPlace::SawCut, AmountPlace::TrimStart,
                                         AmountPlace::TrimEnd, AmountPlace::MinOffcut};

bool SetsOwn(const MaterialSettings& own, AmountPlace place) {
  switch (place) {
    case AmountPlace::SawCut:
      return own.saw_cut.has_value();
    // Both trims live in one optional, so a material that sets either has both as its own.
    case AmountPlace::TrimStart:
    case AmountPlace::TrimEnd:
      return own.trim.has_value();
    case AmountPlace::MinOffcut:
      return own.min_offcut.has_value();
    default:
      return false;
  }
}

Length AsBoxTakesIt(double number, AmountPlace place) {
  // The saw cut has an upper limit of its own. Numbers outside the range move to its nearer end,
  // so -3 becomes 0.
  const double high = place == AmountPlace::SawCut ? SawCutHigh : LengthSettingHigh;
  return NearestLength(std::clamp(number, 0.0, high));
}

// A setting of the material's own that was no amount, as its box takes it.
MaterialSettings OwnAsBoxesTakeThem(MaterialSettings own, const UnreadAmounts& unread) {
  for (const AmountPlace place : SettingPlaces) {
    const UnreadAmount* number = FindUnread(unread, place);
    // The second test also guards the writes below: the trim is reached through its optional,
    // which must hold a value.
    if (number == nullptr || !SetsOwn(own, place)) continue;
    const Length length = AsBoxTakesIt(number->number, place);
    if (place == AmountPlace::SawCut) own.saw_cut = length;
    if (place == AmountPlace::TrimStart) own.trim->start = length;
    if (place == AmountPlace::TrimEnd) own.trim->end = length;
    if (place == AmountPlace::MinOffcut) own.min_offcut = length;
  }
  return own;
}

}  // namespace

Order OrderOfCells(const Order& settings, const std::vector<MaterialCells>& materials) {
  Order order = settings;
  // All other settings are kept as given; the materials are rebuilt from the cells alone.
  order.materials.clear();
  for (const MaterialCells& cells : materials) {
    // An empty job will do, as just the stock and parts read from the cells are taken from the
    // result.
    const Job rows = JobOfCells(Job{}, cells.stock, cells.parts);
    order.materials.push_back({cells.name, cells.own, rows.stock, rows.parts});
  }
  return order;
}

std::vector<MaterialCells> CellsOfOrder(const Order& order,
                                        const std::vector<UnreadAmounts>& unread, int first_key) {
  std::vector<MaterialCells> cells;
  for (std::size_t m = 0; m < order.materials.size(); ++m) {
    const Job job = JobOfMaterial(order, m);
    const UnreadAmounts none;
    // The list may be shorter than the materials; those beyond its end have no unread numbers.
    const UnreadAmounts& numbers = m < unread.size() ? unread[m] : none;
    // Keys run on from first_key: with 5 and three materials they are 5, 6 and 7.
    cells.push_back({first_key + static_cast<int>(m), order.materials[m].name,
                     OwnAsBoxesTakeThem(order.materials[m].own, numbers), StockCells(job, numbers),
                     PartCells(job, numbers)});
  }
  return cells;
}

UnreadAmounts JobSettingsUnread(const Order& order, const std::vector<UnreadAmounts>& unread) {
  UnreadAmounts job;
  for (const AmountPlace place : SettingPlaces) {
    for (std::size_t m = 0; m < order.materials.size() && m < unread.size(); ++m) {
      const UnreadAmount* number = FindUnread(unread[m], place);
      // The first material without a setting of its own supplies the place's number, and the break
      // keeps it to one. If material 0 sets its own saw cut and 1 and 2 do not, the number comes
      // from 1 if it has one, else from 2.
      if (number != nullptr && !SetsOwn(order.materials[m].own, place)) {
        job.push_back(*number);
        break;
      }
    }
  }
  return job;
}

std::vector<MaterialCellFault> OrderCellFaults(const Order& settings,
                                               const std::vector<MaterialCells>& materials) {
  std::vector<MaterialCellFault> faults;
  for (std::size_t m = 0; m < materials.size(); ++m) {
    // A material's own method goes before the order's, so the same cells may be judged differently
    // in two materials.
    const Method method = materials[m].own.method.value_or(settings.method);
    for (CellFault& fault : CellFaults(materials[m].stock, materials[m].parts, method)) {
      if (materials.size() > 1) fault.message = materials[m].name + ": " + fault.message;
      faults.push_back({m, std::move(fault)});
    }
  }
  return faults;
}

std::string UnusedMaterialName(const std::vector<MaterialCells>& materials) {
  // Counting starts past the number of materials and skips names in use: with "Material 1" and
  // "Material 3" it tries 3, then returns "Material 4".
  for (std::size_t n = materials.size() + 1;; ++n) {
    std::string name = "Material " + std::to_string(n);
    if (!FindMaterialCells(materials, name)) return name;
  }
}

// An empty result means the name may be used. A lone material may go without a name, and the
// material at `index` may keep the one it has.
std::string WhyNotMaterialName(const std::vector<MaterialCells>& materials, std::size_t index,
                               const std::string& name) {
  const std::string trimmed(Trimmed(name, " \t"));
  if (trimmed.empty()) {
    return materials.size() > 1 ? "a material of several needs a name" : "";
  }
  const std::optional<std::size_t> same = FindMaterialCells(materials, trimmed);
  if (same && *same != index) return "another material is named \"" + trimmed + "\"";
  return "";
}

// Names must match exactly, case and spaces included; the first match wins.
std::optional<std::size_t> FindMaterialCells(const std::vector<MaterialCells>& materials,
                                             const std::string& name) {
  for (std::size_t m = 0; m < materials.size(); ++m) {
    if (materials[m].name == name) return m;
  }
  return std::nullopt;
}

}  // namespace tresvane
