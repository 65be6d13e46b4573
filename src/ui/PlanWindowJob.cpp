// The plan window over a job's plan, as the cutting list window gives it.

#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <QStringList>

#include "report/JobFigures.h"
#include "ui/CutListView.h"
#include "ui/PlanView.h"
#include "ui/PlanWindow.h"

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

}  // namespace

void PlanWindow::Show(const Job& job, const JobPlan& plan, const QString& title,
                      const QString& verdict) {
  job_ = job;
  plan_ = plan;
  verdict_text_ = verdict;
  setWindowTitle("Plan of " + title + " – Tresvane");
  verdict_->setText(verdict);
  SetOutOfDate(false);
  figures_->setText(FigureText(job, plan));
  plan_view_->SetPlan(job, plan);
  cut_list_->SetPlan(job, plan);
  statusBar()->clearMessage();
}

void PlanWindow::SuggestPdf(const std::filesystem::path& file) {
  suggested_pdf_ = file;
  std::filesystem::path labels = file;
  labels.replace_filename(file.stem().string() + "-labels" + file.extension().string());
  cut_list_->SuggestLabelsFile(QString::fromStdString(labels.string()));
}

void PlanWindow::SetOutOfDate(bool out_of_date) {
  if (out_of_date == out_of_date_) return;
  out_of_date_ = out_of_date;
  out_of_date_note_->setVisible(out_of_date);
  verdict_->setText(out_of_date ? "Was: " + verdict_text_ + ", for the job as it was"
                                : verdict_text_);
  for (QAction* command : paper_commands_) command->setEnabled(!out_of_date);
}

}  // namespace tresvane

namespace tresvane {

void PlanWindow::ShowOrder(const Order& order, const OrderPlan& plan, const QString& title,
                           const QString& verdict) {
  Show(JobOfMaterial(order, 0), plan.materials.at(0), title, verdict);
}

}  // namespace tresvane
