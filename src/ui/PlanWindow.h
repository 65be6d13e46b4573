#pragma once

// The window of a plan: the plan drawn to scale, its cut list with Print labels…, and commands to
// print the plan and save it as PDF. Not modal. What it is given says whose plan it shows:
//  - the main window's last Find (View & Print): the plan under the line about the best possible
//    schedule, the Report view with the text of "last.sol", and buttons below, Open in text
//    editor and Open as cutting list… among them; it stands beside the main window, follows each
//    new Find Solution and closes with the main window;
//  - a job of the cutting list window: the plan under its verdict and figures, the commands in a
//    File menu and a tool bar, what they did in a status bar; Show gives each new plan. An order
//    of several materials has a row of tabs above: the order's totals and shopping list, then
//    each material's plan and cut list as a job's; the commands cover the whole order.

#include <QMainWindow>
#include <QPageSize>
#include <QPointer>
#include <QSize>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/Job.h"
#include "model/JobPlan.h"
#include "model/Order.h"
#include "model/OrderPlan.h"
#include "plan/PlanPages.h"
#include "report/LabelSheets.h"

class QAction;
class QLabel;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTabBar;
class QTabWidget;
class QVBoxLayout;

namespace tresvane {

class CutListView;
class OptimumPanel;
class OptimumRunner;
class OrderSummaryView;
class PlanView;

// What a plan window is given besides its plans.
struct PlanWindowParts {
  // The main window whose last Find the window shows, in whose status line it says what went
  // wrong; nullptr for the plan of a job.
  QWidget* main = nullptr;
  // The search for the best possible schedule, whose line and switch stand above the plan; the
  // main window's Find has one.
  OptimumRunner* optimum = nullptr;
  bool qt_dialogs = false;  // Qt's own file dialog instead of the platform's
};

class PlanWindow : public QMainWindow {
  Q_OBJECT

 public:
  // A window of its own over `parent`: for parts.main, the main window's report window (its
  // parent is parts.main), told of Finds and of a problem replaced through its slots.
  PlanWindow(QWidget* parent, PlanWindowParts parts = {});
  ~PlanWindow() override;
  // The main window's report window, or nullptr when it has none yet.
  static PlanWindow* Of(QWidget& main);

  QTabWidget* Views() const { return views_; }
  CutListView* CutList() const { return cut_list_; }
  QScrollArea* PlanScroll() const { return plan_scroll_; }
  PlanView* Plan() const { return plan_view_; }

  // The pages on a printer that is set up already (Print… after its dialog; the tests' PDF
  // printer): of an order of materials, the whole order whichever tab is shown. Returns the
  // number of pages.
  int PrintTo(QPrinter& printer) const;
  // PrintTo, then says where the pages went: "Sent to the printer.", "Saved …" for a printer that
  // writes a PDF file, or why nothing was printed.
  bool PrintAndSay(QPrinter& printer);
  // The same pages as a PDF file, complete or not at all; a failure is said.
  bool SavePdf(const std::filesystem::path& file);
  // Where Save as PDF… suggests to save: "cutting-plan.pdf" in the folder of "last.sol" for the
  // main window's Find, as SuggestPdf said for a job.
  std::filesystem::path SuggestedPdf() const { return suggested_pdf_; }
  // The labels of the plan shown (of every material of an order, a sheet for each), one per
  // piece and per remnant, on a printer set up already; the printer is given the layout's paper,
  // printing the full page. Returns the pages.
  int PrintLabelsTo(QPrinter& printer, LabelLayout layout) const;
  // The paper Print labels… prints on, as last chosen there.
  LabelLayout LabelPaper() const { return label_paper_; }
  void SetLabelPaper(LabelLayout layout) { label_paper_ = layout; }

  // The main window's Find.
  //
  // Shows the window, brought to the front and refreshed; the first time beside the main window,
  // fitted to its screen and leaving the widget given here uncovered where it can.
  void Open();
  void KeepClear(QWidget* widget) { keep_clear_ = widget; }
  // Takes the last Find of this session, or else "last.sol" of the working folder unless the
  // problem on the main window was replaced since.
  void Refresh();
  // Opens "last.sol" in the text editor; a failure is said.
  bool OpenInEditor();
  // Asks for the problem and method of the Find shown as a new job in a cutting list window.
  void OpenAsCuttingList();
  // "cmdPrint", "cmdPdf", "cmdLabels", "cmdEditor", "cmdClose", "cmdJob"
  QPushButton* Button(const char* name) const;
  QPlainTextEdit* ReportText() const { return report_view_; }
  QLabel* PlanMessage() const { return plan_message_; }
  QLabel* Note() const { return note_; }
  // The line about the best possible schedule, with its switch, above the plan.
  OptimumPanel* Optimum() const { return optimum_panel_; }
  // What the window shows, prints and saves: the last Find, or with the switch on its optimal
  // plan and that plan's report.
  PlanPagesContent Shown() const;

