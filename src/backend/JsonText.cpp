#include "backend/Json.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <optional>

/// Converts from rapidjson's tree, and to its writer.
class Json::Codec {
public:
    using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

    /// Copying, comparing and destroying a value all recurse, so depth is bounded where values come in.
    static constexpr int deepestNesting = 64;

    static std::optional<Json> read(const rapidjson::Value& source, int depth) {
        if (depth > deepestNesting)
            return std::nullopt;
        switch (source.GetType()) {
        case rapidjson::kNullType: return Json();
        case rapidjson::kFalseType:
        case rapidjson::kTrueType: return Json(source.GetBool());
        case rapidjson::kNumberType: return readNumber(source);
        case rapidjson::kStringType: return Json(textOf(source));
        case rapidjson::kArrayType: return readArray(source, depth);
        case rapidjson::kObjectType: return readObject(source, depth);
        }
        return std::nullopt;
    }

    static void write(Writer& out, const Json& json) {
        std::visit([&](const auto& held) { put(out, held); }, json.value);
    }

private:
    static std::string textOf(const rapidjson::Value& text) { return {text.GetString(), text.GetStringLength()}; }

    /// A number too large for a double would be read as infinity, which JSON cannot write back.
    static std::optional<Json> readNumber(const rapidjson::Value& number) {
        if (number.IsInt64())
            return Json(number.GetInt64());
        if (!std::isfinite(number.GetDouble()))
            return std::nullopt;
        return Json(number.GetDouble());
    }

    static std::optional<Json> readArray(const rapidjson::Value& source, int depth) {
        Json json = array();
        for (const auto& element : source.GetArray()) {
            auto child = read(element, depth + 1);
            if (!child)
                return std::nullopt;
            json.push(std::move(*child));
        }
        return json;
    }

    static std::optional<Json> readObject(const rapidjson::Value& source, int depth) {
        Json json = object();
        for (auto member = source.MemberBegin(); member != source.MemberEnd(); ++member) {
            auto child = read(member->value, depth + 1);
            if (!child)
                return std::nullopt;
            // Not through set, whose search would make a huge object quadratic.
            std::get<Members>(json.value).push_back({textOf(member->name), std::move(*child)});
        }
        return json;
    }

    static void put(Writer& out, std::monostate) { out.Null(); }
    static void put(Writer& out, bool flag) { out.Bool(flag); }
    static void put(Writer& out, std::int64_t number) { out.Int64(number); }
    static void put(Writer& out, double number) { std::isfinite(number) ? out.Double(number) : out.Null(); }

    static void put(Writer& out, const std::string& text) {
        out.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    }

    static void put(Writer& out, const Elements& elements) {
        out.StartArray();
        for (const Json& element : elements)
            write(out, element);
        out.EndArray();
    }

    static void put(Writer& out, const Members& members) {
        out.StartObject();
        for (const auto& [key, member] : members) {
            put(out, key);
            write(out, member);
        }
        out.EndObject();
    }
};

Json Json::parse(std::string_view text) {
    // rapidjson would take a zero byte for the end of the text.
    if (text.empty() || text.find('\0') != text.npos)
        return {};
    rapidjson::Document document;
    if (document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size()).HasParseError())
        return {};
    return Codec::read(document, 0).value_or(Json());
}

std::string Json::dump() const {
    rapidjson::StringBuffer buffer;
    Codec::Writer out(buffer);
    Codec::write(out, *this);
    return {buffer.GetString(), buffer.GetSize()};
}
