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
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "model/Conversions.h"
#include "model/Ports.h"
#include "model/State.h"
#include "model/StatusLine.h"
#include "model/TextFiles.h"
#include "plan/PlanDrawing.h"
#include "report/PlanReport.h"
#include "report/ViewAndPrint.h"
#include "ui/Form2.h"
#include "ui/OptimumPanel.h"
#include "ui/OptimumRunner.h"
#include "ui/QtPorts.h"

namespace tresvane {

namespace {

constexpr int PlanMargin = 12;  // pixels around the drawing
const char* const NoSolution = "No solution yet: enter a problem and press Find Solution.";
const char* const PlanAfterNextFind =
    "The cutting plan is drawn after the next Find Solution. The Report view shows the report "
    "last.sol found in the working folder.";

QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

QString ReportString(const std::vector<std::string>& lines) {
  QString text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += QString::fromUtf8(lines[i]);
  }
  return text;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setAutoDefault(true);
  return button;
}

}  // namespace

PlanView::PlanView(QWidget* parent) : QWidget(parent) {
  setObjectName("PlanView");
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
}

void PlanView::SetFind(std::optional<SolvedFind> find, QString title) {
  picture_.SetFind(std::move(find), std::move(title));
  updateGeometry();
  update();
}

void PlanView::ShowDrawingNote() {
  picture_.SetDrawing();
  updateGeometry();
}

int PlanView::heightForWidth(int width) const {
  const double height = picture_.Height(width - 2 * PlanMargin);
  return height > 0 ? static_cast<int>(std::ceil(height)) + 2 * PlanMargin : 0;
}

QSize PlanView::sizeHint() const { return {600, heightForWidth(600)}; }

// Only the strip asked for is painted; the note stands at the top of what is seen.
void PlanView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const double top = picture_.IsDrawing() ? visibleRegion().boundingRect().top() : 0;
  picture_.Paint(painter, QPointF(PlanMargin, top + PlanMargin), width() - 2 * PlanMargin,
                 QRectF(event->rect()));
}

ReportWindow* ReportWindow::Of(Form2& main) {
  return main.findChild<ReportWindow*>(QString(), Qt::FindDirectChildrenOnly);
}

ReportWindow& ReportWindow::Open(Form2& main) {
  ReportWindow* window = Of(main);
  if (window == nullptr) window = new ReportWindow(main);
  window->Refresh();
  window->show();
  window->raise();
  window->activateWindow();
  return *window;
}

ReportWindow::ReportWindow(Form2& main) : QWidget(&main, Qt::Window), main_(main) {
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
  BuildButtons(layout);
  resize(760, 600);

  // Connected after the main window's own handler, so this runs once the Find has ended.
  connect(main.Button("cmdFind"), &QPushButton::clicked, this, [this] {
    if (isVisible()) Refresh();
  });
  main.installEventFilter(this);
  // The last plan and what is said of it go before the Find holds the thread, so they are not
  // seen while the new one is worked out; Refresh brings the new ones.
  connect(&main, &Form2::findStarting, this, [this] {
    optimum_panel_->hide();
    plan_view_->ShowDrawingNote();
    if (isVisible()) {
      plan_view_->repaint();
      plan_scroll_->widget()->repaint(optimum_panel_->geometry());
    }
  });
}

void ReportWindow::BuildPlanView() {
  plan_scroll_ = new QScrollArea(this);
  plan_scroll_->setObjectName("PlanScroll");
  plan_scroll_->setWidgetResizable(true);
  auto* page = new QWidget(plan_scroll_);
  page->setAutoFillBackground(true);
  QPalette white = page->palette();
  white.setColor(QPalette::Window, Qt::white);
  page->setPalette(white);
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
  below_plan_ = new QVBoxLayout;
  below_plan_->setContentsMargins(PlanMargin, 0, PlanMargin, PlanMargin);
  column->addLayout(below_plan_);
  optimum_panel_ = new OptimumPanel(main_.OptimumSearch(), page);
  below_plan_->addWidget(optimum_panel_);
  connect(optimum_panel_, &OptimumPanel::ShownPlanChanged, this, &ReportWindow::ShowChosenPlan);
  column->addStretch(1);
  plan_scroll_->setWidget(page);
  views_->addTab(plan_scroll_, "Cutting pl&an");
}

