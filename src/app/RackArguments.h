#pragma once

// The command line of tresvane-rack read into a command and its options, or the one reason it is
// refused.

#include <optional>
#include <string>
#include <vector>

namespace tresvane {

enum class RackCommand { Add, List, Remove, Import, Export, History, Undo, Book, Help };

struct RackOptions {
  RackCommand command = RackCommand::Help;
  std::optional<std::string> rack;    // --rack PATH or URI
  std::vector<std::string> operands;  // what follows the command, options aside
  std::optional<std::string> count, price, location, material, reason;
  std::optional<std::string> labels, label_layout;  // book: the new remnants' labels, as PDF
  bool json = false;
};

struct RackArguments {
  RackOptions options;
  std::string refusal;  // empty when the arguments are good, else why not, in one line
};

// Reads the arguments after the program name: the command first, then its operands and options
// in any order; --rack anywhere. An option's value follows it or comes after "=" ("--price=2");
// each option may be given once, and only to a command that takes it.
RackArguments ReadRackArguments(const std::vector<std::string>& args);

}  // namespace tresvane
