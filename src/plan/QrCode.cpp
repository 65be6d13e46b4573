#include "plan/QrCode.h"

#include <qrencode.h>

#include <QPainter>
#include <algorithm>
#include <memory>

namespace tresvane {

namespace {

constexpr int QuietZone = 4;

constexpr unsigned int Utf8Eci = 26;

struct FreeCode {
  void operator()(QRcode* code) const { QRcode_free(code); }
};
struct FreeInput {
  void operator()(QRinput* input) const { QRinput_free(input); }
};

// The text as 8-bit data behind the ECI header of UTF-8, so that a scanner reads names in any
// script as they are instead of guessing the bytes' character set.
std::unique_ptr<QRcode, FreeCode> Encode(const std::string& text, QRecLevel level) {
  const std::unique_ptr<QRinput, FreeInput> input(QRinput_new2(0, level));
  if (!input || QRinput_appendECIheader(input.get(), Utf8Eci) != 0) return nullptr;
  if (QRinput_append(input.get(), QR_MODE_8, static_cast<int>(text.size()),
                     reinterpret_cast<const unsigned char*>(text.data())) != 0) {
    return nullptr;
  }
  return std::unique_ptr<QRcode, FreeCode>(QRcode_encodeInput(input.get()));
}

}  // namespace

QrModules QrModulesOf(const std::string& text) {
  QrModules modules;
  if (text.empty()) return modules;
  for (const QRecLevel level : {QR_ECLEVEL_M, QR_ECLEVEL_L}) {
    const std::unique_ptr<QRcode, FreeCode> code = Encode(text, level);
    if (!code) continue;
    modules.size = code->width;
    const auto cells =
        static_cast<std::size_t>(code->width) * static_cast<std::size_t>(code->width);
    modules.dark.resize(cells);
    for (std::size_t i = 0; i < cells; ++i) modules.dark[i] = (code->data[i] & 1) != 0;
    break;
  }
  return modules;
}

void PaintQrCode(QPainter& painter, const QrModules& code, const QRectF& place) {
  if (code.size <= 0) return;
  const double side = std::min(place.width(), place.height());
  const double module = side / (code.size + 2 * QuietZone);
  const QPointF origin(place.right() - side + QuietZone * module, place.top() + QuietZone * module);
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (int y = 0; y < code.size; ++y) {
    for (int x = 0; x < code.size;) {
      if (!code.dark[static_cast<std::size_t>(y * code.size + x)]) {
        ++x;
        continue;
      }
      // A run of dark modules as one rectangle, so no hairline gaps show between them.
      int run = 1;
      while (x + run < code.size && code.dark[static_cast<std::size_t>(y * code.size + x + run)]) {
        ++run;
      }
      painter.drawRect(
          QRectF(origin.x() + x * module, origin.y() + y * module, run * module, module));
      x += run;
    }
  }
  painter.restore();
}

}  // namespace tresvane
