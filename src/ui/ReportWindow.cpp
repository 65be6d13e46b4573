/*
 * Shows the last Find in three tabs (drawn plan, report text, cut list) and sends it to a printer,
 * a PDF file, label sheets or the text editor. Refresh copies the Find from the shared State into
 * content_, then ShowChosenPlan fills the three views from Shown(), which puts the optimal plan in
 * place of the greedy one while the optimum panel shows it. Printing and saving take Shown() as
 * well, so the pages carry the plan on the screen. The Build functions must run before the first
 * Refresh, which uses the widgets they make.
 */
#include "ui/ReportWindow.h"

#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <string_view>

#include "model/Conversions.h"
#include "model/PlanAsJob.h"
#include "model/Ports.h"
#include "model/State.h"
#include "model/StatusLine.h"
#include "model/TextFiles.h"
#include "plan/PlanDrawing.h"
#include "report/PlanReport.h"
#include "report/ViewAndPrint.h"
#include "ui/CutListView.h"
#include "ui/OptimumPanel.h"
#include "ui/OptimumRunner.h"
#include "ui/PaperLook.h"
#include "ui/WindowPlaces.h"
#include "ui/cutting_list/CuttingListWindow.h"

namespace tresvane {

namespace {

// The drawing tells the best possible schedule by its heading, which names no method A or B.
static_assert(std::string_view(OptimalPlanTitle) == BestPossibleTitle);

constexpr int PlanMargin = 12;  // pixels around the drawing
constexpr QSize DefaultSize(760, 600);
const char* const NoSolution = "No solution yet: enter a problem and press Find Solution.";
const char* const PlanAfterNextFind =
    "The cutting plan is drawn after the next Find Solution. The Report view shows the report "
    "last.sol found in the working folder.";

QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// Newlines go between the lines and none after the last: "a" and "b" give "a\nb". No lines give an
// empty text, and the report view then shows its placeholder.
QString ReportString(const std::vector<std::string>& lines) {
  QString text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += QString::fromUtf8(lines[i]);
  }
  return text;
}

// The object name is what Button() finds a button by.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  // Lets Enter press the focused button. Qt turns this on by itself only for buttons inside a
  // dialog, and this window is a plain QWidget.
  button->setAutoDefault(true);
  return button;
}

}  // namespace

PlanView::PlanView(QWidget* parent) : QWidget(parent) {
  setObjectName("PlanView");
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // The drawing's height follows from its width, so the layout has to ask heightForWidth instead
  // of taking a fixed height.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  LookLikePaper(*this);
}

void PlanView::SetFind(std::optional<SolvedFind> find, QString title) {
  picture_.SetFind(std::move(find), std::move(title));
  // Another plan may need another height. Without this the layout would keep the old one, and a
  // longer drawing would be cut off.
  updateGeometry();
  update();
}

// Asks for no repaint itself: ReportWindow::ShowDrawing paints at once, since a queued update
// would wait until the Find gives the thread back.
void PlanView::ShowDrawingNote() {
  picture_.SetDrawing();
  updateGeometry();
}

// The margin is taken off both sides before the drawing is measured and added above and below
// after it. At width 600 the drawing gets 576; a height of 300.4 is rounded up to 301 and gives
// 325. With nothing to draw the height is 0, without margins.
int PlanView::heightForWidth(int width) const {
  const double height = picture_.Height(width - 2 * PlanMargin);
  return height > 0 ? static_cast<int>(std::ceil(height)) + 2 * PlanMargin : 0;
}

QSize PlanView::sizeHint() const { return {600, heightForWidth(600)}; }

// Only the strip asked for is painted; the note stands at the top of what is seen.
void PlanView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // A plan is laid out from the top of the widget whatever part is seen, so that strips painted
  // while scrolling join up. Only the note follows the visible part.
  const double top = picture_.IsDrawing() ? visibleRegion().boundingRect().top() : 0;
  picture_.Paint(painter, QPointF(PlanMargin, top + PlanMargin), width() - 2 * PlanMargin,
                 QRectF(event->rect()));
}

