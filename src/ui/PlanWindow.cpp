/*
 * Builds a plan's window in one of two shapes, chosen by whether parts_.main is set: buttons and a
 * report tab for the main window's Find, or menus, a tool bar and order tabs for a job. Printing
 * and saving as PDF both take their content from Pages, so paper and file show the same plan.
 * Outcomes are reported through Tell, which finds the right place for them in either shape, and
 * through Say where the main window must hear of a failure too.
 */
#include "ui/PlanWindow.h"

#include <QAction>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <ctime>

#include "model/Conversions.h"
#include "model/Ports.h"
#include "model/StatusLine.h"
#include "model/TextFiles.h"
#include "ui/CutListView.h"
#include "ui/FaultyMark.h"
#include "ui/Fonts.h"
#include "ui/OptimumPanel.h"
#include "ui/OptimumRunner.h"
#include "ui/PaperLook.h"
#include "ui/PlanView.h"
#include "ui/PrintFileSuggestion.h"

namespace tresvane {

namespace {

constexpr int PlanMargin = 12;  // pixels around what stands above and beside the drawing

// The words where the main window's report window and a job's plan window say things their own
// way.
struct Wording {
  const char* plan_tab;
  const char* print_title;
  const char* cannot_print;
  const char* cannot_print_labels;
  const char* pdf_title;
};
constexpr Wording FindWords{"Cutting pl&an", "Print the cutting plan",
                            " Cannot print the cutting plan !.", " Cannot print the labels !.",
                            "Save as PDF"};
constexpr Wording JobWords{"&Plan", "Print the plan", "The plan could not be printed.",
                           "The labels could not be printed.", "Save the plan as PDF"};

const Wording& WordingOf(const PlanWindowParts& parts) { return parts.main ? FindWords : JobWords; }

// Reads the path's bytes as UTF-8; AskAndSavePdf turns the chosen name back with toStdString,
// which writes UTF-8 too.
QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  // Off by default for a button outside a QDialog. With it Enter presses the focused button, not
  // the space bar alone.
  button->setAutoDefault(true);
  return button;
}

// The date in the footer of a job's pages, by the window's own clock: the ports of the main
// window need not be connected for a job.
std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return FormatClock(local, "dd-mmm-yyyy");
}

QLabel* MakeOutOfDateNote(QWidget* parent) {
  auto* note = new QLabel(
      "Out of date: the job has changed since this plan was made. Solve again to print it or its "
      "labels.",
      parent);
  note->setObjectName("OutOfDate");
  note->setWordWrap(true);
  note->setMargin(8);
  // Black on amber, the mark of a cell that is not valid, in a dark palette too.
  note->setAutoFillBackground(true);
  QPalette amber = note->palette();
  amber.setColor(QPalette::Window, FaultyCellColour());
  amber.setColor(QPalette::WindowText, Qt::black);
  note->setPalette(amber);
  // A hidden widget takes no room in a box layout, so the window has no gap at its top while the
  // plan is current.
  note->hide();
  return note;
}

}  // namespace

PlanWindow::PlanWindow(QWidget* parent, PlanWindowParts parts)
    : QMainWindow(parent, Qt::Window), parts_(parts), runner_(parts.optimum) {
  setObjectName("PlanWindow");
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  // The main window's report window keeps the margins of a window's own layout.
  const int margin =
      parts_.main ? style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, this) : 0;
  column->setContentsMargins(margin, margin, margin, margin);
  // Made for a job only. In the main window's shape this pointer stays nullptr, and so do
  // order_tabs_ and pages_.
  if (!parts_.main) {
    out_of_date_note_ = MakeOutOfDateNote(central);
    column->addWidget(out_of_date_note_);
  }
  views_ = new QTabWidget(central);
  views_->setObjectName("Views");
  if (parts_.main) {
    column->addWidget(views_, 1);
  } else {
    order_tabs_ = new QTabBar(central);
    order_tabs_->setObjectName("OrderTabs");
    // The tabs scroll rather than cut every name short; a long name is cut on its own tab.
    order_tabs_->setElideMode(Qt::ElideNone);
    order_tabs_->setUsesScrollButtons(true);
    order_tabs_->setExpanding(false);
    order_tabs_->hide();
    column->addWidget(order_tabs_);
    pages_ = new QStackedWidget(central);
    // A stack makes its first page the current one, so a plan's views are in front until another
    // page is chosen.
    pages_->addWidget(views_);
    column->addWidget(pages_, 1);
    BuildOrderPage();
    // QTabBar emits this not only on a click but also when the first tab is added or the current
    // one is removed, so ShowTab can run while tabs are being filled unless the signals are
    // blocked.
    connect(order_tabs_, &QTabBar::currentChanged, this, &PlanWindow::ShowTab);
  }
  setCentralWidget(central);
  // views_ must exist by now, and the order of these calls is the order of its tabs: the cut list
  // comes third after the plan and the report, but second for a job, which has no report. Code
  // that picks a tab by its number has to allow for both.
  BuildPlanView();
  if (parts_.main) BuildReportView();
  BuildCutListView();
  if (parts_.main) {
    setWindowTitle("Cutting plan and report");
    BuildButtons(*column);
    resize(FindWindowSize);
    // Lets eventFilter see the main window's events. No removal is needed: Qt drops a filter when
    // the object that filters is destroyed.
    parts_.main->installEventFilter(this);
  } else {
    BuildMenus();
  }
}

