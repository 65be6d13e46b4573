#include "app/BatchPdf.h"

#include <QGuiApplication>
#include <memory>

#include "plan/LabelPages.h"
#include "plan/PlanPages.h"
#include "report/PlanReport.h"

namespace tresvane {

namespace {

QtMessageHandler qt_handler = nullptr;

// Qt's note that it made up a runtime folder says nothing about the PDF; the rest goes on.
void QuietAboutRuntimeFolder(QtMsgType type, const QMessageLogContext& context,
                             const QString& message) {
  if (message.startsWith(QLatin1String("QStandardPaths:"))) return;
  if (qt_handler != nullptr) qt_handler(type, context, message);
}

}  // namespace

bool BatchCanWritePdf() { return true; }

namespace {

// Drawing text needs a GUI application; the offscreen platform needs no display. Null when one
// is there already.
std::unique_ptr<QGuiApplication> GuiApplication() {
  std::unique_ptr<QGuiApplication> application;
  static int argc = 3;
  static char name[] = "tresvane-batch", option[] = "-platform", platform[] = "offscreen";
  static char* argv[] = {name, option, platform, nullptr};
  if (QCoreApplication::instance() == nullptr) {
    // The application takes the platform option out of the arguments it is given, so a second
    // one in the same run (the plan, then the labels) is given them afresh.
    argc = 3;
    argv[1] = option;
    argv[2] = platform;
    static const QtMessageHandler previous = qInstallMessageHandler(QuietAboutRuntimeFolder);
    qt_handler = previous;
    application = std::make_unique<QGuiApplication>(argc, argv);
  }
  return application;
}

}  // namespace

FileOutcome WriteBatchPdf(const std::filesystem::path& file, const SolvedFind& found,
                          const std::string& date, const SolvedFind* optimal) {
  const std::unique_ptr<QGuiApplication> application = GuiApplication();
  std::vector<PlanPagesPart> parts = {PagesOf(PlanPagesContent{found, found.report, date})};
  if (optimal != nullptr) {
    parts.push_back(PagesOf(
        PlanPagesContent{*optimal, optimal->report, date, OptimalReportHeading, OptimalPlanTitle}));
  }
  return WritePlanPdf(file, parts, DefaultPageLayout());
}

FileOutcome WriteBatchJobPdf(const std::filesystem::path& file, const Order& order,
                             const OrderPlan& plan, const std::string& date) {
  const std::unique_ptr<QGuiApplication> application = GuiApplication();
  return WritePlanPdf(file, PagesOfOrder(order, plan, date), DefaultPageLayout());
}

FileOutcome WriteBatchLabels(const std::filesystem::path& file,
                             const std::vector<LabelText>& labels, LabelLayout layout,
                             const std::string& job_name) {
  const std::unique_ptr<QGuiApplication> application = GuiApplication();
  return WriteLabelsPdf(file, labels, layout, job_name);
}

}  // namespace tresvane
