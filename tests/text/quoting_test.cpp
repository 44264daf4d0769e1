// A quoted value in a message: short ones whole, long ones cut at a character, never inside a
// UTF-8 sequence; every quoted piece of a message cut alike, the words around them kept.
#include "quoting.h"

#include <gtest/gtest.h>

namespace quotara {
namespace {

TEST(Quoting, ShortPieceCutsAtACharacterBoundary) {
    const struct {
        std::string text;
        std::size_t limit;
        std::string expected;
    } cases[] = {
        {"", 3, ""},
        {"abc", 3, "abc"},
        {"abcd", 3, "abc\u2026"},
        // ä and € are two and three bytes: each counts as one character and is never split.
        {"\u00e4\u00e4\u00e4\u00e4", 3, "\u00e4\u00e4\u00e4\u2026"},
        {"a\u20acb\u20ac", 2, "a\u20ac\u2026"},
        {"\u20ac\u20ac", 2, "\u20ac\u20ac"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShortPiece(c.text, c.limit), c.expected) << c.text;
}

TEST(Quoting, EveryQuotedPieceOfAMessageIsCut) {
    const std::string huge(1'000'000, '7');
    const std::string message = "--n must be a number, not '" + huge + "' (the total N)";
    const std::string shortened = ShortenQuotedPieces(message, 5);
    EXPECT_EQ(shortened, "--n must be a number, not '77777\u2026' (the total N)");

    EXPECT_EQ(ShortenQuotedPieces("'abcdefgh' and 'ab' and 'abcdefgh'", 4),
              "'abcd\u2026' and 'ab' and 'abcd\u2026'");
    // An unclosed quote is cut too: a value holding an apostrophe cannot smuggle its whole tail.
    EXPECT_EQ(ShortenQuotedPieces("not 'it's a very long value", 4), "not 'it's\u2026");
    EXPECT_EQ(ShortenQuotedPieces("--note 'it's' was given", 4), "--note 'it's' was given");
    EXPECT_EQ(ShortenQuotedPieces("no quotes at all", 4), "no quotes at all");
    // A possessive opens nothing: the words after it are the message's own.
    EXPECT_EQ(ShortenQuotedPieces("the design's inputs, not 'abcdefgh'", 4),
              "the design's inputs, not 'abcd\u2026'");
}

} // namespace
} // namespace quotara
