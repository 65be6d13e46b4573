/*
 * Turns an escaped exception into a short cause and an exit status.
 */
#include "app/BatchFailure.h"

#include <CoinError.hpp>
#include <exception>
#include <new>
#include <ostream>

#include "app/Batch.h"
#include "app/TerminalText.h"

namespace tresvane {

std::string CauseOfCurrentException() {
  try {
    // Rethrows the exception being handled so that the handlers below can sort it by type; with
    // none being handled this would end the program.
    throw;
  } catch (const std::bad_alloc&) {
    return "out of memory";
  } catch (const CoinError& error) {
    // Not a std::exception: COIN-OR's own, with the routine that raised it.
    std::string cause = "the linear solver failed: " + error.message();
    // The place is added when either name is known, so one side of the :: may be empty.
    if (!error.className().empty() || !error.methodName().empty()) {
      cause += " (" + error.className() + "::" + error.methodName() + ")";
    }
    return cause;
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "an unknown error";
  }
}

int RunBehindBarrier(std::string_view what, const std::function<int()>& run, std::ostream& err) {
  try {
    return run();
  } catch (...) {
    err << "tresvane-batch: " << what << " failed: " << TerminalText(CauseOfCurrentException())
        << "\n";
    return BatchFailed;
  }
}

}  // namespace tresvane
