// The pages of an order of materials: what the order comes to and its shopping list first, then
// each material's plan and cut list under the material's name; the labels of an order, each
// naming its material, a sheet for each material; and a plain job's pages and labels as before.

#include <gtest/gtest.h>

#include <QImage>
#include <QPdfWriter>
#include <string>
#include <vector>

#include "FakePorts.h"
#include "WindowOrder.h"
#include "plan/LabelPages.h"
#include "plan/OrderSummaryDrawing.h"
#include "plan/PlanPages.h"
#include "report/IsolatedName.h"
#include "report/LabelTexts.h"
#include "report/ShoppingList.h"

namespace tresvane {
namespace {

using testing::PlanOf;
using testing::WindowOrder;

constexpr const char* Date = "04-Jan-2027";

std::string PageText(int page) {
  return testing::CommandOutput("pdftotext -layout -f " + std::to_string(page) + " -l " +
                                std::to_string(page) + " order.pdf -");
}

int Pages() {
  const std::string info = testing::CommandOutput("pdfinfo order.pdf");
  const auto at = info.find("Pages:");
  return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

bool Has(const std::string& text, const std::string& what) {
  return text.find(what) != std::string::npos;
}

// The plans the figures below are counted from.
TEST(OrderPagesTest, TheFixturesPlansAreTheOnesCountedByHand) {
  const OrderPlan plan = PlanOf(WindowOrder());
  ASSERT_EQ(plan.materials.size(), 3u);
  EXPECT_EQ(plan.materials[0].bars_used, (std::vector<std::int64_t>{3}));
  EXPECT_EQ(plan.materials[1].bars_used, (std::vector<std::int64_t>{2}));
  EXPECT_EQ(plan.materials[2].bars_used, (std::vector<std::int64_t>{1, 2}));
}

// The first page is the order's: each material's totals, their sum, and what to buy of each
// stock row with its cost and the total; then every page of a material names it in its heading
// or its footer, and every group of its cut list says it.
TEST(OrderPagesTest, TheOrderComesFirstThenEachMaterialUnderItsName) {
  testing::TempWorkDir dir;
  const Order order = WindowOrder();
  const OrderPlan plan = PlanOf(order);
  ASSERT_TRUE(WritePlanPdf("order.pdf", PagesOfOrder(order, plan, Date), DefaultPageLayout()));
  const std::string first = PageText(1);
  for (const char* line : {"Order 114", "3 materials", "Totals", "Shopping list"}) {
    EXPECT_TRUE(Has(first, line)) << line << " in\n" << first;
  }
  // Material, stock, length, bars used, from hand, to buy, price, cost.
  const struct {
    const char* name;
    std::vector<std::string> cells;
  } rows[] = {
      {"frame: three bars to buy", {"Frame 6.5 m", "6500", "3", "0", "3", "40.00", "120.00"}},
      {"steel: both from the hand", {"6000", "6000", "2", "2", "0", "12.50", "0.00"}},
      {"bead: the one bar on hand", {"Bead 6 m", "6000", "1", "1", "0", "9.20", "0.00"}},
      {"bead: the short bars to buy", {"4800", "4800", "2", "0", "2", "8.00", "16.00"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A line of the page with the cells in this order.
    bool found = false;
    std::size_t start = 0;
    while (!found && start < first.size()) {
      const std::size_t end = first.find('\n', start);
      std::string line = first.substr(start, end - start);
      std::size_t at = 0;
      found = true;
      for (const std::string& cell : row.cells) {
        at = line.find(cell, at);
        if (at == std::string::npos) {
          found = false;
          break;
        }
        at += cell.size();
      }
      start = end == std::string::npos ? first.size() : end + 1;
    }
    EXPECT_TRUE(found) << first;
  }
  EXPECT_TRUE(Has(first, "Total to spend")) << first;
  EXPECT_TRUE(Has(first, "136.00")) << first;
  // The sums of the three plans: 3 + 2 + 3 bars, 19500 + 12000 + 15600 of length.
  EXPECT_TRUE(Has(first, "47100")) << first;

  std::vector<std::string> seen;
  for (int page = 2; page <= Pages(); ++page) {
    const std::string text = PageText(page);
    int named = 0;
    for (const Material& material : order.materials) {
      if (Has(text, material.name)) {
        ++named;
        seen.push_back(material.name);
      }
    }
    EXPECT_EQ(named, 1) << "page " << page << ":\n" << text;
  }
  for (const Material& material : order.materials) {
    EXPECT_NE(std::find(seen.begin(), seen.end(), material.name), seen.end()) << material.name;
  }
  const std::string all = testing::CommandOutput("pdftotext -layout order.pdf -");
  EXPECT_TRUE(Has(all, "G1 · Frame 70 white ·")) << all;
  EXPECT_TRUE(Has(all, "G2 · Glazing bead ·")) << all;
  EXPECT_TRUE(Has(all, "Saw cut 5")) << all;  // the bead's own
}

// A name too long for its column wraps between its words, none of them cut, and only a word too
// long for the column is broken.
TEST(OrderPagesTest, ALongNameWrapsBetweenItsWords) {
  testing::TempWorkDir dir;
  Order order = WindowOrder();
  const std::string words = "Frame profile 70 mm, white foil both sides, with gasket";
  const std::string word(60, 'x');
  order.materials[0].name = words;
  order.materials[1].name = word;
  const OrderPlan plan = PlanOf(order);
  std::vector<PlanPagesPart> pages = PagesOfOrder(order, plan, Date);
  pages.resize(1);
  ASSERT_TRUE(WritePlanPdf("order.pdf", pages, DefaultPageLayout()));
  // The table of totals, whose column of names is the narrower.
  std::string text = testing::CommandOutput("pdftotext order.pdf -");
  text = text.substr(0, text.find("Shopping list"));
  std::size_t at = 0;
  for (const char* part :
       {"Frame", "profile", "70", "mm,", "white", "foil", "both", "sides,", "with", "gasket"}) {
    const std::size_t found = text.find(std::string(part) + (part[0] == 'g' ? "\n" : ""), at);
    EXPECT_NE(found, std::string::npos) << part << " in\n" << text;
    if (found != std::string::npos) at = found;
  }
  EXPECT_EQ(text.find(words), std::string::npos) << "too long for one line of its column";
  EXPECT_NE(text.find(std::string(20, 'x')), std::string::npos) << text;
  EXPECT_EQ(text.find(word), std::string::npos) << "broken within the word";
}

// The order's verdict and bound: a sum only where every material is solved by the one method.
TEST(OrderPagesTest, TheVerdictSaysTheOrdersBoundOnlyInOneUnit) {
  const Order order = WindowOrder();
  OrderPlan plan = PlanOf(order);
  for (JobPlan& p : plan.materials) p.status = JobStatus::Proven;
  EXPECT_EQ(OrderVerdictText(order, plan).toStdString(), "Proven best plan of every material");
  plan.materials[1].status = JobStatus::BestFound;
  plan.materials[0].lower_bound = 110;
  plan.materials[1].lower_bound = 20.25;
  plan.materials[2].lower_bound = 25.2;
  EXPECT_EQ(OrderVerdictText(order, plan).toStdString(),
            "Best plans found; no plan of the order costs less than 155.45");
  Order mixed = order;
  mixed.materials[1].own.method = Method::B;
  EXPECT_EQ(OrderVerdictText(mixed, plan).toStdString(),
            "Best plans found; some materials are not proven best");
  plan.materials[2].status = JobStatus::StockShort;
  plan.materials[2].uncut = {3};
  EXPECT_EQ(OrderVerdictText(order, plan).toStdString(),
            "Stock short: 3 pieces left uncut (" + IsolatedName("Glazing bead") + ")");
}

// A shopping list longer than a page goes on over pages between its rows, its heading again at
// the top of each page it goes on to, and no page overfull.
TEST(OrderPagesTest, ALongShoppingListGoesOnOverPagesUnderItsHeading) {
  Order order = WindowOrder();
  for (int extra = 0; extra < 40; ++extra) {
    Material material = order.materials[0];
    material.name = "Profile " + std::to_string(extra + 1);
    order.materials.push_back(material);
  }
  const OrderPlan plan = PlanOf(order);
  QPdfWriter writer("unused.pdf");
  writer.setPageLayout(DefaultPageLayout());
  const OrderSummaryDrawing drawing({order, plan, true}, writer, writer.width());
  const double height = writer.height() * 0.6;
  const auto pages = OrderSummaryPages(drawing, height);
  ASSERT_GE(pages.size(), 3u);
  std::vector<int> placed;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p);
    ASSERT_FALSE(pages[p].empty());
    const PlacedBlock& last = pages[p].back();
    EXPECT_LE(last.y + drawing.BlockHeight(last.block), height + 0.5);
    // A page that goes on with a table's rows starts with the table's heading.
    const int top = pages[p].front().block;
    if (p > 0) {
      EXPECT_LT(drawing.HeadingOf(top), 0) << "a row on top of page " << p;
    }
    for (const PlacedBlock& block : pages[p]) {
      if (placed.empty() || block.block > placed.back()) placed.push_back(block.block);
    }
  }
  // Every block once, in order (a heading again on a page is not a new one).
  std::vector<int> all(static_cast<std::size_t>(drawing.BlockCount()));
  for (int b = 0; b < drawing.BlockCount(); ++b) all[static_cast<std::size_t>(b)] = b;
  EXPECT_EQ(placed, all);
}

// A plain job's pages and labels come out of the order's functions exactly as the job's own.
// The PDF without its creation time, which two writes a second apart differ in.
QByteArray Undated(QByteArray pdf) {
  const qsizetype at = pdf.indexOf("/CreationDate (");
  if (at >= 0) pdf.remove(at, pdf.indexOf(')', at) + 1 - at);
  return pdf;
}

TEST(OrderPagesTest, APlainJobIsDrawnAsItsJob) {
  Order order = WindowOrder();
  order.materials.resize(1);
  order.materials[0].name.clear();
  order.version = PlainJobVersion;
  ASSERT_TRUE(IsPlainJob(order));
  const OrderPlan plan = PlanOf(order);
  const Job job = JobOfMaterial(order, 0);
  EXPECT_EQ(Undated(PlanPdf(PagesOfOrder(order, plan, Date), DefaultPageLayout())),
            Undated(PlanPdf({PagesOf(job, plan.materials[0], Date)}, DefaultPageLayout())));
  EXPECT_EQ(OrderLabelTexts(order, plan, Date),
            LabelTextsOf(job, CutListOf(job, plan.materials[0]), Date));
}

// Every label of an order says its material beside the order's name, and its code holds both;
// each material's labels start on a sheet of their own.
TEST(OrderPagesTest, LabelsNameTheirMaterialAndComeOutAMaterialASheet) {
  const Order order = WindowOrder();
  const OrderPlan plan = PlanOf(order);
  const std::vector<LabelText> labels = OrderLabelTexts(order, plan, Date);
  // Five jambs, four stiffeners and eight beads; no offcut is kept.
  std::vector<int> of(order.materials.size(), 0);
  for (const LabelText& label : labels) {
    const auto m = FindMaterial(order, label.material);
    ASSERT_TRUE(m.has_value()) << label.material;
    ++of[*m];
    for (const std::string& whose : {IsolatedName(label.material), IsolatedName("Order 114")}) {
      EXPECT_NE(std::find(label.lines.begin(), label.lines.end(), whose), label.lines.end())
          << label.code;
    }
    EXPECT_TRUE(label.code.starts_with("Order 114\n" + label.material + "\n")) << label.code;
  }
  EXPECT_EQ(of[0], 5);
  EXPECT_EQ(of[1], 4);
  EXPECT_EQ(of[2], 8);
  for (std::size_t n = 1; n < labels.size(); ++n) {
    EXPECT_LE(*FindMaterial(order, labels[n - 1].material),
              *FindMaterial(order, labels[n].material));
  }
  // 24 labels a sheet: the labels would fill one, a sheet for each material takes three.
  ASSERT_LE(labels.size(), 24u);
  testing::TempWorkDir dir;
  QPdfWriter writer("labels.pdf");
  writer.setPageLayout(LabelPageLayout(LabelLayout::A4_3x8));
  EXPECT_EQ(PaintLabels(writer, labels, LabelLayout::A4_3x8), 3);
}

}  // namespace
}  // namespace tresvane
