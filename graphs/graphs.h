#pragma once

// The four pictures of the picture area. Each repaints the whole canvas. The three graphs read the
// tables of the state and the field texts; a field text that cannot be read ends the drawing with
// the conversion error, leaving what was drawn so far.
#include "engine/calculator_state.h"
#include "field_texts.h"
#include "platform/canvas.h"

namespace quotara {

// The waiting screen: frame, help box and fixed axes. Reads nothing.
void MakeInitialGraph(Canvas& canvas);

// Cumulative probability over F from the quantile table, with the marker at the given F. Puts the
// saved decimal separator back before the marker.
void MakeProbGraph(Canvas& canvas, const CalculatorState& state, const FieldTexts& fields);

// F over the cumulative probability from the quantile table, with the marker at the calculated
// probability.
void MakeFtestGraph(Canvas& canvas, const CalculatorState& state, const FieldTexts& fields);

// The density from the density table, shaded up to the given F, with the peak line and labels.
void MakeDensGraph(Canvas& canvas, const CalculatorState& state, const FieldTexts& fields);

} // namespace quotara
