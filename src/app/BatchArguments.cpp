/*
 * Reads the arguments from left to right into BatchOptions, or into the first reason to refuse
 * them. Reader keeps one position in the list, which both its main loop and the options that take
 * a value move on, so a value is not read again as the file name. Take picks the handler by the
 * option's name, and the handlers store a value or call Refuse, which ends the loop. Rules that
 * tie two options together are checked after the loop, so their order on the command line does not
 * matter.
 */
#include "app/BatchArguments.h"

#include <cctype>
#include <charconv>
#include <set>
#include <string_view>

#include "files/SettingsFileFormat.h"
#include "model/Conversions.h"
#include "model/JobChecks.h"

namespace tresvane {

namespace {

// "-x" and "--x" are options; "-", "-1" and "-.5" are values.
bool IsOption(std::string_view arg) {
  if (arg.size() < 2 || arg[0] != '-') return false;
  // The cast is needed because isdigit is undefined for a negative char, which a byte of a
  // non-ASCII argument can be.
  const auto next = static_cast<unsigned char>(arg[1]);
  return !(std::isdigit(next) || next == '.');
}

// One option as given: its name and, when it came as "--name=value", its value.
struct Given {
  std::string name;
  // Empty when there was no "=", but an empty string for "--json="; the handlers treat the two
  // differently.
  std::optional<std::string> value;
};

// Splits at the first "=" only, so "--reference=a=b" has the value "a=b". An argument with a
// single dash is left whole: "-h=1" is then an unknown option.
Given Split(const std::string& arg) {
  const auto at = arg.find('=');
  if (!arg.starts_with("--") || at == std::string::npos) return {arg, std::nullopt};
  return {arg.substr(0, at), arg.substr(at + 1)};
}

class Reader {
 public:
  Reader(const std::vector<std::string>& args, bool can_write_pdf)
      : args_(args), can_write_pdf_(can_write_pdf) {}

  BatchArguments Read() {
    // next_ is moved on before Take runs, so within a handler it already points at the argument
    // after the option.
    for (next_ = 0; next_ < args_.size() && result_.refusal.empty();) Take(args_[next_++]);
    // Help needs no file. The two pair checks below make no such exception, so --help with a
    // --label-layout but no --labels is refused.
    if (result_.refusal.empty() && !result_.options.help && result_.options.file.empty()) {
      result_.refusal = "no problem file given";
    }
    if (result_.refusal.empty() && result_.options.label_layout && result_.options.labels.empty()) {
      result_.refusal = "--label-layout goes with --labels, which is not given";
    }
    if (result_.refusal.empty() && !result_.options.material.empty() && !result_.options.rack) {
      result_.refusal = "--material goes with --rack, which is not given";
    }
    return result_;
  }

 private:
  void Take(const std::string& arg) {
    if (!IsOption(arg)) return TakeFile(arg);
    const Given given = Split(arg);
    BatchOptions& o = result_.options;
    if (given.name == "--help" || given.name == "-h") return Flag(given, o.help);
    if (given.name == "--optimum") return Flag(given, o.optimum);
    if (given.name == "--advanced") return Flag(given, o.advanced);
    if (given.name == "--method") return Method(given);
    // The one text option that may be empty, as "--reference=" is a valid empty note.
    if (given.name == "--reference") return Text(given, "a text", o.reference, true);
    if (given.name == "--saw-cut") return SawCut(given);
    if (given.name == "--time-limit") return TimeLimit(given);
    if (given.name == "--json") return Text(given, "a file name", o.json, false);
    if (given.name == "--cut-list") return Text(given, "a file name", o.cut_list, false);
    if (given.name == "--shopping-list") {
      return Text(given, "a file name", o.shopping_list, false);
    }
    if (given.name == "--labels") {
      // Refused before the value is looked at, so a build that cannot draw gives this reason even
      // when the file name is missing too.
      if (!can_write_pdf_)
        return Refuse("--labels needs the window layer, which this build does not have");
      return Text(given, "a file name", o.labels, false);
    }
    if (given.name == "--label-layout") return Layout(given);
    if (given.name == "--rack") return RackLocation(given);
    if (given.name == "--material") return Text(given, "a material's name", o.material, false);
    if (given.name == "--pdf") {
      if (!can_write_pdf_)
        return Refuse("--pdf needs the window layer, which this build does not have");
      return Text(given, "a file name", o.pdf, false);
    }
    Refuse("unknown option '" + given.name + "'");
  }

  void TakeFile(const std::string& arg) {
    // An empty name is refused below and never stored, so a stored name that is not empty means a
    // file was already given.
    if (!result_.options.file.empty()) {
      return Refuse("one problem file at a time: '" + result_.options.file + "' and '" + arg +
                    "' were given");
    }
    if (arg.empty()) return Refuse("the problem file's name is empty");
    result_.options.file = arg;
  }

  // Does not consult seen_, so a flag may be repeated without harm.
  void Flag(const Given& given, bool& flag) {
    if (given.value) return Refuse(given.name + " takes no value");
    flag = true;
  }

