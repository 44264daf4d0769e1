#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quotara::cli {

struct RenderOptions {
    std::string output;               // -o FILE: .png, .svg or .pdf
    std::optional<std::string> scale; // --scale S, PNG only
};

// render waiting|prob|ftest|density NUM DEN F -o FILE: the picture the window would show after
// that command on a fresh state. Throws UsageError for bad arguments and refused values.
void Render(const std::vector<std::string>& values, const RenderOptions& options);

} // namespace quotara::cli
