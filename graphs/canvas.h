#pragma once

// The drawing surface of the pictures, with the semantics they are drawn for:
// attributes kept between calls, half-open FillRect, LineTo without its end point, opaque text
// cells and dotted lines whose gaps take the brush colour. Plain C++, so that pictures can be
// drawn on a recorder as well as on a bitmap.
#include <cstdint>
#include <string>

namespace quotara {

using Color = std::uint32_t; // 0xRRGGBB

inline constexpr Color kWhite = 0xFFFFFF;
inline constexpr Color kBlack = 0x000000;
inline constexpr Color kSilver = 0xC0C0C0;
inline constexpr Color kBlue = 0x0000FF;
inline constexpr Color kPaleGreen = 0xC0DCC0;
inline constexpr Color kRed = 0xFF0000;
inline constexpr Color kTeal = 0x008080;
inline constexpr Color kYellow = 0xFFFF00;

enum class PenStyle { Solid, Dotted };

struct Rect {
    int left;
    int top;
    int right;
    int bottom;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void SetBrushColor(Color color) = 0;
    virtual void SetPenStyle(PenStyle style) = 0;
    virtual void SetPenColor(Color color) = 0;
    virtual void SetPenWidth(int width) = 0;
    virtual void SetFontName(const std::string& name) = 0;
    virtual void SetFontSize(int points) = 0;
    virtual void SetFontColor(Color color) = 0;

    virtual Rect ClipRect() const = 0;
    // Pixels with left <= x < right and top <= y < bottom, in the brush colour.
    virtual void FillRect(int left, int top, int right, int bottom) = 0;
    virtual void MoveTo(int x, int y) = 0;
    // From the current position to (x, y), the end point left out.
    virtual void LineTo(int x, int y) = 0;
    // The text cell's top left at (x, y), filled with the brush colour behind the text.
    virtual void DrawText(int x, int y, const std::string& text) = 0;
    virtual int TextWidth(const std::string& text) = 0;
    virtual int TextHeight(const std::string& text) = 0;
};

} // namespace quotara
