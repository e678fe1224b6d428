#include "backend/Json.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

const Json& null() {
    static const Json value;
    return value;
}

} // namespace

Json::Json() = default;
Json::Json(int number) : value(std::int64_t{number}) {}
Json::Json(std::int64_t number) : value(number) {}
Json::Json(double number) : value(number) {}
Json::Json(std::string text) : value(std::move(text)) {}
Json::Json(std::string_view text) : Json(std::string(text)) {}
Json::Json(const char* text) : Json(std::string(text)) {}

Json Json::object() {
    Json json;
    json.value.emplace<Members>();
    return json;
}

Json Json::array() {
    Json json;
    json.value.emplace<Elements>();
    return json;
}

bool Json::isNull() const {
    return std::holds_alternative<std::monostate>(value);
}

bool Json::isBool() const {
    return std::holds_alternative<bool>(value);
}

bool Json::isNumber() const {
    return std::holds_alternative<std::int64_t>(value) || std::holds_alternative<double>(value);
}

bool Json::isText() const {
    return std::holds_alternative<std::string>(value);
}

bool Json::isArray() const {
    return std::holds_alternative<Elements>(value);
}

bool Json::isObject() const {
    return std::holds_alternative<Members>(value);
}

std::string Json::asText(std::string_view fallback) const {
    return isText() ? std::get<std::string>(value) : std::string(fallback);
}

int Json::asInteger(int fallback) const {
    const double number = asNumber(fallback);
    const bool fits = number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(number) : fallback;
}

int Json::asWholeNumber(int fallback) const {
    const auto* whole = std::get_if<std::int64_t>(&value);
    const bool fits = whole && *whole >= std::numeric_limits<int>::min() && *whole <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(*whole) : fallback;
}

double Json::asNumber(double fallback) const {
    if (const auto* whole = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*whole);
    return isNumber() ? std::get<double>(value) : fallback;
}

bool Json::asFlag(bool fallback) const {
    return isBool() ? std::get<bool>(value) : fallback;
}

const Json& Json::operator[](std::string_view key) const {
    const auto member = std::ranges::find(members(), key, &Member::key);
    return member == members().end() ? null() : member->value;
}

const Json& Json::operator[](std::size_t index) const {
    return index < size() ? elements()[index] : null();
}

const Json::Elements& Json::elements() const {
    static const Elements none;
    return isArray() ? std::get<Elements>(value) : none;
}

const Json::Members& Json::members() const {
    static const Members none;
    return isObject() ? std::get<Members>(value) : none;
}

Json& Json::set(std::string_view key, Json member) & {
    Members& all = isObject() ? std::get<Members>(value) : value.emplace<Members>();
    if (const auto known = std::ranges::find(all, key, &Member::key); known != all.end())
        known->value = std::move(member);
    else
        all.push_back({std::string(key), std::move(member)});
    return *this;
}

Json Json::set(std::string_view key, Json member) && {
    return std::move(set(key, std::move(member)));
}

Json& Json::push(Json element) & {
    (isArray() ? std::get<Elements>(value) : value.emplace<Elements>()).push_back(std::move(element));
    return *this;
}

Json Json::push(Json element) && {
    return std::move(push(std::move(element)));
}

bool Json::operator==(const Json& other) const {
    return value == other.value;
}
