#pragma once

// A picture on a printer's page: centred, as large as the page's printable width allows, and
// drawn as lines and text rather than pixels wherever it is a drawing.
#include "picture_file.h"

#include <QPrinter>

namespace quotara {

// Returns why it could not print, or nothing when the page was printed.
std::optional<QString> PrintPicture(const Picture& picture, QPrinter& printer);

} // namespace quotara
