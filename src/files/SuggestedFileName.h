#pragma once

// The file name a Save offers for a job, made from the job's name.

#include <string>
#include <string_view>

namespace tresvane {

// The name a Save offers for a job named so: the name with ".json", each character that a file
// name cannot hold on the usual systems ('/', '\\', ':', '*', '?', '"', '<', '>', '|' and control
// characters) made '-', blanks and dots at either end left out, at most 255 bytes; "job.json" for
// a job without a name. "Monday – Müller windows W12/D3" gives
// "Monday – Müller windows W12-D3.json".
std::string SuggestedJobFileName(std::string_view job_name);

}  // namespace tresvane
