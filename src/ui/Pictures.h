#pragma once

// The program's pictures: the title picture of the start window, drawn at run time, and the
// icon, the one the desktop's menu shows, compiled in from its 32 and 64 pixel renderings.

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace tresvane {

// 600 by 400 pixels: the name over a bar of stock cut into pieces, with its offcut.
QImage DrawTitlePicture();

// A bar cut into pieces with a red offcut: 32 by 32 pixels, and 64 by 64 for screens of twice the
// density.
QIcon ProgramIcon();

// The icon at 32 by 32 device-independent pixels, drawn from the rendering that fits screens of
// the given density.
QPixmap ProgramIconPixmap(qreal device_pixel_ratio);

}  // namespace tresvane
