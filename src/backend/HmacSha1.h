#pragma once

#include <string>
#include <string_view>

/// HMAC (RFC 2104) over SHA-1.
class HmacSha1 {
public:
    /// The 20 bytes of the digest.
    static std::string HMAC_SHA1(std::string_view message, std::string_view key);
};