  // A job's plan.
  //
  // The plan of the job to show, with what is said of it above the drawing; `title` names the job
  // in the window's title.
  void Show(const Job& job, const JobPlan& plan, const QString& title, const QString& verdict);
  // An order's plan under the order's verdict: a plain job's as Show; an order of materials with
  // its tabs, on the tab of the order unless it has the tabs of the order shown before, whose tab
  // stays chosen.
  void ShowOrder(const Order& order, const OrderPlan& plan, const QString& title,
                 const QString& verdict);
  // The material's job (JobOfMaterial) and plan on the tab shown; the first material's while the
  // order's tab is.
  const Job& ShownJob() const { return job_; }
  const JobPlan& ShownPlan() const { return plan_; }
  // The order shown: a job shown by Show as OrderOfJob makes it an order.
  const Order& ShownOrder() const { return order_; }
  const OrderPlan& ShownOrderPlan() const { return order_plan_; }
  // The tabs of an order of materials, hidden for a plain job: the order's, then a tab for each
  // material (tab 1 is material 0).
  QTabBar* OrderTabs() const { return order_tabs_; }
  void PickOrderTab();
  void PickMaterialTab(std::size_t material);
  // The material whose plan is shown; none on the order's tab and for a plain job.
  std::optional<std::size_t> ShownMaterial() const;
  OrderSummaryView* OrderSummary() const { return order_view_; }
  QLabel* OrderVerdict() const { return order_verdict_; }
  // The job has changed since the plan: the window says so at its top and neither prints the plan
  // nor its labels until a new one is shown.
  void SetOutOfDate(bool out_of_date);
  bool OutOfDate() const { return out_of_date_; }
  QLabel* OutOfDateNote() const { return out_of_date_note_; }
  QLabel* Verdict() const { return verdict_; }
  QLabel* Figures() const { return figures_; }
  // Save as PDF… suggests `file`, e.g. "order-114.pdf" beside the job's file; Print… offers it
  // for printing to a file, Print labels… the same name ending in "-labels".
  void SuggestPdf(const std::filesystem::path& file);

 signals:
  // Open as cutting list…: the job to open in a cutting list window of its own.
  void cuttingListAsked(const Job& job);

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
  void BuildPlanPage(QWidget& page);
  void BuildReportView();
  void BuildCutListView();
  void BuildButtons(QVBoxLayout& layout);
  void BuildMenus();
  void BuildOrderPage();
  // The verdict above a plan, bold and selectable.
  static QLabel* MakeVerdictLabel(QWidget* parent, const char* name);
  void FillOrderTabs();
  void ShowTab(int tab);
  // An order of materials is shown, with its tabs.
  bool ShowsMaterials() const;
  void ShowVerdicts();
  void Print();
  void AskAndSavePdf();
  void PrintLabels();
  // What Print… and Save as PDF… put on paper.
  std::vector<PlanPagesPart> Pages() const;
  QPageLayout PdfLayout() const;
  void ShowChosenPlan();
  void FitAndPlace();
  // What a command did, beside the buttons or in the status bar.
  void Tell(const QString& note);
  // Why a command failed; in the main window's status line too.
  void Say(const std::string& problem);

  static constexpr QSize FindWindowSize{760, 600};

  PlanWindowParts parts_;
  QPointer<OptimumRunner> runner_;
  QPointer<QWidget> keep_clear_;
  bool placed_ = false;         // opened once already: the user's place and size stay
  bool earlier_report_ = true;  // "last.sol" of an earlier session may be shown
  PlanPagesContent content_;    // the main window's Find
  Job job_;                     // the job of the plan shown, whose-ever it is
  JobPlan plan_;
  Order order_;  // of a job's plan
  OrderPlan order_plan_;
  QString verdict_text_;        // of a job's plan, or of the material shown
  QString order_verdict_text_;  // of an order of materials
  bool out_of_date_ = false;
  std::filesystem::path suggested_pdf_;
  std::optional<QPageSize> printed_size_;  // what the print dialog last used
  LabelLayout label_paper_ = LabelLayout::A4_3x8;
  QTabBar* order_tabs_ = nullptr;
  QStackedWidget* pages_ = nullptr;  // the views of a plan, or the order's page
  QLabel* order_verdict_ = nullptr;
  OrderSummaryView* order_view_ = nullptr;
  QTabWidget* views_ = nullptr;
  QScrollArea* plan_scroll_ = nullptr;
  PlanView* plan_view_ = nullptr;
  QLabel* plan_message_ = nullptr;
  QLabel* verdict_ = nullptr;
  QLabel* figures_ = nullptr;
  QLabel* out_of_date_note_ = nullptr;
  OptimumPanel* optimum_panel_ = nullptr;
  QPlainTextEdit* report_view_ = nullptr;
  QLabel* note_ = nullptr;
  CutListView* cut_list_ = nullptr;
  std::vector<QAction*> paper_commands_;  // Print…, Save as PDF…, Print labels… of a job's plan
};

}  // namespace tresvane
