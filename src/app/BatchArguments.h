#pragma once

// The command line of tresvane-batch read into its options, or the one reason it is refused.

#include <optional>
#include <string>
#include <vector>

#include "report/LabelSheets.h"

namespace tresvane {

struct BatchOptions {
  std::string file;  // the problem file or the job file as given
  bool method_b = false;
  bool method_given = false;  // a job keeps its own method unless --method is given
  bool advanced = false;
  std::string reference;
  std::optional<float> saw_cut;  // the setting of tv3.cnf unless given
  // --saw-cut as given when it has more than two decimals: a problem file's is rounded to two, as
  // tv3.cnf's is; a job refuses it, as its own file would.
  std::string saw_cut_beyond_hundredths;
  std::string pdf;
  std::string json;
  std::string cut_list;                     // the cut list as CSV
  std::string shopping_list;                // what to buy, as CSV; a job's only
  std::string labels;                       // the labels as PDF
  std::optional<LabelLayout> label_layout;  // given only with labels; A4 sheets unless given
  // --rack: the job also cuts from the rack's pieces of its materials; the rack's file or
  // database, empty for the one the rack's command line uses unless told otherwise.
  std::optional<std::string> rack;
  std::string material;  // --material: the name of a plain job's material on the rack
  bool optimum = false;
  std::optional<double> time_limit;  // seconds, above 0 and at most MaxBatchTimeLimit
  bool help = false;
};

// The time a job's solve may take unless --time-limit says otherwise, and the most it may take.
inline constexpr double DefaultBatchTimeLimit = 2;
inline constexpr double MaxBatchTimeLimit = 3600;

struct BatchArguments {
  BatchOptions options;
  std::string refusal;  // empty when the arguments are good, else why not, in one line
};

// Reads the arguments after the program name. An option's value follows it as the next argument
// or after "=" ("--json=out.json"); a next argument that is itself an option ("--optimum", "-x")
// is never taken as a value, so "--json --optimum" is refused. A negative number such as "-1" is
// a value. Each value option may be given once. --labels, like --pdf, needs a build that can
// draw; --label-layout goes only with --labels. --rack takes the next argument as the rack's
// location only once the job file is given ("JOB --rack rack.sqlite"), else its default;
// --material goes only with --rack.
BatchArguments ReadBatchArguments(const std::vector<std::string>& args, bool can_write_pdf);

}  // namespace tresvane
