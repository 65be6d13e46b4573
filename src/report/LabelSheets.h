#pragma once

// The label stock labels are printed on, in millimetres: a sheet of labels in rows and columns,
// or a roll that takes one label a page. Where each label falls is worked out here once, so the
// printed labels line up with the labels of the named paper.

#include <cstddef>
#include <optional>
#include <string_view>

namespace tresvane {

enum class LabelLayout {
  A4_3x8,       // A4, 3 × 8 labels of 70 × 37 mm, edge to edge across, 0.5 mm above and below
  Letter_3x10,  // US Letter, 3 × 10 labels of 2⅝ × 1 in, 3/16 in at the sides, 1/8 in apart
  Roll62,       // a continuous roll 62 mm wide, a label of 62 × 40 mm a page
};

struct LabelSheet {
  double page_width = 0;  // mm
  double page_height = 0;
  int columns = 1;
  int rows = 1;
  double label_width = 0;
  double label_height = 0;
  double left = 0;     // from the page's left edge to the first column's
  double top = 0;      // from the page's top edge to the first row's
  double pitch_x = 0;  // from one column's left edge to the next one's
  double pitch_y = 0;
  double padding = 0;  // kept clear inside each label's edge
};

LabelSheet SheetOf(LabelLayout layout);

// "a4-3x8", "letter-3x10", "roll-62": the layout as the command line and the settings name it.
std::string_view LabelLayoutName(LabelLayout layout);
std::optional<LabelLayout> LabelLayoutNamed(std::string_view name);

// Label n (from 0) of a run: its page (from 0) and its rectangle on that page, row by row.
struct LabelPlace {
  std::size_t page = 0;
  double x = 0;  // mm from the page's left edge
  double y = 0;  // mm from its top edge
  double width = 0;
  double height = 0;
};

LabelPlace PlaceOfLabel(const LabelSheet& sheet, std::size_t n);

}  // namespace tresvane
