/*
 * Converts rack ids and two enums to their printed texts and back. Ids share one formatter and one
 * parser that differ only by letter, and each enum has one table that serves both directions, so
 * what is written can be read again. Text that does not fit gives an empty optional, not an error.
 */
#include "model/Rack.h"

#include <array>
#include <charconv>
#include <utility>

namespace tresvane {
namespace {

std::string IdText(char letter, RackSerial serial) {
  std::string digits = std::to_string(serial);
  // Serial 42 with 'B' gives "B000042"; 1234567 keeps its seven digits. The test also stops the
  // unsigned subtraction from wrapping.
  if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
  return letter + digits;
}

std::optional<RackSerial> IdOfText(char letter, std::string_view text) {
  // The size test guarantees a character after the letter, which *first reads below. For 'R' the
  // second comparison is with 'r'.
  if (text.size() < 2 || (text[0] != letter && text[0] != letter - 'A' + 'a')) return std::nullopt;
  RackSerial serial = 0;
  const char* first = text.data() + 1;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, serial);
  // Refuses "R12x" (text left over), "R000000" (serials start at 1) and numbers too large for
  // RackSerial. Padding is not required: "r5" gives 5.
  if (error != std::errc{} || end != last || *first == '-' || *first == '+' || serial <= 0)
    return std::nullopt;
  return serial;
}

template <typename Enum, std::size_t Count>
std::optional<Enum> EnumOfText(const std::array<std::pair<Enum, const char*>, Count>& names,
                               std::string_view text) {
  for (const auto& [value, name] : names)
    if (text == name) return value;
  return std::nullopt;
}

template <typename Enum, std::size_t Count>
const char* TextOfEnum(const std::array<std::pair<Enum, const char*>, Count>& names, Enum value) {
  for (const auto& [each, name] : names)
    if (each == value) return name;
  // Reached by a value that has no entry in the table.
  return "";
}

constexpr std::array<std::pair<PieceOrigin, const char*>, 3> OriginNames{{
    {PieceOrigin::Hand, "hand"},
    {PieceOrigin::Import, "import"},
    {PieceOrigin::Booking, "booking"},
}};

// An action added to RackAction needs an entry and a higher count here, or its text is empty.
constexpr std::array<std::pair<RackAction, const char*>, 6> ActionNames{{
    {RackAction::Add, "add"},
    {RackAction::Import, "import"},
    {RackAction::Remove, "remove"},
    {RackAction::Locate, "locate"},
    {RackAction::Book, "book"},
    {RackAction::Undo, "undo"},
}};

}  // namespace

std::string PieceIdText(RackSerial serial) { return IdText('R', serial); }
std::string BookingIdText(RackSerial serial) { return IdText('B', serial); }
std::optional<RackSerial> PieceIdOfText(std::string_view text) { return IdOfText('R', text); }
std::optional<RackSerial> BookingIdOfText(std::string_view text) { return IdOfText('B', text); }

const char* PieceOriginText(PieceOrigin origin) { return TextOfEnum(OriginNames, origin); }
std::optional<PieceOrigin> PieceOriginOfText(std::string_view text) {
  return EnumOfText(OriginNames, text);
}

const char* RackActionText(RackAction action) { return TextOfEnum(ActionNames, action); }
std::optional<RackAction> RackActionOfText(std::string_view text) {
  return EnumOfText(ActionNames, text);
}

}  // namespace tresvane