  // The value given with "=" or as the next argument, unless that is an option; nothing after a
  // refusal. A value option given twice is refused, whichever of the two was meant.
  std::optional<std::string> Value(const Given& given, std::string_view needs) {
    if (!seen_.insert(given.name).second) {
      Refuse(given.name + " is given twice");
      return std::nullopt;
    }
    // A value after "=" is taken as it stands, even with a leading dash: "--json=--x" names the
    // file "--x". Only a separate next argument is tested by IsOption.
    if (given.value) return given.value;
    if (next_ < args_.size() && !IsOption(args_[next_])) return args_[next_++];
    Refuse(given.name + " needs " + std::string(needs));
    return std::nullopt;
  }

  void Text(const Given& given, std::string_view needs, std::string& text, bool may_be_empty) {
    const std::optional<std::string> value = Value(given, needs);
    if (!value) return;
    if (value->empty() && !may_be_empty) return Refuse(given.name + " needs " + std::string(needs));
    text = *value;
  }

  // The value is optional: before the job file a next argument is the job file.
  void RackLocation(const Given& given) {
    if (!seen_.insert(given.name).second) return Refuse(given.name + " is given twice");
    std::string location = given.value.value_or("");
    // "job.json --rack rack.sqlite" takes rack.sqlite as the location, while "--rack job.json"
    // leaves job.json to be read as the file.
    if (!given.value && !result_.options.file.empty() && next_ < args_.size() &&
        !IsOption(args_[next_])) {
      location = args_[next_++];
    }
    if (given.value && location.empty()) return Refuse(given.name + " needs a file or a database");
    // Set even when the location is empty: a present but empty value means --rack was given
    // without a place.
    result_.options.rack = location;
  }

  void Method(const Given& given) {
    constexpr std::string_view needs = "A or B";
    const std::optional<std::string> value = Value(given, needs);
    if (!value) return;
    if (*value != "A" && *value != "B") {
      return Refuse(given.name + " needs " + std::string(needs) + ", not '" + *value + "'");
    }
    result_.options.method_b = *value == "B";
    result_.options.method_given = true;
  }

  void SawCut(const Given& given) {
    constexpr std::string_view needs = "a length from 0 to 999.99";
    const std::optional<std::string> value = Value(given, needs);
    if (!value) return;
    // Stored before it is tested; when it is empty, the refusal keeps the caller from using the
    // options.
    result_.options.saw_cut = ReadSawCut(*value);
    if (!result_.options.saw_cut) {
      return Refuse(given.name + " needs " + std::string(needs) + ", not '" + *value + "'");
    }
    if (HasMoreThanTwoDecimals(*value)) result_.options.saw_cut_beyond_hundredths = *value;
  }

  // The number ReadSawCut took, before it was rounded to hundredths.
  static bool HasMoreThanTwoDecimals(const std::string& text) {
    // The text is read a second time because the stored cut has lost the difference: 3.125 counts
    // as having more than two decimals, 3.10 does not.
    const std::optional<double> exact = ReadDecimal(Trimmed(text, " \t"), DecimalMode::Strict);
    return exact && !HasTwoDecimals(*exact);
  }

  void Layout(const Given& given) {
    constexpr std::string_view needs = "a4-3x8, letter-3x10 or roll-62";
    const std::optional<std::string> value = Value(given, needs);
    if (!value) return;
    result_.options.label_layout = LabelLayoutNamed(*value);
    if (!result_.options.label_layout) {
      Refuse(given.name + " needs " + std::string(needs) + ", not '" + *value + "'");
    }
  }

  void TimeLimit(const Given& given) {
    constexpr std::string_view needs = "a number of seconds above 0 and at most 3600";
    const std::optional<std::string> value = Value(given, needs);
    if (!value) return;
    result_.options.time_limit = ReadSeconds(*value);
    if (!result_.options.time_limit) {
      Refuse(given.name + " needs " + std::string(needs) + ", not '" + *value + "'");
    }
  }

  // Digits with at most one point among them, as a person writes a number of seconds.
  static std::optional<double> ReadSeconds(const std::string& text) {
    // Keeps out forms that from_chars would accept, such as "-1", "1e3", "inf" and "nan".
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return {};
    double seconds = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, seconds);
    // "1.2.3" passes the character test, but from_chars stops after "1.2", so the end is not
    // reached and it is refused; a lone "." is an error.
    if (error != std::errc{} || at != end) return {};
    // 3600 is accepted, 0 and 3600.5 are not.
    if (!(seconds > 0 && seconds <= MaxBatchTimeLimit)) return {};
    return seconds;
  }

  void Refuse(std::string reason) {
    // The first reason stays, so a later call cannot replace the one that matters.
    if (result_.refusal.empty()) result_.refusal = std::move(reason);
  }

  // A reference, so the list must outlive the Reader.
  const std::vector<std::string>& args_;
  const bool can_write_pdf_;
  std::size_t next_ = 0;
  // Names of the value options met so far, without their values, so "--json=a --json b" counts as
  // given twice.
  std::set<std::string> seen_;
  BatchArguments result_;
};

}  // namespace

BatchArguments ReadBatchArguments(const std::vector<std::string>& args, bool can_write_pdf) {
  return Reader(args, can_write_pdf).Read();
}

}  // namespace tresvane
