/*
 * Writes cut lists as CSV text, with rows for the pieces and the offcut of a single bar per group.
 * A plain job and an order build their rows through the same helper, so they differ only in the
 * header and the leading cell. Names go through CsvTextField before they are joined; figures go in
 * directly.
 */
#include "report/CutListCsv.h"

#include <cstdint>

#include "report/CsvField.h"

namespace tresvane {

namespace {

constexpr const char* Header =
    "group,stock name,stock length,bars,piece,part name,length,start,end\r\n";

// The name must come already quoted, as it is joined unchanged; the length is worked out from the
// two positions, so the three figures of a row agree.
std::string Row(const std::string& head, const std::string& piece, const std::string& name,
                Length start, Length end) {
  return head + piece + "," + name + "," + ShortText(end - start) + "," + ShortText(start) + "," +
         ShortText(end) + "\r\n";
}

// The rows of the list, each led by `lead` (the material's cell and its comma, or nothing).
std::string Rows(const Job& job, const CutList& list, const std::string& lead) {
  std::string text;
  for (std::size_t g = 0; g < list.groups.size(); ++g) {
    const CutGroup& group = list.groups[g];
    const std::string head = lead + "G" + std::to_string(g + 1) + "," +
                             CsvTextField(StockLabel(job, group.stock)) + "," +
                             ShortText(group.length) + "," + std::to_string(group.bars) + ",";
    for (std::size_t p = 0; p < group.pieces.size(); ++p) {
      const CutPiece& piece = group.pieces[p];
      text += Row(head, std::to_string(p + 1), CsvTextField(PartLabel(job, piece.part)),
                  piece.start, piece.end);
    }
    // The offcut ends where the end trim begins; the last saw cut stands before it.
    if (group.offcut > Length(0)) {
      // For a bar of 6000 with an end trim of 10 and an offcut of 579.3 the row runs from 5410.7
      // to 5990.
      const Length end = group.length - job.trim.end;
      text += Row(head, group.remnant ? "remnant" : "scrap", "", end - group.offcut, end);
    }
  }
  return text;
}

}  // namespace

std::string CutListCsv(const Job& job, const CutList& list) { return Header + Rows(job, list, ""); }

std::string OrderCutListCsv(const Order& order, const OrderPlan& plan) {
  if (IsPlainJob(order)) {
    const Job job = JobOfMaterial(order, 0);
    return CutListCsv(job, CutListOf(job, plan.materials.at(0)));
  }
  std::string text = std::string("material,") + Header;
  // Stops at the shorter of the two lists, so a material without a plan gets no rows.
  for (std::size_t m = 0; m < order.materials.size() && m < plan.materials.size(); ++m) {
    const Job job = JobOfMaterial(order, m);
    text +=
        Rows(job, CutListOf(job, plan.materials[m]), CsvTextField(order.materials[m].name) + ",");
  }
  return text;
}

}  // namespace tresvane
