// Where windows open: beside another one when there is room, inside the screen always.

#include <gtest/gtest.h>

#include "ui/WindowPlaces.h"

namespace tresvane {
namespace {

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
    EXPECT_EQ(PlaceBeside(row.frame, row.beside, row.area), row.expected);
  }
}

TEST(WindowPlaces, NarrowedToLeaveAControlClear) {
  const QRect button(560, 240, 150, 70);
  EXPECT_EQ(LeavingClear({0, 0, 760, 600}, button, 400), QRect(0, 0, 560, 600));
  EXPECT_EQ(LeavingClear({500, 0, 760, 600}, button, 400), QRect(710, 0, 550, 600));
  EXPECT_EQ(LeavingClear({0, 0, 760, 600}, button, 600), QRect(0, 0, 760, 600));      // too narrow
  EXPECT_EQ(LeavingClear({0, 400, 760, 200}, button, 400), QRect(0, 400, 760, 200));  // apart
}

}  // namespace
}  // namespace tresvane
