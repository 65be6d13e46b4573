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
#include "plan/PlanPicture.h"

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
  const PlanDrawing drawing(ScheduleToDraw(found.problem, found.plan, "Cutting plan"), image, 780);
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
    ASSERT_TRUE(WritePlanPdf("plan.pdf",
                             {PagesOf(PlanPagesContent{found, {"a report line"}, "18-Dec-2026"})},
                             DefaultPageLayout()));
    const std::string text = testing::CommandOutput("pdftotext plan.pdf -");
    EXPECT_EQ(text.find("Saw cut 0.3") != std::string::npos, cut != 0) << text;
    EXPECT_EQ(text.find("aw cut") != std::string::npos, cut != 0) << text;
    // After three pieces of 1.5 and three cuts of 0.3 a bar of 6 keeps 0.6.
    EXPECT_NE(text.find(cut != 0 ? "offcut 0.6" : "offcut 1.5"), std::string::npos) << text;

    QImage image(800, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    const PlanDrawing drawing(ScheduleToDraw(found.problem, found.plan, "Cutting plan"), image,
                              780);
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

// Bars of 99999.7 cut into thousands of pieces of 14.77 to 14.8, as a solve gives them.
SolvedFind ThousandsOfPieces(float saw_cut) {
  SolvedFind found;
  found.problem = {{{99999.7f, 98}},
                   {{14.8f, 99999}, {14.79f, 99999}, {14.78f, 99999}, {14.77f, 99999}},
                   saw_cut};
  found.plan.steps = {{1, 1, {4314, 1591, 1, 719}, 0},
                      {1, 1, {0, 0, 203, 6432}, 8.22f},
                      {1, 1, {0, 0, 0, 2259}, 65956.57f}};
  found.plan.priced = true;
  return found;
}

const char* KindName(BarPart::Kind kind) {
  switch (kind) {
    case BarPart::Kind::Piece:
      return "piece";
    case BarPart::Kind::Run:
      return "run";
    case BarPart::Kind::Offcut:
      return "offcut";
    case BarPart::Kind::Trim:
      return "trim";
  }
  return "";
}

// What a bar is drawn as: "run 4314 4314 × 14.8", "piece 1", "offcut", left to right.
std::vector<std::string> PartsOf(const std::vector<BarPart>& parts) {
  std::vector<std::string> names;
  for (const BarPart& part : parts) {
    std::string name = KindName(part.kind);
    if (part.kind != BarPart::Kind::Offcut) name += " " + std::to_string(part.count);
    if (!part.label.isEmpty()) name += " " + part.label.toStdString();
    names.push_back(name);
  }
  return names;
}

// A run of pieces too narrow for their length to be written in them is one block that says how
// many and how long; a single one stays a piece. Every part, the offcut and each saw cut between
// parts keep a visible width, and the parts stand in order within the bar, close to scale.
TEST(PlanDrawingTest, ThousandsOfPiecesAreRunsAndTheCutsAndOffcutStaySeen) {
  for (const float cut : {0.0f, 0.3f}) {
    SCOPED_TRACE(cut);
    const SolvedFind found = ThousandsOfPieces(cut);
    QImage image(800, 600, QImage::Format_RGB32);
    const PlanDrawing drawing(ScheduleToDraw(found.problem, found.plan, "Cutting plan"), image,
                              780);
    // The first bar starts at 14.77, where the bar before it in the cut list leaves the stop.
    const std::vector<std::vector<std::string>> expected = {
        {"run 719 719 × 14.77", "run 4314 4314 × 14.8", "run 1591 1591 × 14.79", "piece 1"},
        {"run 203", "run 6432 6432 × 14.77", "offcut"},
        {"run 2259 2259 × 14.77", "offcut"}};
    for (std::size_t s = 0; s < expected.size(); ++s) {
      SCOPED_TRACE(s);
      const std::vector<BarPart>& parts = drawing.Bar(s);
      EXPECT_EQ(PartsOf(parts), expected[s]);
      const double bar = drawing.Bar(2).back().right();  // the last offcut ends at the bar's end
      for (std::size_t p = 0; p < parts.size(); ++p) {
        const BarPart& part = parts[p];
        EXPECT_GE(part.width, part.kind == BarPart::Kind::Offcut ? 3.0 : 2.0) << p;
        EXPECT_GE(part.left, 0);
        EXPECT_LE(part.right(), bar + 1e-9);
        if (p > 0) {
          EXPECT_GE(part.left - parts[p - 1].right(), cut != 0 ? 1.0 : 0.0) << p;
        }
        // A run spans its pieces and the cuts between them, to scale within a few pixels.
        if (part.kind == BarPart::Kind::Run) {
          const float length = found.problem.cuts[part.part].Length;
          const double to_scale = (part.count * length + (part.count - 1) * cut) * bar / 99999.7;
          EXPECT_NEAR(part.width, to_scale, 6) << p;
          EXPECT_EQ(part.mark_pitch, 0) << "cuts 0.1 pixel apart are not marked one by one";
        }
      }
    }
    EXPECT_NEAR(drawing.Bar(2).back().width, 65956.57 * 780 / 99999.7, 40);
  }
}

// Pieces wide enough for their length are boxes of their own, with the length written in each;
// narrower ones of a run become one block whose cuts are marked where they are far enough apart.
TEST(PlanDrawingTest, PiecesWideEnoughStandAloneAndNarrowRunsMarkTheirCuts) {
  SolvedFind found;
  found.problem = {{{6, 10}}, {{1.5f, 6}, {0.12f, 40}}, 0.01f};
  found.plan.steps = {{1, 1, {2, 20}, 0}};
  QImage image(800, 200, QImage::Format_RGB32);
  const PlanDrawing drawing(ScheduleToDraw(found.problem, found.plan, "Cutting plan"), image, 780);
  const std::vector<BarPart>& parts = drawing.Bar(0);
  EXPECT_EQ(PartsOf(parts),
            (std::vector<std::string>{"piece 1 1.5", "piece 1 1.5", "run 20 20 × 0.12", "offcut"}));
  ASSERT_EQ(parts.size(), 4u);
  const double scale = parts.back().right() / 6;
  EXPECT_NEAR(parts[2].mark_pitch, (0.12 + 0.01) * scale, 1e-6);
  EXPECT_NEAR(parts[0].width, 1.5 * scale, 1.5);
}

// On the page a bar of thousands of pieces is in its pieces' colours, not a block of outlines.
TEST(PlanDrawingTest, ABarOfThousandsOfPiecesShowsItsColours) {
  const SolvedFind found = ThousandsOfPieces(0.3f);
  QImage image(800, 400, QImage::Format_RGB32);
  image.fill(Qt::white);
  const PlanDrawing drawing(ScheduleToDraw(found.problem, found.plan, "Cutting plan"), image, 780);
  {
    QPainter painter(&image);
    drawing.Paint(painter, QPointF(10, 0));
  }
  const auto bars = BarExtents(image);
  ASSERT_FALSE(bars.empty());
  // The first bar's run of 4314 pieces of 14.8 fills 43 % of it in the first colour.
  EXPECT_NEAR(bars[0].second - bars[0].first, 4314 * 14.8 / 99999.7 * 780 * 0.98, 20);
}

// The largest difference of one colour channel between two pictures of one size.
int LargestDifference(const QImage& a, const QImage& b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
    }
  }
  return largest;
}

