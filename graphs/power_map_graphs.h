#pragma once

// The pictures of a power map (power_map.h): power against N, the effect size or alpha as a
// family of curves for values of a second input; the smallest detectable effect against N; and
// a contour map of power over two inputs with its .80, .90 and .95 lines labelled on the line.
// Curves of a family differ in dash pattern and marker as well as colour, and a legend names each
// one's value. Like the other power pictures they fill whatever canvas they are given.
#include "canvas.h"
#include "power_map.h"
#include "styled_lines.h"

#include <string>

namespace quotara {

void DrawPowerMap(Canvas& canvas, const PowerMap& map, char separator);

// The frame and title with a line of words in it, for a map that is not (yet) drawn.
void DrawEmptyPowerMap(Canvas& canvas, const MapPlan& plan, const std::string& words);

std::string PowerMapTitle(const MapPlan& plan);

// An input as an axis or a legend names it: N, f, f², α, ρ, ε, power.
std::string MapInputSymbol(Input input);
// A value of the input as a legend writes it: N whole, an effect size as given (0.25), a value
// bounded by 1 without its leading zero (.05, .80).
std::string MapValueText(Input input, double value, char separator);

// The style of the family's curve at `index` (below kLargestFamily), and of the contour line of
// the level at `index` of kContourLevels.
LineStyle FamilyStyle(std::size_t index);
LineStyle ContourStyle(std::size_t index);

} // namespace quotara
