// Reading a command line: splitting it into words, and the strict readers of numbers in its
// arguments.
#include "console/console.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "console/console_internal.h"

namespace kelvorn {

namespace detail {

// Each pass skips a run of whitespace and then takes a run of other characters, so "wait  0.1 "
// gives "wait" and "0.1". There is no quoting, so an argument, a file name included, cannot
// contain a space.
std::vector<std::string> tokenize(std::string_view line) {
    std::vector<std::string> words;
    auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !isSpace(line[i])) ++i;
        // With trailing whitespace the last pass ends with both indices at the end of the line,
        // and this test keeps an empty word out of the list.
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

[[noreturn]] void refuse(std::string message) {
    throw CommandError{std::move(message)};
}

void expectArgs(const Console::Args& args, std::size_t min, std::size_t max,
                std::string_view usage) {
    if (args.size() < min || args.size() > max) refuse("usage: " + std::string(usage));
}

}  // namespace detail

using detail::refuse;

namespace {

// `text` cut to at most `limit` bytes (so at most as many characters), marked by "..." when cut.
std::string cutTo(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    constexpr std::string_view Mark = "...";
    // The limit must be at least the mark's three bytes, or this unsigned subtraction would wrap.
    // With a limit of 200, a 250-byte text keeps up to 197 bytes, and fewer when byte 197 falls
    // inside a multi-byte character.
    std::size_t keep = limit - Mark.size();
    // Not inside a UTF-8 character: continuation bytes look like 10xxxxxx.
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
    return std::string(text.substr(0, keep)) + std::string(Mark);
}

// Writes an amount limit as the player types it: 100000, not 1e+05.
std::string wholeNumber(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", value);
    return buf;
}

}  // namespace

std::string quoteText(std::string_view text) {
    return cutTo(text, MaxQuoted);
}

std::string errorText(std::string_view message) {
    return cutTo(message, MaxErrorText);
}

std::uint64_t parseCountArg(std::string_view text, std::uint64_t max, std::string_view what) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    // For an unsigned value from_chars takes neither a sign nor leading whitespace. "12x" stops at
    // the x, so the end pointer differs, and a number too large for 64 bits comes back as an error
    // code instead of wrapping.
    const auto res = std::from_chars(text.data(), end, value);
    if (text.empty() || res.ec != std::errc{} || res.ptr != end || value > max) {
        refuse(std::string(what) + " must be a whole number from 0 to " + std::to_string(max) +
               ", not '" + quoteText(text) + "'");
    }
    return value;
}

long long parseIntegerArg(std::string_view text, long long min, long long max,
                          std::string_view what) {
    long long value = 0;
    const char* end = text.data() + text.size();
    // The signed reader accepts a leading minus but no plus, so "-1" parses and is then judged by
    // the range, while "+1" is refused.
    const auto res = std::from_chars(text.data(), end, value);
    if (text.empty() || res.ec != std::errc{} || res.ptr != end || value < min || value > max) {
        refuse(std::string(what) + " must be a whole number from " + std::to_string(min) + " to " +
               std::to_string(max) + ", not '" + quoteText(text) + "'");
    }
    return value;
}

double parseNumberArg(std::string_view text, std::string_view what) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, value);
    // from_chars reads "inf" and "nan" as valid doubles, so the finiteness test is what refuses
    // them. Exponents are accepted: "1e3" is 1000.
    if (text.empty() || res.ec != std::errc{} || res.ptr != end || !std::isfinite(value)) {
        refuse(std::string(what) + " must be a finite number, not '" + quoteText(text) + "'");
    }
    return value == 0 ? 0.0 : value;  // no "-0" in the state
}

double parseAmountArg(std::string_view text, std::string_view what, double max) {
    // NaN has already been refused here. It would otherwise pass both comparisons below, since
    // each of them is false for NaN.
    const double value = parseNumberArg(text, what);
    if (value < 0) {
        refuse(std::string(what) + " must not be negative, not '" + quoteText(text) + "'");
    }
    if (value > max) {
        refuse(std::string(what) + " must be at most " + wholeNumber(max) + ", not '" +
               quoteText(text) + "'");
    }
    return value;
}

}  // namespace kelvorn
