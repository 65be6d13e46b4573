/*
 * Reads the current State at each call, so the answers follow its method, prices and cutting
 * count, and pads text for the fields.
 */
#include "report/ReportLines.h"

#include <algorithm>
#include <string>

#include "model/Conversions.h"
#include "model/State.h"
#include "report/ReportFields.h"

namespace tresvane {

std::string Blanks(int count) {
  // Clamped before the cast, which would turn a negative count into a huge size.
  return std::string(static_cast<std::size_t>(std::max(count, 0)), ' ');
}

std::string Fit(std::string_view text, int width) {
  // " 1234.50" in a field of 7 becomes "1234.50".
  if (static_cast<int>(text.size()) > width && !text.empty() && text.front() == ' ') {
    text.remove_prefix(1);
  }
  if (static_cast<int>(text.size()) >= width) return std::string(text);
  return RightAlign(text, width, width);
}

bool PricedReport() { return State.UseMethodA || (State.UseMethodB && State.AllPriced); }

int PieceColumns() { return std::clamp<int>(State.CuttingCount, 0, MaxCuttingLengths); }

std::string GroupLine(int k) {
  const StandardLength& row = State.StandardLengths(k);
  return GroupLine(PricedReport(), row.Price, row.BarsToBuy);
}

}  // namespace tresvane
