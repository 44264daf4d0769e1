#pragma once

// Quoting what someone typed or a file held inside a one-line message. A value can be megabytes
// long; a message quotes enough of it to be recognised, never the whole.
#include <cstddef>
#include <string>
#include <string_view>

namespace quotara {

// How many characters of a value a message quotes before it cuts.
inline constexpr std::size_t kQuotedCharacters = 40;

// The text itself when it has at most `limit` characters (UTF-8 sequences count once); otherwise
// its first `limit` characters followed by "…". Never cuts inside a UTF-8 sequence.
std::string ShortPiece(std::string_view text, std::size_t limit = kQuotedCharacters);

// The message with every piece between two single quotes (and an unclosed last piece) cut to
// ShortPiece's length; everything outside the quotes kept as it is.
std::string ShortenQuotedPieces(std::string_view message, std::size_t limit = kQuotedCharacters);

} // namespace quotara
