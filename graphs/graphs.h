#pragma once

// The four pictures of the picture area. Each repaints the whole canvas. The three graphs read the
// tables of the state and the field texts; a field text that cannot be read ends the drawing with
// ParseError, leaving what was drawn so far.
#include "engine/calculator_state.h"
#include "field_texts.h"
#include "platform/canvas.h"

namespace quotara {

// The waiting screen: frame, help box and fixed axes, its tick labels written with the separator.
void DrawWaitingScreen(Canvas& canvas, char separator);

// Cumulative probability over F from the quantile table, with the marker at the given F.
void DrawProbabilityGraph(Canvas& canvas, const CalculatorState& state, const FieldTexts& fields);

// F over the cumulative probability from the quantile table, with the marker at the calculated
// probability.
void DrawFtestGraph(Canvas& canvas, const CalculatorState& state, const FieldTexts& fields);

// The density from the density table, shaded up to the given F, with the peak line and labels.
void DrawDensityGraph(Canvas& canvas, const CalculatorState& state, const FieldTexts& fields);

} // namespace quotara
