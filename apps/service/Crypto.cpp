/*
 * Wraps libcrypto for digests, random identifiers and password hashing. Results leave as
 * lower-case hex, except that decodeBase64 gives back the raw bytes. A failing libcrypto call
 * throws through check, whereas malformed base64 is an expected input and yields nothing. Hashing
 * and verifying a password share saltedHash, so both derive the hash in the same way.
 */
#include "Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <span>
#include <stdexcept>
#include <vector>

namespace service::crypto {
namespace {

// Stored password hashes depend on saltBytes, passwordHashBytes and the scrypt numbers below, none
// of which is stored with them: changing one makes every earlier hash fail to match.
constexpr size_t idBytes = 12, tokenBytes = 32, saltBytes = 16, passwordHashBytes = 32;
constexpr uint64_t scryptCost = 1 << 14, scryptBlockSize = 8, scryptLanes = 1;

using Digest = std::array<unsigned char, EVP_MAX_MD_SIZE>;

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

void check(bool succeeded) {
    if (!succeeded)
        throw std::runtime_error("libcrypto failed");
}

std::string hex(std::span<const unsigned char> bytes) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : bytes)
        text += {digits[byte >> 4], digits[byte & 15]};
    return text;
}

std::string digest(const EVP_MD* algorithm, std::string_view data) {
    Digest out;
    unsigned size = 0;
    check(EVP_Digest(data.data(), data.size(), out.data(), &size, algorithm, nullptr) == 1);
    return hex({out.data(), size});
}

std::string randomHex(size_t count) {
    std::vector<unsigned char> bytes(count);
    check(RAND_bytes(bytes.data(), static_cast<int>(count)) == 1);
    return hex(bytes);
}

// The salt goes in as its hex text, not as the bytes it spells, and is put in front of the result:
// 32 digits of salt and 64 of hash make 96 characters.
std::string saltedHash(std::string_view password, std::string_view salt) {
    std::array<unsigned char, passwordHashBytes> out;
    check(EVP_PBE_scrypt(password.data(), password.size(), bytesOf(salt), salt.size(), scryptCost, scryptBlockSize,
                         scryptLanes, 0, out.data(), out.size()) == 1);
    return std::string(salt) + hex(out);
}

} // namespace

std::string md5(std::string_view data) {
    return digest(EVP_md5(), data);
}

std::string sha256(std::string_view data) {
    return digest(EVP_sha256(), data);
}

std::string hmacSha1(std::string_view key, std::string_view message) {
    Digest out;
    unsigned size = 0;
    check(HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), bytesOf(message), message.size(), out.data(),
               &size) != nullptr);
    return hex({out.data(), size});
}

std::string newId() {
    return randomHex(idBytes);
}

std::string newToken() {
    return randomHex(tokenBytes);
}

std::string hashPassword(std::string_view password) {
    return saltedHash(password, randomHex(saltBytes));
}

// Hashes again with the salt read from the first 32 characters. An empty or shortened stored value
// differs in length from the new hash, so it matches no password.
bool passwordMatches(std::string_view password, std::string_view hashed) {
    return sameSecret(saltedHash(password, hashed.substr(0, 2 * saltBytes)), hashed);
}

bool sameSecret(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// EVP_DecodeBlock counts padding as zero bytes, so these are cut off: "TQ==" decodes to 3 bytes,
// less 2 leaves "M". Its -1 for bad input is below even a padding of 0.
std::optional<std::string> decodeBase64(std::string_view text) {
    const size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    std::vector<unsigned char> bytes(text.size());
    const int size = EVP_DecodeBlock(bytes.data(), bytesOf(text), static_cast<int>(text.size()));
    if (size < static_cast<int>(padding))
        return std::nullopt;
    return std::string(bytes.begin(), bytes.begin() + (size - padding));
}

} // namespace service::crypto
