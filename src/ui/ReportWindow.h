#pragma once

// The report window that View & Print opens: the cutting plan of the last Find drawn to scale,
// the text of the report it wrote, and buttons to print it, save it as PDF, open the report in
// the text editor, and close. One per main window, not modal; it closes with the main window and
// follows each new Find Solution while it is open.

#include <QPageSize>
#include <QWidget>
#include <filesystem>
#include <optional>

#include "plan/PlanPages.h"
#include "plan/PlanPicture.h"

class QLabel;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QVBoxLayout;

namespace tresvane {

class Form2;
class OptimumPanel;
class PlanView;

class ReportWindow : public QWidget {
  Q_OBJECT

 public:
  // The report window of the main window, made the first time; shown, brought to the front and
  // refreshed.
  static ReportWindow& Open(Form2& main);
  // The main window's report window, or nullptr when it has none yet.
  static ReportWindow* Of(Form2& main);

  // Takes the last Find of this session, or else "last.sol" of the working folder.
  void Refresh();

  // The pages on a printer that is set up already (Print… after its dialog; the tests' PDF
  // printer). Returns the number of pages.
  int PrintTo(QPrinter& printer) const;
  // The same pages as a PDF file, complete or not at all; a failure shows in the status line.
  bool SavePdf(const std::filesystem::path& file);
  // Where Save as PDF… suggests to save: "cutting-plan.pdf" in the folder of "last.sol".
  std::filesystem::path SuggestedPdf() const;

  QTabWidget* Views() const { return views_; }
  QPushButton* Button(const char* name) const;  // "cmdPrint", "cmdPdf", "cmdEditor", "cmdClose"
  QPlainTextEdit* ReportText() const { return report_view_; }
  PlanView* Plan() const { return plan_view_; }
  QLabel* PlanMessage() const { return plan_message_; }
  // Below the plan: the place kept for what a later view adds about the plan (a line and a
  // switch), empty for now.
  QVBoxLayout* BelowPlan() const { return below_plan_; }
  // The line about the best possible schedule, with its switch, in that place.
  OptimumPanel* Optimum() const { return optimum_panel_; }
  // What the window shows, prints and saves: the last Find, or with the switch on its optimal
  // plan and that plan's report.
  PlanPagesContent Shown() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  explicit ReportWindow(Form2& main);
  void BuildPlanView();
  void BuildButtons(QVBoxLayout* layout);
  void Print();
  void AskAndSavePdf();
  QPageLayout PdfLayout() const;
  void ShowChosenPlan();

  Form2& main_;
  PlanPagesContent content_;
  std::filesystem::path folder_;           // of the report shown
  std::optional<QPageSize> printed_size_;  // what the print dialog last used
  QTabWidget* views_ = nullptr;
  QScrollArea* plan_scroll_ = nullptr;
  PlanView* plan_view_ = nullptr;
  QLabel* plan_message_ = nullptr;
  QVBoxLayout* below_plan_ = nullptr;
  OptimumPanel* optimum_panel_ = nullptr;
  QPlainTextEdit* report_view_ = nullptr;
  QLabel* note_ = nullptr;
};

// The cutting plan drawn for the width it is given; as tall as the drawing.
class PlanView : public QWidget {
  Q_OBJECT

 public:
  explicit PlanView(QWidget* parent);
  // The plan to draw and the heading above it.
  void SetFind(std::optional<SolvedFind> find, QString title = "Cutting plan");
  const std::optional<SolvedFind>& Find() const { return picture_.Find(); }
  // No plan, and "Drawing…" in its place once painted: a Find that holds the thread begins.
  void ShowDrawingNote();
  bool ShowsDrawingNote() const { return picture_.IsDrawing(); }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PlanPicture picture_{*this};
};

}  // namespace tresvane
