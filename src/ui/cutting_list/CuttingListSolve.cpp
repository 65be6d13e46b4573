// Solve and Stop of the cutting list window, and the plan shown in its report window.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <set>

#include "model/JobChecks.h"
#include "optimum/JobOptimise.h"
#include "ui/WindowPlaces.h"
#include "ui/cutting_list/CuttingListWindow.h"
#include "ui/cutting_list/JobReportWindow.h"
#include "ui/cutting_list/JobSolver.h"
#include "ui/cutting_list/JobTableModel.h"
#include "ui/cutting_list/JobTableView.h"

namespace tresvane {

namespace {

// The narrowest the plan window is placed beside the job, where the screen leaves less room.
constexpr int MinPlanWidth = 560;

// "Stock row 2 and Parts rows 4, 7 hold": where the faults are, each row once.
QString FaultyRows(const std::vector<CellFault>& faults) {
  QStringList groups;
  for (JobTable table : {JobTable::Stock, JobTable::Parts}) {
    std::set<int> rows;
    for (const CellFault& f : faults) {
      if (f.table == table) rows.insert(f.row + 1);
    }
    if (rows.empty()) continue;
    QStringList numbers;
    for (int r : rows) numbers << QString::number(r);
    groups << QString("%1 %2 %3")
                  .arg(TableTitle(table), rows.size() == 1 ? "row" : "rows", numbers.join(", "));
  }
  return groups.join(" and ") + (groups.size() == 1 && !groups.front().contains("rows")
                                     ? QStringLiteral(" holds")
                                     : QStringLiteral(" hold"));
}

// The table row of the job row a message of JobProblems names ("part row 3 …"), or -1.
int NamedRow(const std::string& message, const char* kind, const std::vector<int>& rows) {
  const std::string prefix = std::string(kind) + " row ";
  if (message.rfind(prefix, 0) != 0) return -1;
  const std::size_t index = std::stoul(message.substr(prefix.size())) - 1;
  return index < rows.size() ? rows[index] : -1;
}

}  // namespace

void CuttingListWindow::ShowFault(const CellFault& fault) {
  JobTableView* view = fault.table == JobTable::Stock ? stock_view_ : parts_view_;
  view->setFocus(Qt::OtherFocusReason);
  view->setCurrentIndex(view->model()->index(fault.row, fault.column));
}

bool CuttingListWindow::ShowJobProblems(const Job& job, const std::vector<int>& stock_rows,
                                        const std::vector<int>& part_rows) {
  const std::vector<std::string> problems = JobProblems(job);
  if (problems.empty()) return false;
  const std::string& first = problems.front();
  QString text = "Cannot solve: " + QString::fromStdString(first);
  if (problems.size() > 1) text += QString(" (and %1 more)").arg(problems.size() - 1);
  if (const int r = NamedRow(first, "stock", stock_rows); r >= 0) {
    ShowFault({JobTable::Stock, r, 1, first});
  } else if (const int p = NamedRow(first, "part", part_rows); p >= 0) {
    ShowFault({JobTable::Parts, p, 1, first});
  }
  Say(text);
  progress_->setText(text);
  return true;
}

bool CuttingListWindow::Solve() {
  CommitEdits();
  const std::vector<CellFault> faults = Faults();
  if (!faults.empty()) {
    const QString text = "Cannot solve: " + FaultyRows(faults) + " what is not valid. " +
                         QString::fromStdString(faults.front().message);
    progress_->setText(text);
    ShowFault(faults.front());
    Say(text);
    return false;
  }
  std::vector<int> stock_rows, part_rows;
  const Job job = JobOfCells(Settings(), stock_->Rows(), parts_->Rows(), &stock_rows, &part_rows);
  if (ShowJobProblems(job, stock_rows, part_rows)) return false;
  SearchBudget budget = JobBudget(std::chrono::seconds(time_limit_->value()));
  if (safety_clock_) budget.time_cap = *safety_clock_;
  solver_->Start(job, std::move(budget));
  stop_button_->setEnabled(true);
  Action("actionStop")->setEnabled(true);
  progress_->setText("Working out the first plan…");
  Say({});
  return true;
}

void CuttingListWindow::StopSolve() { solver_->Stop(); }

bool CuttingListWindow::Solving() const { return solver_->Running(); }

void CuttingListWindow::ShowProgress() {
  if (!solver_->Running()) return;
  progress_->setText(
      QString::fromStdString(ProgressText(solver_->Subject().method, solver_->Progress())));
}

void CuttingListWindow::ShowPlan(const Job& job, const JobPlan& plan) {
  if (!report_) {
    report_ = new JobReportWindow(this);
    report_->resize(860, 720);
  }
  const QString name = name_->text().trimmed();
  report_->Show(job, plan, name.isEmpty() ? QStringLiteral("Untitled job") : name);
  std::filesystem::path pdf = file_.empty() ? std::filesystem::path("cutting-plan.pdf") : file_;
  report_->SuggestPdf(pdf.replace_extension(".pdf"));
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
  // The job window keeps the keyboard while the plan is worked out.
  if (first_time) activateWindow();
}

void CuttingListWindow::SolveEnded() {
  stop_button_->setEnabled(false);
  Action("actionStop")->setEnabled(false);
  const JobPlan& plan = *solver_->Best();
  last_plan_ = plan;
  last_plan_job_ = solver_->Subject();
  ShowPlan(last_plan_job_, plan);
  const JobProgress progress = solver_->Progress();
  progress_->setText(QString::fromStdString(VerdictText(last_plan_job_, plan)) +
                     QString(" · %1 s").arg(progress.seconds, 0, 'f', 1));
  emit Solved();
}

}  // namespace tresvane
