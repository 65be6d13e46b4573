/*
 * Converts between an order of materials and the single jobs that are solved, and answers
 * questions about an order's form. A material's empty setting falls back to the order's at the
 * moment of asking, so nothing is copied into the material and a later change to the order still
 * reaches it.
 */
#include "model/Order.h"

#include <algorithm>

namespace tresvane {

Job JobOfMaterial(const Order& order, std::size_t material) {
  const Material& m = order.materials.at(material);
  Job job;
  job.name = m.name.empty() ? order.name : m.name;
  // An own value counts even when it is zero: a saw cut of 0 set here overrides the order's 4. The
  // trim is taken as a whole, both ends together.
  job.method = m.own.method.value_or(order.method);
  job.saw_cut = m.own.saw_cut.value_or(order.saw_cut);
  job.trim = m.own.trim.value_or(order.trim);
  job.min_offcut = m.own.min_offcut.value_or(order.min_offcut);
  job.time_limit = order.time_limit;
  job.stock = m.stock;
  job.parts = m.parts;
  return job;
}

Order OrderOfJob(const Job& job) {
  Order order;
  order.name = job.name;
  order.method = job.method;
  order.saw_cut = job.saw_cut;
  order.trim = job.trim;
  order.min_offcut = job.min_offcut;
  order.time_limit = job.time_limit;
  order.materials.push_back({"", {}, job.stock, job.parts});
  return order;
}

// An own setting equal to the order's still makes the order not plain, since it is set.
bool IsPlainJob(const Order& order) {
  return order.materials.size() == 1 && order.materials[0].name.empty() &&
         order.materials[0].own == MaterialSettings{};
}

// An order read as version 2 stays so even when cut down to one plain material; one of version 1
// moves to 2 once it gains a second.
int WrittenVersion(const Order& order) {
  return order.version == PlainJobVersion && IsPlainJob(order) ? PlainJobVersion
                                                               : MaterialsJobVersion;
}

// Gives the first match, which the check for duplicate names relies on.
std::optional<std::size_t> FindMaterial(const Order& order, std::string_view name) {
  const auto it = std::find_if(order.materials.begin(), order.materials.end(),
                               [name](const Material& m) { return m.name == name; });
  if (it == order.materials.end()) return std::nullopt;
  return static_cast<std::size_t>(it - order.materials.begin());
}

Method MethodOf(const Order& order, std::size_t material) {
  return order.materials.at(material).own.method.value_or(order.method);
}

bool OneMethod(const Order& order) {
  for (std::size_t i = 0; i < order.materials.size(); ++i) {
    if (MethodOf(order, i) != order.method) return false;
  }
  return true;
}

}  // namespace tresvane
