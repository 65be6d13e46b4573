/*
 * Brings up the single QApplication the window tests run on and drives windows with simulated keys
 * and clicks. An environment registered during static initialization creates the application
 * before the first test and destroys it after the last. Each fixture resets the global State
 * before a window exists, then closes leftovers and flushes pending deletions, so tests don't see
 * one another's windows. Modal dialogs are answered from a timer, because the test's own code is
 * blocked while one is open.
 */
#include "UiTesting.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <cmath>

#include "ui/Application.h"
#include "ui/Controls.h"
#include "ui/Form3.h"
#include "ui/QtPorts.h"

namespace tresvane::testing {

namespace {

QtMessageHandler previous_handler = nullptr;

// One QApplication for the whole test program, on the offscreen platform unless told otherwise.
// The offscreen platform says at every raise() or keyboard grab that it cannot; that says nothing
// about the windows.
void QuietRaise(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support"))) return;
  if (previous_handler) previous_handler(type, context, message);
}

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    previous_handler = qInstallMessageHandler(QuietRaise);
    // The platform is chosen while QApplication is constructed, so the variable has to be set
    // before that. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // View & Print must not start the desktop's editor from a test.
    if (qEnvironmentVariableIsEmpty("TRESVANE_EDITOR")) qputenv("TRESVANE_EDITOR", "true");
    app_ = std::make_unique<QApplication>(argc_, argv_);
    PrepareApplication();
  }
  void TearDown() override { app_.reset(); }

 private:
  // QApplication keeps a reference to argc and the argv pointer, so these are members declared
  // before app_ and outlive it.
  int argc_ = 1;
  char name_[9] = "ui_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

// GoogleTest takes ownership of the environment, so nothing here deletes it.
[[maybe_unused]] const ::testing::Environment* const qt_environment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

QRect PixelsOf(int left, int top, int width, int height) {
  // Position and size are rounded separately: left 100 and width 100 both become 7, giving a right
  // edge of 14, although 200 twips alone would round to 13.
  auto px = [](int twips) { return static_cast<int>(std::lround(twips / 15.0)); };
  return QRect(px(left), px(top), px(width), px(height));
}

bool WaitUntil(const std::function<bool()>& condition, int timeout_ms) {
  return QTest::qWaitFor(condition, timeout_ms);
}

int VisibleWindows() {
  int visible = 0;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isWindow() && widget->isVisible()) ++visible;
  }
  return visible;
}

bool Activate(QWidget& window) {
  window.show();
  window.raise();
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

void PressAccessKey(QWidget& window, char letter) {
  // Needs a capital letter: 'C' gives Key_A + 2, which is Key_C, while a lowercase letter lands 32
  // codes too far.
  const auto key = static_cast<Qt::Key>(Qt::Key_A + (letter - 'A'));
  QTest::keyClick(&window, key, Qt::AltModifier);
  // A button pressed by its key shows itself pressed for a moment before it fires.
  QTest::qWait(250);
}

QStringList FocusAfterTabs(QWidget& window, int steps, bool backwards) {
  QStringList names;
  for (int n = 0; n < steps; ++n) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &window, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                    backwards ? Qt::ShiftModifier : Qt::NoModifier);
    // Read again after the press, so the list starts with the first widget reached, not the one
    // focused at the start.
    focus = QApplication::focusWidget();
    names.push_back(focus ? focus->objectName() : QStringLiteral("(none)"));
  }
  return names;
}

class DialogAnswerer::Impl {
 public:
  QTimer timer;
};

DialogAnswerer::DialogAnswerer(std::function<void(QWidget&)> answer)
    : impl_(std::make_unique<Impl>()), answered_(std::make_shared<int>(0)) {
  auto count = answered_;
  // A modal dialog runs its own event loop, in which this timer still fires. The count rises per
  // tick, so a dialog that the answer leaves open is counted again.
  QObject::connect(&impl_->timer, &QTimer::timeout, [answer, count] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    ++*count;
    if (answer) {
      answer(*modal);
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();
    } else {
      modal->close();
    }
  });
  impl_->timer.start(50);
}

// Defined here because unique_ptr needs the complete Impl to delete it; destroying the timer ends
// the polling.
DialogAnswerer::~DialogAnswerer() = default;

WindowTest::WindowTest() { State = ProblemState{}; }

WindowTest::~WindowTest() {
  if (Form3* guidelines = Form3::Current()) guidelines->close();
  for (QWidget* widget : QApplication::topLevelWidgets()) widget->hide();
  // Deferred deletions posted outside a running event loop are not carried out by processEvents
  // alone, so they are sent explicitly.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

MainWindowTest::MainWindowTest() {
  // Set before Open, so the window has its dialogs and folder in place from the start.
  window_.PlatformSide().UseQtDialogs(true);
  window_.PlatformSide().SetProgramFolder(work_dir_.path());
  window_.Open();
  Activate(window_);
}

void MainWindowTest::Type(Control field, const QString& text) {
  QWidget* widget = W(field);
  QTest::mouseClick(widget, Qt::LeftButton);
  QTest::keyClicks(widget, text);
}

void MainWindowTest::Click(const char* button) {
  QTest::mouseClick(window_.Button(button), Qt::LeftButton);
}

}  // namespace tresvane::testing
