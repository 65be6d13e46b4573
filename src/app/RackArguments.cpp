/*
 * Turns the argument list into one RackOptions in a single pass from left to right, checked
 * against a table that gives each command its operand range and options. The first word that is no
 * option picks the table row, and later arguments are judged by that row, so an option other than
 * --rack is refused before it. The operand count is checked after the pass, when all operands are
 * in. The first fault ends the reading, and its refusal comes back with default options.
 */
#include "app/RackArguments.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tresvane {
namespace {

struct CommandForm {
  const char* name;
  RackCommand command;
  // Both bounds are inclusive; SIZE_MAX stands for no upper limit, and equal bounds ask for an
  // exact number.
  std::size_t least, most;  // operands
  std::vector<std::string> options;
};

const std::vector<CommandForm>& Forms() {
  static const std::vector<CommandForm> forms = {
      {"add", RackCommand::Add, 2, 2, {"--count", "--price", "--location"}},
      {"list", RackCommand::List, 0, SIZE_MAX, {"--material", "--json"}},
      {"remove", RackCommand::Remove, 1, SIZE_MAX, {"--reason"}},
      {"import", RackCommand::Import, 1, 1, {}},
      {"export", RackCommand::Export, 1, 1, {}},
      {"history", RackCommand::History, 0, 0, {"--json"}},
      {"undo", RackCommand::Undo, 1, 1, {}},
      {"book", RackCommand::Book, 1, 1, {"--material", "--labels", "--label-layout"}},
  };
  return forms;
}

// Leads an option's name to the field that holds its value. --json has no entry, as it is a flag
// without a value.
std::optional<std::string>* ValueOption(RackOptions& options, const std::string& name) {
  if (name == "--rack") return &options.rack;
  if (name == "--count") return &options.count;
  if (name == "--price") return &options.price;
  if (name == "--location") return &options.location;
  if (name == "--material") return &options.material;
  if (name == "--reason") return &options.reason;
  if (name == "--labels") return &options.labels;
  if (name == "--label-layout") return &options.label_layout;
  return nullptr;
}

// A dash before a digit makes a value, so "--price -5" reads -5 as the price and leaves its range
// to the command. A lone "-" and an empty argument are operands too.
bool IsOption(const std::string& arg) {
  return arg.size() > 1 && arg[0] == '-' && !std::isdigit(static_cast<unsigned char>(arg[1]));
}

RackArguments Refused(std::string why) { return {{}, std::move(why)}; }

}  // namespace

RackArguments ReadRackArguments(const std::vector<std::string>& args) {
  RackArguments read;
  RackOptions& options = read.options;
  const CommandForm* form = nullptr;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    if (arg == "--help" || arg == "-h") {
      options.command = RackCommand::Help;
      return read;
    }
    if (!IsOption(arg)) {
      if (form != nullptr) {
        options.operands.push_back(arg);
        continue;
      }
      const auto found = std::find_if(Forms().begin(), Forms().end(),
                                      [&](const CommandForm& f) { return arg == f.name; });
      if (found == Forms().end()) return Refused("unknown command \"" + arg + "\"");
      // The table is static and never changes, so this pointer into it holds for the whole
      // reading.
      form = &*found;
      options.command = form->command;
      continue;
    }
    const auto equals = arg.find('=');
    // Without "=", find gives npos and substr takes the whole argument; "--price=2" gives the name
    // "--price".
    const std::string name = arg.substr(0, equals);
    const bool known = name == "--rack" ||
                       (form != nullptr && std::find(form->options.begin(), form->options.end(),
                                                     name) != form->options.end());
    if (!known)
      return Refused(form == nullptr ? "the command comes before " + name
                                     : std::string(form->name) + " takes no option " + name);
    if (name == "--json") {
      if (equals != std::string::npos) return Refused("--json takes no value");
      options.json = true;
      continue;
    }
    // Not null here: the names in the table, --json aside, and --rack all have a field in
    // ValueOption.
    std::optional<std::string>* value = ValueOption(options, name);
    if (value->has_value()) return Refused(name + " is given twice");
    // "--reason=" sets an empty value, which still counts as given. In the other form the next
    // argument is consumed by ++k, unless it looks like an option: "--reason --rack" is refused,
    // while "--reason=--rack" is taken.
    if (equals != std::string::npos) {
      *value = arg.substr(equals + 1);
    } else if (k + 1 < args.size() && !IsOption(args[k + 1])) {
      *value = args[++k];
    } else {
      return Refused(name + " needs a value");
    }
  }
  if (form == nullptr) return Refused("no command is given");
  if (options.operands.size() < form->least || options.operands.size() > form->most) {
    const std::string wanted = form->command == RackCommand::Add      ? "a material and a length"
                               : form->command == RackCommand::Remove ? "the ids to remove"
                               : form->command == RackCommand::Undo   ? "one booking"
                               : form->command == RackCommand::Book   ? "one job result"
                               : form->least == 1                     ? "one file"
                                                                      : "no operand";
    return Refused(std::string(form->name) + " takes " + wanted);
  }
  if (options.label_layout && !options.labels)
    return Refused("--label-layout goes with --labels, which is not given");
  return read;
}

}  // namespace tresvane
