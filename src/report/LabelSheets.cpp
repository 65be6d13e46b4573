/*
 * Holds the measures of each label paper and computes where a numbered label falls on it. SheetOf
 * gives the measures that PlaceOfLabel works from, and the two name functions convert between a
 * layout and its text, the reverse one by trying each name in turn.
 */
#include "report/LabelSheets.h"

namespace tresvane {

namespace {

constexpr double Inch = 25.4;

}  // namespace

LabelSheet SheetOf(LabelLayout layout) {
  switch (layout) {
    case LabelLayout::Letter_3x10:
      // Inches become millimetres. Across, 0.1875 + 2 × 2.75 + 2.625 = 8.3125 in, which leaves the
      // same 0.1875 in at the right edge.
      return {8.5 * Inch,    11 * Inch,  3,           10,       2.625 * Inch, 1 * Inch,
              0.1875 * Inch, 0.5 * Inch, 2.75 * Inch, 1 * Inch, 0.08 * Inch};
    case LabelLayout::Roll62:
      return {62, 40, 1, 1, 62, 40, 0, 0, 62, 40, 3};
    case LabelLayout::A4_3x8:
      break;
  }
  return {210, 297, 3, 8, 70, 37, 0, 0.5, 70, 37, 4};
}

std::string_view LabelLayoutName(LabelLayout layout) {
  switch (layout) {
    case LabelLayout::Letter_3x10:
      return "letter-3x10";
    case LabelLayout::Roll62:
      return "roll-62";
    case LabelLayout::A4_3x8:
      break;
  }
  return "a4-3x8";
}

std::optional<LabelLayout> LabelLayoutNamed(std::string_view name) {
  // A new layout must be added to this list too, or its name will not be found.
  for (const LabelLayout layout :
       {LabelLayout::A4_3x8, LabelLayout::Letter_3x10, LabelLayout::Roll62}) {
    if (name == LabelLayoutName(layout)) return layout;
  }
  return std::nullopt;
}

// On the A4 sheet of 24 labels, n = 25 is page 1, column 1, row 0, so x = 70 and y = 0.5. Columns
// and rows must not be 0, as both are divisors.
LabelPlace PlaceOfLabel(const LabelSheet& sheet, std::size_t n) {
  const auto per_page = static_cast<std::size_t>(sheet.columns) * sheet.rows;
  const std::size_t on_page = n % per_page;
  const auto column = static_cast<double>(on_page % static_cast<std::size_t>(sheet.columns));
  const auto row = static_cast<double>(on_page / static_cast<std::size_t>(sheet.columns));
  return {n / per_page, sheet.left + column * sheet.pitch_x, sheet.top + row * sheet.pitch_y,
          sheet.label_width, sheet.label_height};
}

}  // namespace tresvane
