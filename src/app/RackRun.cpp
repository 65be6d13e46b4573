/*
 * Runs one command against the rack and turns its outcome into printed lines and an exit status.
 * RunRack reads the arguments, answers help and usage errors without touching a rack, then opens
 * the chosen rack and hands it to RunOn, which calls the function of the command. Those functions
 * share an order: check the operands, make the rack call, and print to `out` only once it has
 * succeeded. Failures go through Fail, UsageError or FailedCall, which write to `err` and give
 * back the status to return.
 */
#include "app/RackRun.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <utility>

#include "app/RackArguments.h"
#include "app/RackBooking.h"
#include "app/RackLabels.h"
#include "app/TerminalText.h"
#include "files/RackSheet.h"
#include "files/RackStore.h"
#include "model/FileAccess.h"
#include "model/Rack.h"
#include "model/TextFiles.h"
#include "model/Units.h"
#include "report/LabelSheets.h"

namespace tresvane {
namespace {

// Follows the reason in a usage error, and stands above Help when help is asked for.
constexpr const char* Usage =
    "Usage: tresvane-rack [--rack PATH|URI] COMMAND ...\n"
    "  add MATERIAL LENGTH [--count N] [--price P] [--location TEXT]\n"
    "  list [ID...] [--material M] [--json]\n"
    "  remove ID... [--reason TEXT]\n"
    "  import FILE.csv\n"
    "  export FILE.csv\n"
    "  history [--json]\n"
    "  undo BOOKING\n"
    "  book RESULT.json [--material NAME] [--labels OUT.pdf [--label-layout L]]\n";

constexpr const char* Help =
    "Keeps the rack: the pieces of stock on hand, each with an id such as R000123.\n"
    "\n"
    "  add      puts N pieces (1 unless given) on the rack and prints their ids, one a line\n"
    "  list     the pieces on the rack, or those of the ids (as a scanner types them);\n"
    "           --json as {\"pieces\": [...]}\n"
    "  remove   takes the pieces off the rack, all or none\n"
    "  import   adds the rows of a sheet with the header material,length,count,price,location\n"
    "  export   writes the rack as such a sheet\n"
    "  history  every change, the oldest first\n"
    "  undo     puts back what a booking took and takes off what it added\n"
    "  book     books a job solved with tresvane-batch --json as cut: the rack pieces its\n"
    "           plan cuts leave the rack (refused, changing nothing, when one is gone: another\n"
    "           job took it), the remnants it keeps come on it (a job of one material names\n"
    "           it with --material, else its remnants take the job's name); a result is\n"
    "           booked once. --labels OUT.pdf writes a label for each new remnant, its id\n"
    "           large and in its QR code, on --label-layout a4-3x8 (the default),\n"
    "           letter-3x10 or roll-62; labels that cannot be written leave the booking\n"
    "           made (exit 2)\n"
    "\n"
    "The rack is the file or database of --rack, else of TRESVANE_RACK, else the file\n"
    "$XDG_DATA_HOME/tresvane/rack.sqlite (~/.local/share/tresvane/rack.sqlite). A location\n"
    "postgresql://... names a PostgreSQL database that several workstations share.\n"
    "\n"
    "Exit status: 0 done, 1 refused (nothing changed), 2 usage error or unreadable input,\n"
    "3 the rack cannot be opened or written.\n";

// The reason may quote an argument or a file's content, so it is escaped before it reaches the
// terminal; a line break in a quoted name therefore cannot split the message. Returning the status
// lets callers report and leave in one statement.
int Fail(std::ostream& err, int status, const std::string& why) {
  err << "tresvane-rack: " << TerminalText(why) << "\n";
  return status;
}

// Usage is printed outside TerminalText, which would turn its line breaks into \x0A.
int UsageError(std::ostream& err, const std::string& why) {
  err << "tresvane-rack: " << TerminalText(why) << "\n" << Usage;
  return RackUsageOrUnreadable;
}

// For a result that is not ok: Refused becomes exit status 1, and any other failure status becomes
// 3, the rack being unavailable.
template <typename Value>
int FailedCall(std::ostream& err, const RackResult<Value>& result) {
  return Fail(err, result.status == RackStatus::Refused ? RackRefused : RackUnavailable,
              result.message);
}

// "job" and "booking" are present only for a piece that came from a booking, so a reader of the
// JSON must look at "kind" first. A booking piece without a booking number gets an empty string
// there, not null.
nlohmann::ordered_json OriginJson(const RackPiece& piece) {
  nlohmann::ordered_json from = {{"kind", PieceOriginText(piece.origin)}};
  if (piece.origin == PieceOrigin::Booking) {
    from["job"] = piece.job;
    from["booking"] = piece.booking ? BookingIdText(*piece.booking) : "";
  }
  return from;
}

std::string OriginText(const RackPiece& piece) {
  if (piece.origin != PieceOrigin::Booking) return PieceOriginText(piece.origin);
  return "booking " + (piece.booking ? BookingIdText(*piece.booking) : "") + " of " + piece.job;
}

// The amount of an operand or an option, above 0 (or at least 0 where zero_allowed).
template <typename Unit>
std::optional<Amount<Unit>> AmountOperand(const std::string& text, const char* what,
                                          bool zero_allowed, std::string& why) {
  const AmountReading read = ReadHundredths(text);
  // Empty text is tested apart from the reading's faults because it has its own wording. `why` is
  // written only on the paths that return nothing.
  if (text.empty() || read.fault != AmountFault::None) {
    why = std::string(what) + " \"" + text + "\" " +
          (text.empty() ? "is empty" : AmountFaultText(read.fault));
    return std::nullopt;
  }
  // A length of "0" is refused as not above 0, while a price of "0" passes, since AddPieces sets
  // zero_allowed for prices alone.
  if (read.hundredths < 0 || (read.hundredths == 0 && !zero_allowed)) {
    why =
        std::string(what) + " \"" + text + "\" must be " + (zero_allowed ? "0 or more" : "above 0");
    return std::nullopt;
  }
  return Amount<Unit>::FromHundredths(read.hundredths);
}

// Needs two operands, the material and then the length, which ReadRackArguments has made sure of.
// All values are checked before the rack is called, so a usage error adds nothing.
int AddPieces(Rack& rack, const RackOptions& options, std::ostream& out, std::ostream& err) {
  std::string why;
  const auto length = AmountOperand<LengthUnit>(options.operands[1], "length", false, why);
  if (!length) return UsageError(err, why);
  // Stays at its default value when no --price is given.
  Money price;
  if (options.price) {
    const auto given = AmountOperand<MoneyUnit>(*options.price, "price", true, why);
    if (!given) return UsageError(err, why);
    price = *given;
  }
  int count = 1;
  if (options.count) {
    const std::string& text = *options.count;
    // from_chars stops at the first character that is no part of the number, so the end must be
    // compared too: "12x" reads as 12 with the end at "x" and is refused. Blanks in front, a plus
    // sign and numbers too large for an int are refused as well.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc{} || end != text.data() + text.size() || count < 1 || count > 10000)
      return UsageError(err, "count \"" + text + "\" is not a whole number from 1 to 10000");
  }
  if (options.operands[0].empty()) return UsageError(err, "the material is empty");
  const NewPiece piece{options.operands[0], *length, price, options.location.value_or("")};
  // The copies go to the rack in one call: "--count 3" passes three equal pieces, and the ids are
  // printed from what the rack returns.
  const auto added = rack.Add(std::vector<NewPiece>(static_cast<std::size_t>(count), piece));
  if (!added.ok()) return FailedCall(err, added);
  for (const RackPiece& p : added.value) out << PieceIdText(p.serial) << "\n";
  return RackDone;
}

// The serials of ids as given or as a scanner types them (lower case, blanks around).
std::optional<std::vector<RackSerial>> SerialsOfIds(const std::vector<std::string>& ids,
                                                    std::string& why) {
  std::vector<RackSerial> serials;
  for (const std::string& id : ids) {
    // An id of blanks alone, or an empty one, finds no first character and is turned down before
    // substr could be given npos. For " r000123\n", first is 1 and last is 7, so the seven
    // characters "r000123" are read.
    const auto first = id.find_first_not_of(" \t\r\n");
    const auto last = id.find_last_not_of(" \t\r\n");
    const auto serial = first == std::string::npos
                            ? std::nullopt
                            : PieceIdOfText(std::string_view(id).substr(first, last - first + 1));
    if (!serial) {
      // The first bad id ends the reading, so a command with one mistyped id never reaches the
      // rack with the others.
      why = "\"" + id + "\" is no piece's id (such as R000123)";
      return std::nullopt;
    }
    serials.push_back(*serial);
  }
  return serials;
}

// The pieces of the ids, in their order; refused when one is not on the rack.
RackResult<std::vector<RackPiece>> PiecesOfIds(std::vector<RackPiece> on,
                                               const std::vector<RackSerial>& serials) {
  RackResult<std::vector<RackPiece>> found;
  for (RackSerial serial : serials) {
    // Found by serial, one search per id; an id given twice is therefore listed twice.
    const auto piece =
        std::find_if(on.begin(), on.end(), [&](const RackPiece& p) { return p.serial == serial; });
    if (piece == on.end())
      return {RackStatus::Refused, PieceIdText(serial) + " is not on the rack", {}};
    found.value.push_back(*piece);
  }
  return found;
}

// Without ids the whole list is shown, narrowed by --material when that is given. With ids, the
// list from the rack is cut down to them, and one missing id refuses the command before anything
// is printed.
int ListPieces(Rack& rack, const RackOptions& options, std::ostream& out, std::ostream& err) {
  std::string why;
  const auto serials = SerialsOfIds(options.operands, why);
  if (!serials) return UsageError(err, why);
  auto listed = rack.List(options.material);
  if (!listed.ok()) return FailedCall(err, listed);
  if (!serials->empty()) {
    listed = PiecesOfIds(std::move(listed.value), *serials);
    if (!listed.ok()) return FailedCall(err, listed);
  }
  if (options.json) {
    // Made an array from the start, so that an empty rack prints as [] and not as null.
    nlohmann::ordered_json pieces = nlohmann::ordered_json::array();
    for (const RackPiece& p : listed.value) {
      pieces.push_back({{"id", PieceIdText(p.serial)},
                        {"material", p.piece.material},
                        {"length", p.piece.length},
                        {"price", p.piece.price},
                        {"location", p.piece.location},
                        {"added", p.added},
                        {"from", OriginJson(p)}});
    }
    out << nlohmann::ordered_json{{"pieces", pieces}}.dump(2) << "\n";
    return RackDone;
  }
  // Tabs part the columns and a line break ends the row, so the free texts below pass through
  // TerminalText: a tab in a location shows as \x09 and cannot shift the columns.
  out << "id\tmaterial\tlength\tprice\tlocation\tadded\tfrom\n";
  for (const RackPiece& p : listed.value) {
    out << PieceIdText(p.serial) << "\t" << TerminalText(p.piece.material) << "\t"
        << ShortText(p.piece.length) << "\t" << MoneyText(p.piece.price) << "\t"
        << TerminalText(p.piece.location) << "\t" << p.added << "\t" << TerminalText(OriginText(p))
        << "\n";
  }
  return RackDone;
}

int RemovePieces(Rack& rack, const RackOptions& options, std::ostream& out, std::ostream& err) {
  std::string why;
  const auto serials = SerialsOfIds(options.operands, why);
  if (!serials) return UsageError(err, why);
  // All serials go in one call, which is what lets the rack take off all of them or none. Without
  // --reason the reason is an empty string.
  const auto removed = rack.Remove(*serials, options.reason.value_or(""));
  if (!removed.ok()) return FailedCall(err, removed);
  for (const RackPiece& p : removed.value) out << PieceIdText(p.serial) << "\n";
  return RackDone;
}

int ImportSheet(Rack& rack, const RackOptions& options, std::ostream& out, std::ostream& err) {
  // The sheet is read to its end before the rack is changed: a sheet that cannot be read gives
  // status 2 and adds no rows.
  const RackSheetOutcome sheet = ReadRackSheet(options.operands[0]);
  if (!sheet.ok()) return Fail(err, RackUsageOrUnreadable, sheet.message);
  const auto added = rack.Import(sheet.rows);
  if (!added.ok()) return FailedCall(err, added);
  for (const RackPiece& p : added.value) out << PieceIdText(p.serial) << "\n";
  return RackDone;
}

int ExportSheet(Rack& rack, const RackOptions& options, std::ostream& err) {
  // The rows are fetched before the file is written, so a rack that fails leaves an existing file
  // as it was. A file that cannot be written is status 2, not 3, as the rack itself did answer.
  const auto rows = rack.Export();
  if (!rows.ok()) return FailedCall(err, rows);
  const std::string& file = options.operands[0];
  if (const FileOutcome written = WriteRackSheet(file, rows.value); !written)
    return Fail(err, RackUsageOrUnreadable, CannotWriteMessage(file, written.reason));
  return RackDone;
}

int ShowHistory(Rack& rack, const RackOptions& options, std::ostream& out, std::ostream& err) {
  const auto history = rack.History();
  if (!history.ok()) return FailedCall(err, history);
  if (options.json) {
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const JournalEntry& e : history.value) {
      // An entry that belongs to no booking has null under "booking" here; the text form below
      // leaves that column empty, so the columns after it keep their places.
      entries.push_back({{"entry", e.serial},
                         {"at", e.at},
                         {"action", RackActionText(e.action)},
                         {"piece", PieceIdText(e.piece)},
                         {"booking", e.booking ? nlohmann::ordered_json(BookingIdText(*e.booking))
                                               : nlohmann::ordered_json()},
                         {"on_rack", e.on_rack},
                         {"reason", e.reason}});
    }
    out << nlohmann::ordered_json{{"history", entries}}.dump(2) << "\n";
    return RackDone;
  }
  // Unlike the list, this table has no header line: the first line is already an entry.
  for (const JournalEntry& e : history.value) {
    out << e.serial << "\t" << e.at << "\t" << RackActionText(e.action) << "\t"
        << PieceIdText(e.piece) << "\t" << (e.on_rack ? "on the rack" : "off the rack") << "\t"
        << (e.booking ? BookingIdText(*e.booking) : "") << "\t" << TerminalText(e.reason) << "\n";
  }
  return RackDone;
}

// The two groups are named from the booking's side: the pieces it had taken are printed as "back",
// those it had added as "off". BookResult prints the same groups as "off" and "on".
int UndoBooking(Rack& rack, const RackOptions& options, std::ostream& out, std::ostream& err) {
  const auto booking = BookingIdOfText(options.operands[0]);
  if (!booking)
    return UsageError(err, "\"" + options.operands[0] + "\" is no booking's id (such as B000042)");
  const auto undone = rack.Undo(*booking);
  if (!undone.ok()) return FailedCall(err, undone);
  out << BookingIdText(*booking) << " undone\n";
  for (const RackPiece& p : undone.value.taken) out << "back\t" << PieceIdText(p.serial) << "\n";
  for (const RackPiece& p : undone.value.added) out << "off\t" << PieceIdText(p.serial) << "\n";
  return RackDone;
}

// The label options are checked first, because a booking already made is not taken back when its
// labels fail. The result file is then read and turned into a request, and only after that is the
// rack changed.
int BookResult(Rack& rack, const RackOptions& options, std::ostream& out, std::ostream& err) {
  const std::string& file = options.operands[0];
  // Used when --labels comes without --label-layout. A layout without --labels never gets here,
  // since ReadRackArguments refuses it.
  LabelLayout layout = LabelLayout::A4_3x8;
  if (options.labels) {
    if (!RackCanWriteLabels())
      return UsageError(err, "--labels needs the window layer, which this build does not have");
    if (options.labels->empty()) return UsageError(err, "--labels needs a file name");
    if (options.label_layout) {
      const auto named = LabelLayoutNamed(*options.label_layout);
      if (!named)
        return UsageError(err, "--label-layout needs a4-3x8, letter-3x10 or roll-62, not '" +
                                   *options.label_layout + "'");
      layout = *named;
    }
  }
  std::string text;
  if (const FileOutcome read = ReadFileBytes(file, text); !read)
    return Fail(err, RackUsageOrUnreadable, CannotReadMessage(file, read.reason));
  const BookingOfResult booking = BookingOfResultText(text, file, options.material);
  if (!booking.ok()) return Fail(err, RackUsageOrUnreadable, booking.message);
  const auto made = rack.Book(booking.request);
  if (!made.ok()) return FailedCall(err, made);
  // Printed before the labels are tried, so the booking's number and the new ids are on `out` even
  // when the PDF fails.
  out << BookingIdText(made.value.booking) << "\n";
  for (const RackPiece& p : made.value.taken) out << "off\t" << PieceIdText(p.serial) << "\n";
  for (const RackPiece& p : made.value.added) {
    out << "on\t" << PieceIdText(p.serial) << "\t" << TerminalText(p.piece.material) << "\t"
        << ShortText(p.piece.length) << "\n";
  }
  // Labels can only follow the booking, as the new remnants get their ids from it. A failure here
  // returns status 2 with the booking in place, and the message says so; a caller must not read
  // that status as "nothing changed".
  if (options.labels) {
    if (const FileOutcome written = WriteRackLabels(*options.labels, made.value.added, layout);
        !written) {
      return Fail(err, RackUsageOrUnreadable,
                  BookingIdText(made.value.booking) +
                      " is booked, but its labels cannot be written to " + *options.labels +
                      (written.reason.empty() ? "" : ": " + written.reason));
    }
  }
  return RackDone;
}

int RunOn(Rack& rack, const RackOptions& options, std::ostream& out, std::ostream& err) {
  switch (options.command) {
    case RackCommand::Add:
      return AddPieces(rack, options, out, err);
    case RackCommand::List:
      return ListPieces(rack, options, out, err);
    case RackCommand::Remove:
      return RemovePieces(rack, options, out, err);
    case RackCommand::Import:
      return ImportSheet(rack, options, out, err);
    case RackCommand::Export:
      return ExportSheet(rack, options, err);
    case RackCommand::History:
      return ShowHistory(rack, options, out, err);
    case RackCommand::Undo:
      return UndoBooking(rack, options, out, err);
    case RackCommand::Book:
      return BookResult(rack, options, out, err);
    // RunRack has already answered Help; the case is here so that the switch names every command.
    case RackCommand::Help:
      break;
  }
  return RackDone;
}

}  // namespace

int RunRack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const RackArguments read = ReadRackArguments(args);
  if (!read.refusal.empty()) return UsageError(err, read.refusal);
  // Answered before a rack is chosen or opened, so help works when the rack is out of reach.
  if (read.options.command == RackCommand::Help) {
    out << Usage << "\n" << Help;
    return RackDone;
  }
  // `opened` must stay in scope until RunOn returns, since the command works on the rack it holds.
  RackOpening opened = OpenRack(ChosenRackLocation(read.options.rack));
  if (!opened.rack) return Fail(err, RackUnavailable, opened.message);
  return RunOn(*opened.rack, read.options, out, err);
}

}  // namespace tresvane
