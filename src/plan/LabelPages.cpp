#include "plan/LabelPages.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "model/TextFiles.h"
#include "plan/PlanDrawing.h"
#include "plan/QrCode.h"

namespace tresvane {

namespace {

constexpr double HeadlinePoints = 10;
constexpr double LinePoints = 7;
constexpr double SmallestPoints = 4.5;
// The gap between the text and the code, as a share of the label's inner height.
constexpr double GapShare = 0.06;
// The code takes at most this share of the inner width, so the text keeps room beside it.
constexpr double CodeShare = 0.45;

// The faces of the lines, shrunk together until every line fits the height.
struct LineFaces {
  QFont headline;
  QFont line;
};

double LinesHeight(const LineFaces& faces, const QPaintDevice& device, std::size_t lines) {
  const double first = QFontMetricsF(faces.headline, &device).lineSpacing();
  const double rest = QFontMetricsF(faces.line, &device).lineSpacing();
  return first + rest * static_cast<double>(lines > 0 ? lines - 1 : 0);
}

LineFaces FacesFor(const QPaintDevice& device, std::size_t lines, double height) {
  for (double scale = 1.0;; scale *= 0.92) {
    LineFaces faces{PlanFont(std::max(SmallestPoints, HeadlinePoints * scale), true),
                    PlanFont(std::max(SmallestPoints, LinePoints * scale))};
    if (LinesHeight(faces, device, lines) <= height || LinePoints * scale <= SmallestPoints) {
      return faces;
    }
  }
}

}  // namespace

QPageLayout LabelPageLayout(LabelLayout layout) {
  const LabelSheet sheet = SheetOf(layout);
  const QPageSize size(QSizeF(sheet.page_width, sheet.page_height), QPageSize::Millimeter,
                       QString::fromLatin1(LabelLayoutName(layout).data(),
                                           static_cast<qsizetype>(LabelLayoutName(layout).size())),
                       QPageSize::ExactMatch);
  return QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void PaintLabel(QPainter& painter, const LabelText& label, const QRectF& place, double padding) {
  const QRectF inner = place.adjusted(padding, padding, -padding, -padding);
  if (inner.width() <= 0 || inner.height() <= 0) return;
  painter.save();
  painter.setClipRect(inner);
  const double side = std::min(inner.height(), inner.width() * CodeShare);
  PaintQrCode(painter, QrModulesOf(LabelCode(label)),
              QRectF(inner.right() - side, inner.top(), side, side));
  const double gap = inner.height() * GapShare;
  const QRectF text(inner.left(), inner.top(), std::max(0.0, inner.width() - side - gap),
                    inner.height());
  const QPaintDevice& device = *painter.device();
  const LineFaces faces = FacesFor(device, label.lines.size(), text.height());
  painter.setPen(Qt::black);
  double y = text.top();
  for (std::size_t i = 0; i < label.lines.size(); ++i) {
    const QFont& font = i == 0 ? faces.headline : faces.line;
    const QFontMetricsF metrics(font, &device);
    if (y + metrics.height() > text.bottom() + 0.5) break;  // no room for a whole line
    painter.setFont(font);
    const QString line =
        metrics.elidedText(QString::fromStdString(label.lines[i]), Qt::ElideRight, text.width());
    painter.drawText(QRectF(text.left(), y, text.width(), metrics.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, line);
    y += metrics.lineSpacing();
  }
  painter.restore();
}

int PaintLabels(QPagedPaintDevice& device, const std::vector<LabelText>& labels,
                LabelLayout layout) {
  if (labels.empty()) return 0;
  const LabelSheet sheet = SheetOf(layout);
  const double px = device.width() / sheet.page_width;  // device pixels per millimetre
  QPainter painter;
  if (!painter.begin(&device)) return 0;
  painter.setRenderHint(QPainter::Antialiasing);
  std::size_t page = 0;
  for (std::size_t n = 0; n < labels.size(); ++n) {
    const LabelPlace place = PlaceOfLabel(sheet, n);
    if (place.page != page) {
      device.newPage();
      page = place.page;
    }
    PaintLabel(painter, labels[n],
               QRectF(place.x * px, place.y * px, place.width * px, place.height * px),
               sheet.padding * px);
  }
  painter.end();
  return static_cast<int>(page + 1);
}

QByteArray LabelsPdf(const std::vector<LabelText>& labels, LabelLayout layout) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPageLayout(LabelPageLayout(layout));
    writer.setTitle("Labels");
    writer.setCreator("Tresvane");
    if (PaintLabels(writer, labels, layout) == 0) return {};
  }
  return buffer.data();
}

FileOutcome WriteLabelsPdf(const std::filesystem::path& file, const std::vector<LabelText>& labels,
                           LabelLayout layout) {
  if (labels.empty()) return {false, "the plan has no piece to label"};
  const QByteArray pdf = LabelsPdf(labels, layout);
  if (pdf.isEmpty()) return {false, "its pages could not be drawn"};
  return WriteBytesReplacing(
      file, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
}

}  // namespace tresvane
