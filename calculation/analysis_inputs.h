#pragma once

// An analysis file's inputs back as the analysis they describe, for a face that shows them in
// its own fields (the power window's Open analysis…). quotara-cli reruns a file as its command
// line instead; this reads the same options the same way: numbers with a point, lists apart by
// commas, the designs from means taking --n as their sizes.
#include "analysis_file.h"
#include "power_report.h"

#include <tl/expected.hpp>

#include <string>

namespace quotara {

// The inputs, or why the file's options make none: an option no analysis of the design takes
// (named), a value that is no number, a design or analysis word this version does not know.
// The design's own checks come later, from the report, like any typed value's.
tl::expected<PowerInputs, std::string> InputsOfAnalysis(const SavedAnalysis& analysis);

} // namespace quotara
