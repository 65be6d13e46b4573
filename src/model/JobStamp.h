#pragma once

// What a plan was solved for, as a short text kept beside the plan: a digest of the job's solving
// values (method, saw cut, trims, minimum remnant, every stock row's length, price and bars on
// hand and the ids of the rack pieces it stands for, every part row's length and quantity, in
// order). Names and the time limit are left out: a plan stays a plan of the job when they change.

#include <string>

#include "model/Job.h"

namespace tresvane {

// Sixteen lowercase hex digits (the 64-bit FNV-1a digest of the values written out exactly); the
// same job gives the same stamp on every machine and in every run.
std::string JobStamp(const Job& job);

}  // namespace tresvane
