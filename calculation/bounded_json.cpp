#include "bounded_json.h"

#include "quoting.h"

#include <optional>
#include <set>
#include <vector>

namespace quotara {
namespace {

using Json = nlohmann::ordered_json;

// Walks the text once without building it, and stops at the first bound it crosses. nlohmann's
// own parser reads iteratively; the document it builds is what a deep or huge text would cost.
class BoundsCheck {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    BoundsCheck(const JsonBounds& bounds, std::string_view text) : bounds_(bounds), text_(text) {}

    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(number_integer_t) { return true; }
    bool number_unsigned(number_unsigned_t) { return true; }
    bool number_float(number_float_t, const string_t&) { return true; }
    bool string(string_t& value) { return TextWithin(value); }
    bool binary(binary_t&) { return true; }
    bool key(string_t& name) {
        if (name.size() > bounds_.textBytes) {
            Refuse(JsonRefusal::Kind::KeyTooLong, 0, ShortPiece(name, 12));
            return false;
        }
        keys_.back() = name;
        // A key given twice would keep one of its values silently.
        if (!seen_.back().insert(name).second) {
            Refuse(JsonRefusal::Kind::DuplicateKey, 0, "");
            return false;
        }
        return true;
    }
    bool start_object(std::size_t) {
        if (!Enter()) return false;
        keys_.emplace_back();
        seen_.emplace_back();
        return true;
    }
    bool end_object() {
        keys_.pop_back();
        seen_.pop_back();
        --depth_;
        return true;
    }
    bool start_array(std::size_t) { return Enter(); }
    bool end_array() {
        --depth_;
        return true;
    }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) {
        // 406: a number that reads correctly but lies beyond the doubles.
        if (error.id == 406)
            Refuse(JsonRefusal::Kind::NumberTooLarge, position, ShortPiece(token, 12));
        else
            Refuse(JsonRefusal::Kind::NotJson, position > 0 ? position - 1 : 0, "");
        return false;
    }

    const std::optional<JsonRefusal>& refusal() const { return refusal_; }

private:
    bool Enter() {
        ++openings_;
        if (++depth_ <= bounds_.depth) return true;
        Refuse(JsonRefusal::Kind::TooDeep, OffsetOfOpening(), "");
        return false;
    }
    bool TextWithin(const string_t& text) {
        if (text.size() <= bounds_.textBytes) return true;
        Refuse(JsonRefusal::Kind::TextTooLong, 0, ShortPiece(text, 12));
        return false;
    }
    // The SAX interface gives no position for a bracket; the nth opening bracket outside the
    // strings is found again, which costs one pass over a text already bounded in size.
    std::size_t OffsetOfOpening() const {
        std::size_t opened = 0;
        bool inString = false;
        for (std::size_t i = 0; i < text_.size(); ++i) {
            const char c = text_[i];
            if (inString) {
                if (c == '\\')
                    ++i;
                else if (c == '"')
                    inString = false;
            } else if (c == '"') {
                inString = true;
            } else if ((c == '[' || c == '{') && ++opened == openings_) {
                return i;
            }
        }
        return 0;
    }
    void Refuse(JsonRefusal::Kind kind, std::size_t offset, std::string piece) {
        if (refusal_) return;
        std::string key;
        for (auto it = keys_.rbegin(); it != keys_.rend() && key.empty(); ++it)
            key = *it;
        refusal_ = JsonRefusal{kind, offset, ShortPiece(key, 40), std::move(piece)};
    }

    const JsonBounds& bounds_;
    std::string_view text_;
    std::size_t depth_ = 0;
    std::size_t openings_ = 0;
    std::vector<std::string> keys_;           // each open object's key last read
    std::vector<std::set<std::string>> seen_; // each open object's keys so far
    std::optional<JsonRefusal> refusal_;
};

} // namespace

tl::expected<Json, JsonRefusal> ParseBoundedJson(std::string_view text, const JsonBounds& bounds) {
    if (text.size() > bounds.bytes)
        return tl::make_unexpected(JsonRefusal{JsonRefusal::Kind::TooLarge, bounds.bytes, {}, {}});
    // The parser takes NUL for the end of the text and would ignore whatever follows it.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        return tl::make_unexpected(JsonRefusal{JsonRefusal::Kind::NotJson, nul, {}, {}});
    BoundsCheck check(bounds, text);
    if (!Json::sax_parse(text, &check) || check.refusal()) {
        if (check.refusal()) return tl::make_unexpected(*check.refusal());
        return tl::make_unexpected(JsonRefusal{JsonRefusal::Kind::NotJson, text.size(), {}, {}});
    }
    return Json::parse(text);
}

} // namespace quotara
