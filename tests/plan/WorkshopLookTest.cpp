// The plan of a job as drawn: bars to one scale with their trims and offcuts, pieces told apart
// by colour up to eight part rows and by their labels beyond, and pages that never split a step.
// The GUI application is PlanDrawingTest's, for the whole program.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QBuffer>
#include <QImage>
#include <QPdfWriter>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "optimum/FirstPlan.h"
#include "plan/CutListDrawing.h"
#include "plan/LabelPages.h"
#include "plan/PlanDrawing.h"
#include "plan/PlanPages.h"
#include "report/CutList.h"
#include "report/IsolatedName.h"
#include "report/JobFigures.h"
#include "report/LabelTexts.h"

namespace tresvane {
namespace {

QImage Device() {
  QImage image(1000, 800, QImage::Format_RGB32);
  image.setDotsPerMeterX(3780);  // 96 dots per inch
  image.setDotsPerMeterY(3780);
  return image;
}

// Bars of 6000 and 3000 with trims of 20 and 10 and a saw cut of 5.
Job TwoBarsJob() {
  Job job;
  job.saw_cut = 5;
  job.trim = {20, 10};
  job.min_offcut = 500;
  job.stock = {{6000, Money(30.0), std::nullopt, "Long"}, {3000, Money(0.0), 2, "Rack"}};
  job.parts = {{2000, 2, "Rail"}, {1000, 4, "Stile"}};
  return job;
}

TEST(WorkshopLookTest, BarsAreToOneScaleWithTrimsPiecesAndOffcut) {
  const Job job = TwoBarsJob();
  const JobPlan plan = PlanOfSteps(job, {{0, 1, {2, 1}}, {1, 1, {0, 1}}});
  const QImage device = Device();
  const PlanDrawing drawing(job, plan, WorkshopLook(job, plan), device, 900);
  using Kind = BarPart::Kind;
  const std::vector<BarPart>& long_bar = drawing.Bar(0);
  ASSERT_EQ(long_bar.size(), 6u);  // trim, 2 rails, a stile, the offcut, trim
  EXPECT_EQ(long_bar.front().kind, Kind::Trim);
  EXPECT_EQ(long_bar.back().kind, Kind::Trim);
  EXPECT_EQ(long_bar[1].kind, Kind::Piece);
  EXPECT_EQ(long_bar[1].part, 0u);  // the longest pieces are cut first
  EXPECT_EQ(long_bar[3].part, 1u);
  const double scale = long_bar[1].width / 2000;
  EXPECT_NEAR(long_bar[3].width, 1000 * scale, 1e-9);
  EXPECT_NEAR(long_bar.front().width, 20 * scale, 1e-9);
  // 6000 - 30 - 5000 - 2 cuts - the parting cut = 955, kept.
  EXPECT_EQ(long_bar[4].kind, Kind::Offcut);
  EXPECT_NEAR(long_bar[4].width, 955 * scale, 1e-9);
  EXPECT_TRUE(long_bar[4].kept);
  EXPECT_NEAR(long_bar.back().left + long_bar.back().width, 6000 * scale, 1e-9);
  for (std::size_t i = 1; i < long_bar.size(); ++i) {
    EXPECT_GE(long_bar[i].left, long_bar[i - 1].left + long_bar[i - 1].width - 1e-9);
  }
  // The shorter bar ends at half the longer's width; its offcut of 1965 is kept too.
  const std::vector<BarPart>& rack = drawing.Bar(1);
  EXPECT_NEAR(rack.back().left + rack.back().width, 3000 * scale, 1e-9);
  EXPECT_NEAR(rack[2].width, 1965 * scale, 1e-9);
}

// Each bar is drawn in the order the cut list cuts it: the stile of the second bar first, where
// the stop stands after the first bar's stiles, though the rail is longer.
TEST(WorkshopLookTest, BarsFollowTheCutListsOrder) {
  const Job job = TwoBarsJob();
  const JobPlan plan = PlanOfSteps(job, {{0, 1, {0, 2}}, {0, 1, {2, 1}}});
  const QImage device = Device();
  const PlanDrawing drawing(job, plan, WorkshopLook(job, plan), device, 900);
  const CutList list = CutListOf(job, plan);
  for (const CutGroup& group : list.groups) {
    SCOPED_TRACE(group.step);
    std::vector<std::size_t> drawn, cut;
    for (const BarPart& part : drawing.Bar(group.step)) {
      if (part.kind == BarPart::Kind::Piece) drawn.push_back(part.part);
    }
    for (const CutPiece& piece : group.pieces) cut.push_back(piece.part);
    EXPECT_EQ(drawn, cut);
  }
  std::vector<std::size_t> second;
  for (const BarPart& part : drawing.Bar(1)) {
    if (part.kind == BarPart::Kind::Piece) second.push_back(part.part);
  }
  EXPECT_EQ(second, (std::vector<std::size_t>{1, 0, 0}));
}

// Up to eight part rows the colours and the key tell the pieces apart and each says its length;
// beyond, every piece wide enough says its name, or its length where the name has no room.
TEST(WorkshopLookTest, BeyondEightPartsEveryPieceIsLabelled) {
  Job job;
  job.stock = {{12000, std::nullopt, std::nullopt, ""}};
  for (int i = 0; i < 10; ++i) {
    job.parts.push_back(
        {NearestLength(1000.0 + i), 1, i % 3 == 2 ? "" : "Part " + std::to_string(i)});
  }
  job.method = Method::B;
  const JobPlan plan = PlanOfSteps(job, {{0, 1, std::vector<std::int32_t>(10, 1)}});
  const QImage device = Device();
  const PlanDrawing many(job, plan, WorkshopLook(job, plan), device, 1600);
  EXPECT_FALSE(many.Keyed());
  for (const BarPart& part : many.Bar(0)) {
    if (part.kind != BarPart::Kind::Piece) continue;
    const PartRow& row = job.parts[part.part];
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(part.label.startsWith(
        QString::fromStdString(row.name.empty() ? "10" : IsolatedName(row.name))))
        << part.label.toStdString();
  }
  job.parts.resize(KeyedParts);
  const JobPlan few_plan = PlanOfSteps(job, {{0, 1, std::vector<std::int32_t>(KeyedParts, 1)}});
  const PlanDrawing few(job, few_plan, WorkshopLook(job, few_plan), device, 1600);
  EXPECT_TRUE(few.Keyed());
  EXPECT_EQ(few.Bar(0).front().label, "1007");  // the longest first, its name in the key
  for (std::size_t i = 0; i < KeyedParts; ++i) {
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(JobPartColour(i), JobPartColour(j));
  }
}

// Pieces too narrow to draw one by one become one block that says how many of what.
TEST(WorkshopLookTest, TinyPiecesBecomeOneRun) {
  Job job;
  job.stock = {{6000, std::nullopt, std::nullopt, ""}};
  job.parts = {{10, 500, "Spacer"}};
  job.method = Method::B;
  const JobPlan plan = PlanOfSteps(job, {{0, 1, {500}}});
  const QImage device = Device();
  const PlanDrawing drawing(job, plan, WorkshopLook(job, plan), device, 600);
  ASSERT_GE(drawing.Bar(0).size(), 1u);
  const BarPart& run = drawing.Bar(0).front();
  EXPECT_EQ(run.kind, BarPart::Kind::Run);
  EXPECT_EQ(run.count, 500);
  EXPECT_EQ(run.label, "500 × 10");
}

// Many steps go over several pages, never a step split; the PDF is written whole.
TEST(WorkshopLookTest, ManyStepsGoOverPages) {
  Job job = TwoBarsJob();
  job.parts.clear();
  std::vector<JobStep> steps;
  for (int i = 0; i < 60; ++i) {
    job.parts.push_back({NearestLength(100.0 + i), 1, ""});
    steps.push_back({0, 1, {}});
  }
  for (std::size_t s = 0; s < steps.size(); ++s) {
    steps[s].pieces.assign(job.parts.size(), 0);
    steps[s].pieces[s] = 1;
  }
  const JobPlan plan = PlanOfSteps(job, steps);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setPageLayout(DefaultPageLayout());
  EXPECT_GE(PaintPlanPages(writer, {PagesOf(job, plan, "19-Dec-2026")}), 3);
  EXPECT_TRUE(PlanPdf({PagesOf(job, plan, "")}, DefaultPageLayout()).startsWith("%PDF-"));
}

// The text pdftotext reads from the PDF, in the order it stands on the page.
std::string TextOfPdf(const QByteArray& pdf) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("tresvane-names-" + std::to_string(::getpid()));
  {
    std::ofstream out(file.string() + ".pdf", std::ios::binary);
    out.write(pdf.constData(), pdf.size());
  }
  const std::string command =
      "pdftotext -enc UTF-8 '" + file.string() + ".pdf' '" + file.string() + ".txt'";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(file.string() + ".txt");
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove(file.string() + ".pdf");
  std::filesystem::remove(file.string() + ".txt");
  return text.str();
}

// A right-to-left override in a name turns the name around and nothing else: the figures after
// it on its line keep their order on the plan's pages, in the cut list and on the labels.
TEST(WorkshopLookTest, NamesCannotReorderTheFiguresBesideThem) {
  Job job;
  job.name = "Job \u202eabc";
  job.saw_cut = 3;
  job.trim = {10, 10};
  job.min_offcut = 500;
  job.stock = {{6000, Money(30.0), std::nullopt, "Bar \u202eright"}};
  job.parts = {{1089, 3, "Bead \u202eleft"}, {1200, 1, "Rail \u2069\u202e"}};
  const JobPlan plan = FirstPlan(job);
  const CutList list = CutListOf(job, plan);
  const std::string pages =
      TextOfPdf(PlanPdf({PagesOf(job, plan, "04-Jan-2027")}, DefaultPageLayout()));
  const std::string labels =
      TextOfPdf(LabelsPdf(LabelTextsOf(job, list, "04-Jan-2027"), LabelLayout::A4_3x8));
  for (const char* seen :
       {"stock row 1 (Bar thgir), 6000: 1 bar", "3 \u00d7 1089 Bead tfel; offcut 1501 kept",
        "1 \u00d7 1501 from stock row 1 (Bar thgir)", "Bar thgir, 6000 \u00d7 1",
        "Bead tfel, 1089: 3 pieces"}) {
    EXPECT_NE(pages.find(seen), std::string::npos) << seen << " in\n" << pages;
  }
  EXPECT_NE(labels.find("Stock Bar thgir (6000)"), std::string::npos) << labels;
  for (const std::string& text : {pages, labels}) {
    for (const char* flipped : {"0006", "9801", "1051", "0021"}) {
      EXPECT_EQ(text.find(flipped), std::string::npos) << flipped << " in\n" << text;
    }
  }
}

// The drawn totals say the remnants to keep in the figures' words, "none" where there are none.
TEST(WorkshopLookTest, TheTotalsSayTheRemnantsAsTheFiguresDo) {
  Job job = TwoBarsJob();
  const JobPlan kept = PlanOfSteps(job, {{0, 1, {2, 1}}, {1, 1, {0, 1}}});
  job.min_offcut = 0;
  const JobPlan scrap = PlanOfSteps(job, {{0, 1, {2, 1}}, {1, 1, {0, 1}}});
  const Job kept_job = TwoBarsJob();
  for (const auto& [plan_job, plan, first] :
       {std::tuple{kept_job, kept, "Remnants to keep: 2920 in 2 offcuts"},
        std::tuple{job, scrap, "Remnants to keep: none"}}) {
    SCOPED_TRACE(first);
    const std::vector<std::string> lines = RemnantLines(plan_job, plan);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), first);
    const std::string text = TextOfPdf(PlanPdf({PagesOf(plan_job, plan, "")}, DefaultPageLayout()));
    for (const std::string& line : lines) {
      EXPECT_NE(text.find(line.substr(line.find_first_not_of(' ')) + "\n"), std::string::npos)
          << line << " in\n"
          << text;
    }
    EXPECT_EQ(text.find(" x "), std::string::npos);
    EXPECT_EQ(text.find("0 in 0"), std::string::npos);
  }
}

