#pragma once

// The fonts of the windows, each with the nearest stand-in of this system when the named font is
// missing: Liberation Serif for "Times New Roman", Liberation Sans for "Arial", Liberation Sans at
// black weight for "Arial Black", and for "MS Sans Serif" the bitmap font of that name that Wine's
// font package ships (Liberation Sans when it is not installed, for bold text, which Qt does not
// draw from a bitmap face, and on screens of more than 96 dots per inch, where a bitmap face would
// only be enlarged pixel by pixel).

#include <QFont>

namespace tresvane {

QFont MsSansSerif(double points, bool bold = false);
QFont TimesNewRoman(double points, bool bold = false);
QFont Arial(double points, bool bold = false);
QFont ArialBlack(double points);

}  // namespace tresvane
