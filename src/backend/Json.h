#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// A JSON value that is safe to read whatever a server sent: a member that is missing, or of the wrong type, reads
/// as the fallback. Objects keep their members in the order set.
///
///     Json::object().set("name", nick).set("coins", 250).dump();
///     for (const Json& account : reply.elements()) show(account["profile"].text("name"));
class Json {
public:
    struct Member;
    using Elements = std::vector<Json>;
    using Members = std::vector<Member>;

    /// Null.
    Json();
    Json(std::same_as<bool> auto flag) : value(flag) {}
    Json(int number);
    Json(std::int64_t number);
    Json(double number);
    Json(std::string text);
    Json(std::string_view text);
    Json(const char* text);

    static Json object();
    static Json array();

    /// Null when the text is not JSON, or is nested absurdly deep.
    static Json parse(std::string_view text);
    /// The compact text.
    std::string dump() const;

    bool isNull() const;
    bool isBool() const;
    bool isNumber() const;
    bool isText() const;
    bool isArray() const;
    bool isObject() const;

    /// This value itself. A fraction reads as its whole part, and a number beyond an int as missing.
    std::string asText(std::string_view fallback = {}) const;
    int asInteger(int fallback = 0) const;
    double asNumber(double fallback = 0) const;
    /// Only a number written without a fraction or an exponent, within an int.
    int asWholeNumber(int fallback = 0) const;
    bool asFlag(bool fallback = false) const;

    /// A member of this object; null when there is none.
    const Json& operator[](std::string_view key) const;
    bool has(std::string_view key) const { return !(*this)[key].isNull(); }
    std::string text(std::string_view key, std::string_view fallback = {}) const {
        return (*this)[key].asText(fallback);
    }
    int integer(std::string_view key, int fallback = 0) const { return (*this)[key].asInteger(fallback); }
    double number(std::string_view key, double fallback = 0) const { return (*this)[key].asNumber(fallback); }
    int wholeNumber(std::string_view key, int fallback = 0) const { return (*this)[key].asWholeNumber(fallback); }
    bool flag(std::string_view key, bool fallback = false) const { return (*this)[key].asFlag(fallback); }

    /// An element of this array; null when there is none.
    const Json& operator[](std::size_t index) const;
    /// Empty unless this is an array, or an object.
    const Elements& elements() const;
    const Members& members() const;
    std::size_t size() const { return elements().size(); }

    /// Replaces a member where it stands, or adds it at the end. Anything but an object first becomes an empty one.
    Json& set(std::string_view key, Json member) &;
    Json set(std::string_view key, Json member) &&;
    /// Appends an element. Anything but an array first becomes an empty one.
    Json& push(Json element) &;
    Json push(Json element) &&;

    bool operator==(const Json& other) const;

private:
    class Codec;

    std::variant<std::monostate, bool, std::int64_t, double, std::string, Elements, Members> value;
};

struct Json::Member {
    std::string key;
    Json value;

    bool operator==(const Member&) const = default;
};
