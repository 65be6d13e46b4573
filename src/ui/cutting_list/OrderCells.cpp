#include "ui/cutting_list/OrderCells.h"

#include "model/Conversions.h"

namespace tresvane {

Order OrderOfCells(const Order& settings, const std::vector<MaterialCells>& materials) {
  Order order = settings;
  order.materials.clear();
  for (const MaterialCells& cells : materials) {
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
    const UnreadAmounts& numbers = m < unread.size() ? unread[m] : none;
    cells.push_back({first_key + static_cast<int>(m), order.materials[m].name,
                     order.materials[m].own, StockCells(job, numbers), PartCells(job, numbers)});
  }
  return cells;
}

std::vector<MaterialCellFault> OrderCellFaults(const Order& settings,
                                               const std::vector<MaterialCells>& materials) {
  std::vector<MaterialCellFault> faults;
  for (std::size_t m = 0; m < materials.size(); ++m) {
    const Method method = materials[m].own.method.value_or(settings.method);
    for (CellFault& fault : CellFaults(materials[m].stock, materials[m].parts, method)) {
      if (materials.size() > 1) fault.message = materials[m].name + ": " + fault.message;
      faults.push_back({m, std::move(fault)});
    }
  }
  return faults;
}

std::string UnusedMaterialName(const std::vector<MaterialCells>& materials) {
  for (std::size_t n = materials.size() + 1;; ++n) {
    std::string name = "Material " + std::to_string(n);
    if (!FindMaterialCells(materials, name)) return name;
  }
}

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

std::optional<std::size_t> FindMaterialCells(const std::vector<MaterialCells>& materials,
                                             const std::string& name) {
  for (std::size_t m = 0; m < materials.size(); ++m) {
    if (materials[m].name == name) return m;
  }
  return std::nullopt;
}

}  // namespace tresvane
