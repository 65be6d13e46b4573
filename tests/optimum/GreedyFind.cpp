/*
 * Fills the form as a user would, from a fresh State through the typed rows to the chosen options,
 * then runs FindSolution and reads its result back from State.LastFind.
 */
#include "GreedyFind.h"

#include <gtest/gtest.h>

#include "FakePorts.h"
#include "model/State.h"
#include "solver/FindCommand.h"

namespace tresvane::testing {

SolvedFind GreedyFind(const TypedProblem& problem, Method method, bool advanced, float saw_cut) {
  TempWorkDir dir;
  FakeWindow window;
  FakePlatform platform;
  // State is shared and outlives the call, so it is reset here and again before returning. The saw
  // cut must come after the reset, which would wipe it.
  State = ProblemState{};
  State.SawCut = saw_cut;
  ConnectPorts(window, platform);
  for (std::size_t k = 0; k < problem.stock.size(); ++k) {
    window.Type(txtSL(static_cast<int>(k) + 1), problem.stock[k].first);
    window.Type(txtSP(static_cast<int>(k) + 1), problem.stock[k].second);
  }
  for (std::size_t i = 0; i < problem.cuts.size(); ++i) {
    window.Type(txtL(static_cast<int>(i) + 1), problem.cuts[i].first);
    window.Type(txtN(static_cast<int>(i) + 1), problem.cuts[i].second);
  }
  window.SetChecked(method == Method::B ? Option2 : Option1, true);
  window.SetChecked(method == Method::B ? Option1 : Option2, false);
  window.SetChecked(Check1, advanced);
  FindSolution();
  EXPECT_TRUE(State.LastFind.has_value()) << window.Text(txtLong);
  // EXPECT_TRUE does not stop the test, so a Find that kept nothing still returns here, with an
  // empty SolvedFind.
  SolvedFind found = State.LastFind.value_or(SolvedFind{});
  State = ProblemState{};
  return found;
}

}  // namespace tresvane::testing
