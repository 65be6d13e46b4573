#include "app/RackBooking.h"

#include <cstdint>
#include <cstdio>

#include "files/JobFile.h"
#include "files/JobResultFile.h"
#include "model/Order.h"
#include "model/OrderPlan.h"
#include "model/RackStock.h"

namespace tresvane {
namespace {

// Sixteen hex digits of the 64-bit FNV-1a digest of the bytes: the same on every workstation
// that shares the rack.
std::string DigestOf(std::string_view bytes) {
  std::uint64_t digest = 14695981039346656037ULL;
  for (unsigned char byte : bytes) {
    digest ^= byte;
    digest *= 1099511628211ULL;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
  return text;
}

}  // namespace

BookingOfResult BookingOfResultText(std::string_view text, std::string_view file_name,
                                    const std::optional<std::string>& material) {
  BookingOfResult booking;
  const OrderOutcome read = OrderOfJson(text, file_name);
  if (!read.ok) return {{}, read.message};
  const Order& order = read.order;
  const OrderPlanOutcome result = OrderPlanOfResult(text, order, file_name);
  if (!result.ok) return {{}, result.message};
  if (!result.plan)
    return {{}, std::string(file_name) + " holds no result: solve the job with --json first"};
  booking.request.job = order.name;
  booking.request.key = DigestOf(text);
  for (std::size_t m = 0; m < order.materials.size(); ++m) {
    std::string name = order.materials[m].name;
    if (name.empty()) name = material.value_or(order.name);
    if (name.empty())
      return {{}, std::string(file_name) + ": the job names no material: give it with --material"};
    const JobPlan& plan = result.plan->materials[m];
    // The result was read against its job, so its steps' ids are those its rows stand for.
    for (const std::vector<std::string>& ids :
         RackIdsOfSteps(JobOfMaterial(order, m), plan.steps)) {
      for (const std::string& id : ids) booking.request.takes.push_back(*PieceIdOfText(id));
    }
    for (const Remnant& remnant : plan.remnants)
      for (std::int64_t k = 0; k < remnant.count; ++k)
        booking.request.keeps.push_back({name, remnant.length, Money{}, ""});
  }
  return booking;
}

}  // namespace tresvane
