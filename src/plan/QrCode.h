#pragma once

// A QR code of a text, from libqrencode, drawn as dark squares on any painter.

#include <QRectF>
#include <string>
#include <vector>

class QPainter;

namespace tresvane {

// The modules of the code, row by row (true: dark), with medium error correction, or low where
// the text is too long for medium; empty when it is too long for any code.
struct QrModules {
  int size = 0;  // modules on a side
  std::vector<bool> dark;
};

QrModules QrModulesOf(const std::string& text);

// The code filling the square of side min(width, height) at the place's top right, with the
// quiet zone of four modules the scanners need inside it; nothing for an empty code.
void PaintQrCode(QPainter& painter, const QrModules& code, const QRectF& place);

}  // namespace tresvane
