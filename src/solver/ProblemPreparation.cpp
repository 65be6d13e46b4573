#include "solver/ProblemPreparation.h"

#include "model/Conversions.h"
#include "model/Ports.h"
#include "model/State.h"

namespace tresvane {

namespace {

// Rows counted from the top until the first empty one.
template <typename Table>
std::int16_t LeadingRowsWithLength(const Table& rows) {
  std::int16_t count = 0;
  for (const auto& row : rows) {
    if (!(row.Length > 0)) break;
    ++count;
  }
  return count;
}

std::int16_t RowsWithPrice() {
  std::int16_t count = 0;
  for (const auto& row : State.StandardLengths) {
    if (row.Price > 0) ++count;
  }
  return count;
}

// An entry field shows a positive value as plain text and nothing otherwise.
std::string EntryText(float value) { return value > 0 ? NumberToText(value) : std::string(); }

void EmptyAndRepaint(Control field) {
  Window().SetText(field, "");
  Window().Repaint(field);
}

}  // namespace

void CountEntries() {
  auto& s = State;
  s.StandardCount = LeadingRowsWithLength(s.StandardLengths);
  s.PriceCount = RowsWithPrice();
  s.AnyStandard = s.StandardCount >= 1;
  s.AllPriced = s.PriceCount == s.StandardCount && s.PriceCount >= 1;
  s.CuttingCount = LeadingRowsWithLength(s.CuttingLengths);

  s.MethodAChosen = Window().IsChecked(Option1);
  s.MethodBChosen = Window().IsChecked(Option2);

  // Method A needs a price for every standard length; otherwise Method B runs, without a message,
  // and the window shows "Method - B" as chosen.
  if (!s.MethodAChosen || !s.AllPriced) {
    s.UseMethodB = true;
    s.UseMethodA = false;
    Window().SetChecked(Option2, true);
  } else {
    s.UseMethodA = true;
    s.UseMethodB = false;
  }
  if (s.MethodBChosen && s.AnyStandard) {
    s.UseMethodB = true;
    s.UseMethodA = false;
  }
}

void ShowStandardLengths() {
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    const StandardLength& row = State.StandardLengths(k);
    if (State.UseMethodA) EmptyAndRepaint(txtMon(k));
    if (State.UseMethodB) EmptyAndRepaint(txtMat(k));
    Window().SetText(txtSL(k), EntryText(row.Length));
    Window().SetText(txtSP(k), EntryText(row.Price));
  }
}

void ResetSolution() {
  auto& s = State;
  s.MaxLineColumns = 0;
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    s.WorkStandards(k).Length = s.StandardLengths(k).Length;
    s.WorkStandards(k).Price = s.StandardLengths(k).Price;
  }
  s.TotalsA = SolutionTotals{};
  s.TotalsB = SolutionTotals{};
  s.WastedBars = 0;
  for (auto& row : s.StandardLengths) {
    row.BarsA = 0;
    row.BarsB = 0;
    row.BarsToBuy = 0;
  }
}

}  // namespace tresvane