// One step a part row of its own, n of them, each a bar of 6000.
JobPlan OneStepAPart(Job& job, int n) {
  job.parts.clear();
  std::vector<JobStep> steps;
  for (int i = 0; i < n; ++i) {
    job.parts.push_back({NearestLength(100.0 + i), 1, ""});
    steps.push_back({0, 1, std::vector<std::int32_t>(static_cast<std::size_t>(n), 0)});
    steps.back().pieces[static_cast<std::size_t>(i)] = 1;
  }
  return PlanOfSteps(job, steps);
}

// Every block, or every run of a block's lines, ends within the page; each line of a block that
// goes on over pages is placed once, in order.
void ExpectWithinPages(const PlanDrawing& drawing,
                       const std::vector<std::vector<PlacedBlock>>& pages, double page) {
  std::vector<int> next_line(static_cast<std::size_t>(drawing.BlockCount()), 0);
  for (const auto& blocks : pages) {
    for (const PlacedBlock& placed : blocks) {
      const double height = placed.lines < 0 ? drawing.BlockHeight(placed.block)
                                             : placed.lines * drawing.TextLineHeight();
      EXPECT_LE(placed.y + height, page + 1e-9) << "block " << placed.block;
      if (placed.lines >= 0) {
        EXPECT_EQ(placed.first_line, next_line[static_cast<std::size_t>(placed.block)]);
        next_line[static_cast<std::size_t>(placed.block)] += placed.lines;
      }
    }
  }
  for (int b = 0; b < drawing.BlockCount(); ++b) {
    const int placed = next_line[static_cast<std::size_t>(b)];
    if (placed > 0) {
      EXPECT_EQ(placed, drawing.LineCount(b)) << "block " << b;
    }
  }
}

