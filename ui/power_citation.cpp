#include "power_citation.h"

#include "analysis_command.h"
#include "analysis_inputs.h"
#include "methods_text.h"
#include "numbers.h"
#include "quotara_version.h"

namespace quotara {

QString MethodsParagraph(const PowerReport& report, char separator) {
    return QString::fromStdString(
        MethodsText(report, separator, std::string("Quotara ") + QUOTARA_VERSION));
}

QString EquivalentCommand(const PowerReport& report) {
    return QString::fromStdString(AnalysisCommandLine(AnalysisOf(report.inputs)));
}

QByteArray AnalysisFileBytes(const PowerReport& report) {
    const std::string text =
        AnalysisObject(report, AnalysisOf(report.inputs), QUOTARA_VERSION).dump() + "\n";
    return QByteArray::fromStdString(text);
}

QString AnalysisFileName(const PowerReport& report) {
    return QString("power-analysis-%1-n%2")
        .arg(DesignCommandName(report.inputs.design.design))
        .arg(QString::fromStdString(Format(0, 0, report.result.n, '.')));
}

tl::expected<PowerInputs, QString> AnalysisOfFile(const QByteArray& bytes) {
    const auto analysis = ReadAnalysisFile(bytes.toStdString(), QUOTARA_VERSION);
    if (!analysis) return tl::unexpected(QString::fromStdString(ProblemWords(analysis.error())));
    const auto inputs = InputsOfAnalysis(*analysis);
    if (!inputs) return tl::unexpected(QString::fromStdString(inputs.error()));
    return *inputs;
}

} // namespace quotara
