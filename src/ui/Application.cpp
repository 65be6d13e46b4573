#include "ui/Application.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>

#include "ui/Pictures.h"

namespace tresvane {

void PrepareApplication() {
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setPalette(QApplication::style()->standardPalette());
  QApplication::setWindowIcon(QIcon(QPixmap::fromImage(DrawProgramIcon())));
  QApplication::setQuitOnLastWindowClosed(true);
}

}  // namespace tresvane
