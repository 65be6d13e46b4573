#pragma once

// The report window of one job of the cutting list window: its plan as a tab of views, the first
// ("Plan") the verdict, the figures (bars to use of each stock row, remnants, pieces left uncut)
// and the bars drawn to scale, the second ("Cut list") the operator's cut list; Print… and Save as
// PDF… put the drawing on paper, Print labels… a label for each piece and remnant. Further views
// of the plan are tabs added to Views().

#include <QMainWindow>
#include <filesystem>
#include <memory>

#include "model/Job.h"
#include "model/JobPlan.h"
#include "report/LabelSheets.h"

class QLabel;
class QPrinter;
class QTabWidget;

namespace tresvane {

class CutListView;
class PlanDrawing;

// The plan drawn for the width it is given; as tall as the drawing.
class JobPlanView : public QWidget {
  Q_OBJECT

 public:
  explicit JobPlanView(QWidget* parent);
  ~JobPlanView() override;
  void SetPlan(const Job& job, const JobPlan& plan);
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override { return {640, heightForWidth(640)}; }
  // The drawing as the view paints it at the width.
  const PlanDrawing& DrawingFor(int width) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Job job_;
  JobPlan plan_;
  mutable std::unique_ptr<PlanDrawing> drawing_;
  mutable int drawn_width_ = -1;
};

class JobReportWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit JobReportWindow(QWidget* parent);
  ~JobReportWindow() override;

  // The plan of the job to show; `title` names the job in the window's title.
  void Show(const Job& job, const JobPlan& plan, const QString& title);
  const Job& ShownJob() const { return job_; }
  const JobPlan& ShownPlan() const { return plan_; }
  // The job has changed since the plan: the window says so at its top and neither prints the plan
  // nor its labels until a new one is shown.
  void SetOutOfDate(bool out_of_date);
  bool OutOfDate() const { return out_of_date_; }
  QLabel* OutOfDateNote() const { return out_of_date_note_; }

  QTabWidget* Views() const { return views_; }
  QLabel* Verdict() const { return verdict_; }
  QLabel* Figures() const { return figures_; }
  JobPlanView* Drawing() const { return drawing_; }
  CutListView* CutList() const { return cut_list_; }

  // The pages onto a printer set up already; the number of pages.
  int PrintTo(QPrinter& printer) const;
  // The pages as a PDF file, complete or not at all; a failure shows in the status bar.
  bool SavePdf(const std::filesystem::path& file);
  // Where Save as PDF… suggests to save, e.g. "order-114.pdf" beside the job's file.
  // Print… offers it for printing to a file, Print labels… the same name ending in "-labels".
  void SuggestPdf(const std::filesystem::path& file);

 private:
  void BuildMenus();
  void Print();
  void AskAndSavePdf();
  void PrintLabels();

  Job job_;
  JobPlan plan_;
  std::filesystem::path suggested_pdf_;
  QTabWidget* views_ = nullptr;
  QLabel* verdict_ = nullptr;
  QLabel* out_of_date_note_ = nullptr;
  bool out_of_date_ = false;
  QLabel* figures_ = nullptr;
  JobPlanView* drawing_ = nullptr;
  CutListView* cut_list_ = nullptr;
  LabelLayout label_paper_ = LabelLayout::A4_3x8;  // as last chosen in Print labels…
};

}  // namespace tresvane
