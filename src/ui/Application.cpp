#include "ui/Application.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>
#include <QStyleFactory>

#include "ui/Pictures.h"

namespace tresvane {

void PrepareApplication() {
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setPalette(QApplication::style()->standardPalette());
  QApplication::setWindowIcon(ProgramIcon());
  // Wayland desktops match the windows to the menu entry by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.tresvane.Tresvane"));
  QApplication::setQuitOnLastWindowClosed(true);
}

}  // namespace tresvane
