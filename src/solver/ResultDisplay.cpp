#include "solver/ResultDisplay.h"

#include <cmath>
#include <string>

#include "model/Conversions.h"
#include "model/Ports.h"
#include "model/ResultFields.h"
#include "model/RowSorts.h"
#include "model/State.h"

namespace tresvane {

namespace {

// Widths of the result fields and the blanks they are built from.
constexpr int AmountWidth = 12;
constexpr int PercentWidth = 6;
constexpr int FigureBlanks = 10;
constexpr int CostWidth = 16;
constexpr int CostBlanks = 12;
constexpr int BarsWidth = 8;
constexpr int BarsBlanks = 7;
const std::string EmptyBars(BarsBlanks, ' ');

// Each progress line grows symmetrically from its centre as pieces are cut; at 100 percent it
// spans its panel.
constexpr int Line1Centre = 8310;
constexpr int Line1HalfSpan = 1080;
constexpr int Line4Centre = 8295;
constexpr int Line4HalfSpan = 1065;

// The number text right-aligned in its field. RightAlign keeps only a field's last characters, so
// a figure wider than its field is written whole instead (without the blank of its sign): the
// window never shows an amount with its first digits cut off.
std::string FieldText(const std::string& text, int width, int blanks) {
  if (static_cast<int>(text.size()) <= width) return RightAlign(text, width, blanks);
  return !text.empty() && text.front() == ' ' ? text.substr(1) : text;
}

void ShowFigure(Control field, double value, int width, int blanks) {
  Window().SetText(field, FieldText(NumberToSpacedText(RoundTo2ByFormat(value)), width, blanks));
  Window().Repaint(field);
}

// A search solves silently; only its improvements reach the totals boxes.
bool SearchRunning() { return State.Advanced && State.OrdersTried != 0; }

// The standard row whose bars the last step added to; 0 before any step.
int SelectedRow() {
  const int row = static_cast<int>(State.Selection.Row);
  return row >= 1 && row <= MaxStandardLengths ? row : 0;
}

void ShowBars(Control box, float bars) {
  Window().SetText(box, FieldText(NumberToSpacedText(bars), BarsWidth, BarsBlanks));
  Window().Repaint(box);
}

void MoveLineEnds(Control line, int centre, int half_span) {
  // Worked in single precision like PercentDone itself, so that a third done gives a third of
  // the span.
  const float scaled = State.PercentDone * static_cast<float>(half_span) / 100.0f;
  const int d = static_cast<int>(std::floor(scaled));
  Window().SetLineX1(line, centre - d);
  Window().Repaint(line);
  Window().SetLineX2(line, centre + d);
  Window().Repaint(line);
}

void ShowTotalsOfMethodB() {
  const SolutionTotals& t = State.TotalsB;
  const ResultFields& f = MethodBFields;
  // Money figures mean something only when every standard length has a price.
  if (State.AllPriced) {
    ShowFigure(f.money, t.MoneyWaste, AmountWidth, FigureBlanks);
    ShowFigure(f.money_percent, t.MoneyWastePercent, PercentWidth, FigureBlanks);
    ShowFigure(f.cost, t.Cost, CostWidth, CostBlanks);
  }
  ShowFigure(f.material, t.MaterialWaste, AmountWidth, FigureBlanks);
  ShowFigure(f.material_percent, t.MaterialWastePercent, PercentWidth, FigureBlanks);
  if (SearchRunning()) return;
  if (const int row = SelectedRow()) ShowBars(txtMat(row), State.StandardLengths(row).BarsB);
  MoveLineEnds(Line4, Line4Centre, Line4HalfSpan);
}

void ShowTotalsOfMethodA() {
  const SolutionTotals& t = State.TotalsA;
  const ResultFields& f = MethodAFields;
  ShowFigure(f.money, t.MoneyWaste, AmountWidth, FigureBlanks);
  ShowFigure(f.money_percent, t.MoneyWastePercent, PercentWidth, FigureBlanks);
  ShowFigure(f.material, t.MaterialWaste, AmountWidth, FigureBlanks);
  ShowFigure(f.material_percent, t.MaterialWastePercent, PercentWidth, FigureBlanks);
  ShowFigure(f.cost, t.Cost, CostWidth, CostBlanks);
  if (SearchRunning()) return;
  if (const int row = SelectedRow()) ShowBars(txtMon(row), State.StandardLengths(row).BarsA);
  MoveLineEnds(Line1, Line1Centre, Line1HalfSpan);
}

}  // namespace

void ShowTotals() {
  if (State.UseMethodB) ShowTotalsOfMethodB();
  if (State.UseMethodA) ShowTotalsOfMethodA();
}

void ShowProgress() {
  const auto whole_percent = static_cast<std::int32_t>(std::floor(State.PercentDone));
  Window().SetCaption(cmdHelpTip, NumberToSpacedText(whole_percent) + " %");
  Window().SetProgress(State.PercentDone);
}

void ShowStandardRowsWithBars() {
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    const StandardLength& row = State.StandardLengths(k);
    // Every field is written, empty ones too: a field left alone would keep the length or price
    // of the row shown there before the reorder, and the next pass would read it back as entry.
    const bool has_length = row.Length > 0;
    Window().SetText(txtSL(k), has_length ? NumberToText(row.Length) : std::string());
    Window().SetText(txtSP(k),
                     has_length && row.Price > 0 ? NumberToText(row.Price) : std::string());

    const Control box = State.UseMethodA ? txtMon(k) : txtMat(k);
    Window().SetText(box, EmptyBars);
    Window().Repaint(box);
    if (row.BarsToBuy > 0) {
      Window().SetText(box, EmptyBars);
      Window().Repaint(box);
      Window().SetText(box, FieldText(NumberToSpacedText(row.BarsToBuy), BarsWidth, BarsBlanks));
    }
  }
}

void ResortAndShowStandardRows() {
  // The same stable descending sort as before a solve: BarsToBuy travels with its length.
  SortStandardLengths();
  ShowStandardRowsWithBars();
}

void PaintFields(const std::vector<Control>& fields, Rgb colour) {
  for (Control field : fields) {
    Window().SetBackColour(field, colour);
    Window().Repaint(field);
  }
}

}  // namespace tresvane
