#include "plan/LabelPages.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>
#include <optional>

#include "model/TextFiles.h"
#include "plan/PlanDrawing.h"
#include "plan/QrCode.h"

namespace tresvane {

namespace {

constexpr double HeadlinePoints = 12;
constexpr double LinePoints = 8.5;
constexpr double SmallestPoints = 4.5;
// The other lines shrink no smaller for a larger headline.
constexpr double LeastLinePoints = 6.5;
// A headline shrinks to this share of its size on the lines it has before it takes one more.
constexpr double ShrinkBeforeWrapping = 0.8;
constexpr int MostHeadlineLines = 3;
constexpr double ScaleStep = 0.92;
// The gap between the text and the code, as a share of the label's inner height.
constexpr double GapShare = 0.06;
// The code takes at most this share of the inner width, so the text keeps room beside it.
constexpr double CodeShare = 0.40;

QFont HeadlineFace(double scale) {
  return PlanFont(std::max(SmallestPoints, HeadlinePoints * scale), true);
}
QFont LineFace(double scale) { return PlanFont(std::max(SmallestPoints, LinePoints * scale)); }

// The text broken into lines of the width, at words where it can be, within a word longer than
// the width: where each line starts, the text's end last.
std::vector<qsizetype> LineStarts(const QString& text, const QFont& font,
                                  const QPaintDevice& device, double width) {
  QTextLayout layout(text, font, &device);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  std::vector<qsizetype> starts;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    starts.push_back(line.textStart());
  }
  layout.endLayout();
  starts.push_back(text.size());
  return starts;
}

QStringList Lines(const QString& text, const std::vector<qsizetype>& starts, std::size_t count) {
  QStringList lines;
  for (std::size_t i = 0; i < count && i + 1 < starts.size(); ++i) {
    lines << text.mid(starts[i], starts[i + 1] - starts[i]).trimmed();
  }
  return lines;
}

// The faces of a label's lines and its headline broken into the lines it takes.
struct LabelSetting {
  QFont headline;
  QFont line;
  QStringList head;
};

double SettingHeight(const LabelSetting& setting, const QPaintDevice& device,
                     std::size_t other_lines) {
  return QFontMetricsF(setting.headline, &device).lineSpacing() *
             static_cast<double>(setting.head.size()) +
         QFontMetricsF(setting.line, &device).lineSpacing() * static_cast<double>(other_lines);
}

// The headline cut to `most` lines, the last ending in an ellipsis and the row it names, so that
// two names cut alike still print apart.
QStringList CutHeadline(const QString& text, const QString& row, const QFont& font,
                        const QPaintDevice& device, double width) {
  const std::vector<qsizetype> starts = LineStarts(text, font, device, width);
  if (starts.size() <= MostHeadlineLines + 1) return Lines(text, starts, starts.size() - 1);
  QStringList lines = Lines(text, starts, MostHeadlineLines - 1);
  const QFontMetricsF metrics(font, &device);
  const QString tail = row.isEmpty() ? QString() : " (" + row + ")";
  // The rest as a run of its own again: its opening isolate stayed on the first line.
  QString rest = text.mid(starts[MostHeadlineLines - 1]).trimmed();
  rest.remove(QChar(0x2068)).remove(QChar(0x2069));
  lines << QChar(0x2068) +
               metrics.elidedText(rest, Qt::ElideRight, width - metrics.horizontalAdvance(tail)) +
               QChar(0x2069) + tail;
  return lines;
}

// The other lines' face, the largest up to their size and no larger than the headline's, with
// which every line fits the height; nothing when none does.
std::optional<QFont> LineFaceFitting(LabelSetting setting, const QPaintDevice& device,
                                     std::size_t others, double height, double headline_scale,
                                     double least_points = LeastLinePoints) {
  for (double scale = std::min(1.0, headline_scale * HeadlinePoints / LinePoints);;
       scale *= ScaleStep) {
    setting.line = LineFace(scale);
    if (SettingHeight(setting, device, others) <= height) return setting.line;
    if (LinePoints * scale <= least_points) return std::nullopt;
  }
}

// The largest headline that fits whole, on one line and then on two shrinking to
// ShrinkBeforeWrapping, then on MostHeadlineLines shrinking as far as need be, with the other
// lines as large as they fit beside it; failing that, the headline cut to MostHeadlineLines.
LabelSetting SettingFor(const LabelText& label, const QPaintDevice& device, QSizeF text) {
  const QString headline =
      label.lines.empty() ? QString() : QString::fromStdString(label.lines.front());
  const std::size_t others = label.lines.empty() ? 0 : label.lines.size() - 1;
  for (int most = 1; most <= MostHeadlineLines; ++most) {
    const double least = most < MostHeadlineLines ? ShrinkBeforeWrapping : 0;
    for (double scale = 1.0; scale >= least; scale *= ScaleStep) {
      LabelSetting setting{HeadlineFace(scale), LineFace(scale), {}};
      const std::vector<qsizetype> starts =
          LineStarts(headline, setting.headline, device, text.width());
      const std::size_t taken = starts.size() - 1;
      if (taken <= static_cast<std::size_t>(most)) {
        setting.head = Lines(headline, starts, taken);
        if (const auto line = LineFaceFitting(setting, device, others, text.height(), scale)) {
          setting.line = *line;
          return setting;
        }
      }
      if (HeadlinePoints * scale <= SmallestPoints) break;
    }
  }
  // Cut, at the largest size at which its lines fit: a cut name need not be small as well.
  const QString row = QString::fromStdString(label.row);
  for (double scale = 1.0;; scale *= ScaleStep) {
    LabelSetting setting{HeadlineFace(scale), LineFace(scale), {}};
    setting.head = CutHeadline(headline, row, setting.headline, device, text.width());
    const bool smallest = HeadlinePoints * scale <= SmallestPoints;
    const auto line = LineFaceFitting(setting, device, others, text.height(), scale,
                                      smallest ? SmallestPoints : LeastLinePoints);
    if (line || smallest) {
      setting.line = line.value_or(LineFace(0));
      return setting;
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
  PaintQrCode(painter, QrModulesOf(label.code),
              QRectF(inner.right() - side, inner.top(), side, side));
  const double gap = inner.height() * GapShare;
  const QRectF text(inner.left(), inner.top(), std::max(0.0, inner.width() - side - gap),
                    inner.height());
  const QPaintDevice& device = *painter.device();
  const LabelSetting setting = SettingFor(label, device, text.size());
  QStringList lines = setting.head;
  const int head = static_cast<int>(lines.size());
  for (std::size_t i = 1; i < label.lines.size(); ++i) {
    lines << QString::fromStdString(label.lines[i]);
  }
  painter.setPen(Qt::black);
  double y = text.top();
  for (int i = 0; i < lines.size(); ++i) {
    const QFont& font = i < head ? setting.headline : setting.line;
    const QFontMetricsF metrics(font, &device);
    if (y + metrics.height() > text.bottom() + 0.5) break;  // no room for a whole line
    painter.setFont(font);
    painter.drawText(QRectF(text.left(), y, text.width(), metrics.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     metrics.elidedText(lines[i], Qt::ElideRight, text.width()));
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
  const auto per_page = static_cast<std::size_t>(sheet.columns * sheet.rows);
  std::size_t page = 0;
  for (std::size_t n = 0, slot = 0; n < labels.size(); ++n, ++slot) {
    // A material starts on a sheet of its own, so that its labels stay with its bars.
    if (n > 0 && labels[n].material != labels[n - 1].material) {
      slot = (slot + per_page - 1) / per_page * per_page;
    }
    const LabelPlace place = PlaceOfLabel(sheet, slot);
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

QString LabelsTitle(const std::string& job_name) {
  return job_name.empty() ? QString("Labels") : "Labels of " + QString::fromStdString(job_name);
}

QByteArray LabelsPdf(const std::vector<LabelText>& labels, LabelLayout layout,
                     const std::string& job_name) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPageLayout(LabelPageLayout(layout));
    writer.setTitle(LabelsTitle(job_name));
    writer.setCreator("Tresvane");
    if (PaintLabels(writer, labels, layout) == 0) return {};
  }
  return buffer.data();
}

FileOutcome WriteLabelsPdf(const std::filesystem::path& file, const std::vector<LabelText>& labels,
                           LabelLayout layout, const std::string& job_name) {
  if (labels.empty()) return {false, "the plan has no piece to label"};
  const QByteArray pdf = LabelsPdf(labels, layout, job_name);
  if (pdf.isEmpty()) return {false, "its pages could not be drawn"};
  return WriteBytesReplacing(
      file, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
}

}  // namespace tresvane
