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

void Render(const std::vector<std::string>& values, const RenderOptions& options) {
    ExpectCount(values, "render", "waiting|prob|ftest|density NUM DEN F");
    const std::string& kind = values[0];
    if (kind != "waiting" && kind != "prob" && kind != "ftest" && kind != "density")
        throw UsageError("the picture is waiting, prob, ftest or density, not '" + kind + "'");
    if (options.output.empty()) throw UsageError("render needs -o FILE");
    const QString path = QString::fromStdString(options.output);
    if (!IsPictureFileName(path))
        throw UsageError("FILE must end in .png, .svg or .pdf, not '" + options.output + "'");
    double scale = 1;
    if (options.scale) {
        // A drawing has no pixels to scale: a scale given for it would be lost without a word.
        if (!path.endsWith(".png", Qt::CaseInsensitive))
            throw UsageError("--scale applies to PNG files only; SVG and PDF are drawings that "
                             "keep their size at any zoom");
        try {
            scale = StringToFloat(*options.scale, '.');
        } catch (const std::exception&) {
            scale = 0;
        }
        if (!(scale >= 1 && scale <= 4))
            throw UsageError("--scale must be a number from 1 to 4, not '" + *options.scale + "'");
    }

    CalculatorState state;
    state.DFnum = ReadDegreesOfFreedom(values[1], "NUM");
    state.DFden = ReadDegreesOfFreedom(values[2], "DEN");
    const double F = ReadFtestValue(values[3]);
    constexpr char kSeparator = '.';
    const FieldTexts fields{values[1], values[2], values[3],
                            ResultText(ParityProbability(state.DFnum, state.DFden, F), kSeparator),
                            kSeparator};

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
