#pragma once

// The report window that View & Print opens: the cutting plan of the last Find drawn to scale
// under the line about the best possible schedule, the text of the report it wrote, the cut list
// of the plan shown with Print labels… over it, and buttons to print it, save it as PDF, open the
// report in the text editor, and close. One per main window, not modal; it closes with the main
// window and follows each new Find Solution.

#include <QPageSize>
#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <optional>

#include "plan/PlanPages.h"
#include "plan/PlanPicture.h"
#include "report/LabelSheets.h"

class QLabel;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QVBoxLayout;

namespace tresvane {

class CutListView;
class OptimumPanel;
class OptimumRunner;
class PlanView;

class ReportWindow : public QWidget {
  Q_OBJECT

 public:
  // The report window of `main`, its parent, over the search for the optimum of the last Find.
  // It is told of Finds and of a problem replaced through its slots; `qt_dialogs` asks Qt's own
  // file dialog instead of the platform's.
  ReportWindow(QWidget& main, OptimumRunner& runner, bool qt_dialogs);
  // The main window's report window, or nullptr when it has none yet.
  static ReportWindow* Of(QWidget& main);

  // Shows the window, brought to the front and refreshed; the first time beside the main window,
  // fitted to its screen and leaving the widget given here uncovered where it can.
  void Open();
  void KeepClear(QWidget* widget) { keep_clear_ = widget; }
  // Takes the last Find of this session, or else "last.sol" of the working folder unless the
  // problem on the main window was replaced since.
  void Refresh();

  // The pages on a printer that is set up already (Print… after its dialog; the tests' PDF
  // printer). Returns the number of pages.
  int PrintTo(QPrinter& printer) const;
  // PrintTo, then the status line says where the pages went: "Sent to the printer.", "Saved …"
  // for a printer that writes a PDF file, or why nothing was printed.
  bool PrintAndSay(QPrinter& printer);
  // The same pages as a PDF file, complete or not at all; a failure shows in the status line.
  bool SavePdf(const std::filesystem::path& file);
  // Where Save as PDF… suggests to save: "cutting-plan.pdf" in the folder of "last.sol".
  std::filesystem::path SuggestedPdf() const;
  // Opens "last.sol" in the text editor; a failure shows in the status line.
  bool OpenInEditor();
  // The labels of the plan shown, one per piece and per remnant, on a printer set up already;
  // the printer is given the layout's paper, printing the full page. Returns the pages.
  int PrintLabelsTo(QPrinter& printer, LabelLayout layout) const;
  // The paper Print labels… prints on, as last chosen there.
  LabelLayout LabelPaper() const { return label_layout_; }
  void SetLabelPaper(LabelLayout layout) { label_layout_ = layout; }

  QTabWidget* Views() const { return views_; }
  // "cmdPrint", "cmdPdf", "cmdLabels", "cmdEditor", "cmdClose", "cmdJob"
  QPushButton* Button(const char* name) const;
  CutListView* CutList() const { return cut_list_; }
  // The problem and method of the Find shown as a new job in a cutting list window of its own.
  void OpenAsCuttingList();
  QPlainTextEdit* ReportText() const { return report_view_; }
  PlanView* Plan() const { return plan_view_; }
  QScrollArea* PlanScroll() const { return plan_scroll_; }
  QLabel* PlanMessage() const { return plan_message_; }
  QLabel* Note() const { return note_; }
  // The line about the best possible schedule, with its switch, above the plan.
  OptimumPanel* Optimum() const { return optimum_panel_; }
  // What the window shows, prints and saves: the last Find, or with the switch on its optimal
  // plan and that plan's report.
  PlanPagesContent Shown() const;

 public slots:
  // A Find that holds the thread begins: neither the last plan nor its verdict stays in view.
  void ShowDrawing();
  // A Find ended: the window shows its greedy plan, the switch cleared.
  void FollowFind();
  // New or Load replaced the problem: no plan of the old one is drawn or printed any more.
  void DropPlan();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildPlanView();
  void BuildCutListView();
  void BuildButtons(QVBoxLayout* layout);
  void Print();
  void AskAndSavePdf();
  void PrintLabels();
  QPageLayout PdfLayout() const;
  void ShowChosenPlan();
  void FitAndPlace();
  void Say(const std::string& problem);  // in the main window's status line and in this one's

  QWidget& main_;
  QPointer<OptimumRunner> runner_;
  QPointer<QWidget> keep_clear_;
  bool qt_dialogs_ = false;
  bool placed_ = false;         // opened once already: the user's place and size stay
  bool earlier_report_ = true;  // "last.sol" of an earlier session may be shown
  PlanPagesContent content_;
  std::filesystem::path folder_;           // of the report shown
  std::optional<QPageSize> printed_size_;  // what the print dialog last used
  QTabWidget* views_ = nullptr;
  QScrollArea* plan_scroll_ = nullptr;
  PlanView* plan_view_ = nullptr;
  QLabel* plan_message_ = nullptr;
  OptimumPanel* optimum_panel_ = nullptr;
  QPlainTextEdit* report_view_ = nullptr;
  QLabel* note_ = nullptr;
  CutListView* cut_list_ = nullptr;
  LabelLayout label_layout_ = LabelLayout::A4_3x8;
};

// The cutting plan drawn for the width it is given; as tall as the drawing.
class PlanView : public QWidget {
  Q_OBJECT

 public:
  explicit PlanView(QWidget* parent);
  // The plan to draw and the heading above it.
  void SetFind(std::optional<SolvedFind> find, QString title = "Cutting plan");
  const std::optional<SolvedFind>& Find() const { return picture_.Find(); }
  const QString& Title() const { return picture_.Title(); }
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