// Whatever the number of steps, the last page of the plan holds a step beside the totals.
TEST(WorkshopLookTest, TheTotalsNeverStandAloneOnAPage) {
  const QImage device = Device();
  constexpr double page = 700;
  std::size_t most_pages = 0;
  for (int n = 1; n <= 40; ++n) {
    SCOPED_TRACE(n);
    Job job = TwoBarsJob();
    job.min_offcut = 0;
    const JobPlan one_step = OneStepAPart(job, n);
    const PlanDrawing drawing(job, one_step, WorkshopLook(job, one_step), device, 900);
    const auto pages = PlanPageBlocks(drawing, page);
    most_pages = std::max(most_pages, pages.size());
    const auto& last = pages.back();
    EXPECT_TRUE(std::any_of(last.begin(), last.end(),
                            [&](const PlacedBlock& p) { return drawing.HeadingOf(p.block) >= 0; }));
    ExpectWithinPages(drawing, pages, page);
  }
  EXPECT_GE(most_pages, 3U);
}

// Totals and pieces left uncut longer than a page go on over the next pages, line by line.
TEST(WorkshopLookTest, LongListsGoOnOverPages) {
  const QImage device = Device();
  constexpr double page = 400;
  Job job = TwoBarsJob();  // every step leaves a remnant of a length of its own
  JobPlan plan = OneStepAPart(job, 30);
  plan.uncut.assign(job.parts.size(), 1);
  plan.status = JobStatus::StockShort;
  const PlanDrawing drawing(job, plan, WorkshopLook(job, plan), device, 900);
  const auto pages = PlanPageBlocks(drawing, page);
  int split = 0;
  for (const auto& blocks : pages) {
    for (const PlacedBlock& placed : blocks) split += placed.lines >= 0 ? 1 : 0;
  }
  EXPECT_GE(split, 3);
  ExpectWithinPages(drawing, pages, page);
}