// A window that scrolls asks for one strip at a time; painted strip by strip, the picture is the
// one painted whole, and the layout made for a width serves every strip.
TEST(PlanDrawingTest, APicturePaintedByStripsIsThePicturePaintedWhole) {
  SolvedFind found = ThousandsOfPieces(0.3f);
  for (int s = 0; s < 12; ++s) found.plan.steps.push_back(found.plan.steps[s % 3]);
  QImage whole(800, 1200, QImage::Format_RGB32), strips(800, 1200, QImage::Format_RGB32);
  whole.fill(Qt::white);
  strips.fill(Qt::white);
  PlanPicture picture(whole);
  picture.SetFind(found, "Cutting plan");
  ASSERT_LT(picture.Height(780), 1200);
  ASSERT_GT(picture.Height(780), 600);
  {
    QPainter painter(&whole);
    picture.Paint(painter, QPointF(10, 10), 780, QRectF(0, 0, 800, 1200));
  }
  for (int top = 0; top < 1200; top += 60) {
    QPainter painter(&strips);
    const QRect strip(0, top, 800, 60);
    painter.setClipRect(strip);
    picture.Paint(painter, QPointF(10, 10), 780, strip);
  }
  // Clipped strokes round their antialiased edges a shade apart; a block left out is far more.
  EXPECT_LE(LargestDifference(strips, whole), 2);

  picture.SetDrawing();
  EXPECT_FALSE(picture.Find().has_value());
  EXPECT_GT(picture.Height(780), 0);
  EXPECT_LT(picture.Height(780), 40);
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
  ASSERT_TRUE(WritePlanPdf("plan.pdf", {PagesOf(PlanPagesContent{found, report, "18-Dec-2026"})},
                           DefaultPageLayout()));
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

// A bar is drawn in the order the cut list cuts it. The first bar ends at 2 and the second
// starts there, where the stop already stands, though longest first it would start at 2.5.
TEST(PlanDrawingTest, BarsStandInTheCutListsOrder) {
  SolvedFind found;
  found.problem = {{{6, 20}}, {{3, 1}, {2, 2}, {2.5f, 1}}, 0};
  found.plan.steps = {{1, 1, {1, 1, 0}, 1}, {1, 1, {0, 1, 1}, 1.5f}};
  found.plan.priced = true;
  found.plan.totals = {40, 12, 2.5, 20.83, 8.33, 20.83};
  QImage image(800, 400, QImage::Format_RGB32);
  const PlanDrawing drawing(ScheduleToDraw(found.problem, found.plan, "Cutting plan"), image, 780);
  const auto rows = [&](std::size_t s) {
    std::vector<int> out;
    for (const BarPart& part : drawing.Bar(s)) {
      if (part.kind == BarPart::Kind::Piece) out.push_back(static_cast<int>(part.part) + 1);
    }
    return out;
  };
  EXPECT_EQ(rows(0), (std::vector<int>{1, 2}));
  EXPECT_EQ(rows(1), (std::vector<int>{2, 3}));
}

}  // namespace
}  // namespace tresvane
