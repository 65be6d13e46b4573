#pragma once

// A name as one run of text that cannot reorder what is printed around it: a right-to-left name,
// or one holding a bidirectional override, would otherwise flip the figures beside it on the
// line ("6000" as "0006").

#include <string>
#include <string_view>

namespace tresvane {

// The UTF-8 name between FIRST STRONG ISOLATE and POP DIRECTIONAL ISOLATE. Isolate controls of
// its own are left out, so that none can close the run early or leave it open; embeddings and
// overrides inside end where the run ends. An empty name stays empty.
std::string IsolatedName(std::string_view name);

}  // namespace tresvane