// A group of more pieces than a page holds goes on over pages between the rows of its table, and
// the cut list's heading never stands alone on its page; groups that fit a page stay whole.
TEST(WorkshopLookTest, ACutListGroupLongerThanAPageGoesOnBetweenRows) {
  const QImage device = Device();
  constexpr double page = 600;
  Job job;
  job.saw_cut = 3;
  job.trim = {10, 10};
  job.stock = {{6000, std::nullopt, std::nullopt, "Alu"}};
  job.parts = {{50, 400, "Spacer"}, {900, 2, "Rail"}};
  job.method = Method::B;
  const JobPlan plan = PlanOfSteps(job, {{0, 3, {100, 0}}, {0, 1, {0, 2}}, {0, 1, {70, 0}}});
  const CutListDrawing drawing(job, plan, device, 900);
  const auto pages = CutListPages(drawing, page);
  EXPECT_GE(pages.size(), 4U);
  std::vector<int> next_row(static_cast<std::size_t>(drawing.BlockCount()), 0);
  for (const auto& blocks : pages) {
    ASSERT_FALSE(blocks.empty());
    EXPECT_FALSE(blocks.size() == 1 && blocks.front().block == 0) << "the heading alone";
    for (const PlacedBlock& placed : blocks) {
      SCOPED_TRACE(placed.block);
      const bool whole = placed.lines < 0;
      const double height = whole
                                ? drawing.BlockHeight(placed.block)
                                : drawing.PartHeight(placed.block, placed.first_line, placed.lines);
      EXPECT_LE(placed.y + height, page + 1e-9);
      int& next = next_row[static_cast<std::size_t>(placed.block)];
      EXPECT_EQ(whole ? 0 : placed.first_line, next);
      next += whole ? drawing.TableRows(placed.block) : placed.lines;
    }
  }
  for (int b = 1; b < drawing.BlockCount(); ++b) {
    EXPECT_EQ(next_row[static_cast<std::size_t>(b)], drawing.TableRows(b)) << b;
  }
  // The rail's short group stands whole.
  bool rail_whole = false;
  for (const auto& blocks : pages) {
    for (const PlacedBlock& placed : blocks) {
      if (drawing.TableRows(placed.block) == 3) rail_whole = placed.lines < 0;
    }
  }
  EXPECT_TRUE(rail_whole);
}

}  // namespace
}  // namespace tresvane
