#pragma once

// The job file: a job as a JSON document that other programs read and write too. Version 1 holds
// one job:
//
//   {"format": "tresvane-job", "version": 1, "name": "Order 114", "method": "A",
//    "saw_cut": 0.3, "trim": {"start": 10, "end": 10}, "min_offcut": 500, "time_limit": 10,
//    "stock": [{"length": 6000, "price": 30.89, "on_hand": null, "name": "6 m bar"}],
//    "parts": [{"length": 1089, "quantity": 14, "name": "Mullion"}]}
//
// Version 2 holds a job of materials (model/Order.h): the same settings, and in place of "stock"
// and "parts" a non-empty list of materials, each with its name, its rows and, where it sets
// them, its own "method", "saw_cut", "trim" and "min_offcut":
//
//   {"format": "tresvane-job", "version": 2, "name": "Order 114", "method": "A", ...,
//    "materials": [{"name": "Frame 70 white", "saw_cut": 4.2, "stock": [...], "parts": [...]},
//                  {"name": "Steel reinforcement 30x20", "stock": [...], "parts": [...]}]}
//
// "format", "version", "stock" and "parts" (a material's "name", "stock" and "parts") must be
// there, and a stock row's "length", a part row's "length" and "quantity"; every other key may be
// left out and then takes its default (no name, Method A, no saw cut, no trims, min_offcut 0, the
// program's own time limit, no price, as many bars as needed; for a material, the job's setting);
// "time_limit" is in seconds and is not written when the job has none. A key the version does
// not know is refused by name, so that a typo is not silently ignored ("materials[1].parts[2]:
// unknown key 'quantiy'"), and so are two materials of one name; a top-level "result" (a plan
// written into the same document) is skipped. Reading checks the shape and the types; whether the
// values make a job that can be solved is JobProblems' and OrderProblems' (model/JobChecks.h,
// model/OrderChecks.h). Lengths and prices have at most two decimals (model/Units.h); a number
// with more, or beyond the amounts, is handed out beside the job (model/UnreadAmounts.h) for the
// check to name. They are written without trailing zeros, so a job reads back equal, and a file
// written here is written back byte for byte in the version it was read in.
// Nothing in a job file is nested deeper than a plan's pieces (MaxJobDocumentDepth): a deeper value
// is refused as soon as the reading meets it.

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "files/JsonReading.h"
#include "model/FileAccess.h"
#include "model/Job.h"
#include "model/Order.h"
#include "model/UnreadAmounts.h"

namespace tresvane {

inline constexpr std::string_view JobFormatName = "tresvane-job";
// The newest version this program reads and writes (model/Order.h).
inline constexpr int NewestJobVersion = MaterialsJobVersion;
// The document, "result", its "materials", a material's result, its "steps", a step, its
// "pieces", a piece: eight containers deep; two more let a value of the wrong type be named as
// such.
inline constexpr int MaxJobDocumentDepth = 10;
// Far more than the rows a job may have (model/JobLimits.h) or the steps of any plan of one, and
// read in a small part of a second: a file of a million rows is refused at the first row beyond.
inline constexpr std::size_t MaxJobListItems = 100'000;
inline constexpr JsonBounds JobDocumentBounds{MaxJobDocumentDepth, MaxJobListItems, "a job file"};

// The result of reading a job. When it failed, `message` names the file and what is wrong and
// where: "order.json: parts[2]: unknown key 'quantiy'" (array indices from 0, as in the JSON).
// When it was read, `unread` lists the numbers that are no amount, the job holding 0 for each:
// the job cannot be solved until they are mended.
struct JobOutcome {
  bool ok = false;
  std::string message;
  Job job;
  UnreadAmounts unread;
  explicit operator bool() const { return ok; }
};

// Reads a job file of version 1; a file of materials is refused as more than one job. Never
// throws.
JobOutcome ReadJobFile(const std::filesystem::path& file);

// The job of a JSON text of version 1; `file_name` starts the message of a failure. Never throws.
JobOutcome JobOfJson(std::string_view text, std::string_view file_name);

// Empty when the job can be written; otherwise why not, naming the row: a name that is not
// UTF-8 text, or a number that is not finite.
std::string WhyJobUnwritable(const Job& job);

// The job as a document of version 1, its keys in the order above; a caller may add members (a
// "result") before writing it. The job must be writable (WhyJobUnwritable).
nlohmann::ordered_json JobDocument(const Job& job);

// The job of the order's first material (JobOfMaterial), its rows moved out of the order rather
// than copied: a job read may hold a million rows.
Job TakeJobOfPlainJob(Order order);

// A document as the job file's text: indented by two, ending in a line feed.
std::string JobDocumentText(const nlohmann::ordered_json& document);

// Writes the job as a kept file (replaced only by a complete new one). A job that cannot be
// written is refused with the reason of WhyJobUnwritable and nothing is written.
FileOutcome WriteJobFile(const std::filesystem::path& file, const Job& job);

// The result of reading a job file as an order: a version-1 file gives an order of one material
// with no name (IsPlainJob) and version 1, so that it is written back as it was read. `unread`
// holds each material's numbers that are no amount, by the materials' index; a setting of the
// job that is no amount is told for each material that takes it (by the first material when
// every one sets its own).
struct OrderOutcome {
  bool ok = false;
  std::string message;
  Order order;
  std::vector<UnreadAmounts> unread;
  explicit operator bool() const { return ok; }
};

// Reads a job file of either version; never throws.
OrderOutcome ReadOrderFile(const std::filesystem::path& file);

// The order of a JSON text; `file_name` starts the message of a failure. Never throws.
OrderOutcome OrderOfJson(std::string_view text, std::string_view file_name);

// Empty when the order can be written, otherwise why not: as WhyJobUnwritable for a plain job, and
// for a job of materials naming the material ("Frame: part row 2: the name is not UTF-8 text",
// "material 3: another material is named 'Frame'"), or "the job has no material".
std::string WhyOrderUnwritable(const Order& order);

// The order as a document in its WrittenVersion (model/Order.h): version 1 as JobDocument writes
// it, version 2 with a material's own settings written only where it sets them. A caller may add
// a "result". The order must be writable (WhyOrderUnwritable).
nlohmann::ordered_json OrderDocument(const Order& order);

// Writes the order as a kept file; one that cannot be written is refused and nothing written.
FileOutcome WriteOrderFile(const std::filesystem::path& file, const Order& order);

}  // namespace tresvane
