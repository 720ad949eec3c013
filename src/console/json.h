// A small JSON value for the console's replies: built in code, written on one line.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace kelvorn {

class Json {
public:
    using Array = std::vector<Json>;
    // Object keys keep their insertion order, so replies read the same every time.
    using Object = std::vector<std::pair<std::string, Json>>;

    Json() : v_(nullptr) {}
    Json(std::nullptr_t) : v_(nullptr) {}
    Json(bool b) : v_(b) {}
    Json(int n) : v_(static_cast<double>(n)) {}
    Json(unsigned n) : v_(static_cast<double>(n)) {}
    Json(long n) : v_(static_cast<double>(n)) {}
    Json(long long n) : v_(static_cast<double>(n)) {}
    Json(unsigned long n) : v_(static_cast<double>(n)) {}
    Json(unsigned long long n) : v_(static_cast<double>(n)) {}
    Json(double d) : v_(d) {}
    Json(const char* s) : v_(std::string(s)) {}
    Json(std::string s) : v_(std::move(s)) {}
    Json(std::string_view s) : v_(std::string(s)) {}
    Json(Array a) : v_(std::move(a)) {}
    Json(Object o) : v_(std::move(o)) {}

    static Json object() { return Json(Object{}); }
    static Json array() { return Json(Array{}); }

    // Object: sets a key (replacing it when present). Array: appends.
    Json& set(std::string key, Json value);
    Json& push(Json value);
    // Object member, or null when absent or not an object.
    const Json* get(std::string_view key) const;

    bool isNull() const { return std::holds_alternative<std::nullptr_t>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isNumber() const { return std::holds_alternative<double>(v_); }
    bool isString() const { return std::holds_alternative<std::string>(v_); }
    bool isObject() const { return std::holds_alternative<Object>(v_); }
    bool isArray() const { return std::holds_alternative<Array>(v_); }
    bool asBool() const { return std::get<bool>(v_); }
    double asNumber() const { return std::get<double>(v_); }
    const std::string& asString() const { return std::get<std::string>(v_); }
    const Object& asObject() const { return std::get<Object>(v_); }
    const Array& asArray() const { return std::get<Array>(v_); }

    // Reads one JSON text (RFC 8259, surrounding whitespace allowed); nothing when it is not one.
    // Tests and tools read the console's replies back with it.
    static std::optional<Json> parse(std::string_view text);

    friend bool operator==(const Json& a, const Json& b) { return a.v_ == b.v_; }

    // One line, no spaces; numbers in the shortest form that reads back exactly; non-finite
    // numbers are written as null.
    std::string dump() const;
    void dumpTo(std::string& out) const;

private:
    std::variant<std::nullptr_t, bool, double, std::string, Array, Object> v_;
};

}  // namespace kelvorn
