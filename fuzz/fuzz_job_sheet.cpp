// OrderOfSpreadsheet and IsJobSpreadsheetText on any text: a refusal has a short message naming
// the file, and an order that can be solved (OrderProblems) writes a sheet that reads back with
// the same rows in the same materials, which writes the same text again. A number no job holds is
// named by the check. A sheet without the material column is the one job JobOfSpreadsheet reads.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "files/JobFile.h"
#include "files/JobSpreadsheet.h"
#include "model/OrderChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tresvane;
  using fuzz::Require;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static_cast<void>(IsJobSpreadsheetText(text));
  const OrderOutcome read = OrderOfSpreadsheet(text, "f.csv", "f");
  if (!read) {
    Require(read.message.starts_with("f.csv: line ") && read.message.size() > 12,
            "a refused sheet says where and why");
    Require(read.message.size() < 600, "a message quotes only a little: " + read.message);
    return 0;
  }
  Require(read.order.name == "f", "a sheet's job is named after its file");
  Require(read.unread.size() == read.order.materials.size(), "unread numbers by material");
  const JobOutcome job = JobOfSpreadsheet(text, "f.csv", "f");
  Require(job.ok == IsPlainJob(read.order) && (!job || job.job == JobOfMaterial(read.order, 0)),
          "a sheet without the material column is one job");
  bool unread = false;
  for (const UnreadAmounts& u : read.unread) unread = unread || !u.empty();
  const bool problems = !OrderProblems(read.order, read.unread).empty();
  Require(!unread || problems, "a number no job holds is a problem");
  if (problems || !WhyOrderUnwritable(read.order).empty()) return 0;

  const std::string written = OrderSpreadsheetText(read.order);
  const OrderOutcome again = OrderOfSpreadsheet(written, "f.csv", "f");
  Require(again.ok, "a written sheet reads back: " + again.message);
  Require(again.order == read.order, "a sheet read back holds the same rows");
  for (const UnreadAmounts& u : again.unread) Require(u.empty(), "a written sheet holds amounts");
  Require(OrderSpreadsheetText(again.order) == written, "a sheet read back writes the same");
  return 0;
}
