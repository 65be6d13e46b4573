#pragma once

// What the tests of the cutting list window share: keys sent as a keyboard sends them, a search
// held as long as a test wants, and a window of its own for each test.

#include <QApplication>
#include <QPointer>
#include <QStatusBar>
#include <QString>
#include <QtTest/QTest>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <ostream>
#include <vector>

#include "UiTesting.h"
#include "ui/cutting_list/CuttingListWindow.h"
#include "ui/cutting_list/JobSolver.h"
#include "ui/cutting_list/JobTableModel.h"
#include "ui/cutting_list/JobTableView.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }
QT_END_NAMESPACE

namespace tresvane::testing {

// The keys go where the focus is, as a keyboard sends them: into an open editor once typing
// opened one.
// An editor ends its edit on Enter a moment later, through the event loop.
inline void Keys(const QString& text) {
  for (const QChar c : text) QTest::keyClicks(QApplication::focusWidget(), QString(c));
}
inline void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  QCoreApplication::processEvents();
}

// A search that holds until it is let through, whatever its stop says: one that takes as long
// to stop as a test wants. It is let through at the latest when the test ends, however it ends.
class HeldSearch {
 public:
  ~HeldSearch() { LetThrough(); }
  JobSolver::Search Search() {
    return [gate = gate_](const Job&, const JobPlan& first, const SearchBudget&) {
      std::unique_lock lock(gate->mutex);
      ++gate->entered;
      gate->open.wait(lock, [&gate] { return gate->through; });
      return first;
    };
  }
  int Entered() {
    std::lock_guard lock(gate_->mutex);
    return gate_->entered;
  }
  void LetThrough() {
    std::lock_guard lock(gate_->mutex);
    gate_->through = true;
    gate_->open.notify_all();
  }

 private:
  struct Gate {
    std::mutex mutex;
    std::condition_variable open;
    int entered = 0;
    bool through = false;
  };
  std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
};

class CuttingListTest : public WindowTest {
 protected:
  CuttingListTest() {
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((work_dir_.path() / "config").string()));
    // The searches end where their work limits say, not at the clock of a slow build.
    window_.SetSafetyClock(std::chrono::minutes(10));
    Activate(window_);
  }
  ~CuttingListTest() override {
    // Windows the test opened besides, unsaved or not, go without asking.
    std::vector<QPointer<CuttingListWindow>> others;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* other = qobject_cast<CuttingListWindow*>(widget); other && other != &window_) {
        others.emplace_back(other);
      }
    }
    for (const QPointer<CuttingListWindow>& other : others) delete other.data();
  }

  JobTableModel& Parts() { return window_.PartsTable()->Model(); }
  JobTableModel& Stock() { return window_.StockTable()->Model(); }
  QString Status() { return window_.statusBar()->currentMessage(); }
  bool SolveAndWait(int ms = 60000) {
    if (!window_.Solve()) return false;
    return WaitUntil([this] { return !window_.Solving(); }, ms);
  }
  // The keyboard into the table, at the start of the row.
  void Into(JobTableView* table, int row = 0) {
    table->setFocus(Qt::OtherFocusReason);
    table->setCurrentIndex(table->model()->index(row, 0));
  }

  CuttingListWindow window_;
};

}  // namespace tresvane::testing