// The empty name matches any name, so the type alone decides. Only direct children are searched,
// which works because the constructor makes `main` the parent.
ReportWindow* ReportWindow::Of(QWidget& main) {
  return main.findChild<ReportWindow*>(QString(), Qt::FindDirectChildrenOnly);
}

// Refresh comes first because it shows or hides the optimum panel, and FitAndPlace measures the
// minimum size of what is visible. After the first opening the place is never worked out again, so
// the user's own is kept.
void ReportWindow::Open() {
  Refresh();
  if (!placed_) FitAndPlace();
  placed_ = true;
  show();
  raise();
  activateWindow();
}

// Qt::Window makes this a top-level window although it has a parent; the parent still deletes it.
// The order of the tabs is the order of the calls below. Nothing is loaded here: the views stay
// empty until the first Refresh.
ReportWindow::ReportWindow(QWidget& main, OptimumRunner& runner, bool qt_dialogs)
    : QWidget(&main, Qt::Window), main_(main), runner_(&runner), qt_dialogs_(qt_dialogs) {
  setObjectName("ReportWindow");
  setWindowTitle("Cutting plan and report");
  auto* layout = new QVBoxLayout(this);
  views_ = new QTabWidget(this);
  views_->setObjectName("Views");
  layout->addWidget(views_);
  BuildPlanView();
  report_view_ = new QPlainTextEdit(this);
  report_view_->setObjectName("ReportText");
  report_view_->setReadOnly(true);
  report_view_->setLineWrapMode(QPlainTextEdit::NoWrap);
  report_view_->setFont(ReportFont(10));
  views_->addTab(report_view_, "&Report");
  BuildCutListView();
  BuildButtons(layout);
  resize(DefaultSize);
  main.installEventFilter(this);
}

// The last plan and what is said of it go before the Find holds the thread, so they are not seen
// while the new one is worked out; Refresh brings the new ones.
void ReportWindow::ShowDrawing() {
  optimum_panel_->hide();
  plan_view_->ShowDrawingNote();
  if (isVisible()) {
    // repaint() paints before it returns. update() would only queue an event, which is not handled
    // while the Find holds the thread.
    plan_view_->repaint();
    plan_scroll_->widget()->repaint(optimum_panel_->geometry());
  }
}

// The line about the optimum above the scrolled plan, so it is seen whatever the plan's length.
void ReportWindow::BuildPlanView() {
  auto* tab = new QWidget(this);
  tab->setObjectName("PlanTab");
  auto* tab_column = new QVBoxLayout(tab);
  tab_column->setContentsMargins(0, 0, 0, 0);
  tab_column->setSpacing(0);
  OptimumRunner* runner = runner_.data();
  optimum_panel_ = new OptimumPanel(*runner, tab);
  optimum_panel_->layout()->setContentsMargins(PlanMargin, PlanMargin / 2, PlanMargin,
                                               PlanMargin / 2);
  tab_column->addWidget(optimum_panel_);
  // Switching between the greedy and the optimal plan refills all three views, not only the
  // drawing.
  connect(optimum_panel_, &OptimumPanel::ShownPlanChanged, this, &ReportWindow::ShowChosenPlan);
  connect(optimum_panel_, &OptimumPanel::Said, this,
          [this](const QString& note) { note_->setText(note); });

  plan_scroll_ = new QScrollArea(tab);
  plan_scroll_->setObjectName("PlanScroll");
  // Lets the page take the width of the viewport, from which PlanView works out its height, so a
  // long plan scrolls downwards.
  plan_scroll_->setWidgetResizable(true);
  auto* page = new QWidget(plan_scroll_);
  LookLikePaper(*page);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  plan_message_ = new QLabel(page);
  plan_message_->setObjectName("PlanMessage");
  plan_message_->setWordWrap(true);
  plan_message_->setMargin(PlanMargin);
  plan_message_->setFont(PlanFont(11));
  column->addWidget(plan_message_);
  plan_view_ = new PlanView(page);
  column->addWidget(plan_view_);
  // Takes up the spare height, so that a short plan or the message stays at the top.
  column->addStretch(1);
  plan_scroll_->setWidget(page);
  tab_column->addWidget(plan_scroll_, 1);
  views_->addTab(tab, "Cutting pl&an");
}

