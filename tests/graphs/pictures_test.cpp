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

struct Pixel {
    int x, y;
    Color colour;
    const char* what;
};

void ExpectPixels(const QImage& image, const std::vector<Pixel>& pixels) {
    for (const Pixel& p : pixels)
        EXPECT_EQ(image.pixel(p.x, p.y) & 0xFFFFFF, p.colour)
            << p.what << " at (" << p.x << ", " << p.y << ")";
}

TEST(Pictures, WaitingScreen) {
    ImageCanvas canvas;
    MakeInitialGraph(canvas);
    ExpectPixels(canvas.Image(), {{0, 0, clSilver, "panel"},
                                  {424, 288, clSilver, "panel corner"},
                                  {30, 30, clBlue, "plot area"},
                                  {85, 170, clMoneyGreen, "help box"},
                                  {50, 150, clWhite, "vertical axis"},
                                  {200, 230, clWhite, "horizontal axis"},
                                  {46, 68, clBlue, "tick end left out"},
                                  {47, 68, clWhite, "tick"}});
}

TEST(Pictures, FtestMarkerAndDensityShading) {
    DecimalSeparator = '.';
    CalculatorState state;
    state.DFnum = 10;
    state.DFden = 10;
    state.SavedDecimalSeparator = '.';
    BuildQuantileTable(state);
    ImageCanvas ftest;
    MakeFtestGraph(ftest, state, {"10", "10", "1.5", "73.3"});
    ExpectPixels(ftest.Image(), {{285, 225, clRed, "marker"},
                                 {285, 217, clRed, "marker top"},
                                 {285, 215, clBlue, "above the marker"},
                                 {369, 60, clWhite, "upper tail"}});

    MakeDensityTable(state, 1.5);
    ImageCanvas density;
    MakeDensGraph(density, state, {"10", "10", "1.5", "73.3"});
    ExpectPixels(density.Image(), {{100, 200, clTeal, "shaded area"},
                                   {145, 220, clTeal, "last shaded slice"},
                                   {147, 220, clBlue, "beyond the given value"},
                                   {300, 200, clBlue, "under the tail"}});
}

} // namespace
} // namespace quotara
