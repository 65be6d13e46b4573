// The plan window over the main window's last Find: what it shows of the Find or of "last.sol",
// the switch to the best possible schedule, and its life beside the main window.

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <string_view>

#include "model/PlanAsJob.h"
#include "model/Ports.h"
#include "model/State.h"
#include "model/TextFiles.h"
#include "report/PlanReport.h"
#include "report/ViewAndPrint.h"
#include "ui/CutListView.h"
#include "ui/OptimumPanel.h"
#include "ui/OptimumRunner.h"
#include "ui/PlanView.h"
#include "ui/PlanWindow.h"
#include "ui/WindowPlaces.h"

namespace tresvane {

namespace {

// The drawing tells the best possible schedule by its heading, which names no method A or B.
static_assert(std::string_view(OptimalPlanTitle) == BestPossibleTitle);

const char* const NoSolution = "No solution yet: enter a problem and press Find Solution.";
const char* const PlanAfterNextFind =
    "The cutting plan is drawn after the next Find Solution. The Report view shows the report "
    "last.sol found in the working folder.";

QString ReportString(const std::vector<std::string>& lines) {
  QString text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += QString::fromUtf8(lines[i]);
  }
  return text;
}

}  // namespace

PlanWindow* PlanWindow::Of(QWidget& main) {
  return main.findChild<PlanWindow*>(QString(), Qt::FindDirectChildrenOnly);
}

void PlanWindow::Open() {
  Refresh();
  if (!placed_) FitAndPlace();
  placed_ = true;
  show();
  raise();
  activateWindow();
}

// The last plan and what is said of it go before the Find holds the thread, so they are not seen
// while the new one is worked out; Refresh brings the new ones.
void PlanWindow::ShowDrawing() {
  optimum_panel_->hide();
  plan_view_->ShowDrawingNote();
  if (isVisible()) {
    plan_view_->repaint();
    plan_scroll_->widget()->repaint(optimum_panel_->geometry());
  }
}

void PlanWindow::OpenAsCuttingList() {
  if (!content_.find) return;
  emit cuttingListAsked(JobOfProblem(content_.find->problem, content_.find->plan.method));
}

void PlanWindow::FollowFind() {
  earlier_report_ = false;
  optimum_panel_->ShowGreedy();
  if (isVisible()) Refresh();
}

void PlanWindow::DropPlan() {
  earlier_report_ = false;
  optimum_panel_->ShowGreedy();
  Refresh();
}

void PlanWindow::Refresh() {
  content_ = PlanPagesContent{};
  std::filesystem::path folder = Platform().WorkingDirectory();
  std::vector<std::string> lines;
  if (State.LastFind) {
    content_.find = *State.LastFind;
    content_.report = State.LastFind->report;
    folder = State.LastFind->folder;
  } else if (earlier_report_ && ReadLines("last.sol", lines)) {
    content_.report = std::move(lines);
  }
  suggested_pdf_ = folder / "cutting-plan.pdf";
  const bool any = content_.find || !content_.report.empty();
  plan_view_->setVisible(content_.find.has_value());
  plan_message_->setText(any ? PlanAfterNextFind : NoSolution);
  plan_message_->setVisible(!content_.find);
  optimum_panel_->setVisible(content_.find.has_value());
  ShowChosenPlan();
  report_view_->setPlaceholderText(NoSolution);
  Button("cmdPrint")->setEnabled(any);
  Button("cmdPdf")->setEnabled(any);
  Button("cmdJob")->setEnabled(content_.find.has_value());
  note_->clear();
}

PlanPagesContent PlanWindow::Shown() const {
  const tresvane::Plan* optimal = optimum_panel_->OptimalPlanShown();
  if (!content_.find || optimal == nullptr || !runner_ || runner_->Subject() != content_.find) {
    return content_;
  }
  PlanReportSettings settings;
  settings.waste_summary = State.WasteSummaryOn;
  settings.reference = State.ReferenceOn;
  settings.now = Platform().Now();
  PlanPagesContent shown;
  shown.find = WithOtherPlan(*content_.find, *optimal, settings);
  shown.report = shown.find->report;
  shown.report_heading = OptimalReportHeading;
  shown.plan_title = OptimalPlanTitle;
  return shown;
}

// A redraw of what is drawn already keeps both views where the user scrolled them.
void PlanWindow::ShowChosenPlan() {
  const PlanPagesContent shown = Shown();
  const QString title = QString::fromStdString(shown.plan_title);
  if (plan_view_->Find() != shown.find || plan_view_->Title() != title) {
    plan_view_->SetFind(shown.find, title);
  }
  const QString report = ReportString(shown.report);
  if (report_view_->toPlainText() != report) report_view_->setPlainText(report);
  if (shown.find && !shown.find->plan.steps.empty()) {
    const Problem& problem = shown.find->problem;
    job_ = JobOfProblem(problem, shown.find->plan.method);
    plan_ = JobPlanOfPlan(problem, shown.find->plan);
    cut_list_->SetPlan(job_, plan_);
  } else {
    job_ = Job{};
    plan_ = JobPlan{};
    cut_list_->Clear(plan_message_->text());
  }
  if (QPushButton* labels = Button("cmdLabels")) labels->setEnabled(cut_list_->HasPlan());
}

bool PlanWindow::OpenInEditor() {
  if (!ViewAndPrint()) {
    note_->setText(QString::fromStdString(CannotStartEditorMessage).trimmed());
    return false;
  }
  note_->clear();
  return true;
}

void PlanWindow::FitAndPlace() {
  QWidget& main = *parts_.main;
  const QScreen* screen = main.screen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  // The frame of a window not shown yet is unknown; the main window's is the best guess.
  const QSize margins = main.frameGeometry().size() - main.geometry().size();
  const QSize wanted = FindWindowSize.expandedTo(minimumSizeHint()) + margins;
  const int min_width = minimumSizeHint().width() + margins.width();
  QRect place = PlaceBeside(wanted, main.frameGeometry(), area, min_width);
  if (keep_clear_) {
    const QRect clear(keep_clear_->mapToGlobal(QPoint(0, 0)), keep_clear_->size());
    place = LeavingClear(place, clear, area, min_width);
  }
  resize(place.size() - margins);
  move(place.topLeft());
}

bool PlanWindow::eventFilter(QObject* watched, QEvent* event) {
  // Closes with the main window.
  if (watched == parts_.main && event->type() == QEvent::Close) close();
  return QMainWindow::eventFilter(watched, event);
}

// A Find that did not come from the button (none does today) shows when the window is next used.
void PlanWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (parts_.main && event->type() == QEvent::ActivationChange && isActiveWindow() &&
      State.LastFind && content_.find != State.LastFind) {
    Refresh();
  }
}

void PlanWindow::keyPressEvent(QKeyEvent* event) {
  if (parts_.main && event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

}  // namespace tresvane
