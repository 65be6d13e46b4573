#include "optimum/CbcRun.h"

#include <CbcEventHandler.hpp>
#include <CbcHeuristic.hpp>
#include <ClpEventHandler.hpp>
#include <ClpSolve.hpp>
#include <algorithm>
#include <cmath>

#include "model/Tolerances.h"

namespace tresvane::optimum {

namespace {

// Cbc asks after every node and heuristic pass; the run ends there at a safety stop or when it
// has used its simplex iterations.
class EffortHandler : public CbcEventHandler {
 public:
  EffortHandler(Effort& effort, int iterations, double enough, std::int64_t value_step)
      : effort_(&effort), iterations_(iterations), enough_(enough), value_step_(value_step) {}
  CbcAction event(CbcEvent) override {
    if (effort_->Passed()) return stop;
    if (model_ != nullptr && value_step_ > 0 && model_->bestSolution() != nullptr) {
      effort_->Found(std::llround(model_->getMinimizationObjValue()) * value_step_);
    }
    // A schedule that meets a bound proven elsewhere needs no more search.
    if (model_ != nullptr && model_->getMinimizationObjValue() <= enough_ + HalfStep) return stop;
    if (model_ != nullptr && model_->getIterationCount() > iterations_) {
      effort_->NoteWorkLimit();
      return stop;
    }
    return noAction;
  }
  CbcEventHandler* clone() const override { return new EffortHandler(*this); }

 private:
  Effort* effort_;
  int iterations_;
  double enough_;
  std::int64_t value_step_;
};

// Clp asks after every iteration of its simplex.
class ClpEffortHandler : public ClpEventHandler {
 public:
  explicit ClpEffortHandler(Effort& effort) : effort_(&effort) {}
  int event(Event which) override {
    if (which != endOfIteration && which != endOfFactorization) return -1;
    return effort_->Passed() ? 0 : -1;
  }
  ClpEventHandler* clone() const override { return new ClpEffortHandler(*this); }

 private:
  Effort* effort_;
};

}  // namespace

void StopAtSafetyStop(ClpSimplex& lp, Effort& effort) {
  const ClpEffortHandler handler(effort);
  lp.passInEventHandler(&handler);
}

void SilenceSolver(OsiClpSolverInterface& solver) {
  solver.messageHandler()->setLogLevel(0);
  solver.getModelPtr()->setLogLevel(0);
  solver.getModelPtr()->messageHandler()->setLogLevel(0);
}

// Clp's initial solve otherwise puts a Ctrl+C handler of its own over a global pointer to its
// model and puts back the one it found when it ends: two solves at once leave it in place over a
// model that is gone, and Ctrl+C no longer ends the program.
void LeaveInterruptAlone(OsiClpSolverInterface& solver) {
  // The interface takes its initial solve's options but does not hand them out; only the one
  // option changes.
  struct InitialSolveOptions : OsiClpSolverInterface {
    static ClpSolve& Of(OsiClpSolverInterface& s) {
      return s.*(&InitialSolveOptions::solveOptions_);
    }
  };
  constexpr int InterruptHandling = 2, Off = 1;
  InitialSolveOptions::Of(solver).setSpecialOption(InterruptHandling, Off);
}

int NodesFor(const SearchBudget& budget, int columns, int share) {
  constexpr std::int64_t NodeOverhead = 500;
  const std::int64_t nodes =
      budget.max_node_work / (std::max(0, columns) + NodeOverhead) / std::max(1, share);
  return static_cast<int>(std::clamp<std::int64_t>(nodes, 1, 1'000'000));
}

double RunCbc(CbcModel& model, const double* start, double start_value, Effort& effort, int nodes,
              int iterations, double enough, std::int64_t value_step) {
  model.setLogLevel(0);
  model.messageHandler()->setLogLevel(0);
  if (auto* clp = dynamic_cast<OsiClpSolverInterface*>(model.solver())) {
    SilenceSolver(*clp);
    LeaveInterruptAlone(*clp);
    // The root's simplex of a large problem takes seconds: the safety clock holds there too.
    clp->getModelPtr()->setMaximumWallSeconds(std::max(0.001, effort.SecondsLeft()));
    StopAtSafetyStop(*clp->getModelPtr(), effort);
  }
  model.setUseElapsedTime(true);
  model.setMaximumSeconds(std::max(0.001, effort.SecondsLeft()));
  model.setMaximumNodes(nodes);
  model.setNumberThreads(0);
  // Values are whole steps: a better schedule is better by a whole step, and a gap below one is
  // closed. Half a step leaves room for the simplex's floating error either way; no relative
  // gap is allowed, and a solution counts only when its bars are whole.
  model.setCutoffIncrement(HalfStep);
  model.setAllowableGap(HalfStep);
  model.setAllowableFractionGap(0);
  model.setAllowablePercentageGap(0);
  model.setIntegerTolerance(WholeBars);
  const EffortHandler handler(effort, iterations, enough, value_step);
  model.passInEventHandler(&handler);
  // No cut generators: on quantities in the tens of thousands their cuts, rounded in floating
  // point, can cut off the best schedule, and the search would then prove a worse one.
  CbcRounding round_heuristic(model);
  model.addHeuristic(&round_heuristic);

  model.initialSolve();
  const double root = model.solver()->isProvenOptimal() ? model.solver()->getObjValue() : 0;
  if (start != nullptr) model.setBestSolution(start, model.getNumCols(), start_value, true);
  if (effort.Passed()) return root;
  model.branchAndBound();
  if (model.isNodeLimitReached()) effort.NoteWorkLimit();
  return root;
}

}  // namespace tresvane::optimum
