// The plan window over a job's plan, or an order's, as the cutting list window gives it.

#include <QAction>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStringList>
#include <QTabBar>
#include <QVBoxLayout>

#include "report/JobFigures.h"
#include "report/LabelTexts.h"
#include "ui/CutListView.h"
#include "ui/OrderSummaryView.h"
#include "ui/PlanView.h"
#include "ui/PlanWindow.h"
#include "ui/cutting_list/JobSolver.h"

namespace tresvane {

namespace {

// The figures without the lines the verdict and the drawing's heading say already.
QString FigureText(const Job& job, const JobPlan& plan) {
  QStringList lines;
  for (const std::string& line : JobFigureLinesBelowHeading(job, plan)) {
    lines << QString::fromStdString(line);
  }
  return lines.join('\n');
}

// The most characters of a name a tab shows; the tab's tip shows the whole name.
constexpr qsizetype MostTabCharacters = 32;

// A name as a tab shows it, alone on the tab: an ampersand is no access key, and a long name ends
// in an ellipsis where it is cut.
QString TabText(const std::string& name, std::size_t material) {
  // The index counts from 0 and the label from 1, so an unnamed first material reads "Material 1".
  QString text =
      name.empty() ? QString("Material %1").arg(material + 1) : QString::fromStdString(name);
  if (text.size() > MostTabCharacters) {
    // One place is kept for the ellipsis: a name of 40 characters keeps 31 and shows 32 with it,
    // or keeps 30 when the 31st is the first half of a surrogate pair.
    qsizetype keep = MostTabCharacters - 1;
    if (text[keep - 1].isHighSurrogate()) --keep;  // never half a character
    text = text.left(keep) + QChar(0x2026);
  }
  // Doubled only after the cut, so the limit counts characters as they are seen and no pair of
  // ampersands is split.
  return text.replace('&', "&&");
}

// The order's tab stands first, so material m is at tab m + 1 throughout.
constexpr int OrderTab = 0;

}  // namespace

QLabel* PlanWindow::MakeVerdictLabel(QWidget* parent, const char* name) {
  auto* verdict = new QLabel(parent);
  verdict->setObjectName(name);
  QFont bold = verdict->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.2);
  verdict->setFont(bold);
  verdict->setWordWrap(true);
  verdict->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return verdict;
}

void PlanWindow::BuildOrderPage() {
  auto* scroll = new QScrollArea(pages_);
  scroll->setObjectName("OrderScroll");
  scroll->setWidgetResizable(true);
  auto* page = new QWidget(scroll);
  auto* column = new QVBoxLayout(page);
  order_verdict_ = MakeVerdictLabel(page, "OrderVerdict");
  column->addWidget(order_verdict_);
  order_view_ = new OrderSummaryView(page);
  column->addWidget(order_view_);
  column->addStretch(1);
  scroll->setWidget(page);
  // ShowTab reaches this page by index 1, so exactly one page must be in the stack before it.
  pages_->addWidget(scroll);
}

void PlanWindow::Show(const Job& job, const JobPlan& plan, const QString& title,
                      const QString& verdict) {
  job_ = job;
  plan_ = plan;
  order_ = OrderOfJob(job);
  // A job is kept as an order of one material, so that order_ and order_plan_ stay in step.
  order_plan_ = OrderPlan{{plan}};
  verdict_text_ = verdict;
  setWindowTitle("Plan of " + title + " – Tresvane");
  order_tabs_->hide();
  pages_->setCurrentWidget(views_);
  SetOutOfDate(false);
  // SetOutOfDate returns early when the state does not change, so the new verdict needs its own
  // call.
  ShowVerdicts();
  figures_->setText(FigureText(job, plan));
  plan_view_->SetPlan(job, plan);
  cut_list_->LabelShownOnly();
  cut_list_->SetPlan(job, plan);
  statusBar()->clearMessage();
}

void PlanWindow::ShowOrder(const Order& order, const OrderPlan& plan, const QString& title,
                           const QString& verdict) {
  // An order that is a plain job is shown without tabs. Show sets order_ from the job alone, so
  // the order as given is put back after it.
  if (IsPlainJob(order)) {
    Show(JobOfMaterial(order, 0), plan.materials.at(0), title, verdict);
    order_ = order;
    return;
  }
  // Worked out before order_ is replaced, since ShowsMaterials reads it. Only the number of
  // materials counts: tab 2 of three stays chosen when another order of three comes, while an
  // order of four opens at its own tab.
  const bool same_tabs = ShowsMaterials() && order_.materials.size() == order.materials.size();
  order_ = order;
  order_plan_ = plan;
  order_verdict_text_ = verdict;
  setWindowTitle("Plan of " + title + " – Tresvane");
  order_view_->SetOrder(order, plan);
  cut_list_->LabelWholeOrder(order, plan);
  SetOutOfDate(false);
  // Read before the refill, which empties the bar and loses the current tab.
  const int tab = same_tabs ? order_tabs_->currentIndex() : OrderTab;
  FillOrderTabs();
  order_tabs_->show();
  order_tabs_->setCurrentIndex(tab);
  // The bar signals nothing when the tab set is already current, as tab 0 is after the refill, so
  // the page is filled by a direct call.
  ShowTab(tab);
  statusBar()->clearMessage();
}

