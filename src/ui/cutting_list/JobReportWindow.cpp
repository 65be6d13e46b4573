/*
 * Shows the plan of one job in a window of its own and puts it on paper. Show keeps copies of the
 * job and the plan and passes them on to the verdict, the figures, the scale drawing and the cut
 * list. JobPlanView lays its drawing out for the width it gets and shares that layout between
 * measuring and painting. Printing and saving build their pages afresh from the kept copies, not
 * from the drawing on screen. SetOutOfDate disables these actions when the job has moved on, and
 * Show enables them again with a new plan.
 */
#include "ui/cutting_list/JobReportWindow.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>
#include <ctime>

#include "model/Conversions.h"
#include "plan/PlanDrawing.h"
#include "plan/PlanPages.h"
#include "report/JobFigures.h"
#include "ui/CutListView.h"
#include "ui/PaperLook.h"
#include "ui/PrintFileSuggestion.h"
#include "ui/cutting_list/JobSolver.h"
#include "ui/cutting_list/JobTableModel.h"

namespace tresvane {

namespace {

// The space on each side of the drawing. Measuring and painting must both use it, or the last
// block would be cut off.
constexpr int Margin = 12;

// The window's own clock: the ports of the main window need not be connected here.
std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // The date is read whenever pages are built, so a window left open past midnight prints the new
  // day.
  localtime_r(&now, &local);
  return FormatClock(local, "dd-mmm-yyyy");
}

// The figures without the lines the verdict and the drawing's heading say already.
QString FigureText(const Job& job, const JobPlan& plan) {
  QStringList lines;
  for (const std::string& line : JobFigureLinesBelowHeading(job, plan)) {
    lines << QString::fromStdString(line);
  }
  return lines.join('\n');
}

}  // namespace

JobPlanView::JobPlanView(QWidget* parent) : QWidget(parent) {
  setObjectName("JobPlanView");
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Makes the layout ask heightForWidth, so the view grows taller when a narrower window makes the
  // drawing longer.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  // The drawing is for paper: black on white in a dark palette too.
  LookLikePaper(*this);
}

JobPlanView::~JobPlanView() = default;

void JobPlanView::SetPlan(const Job& job, const JobPlan& plan) {
  job_ = job;
  plan_ = plan;
  // The kept drawing was made from the former job and plan, so it must go even if the width stays
  // the same. The new plan may also need another height, hence updateGeometry as well as update.
  drawing_.reset();
  drawn_width_ = -1;
  updateGeometry();
  update();
}

// Builds the drawing on first need and again only when the width differs, so a measurement
// followed by a paint at the same width does the layout once. The reference holds until SetPlan or
// a call with another width replaces the drawing.
const PlanDrawing& JobPlanView::DrawingFor(int width) const {
  if (!drawing_ || drawn_width_ != width) {
    // The verdict stands above the drawing: its heading need not say it again.
    drawing_ = std::make_unique<PlanDrawing>(job_, plan_,
                                             WorkshopLook(job_, plan_, PlanHeading::WithoutVerdict),
                                             *this, std::max(width, 100));
    // The width asked for is remembered, not the 100 it may have been raised to: a second request
    // for 90 then finds the drawing instead of building it again.
    drawn_width_ = width;
  }
  return *drawing_;
}

// The drawing gets the width less both margins, 616 for a view 640 wide. An empty plan takes no
// height at all.
int JobPlanView::heightForWidth(int width) const {
  if (plan_.steps.empty() && plan_.uncut.empty()) return 0;
  const PlanDrawing& drawing = DrawingFor(width - 2 * Margin);
  double height = 0;
  for (int b = 0; b < drawing.BlockCount(); ++b)
    height += drawing.BlockHeight(b) + drawing.Spacing();
  // The fractions are rounded up once, after the sum, so the whole drawing fits without each block
  // adding its own rounding.
  return static_cast<int>(std::ceil(height)) + 2 * Margin;
}

