#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Digests and random values, all as lower-case hexadecimal text.
namespace service::crypto {

std::string md5(std::string_view data);
std::string sha256(std::string_view data);
std::string hmacSha1(std::string_view key, std::string_view message);

std::string newId();
std::string newToken();

/// A fresh salt followed by the scrypt hash.
std::string hashPassword(std::string_view password);
bool passwordMatches(std::string_view password, std::string_view hashed);

/// Compares in a time that does not tell where two secrets differ.
bool sameSecret(std::string_view a, std::string_view b);

std::optional<std::string> decodeBase64(std::string_view text);

} // namespace service::crypto
