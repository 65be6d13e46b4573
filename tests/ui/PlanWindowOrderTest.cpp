// The plan window over an order of materials: a tab for the order's totals and shopping list and
// one for each material, each material's plan and cut list under its name, the keys that move
// between the tabs, and Print…, Save as PDF… and Print labels… over the whole order; a plain
// job's plan as before, with no tabs.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPrinter>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest/QTest>
#include <filesystem>
#include <fstream>

#include "../plan/WindowOrder.h"
#include "UiTesting.h"
#include "plan/PlanPages.h"
#include "report/LabelTexts.h"
#include "ui/CutListView.h"
#include "ui/OrderSummaryView.h"
#include "ui/PlanView.h"
#include "ui/PlanWindow.h"
#include "ui/cutting_list/JobSolver.h"

namespace tresvane::testing {
namespace {

int PdfPages(const std::filesystem::path& pdf) {
  const std::string info = CommandOutput("pdfinfo '" + pdf.string() + "'");
  const auto at = info.find("Pages:");
  return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

QStringList TabTexts(const QTabBar& tabs) {
  QStringList texts;
  for (int t = 0; t < tabs.count(); ++t) texts << tabs.tabText(t);
  return texts;
}

class PlanWindowOrder : public WindowTest {
 protected:
  PlanWindowOrder() : order_(WindowOrder()), plan_(PlanOf(order_)) {
    window_.ShowOrder(order_, plan_, "Order 114", "Best found, at most 5 % above the best");
    window_.show();
  }

  int PrintedLabels() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName("labels.pdf");
    return window_.PrintLabelsTo(printer, LabelLayout::A4_3x8);
  }

  Order order_;
  OrderPlan plan_;
  PlanWindow window_{nullptr};
};

TEST_F(PlanWindowOrder, ATabForTheOrderThenOneForEachMaterial) {
  ASSERT_TRUE(window_.OrderTabs()->isVisible());
  EXPECT_EQ(TabTexts(*window_.OrderTabs()),
            (QStringList{"&Order", "Frame 70 white", "Steel reinforcement 30x20", "Glazing bead"}));
  EXPECT_EQ(window_.windowTitle(), "Plan of Order 114 – Tresvane");
  EXPECT_EQ(window_.ShownOrder(), order_);
  EXPECT_EQ(window_.ShownOrderPlan(), plan_);
  // The order's tab first: its verdict over its totals and shopping list.
  EXPECT_FALSE(window_.ShownMaterial().has_value());
  EXPECT_TRUE(window_.OrderSummary()->isVisible());
  EXPECT_FALSE(window_.Views()->isVisible());
  EXPECT_EQ(window_.OrderVerdict()->text(), "Best found, at most 5 % above the best");
  ASSERT_TRUE(window_.OrderSummary()->Drawn().has_value());
  EXPECT_EQ(window_.OrderSummary()->Drawn()->order, order_);

  for (std::size_t m = 0; m < order_.materials.size(); ++m) {
    SCOPED_TRACE(m);
    window_.PickMaterialTab(m);
    EXPECT_EQ(window_.ShownMaterial(), m);
    EXPECT_TRUE(window_.Views()->isVisible());
    EXPECT_FALSE(window_.OrderSummary()->isVisible());
    const Job job = JobOfMaterial(order_, m);
    EXPECT_EQ(window_.ShownJob(), job);
    EXPECT_EQ(window_.ShownPlan(), plan_.materials[m]);
    EXPECT_EQ(window_.Verdict()->text().toStdString(), VerdictText(job, plan_.materials[m]));
    const std::string& name = order_.materials[m].name;
    ASSERT_TRUE(window_.Plan()->Drawn().has_value());
    EXPECT_EQ(window_.Plan()->Drawn()->look.material, name);
    EXPECT_EQ(window_.Plan()->Drawn()->job.parts, job.parts);
    EXPECT_EQ(window_.Plan()->Drawn()->job.saw_cut, job.saw_cut);  // the bead's own
    EXPECT_EQ(window_.CutList()->ShownMaterial(), name);
    EXPECT_EQ(window_.CutList()->ShownPlan(), plan_.materials[m]);
  }
}

// A window too narrow for the order's figures scrolls them into view instead of cutting them.
TEST_F(PlanWindowOrder, ANarrowWindowScrollsTheFiguresWhole) {
  window_.resize(420, 500);
  QApplication::processEvents();
  const OrderSummaryView& view = *window_.OrderSummary();
  EXPECT_GT(view.minimumSizeHint().width(), 420);
  EXPECT_GE(view.width(), view.minimumSizeHint().width());
  EXPECT_GE(view.height(), view.heightForWidth(view.width()));
}

// Ctrl+Page Down and Up move between the tabs and stop at the ends.
TEST_F(PlanWindowOrder, KeysMoveBetweenTheTabs) {
  ASSERT_TRUE(Activate(window_));
  const struct {
    Qt::Key key;
    int tab;
  } presses[] = {{Qt::Key_PageUp, 0},   {Qt::Key_PageDown, 1}, {Qt::Key_PageDown, 2},
                 {Qt::Key_PageDown, 3}, {Qt::Key_PageDown, 3}, {Qt::Key_PageUp, 2}};
  for (const auto& press : presses) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window_, press.key,
                    Qt::ControlModifier);
    EXPECT_EQ(window_.OrderTabs()->currentIndex(), press.tab);
  }
  EXPECT_EQ(window_.ShownMaterial(), 1u);
}

