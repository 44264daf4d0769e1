#include "quoting.h"

#include <algorithm>

namespace quotara {
namespace {

bool ContinuesSequence(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           static_cast<unsigned char>(c) >= 0x80;
}

// The quote that closes a piece opened before `from`: one that no letter follows, so that the
// apostrophe of "it's" inside a value does not end it.
std::size_t ClosingQuote(std::string_view message, std::size_t from) {
    for (std::size_t at = message.find('\'', from); at != std::string_view::npos;
         at = message.find('\'', at + 1))
        if (at + 1 == message.size() || !IsLetterOrDigit(message[at + 1])) return at;
    return std::string_view::npos;
}

} // namespace

std::string ShortPiece(std::string_view text, std::size_t limit) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (ContinuesSequence(text[i])) continue;
        if (characters == limit) return std::string(text.substr(0, i)) + "\u2026";
        ++characters;
    }
    return std::string(text);
}

std::string ShortenQuotedPieces(std::string_view message, std::size_t limit) {
    std::string shortened;
    shortened.reserve(std::min(message.size(), std::size_t{1024}));
    std::size_t at = 0;
    while (at < message.size()) {
        // An apostrophe after a letter ("the window's") opens no quote.
        std::size_t open = message.find('\'', at);
        while (open != std::string_view::npos && open > 0 && IsLetterOrDigit(message[open - 1]))
            open = message.find('\'', open + 1);
        if (open == std::string_view::npos) {
            shortened += message.substr(at);
            break;
        }
        shortened += message.substr(at, open + 1 - at);
        const std::size_t close = ClosingQuote(message, open + 1);
        const std::size_t end = close == std::string_view::npos ? message.size() : close;
        shortened += ShortPiece(message.substr(open + 1, end - open - 1), limit);
        if (close == std::string_view::npos) break;
        shortened += '\'';
        at = close + 1;
    }
    return shortened;
}

} // namespace quotara
