#pragma once

// The application's one rule for decimal numbers in its tool windows: a field reads a point and a
// comma alike, whatever the locale; every number the program writes uses the locale's separator.
// The calculator's own fields keep a rule of their own (the separator in force, restored after
// each read), which CalculatorPanel documents where it lives.
#include "result.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace quotara {

// The decimal separator a widget writes numbers with: its locale's, as one character.
char WrittenSeparator(const QWidget* widget);

// The number a field's text stands for, read with either separator; nothing for a blank text, a
// text that is no number, or a number beyond the doubles.
std::optional<double> ReadDecimal(const QString& text);

// The same, saying why there is none: a refusal of `input`, NotANumber or TooLarge.
Result<double> ReadDecimal(const QString& text, Input input);

// Numbers apart by semicolons or white space, each read like a field's (a comma is a decimal
// separator, so it cannot part them); the first that is no number refuses the list.
Result<std::vector<double>> ReadDecimalList(const QString& text, Input input);

// A refusal in the window's words, for the field labelled `field` in which `typed` stands:
// "Alpha must be a number between 0 and 1, both excluded.", "F-test value: '1e309' is too large a
// number." Numbers are written with the separator.
QString FieldRefusal(const Refusal& refusal, const QString& field, const QString& typed,
                     char separator);

} // namespace quotara
