#pragma once

class QLineEdit;

namespace quotara {

// A single-line field keeps no line breaks: of a text pasted or dropped into it, only what comes
// before the first line break is kept, as single-line edit controls do (a spreadsheet cell copies
// with a trailing line break). The edit's own textChanged handlers see the text as kept.
void KeepFirstLineOfInsertions(QLineEdit* edit);

} // namespace quotara
