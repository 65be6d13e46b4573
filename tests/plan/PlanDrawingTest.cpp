// The cutting plan as drawn and paginated: bars to one scale, a palette that stays apart in grey,
// the saw cut said and shown, and pages that never split a step.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <filesystem>
#include <map>

#include "FakePorts.h"
#include "plan/PlanDrawing.h"
#include "plan/PlanPages.h"

namespace tresvane {
namespace {

// A GUI application on the offscreen platform for the whole program.
class GuiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { app_ = std::make_unique<QGuiApplication>(argc_, argv_); }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 3;
  char name_[11] = "plan_tests", option_[10] = "-platform", platform_[10] = "offscreen";
  char* argv_[4] = {name_, option_, platform_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};

[[maybe_unused]] const ::testing::Environment* const gui_environment =
    ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

int Grey(const QColor& c) { return qGray(c.rgb()); }

// Bars of 6 and 3 cut into pieces of 1.5 with nothing left.
SolvedFind TwoBars(float saw_cut) {
  SolvedFind found;
  found.problem = {{{6, 10}, {3, 6}}, {{1.5f, 6}}, saw_cut};
  found.plan.steps = {{1, 1, {4}, 0}, {2, 1, {2}, 0}};
  found.plan.priced = true;
  found.plan.totals = {16, 9, 0, 0, 0, 0};
  return found;
}

// Where the first colour's pixels of each bar begin and end, bar by bar from the top.
std::vector<std::pair<int, int>> BarExtents(const QImage& image) {
  std::vector<std::pair<int, int>> bars;
  int last_row = -10;
  for (int y = 0; y < image.height(); ++y) {
    int left = -1, right = -1, count = 0;
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      const QColor want = PieceColour(1);
      if (std::abs(c.red() - want.red()) + std::abs(c.green() - want.green()) +
              std::abs(c.blue() - want.blue()) <
          20) {
        if (left < 0) left = x;
        right = x;
        ++count;
      }
    }
    if (count < 40) continue;
    if (y > last_row + 1) bars.emplace_back(left, right);
    last_row = y;
  }
  return bars;
}

TEST(PlanDrawingTest, BarsAreDrawnToOneScaleAcrossTheWidth) {
  const SolvedFind found = TwoBars(0);
  QImage image(800, 400, QImage::Format_RGB32);
  image.fill(Qt::white);
  const PlanDrawing drawing(found.problem, found.plan, image, 780);
  ASSERT_LT(drawing.Height(), 400);
  {
    QPainter painter(&image);
    drawing.Paint(painter, QPointF(10, 0));
  }
  const auto bars = BarExtents(image);
  ASSERT_EQ(bars.size(), 2u);
  const int six = bars[0].second - bars[0].first, three = bars[1].second - bars[1].first;
  EXPECT_EQ(bars[0].first, bars[1].first);
  EXPECT_NEAR(static_cast<double>(six) / three, 2.0, 0.02);
  EXPECT_GT(bars[0].second, 780);  // the longest spans the drawing to its right edge
  EXPECT_LE(bars[0].second, 790);
}

TEST(PlanDrawingTest, PiecesStayApartInGreyAndFromTheOffcut) {
  std::vector<int> greys = {255};  // the offcut's white ground
  for (int row = 1; row <= 4; ++row) greys.push_back(Grey(PieceColour(row)));
  for (std::size_t a = 0; a < greys.size(); ++a) {
    for (std::size_t b = a + 1; b < greys.size(); ++b) {
      EXPECT_GE(std::abs(greys[a] - greys[b]), 35) << a << " and " << b;
    }
  }
  EXPECT_EQ(PieceColour(5), PieceColour(1));
}

// A saw cut is said in the heading and on every page, and shows as gaps between the pieces;
// without one nothing speaks of it.
TEST(PlanDrawingTest, TheSawCutIsSaidAndShownOnlyWhenThereIsOne) {
  testing::TempWorkDir dir;
  for (const float cut : {0.0f, 0.3f}) {
    SCOPED_TRACE(cut);
    SolvedFind found = TwoBars(cut);
    found.plan.steps = {{1, 1, {3}, 1.5f}, {2, 1, {1}, 1.5f}};
    ASSERT_TRUE(
        WritePlanPdf("plan.pdf", {found, {"a report line"}, "18-Dec-2026"}, DefaultPageLayout()));
    const std::string text = testing::CommandOutput("pdftotext plan.pdf -");
    EXPECT_EQ(text.find("Saw cut 0.3") != std::string::npos, cut != 0) << text;
    EXPECT_EQ(text.find("aw cut") != std::string::npos, cut != 0) << text;
    // After three pieces of 1.5 and three cuts of 0.3 a bar of 6 keeps 0.6.
    EXPECT_NE(text.find(cut != 0 ? "offcut 0.6" : "offcut 1.5"), std::string::npos) << text;

    QImage image(800, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    const PlanDrawing drawing(found.problem, found.plan, image, 780);
    {
      QPainter painter(&image);
      drawing.Paint(painter, QPointF(10, 0));
    }
    const auto bars = BarExtents(image);
    ASSERT_FALSE(bars.empty());
    // Along the middle of the first bar: white gaps between the pieces only with a saw cut.
    int gaps = 0;
    const int y = [&] {
      for (int row = 0; row < image.height(); ++row) {
        if (image.pixelColor(bars[0].first + 5, row) == PieceColour(1)) return row + 3;
      }
      return 0;
    }();
    bool in_gap = false;
    for (int x = bars[0].first; x < bars[0].second; ++x) {
      const bool white = Grey(image.pixelColor(x, y)) > 200;
      if (white && !in_gap) ++gaps;
      in_gap = white;
    }
    EXPECT_EQ(gaps, cut != 0 ? 2 : 0);
  }
}

// Forty steps take more pages than one; every page holds whole steps (each bar count with its
// caption) and never ends on a heading; the report follows and the footer counts the pages.
TEST(PlanDrawingTest, PagesKeepEveryStepWholeAndCountThemselves) {
  testing::TempWorkDir dir;
  SolvedFind found;
  found.problem = {{{12, 50}, {6, 26}}, {{1.1f, 400}, {0.7f, 200}}, 0};
  for (int s = 0; s < 40; ++s) {
    found.plan.steps.push_back({1 + s % 2, 1 + s, {s % 5, 1}, 0.1f});
  }
  found.plan.priced = true;
  std::vector<std::string> report(80, "      12        1       1 x    1.1    1 x     .7");
  ASSERT_TRUE(WritePlanPdf("plan.pdf", {found, report, "18-Dec-2026"}, DefaultPageLayout()));
  const std::string info = testing::CommandOutput("pdfinfo plan.pdf");
  const int pages = std::stoi(info.substr(info.find("Pages:") + 6));
  ASSERT_GE(pages, 3);
  int steps = 0;
  for (int p = 1; p <= pages; ++p) {
    SCOPED_TRACE(p);
    const std::string page = testing::CommandOutput("pdftotext -layout -f " + std::to_string(p) +
                                                    " -l " + std::to_string(p) + " plan.pdf -");
    int counts = 0, captions = 0;
    for (std::size_t at = 0; (at = page.find(" ×\n", at)) != std::string::npos; ++at) ++counts;
    for (std::size_t at = 0; (at = page.find("Each bar:", at)) != std::string::npos; ++at) {
      ++captions;
    }
    EXPECT_EQ(counts, 0);  // each count stands beside its bar, on the bar's line
    steps += captions;
    EXPECT_NE(page.find("Page " + std::to_string(p) + " of " + std::to_string(pages)),
              std::string::npos);
    const auto heading = page.rfind("Standard length");
    if (heading != std::string::npos) {
      EXPECT_NE(page.find("Each bar:", heading), std::string::npos) << "a heading ends the page";
    }
  }
  EXPECT_EQ(steps, 40);
}

}  // namespace
}  // namespace tresvane
