#pragma once

// What the power window gives for a report besides its results: the methods paragraph, cited with
// this program's name and version, the quotara-cli line that prints the same result, and the
// analysis file (what that line prints with --format json, which `quotara-cli power --from`
// reruns).
#include "power_report.h"

#include <QByteArray>
#include <QString>

#include <tl/expected.hpp>

namespace quotara {

QString MethodsParagraph(const PowerReport& report, char separator);
QString EquivalentCommand(const PowerReport& report);
QByteArray AnalysisFileBytes(const PowerReport& report);
// Without extension, saying what it holds: power-analysis-anova-n180.
QString AnalysisFileName(const PowerReport& report);
// The analysis an analysis file holds, or why it holds none the window can show, in words that
// follow "The analysis was not opened: ".
tl::expected<PowerInputs, QString> AnalysisOfFile(const QByteArray& bytes);

} // namespace quotara
