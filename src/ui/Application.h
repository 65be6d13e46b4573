#pragma once

// What every run of the windows needs once the QApplication exists: one widget style on every
// desktop (the layout is fixed to the pixel, and a desktop style with wider frames would not fit
// it), the program's icon and the name of its menu entry, and the end of the program when its last
// window closes.

namespace tresvane {

void PrepareApplication();

}  // namespace tresvane
