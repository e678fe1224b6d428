#include "backend/HmacSha1.h"

#include "backend/Sha1.h"

namespace {

constexpr char innerPad = 0x36;
constexpr char outerPad = 0x5C;

std::string padded(std::string key, char pad) {
    key.resize(Sha1::blockSize);
    for (char& byte : key)
        byte ^= pad;
    return key;
}

} // namespace

std::string HmacSha1::HMAC_SHA1(std::string_view message, std::string_view key) {
    const std::string shortKey = key.size() > Sha1::blockSize ? Sha1::of(key) : std::string(key);
    return Sha1::of(padded(shortKey, outerPad) + Sha1::of(padded(shortKey, innerPad).append(message)));
}
