#pragma once

#include <string>
#include <vector>

namespace quotara::cli {

// render waiting|prob|ftest|density NUM DEN F -o FILE.png: the picture the window would show after
// that command on a fresh state. Throws UsageError for bad arguments and refused values.
void Render(const std::vector<std::string>& args);

} // namespace quotara::cli
