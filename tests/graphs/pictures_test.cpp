// The pictures as pixels on the real bitmap: colours at places the pictures fix.
#include "engine/density_table.h"
#include "engine/quantile_table.h"
#include "graphs/graphs.h"
#include "platform/image_canvas.h"
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <vector>

namespace quotara {
namespace {

// A place in the picture, the colour expected there, and a name for it in the failure message.
struct Pixel {
    int x, y;
    Color colour;
    const char* what;
};

// QImage::pixel returns the alpha value in the top byte; the mask drops it, leaving red, green and
// blue to compare with the Color.
void ExpectPixels(const QImage& image, const std::vector<Pixel>& pixels) {
    for (const Pixel& p : pixels)
        EXPECT_EQ(image.pixel(p.x, p.y) & 0xFFFFFF, p.colour)
            << p.what << " at (" << p.x << ", " << p.y << ")";
}

TEST(Pictures, WaitingScreen) {
    ImageCanvas canvas;
    DrawWaitingScreen(canvas, '.');
    // The last two points fix how lines end: the tick at y = 50 + 18 = 68 is drawn from x = 50 to
    // 46, and its end pixel stays unpainted, so 47 is white and 46 still blue.
    ExpectPixels(canvas.Image(), {{0, 0, kSilver, "panel"},
                                  {424, 288, kSilver, "panel corner"},
                                  {30, 30, kBlue, "plot area"},
                                  {85, 170, kMoneyGreen, "help box"},
                                  {50, 150, kWhite, "vertical axis"},
                                  {200, 230, kWhite, "horizontal axis"},
                                  {46, 68, kBlue, "tick end left out"},
                                  {47, 68, kWhite, "tick"}});
}

TEST(Pictures, FtestMarkerAndDensityShading) {
    CalculatorState state;
    state.DFnum = 10;
    state.DFden = 10;
    BuildQuantileTable(state);
    ImageCanvas ftest;
    DrawFtestGraph(ftest, state, {"10", "10", "1.5", "73.3"});
    // The marker runs from y = 230 to 216 at x = 285 without painting its end pixel, so 217 is the
    // topmost red one.
    ExpectPixels(ftest.Image(), {{285, 225, kRed, "marker"},
                                 {285, 217, kRed, "marker top"},
                                 {285, 215, kBlue, "above the marker"},
                                 {369, 60, kWhite, "upper tail"}});

    MakeDensityTable(state, 1.5);
    ImageCanvas density;
    DrawDensityGraph(density, state, {"10", "10", "1.5", "73.3"});
    // The given value 1.5 lies at x = 146 and a fill leaves out its right edge, so 145 is the last
    // teal column; 147 must already be blue.
    ExpectPixels(density.Image(), {{100, 200, kTeal, "shaded area"},
                                   {145, 220, kTeal, "last shaded slice"},
                                   {147, 220, kBlue, "beyond the given value"},
                                   {300, 200, kBlue, "under the tail"}});
}

} // namespace
} // namespace quotara
