/*
 * Paints the title picture in code at fixed pixel positions, back to front: sky, name, cut bar
 * with its saw, then the rack of bars. The small helpers share one QPainter and set their own pen
 * and brush before they draw, so their order matters only for what covers what. The icon comes
 * from two resource images instead.
 */
#include "ui/Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "ui/Fonts.h"

namespace tresvane {

namespace {

// A metal bar seen from the side: light along the top edge, darker below.
QLinearGradient MetalGradient(const QRectF& bar, QColor base) {
  // Runs straight down the left edge, so the shading depends on the height alone: on a bar 26
  // pixels high the middle stop lies about 9 pixels below the top.
  QLinearGradient gradient(bar.topLeft(), bar.bottomLeft());
  gradient.setColorAt(0.0, base.lighter(170));
  gradient.setColorAt(0.35, base.lighter(120));
  gradient.setColorAt(1.0, base.darker(160));
  return gradient;
}

void DrawBar(QPainter& p, const QRectF& bar, QColor base) {
  p.setPen(QPen(base.darker(220), 1));
  p.setBrush(MetalGradient(bar, base));
  p.drawRect(bar);
}

void DrawOffcut(QPainter& p, const QRectF& piece) {
  DrawBar(p, piece, QColor(200, 60, 50));
  // The clip and the hatching pen last until restore; without it everything drawn later would be
  // cut to this piece.
  p.save();
  p.setClipRect(piece);
  p.setPen(QPen(QColor(255, 220, 200, 150), 1.5));
  // Starts one height to the left, so the slanting lines also fill the upper left corner. A piece
  // from 510 to 562, 26 high, gets 12 lines, from x = 484 to 561.
  for (qreal x = piece.left() - piece.height(); x < piece.right(); x += 7) {
    p.drawLine(QPointF(x, piece.bottom()), QPointF(x + piece.height(), piece.top()));
  }
  p.restore();
}

// A dimension line with arrow heads above a piece.
void DrawDimension(QPainter& p, qreal left, qreal right, qreal y, const QString& label) {
  p.setPen(QPen(QColor(170, 200, 255), 1));
  p.drawLine(QPointF(left + 1, y), QPointF(right - 1, y));
  for (qreal end : {left + 1, right - 1}) {
    // Heads open towards the middle: for a piece from 42 to 188 the end at 43 gets 1 and the end
    // at 187 gets -1.
    const qreal dir = end < (left + right) / 2 ? 1 : -1;
    p.drawLine(QPointF(end, y), QPointF(end + 5 * dir, y - 3));
    p.drawLine(QPointF(end, y), QPointF(end + 5 * dir, y + 3));
    p.drawLine(QPointF(end, y - 6), QPointF(end, y + 6));
  }
  p.setFont(Arial(9, true));
  const QRectF box(left, y - 20, right - left, 16);
  p.drawText(box, Qt::AlignCenter, label);
}

void DrawSawBlade(QPainter& p, QPointF centre, qreal radius) {
  QPainterPath teeth;
  const int count = 24;
  for (int n = 0; n < count; ++n) {
    // Each of the 24 teeth takes 15 degrees: from the root at 0.86 of the radius out to the tip at
    // 9 degrees, then back to the root at 15, where the next tooth begins. So only the first needs
    // a moveTo.
    const qreal a0 = 2 * M_PI * n / count;
    const qreal a1 = 2 * M_PI * (n + 0.6) / count;
    const QPointF inner(centre.x() + radius * 0.86 * std::cos(a0),
                        centre.y() + radius * 0.86 * std::sin(a0));
    const QPointF outer(centre.x() + radius * std::cos(a1), centre.y() + radius * std::sin(a1));
    if (n == 0) teeth.moveTo(inner);
    teeth.lineTo(outer);
    teeth.lineTo(QPointF(centre.x() + radius * 0.86 * std::cos(a1 + 0.4 * 2 * M_PI / count),
                         centre.y() + radius * 0.86 * std::sin(a1 + 0.4 * 2 * M_PI / count)));
  }
  teeth.closeSubpath();
  QRadialGradient steel(centre, radius);
  steel.setColorAt(0.0, QColor(240, 240, 245));
  steel.setColorAt(0.7, QColor(170, 175, 185));
  steel.setColorAt(1.0, QColor(110, 115, 125));
  p.setPen(QPen(QColor(60, 60, 70), 1));
  p.setBrush(steel);
  p.drawPath(teeth);
  p.setBrush(QColor(50, 50, 60));
  p.drawEllipse(centre, radius * 0.14, radius * 0.14);
}

}  // namespace

QImage DrawTitlePicture() {
  QImage image(600, 400, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  QLinearGradient sky(0, 0, 0, 400);
  sky.setColorAt(0.0, QColor(10, 20, 70));
  sky.setColorAt(1.0, QColor(0, 0, 10));
  p.fillRect(image.rect(), sky);

  // The name, with a soft shadow.
  QFont title = TimesNewRoman(58, true);
  title.setLetterSpacing(QFont::AbsoluteSpacing, 4);
  p.setFont(title);
  const QRectF name_box(0, 28, 600, 100);
  // The shadow goes first, 3 pixels right and down, so the gold letters cover most of it.
  p.setPen(QColor(0, 0, 0, 160));
  p.drawText(name_box.translated(3, 3), Qt::AlignCenter, QStringLiteral("Tresvane"));
  p.setPen(QColor(250, 215, 110));
  p.drawText(name_box, Qt::AlignCenter, QStringLiteral("Tresvane"));

  QFont subtitle = TimesNewRoman(15);
  subtitle.setItalic(true);
  p.setFont(subtitle);
  p.setPen(QColor(205, 215, 240));
  p.drawText(QRectF(0, 122, 600, 30), Qt::AlignCenter,
             QStringLiteral("buying and cutting linear stock"));

  // A standard bar cut into pieces of the cutting list, the saw at the last cut, the offcut red.
  const qreal top = 232, height = 26;
  // One more cut than labels: piece n lies between cuts n and n + 1. The labels are fixed text, so
  // a moved cut needs its label changed by hand.
  const qreal cuts[] = {40, 190, 300, 410, 508};
  const char* labels[] = {"2.50", "1.85", "1.85", "1.65"};
  for (int n = 0; n < 4; ++n) {
    // Two pixels off either side leave a gap of 4 for the saw: the first piece ends at 188, the
    // next starts at 192.
    const QRectF piece(cuts[n] + 2, top, cuts[n + 1] - cuts[n] - 4, height);
    DrawBar(p, piece, QColor(120, 140, 160));
    DrawDimension(p, piece.left(), piece.right(), top - 16, QString::fromLatin1(labels[n]));
  }
  DrawOffcut(p, QRectF(cuts[4] + 2, top, 52, height));
  DrawSawBlade(p, QPointF(cuts[4], top - 52), 34);

  // The rack of standard lengths below.
  const qreal lengths[] = {520, 440, 360};
  for (int n = 0; n < 3; ++n) {
    const QRectF bar(40, 290 + 18 * n, lengths[n], 11);
    DrawBar(p, bar, QColor(110, 125, 145));
  }

  p.setFont(Arial(10, true));
  p.setPen(QColor(150, 160, 190));
  p.drawText(QRectF(0, 360, 580, 30), Qt::AlignRight | Qt::AlignVCenter,
             QStringLiteral("Version 3.0"));
  // Ends the painting while the image is still here, so no painter is active on it when it is
  // returned.
  p.end();
  return image;
}

QIcon ProgramIcon() {
  QIcon icon;
  icon.addFile(QStringLiteral(":/icons/program-icon-32.png"), QSize(32, 32));
  icon.addFile(QStringLiteral(":/icons/program-icon-64.png"), QSize(64, 64));
  return icon;
}

QPixmap ProgramIconPixmap(qreal device_pixel_ratio) {
  // At a ratio of 2 this asks for 64 by 64 real pixels, the size of the larger file.
  return ProgramIcon().pixmap(QSize(32, 32), device_pixel_ratio);
}

}  // namespace tresvane