bool PlanWindow::ShowsMaterials() const {
  return !parts_.main && !order_.materials.empty() && !IsPlainJob(order_);
}

// The tabs are made anew, quietly, for the names of the order shown.
void PlanWindow::FillOrderTabs() {
  // Removing and adding tabs moves the current one; unblocked, the bar would signal changes while
  // half filled.
  const QSignalBlocker quiet(order_tabs_);
  while (order_tabs_->count() > 0) order_tabs_->removeTab(0);
  // This ampersand is single on purpose and makes an access key, unlike those TabText doubles.
  order_tabs_->addTab("&Order");
  order_tabs_->setTabToolTip(OrderTab, "The order's totals and shopping list");
  for (std::size_t m = 0; m < order_.materials.size(); ++m) {
    const int tab = order_tabs_->addTab(TabText(order_.materials[m].name, m));
    order_tabs_->setTabToolTip(tab, QString::fromStdString(order_.materials[m].name));
  }
}

void PlanWindow::ShowTab(int tab) {
  if (!ShowsMaterials() || tab < 0) return;
  // The order's tab keeps the first material's job as the one shown.
  const std::size_t m = tab == OrderTab ? 0 : static_cast<std::size_t>(tab - 1);
  // With no plan for this material, the window stays as it was.
  if (m >= order_plan_.materials.size()) return;
  job_ = JobOfMaterial(order_, m);
  plan_ = order_plan_.materials[m];
  // The verdict is worked out from job_, while the figures and both views take this form of the
  // material.
  const Job drawn = MaterialUnderOrder(order_, m);
  const std::string& name = order_.materials[m].name;
  verdict_text_ = QString::fromStdString(VerdictText(job_, plan_));
  figures_->setText(FigureText(drawn, plan_));
  plan_view_->SetPlan(drawn, plan_, name);
  cut_list_->SetPlan(drawn, plan_, name);
  ShowVerdicts();
  if (tab == OrderTab) {
    pages_->setCurrentIndex(1);
  } else {
    pages_->setCurrentWidget(views_);
  }
}

void PlanWindow::PickOrderTab() {
  if (ShowsMaterials()) order_tabs_->setCurrentIndex(OrderTab);
}

void PlanWindow::PickMaterialTab(std::size_t material) {
  if (ShowsMaterials() && material < order_.materials.size()) {
    order_tabs_->setCurrentIndex(static_cast<int>(material) + 1);
  }
}

// Empty on the order's tab and also when the bar has no current tab (-1); tab 3 gives material 2.
std::optional<std::size_t> PlanWindow::ShownMaterial() const {
  if (!ShowsMaterials() || order_tabs_->currentIndex() <= OrderTab) return std::nullopt;
  return static_cast<std::size_t>(order_tabs_->currentIndex() - 1);
}

void PlanWindow::SuggestPdf(const std::filesystem::path& file) {
  suggested_pdf_ = file;
  std::filesystem::path labels = file;
  // "cutting-plan.pdf" gives "cutting-plan-labels.pdf" in the same folder.
  labels.replace_filename(file.stem().string() + "-labels" + file.extension().string());
  cut_list_->SuggestLabelsFile(QString::fromStdString(labels.string()));
}

// The plan stays on view when out of date; its verdicts are reworded and the paper commands are
// disabled until a new plan is shown.
void PlanWindow::SetOutOfDate(bool out_of_date) {
  if (out_of_date == out_of_date_) return;
  out_of_date_ = out_of_date;
  out_of_date_note_->setVisible(out_of_date);
  ShowVerdicts();
  for (QAction* command : paper_commands_) command->setEnabled(!out_of_date);
}

// The stored verdicts never hold the "Was:" wording, so this can run repeatedly and the plain text
// comes back once the plan is current.
void PlanWindow::ShowVerdicts() {
  auto said = [this](const QString& verdict) {
    return out_of_date_ ? "Was: " + verdict + ", for the job as it was" : verdict;
  };
  verdict_->setText(said(verdict_text_));
  order_verdict_->setText(said(order_verdict_text_));
}

}  // namespace tresvane
