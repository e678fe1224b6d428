#pragma once

#include <string>
#include <string_view>

/// The request signature and its digests. Every result is lower-case hexadecimal.
class BackendCrypto {
public:
    static std::string toHex(std::string_view bytes);
    static std::string MD5(std::string_view bytes);
    static std::string HMAC_SHA1(std::string_view message, std::string_view key);

    /// Of a request with a body, and of one without. The path has no query; the API key plays no part.
    static std::string sign(std::string_view apiKey, std::string_view apiSecret, std::string_view body,
                            std::string_view contentType, std::string_view date, std::string_view method,
                            std::string_view path);
    static std::string sign(std::string_view apiKey, std::string_view apiSecret, std::string_view date,
                            std::string_view method, std::string_view path);
};
