#pragma once

// The program's pictures, drawn at run time: the title picture of the start window and the icon.

#include <QImage>

namespace tresvane {

// 600 by 400 pixels: the name over a bar of stock cut into pieces, with its offcut.
QImage DrawTitlePicture();

// 32 by 32 pixels: a bar cut in three with a red offcut.
QImage DrawProgramIcon();

}  // namespace tresvane