// Whichever tab is shown, the paper holds the whole order: the order's pages, then each
// material's; the labels of every material, a sheet for each.
TEST_F(PlanWindowOrder, PaperCoversTheWholeOrderFromAnyTab) {
  const int pages = [&] {
    const QByteArray pdf = PlanPdf(PagesOfOrder(order_, plan_, "04-Jan-2027"), DefaultPageLayout());
    std::ofstream("expected.pdf", std::ios::binary).write(pdf.constData(), pdf.size());
    return PdfPages("expected.pdf");
  }();
  for (std::size_t tab : {0, 2}) {
    SCOPED_TRACE(tab);
    if (tab > 0) window_.PickMaterialTab(tab - 1);
    ASSERT_TRUE(window_.SavePdf("order.pdf"));
    EXPECT_EQ(PdfPages("order.pdf"), pages);
    const std::string text = CommandOutput("pdftotext order.pdf -");
    for (const char* part : {"Shopping list", "136.00", "Frame 70 white",
                             "Steel reinforcement 30x20", "Glazing bead"}) {
      EXPECT_NE(text.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(PrintedLabels(), 3);
  }
}

// A plan shown again keeps the tab the user chose; an out-of-date one says so over the order
// and the material alike.
TEST_F(PlanWindowOrder, ANewPlanKeepsTheTabAndAnOldOneSaysItIsOld) {
  window_.PickMaterialTab(1);
  window_.ShowOrder(order_, plan_, "Order 114", "Proven best");
  EXPECT_EQ(window_.ShownMaterial(), 1u);
  window_.SetOutOfDate(true);
  EXPECT_TRUE(window_.OrderVerdict()->text().startsWith("Was: Proven best"));
  EXPECT_TRUE(window_.Verdict()->text().startsWith("Was: "));
  EXPECT_FALSE(window_.SavePdf("old.pdf"));
  // Another order, of other materials, opens on its own tab.
  Order other = order_;
  other.materials.pop_back();
  other.materials[0].name = "Sash & frame";
  other.materials[1].name = "Steel reinforcement 30 × 20 × 1.5, galvanised";
  window_.ShowOrder(other, OrderPlan{{plan_.materials[0], plan_.materials[1]}}, "Order 115",
                    "Proven best");
  EXPECT_FALSE(window_.OutOfDate());
  // A long name cut on its tab, whole in the tab's tip.
  EXPECT_EQ(TabTexts(*window_.OrderTabs()),
            (QStringList{"&Order", "Sash && frame", "Steel reinforcement 30 × 20 × 1…"}));
  EXPECT_EQ(window_.OrderTabs()->tabToolTip(2), "Steel reinforcement 30 × 20 × 1.5, galvanised");
  EXPECT_FALSE(window_.ShownMaterial().has_value());
}

// A plain job, shown as an order or as a job, after an order of materials: no tabs, its plan
// and cut list as a job's, its own labels only.
TEST_F(PlanWindowOrder, APlainJobShowsWithoutTabs) {
  Order plain = order_;
  plain.materials.resize(1);
  plain.materials[0].name.clear();
  plain.version = PlainJobVersion;
  const OrderPlan plan{{plan_.materials[0]}};
  const Job job = JobOfMaterial(plain, 0);
  for (const bool as_order : {true, false}) {
    SCOPED_TRACE(as_order);
    window_.ShowOrder(order_, plan_, "Order 114", "Proven best");
    if (as_order) {
      window_.ShowOrder(plain, plan, "Order 114", "Proven best");
      EXPECT_EQ(window_.ShownOrder(), plain);
    } else {
      window_.Show(job, plan.materials[0], "Order 114", "Proven best");
      EXPECT_EQ(window_.ShownOrder(), OrderOfJob(job));
    }
    EXPECT_FALSE(window_.OrderTabs()->isVisible());
    EXPECT_TRUE(window_.Views()->isVisible());
    EXPECT_FALSE(window_.ShownMaterial().has_value());
    EXPECT_EQ(window_.ShownJob(), job);
    EXPECT_EQ(window_.Verdict()->text(), "Proven best");
    EXPECT_TRUE(window_.Plan()->Drawn()->look.material.empty());
    EXPECT_TRUE(window_.CutList()->ShownMaterial().empty());
    EXPECT_EQ(PrintedLabels(), 1);
    ASSERT_TRUE(window_.SavePdf("plain.pdf"));
    const QByteArray pdf = PlanPdf({PagesOf(job, plan.materials[0], "")}, DefaultPageLayout());
    std::ofstream("job.pdf", std::ios::binary).write(pdf.constData(), pdf.size());
    EXPECT_EQ(PdfPages("plain.pdf"), PdfPages("job.pdf"));
  }
}

}  // namespace
}  // namespace tresvane::testing
