// Tresvane: the start window, then the main window; the program ends when its last window closes.
// "tresvane JOB.json" (or .csv, .pro) opens the job in the cutting list window at once, and
// "tresvane --cutting-list" an empty one, "tresvane --rack-window [RACK]" the rack window (of the
// file or database given, else of the chosen rack).

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "ui/Application.h"
#include "ui/Form1.h"
#include "ui/cutting_list/CuttingListWindow.h"
#include "ui/rack/RackWindow.h"

namespace {

void ReportNoDisplay() {
  std::fprintf(stderr,
               "tresvane: no display is available. Start it from a desktop session, or set "
               "DISPLAY (X11) or WAYLAND_DISPLAY to a running display server.\n");
}

// Qt ends the process with an abort when it cannot reach the display; say so plainly instead.
void ExitWhenNoDisplay(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", qPrintable(message));
    ReportNoDisplay();
    std::_Exit(EXIT_FAILURE);
  }
  std::fprintf(stderr, "%s\n", qPrintable(message));
}

bool DisplayNamed() {
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
  return !qEnvironmentVariableIsEmpty("DISPLAY") ||
         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
  return true;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  if (!DisplayNamed()) {
    ReportNoDisplay();
    return EXIT_FAILURE;
  }
  QtMessageHandler previous = qInstallMessageHandler(ExitWhenNoDisplay);
  QApplication app(argc, argv);
  qInstallMessageHandler(previous);

  tresvane::PrepareApplication();
  const QStringList arguments = QApplication::arguments().mid(1);
  if (arguments.value(0) == QLatin1String("--cutting-list")) {
    tresvane::CuttingListWindow::OpenNew();
    return app.exec();
  }
  if (arguments.value(0) == QLatin1String("--rack-window")) {
    tresvane::RackWindow::Open(arguments.value(1).toStdString());
    return app.exec();
  }
  if (!arguments.isEmpty() && !arguments.front().startsWith('-')) {
    for (const QString& file : arguments) {
      tresvane::CuttingListWindow::OpenFile(file.toStdString());
    }
    return app.exec();
  }
  tresvane::Form1 start;
  start.show();
  return app.exec();
}
