#pragma once

// A canvas that records what a picture draws, with the pen and brush in force at each step, and
// measures text with fixed metrics so that positions can be checked exactly.
#include "canvas.h"

#include <string>
#include <vector>

namespace quotara::tests {

struct Op {
    enum Kind { Fill, Line, Text } kind;
    int x1, y1, x2, y2; // Fill: left, top, right, bottom; Line: from, to; Text: x1, y1
    std::string text;
    Color brush;
    Color pen;
    PenStyle penStyle;
    int penWidth;
    Color fontColor;
    int fontSize;
};

class RecordingCanvas final : public Canvas {
public:
    static constexpr int kCharWidth = 5;
    static constexpr int kCellHeight = 11;

    std::vector<Op> ops;

    // The calculator's 425 by 289, or a picture's other size.
    RecordingCanvas() = default;
    RecordingCanvas(int width, int height) : width_(width), height_(height) {}

    void SetBrushColor(Color c) override { brush_ = c; }
    void SetPenStyle(PenStyle s) override { penStyle_ = s; }
    void SetPenColor(Color c) override { pen_ = c; }
    void SetPenWidth(int w) override { penWidth_ = w; }
    void SetFontName(const std::string&) override {}
    void SetFontSize(int points) override { fontSize_ = points; }
    void SetFontColor(Color c) override { fontColor_ = c; }

    Rect ClipRect() const override { return {0, 0, width_, height_}; }
    void FillRect(int l, int t, int r, int b) override { Record(Op::Fill, l, t, r, b, ""); }
    void MoveTo(int x, int y) override {
        x_ = x;
        y_ = y;
    }
    void LineTo(int x, int y) override {
        Record(Op::Line, x_, y_, x, y, "");
        x_ = x;
        y_ = y;
    }
    void DrawText(int x, int y, const std::string& text) override {
        Record(Op::Text, x, y, 0, 0, text);
    }
    int TextWidth(const std::string& text) override {
        return kCharWidth * static_cast<int>(text.size());
    }
    int TextHeight(const std::string&) override { return kCellHeight; }

    std::vector<Op> Of(Op::Kind kind) const {
        std::vector<Op> out;
        for (const Op& op : ops)
            if (op.kind == kind) out.push_back(op);
        return out;
    }
    // The first text op with exactly this text, or nullptr.
    const Op* FindText(const std::string& text) const {
        for (const Op& op : ops)
            if (op.kind == Op::Text && op.text == text) return &op;
        return nullptr;
    }
    // The text op with this text at this place, or nullptr.
    const Op* FindTextAt(const std::string& text, int x, int y) const {
        for (const Op& op : ops)
            if (op.kind == Op::Text && op.text == text && op.x1 == x && op.y1 == y) return &op;
        return nullptr;
    }

private:
    void Record(Op::Kind kind, int a, int b, int c, int d, const std::string& text) {
        ops.push_back(
            {kind, a, b, c, d, text, brush_, pen_, penStyle_, penWidth_, fontColor_, fontSize_});
    }

    int width_ = 425, height_ = 289;
    int x_ = 0, y_ = 0;
    Color brush_ = 0x123456, pen_ = 0x123456, fontColor_ = 0x123456;
    PenStyle penStyle_ = PenStyle::Solid;
    int penWidth_ = 0;
    int fontSize_ = 0;
};

} // namespace quotara::tests
