#include "backend/Encoding.h"

#include <fmt/core.h>

#include <cstdint>

namespace {

constexpr std::string_view base64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view unreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";

} // namespace

std::string base64(std::string_view bytes) {
    std::string text;
    for (std::size_t start = 0; start < bytes.size(); start += 3) {
        const std::string_view group = bytes.substr(start, 3);
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < 3; ++i)
            bits = bits << 8 | (i < group.size() ? static_cast<unsigned char>(group[i]) : 0);
        for (std::size_t i = 0; i < 4; ++i)
            text += i <= group.size() ? base64Digits[bits >> (18 - 6 * i) & 63] : '=';
    }
    return text;
}

std::string percentEncoded(std::string_view text) {
    std::string encoded;
    for (const char byte : text) {
        if (unreserved.find(byte) != unreserved.npos)
            encoded += byte;
        else
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(byte));
    }
    return encoded;
}

std::string searchQueryText(std::string_view query, int limit, std::string_view sort, int skip) {
    std::string text = "query=" + percentEncoded(query);
    if (limit > 0)
        text += fmt::format("&limit={}", limit);
    if (!sort.empty())
        text += "&sort=" + percentEncoded(sort);
    if (skip > 0)
        text += fmt::format("&skip={}", skip);
    return text;
}

std::string blankedOut(std::string text, std::string_view secret) {
    constexpr std::string_view blank = "***";
    if (secret.empty())
        return text;
    for (auto at = text.find(secret); at != text.npos; at = text.find(secret, at + blank.size()))
        text.replace(at, secret.size(), blank);
    return text;
}