void ReportWindow::BuildButtons(QVBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  note_ = new QLabel(this);
  note_->setObjectName("Note");
  note_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(note_, 1);
  // Access keys apart from the main window's (F, V, S, L, N, X, C, O).
  QPushButton* print = MakeButton(this, "cmdPrint", "&Print…");
  QPushButton* pdf = MakeButton(this, "cmdPdf", "Save as P&DF…");
  QPushButton* editor = MakeButton(this, "cmdEditor", "Open in &text editor");
  QPushButton* close = MakeButton(this, "cmdClose", "Clos&e");
  for (QPushButton* button : {print, pdf, editor, close}) row->addWidget(button);
  layout->addLayout(row);
  connect(print, &QPushButton::clicked, this, &ReportWindow::Print);
  connect(pdf, &QPushButton::clicked, this, &ReportWindow::AskAndSavePdf);
  connect(editor, &QPushButton::clicked, this, [] { ViewAndPrint(); });
  connect(close, &QPushButton::clicked, this, &QWidget::close);
}

QPushButton* ReportWindow::Button(const char* name) const {
  return findChild<QPushButton*>(QString::fromLatin1(name));
}

void ReportWindow::Refresh() {
  content_ = PlanPagesContent{};
  folder_ = Platform().WorkingDirectory();
  std::vector<std::string> lines;
  if (State.LastFind) {
    content_.find = *State.LastFind;
    content_.report = State.LastFind->report;
    folder_ = State.LastFind->folder;
  } else if (ReadLines("last.sol", lines)) {
    content_.report = std::move(lines);
  }
  const bool any = content_.find || !content_.report.empty();
  plan_view_->setVisible(content_.find.has_value());
  plan_message_->setText(any ? PlanAfterNextFind : NoSolution);
  plan_message_->setVisible(!content_.find);
  optimum_panel_->setVisible(content_.find.has_value());
  ShowChosenPlan();
  report_view_->setPlaceholderText(NoSolution);
  Button("cmdPrint")->setEnabled(any);
  Button("cmdPdf")->setEnabled(any);
  note_->clear();
}

PlanPagesContent ReportWindow::Shown() const {
  const OptimumRunner& search = main_.OptimumSearch();
  const tresvane::Plan* optimal = optimum_panel_->OptimalPlanShown();
  if (!content_.find || optimal == nullptr || search.Subject() != content_.find) return content_;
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

void ReportWindow::ShowChosenPlan() {
  const PlanPagesContent shown = Shown();
  plan_view_->SetFind(shown.find, QString::fromStdString(shown.plan_title));
  report_view_->setPlainText(ReportString(shown.report));
}

int ReportWindow::PrintTo(QPrinter& printer) const {
  PlanPagesContent content = Shown();
  content.date = FormatClock(Platform().Now(), "dd-mmm-yyyy");
  return PaintPlanPages(printer, content);
}

void ReportWindow::Print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(PdfLayout());
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle("Print the cutting plan");
  if (dialog.exec() != QDialog::Accepted) return;
  printed_size_ = printer.pageLayout().pageSize();
  if (PrintTo(printer) == 0) {
    ShowProblemMessage(" Cannot print the cutting plan !.");
    return;
  }
  note_->setText("Sent to the printer.");
}

QPageLayout ReportWindow::PdfLayout() const {
  QPageLayout layout = DefaultPageLayout();
  if (printed_size_) layout.setPageSize(*printed_size_);
  return layout;
}

std::filesystem::path ReportWindow::SuggestedPdf() const { return folder_ / "cutting-plan.pdf"; }

bool ReportWindow::SavePdf(const std::filesystem::path& file) {
  PlanPagesContent content = Shown();
  content.date = FormatClock(Platform().Now(), "dd-mmm-yyyy");
  if (!WritePlanPdf(file, content, PdfLayout())) {
    ShowProblemMessage(CannotWriteMessage(file.filename().string()));
    note_->clear();
    return false;
  }
  note_->setText("Saved " + Q(file) + ".");
  return true;
}

void ReportWindow::AskAndSavePdf() {
  QFileDialog dialog(this, "Save as PDF", Q(SuggestedPdf().parent_path()),
                     "PDF files (*.pdf);;All files (*)");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("pdf");
  if (main_.PlatformSide().UsesQtDialogs()) dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.selectFile(Q(SuggestedPdf()));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  SavePdf(std::filesystem::path(dialog.selectedFiles().front().toStdString()));
}

bool ReportWindow::eventFilter(QObject* watched, QEvent* event) {
  // Closes with the main window.
  if (watched == &main_ && event->type() == QEvent::Close) close();
  return QWidget::eventFilter(watched, event);
}

// A Find that did not come from the button (none does today) shows when the window is next used.
void ReportWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && State.LastFind &&
      content_.find != State.LastFind) {
    Refresh();
  }
}

void ReportWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace tresvane
