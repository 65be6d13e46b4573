// The windows on screens of any density: Qt scales the fixed layout as a whole, every caption
// still fits its control, text is drawn from faces that scale smoothly when the screen is scaled,
// and the icon is drawn from the rendering made for the screen's density. The test program runs
// once more with QT_SCALE_FACTOR=2, as on a screen of 192 dots per inch.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest/QTest>
#include <string>
#include <vector>

#include "UiTesting.h"
#include "ui/Form1.h"
#include "ui/Form3.h"
#include "ui/PlanView.h"
#include "ui/PlanWindow.h"

namespace tresvane::testing {
namespace {

// The device pixel ratio the run was started for.
qreal ExpectedRatio() {
  bool ok = false;
  const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
  return ok ? factor : 1.0;
}

// A caption as drawn: an access key's "&" is not shown, "&&" shows as "&".
QString Shown(const QString& caption) {
  return QString(caption).remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

// Where a button's style draws its caption.
QRect CaptionRoom(QAbstractButton* button) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  QStyle::SubElement element = QStyle::SE_PushButtonContents;
  if (qobject_cast<QRadioButton*>(button)) element = QStyle::SE_RadioButtonContents;
  if (qobject_cast<QCheckBox*>(button)) element = QStyle::SE_CheckBoxContents;
  return button->style()->subElementRect(element, &option, button);
}

// The captions of a window that do not fit their controls, each with the room it has and needs.
std::vector<std::string> CutCaptions(QWidget& window) {
  std::vector<std::string> cut;
  auto check = [&cut](QWidget* widget, QRect room, QRect needed) {
    if (needed.width() > room.width() || needed.height() > room.height()) {
      cut.push_back(QStringLiteral("%1: needs %2x%3 in %4x%5")
                        .arg(widget->objectName())
                        .arg(needed.width())
                        .arg(needed.height())
                        .arg(room.width())
                        .arg(room.height())
                        .toStdString());
    }
  };
  for (QLabel* label : window.findChildren<QLabel*>()) {
    if (label->text().isEmpty()) continue;
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect room = label->contentsRect();
    check(label, room, QFontMetrics(label->font()).boundingRect(room, flags, label->text()));
  }
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (button->text().isEmpty()) continue;
    const QFontMetrics metrics(button->font());
    check(button, CaptionRoom(button),
          QRect(0, 0, metrics.horizontalAdvance(Shown(button->text())), metrics.height()));
  }
  for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
    // A field's text needs the height of a line between the frames.
    const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
    check(field, field->contentsRect().adjusted(0, frame, 0, -frame),
          QRect(0, 0, 1, QFontMetrics(field->font()).height()));
  }
  return cut;
}

// The widgets whose text would be drawn from a face that does not scale smoothly.
std::vector<std::string> BitmapFaces(QWidget& window) {
  std::vector<std::string> bitmap;
  QList<QWidget*> widgets = window.findChildren<QWidget*>();
  widgets << &window;
  for (QWidget* widget : widgets) {
    const QFontInfo face(widget->font());
    if (!QFontDatabase::isSmoothlyScalable(face.family(), face.styleName())) {
      bitmap.push_back((widget->objectName() + ": " + face.family()).toStdString());
    }
  }
  return bitmap;
}

// The windows, shown; the report window at its narrowest usual width.
class HighDensity : public MainWindowTest {
 protected:
  std::vector<QWidget*> ShowAll() {
    PlanWindow& report = window_.OpenReport();
    report.resize(640, 480);
    std::vector<QWidget*> windows = {&window_, &start_, Form3::Open(), &report};
    for (QWidget* window : windows) {
      window->show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(window)) << window->objectName().toStdString();
    }
    return windows;
  }

  Form1 start_;
};

TEST_F(HighDensity, TheMainWindowIsScaledAsAWhole) {
  ShowAll();
  const qreal ratio = ExpectedRatio();
  EXPECT_DOUBLE_EQ(window_.devicePixelRatioF(), ratio);
  EXPECT_EQ(window_.size(), QSize(638, 480));
  // At twice the density: 1276 by 960 device pixels.
  EXPECT_EQ(window_.grab().size(), QSize(638, 480) * ratio);
}

TEST_F(HighDensity, EveryCaptionFitsItsControl) {
  for (QWidget* window : ShowAll()) {
    SCOPED_TRACE(window->objectName().toStdString());
    EXPECT_EQ(CutCaptions(*window), std::vector<std::string>());
  }
}

TEST_F(HighDensity, OnScaledScreensEveryFaceScalesSmoothly) {
  if (ExpectedRatio() <= 1.0) GTEST_SKIP() << "the bitmap face is meant for 96 dots per inch";
  for (QWidget* window : ShowAll()) {
    SCOPED_TRACE(window->objectName().toStdString());
    EXPECT_EQ(BitmapFaces(*window), std::vector<std::string>());
  }
}

TEST_F(HighDensity, TheIconIsTheRenderingForTheScreen) {
  ShowAll();
  const qreal ratio = ExpectedRatio();
  const QPixmap icon = window_.findChild<QLabel*>(QStringLiteral("Image1"))->pixmap();
  EXPECT_DOUBLE_EQ(icon.devicePixelRatio(), ratio);
  // Drawn pixel for pixel from the rendering of its size, not enlarged from a smaller one.
  const QString rendering =
      ratio > 1 ? QStringLiteral(":/icons/program-icon-64.png") : ":/icons/program-icon-32.png";
  const QImage expected = QImage(rendering).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  ASSERT_FALSE(expected.isNull()) << rendering.toStdString();
  EXPECT_EQ(expected.size(), QSize(32, 32) * ratio);
  EXPECT_TRUE(icon.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) == expected);

  const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
  EXPECT_TRUE(sizes.contains(QSize(32, 32)) && sizes.contains(QSize(64, 64)));
}

// The report window as it first opens: inside the screen's free area with its buttons whole, and
// not over Find Solution (on a screen of 800 by 600, as 1600 by 1200 at twice the density).
TEST_F(HighDensity, TheReportWindowFitsTheScreenAndLeavesFindSolutionClear) {
  PlanWindow& report = window_.OpenReport();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&report));
  const QRect area = report.screen()->availableGeometry();
  EXPECT_TRUE(area.contains(report.frameGeometry()))
      << report.frameGeometry().width() << "x" << report.frameGeometry().height() << " in "
      << area.width() << "x" << area.height();
  for (const char* name : {"cmdPrint", "cmdPdf", "cmdEditor", "cmdClose"}) {
    QPushButton* button = report.Button(name);
    const QRect place(button->mapTo(&report, QPoint(0, 0)), button->size());
    EXPECT_TRUE(report.rect().contains(place)) << name;
    EXPECT_GE(button->width(), button->sizeHint().width()) << name;
  }
  QPushButton* find = window_.Button("cmdFind");
  const QRect find_place(find->mapToGlobal(QPoint(0, 0)), find->size());
  EXPECT_FALSE(report.frameGeometry().intersects(find_place));
}

}  // namespace
}  // namespace tresvane::testing
