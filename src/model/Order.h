#pragma once

// An order of one or more materials, each cut from its own stock: a window order's frame, sash,
// glazing bead and steel reinforcement are planned, bought and cut as one. A material takes the
// order's method, saw cut, trims and minimum remnant unless it sets its own, and is solved on its
// own as the Job that JobOfMaterial makes of it; one order's plan is a plan per material
// (model/OrderPlan.h).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Job.h"
#include "model/Method.h"
#include "model/Units.h"

namespace tresvane {

// The settings a material sets for itself; each left empty takes the order's.
struct MaterialSettings {
  std::optional<Method> method;
  std::optional<Length> saw_cut;
  std::optional<Trim> trim;
  std::optional<Length> min_offcut;
  friend bool operator==(const MaterialSettings&, const MaterialSettings&) = default;
};

struct Material {
  std::string name;  // unique within the order; empty only for the one material of a plain job
  MaterialSettings own;
  std::vector<StockRow> stock;
  std::vector<PartRow> parts;
  friend bool operator==(const Material&, const Material&) = default;
};

// The job file's version a plain job of one material is kept in, and the one of materials.
inline constexpr int PlainJobVersion = 1;
inline constexpr int MaterialsJobVersion = 2;

struct Order {
  std::string name;
  Method method = Method::A;
  Length saw_cut;
  Trim trim;
  Length min_offcut;
  std::optional<double> time_limit;  // seconds, for each material's search; none: the default
  std::vector<Material> materials;
  // The version of the job file the order was read from; a new order has the plain job's. A file
  // is written back in its version while the order still fits it (WrittenVersion).
  int version = PlainJobVersion;
  friend bool operator==(const Order&, const Order&) = default;
};

// The material as a job: its rows and name (the order's name where the material has none), the
// order's settings where it has none of its own, and the order's time limit.
Job JobOfMaterial(const Order& order, std::size_t material);

// The job as an order of one material with no name and no settings of its own, kept in the plain
// job's version; JobOfMaterial(OrderOfJob(job), 0) == job.
Order OrderOfJob(const Job& job);

// One material with no name and no settings of its own: what a plain job file holds.
bool IsPlainJob(const Order& order);

// The version the order's file is written in: the plain job's while the order is a plain job and
// was not read from a file of materials, else the version of materials.
int WrittenVersion(const Order& order);

// The index of the material of that name, or none.
std::optional<std::size_t> FindMaterial(const Order& order, std::string_view name);

// Every material's method is the order's, so that their values add up in one unit.
bool OneMethod(const Order& order);

// The method the material is solved by.
Method MethodOf(const Order& order, std::size_t material);

}  // namespace tresvane
