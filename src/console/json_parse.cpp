// Reading JSON text: a strict recursive-descent parser over RFC 8259 with a depth limit.
#include "console/json.h"

#include <charconv>
#include <cstdint>

namespace kelvorn {

namespace {

// A recursive-descent reader over the text; `pos` is the next unread byte.
class Parser {
public:
    // Only a view is kept, so the text must outlive the parser.
    explicit Parser(std::string_view text) : s_(text) {}

    // Accepts exactly one value with optional whitespace around it. For "1 2" the value ends after
    // the 1, pos_ stops at the 2 short of the end, and the whole text is refused.
    std::optional<Json> document() {
        auto v = value(0);
        skipSpace();
        if (!v || pos_ != s_.size()) return std::nullopt;
        return v;
    }

private:
    // Bounds the recursion, and with it the stack used by deeply nested input. The outermost value
    // has depth 0, so 513 nested arrays still pass if the innermost is empty, while an item inside
    // that one would have depth 513 and fail.
    static constexpr int MaxDepth = 512;

    void skipSpace() {
        while (pos_ < s_.size() &&
               (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r')) {
            ++pos_;
        }
    }

    // Moves pos_ only on a match, so the caller can try one word after another from the same
    // place. What follows the word is not looked at: in "truex" the leftover x is refused by
    // whoever reads on.
    bool literal(std::string_view word) {
        if (s_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    // Chooses the reader by the first byte after whitespace. An empty result means failure and is
    // handed up through all callers, so no reader has to restore pos_ after an error.
    std::optional<Json> value(int depth) {
        if (depth > MaxDepth) return std::nullopt;
        skipSpace();
        if (pos_ >= s_.size()) return std::nullopt;
        const char c = s_[pos_];
        if (c == '{') return object(depth);
        if (c == '[') return array(depth);
        if (c == '"') {
            auto str = string();
            if (!str) return std::nullopt;
            return Json(std::move(*str));
        }
        if (literal("true")) return Json(true);
        if (literal("false")) return Json(false);
        if (literal("null")) return Json(nullptr);
        // Anything not recognised so far must be a number; number() refuses a first byte that is
        // neither a minus sign nor a digit.
        return number();
    }

    // Called with pos_ on the opening brace, and returns with pos_ just past the closing one.
    std::optional<Json> object(int depth) {
        ++pos_;  // '{'
        Json obj = Json::object();
        skipSpace();
        // The empty object is handled apart because the loop below demands a key at each turn.
        // That is also why {"a":1,} fails: after the comma a quote must follow.
        if (pos_ < s_.size() && s_[pos_] == '}') {
            ++pos_;
            return obj;
        }
        for (;;) {
            skipSpace();
            if (pos_ >= s_.size() || s_[pos_] != '"') return std::nullopt;
            auto key = string();
            if (!key) return std::nullopt;
            skipSpace();
            if (pos_ >= s_.size() || s_[pos_] != ':') return std::nullopt;
            ++pos_;
            auto v = value(depth + 1);
            if (!v) return std::nullopt;
            // Json::set replaces an existing key, so for {"a":1,"a":2} the last value wins.
            obj.set(std::move(*key), std::move(*v));
            skipSpace();
            if (pos_ >= s_.size()) return std::nullopt;
            if (s_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (s_[pos_] == '}') {
                ++pos_;
                return obj;
            }
            return std::nullopt;
        }
    }

    // Works like object(), without keys. In [1,] the comma leads back to value(), which finds the
    // bracket and fails, so a trailing comma is refused.
    std::optional<Json> array(int depth) {
        ++pos_;  // '['
        Json arr = Json::array();
        skipSpace();
        if (pos_ < s_.size() && s_[pos_] == ']') {
            ++pos_;
            return arr;
        }
        for (;;) {
            auto v = value(depth + 1);
            if (!v) return std::nullopt;
            arr.push(std::move(*v));
            skipSpace();
            if (pos_ >= s_.size()) return std::nullopt;
            if (s_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (s_[pos_] == ']') {
                ++pos_;
                return arr;
            }
            return std::nullopt;
        }
    }

    // Splits the code point into groups of six bits from the low end, with the lead byte taking
    // what remains. 0xE9 takes two bytes: 0xC0 | 3 gives C3 and 0x80 | 0x29 gives A9.
    static void appendUtf8(std::uint32_t cp, std::string& out) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    std::optional<std::uint32_t> hex4() {
        // Checked first, so that the pointer range given to from_chars stays inside the text.
        if (pos_ + 4 > s_.size()) return std::nullopt;
        std::uint32_t v = 0;
        const auto res = std::from_chars(s_.data() + pos_, s_.data() + pos_ + 4, v, 16);
        // from_chars stops at the first character that is not a hex digit, so "12g4" ends two
        // short and is refused. For an unsigned value it takes neither a sign nor a 0x prefix.
        if (res.ptr != s_.data() + pos_ + 4) return std::nullopt;
        pos_ += 4;
        return v;
    }

    // Called with pos_ on the opening quote; returns the decoded text with pos_ past the closing
    // quote. Bytes from 0x80 up are copied without a UTF-8 check, which dumpString makes when the
    // value is written.
    std::optional<std::string> string() {
        ++pos_;  // opening quote
        std::string out;
        while (pos_ < s_.size()) {
            const auto c = static_cast<unsigned char>(s_[pos_]);
            if (c == '"') {
                ++pos_;
                return out;
            }
            // JSON allows control characters in a string only in escaped form, so a raw line break
            // ends the parse.
            if (c < 0x20) return std::nullopt;
            if (c != '\\') {
                out += static_cast<char>(c);
                ++pos_;
                continue;
            }
            if (++pos_ >= s_.size()) return std::nullopt;
            // pos_ now stands after the escape letter, which is where hex4 expects its digits.
            const char e = s_[pos_++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    auto cp = hex4();
                    if (!cp) return std::nullopt;
                    if (*cp >= 0xD800 && *cp <= 0xDBFF) {
                        if (!literal("\\u")) return std::nullopt;
                        auto low = hex4();
                        if (!low || *low < 0xDC00 || *low > 0xDFFF) return std::nullopt;
                        *cp = 0x10000 + ((*cp - 0xD800) << 10) + (*low - 0xDC00);
                    } else if (*cp >= 0xDC00 && *cp <= 0xDFFF) {
                        // A low half without a high half before it stands for no character.
                        return std::nullopt;
                    }
                    appendUtf8(*cp, out);
                    break;
                }
                default:
                    return std::nullopt;
            }
        }
        // The text ended before the closing quote.
        return std::nullopt;
    }

    std::optional<Json> number() {
        // The JSON grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
        const std::size_t start = pos_;
        // Skips a run of digits and returns its length, so that zero tells the caller a required
        // digit is missing.
        auto digits = [&] {
            const std::size_t from = pos_;
            while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
            return pos_ - from;
        };
        if (pos_ < s_.size() && s_[pos_] == '-') ++pos_;
        // A leading zero stands alone: for "01" the number ends after the 0, and the remaining 1
        // is refused by the caller.
        if (pos_ < s_.size() && s_[pos_] == '0') {
            ++pos_;
        } else if (digits() == 0) {
            return std::nullopt;
        }
        if (pos_ < s_.size() && s_[pos_] == '.') {
            ++pos_;
            if (digits() == 0) return std::nullopt;
        }
        if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
            if (digits() == 0) return std::nullopt;
        }
        double d = 0;
        // The grammar is checked by hand beforehand because from_chars is laxer than JSON: it
        // would also take "01", "1." or "inf".
        const auto res = std::from_chars(s_.data() + start, s_.data() + pos_, d);
        if (res.ptr != s_.data() + pos_ && res.ec != std::errc::result_out_of_range) {
            return std::nullopt;
        }
        return Json(d);
    }

    std::string_view s_;
    std::size_t pos_ = 0;
};

}  // namespace

std::optional<Json> Json::parse(std::string_view text) {
    return Parser(text).document();
}

}  // namespace kelvorn
