// What both JSON documents write alike: numbers rounded as the reports round them, and the names
// of why a search ended.

#include <gtest/gtest.h>

#include "report/JsonFigures.h"

namespace tresvane {
namespace {

TEST(JsonFiguresTest, Numbers) {
  const struct {
    double x;
    const char* text;
  } numbers[] = {{220, "220"},  {0.05, "0.05"},      {1.5, "1.5"},
                 {-0.004, "0"}, {-2.25, "-2.25"},    {12345678.9, "12345678.9"},
                 {0, "0"},      {1.0 / 0.0, "null"}, {0.125, "0.13"}};
  for (const auto& row : numbers) {
    EXPECT_EQ(JsonNumber(row.x), row.text) << row.x;
    EXPECT_EQ(JsonFigure(row.x).dump(), row.text) << row.x;
  }
}

TEST(JsonFiguresTest, StopReasonNames) {
  const struct {
    StopReason reason;
    const char* name;
  } names[] = {{StopReason::Proven, "proven"},
               {StopReason::WorkLimit, "work_limit"},
               {StopReason::TimeLimit, "time_limit"},
               {StopReason::Stopped, "stopped"}};
  for (const auto& row : names) EXPECT_EQ(StopReasonName(row.reason), row.name);
}

}  // namespace
}  // namespace tresvane