// Steps down the blocks exactly as heightForWidth adds them up; a change to the spacing or margin
// in one must be made in the other.
void JobPlanView::paintEvent(QPaintEvent* event) {
  if (plan_.steps.empty() && plan_.uncut.empty()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const PlanDrawing& drawing = DrawingFor(width() - 2 * Margin);
  double y = Margin;
  const QRect strip = event->rect();
  for (int b = 0; b < drawing.BlockCount(); ++b) {
    const double h = drawing.BlockHeight(b);
    // Only blocks that touch the area to be repainted are drawn, which keeps scrolling through a
    // long plan cheap. The position below still moves on past the skipped ones.
    if (y + h >= strip.top() && y <= strip.bottom()) {
      drawing.PaintBlock(painter, b, QPointF(Margin, y));
    }
    y += h + drawing.Spacing();
  }
}

JobReportWindow::JobReportWindow(QWidget* parent) : QMainWindow(parent, Qt::Window) {
  setObjectName("JobReportWindow");
  auto* central = new QWidget(this);
  auto* central_column = new QVBoxLayout(central);
  central_column->setContentsMargins(0, 0, 0, 0);
  out_of_date_note_ = new QLabel(
      "Out of date: the job has changed since this plan was made. Solve again to print it or its "
      "labels.",
      central);
  out_of_date_note_->setObjectName("OutOfDate");
  out_of_date_note_->setWordWrap(true);
  out_of_date_note_->setMargin(8);
  // Black on amber, the mark of a cell that is not valid, in a dark palette too.
  out_of_date_note_->setAutoFillBackground(true);
  QPalette amber = out_of_date_note_->palette();
  amber.setColor(QPalette::Window, FaultyCellColour());
  amber.setColor(QPalette::WindowText, Qt::black);
  out_of_date_note_->setPalette(amber);
  // Hidden to agree with out_of_date_, which starts as false: SetOutOfDate does nothing when its
  // value is unchanged and would not hide the note itself.
  out_of_date_note_->hide();
  central_column->addWidget(out_of_date_note_);
  views_ = new QTabWidget(central);
  views_->setObjectName("Views");
  central_column->addWidget(views_, 1);
  setCentralWidget(central);

  auto* scroll = new QScrollArea(views_);
  scroll->setObjectName("PlanScroll");
  // The page takes the width of the scroll area, so the drawing is laid out anew for the window's
  // width.
  scroll->setWidgetResizable(true);
  auto* page = new QWidget(scroll);
  auto* column = new QVBoxLayout(page);
  verdict_ = new QLabel(page);
  verdict_->setObjectName("Verdict");
  QFont bold = verdict_->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.2);
  verdict_->setFont(bold);
  verdict_->setWordWrap(true);
  verdict_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  figures_ = new QLabel(page);
  figures_->setObjectName("Figures");
  figures_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  figures_->setWordWrap(true);  // a long name must not widen the window
  drawing_ = new JobPlanView(page);
  column->addWidget(verdict_);
  column->addWidget(figures_);
  column->addWidget(drawing_);
  // Takes up spare height below the drawing, so that a short plan stays at the top.
  column->addStretch(1);
  scroll->setWidget(page);
  views_->addTab(scroll, "&Plan");
  cut_list_ = new CutListView(views_);
  views_->addTab(cut_list_, "C&ut list");
  BuildMenus();
  // The first call creates the status bar, so it is there before any message needs it.
  statusBar();
  resize(820, 700);
}

JobReportWindow::~JobReportWindow() = default;

void JobReportWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  QAction* print =
      file->addAction(QIcon::fromTheme("document-print"), "&Print…", this, &JobReportWindow::Print);
  print->setShortcut(QKeySequence::Print);
  // SetOutOfDate finds the actions by these object names, so a name changed here must be changed
  // there too.
  print->setObjectName("actionPrint");
  QAction* pdf = file->addAction(QIcon::fromTheme("document-save-as"), "Save as P&DF…", this,
                                 &JobReportWindow::AskAndSavePdf);
  pdf->setObjectName("actionPdf");
  QAction* labels = file->addAction("Print &labels…", this, &JobReportWindow::PrintLabels);
  labels->setObjectName("actionLabels");
  file->addSeparator();
  QAction* close = file->addAction("&Close", this, &QWidget::close);
  close->setShortcut(QKeySequence::Close);
  QToolBar* bar = addToolBar("Plan");
  bar->setObjectName("PlanToolBar");
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // The tool bar holds the same action objects as the menu, so disabling one greys out both
  // places.
  bar->addAction(print);
  bar->addAction(pdf);
  bar->addAction(labels);
}

void JobReportWindow::PrintLabels() {
  QString file;
  // The chosen paper is kept in label_paper_ between calls, and `file` tells afterwards where the
  // labels went: empty means a printer.
  switch (cut_list_->AskAndPrintLabels(label_paper_, file)) {
    case CutListView::Labels::Cancelled:
      return;
    case CutListView::Labels::Failed:
      statusBar()->showMessage("The labels could not be printed.");
      return;
    case CutListView::Labels::Printed:
      break;
  }
  statusBar()->showMessage(file.isEmpty() ? QStringLiteral("Labels sent to the printer.")
                                          : "Saved the labels as " + file + ".");
}

