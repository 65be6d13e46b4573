// Solve and Stop of the cutting list window, what the line beside them says, and the plan shown
// in its report window.

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <cmath>

#include "model/JobChecks.h"
#include "model/JobStamp.h"
#include "model/OrderChecks.h"
#include "optimum/JobOptimise.h"
#include "ui/PlanWindow.h"
#include "ui/WindowPlaces.h"
#include "ui/cutting_list/CuttingListWindow.h"
#include "ui/cutting_list/JobSolver.h"
#include "ui/cutting_list/JobTableModel.h"
#include "ui/cutting_list/JobTableView.h"

namespace tresvane {

namespace {

// The narrowest the plan window is placed beside the job, where the screen leaves less room.
constexpr int MinPlanWidth = 560;

// A message of JobProblems about a row ("part row 3 (Beam): …") in the words of the cell faults
// ("Parts row 5 (Beam): …"), numbered as the table counts, blank rows and all; the table row in
// `row`. Other messages as they are, `row` -1.
std::string AsTableRow(const std::string& message, const char* kind, JobTable table,
                       const std::vector<int>& rows, int& row) {
  row = -1;
  const std::string prefix = std::string(kind) + " row ";
  if (message.rfind(prefix, 0) != 0) return message;
  std::size_t digits = 0;
  const std::size_t index = std::stoul(message.substr(prefix.size()), &digits) - 1;
  if (index >= rows.size()) return message;
  row = rows[index];
  return std::string(TableTitle(table)) + " row " + std::to_string(row + 1) +
         message.substr(prefix.size() + digits);
}

}  // namespace

std::optional<CuttingListWindow::Refusal> CuttingListWindow::WhyNotSolvable() const {
  const std::vector<MaterialCellFault> faults = Faults();
  auto more = [](std::size_t n) {
    return n > 1 ? QString(" (and %1 more)").arg(n - 1) : QString();
  };
  if (!faults.empty()) {
    return Refusal{"Cannot solve: " + QString::fromStdString(faults.front().fault.message) +
                       more(faults.size()),
                   faults.front().fault, faults.front().material};
  }
  const Order order = CurrentOrder();
  const bool several = !IsPlainJob(order);
  std::optional<Refusal> refusal;
  std::size_t count = 0;
  for (std::size_t m = 0; m < materials_.size(); ++m) {
    std::vector<int> stock_rows, part_rows;
    const Job job = JobOfCells(JobOfMaterial(order, m), materials_[m].stock, materials_[m].parts,
                               &stock_rows, &part_rows);
    // A material of several is "the material" in its messages, as the batch says it; the job's
    // name and time limit are told once, with the first.
    const std::vector<std::string> problems =
        several ? JobProblems(job, {}, JobCheckWords{"the material", m == 0}) : JobProblems(job);
    count += problems.size();
    if (problems.empty() || refusal) continue;
    refusal = Refusal{};
    refusal->material = m;
    int row = -1;
    std::string first = AsTableRow(problems.front(), "stock", JobTable::Stock, stock_rows, row);
    if (row >= 0) {
      refusal->cell = CellFault{JobTable::Stock, row, 1, first};
    } else {
      first = AsTableRow(problems.front(), "part", JobTable::Parts, part_rows, row);
      if (row >= 0) refusal->cell = CellFault{JobTable::Parts, row, 1, first};
    }
    refusal->text = QString::fromStdString((several ? materials_[m].name + ": " : "") + first);
  }
  if (!refusal) {
    // What is wrong with the materials themselves (their names), once each can be solved.
    const std::vector<std::string> problems = OrderProblems(order);
    if (problems.empty()) return std::nullopt;
    count = problems.size();
    refusal = Refusal{QString::fromStdString(problems.front()), std::nullopt, 0};
  }
  refusal->text = "Cannot solve: " + refusal->text + more(count);
  return refusal;
}

// The cell alone is selected and current, in the material it is of: a key held for Solve (Ctrl)
// must not add it to the cells selected before.
void CuttingListWindow::ShowFault(std::size_t material, const CellFault& fault) {
  SelectMaterial(material);
  JobTableView* view = fault.table == JobTable::Stock ? stock_view_ : parts_view_;
  JobTableView* other = view == stock_view_ ? parts_view_ : stock_view_;
  other->clearSelection();
  view->setFocus(Qt::OtherFocusReason);
  view->selectionModel()->setCurrentIndex(view->model()->index(fault.row, fault.column),
                                          QItemSelectionModel::ClearAndSelect);
}

bool CuttingListWindow::Solve() {
  CommitEdits();
  if (solver_->Running()) return false;
  const std::optional<Refusal> refusal = WhyNotSolvable();
  refused_ = refusal.has_value();
  if (refusal) {
    if (refusal->cell) ShowFault(refusal->material, *refusal->cell);
    ShowSolveState();
    return false;
  }
  const Order order = CurrentOrder();
  SearchBudget budget =
      JobBudget(std::chrono::milliseconds(std::llround(time_limit_->value() * 1000)));
  if (safety_clock_) budget.time_cap = *safety_clock_;
  focus_before_solve_ = QApplication::focusWidget();
  failure_.clear();
  solver_->Start(order, std::move(budget));
  ShowSolving();
  return true;
}

void CuttingListWindow::StopSolve() {
  if (!solver_->Running()) return;
  solver_->Stop();
  ShowSolving();
}

bool CuttingListWindow::Solving() const { return solver_->Running(); }

// Solve while no search runs, Stop while one runs and is not stopping yet. The keyboard stays
// where it was when a button it was on goes grey.
void CuttingListWindow::ShowSolving() {
  const bool running = solver_->Running();
  const bool stoppable = running && !solver_->Stopping();
  QWidget* focus = QApplication::focusWidget();
  const bool lost = (focus == stop_button_ && !stoppable) || (focus == solve_button_ && running);
  solve_button_->setEnabled(!running);
  Action("actionSolve")->setEnabled(!running);
  stop_button_->setEnabled(stoppable);
  Action("actionStop")->setEnabled(stoppable);
  if (lost) {
    QWidget* back = focus_before_solve_ ? focus_before_solve_.data() : parts_view_;
    back->setFocus(Qt::OtherFocusReason);
  }
  ShowSolveState();
}

// The line beside Solve says one thing: how the search goes, why Solve refused (until its cause
// is mended), how the search failed, or the verdict of the plan shown and whether it is still of
// the job. The job's problems are said here only, not in the status bar too.
void CuttingListWindow::ShowSolveState() {
  QString text;
  if (solver_->Running()) {
    std::size_t material = 0;
    const JobProgress progress = solver_->Progress(&material);
    text = solver_->Best()
               ? QString::fromStdString(OrderProgressText(solver_->Subject(), material, progress))
               : QStringLiteral("Working out the first plan…");
    if (solver_->Stopping()) text += QStringLiteral(" · stopping…");
  } else if (refused_) {
    const std::optional<Refusal> refusal = WhyNotSolvable();
    refused_ = refusal.has_value();
    if (refusal) text = refusal->text;
  }
  if (text.isEmpty() && !failure_.isEmpty()) text = failure_;
  if (text.isEmpty() && last_plan_) {
    text = PlanIsOfJob()
               ? QString::fromStdString(PlanVerdictText(last_plan_order_, *last_plan_)) +
                     QString(" · %1 s").arg(last_plan_seconds_, 0, 'f', 1)
               : QStringLiteral("The plan shown is of the job before your changes: Solve again.");
  }
  SetMessage(*progress_, text);
}

void CuttingListWindow::ShowProgress() {
  if (solver_->Running()) ShowSolveState();
}

// As the job file tells a plan of its job: by what each material is solved for, names and the
// time limit aside.
bool CuttingListWindow::PlanIsOfJob() const {
  if (!last_plan_) return false;
  const Order now = CurrentOrder();
  if (now.materials.size() != last_plan_order_.materials.size()) return false;
  for (std::size_t m = 0; m < now.materials.size(); ++m) {
    if (JobStamp(JobOfMaterial(now, m)) != JobStamp(JobOfMaterial(last_plan_order_, m)))
      return false;
  }
  return true;
}

// Whether the plan shown is still of the job: the plan window says so at its top and prints it
// only while it is; new names go onto the plan as it is.
void CuttingListWindow::ShowPlanState() {
  if (!report_ || !last_plan_) return;
  const bool current = PlanIsOfJob();
  if (current) {
    const Order now = CurrentOrder();
    if (now != last_plan_order_) {
      last_plan_order_ = now;
      report_->ShowOrder(last_plan_order_, *last_plan_, TitleName(),
                         QString::fromStdString(PlanVerdictText(last_plan_order_, *last_plan_)));
    }
  }
  report_->SetOutOfDate(!current);
}

QString CuttingListWindow::TitleName() const {
  const QString name = name_->text().trimmed();
  return name.isEmpty() ? QStringLiteral("Untitled job") : name;
}

void CuttingListWindow::ShowPlan(const Order& order, const OrderPlan& plan, bool raise) {
  if (!report_) {
    report_ = new PlanWindow(this);
    report_->resize(860, 720);
    // Shown or raised, it leaves the keyboard with the job.
    report_->setAttribute(Qt::WA_ShowWithoutActivating);
  }
  report_->ShowOrder(order, plan, TitleName(),
                     QString::fromStdString(PlanVerdictText(order, plan)));
  std::filesystem::path pdf = SuggestedFileName().toStdString();
  report_->SuggestPdf(pdf.replace_extension(".pdf"));
  report_->SetOutOfDate(false);
  const bool first_time = !report_->isVisible();
  if (first_time && screen() != nullptr) {
    // Beside the job where the screen has room, so the plan is in view while the job keeps the
    // keyboard.
    const QRect place =
        PlaceBeside(report_->size(), frameGeometry(), screen()->availableGeometry(), MinPlanWidth);
    report_->resize(place.size());
    report_->move(place.topLeft());
  }
  report_->show();
  // In front, but not activated: the job keeps the keyboard (and activating the job would raise
  // it over the plan again).
  if (first_time || raise) report_->raise();
}

void CuttingListWindow::FirstPlanShown() {
  ShowPlan(solver_->Subject(), *solver_->Best(), true);
  ShowSolveState();
}

void CuttingListWindow::SolveEnded() {
  last_plan_ = *solver_->Best();
  last_plan_order_ = solver_->Subject();
  last_plan_seconds_ = solver_->Progress().seconds;
  plan_unsaved_ = true;
  ShowPlan(last_plan_order_, *last_plan_, false);
  ShowSolving();
  UpdateTitle();
  emit Solved();
}

// The job stays as it is; the first plan, when the search got so far, is a whole plan of the job
// and is kept as the last one.
void CuttingListWindow::SolveFailed() {
  const QString cause = QString::fromStdString(solver_->Failure());
  if (solver_->Best()) {
    last_plan_ = *solver_->Best();
    last_plan_order_ = solver_->Subject();
    last_plan_seconds_ = solver_->Progress().seconds;
    plan_unsaved_ = true;
    ShowPlan(last_plan_order_, *last_plan_, false);
    failure_ = "The search failed (" + cause +
               "); the plan shown is the first plan, not searched further. Your job is as it was.";
  } else {
    failure_ = "The search failed (" + cause + "); no plan was made. Your job is as it was.";
  }
  ShowSolving();
  UpdateTitle();
  emit Solved();
}

}  // namespace tresvane
