/*
 * Keeps JSON objects in rapidjson documents that hold their own copies of strings, so one object
 * doesn't depend on another's memory. Incoming text is parsed into a temporary document, checked
 * for depth and width, then copied member by member through put. The setters and merges also end
 * in put, which replaces or adds a name and keeps the width limit. Readers go through find, which
 * gives null for a missing member.
 */
#include "Json.h"

#include "Refusal.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>

namespace service {
namespace {

using rapidjson::Value;

constexpr int maxDepth = 16;
constexpr size_t maxMembers = 256;

// The Value only points at the text, so it must not outlive it. A default string_view has a null
// pointer, hence the literal for an empty one.
Value viewOf(std::string_view text) {
    return Value(rapidjson::StringRef(text.empty() ? "" : text.data(), text.size()));
}

std::string_view textOf(const Value& value) {
    return {value.GetString(), value.GetStringLength()};
}

/// Copying and writing recurse, and members are found one by one, so both depth and width need a bound.
bool isModest(const Value& value, int depth = 0) {
    // The outermost object is at depth 0, so a value inside 16 levels passes and one inside 17 is
    // refused, even a plain number.
    if (depth > maxDepth)
        return false;
    if (value.IsArray())
        return std::all_of(value.Begin(), value.End(), [=](const Value& item) { return isModest(item, depth + 1); });
    if (!value.IsObject())
        return true;
    return value.MemberCount() <= maxMembers &&
           std::all_of(value.MemberBegin(), value.MemberEnd(),
                       [=](const auto& member) { return isModest(member.value, depth + 1); });
}

} // namespace

JsonObject::JsonObject(std::initializer_list<std::pair<std::string_view, std::string_view>> texts) : JsonObject() {
    for (const auto& [name, text] : texts)
        set(name, text);
}

JsonObject JsonObject::parse(std::string_view json) {
    rapidjson::Document parsed;
    // The iterative parser doesn't recurse, so deep nesting can't exhaust the stack before
    // isModest has seen it.
    parsed.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(json.data(), json.size());
    require(!parsed.HasParseError() && parsed.IsObject(), Status::BadRequest, "the body is not a JSON object");
    require(isModest(parsed), Status::BadRequest, "the body is too deeply nested or has too many members");
    JsonObject object;
    // Putting members one at a time folds duplicates: {"a":1,"a":2} keeps 2. Those in nested
    // objects stay until object() copies them out.
    object.putMembers(parsed);
    return object;
}

std::string JsonObject::text(std::string_view name) const {
    const Value* value = find(name);
    return std::string(value && value->IsString() ? textOf(*value) : "");
}

bool JsonObject::isText(std::string_view name) const {
    const Value* value = find(name);
    return value && value->IsString();
}

// 5 is an integer here, but 5.0 and anything beyond 64 signed bits are not.
std::optional<int64_t> JsonObject::integer(std::string_view name) const {
    const Value* value = find(name);
    return value && value->IsInt64() ? std::optional(value->GetInt64()) : std::nullopt;
}

std::vector<std::string> JsonObject::names() const {
    std::vector<std::string> names;
    for (const auto& member : document.GetObject())
        names.emplace_back(textOf(member.name));
    return names;
}

JsonObject JsonObject::object(std::string_view name) const {
    JsonObject member;
    if (const Value* value = find(name); value && value->IsObject())
        member.putMembers(*value);
    return member;
}

void JsonObject::set(std::string_view name, std::string_view text) {
    // put would copy a mere view as a pointer to the caller's characters, so the text is first
    // copied into this document's allocator.
    put(name, Value(viewOf(text).GetString(), text.size(), document.GetAllocator()));
}

std::string JsonObject::json() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer writer(buffer);
    require(document.Accept(writer), Status::BadRequest, "a number is out of range");
    return {buffer.GetString(), buffer.GetSize()};
}

const Value* JsonObject::find(std::string_view name) const {
    const auto member = document.FindMember(viewOf(name));
    return member == document.MemberEnd() ? nullptr : &member->value;
}

void JsonObject::put(std::string_view name, const Value& value) {
    auto& allocator = document.GetAllocator();
    if (const Value key = viewOf(name); document.HasMember(key)) {
        document[key].CopyFrom(value, allocator);
        return;
    }
    // Only a new name counts against the limit, so a full object can still have its members
    // replaced.
    require(document.MemberCount() < maxMembers, Status::TooLarge, "the document has too many members");
    document.AddMember(Value(name.data(), name.size(), allocator), Value(value, allocator), allocator);
}

void JsonObject::putMembers(const Value& object) {
    for (const auto& member : object.GetObject())
        put(textOf(member.name), member.value);
}

std::string jsonArray(const std::vector<std::string>& elements) {
    std::string list;
    for (const std::string& element : elements)
        list += (list.empty() ? "" : ",") + element;
    return '[' + list + ']';
}

} // namespace service
