// Where the labels of each paper are: the named sheets' labels fill their grid within the page,
// and a run of labels goes on to the next page where a sheet or the roll's label is full.

#include <gtest/gtest.h>

#include "report/LabelSheets.h"

namespace tresvane {
namespace {

struct SheetCase {
  LabelLayout layout;
  const char* name;
  double page_width, page_height;  // mm
  double label_width, label_height;
  std::size_t per_page;
  // The last label of the first page: its left and top edge.
  double last_x, last_y;
};

TEST(LabelSheetsTest, LabelsStandWhereThePaperHasThem) {
  constexpr double in = 25.4;
  const SheetCase table[] = {
      {LabelLayout::A4_3x8, "a4-3x8", 210, 297, 70, 37, 24, 140, 0.5 + 7 * 37},
      {LabelLayout::Letter_3x10, "letter-3x10", 8.5 * in, 11 * in, 2.625 * in, 1 * in, 30,
       (0.1875 + 2 * 2.75) * in, (0.5 + 9) * in},
      {LabelLayout::Roll62, "roll-62", 62, 40, 62, 40, 1, 0, 0},
  };
  for (const SheetCase& row : table) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(LabelLayoutName(row.layout), row.name);
    EXPECT_EQ(LabelLayoutNamed(row.name), row.layout);
    const LabelSheet sheet = SheetOf(row.layout);
    EXPECT_DOUBLE_EQ(sheet.page_width, row.page_width);
    EXPECT_DOUBLE_EQ(sheet.page_height, row.page_height);
    const LabelPlace first = PlaceOfLabel(sheet, 0);
    const LabelPlace last = PlaceOfLabel(sheet, row.per_page - 1);
    const LabelPlace next = PlaceOfLabel(sheet, row.per_page);
    EXPECT_EQ(last.page, 0U);
    EXPECT_NEAR(last.x, row.last_x, 1e-9);
    EXPECT_NEAR(last.y, row.last_y, 1e-9);
    EXPECT_DOUBLE_EQ(last.width, row.label_width);
    EXPECT_DOUBLE_EQ(last.height, row.label_height);
    // The grid stands in the middle of the page, as much margin left as right and above as below.
    EXPECT_NEAR(first.x, row.page_width - (last.x + last.width), 1e-9);
    EXPECT_NEAR(first.y, row.page_height - (last.y + last.height), 1e-9);
    EXPECT_EQ(next.page, 1U);
    EXPECT_DOUBLE_EQ(next.x, first.x);
    EXPECT_DOUBLE_EQ(next.y, first.y);
  }
  EXPECT_EQ(LabelLayoutNamed("A4-3x8"), std::nullopt);
  EXPECT_EQ(LabelLayoutNamed("roll"), std::nullopt);
}

}  // namespace
}  // namespace tresvane
