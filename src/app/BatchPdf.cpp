#include "app/BatchPdf.h"

#include <QGuiApplication>
#include <memory>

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

FileOutcome WriteBatchPdf(const std::filesystem::path& file, const SolvedFind& found,
                          const std::string& date, const SolvedFind* optimal) {
  // Drawing text needs a GUI application; the offscreen platform needs no display.
  std::unique_ptr<QGuiApplication> application;
  static int argc = 3;
  static char name[] = "tresvane-batch", option[] = "-platform", platform[] = "offscreen";
  static char* argv[] = {name, option, platform, nullptr};
  if (QCoreApplication::instance() == nullptr) {
    static const QtMessageHandler previous = qInstallMessageHandler(QuietAboutRuntimeFolder);
    qt_handler = previous;
    application = std::make_unique<QGuiApplication>(argc, argv);
  }
  std::vector<PlanPagesContent> parts = {{found, found.report, date}};
  if (optimal != nullptr) {
    parts.push_back({*optimal, optimal->report, date, OptimalReportHeading, OptimalPlanTitle});
  }
  return WritePlanPdf(file, parts, DefaultPageLayout());
}

}  // namespace tresvane
