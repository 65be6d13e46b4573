// The default face of the dialogs and messages is a proportional one, also where fontconfig
// answers "sans-serif" with a fixed-pitch face (with the Liberation faces alone, as the test
// ui_tests_liberation_only runs it); the windows' controls keep the faces they name.

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFontInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "UiTesting.h"
#include "ui/Form1.h"
#include "ui/Form3.h"

namespace tresvane::testing {
namespace {

class ApplicationFont : public WindowTest {};

TEST_F(ApplicationFont, TheDialogsAreDrawnInAProportionalFace) {
  EXPECT_FALSE(QFontInfo(QApplication::font()).fixedPitch())
      << QFontInfo(QApplication::font()).family().toStdString();
  QInputDialog box;
  box.setLabelText("Enter Reference to be included in the solution :");
  QFileDialog files(nullptr, "Load a Previously Saved problem");
  files.setOption(QFileDialog::DontUseNativeDialog);
  for (QWidget* dialog : {static_cast<QWidget*>(&box), static_cast<QWidget*>(&files)}) {
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
      SCOPED_TRACE(label->text().toStdString());
      const QFontInfo face(label->font());
      EXPECT_FALSE(face.fixedPitch()) << face.family().toStdString();
    }
  }
}

// Every control with a text names its face, so the default face does not reach it.
TEST_F(ApplicationFont, TheWindowsControlsKeepTheirOwnFaces) {
  const QStringList own = {"MS Sans Serif",   "Liberation Sans",  "Arial",
                           "Times New Roman", "Liberation Serif", "Arial Black"};
  Form1 start;
  Form2 main;
  Form3* guidelines = Form3::Open();
  for (QWidget* window : {static_cast<QWidget*>(&start), static_cast<QWidget*>(&main),
                          static_cast<QWidget*>(guidelines)}) {
    for (QWidget* control : window->findChildren<QWidget*>()) {
      auto* label = qobject_cast<QLabel*>(control);
      const bool has_text =
          (label && !label->text().isEmpty()) || qobject_cast<QAbstractButton*>(control) ||
          qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control);
      if (!has_text) continue;
      SCOPED_TRACE((window->objectName() + "." + control->objectName()).toStdString());
      const QFontInfo face(control->font());
      EXPECT_TRUE(own.contains(face.family())) << face.family().toStdString();
      EXPECT_FALSE(face.fixedPitch());
    }
  }
}

}  // namespace
}  // namespace tresvane::testing
