#include "render.h"

#include "arguments.h"
#include "engine/density_table.h"
#include "engine/parity_rule.h"
#include "engine/quantile_table.h"
#include "graphs/graph_limits.h"
#include "graphs/graphs.h"
#include "platform/image_canvas.h"
#include "platform/numbers.h"

#include <QGuiApplication>

#include <cstdio>
#include <memory>

namespace quotara::cli {
namespace {

// A command-line tool prints what it was asked for: Qt's own notes (a missing runtime folder, a
// font that was substituted) are dropped; its critical and fatal messages still reach stderr.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "quotara-cli: %s\n", message.toLocal8Bit().constData());
}

// Fonts need a GUI application; without a display it runs on the offscreen platform.
void EnsureGuiApplication() {
    if (QGuiApplication::instance()) return;
    qInstallMessageHandler(QuietQt);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "quotara-cli";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

void Render(const std::vector<std::string>& args) {
    if (args.size() != 7 || args[5] != "-o")
        throw UsageError(
            "usage: quotara-cli render waiting|prob|ftest|density NUM DEN F -o FILE.png");
    const std::string& kind = args[1];
    if (kind != "waiting" && kind != "prob" && kind != "ftest" && kind != "density")
        throw UsageError("the picture is waiting, prob, ftest or density, not '" + kind + "'");

    CalculatorState state;
    state.DFnum = ReadDegreesOfFreedom(args[2], "NUM");
    state.DFden = ReadDegreesOfFreedom(args[3], "DEN");
    const double F = ReadFtestValue(args[4]);
    constexpr char kSeparator = '.';
    const FieldTexts fields{
        args[2], args[3], args[4],
        Format("%4.1f", ParityProbability(state.DFnum, state.DFden, F), kSeparator), kSeparator};

    const GraphKind graph = kind == "prob"    ? GraphKind::Probability
                            : kind == "ftest" ? GraphKind::Ftest
                                              : GraphKind::Density;
    if (kind != "waiting")
        if (const char* refusal = GraphRefusal(graph, F)) throw UsageError(refusal);

    EnsureGuiApplication();
    ImageCanvas canvas;
    if (kind == "waiting") {
        DrawWaitingScreen(canvas, kSeparator);
    } else if (graph == GraphKind::Density) {
        MakeDensityTable(state, F);
        DrawDensityGraph(canvas, state, fields);
    } else {
        BuildQuantileTable(state);
        if (graph == GraphKind::Probability)
            DrawProbabilityGraph(canvas, state, fields);
        else
            DrawFtestGraph(canvas, state, fields);
    }
    if (!canvas.Image().save(QString::fromStdString(args[6]), "PNG"))
        throw UsageError("cannot write '" + args[6] + "'");
}

} // namespace quotara::cli
