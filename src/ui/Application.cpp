#include "ui/Application.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QIcon>
#include <QStyle>
#include <QStyleFactory>

#include "ui/Pictures.h"

namespace tresvane {

namespace {

// Qt's default face, that of the dialogs and messages, is the one fontconfig gives for
// "sans-serif"; where only the Liberation faces are installed that is Liberation Mono, a
// fixed-pitch face. The windows' own controls name their faces and keep them.
void PreferProportionalDefaultFont() {
  QFont font = QApplication::font();
  if (!QFontInfo(font).fixedPitch()) return;
  font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
  QApplication::setFont(font);
}

}  // namespace

void PrepareApplication() {
  PreferProportionalDefaultFont();
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setPalette(QApplication::style()->standardPalette());
  QApplication::setWindowIcon(ProgramIcon());
  // Wayland desktops match the windows to the menu entry by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.tresvane.Tresvane"));
  QApplication::setQuitOnLastWindowClosed(true);
}

}  // namespace tresvane
