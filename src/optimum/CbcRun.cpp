#include "optimum/CbcRun.h"

#include <CbcEventHandler.hpp>
#include <CbcHeuristic.hpp>
#include <CglGomory.hpp>
#include <CglMixedIntegerRounding2.hpp>

namespace tresvane::optimum {

namespace {

// Cbc asks after every node and heuristic pass; a stop request or the deadline ends the run there.
class DeadlineHandler : public CbcEventHandler {
 public:
  explicit DeadlineHandler(const Deadline& deadline) : deadline_(&deadline) {}
  CbcAction event(CbcEvent) override { return deadline_->Passed() ? stop : noAction; }
  CbcEventHandler* clone() const override { return new DeadlineHandler(*this); }

 private:
  const Deadline* deadline_;
};

}  // namespace

void SilenceSolver(OsiClpSolverInterface& solver) {
  solver.messageHandler()->setLogLevel(0);
  solver.getModelPtr()->setLogLevel(0);
  solver.getModelPtr()->messageHandler()->setLogLevel(0);
}

double RunCbc(CbcModel& model, const double* start, double start_value, double step,
              const Deadline& deadline, bool cuts) {
  model.setLogLevel(0);
  model.messageHandler()->setLogLevel(0);
  if (auto* clp = dynamic_cast<OsiClpSolverInterface*>(model.solver())) SilenceSolver(*clp);
  model.setUseElapsedTime(true);
  model.setMaximumSeconds(std::max(0.001, deadline.SecondsLeft()));
  model.setNumberThreads(0);
  // Values are whole multiples of step: a better schedule is better by a step at least, and a
  // gap below a step is closed.
  model.setCutoffIncrement(step * 0.999);
  model.setAllowableGap(step * 0.999);
  const DeadlineHandler handler(deadline);
  model.passInEventHandler(&handler);

  CglGomory gomory;
  gomory.setLimit(100);
  CglMixedIntegerRounding2 rounding;
  if (cuts) {
    model.addCutGenerator(&gomory, -1, "Gomory");
    model.addCutGenerator(&rounding, -1, "MixedIntegerRounding2");
  }
  CbcRounding round_heuristic(model);
  model.addHeuristic(&round_heuristic);

  model.initialSolve();
  const double root = model.solver()->isProvenOptimal() ? model.solver()->getObjValue() : 0;
  if (start != nullptr) model.setBestSolution(start, model.getNumCols(), start_value, true);
  if (deadline.Passed()) return root;
  model.branchAndBound();
  return root;
}

}  // namespace tresvane::optimum
