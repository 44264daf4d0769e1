#include "render.h"

#include "arguments.h"
#include "engine/density_table.h"
#include "engine/parity_rule.h"
#include "engine/quantile_table.h"
#include "graphs/graph_limits.h"
#include "graphs/graphs.h"
#include "platform/numbers.h"
#include "platform/picture_file.h"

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
    static const char* const kUsage =
        "usage: quotara-cli render waiting|prob|ftest|density NUM DEN F -o FILE [--scale S]";
    if (args.size() != 7 && args.size() != 9) throw UsageError(kUsage);
    if (args[5] != "-o" || (args.size() == 9 && args[7] != "--scale")) throw UsageError(kUsage);
    const std::string& kind = args[1];
    if (kind != "waiting" && kind != "prob" && kind != "ftest" && kind != "density")
        throw UsageError("the picture is waiting, prob, ftest or density, not '" + kind + "'");
    const QString path = QString::fromStdString(args[6]);
    if (!IsPictureFileName(path))
        throw UsageError("FILE must end in .png, .svg or .pdf, not '" + args[6] + "'");
    double scale = 1;
    if (args.size() == 9) {
        try {
            scale = StringToFloat(args[8], '.');
        } catch (const std::exception&) {
            scale = 0;
        }
        if (!(scale >= 1 && scale <= 4))
            throw UsageError("--scale must be a number from 1 to 4, not '" + args[8] + "'");
    }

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

    Picture picture;
    if (kind == "waiting") {
        picture.draw = [](Canvas& canvas) { DrawWaitingScreen(canvas, kSeparator); };
    } else if (graph == GraphKind::Density) {
        MakeDensityTable(state, F);
        picture.draw = [state, fields](Canvas& canvas) { DrawDensityGraph(canvas, state, fields); };
    } else {
        BuildQuantileTable(state);
        picture.draw = [state, fields, graph](Canvas& canvas) {
            if (graph == GraphKind::Probability)
                DrawProbabilityGraph(canvas, state, fields);
            else
                DrawFtestGraph(canvas, state, fields);
        };
    }
    EnsureGuiApplication();
    if (const auto error = SavePicture(picture, path, scale))
        throw UsageError(error->toStdString());
}

} // namespace quotara::cli