void JobReportWindow::Show(const Job& job, const JobPlan& plan, const QString& title) {
  // Both copies must be in place before SetOutOfDate below, which builds the verdict from them.
  job_ = job;
  plan_ = plan;
  setWindowTitle("Plan of " + title + " – Tresvane");
  verdict_->setText(QString::fromStdString(VerdictText(job, plan)));
  // When the former plan was out of date this hides the note and enables the actions again.
  // Otherwise it returns at once, which is why the verdict is set separately above.
  SetOutOfDate(false);
  figures_->setText(FigureText(job, plan));
  drawing_->SetPlan(job, plan);
  cut_list_->SetPlan(job, plan);
  // A message such as "Saved …" spoke of the plan shown before.
  statusBar()->clearMessage();
}

void JobReportWindow::SuggestPdf(const std::filesystem::path& file) {
  suggested_pdf_ = file;
  std::filesystem::path labels = file;
  // Only the last extension is split off: "shelf.v2.pdf" gives "shelf.v2-labels.pdf" in the same
  // folder.
  labels.replace_filename(file.stem().string() + "-labels" + file.extension().string());
  cut_list_->SuggestLabelsFile(QString::fromStdString(labels.string()));
}

void JobReportWindow::SetOutOfDate(bool out_of_date) {
  if (out_of_date == out_of_date_) return;
  out_of_date_ = out_of_date;
  out_of_date_note_->setVisible(out_of_date);
  const QString verdict = QString::fromStdString(VerdictText(job_, plan_));
  // A plan that was proven then reads "Was: Proven best, for the job as it was".
  verdict_->setText(out_of_date ? "Was: " + verdict + ", for the job as it was" : verdict);
  for (const char* name : {"actionPrint", "actionPdf", "actionLabels"}) {
    // The result of findChild is used unchecked, so BuildMenus must have run and the names must
    // match.
    findChild<QAction*>(QString::fromLatin1(name))->setEnabled(!out_of_date);
  }
}

int JobReportWindow::PrintTo(QPrinter& printer) const {
  // The title of a PDF the printer writes.
  const PlanPagesPart pages = PagesOf(job_, plan_, Today());
  printer.setDocName(pages.title);
  return PaintPlanPages(printer, {pages});
}

void JobReportWindow::Print() {
  QPrinter printer(QPrinter::HighResolution);
  // Set before the dialog is built on this printer, so it opens with the default page and the
  // user's changes there still count.
  printer.setPageLayout(DefaultPageLayout());
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle("Print the plan");
  SuggestPrintFile(dialog, QString::fromStdString(suggested_pdf_.string()));
  if (dialog.exec() != QDialog::Accepted) return;
  // No pages painted and a printer left in its error state both count as failure.
  if (PrintTo(printer) == 0 || printer.printerState() == QPrinter::Error) {
    statusBar()->showMessage("The plan could not be printed.");
    return;
  }
  // The printer has an output file name only when printing to a file.
  statusBar()->showMessage(printer.outputFileName().isEmpty()
                               ? QStringLiteral("Sent to the printer.")
                               : "Saved " + printer.outputFileName() + ".");
}

bool JobReportWindow::SavePdf(const std::filesystem::path& file) {
  // Disabling the action does not cover a direct call of this public method, so the state is
  // checked here as well.
  if (out_of_date_) {
    statusBar()->showMessage("The plan is out of date: Solve again to save it as PDF.");
    return false;
  }
  const FileOutcome written =
      WritePlanPdf(file, {PagesOf(job_, plan_, Today())}, DefaultPageLayout());
  const QString name = QString::fromStdString(file.string());
  // The outcome may fail without giving a reason, and the message then falls back on general
  // words.
  if (!written) {
    statusBar()->showMessage(
        "Cannot write " + name + ": " +
        QString::fromStdString(written.reason.empty() ? "the write failed" : written.reason) + ".");
    return false;
  }
  statusBar()->showMessage("Saved " + name + ".");
  return true;
}

void JobReportWindow::AskAndSavePdf() {
  const QString file = QFileDialog::getSaveFileName(this, "Save the plan as PDF",
                                                    QString::fromStdString(suggested_pdf_.string()),
                                                    "PDF files (*.pdf);;All files (*)");
  // A cancelled dialog gives an empty name, and nothing is written.
  if (!file.isEmpty()) SavePdf(file.toStdString());
}

}  // namespace tresvane