// The widgets and actions are freed by Qt, as descendants of this window.
PlanWindow::~PlanWindow() = default;

// The line about the optimum above the scrolled plan, so it is seen whatever the plan's length.
void PlanWindow::BuildPlanView() {
  auto* tab = new QWidget(this);
  tab->setObjectName("PlanTab");
  auto* tab_column = new QVBoxLayout(tab);
  tab_column->setContentsMargins(0, 0, 0, 0);
  tab_column->setSpacing(0);
  // Without a search optimum_panel_ stays nullptr, and so does what Optimum() returns.
  if (runner_) {
    optimum_panel_ = new OptimumPanel(*runner_, tab);
    // Relies on the panel having set its layout in its own constructor; layout() would be null
    // otherwise.
    optimum_panel_->layout()->setContentsMargins(PlanMargin, PlanMargin / 2, PlanMargin,
                                                 PlanMargin / 2);
    tab_column->addWidget(optimum_panel_);
    connect(optimum_panel_, &OptimumPanel::ShownPlanChanged, this, &PlanWindow::ShowChosenPlan);
    connect(optimum_panel_, &OptimumPanel::Said, this, &PlanWindow::Tell);
  }
  plan_scroll_ = new QScrollArea(tab);
  plan_scroll_->setObjectName("PlanScroll");
  // Makes the page follow the width of the scroll area. PlanView lays its drawing out for that
  // width, so resizing the window rescales the plan rather than leaving the page at its hinted
  // size.
  plan_scroll_->setWidgetResizable(true);
  auto* page = new QWidget(plan_scroll_);
  BuildPlanPage(*page);
  // Handed over only after BuildPlanPage has given the page its layout: QScrollArea does not show
  // a page whose layout is added later. The area owns the page from here on.
  plan_scroll_->setWidget(page);
  tab_column->addWidget(plan_scroll_, 1);
  views_->addTab(tab, WordingOf(parts_).plan_tab);
}

// The main window's plan stands on paper under what is said in its place before there is one; a
// job's under its verdict and figures, which can be selected and copied.
void PlanWindow::BuildPlanPage(QWidget& page) {
  auto* column = new QVBoxLayout(&page);
  if (parts_.main) {
    LookLikePaper(page);
    column->setContentsMargins(0, 0, 0, 0);
    plan_message_ = new QLabel(&page);
    plan_message_->setObjectName("PlanMessage");
    plan_message_->setWordWrap(true);
    plan_message_->setMargin(PlanMargin);
    plan_message_->setFont(PlanFont(11));
    column->addWidget(plan_message_);
  } else {
    verdict_ = MakeVerdictLabel(&page, "Verdict");
    figures_ = new QLabel(&page);
    figures_->setObjectName("Figures");
    figures_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    figures_->setWordWrap(true);  // a long name must not widen the window
    column->addWidget(verdict_);
    column->addWidget(figures_);
  }
  plan_view_ = new PlanView(&page);
  column->addWidget(plan_view_);
  // Takes the height left over, so a short plan stays at the top of the page.
  column->addStretch(1);
}

void PlanWindow::BuildReportView() {
  report_view_ = new QPlainTextEdit(this);
  report_view_->setObjectName("ReportText");
  report_view_->setReadOnly(true);
  // A wrapped line would break the columns of the report; a long one scrolls sideways instead.
  report_view_->setLineWrapMode(QPlainTextEdit::NoWrap);
  report_view_->setFont(ReportFont(10));
  views_->addTab(report_view_, "&Report");
}

// With buttons, Print labels… stands over the cut list, whose pieces and remnants the labels are
// for.
void PlanWindow::BuildCutListView() {
  auto* tab = new QWidget(this);
  tab->setObjectName("CutListTab");
  auto* column = new QVBoxLayout(tab);
  column->setContentsMargins(0, 0, 0, 0);
  // A job's window offers the same command in its File menu and tool bar, so it gets no button row
  // here.
  if (parts_.main) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(PlanMargin, PlanMargin / 2, PlanMargin, PlanMargin / 2);
    QPushButton* labels = MakeButton(tab, "cmdLabels", "Print &labels…");
    row->addWidget(labels);
    row->addStretch(1);
    column->addLayout(row);
    connect(labels, &QPushButton::clicked, this, &PlanWindow::PrintLabels);
  }
  cut_list_ = new CutListView(tab);
  column->addWidget(cut_list_, 1);
  views_->addTab(tab, "C&ut list");
}

