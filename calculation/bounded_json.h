#pragma once

// JSON from anywhere (a colleague's file, a supplement, standard input), parsed only once it is
// known to be small: the size is checked first, then one pass over the text without building
// anything checks nesting, text lengths and numbers, and only then is the document built.
#include <nlohmann/json.hpp>
#include <tl/expected.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace quotara {

struct JsonBounds {
    std::size_t bytes = 0;     // the whole text
    std::size_t depth = 0;     // objects and arrays inside one another; the outermost is 1
    std::size_t textBytes = 0; // one string or key
};

struct JsonRefusal {
    enum class Kind {
        TooLarge,       // more bytes than the bounds allow
        NotJson,        // the text stops being JSON at `offset` (a NUL byte included)
        TooDeep,        // nesting beyond the bounds, opened at `offset`
        TextTooLong,    // a string value beyond the bounds: `key` holds it, `piece` is its start
        KeyTooLong,     // a key beyond the bounds: `piece` is its start
        DuplicateKey,   // `key` given twice in one object
        NumberTooLarge, // a number beyond the doubles: `key` holds it, `piece` is its start
    };
    Kind kind = Kind::NotJson;
    std::size_t offset = 0; // bytes from the start
    std::string key;        // the innermost object's key at the fault, empty at the top
    std::string piece;      // a short piece of the offending token
};

tl::expected<nlohmann::ordered_json, JsonRefusal> ParseBoundedJson(std::string_view text,
                                                                   const JsonBounds& bounds);

} // namespace quotara
