// The JSON value: building objects and arrays, and writing a value on one line.
#include "console/json.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace kelvorn {

// Any value that is not an object is dropped and becomes an empty object first, so a default Json
// can be filled directly. A key already present keeps its place: setting "a" to 3 in {"a":1,"b":2}
// gives {"a":3,"b":2}. The search is linear, and returning *this allows chained calls.
Json& Json::set(std::string key, Json value) {
    if (!isObject()) v_ = Object{};
    auto& members = std::get<Object>(v_);
    for (auto& [k, v] : members) {
        if (k == key) {
            v = std::move(value);
            return *this;
        }
    }
    members.emplace_back(std::move(key), std::move(value));
    return *this;
}

// As with set, a value of another kind is discarded and replaced by an empty array before the
// append.
Json& Json::push(Json value) {
    if (!isArray()) v_ = Array{};
    std::get<Array>(v_).push_back(std::move(value));
    return *this;
}

// The pointer refers into the object's own vector, so adding a member later may leave it dangling.
const Json* Json::get(std::string_view key) const {
    if (!isObject()) return nullptr;
    for (const auto& [k, v] : std::get<Object>(v_)) {
        if (k == key) return &v;
    }
    return nullptr;
}

namespace {

void dumpNumber(double d, std::string& out) {
    // JSON has no spelling for infinity or NaN.
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    // The shortest text that reads back as exactly this double; whole numbers carry no ".0".
    char buf[32];
    // The shortest form of a double needs at most 24 characters, as in -2.2250738585072014e-308,
    // so the buffer cannot run out and the error code is not tested. to_chars writes no
    // terminating zero, hence the append up to res.ptr.
    const auto res = std::to_chars(buf, buf + sizeof buf, d);
    out.append(buf, res.ptr);
}

// Length of the valid UTF-8 sequence starting at s[i], or 0 when the bytes there are not one
// (overlong forms, surrogates and code points past U+10FFFF count as invalid).
std::size_t utf8Length(std::string_view s, std::size_t i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    std::uint32_t cp = 0;
    if (b0 < 0x80) return 1;
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, so the range begins at 0xC2 and
    // two-byte sequences need no overlong check below.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1Fu;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0Fu;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07u;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid; this test also keeps the loop below
    // inside the string.
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0u) != 0x80u) return 0;
        // Each continuation byte adds six bits: E2 84 96 starts as 0x2, becomes 0x84 and ends as
        // 0x2116, the sign "№".
        cp = (cp << 6) | (b & 0x3Fu);
    }
    // A code point that would fit in fewer bytes is overlong: E0 80 80 decodes to 0, below the
    // three-byte minimum of 0x800.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;
    if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
    return len;
}

// Appends `s` in quotes with JSON escapes. The loop header has no increment because a step may
// cover one byte or a whole UTF-8 sequence.
void dumpString(std::string_view s, std::string& out) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        // Unsigned, so that bytes from 0x80 up do not turn negative and pass the `c < 0x20` test.
        const auto c = static_cast<unsigned char>(s[i]);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 0xF];
                } else if (c < 0x80) {
                    out += static_cast<char>(c);
                } else if (const std::size_t len = utf8Length(s, i); len != 0) {
                    // Non-ASCII text ("№") passes through as it is.
                    out.append(s.substr(i, len));
                    // The whole sequence is skipped here, and `continue` goes on with the for loop
                    // past the single-byte step at its end.
                    i += len;
                    continue;
                } else {
                    // A stray byte (from a malformed command, say) would make the line unreadable
                    // as JSON: it becomes the replacement character.
                    out += "\\ufffd";
                }
        }
        ++i;
    }
    out += '"';
}

}  // namespace

// Picks the writer by the type held and appends to one shared buffer, calling itself for the items
// of arrays and objects. The final else stands for Object, so a new alternative in the variant
// needs its own branch before it.
void Json::dumpTo(std::string& out) const {
    std::visit(
        [&out](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>) {
                out += "null";
            } else if constexpr (std::is_same_v<T, bool>) {
                out += v ? "true" : "false";
            } else if constexpr (std::is_same_v<T, double>) {
                dumpNumber(v, out);
            } else if constexpr (std::is_same_v<T, std::string>) {
                dumpString(v, out);
            } else if constexpr (std::is_same_v<T, Array>) {
                out += '[';
                bool first = true;
                for (const auto& item : v) {
                    if (!first) out += ',';
                    first = false;
                    item.dumpTo(out);
                }
                out += ']';
            } else {
                out += '{';
                bool first = true;
                for (const auto& [key, item] : v) {
                    if (!first) out += ',';
                    first = false;
                    // Keys go through the same escaping as string values.
                    dumpString(key, out);
                    out += ':';
                    item.dumpTo(out);
                }
                out += '}';
            }
        },
        v_);
}

std::string Json::dump() const {
    std::string out;
    dumpTo(out);
    return out;
}

}  // namespace kelvorn
