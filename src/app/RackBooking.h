#pragma once

// A solved job's document (a job file with its "result", as tresvane-batch --json writes it) as
// a booking of the rack: the rack pieces its plan cuts, and the remnants it keeps, each a new
// piece of its material.

#include <optional>
#include <string>
#include <string_view>

#include "model/Rack.h"

namespace tresvane {

struct BookingOfResult {
  BookingRequest request;
  std::string message;  // empty when made, else what is wrong with the document, naming it
  bool ok() const { return message.empty(); }
};

// The booking of the document's text. It takes the pieces of the ids the steps cut (the job's
// rows that stand for rack pieces). A material's remnants take its name; the one material of
// a plain job takes `material`, else the job's name. The key is a digest of the text, so that
// the same result is booked once. The document must hold a result of its job as it stands.
BookingOfResult BookingOfResultText(std::string_view text, std::string_view file_name,
                                    const std::optional<std::string>& material);

}  // namespace tresvane