void PlanWindow::BuildButtons(QVBoxLayout& layout) {
  auto* row = new QHBoxLayout;
  note_ = new QLabel(this);
  note_->setObjectName("Note");
  // The width of the text is ignored, so a long note cannot widen the window. The stretch of 1
  // gives the note what the four buttons beside it leave.
  note_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(note_, 1);
  // Access keys apart from each other and from the optimum panel's (S, B, V).
  QPushButton* print = MakeButton(this, "cmdPrint", "&Print…");
  QPushButton* pdf = MakeButton(this, "cmdPdf", "Save as P&DF…");
  QPushButton* editor = MakeButton(this, "cmdEditor", "Open in &text editor");
  QPushButton* close = MakeButton(this, "cmdClose", "Clos&e");
  for (QPushButton* button : {print, pdf, editor, close}) row->addWidget(button);
  layout.addLayout(row);
  // A row of its own, so that the window is no wider than the buttons above need.
  auto* job_row = new QHBoxLayout;
  QPushButton* job = MakeButton(this, "cmdJob", "&Open as cutting list…");
  job->setToolTip(
      "The problem and method of the last Find as a job in the cutting list window, "
      "with room for as many rows as it needs");
  job_row->addWidget(job);
  job_row->addStretch(1);
  layout.addLayout(job_row);
  connect(print, &QPushButton::clicked, this, &PlanWindow::Print);
  connect(pdf, &QPushButton::clicked, this, &PlanWindow::AskAndSavePdf);
  connect(editor, &QPushButton::clicked, this, &PlanWindow::OpenInEditor);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  connect(job, &QPushButton::clicked, this, &PlanWindow::OpenAsCuttingList);
}

void PlanWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  QAction* print =
      file->addAction(QIcon::fromTheme("document-print"), "&Print…", this, &PlanWindow::Print);
  print->setShortcut(QKeySequence::Print);
  print->setObjectName("actionPrint");
  QAction* pdf = file->addAction(QIcon::fromTheme("document-save-as"), "Save as P&DF…", this,
                                 &PlanWindow::AskAndSavePdf);
  pdf->setObjectName("actionPdf");
  QAction* labels = file->addAction("Print &labels…", this, &PlanWindow::PrintLabels);
  labels->setObjectName("actionLabels");
  file->addSeparator();
  QAction* close = file->addAction("&Close", this, &QWidget::close);
  close->setShortcut(QKeySequence::Close);
  QToolBar* bar = addToolBar("Plan");
  bar->setObjectName("PlanToolBar");
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // Menu and tool bar share these actions, so enabling or disabling one of them acts in both
  // places.
  paper_commands_ = {print, pdf, labels};
  for (QAction* action : paper_commands_) bar->addAction(action);
  // The tabs of an order's materials, as the cutting list moves between its materials.
  QAction* next = addAction("Next tab", QKeySequence(Qt::CTRL | Qt::Key_PageDown), this, [this] {
    // No upper bound is needed, as QTabBar ignores an index without a tab: with 4 tabs, 3 + 1 = 4
    // leaves the last one chosen. Going back from tab 0 gives max(0, -1) = 0, the same tab.
    if (ShowsMaterials()) order_tabs_->setCurrentIndex(order_tabs_->currentIndex() + 1);
  });
  QAction* previous =
      addAction("Previous tab", QKeySequence(Qt::CTRL | Qt::Key_PageUp), this, [this] {
        if (ShowsMaterials()) {
          order_tabs_->setCurrentIndex(std::max(0, order_tabs_->currentIndex() - 1));
        }
      });
  next->setObjectName("actionNextTab");
  previous->setObjectName("actionPreviousTab");
  // The first call creates the status bar. Made now, it does not push the views up when the first
  // message comes.
  statusBar();
}

QPushButton* PlanWindow::Button(const char* name) const {
  // nullptr when no button has this name, so a caller must check unless it knows the window's
  // shape.
  return findChild<QPushButton*>(QString::fromLatin1(name));
}

void PlanWindow::Tell(const QString& note) {
  // Only BuildButtons makes note_, so a job's window, which has menus instead, falls through to
  // the status bar.
  if (note_ != nullptr) {
    note_->setText(note);
  } else {
    statusBar()->showMessage(note);
  }
}

void PlanWindow::Say(const std::string& problem) {
  if (parts_.main) ShowProblemMessage(problem);
  // The main window's messages may start with a space, as in " Cannot print the labels !."; it is
  // taken off for the note beside the buttons.
  Tell(QString::fromStdString(problem).trimmed());
}

