#include "ui/Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace tresvane {

namespace {

// Wine's bitmap "MS Sans Serif" is not in the system's font folders; it is loaded for this program
// alone, once, the first time a window asks for the font.
void LoadBitmapSansSerif() {
  static const bool loaded = [] {
    const QString file = QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf");
    return QFile::exists(file) && QFontDatabase::addApplicationFont(file) >= 0;
  }();
  (void)loaded;
}

QFont MakeFont(const QStringList& families, double points, int weight) {
  QFont font;
  font.setFamilies(families);
  font.setPointSizeF(points);
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

int Weight(bool bold) { return bold ? QFont::Bold : QFont::Normal; }

// Qt scales the windows for screens denser than 96 dots per inch (device pixel ratio above 1); a
// bitmap face has no glyphs drawn for those sizes.
bool ScreensScaled() { return qGuiApp && qGuiApp->devicePixelRatio() > 1.0; }

}  // namespace

QFont MsSansSerif(double points, bool bold) {
  if (ScreensScaled()) return MakeFont({QStringLiteral("Liberation Sans")}, points, Weight(bold));
  LoadBitmapSansSerif();
  const QString name = QStringLiteral("MS Sans Serif");
  // Qt draws no bold from a bitmap face; bold text takes the stand-in then.
  if (bold && QFontDatabase::hasFamily(name) && !QFontDatabase::isSmoothlyScalable(name)) {
    return MakeFont({QStringLiteral("Liberation Sans")}, points, QFont::Bold);
  }
  return MakeFont({name, QStringLiteral("Liberation Sans")}, points, Weight(bold));
}

QFont TimesNewRoman(double points, bool bold) {
  return MakeFont({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")}, points,
                  Weight(bold));
}

QFont Arial(double points, bool bold) {
  return MakeFont({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}, points,
                  Weight(bold));
}

QFont ArialBlack(double points) {
  return MakeFont({QStringLiteral("Arial Black"), QStringLiteral("Liberation Sans")}, points,
                  QFont::Black);
}

}  // namespace tresvane
