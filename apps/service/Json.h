#pragma once

#include <rapidjson/document.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace service {

/// A JSON object with value semantics. A member that is missing or of another type reads as empty.
class JsonObject {
public:
    JsonObject() { document.SetObject(); }
    JsonObject(std::initializer_list<std::pair<std::string_view, std::string_view>> texts);
    JsonObject(const JsonObject& other) : JsonObject() { merge(other); }
    JsonObject(JsonObject&&) = default;
    JsonObject& operator=(JsonObject&&) = default;

    /// Refuses anything but a well-formed object of modest depth. Of two members with one name the last is kept.
    static JsonObject parse(std::string_view json);

    std::string text(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    bool isText(std::string_view name) const;
    std::optional<int64_t> integer(std::string_view name) const;
    std::vector<std::string> names() const;
    JsonObject object(std::string_view name) const;

    void set(std::string_view name, std::string_view text);
    void set(std::string_view name, int64_t number) { put(name, rapidjson::Value(number)); }
    void setObject(std::string_view name, const JsonObject& object) { put(name, object.document); }
    void merge(const JsonObject& other) { putMembers(other.document); }

    std::string json() const;

private:
    const rapidjson::Value* find(std::string_view name) const;
    void put(std::string_view name, const rapidjson::Value& value);
    void putMembers(const rapidjson::Value& object);

    rapidjson::Document document;
};

/// The array of elements that are JSON already.
std::string jsonArray(const std::vector<std::string>& elements);

} // namespace service
