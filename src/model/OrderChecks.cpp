/*
 * Gathers what is wrong with an order as messages, by checking each material as the job it is
 * solved as. A plain job's messages stand as the job check gives them; otherwise each is led by
 * its material's name, or by its number counted from 1 where the name cannot be shown.
 */
#include "model/OrderChecks.h"

#include "model/JobChecks.h"
#include "model/Utf8Text.h"

namespace tresvane {

namespace {

// The list may be shorter than the materials, or empty. The fallback is static because a reference
// to it is returned.
const UnreadAmounts& UnreadOf(const std::vector<UnreadAmounts>& unread, std::size_t m) {
  static const UnreadAmounts none;
  return m < unread.size() ? unread[m] : none;
}

// The material's name, when it has none or shares it.
std::string NameProblem(const Order& order, std::size_t m) {
  const std::string& name = order.materials[m].name;
  if (name.empty()) return "material " + std::to_string(m + 1) + ": the material has no name";
  if (!IsUtf8Text(name)) return MaterialName(order, m) + ": the name is not UTF-8 text";
  // The first holder of a name passes and later ones are reported: with Frame, Sash, Frame only
  // the third is, by number because its name would point to the first as well.
  if (FindMaterial(order, name) != m) {
    return "material " + std::to_string(m + 1) + ": another material is named '" + name + "'";
  }
  return "";
}

}  // namespace

// Falls back to the number for a name that is not valid text, so its bytes never get into a
// message.
std::string MaterialName(const Order& order, std::size_t m) {
  const std::string& name = order.materials.at(m).name;
  return name.empty() || !IsUtf8Text(name) ? "material " + std::to_string(m + 1) : name;
}

std::string MaterialStockRowName(const Order& order, std::size_t m, std::size_t index) {
  const std::string row = StockRowName(JobOfMaterial(order, m), index);
  return IsPlainJob(order) ? row : MaterialName(order, m) + ": " + row;
}

std::string MaterialPartRowName(const Order& order, std::size_t m, std::size_t index) {
  const std::string row = PartRowName(JobOfMaterial(order, m), index);
  return IsPlainJob(order) ? row : MaterialName(order, m) + ": " + row;
}

std::vector<std::string> OrderProblems(const Order& order,
                                       const std::vector<UnreadAmounts>& unread) {
  // Returned at once, as the plain job path and the loop below need a material to look at.
  if (order.materials.empty()) return {"the job has no material"};
  // A plain job's material has no name by definition, so it must leave here before NameProblem
  // would report that.
  if (IsPlainJob(order)) return JobProblems(JobOfMaterial(order, 0), UnreadOf(unread, 0));
  // The job's name and time limit are told once; each material's settings, its own or the job's,
  // with the material, whose solve they spoil.
  std::vector<std::string> problems = JobNameAndTimeLimitProblems(order.name, order.time_limit);
  const JobCheckWords words{"the material", false};
  for (std::size_t m = 0; m < order.materials.size(); ++m) {
    // A bad name does not end the check; the material's other problems are still listed after it.
    if (std::string why = NameProblem(order, m); !why.empty()) problems.push_back(why);
    for (const std::string& problem :
         JobProblems(JobOfMaterial(order, m), UnreadOf(unread, m), words)) {
      problems.push_back(MaterialName(order, m) + ": " + problem);
    }
  }
  return problems;
}

}  // namespace tresvane
