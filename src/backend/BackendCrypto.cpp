/*
 * Computes the hexadecimal digests and the request signatures. Each sign joins the request's parts
 * with newlines in a fixed order and keys an HMAC-SHA1 of them with the API secret; a body enters
 * through its MD5, not as itself.
 */
#include "backend/BackendCrypto.h"

#include "backend/HmacSha1.h"
#include "engine/Log.h"

#include <fmt/core.h>
#include <openssl/evp.h>

#include <array>

std::string BackendCrypto::toHex(std::string_view bytes) {
    std::string hex;
    // Without the cast, a byte above 7f could be a negative char and print with a minus sign.
    for (const char byte : bytes)
        hex += fmt::format("{:02x}", static_cast<unsigned char>(byte));
    return hex;
}

std::string BackendCrypto::MD5(std::string_view bytes) {
    // The buffer fits the largest digest; MD5 fills 16 bytes of it, and size cuts off the rest,
    // leaving 32 hex digits.
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_md5(), nullptr);
    return toHex(std::string(digest.begin(), digest.begin() + size));
}

std::string BackendCrypto::HMAC_SHA1(std::string_view message, std::string_view key) {
    return toHex(HmacSha1::HMAC_SHA1(message, key));
}

std::string BackendCrypto::sign(std::string_view, std::string_view apiSecret, std::string_view body,
                                std::string_view contentType, std::string_view date, std::string_view method,
                                std::string_view path) {
    return HMAC_SHA1(fmt::format("{}\n{}\n{}\n{}\n{}", method, MD5(body), contentType, date, path), apiSecret);
}

std::string BackendCrypto::sign(std::string_view, std::string_view apiSecret, std::string_view date,
                                std::string_view method, std::string_view path) {
    const std::string message = fmt::format("{}\n{}\n{}", method, date, path);
    std::string signature = HMAC_SHA1(message, apiSecret);
    engine::log(fmt::format("HMAC: {} - encrypted str: {}", signature, message));
    return signature;
}
