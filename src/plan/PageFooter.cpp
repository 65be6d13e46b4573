/*
 * Measures and paints the footer line at the bottom of a page. A caller first takes the footer's
 * height off the page height to know the room left for content, then paints the footer on each
 * page. Both functions use the same font and device, so the room set aside matches what is drawn.
 */
#include "plan/PageFooter.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include "plan/PlanDrawing.h"

namespace tresvane {

namespace {

constexpr double FooterPoints = 8;

double Pt(const QPaintDevice& device, double points) {
  return points * device.logicalDpiY() / 72.0;
}

}  // namespace

double PageFooterHeight(const QPaintDevice& device) {
  // Of the 10 points above the text, the rule stands 2 above it, which leaves 8 between content
  // and rule.
  return QFontMetricsF(PlanFont(FooterPoints), &device).lineSpacing() + Pt(device, 10);
}

void PaintPageFooter(QPainter& painter, const QPaintDevice& device, const QString& left, int page,
                     int pages, const std::string& date) {
  const QFont font = PlanFont(FooterPoints);
  const double line = QFontMetricsF(font, &device).lineSpacing();
  const QRectF place(0, device.height() - line, device.width(), line);
  painter.setPen(QPen(QColor(90, 90, 90), Pt(device, 0.5)));
  painter.drawLine(place.topLeft() - QPointF(0, Pt(device, 2)),
                   place.topRight() - QPointF(0, Pt(device, 2)));
  painter.setFont(font);
  painter.setPen(QColor(30, 30, 30));
  painter.drawText(place, Qt::AlignLeft | Qt::AlignVCenter, left);
  QString right = QString("Page %1 of %2").arg(page).arg(pages);
  if (!date.empty()) right += "  ·  " + QString::fromStdString(date);
  painter.drawText(place, Qt::AlignRight | Qt::AlignVCenter, right);
}

}  // namespace tresvane