// Print labels… stands over the cut list, whose pieces and remnants the labels are for.
void ReportWindow::BuildCutListView() {
  auto* tab = new QWidget(this);
  tab->setObjectName("CutListTab");
  auto* column = new QVBoxLayout(tab);
  column->setContentsMargins(0, 0, 0, 0);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(PlanMargin, PlanMargin / 2, PlanMargin, PlanMargin / 2);
  QPushButton* labels = MakeButton(tab, "cmdLabels", "Print &labels…");
  row->addWidget(labels);
  row->addStretch(1);
  column->addLayout(row);
  cut_list_ = new CutListView(tab);
  column->addWidget(cut_list_, 1);
  views_->addTab(tab, "C&ut list");
  connect(labels, &QPushButton::clicked, this, &ReportWindow::PrintLabels);
}

void ReportWindow::BuildButtons(QVBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  note_ = new QLabel(this);
  note_->setObjectName("Note");
  // The width of the note's text is ignored, so a long path in it is cut off rather than widening
  // the window.
  note_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(note_, 1);
  // Access keys apart from each other and from the optimum panel's (S, B, V).
  QPushButton* print = MakeButton(this, "cmdPrint", "&Print…");
  QPushButton* pdf = MakeButton(this, "cmdPdf", "Save as P&DF…");
  QPushButton* editor = MakeButton(this, "cmdEditor", "Open in &text editor");
  QPushButton* close = MakeButton(this, "cmdClose", "Clos&e");
  for (QPushButton* button : {print, pdf, editor, close}) row->addWidget(button);
  layout->addLayout(row);
  // A row of its own, so that the window is no wider than the buttons above need.
  auto* job_row = new QHBoxLayout;
  QPushButton* job = MakeButton(this, "cmdJob", "&Open as cutting list…");
  job->setToolTip(
      "The problem and method of the last Find as a job in the cutting list window, "
      "with room for as many rows as it needs");
  job_row->addWidget(job);
  job_row->addStretch(1);
  layout->addLayout(job_row);
  connect(print, &QPushButton::clicked, this, &ReportWindow::Print);
  connect(pdf, &QPushButton::clicked, this, &ReportWindow::AskAndSavePdf);
  connect(editor, &QPushButton::clicked, this, &ReportWindow::OpenInEditor);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  connect(job, &QPushButton::clicked, this, &ReportWindow::OpenAsCuttingList);
}

void ReportWindow::OpenAsCuttingList() {
  // The button is disabled without a Find, but the method is public and can be called directly.
  // The job is made from content_, not from Shown(), so it carries the method of the Find even
  // while the optimal plan is in view.
  if (!content_.find) return;
  CuttingListWindow::OpenNew(JobOfProblem(content_.find->problem, content_.find->plan.method))
      ->activateWindow();
}

// Searches at any depth, so "cmdLabels" inside its tab is found too; nullptr for an unknown name.
QPushButton* ReportWindow::Button(const char* name) const {
  return findChild<QPushButton*>(QString::fromLatin1(name));
}

// From now on a "last.sol" of an earlier session is not shown. The panel goes back to the greedy
// plan before Refresh, so that Shown() does not pick an optimal plan for the new Find. A hidden
// window is left alone, as Open refreshes it.
void ReportWindow::FollowFind() {
  earlier_report_ = false;
  optimum_panel_->ShowGreedy();
  if (isVisible()) Refresh();
}

// Refreshes a hidden window too, so that content_ does not hold on to the old plan. Refresh takes
// State.LastFind whenever it is set, so that has to be cleared before this call.
void ReportWindow::DropPlan() {
  earlier_report_ = false;
  optimum_panel_->ShowGreedy();
  Refresh();
}

