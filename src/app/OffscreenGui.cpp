#include "app/OffscreenGui.h"

#include <string>

namespace tresvane {

namespace {

QtMessageHandler qt_handler = nullptr;

void QuietAboutRuntimeFolder(QtMsgType type, const QMessageLogContext& context,
                             const QString& message) {
  if (message.startsWith(QLatin1String("QStandardPaths:"))) return;
  if (qt_handler != nullptr) qt_handler(type, context, message);
}

}  // namespace

std::unique_ptr<QGuiApplication> OffscreenGuiApplication(const char* program) {
  std::unique_ptr<QGuiApplication> application;
  static int argc = 3;
  static std::string name;
  static char option[] = "-platform", platform[] = "offscreen";
  static char* argv[] = {nullptr, option, platform, nullptr};
  if (QCoreApplication::instance() == nullptr) {
    // The application takes the platform option out of the arguments it is given, so a second
    // one in the same run (the plan, then the labels) is given them afresh.
    name = program;
    argc = 3;
    argv[0] = name.data();
    argv[1] = option;
    argv[2] = platform;
    static const QtMessageHandler previous = qInstallMessageHandler(QuietAboutRuntimeFolder);
    qt_handler = previous;
    application = std::make_unique<QGuiApplication>(argc, argv);
  }
  return application;
}

}  // namespace tresvane