int PlanWindow::PrintLabelsTo(QPrinter& printer, LabelLayout layout) const {
  return cut_list_->PrintLabelsTo(printer, layout);
}

void PlanWindow::PrintLabels() {
  QString file;
  // file is still empty afterwards when the labels went to a printer rather than into a file,
  // which decides the words below. A cancelled dialog leaves the last note standing.
  switch (cut_list_->AskAndPrintLabels(label_paper_, file)) {
    case CutListView::Labels::Cancelled:
      return;
    case CutListView::Labels::Failed:
      Say(WordingOf(parts_).cannot_print_labels);
      return;
    case CutListView::Labels::Printed:
      break;
  }
  Tell(file.isEmpty() ? QStringLiteral("Labels sent to the printer.")
                      : "Saved the labels as " + file + ".");
}

std::vector<PlanPagesPart> PlanWindow::Pages() const {
  if (ShowsMaterials()) {
    return PagesOfOrder(order_, order_plan_, Today());
  }
  if (!parts_.main) return {PagesOf(job_, plan_, Today())};
  // Asked for afresh each time, so the pages follow the switch between the greedy and the optimal
  // plan. The date is set on this copy and content_ keeps its own.
  PlanPagesContent content = Shown();
  content.date = FormatClock(Platform().Now(), "dd-mmm-yyyy");
  return {PagesOf(content)};
}

int PlanWindow::PrintTo(QPrinter& printer) const {
  // For a job this must not be empty: front() below takes the document's title from the first
  // part, which for an order of materials stands for the whole order.
  const std::vector<PlanPagesPart> pages = Pages();
  // The title of a PDF the printer writes; the main window's printer keeps its own.
  if (!parts_.main) printer.setDocName(pages.front().title);
  return PaintPlanPages(printer, pages);
}

void PlanWindow::Print() {
  QPrinter printer(QPrinter::HighResolution);
  // Set before the dialog is made, so that it opens with the paper last printed on.
  printer.setPageLayout(PdfLayout());
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(WordingOf(parts_).print_title);
  if (!parts_.main) SuggestPrintFile(dialog, Q(suggested_pdf_));
  if (dialog.exec() != QDialog::Accepted) return;
  // Reached only after the dialog was accepted, so cancelling keeps the earlier size. PdfLayout
  // uses it for the next print and for saved PDFs as well.
  printed_size_ = printer.pageLayout().pageSize();
  PrintAndSay(printer);
}

bool PlanWindow::PrintAndSay(QPrinter& printer) {
  // PrintTo has to come first, since the printer's state tells of an error only once pages were
  // sent to it. No pages at all counts as a failure too.
  if (PrintTo(printer) == 0 || printer.printerState() == QPrinter::Error) {
    Say(WordingOf(parts_).cannot_print);
    return false;
  }
  // A printer that writes a PDF file has sent nothing anywhere.
  const QString file = printer.outputFileName();
  Tell(file.isEmpty() ? QStringLiteral("Sent to the printer.") : "Saved " + file + ".");
  return true;
}

QPageLayout PlanWindow::PdfLayout() const {
  QPageLayout layout = DefaultPageLayout();
  // Only the paper's size is carried over, not an orientation or margins chosen in the dialog.
  // Before the first accepted print the default page stands.
  if (printed_size_) layout.setPageSize(*printed_size_);
  return layout;
}

bool PlanWindow::SavePdf(const std::filesystem::path& file) {
  // Refused here and not only in the command, because SavePdf is public and can be called without
  // the dialog.
  if (out_of_date_) {
    Tell("The plan is out of date: Solve again to save it as PDF.");
    return false;
  }
  const FileOutcome written = WritePlanPdf(file, Pages(), PdfLayout());
  // The main window's message names the file alone, a job's gives the whole path. A failure
  // without a reason gets general words, such as "Cannot write /tmp/a.pdf: the write failed."
  if (!written && parts_.main) {
    Say(CannotWriteMessage(file.filename().string(), written.reason));
  } else if (!written) {
    Tell("Cannot write " + Q(file) + ": " +
         QString::fromStdString(written.reason.empty() ? "the write failed" : written.reason) +
         ".");
  } else {
    Tell("Saved " + Q(file) + ".");
  }
  return static_cast<bool>(written);
}

void PlanWindow::AskAndSavePdf() {
  QFileDialog dialog(this, WordingOf(parts_).pdf_title, Q(suggested_pdf_.parent_path()),
                     "PDF files (*.pdf);;All files (*)");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without an ending gets one: "plan" is saved as "plan.pdf".
  dialog.setDefaultSuffix("pdf");
  if (parts_.qt_dialogs) dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.selectFile(Q(suggested_pdf_));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  // The result can be dropped, as SavePdf has already said how it went.
  SavePdf(std::filesystem::path(dialog.selectedFiles().front().toStdString()));
}

}  // namespace tresvane