void ReportWindow::Refresh() {
  content_ = PlanPagesContent{};
  folder_ = Platform().WorkingDirectory();
  std::vector<std::string> lines;
  if (State.LastFind) {
    content_.find = *State.LastFind;
    content_.report = State.LastFind->report;
    folder_ = State.LastFind->folder;
  } else if (earlier_report_ && ReadLines("last.sol", lines)) {
    content_.report = std::move(lines);
  }
  // There are three cases: a Find gives plan and report; only an earlier "last.sol" gives a report
  // without a plan, which can still be printed; neither leaves just the message and disables
  // printing.
  const bool any = content_.find || !content_.report.empty();
  plan_view_->setVisible(content_.find.has_value());
  plan_message_->setText(any ? PlanAfterNextFind : NoSolution);
  plan_message_->setVisible(!content_.find);
  optimum_panel_->setVisible(content_.find.has_value());
  // Has to come after content_ and the text of plan_message_ are set: it reads both, the text for
  // an empty cut list.
  ShowChosenPlan();
  report_view_->setPlaceholderText(NoSolution);
  Button("cmdPrint")->setEnabled(any);
  Button("cmdPdf")->setEnabled(any);
  Button("cmdJob")->setEnabled(content_.find.has_value());
  note_->clear();
}

PlanPagesContent ReportWindow::Shown() const {
  const tresvane::Plan* optimal = optimum_panel_->OptimalPlanShown();
  // The optimal plan counts only while the runner's subject equals the Find shown; otherwise it
  // could belong to another problem. runner_ is a QPointer and becomes null when the runner is
  // deleted.
  if (!content_.find || optimal == nullptr || !runner_ || runner_->Subject() != content_.find) {
    return content_;
  }
  // The report of the optimal plan is written anew here, with the switches as they stand now and
  // the present time, not those of the Find.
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
void ReportWindow::ShowChosenPlan() {
  const PlanPagesContent shown = Shown();
  const QString title = QString::fromStdString(shown.plan_title);
  if (plan_view_->Find() != shown.find || plan_view_->Title() != title) {
    plan_view_->SetFind(shown.find, title);
  }
  const QString report = ReportString(shown.report);
  if (report_view_->toPlainText() != report) report_view_->setPlainText(report);
  // A Find whose plan has no steps clears the cut list, and with it the Print labels… button is
  // disabled.
  if (shown.find && !shown.find->plan.steps.empty()) {
    const Problem& problem = shown.find->problem;
    cut_list_->SetPlan(JobOfProblem(problem, shown.find->plan.method),
                       JobPlanOfPlan(problem, shown.find->plan));
  } else {
    cut_list_->Clear(plan_message_->text());
  }
  if (QPushButton* labels = Button("cmdLabels")) labels->setEnabled(cut_list_->HasPlan());
}

int ReportWindow::PrintLabelsTo(QPrinter& printer, LabelLayout layout) const {
  return cut_list_->PrintLabelsTo(printer, layout);
}

void ReportWindow::PrintLabels() {
  QString file;
  switch (cut_list_->AskAndPrintLabels(label_layout_, file)) {
    case CutListView::Labels::Cancelled:
      // Cancelling leaves the note as it was.
      return;
    case CutListView::Labels::Failed:
      Say(" Cannot print the labels !.");
      return;
    case CutListView::Labels::Printed:
      break;
  }
  note_->setText(file.isEmpty() ? QStringLiteral("Labels sent to the printer.")
                                : "Saved the labels as " + file + ".");
}

int ReportWindow::PrintTo(QPrinter& printer) const {
  // The date is put on a copy at the moment of printing; content_ itself carries none.
  PlanPagesContent content = Shown();
  content.date = FormatClock(Platform().Now(), "dd-mmm-yyyy");
  return PaintPlanPages(printer, {PagesOf(content)});
}

void ReportWindow::Print() {
  QPrinter printer(QPrinter::HighResolution);
  // Set before the dialog opens, so that the dialog starts from the paper used last.
  printer.setPageLayout(PdfLayout());
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle("Print the cutting plan");
  if (dialog.exec() != QDialog::Accepted) return;
  // Remembered before printing, so the choice of paper holds even if the printing fails. PdfLayout
  // uses it for the next PDF file.
  printed_size_ = printer.pageLayout().pageSize();
  PrintAndSay(printer);
}

bool ReportWindow::PrintAndSay(QPrinter& printer) {
  // PrintTo has to run before the state is read: an error may show only once pages are sent. No
  // pages at all count as a failure too.
  if (PrintTo(printer) == 0 || printer.printerState() == QPrinter::Error) {
    Say(" Cannot print the cutting plan !.");
    return false;
  }
  // A printer that writes a PDF file has sent nothing anywhere.
  const QString file = printer.outputFileName();
  note_->setText(file.isEmpty() ? QStringLiteral("Sent to the printer.") : "Saved " + file + ".");
  return true;
}

// The messages are worded for the main window's status line, with a blank in front, which is
// trimmed for the note here.
void ReportWindow::Say(const std::string& problem) {
  ShowProblemMessage(problem);
  note_->setText(QString::fromStdString(problem).trimmed());
}

bool ReportWindow::OpenInEditor() {
  if (!ViewAndPrint()) {
    note_->setText(QString::fromStdString(CannotStartEditorMessage).trimmed());
    return false;
  }
  note_->clear();
  return true;
}

QPageLayout ReportWindow::PdfLayout() const {
  QPageLayout layout = DefaultPageLayout();
  // Only the paper size comes from the print dialog; the rest is the default page layout.
  if (printed_size_) layout.setPageSize(*printed_size_);
  return layout;
}

std::filesystem::path ReportWindow::SuggestedPdf() const { return folder_ / "cutting-plan.pdf"; }

bool ReportWindow::SavePdf(const std::filesystem::path& file) {
  PlanPagesContent content = Shown();
  content.date = FormatClock(Platform().Now(), "dd-mmm-yyyy");
  const FileOutcome written = WritePlanPdf(file, {PagesOf(content)}, PdfLayout());
  if (!written) {
    Say(CannotWriteMessage(file.filename().string(), written.reason));
    return false;
  }
  note_->setText("Saved " + Q(file) + ".");
  return true;
}

void ReportWindow::AskAndSavePdf() {
  QFileDialog dialog(this, "Save as PDF", Q(SuggestedPdf().parent_path()),
                     "PDF files (*.pdf);;All files (*)");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without an extension gets one: "plan" is saved as "plan.pdf".
  dialog.setDefaultSuffix("pdf");
  if (qt_dialogs_) dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.selectFile(Q(SuggestedPdf()));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  SavePdf(std::filesystem::path(dialog.selectedFiles().front().toStdString()));
}

void ReportWindow::FitAndPlace() {
  const QScreen* screen = main_.screen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  // The frame of a window not shown yet is unknown; the main window's is the best guess.
  const QSize margins = main_.frameGeometry().size() - main_.geometry().size();
  // The sizes here are of the whole frame. With a minimum of 820 by 400 and margins of 2 by 30,
  // the default 760 by 600 becomes 820 by 600, and the frame 822 by 630.
  const QSize wanted = DefaultSize.expandedTo(minimumSizeHint()) + margins;
  const int min_width = minimumSizeHint().width() + margins.width();
  QRect place = PlaceBeside(wanted, main_.frameGeometry(), area, min_width);
  if (keep_clear_) {
    // Turned into screen coordinates, which `place` and `area` are in.
    const QRect clear(keep_clear_->mapToGlobal(QPoint(0, 0)), keep_clear_->size());
    place = LeavingClear(place, clear, area, min_width);
  }
  // resize() takes the size without the frame, so the margins come off again; move() takes the
  // corner of the frame, so the place is used as it is.
  resize(place.size() - margins);
  move(place.topLeft());
}

bool ReportWindow::eventFilter(QObject* watched, QEvent* event) {
  // Closes with the main window.
  if (watched == &main_ && event->type() == QEvent::Close) close();
  // The event is passed on, so the main window still handles its own closing.
  return QWidget::eventFilter(watched, event);
}

// A Find that did not come from the button (none does today) shows when the window is next used.
void ReportWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The comparison keeps a mere change of window from refreshing, which would clear the note each
  // time.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && State.LastFind &&
      content_.find != State.LastFind) {
    Refresh();
  }
}

void ReportWindow::keyPressEvent(QKeyEvent* event) {
  // A plain QWidget does not close on Escape by itself, as a QDialog does.
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace tresvane
