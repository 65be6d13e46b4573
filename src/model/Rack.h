#pragma once

// The rack: the pieces of stock on hand that outlive a job (remnants a job kept, bars bought and
// not yet cut), with the bookings of solved jobs that took from it and added to it, and a journal
// of every change. One interface over the back ends that keep it (files/RackStore.h opens one):
// every call that changes the rack is one transaction, whole or not at all, and what it refuses
// changes nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Units.h"

namespace tresvane {

// A piece's id as the database made it: a serial number that is never given twice, printed
// short as "R000123" (six digits at least, more when it grows beyond them). A booking's id is
// printed "B000042" the same way.
using RackSerial = std::int64_t;
std::string PieceIdText(RackSerial serial);
std::string BookingIdText(RackSerial serial);
// The serial of an id as printed, in either case ("r123" too), or none when the text is no id of
// that kind.
std::optional<RackSerial> PieceIdOfText(std::string_view text);
std::optional<RackSerial> BookingIdOfText(std::string_view text);

enum class PieceOrigin : std::uint8_t {
  Hand,     // added by hand
  Import,   // read from a sheet
  Booking,  // a remnant that a booked job kept
};
// "hand", "import" or "booking", as the database and the documents write it.
const char* PieceOriginText(PieceOrigin origin);
std::optional<PieceOrigin> PieceOriginOfText(std::string_view text);

// A piece to put on the rack.
struct NewPiece {
  std::string material;
  Length length;
  Money price;  // what a job pays for it under Method A
  std::string location;
  friend bool operator==(const NewPiece&, const NewPiece&) = default;
};

struct RackPiece {
  RackSerial serial = 0;
  NewPiece piece;
  std::string added;  // when, in UTC: "2027-01-04T19:54:09Z"
  PieceOrigin origin = PieceOrigin::Hand;
  std::string job;                    // the job whose booking left it; empty otherwise
  std::optional<RackSerial> booking;  // the booking that left it
  friend bool operator==(const RackPiece&, const RackPiece&) = default;
};

// A line of a rack sheet: so many like pieces.
struct RackRow {
  NewPiece piece;
  std::int32_t count = 1;
  friend bool operator==(const RackRow&, const RackRow&) = default;
};

// A solved job booked as cut: the rack pieces its plan cuts and the remnants it keeps. The key
// tells one result from another (a digest of the result), so that the same result is booked once.
struct BookingRequest {
  std::string job;
  std::string key;
  std::vector<RackSerial> takes;
  std::vector<NewPiece> keeps;
};

struct BookingMade {
  RackSerial booking = 0;
  std::vector<RackPiece> taken;  // the pieces that left the rack (or, on undo, came back)
  std::vector<RackPiece> added;  // the remnants that came (or, on undo, left again)
};

enum class RackAction : std::uint8_t { Add, Import, Remove, Locate, Book, Undo };
// "add", "import", "remove", "locate", "book" or "undo".
const char* RackActionText(RackAction action);
std::optional<RackAction> RackActionOfText(std::string_view text);

// One change of one piece, in the order the changes were made. A booking writes one entry for
// each piece it takes or adds, all with its id; an undo likewise.
struct JournalEntry {
  RackSerial serial = 0;
  std::string at;  // when, in UTC, as RackPiece::added
  RackAction action = RackAction::Add;
  RackSerial piece = 0;
  std::optional<RackSerial> booking;
  bool on_rack = false;  // where the change left the piece
  std::string reason;    // given with a removal, or the new location
  friend bool operator==(const JournalEntry&, const JournalEntry&) = default;
};

// How a call ended: done; refused by the rack's content (an id not on the rack, a result booked
// before, an undo of a remnant used since), which changed nothing; or the rack could not be read
// or written (no connection, a read-only file, a full disk, a corrupt file), which changed
// nothing either. The message names what is wrong in a line.
enum class RackStatus : std::uint8_t { Done, Refused, Unavailable };

template <typename Value>
struct RackResult {
  RackStatus status = RackStatus::Done;
  std::string message;
  Value value{};
  bool ok() const { return status == RackStatus::Done; }
};

struct Nothing {};

class Rack {
 public:
  virtual ~Rack() = default;

  // Puts the pieces on the rack, each with an id of its own, in the order given.
  virtual RackResult<std::vector<RackPiece>> Add(const std::vector<NewPiece>& pieces) = 0;
  // The sheet's rows, each row's count as that many pieces, marked as imported.
  virtual RackResult<std::vector<RackPiece>> Import(const std::vector<RackRow>& rows) = 0;
  // The pieces on the rack by id, of one material when it is given.
  virtual RackResult<std::vector<RackPiece>> List(
      const std::optional<std::string>& material = std::nullopt) = 0;
  // The pieces on the rack as rows of like pieces (material, length, price, location), sorted by
  // material, then length from the longest.
  virtual RackResult<std::vector<RackRow>> Export() = 0;
  // Takes the pieces off the rack; refused, taking none, when any of them is not on it.
  virtual RackResult<std::vector<RackPiece>> Remove(const std::vector<RackSerial>& pieces,
                                                    const std::string& reason) = 0;
  // Moves the piece to another location.
  virtual RackResult<RackPiece> Locate(RackSerial piece, const std::string& location) = 0;
  // Books the job as cut; refused, changing nothing, when a piece it takes is not on the rack
  // (another job took it) or when a result of this key was booked before.
  virtual RackResult<BookingMade> Book(const BookingRequest& request) = 0;
  // Puts back what the booking took and takes off what it added; refused when one of its
  // remnants left the rack since, or it was undone before.
  virtual RackResult<BookingMade> Undo(RackSerial booking) = 0;
  // Every change, the oldest first.
  virtual RackResult<std::vector<JournalEntry>> History() = 0;
  // A number that grows with every change of the rack, by any program (the journal's entries): a
  // window compares it to see when to read the rack again. 0 for a rack never changed.
  virtual RackResult<RackSerial> LastChange() = 0;
};

}  // namespace tresvane
