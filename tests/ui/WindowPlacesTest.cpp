// Where windows open: beside another one when there is room, inside the screen always.

#include <gtest/gtest.h>

#include "ui/WindowPlaces.h"

namespace tresvane {
namespace {

// Each row isolates one step of the choice. With the other window at 100 to 740, a 760 wide frame
// ends at 1500 and fits on the right. At 600 to 1240 on a 1920 screen, 600 is free on the left and
// 680 on the right, so the frame narrows to 680.
TEST(WindowPlaces, BesideTheOtherWindowWhereThereIsRoom) {
  const QRect screen(0, 0, 1600, 1200);
  const QRect main(100, 200, 640, 480);
  struct Row {
    const char* name;
    QSize frame;
    QRect beside, area, expected;
  };
  const Row rows[] = {
      {"room on the right", {760, 600}, main, screen, {740, 200, 760, 600}},
      {"room on the left only", {760, 600}, {820, 200, 640, 480}, screen, {60, 200, 760, 600}},
      {"narrowed to the wider side",
       {760, 600},
       {600, 300, 640, 480},
       {0, 0, 1920, 1080},
       {1240, 300, 680, 600}},
      {"sides alike: narrowed to the left",
       {760, 600},
       {640, 300, 640, 480},
       {0, 0, 1920, 1080},
       {0, 300, 640, 600}},
      {"no room: flush with the wider side",
       {760, 600},
       {0, 0, 640, 480},
       {0, 0, 800, 600},
       {40, 0, 760, 600}},
      {"no room, centred: the left edge",
       {760, 600},
       {80, 0, 640, 480},
       {0, 0, 800, 600},
       {0, 0, 760, 600}},
      {"too low: moved up", {760, 600}, {100, 900, 640, 280}, screen, {740, 600, 760, 600}},
      {"larger than the area: cut to it",
       {900, 700},
       {0, 0, 640, 480},
       {0, 0, 800, 600},
       {0, 0, 800, 600}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // 450 is the least width a frame may be narrowed to. With only 160 free beside the other
    // window, the frame keeps its 760 and overlaps, starting at 800 - 760 = 40.
    EXPECT_EQ(PlaceBeside(row.frame, row.beside, row.area, 450), row.expected);
  }
}

TEST(WindowPlaces, MovedAndNarrowedToLeaveAControlClear) {
  const QRect area(0, 0, 1024, 768);
  // Leaves 480 free on its left and 1024 - 630 = 394 on its right, so the left is the wider side.
  // A minimum of 500 fits neither, and the place stays unchanged.
  const QRect button(480, 240, 150, 70);
  struct Row {
    const char* name;
    QRect place;
    int min_width;
    QRect expected;
  };
  const Row rows[] = {
      {"over it from the right: to the wider left", {264, 0, 760, 600}, 400, {0, 0, 480, 600}},
      {"over it from the left", {0, 0, 760, 600}, 400, {0, 0, 480, 600}},
      {"apart: as it was", {0, 400, 760, 200}, 400, {0, 400, 760, 200}},
      {"no side wide enough: as it was", {264, 0, 760, 600}, 500, {264, 0, 760, 600}},
      {"narrow enough to keep its width", {300, 0, 300, 600}, 200, {180, 0, 300, 600}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(LeavingClear(row.place, button, area, row.min_width), row.expected);
  }
  // Here the right is wider, with 1024 - 250 = 774 free, so the full 760 fits and the place only
  // moves.
  const QRect right_button(100, 240, 150, 70);
  EXPECT_EQ(LeavingClear({0, 0, 760, 600}, right_button, area, 400), QRect(250, 0, 760, 600));
}

}  // namespace
}  // namespace tresvane
