#pragma once

// What the window tests share: a QApplication on Qt's offscreen platform for the whole program,
// a fresh working directory and state per test, and helpers that act as a user would.

#include <gtest/gtest.h>

#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "FakePorts.h"
#include "model/State.h"
#include "ui/Form2.h"

class QWidget;

namespace tresvane::testing {

// The expected place of a control, from its layout in twips, to the nearest pixel.
QRect PixelsOf(int left, int top, int width, int height);

// Runs the event loop until the condition holds or the time is up; returns the condition.
bool WaitUntil(const std::function<bool()>& condition, int timeout_ms = 3000);

// The windows open now; the program ends when none is left (the event loop that would end is
// not running in the tests).
int VisibleWindows();

// Activates the window; key shortcuts such as access keys work only in the active window.
bool Activate(QWidget& window);

// Alt with the letter, then waits the moment a button pressed by its key takes to fire.
void PressAccessKey(QWidget& window, char letter);

// The object names of the widgets that hold the focus after each of `steps` presses of Tab
// (or of Shift+Tab when backwards).
QStringList FocusAfterTabs(QWidget& window, int steps, bool backwards = false);

// While alive, answers every modal dialog that opens with the given action (cancel by default),
// so that a button whose action asks for a file does not wait for a user.
class DialogAnswerer {
 public:
  explicit DialogAnswerer(std::function<void(QWidget&)> answer = nullptr);
  ~DialogAnswerer();
  int answered() const { return *answered_; }

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
  std::shared_ptr<int> answered_;
};

// A fresh working directory and state for each test; closes every window that a test left open.
class WindowTest : public ::testing::Test {
 protected:
  WindowTest();
  ~WindowTest() override;

  TempWorkDir work_dir_;
};

// The main window, opened as the start window opens it, with Qt's own file dialogs.
class MainWindowTest : public WindowTest {
 protected:
  MainWindowTest();

  QWidget* W(Control c) const { return window_.Widget(c); }
  // Clicks into the field and types the text, as a user would.
  void Type(Control field, const QString& text);
  void Click(const char* button);

  Form2 window_;
};

}  // namespace tresvane::testing
