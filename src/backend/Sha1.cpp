#include "backend/Sha1.h"

#include <bit>
#include <concepts>

namespace {

std::string bigEndian(std::unsigned_integral auto number) {
    std::string bytes;
    for (int shift = 8 * (sizeof number - 1); shift >= 0; shift -= 8)
        bytes += static_cast<char>(number >> shift);
    return bytes;
}

/// A round's logical function plus its constant.
std::uint32_t mix(std::size_t round, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    switch (round / 20) {
    case 0: return ((b & c) | (~b & d)) + 0x5A827999;
    case 1: return (b ^ c ^ d) + 0x6ED9EBA1;
    case 2: return ((b & c) | (b & d) | (c & d)) + 0x8F1BBCDC;
    default: return (b ^ c ^ d) + 0xCA62C1D6;
    }
}

} // namespace

std::string Sha1::of(std::string_view message) {
    Sha1 hash;
    hash.Update(message);
    hash.Final();
    return hash.GetHash();
}

void Sha1::Update(std::string_view bytes) {
    for (const char byte : bytes) {
        block[length++ % blockSize] = static_cast<std::uint8_t>(byte);
        if (length % blockSize == 0)
            Transform();
    }
}

void Sha1::Final() {
    const std::string bitCount = bigEndian(length * 8);
    Update("\x80");
    while ((length + bitCount.size()) % blockSize != 0)
        Update({"\0", 1});
    Update(bitCount);
}

std::string Sha1::GetHash() const {
    std::string digest;
    for (const std::uint32_t word : state)
        digest += bigEndian(word);
    return digest;
}

void Sha1::Transform() {
    std::array<std::uint32_t, 80> words{};
    for (std::size_t i = 0; i < blockSize; ++i)
        words[i / 4] = words[i / 4] << 8 | block[i];
    for (std::size_t i = blockSize / 4; i < words.size(); ++i)
        words[i] = std::rotl(words[i - 3] ^ words[i - 8] ^ words[i - 14] ^ words[i - 16], 1);

    auto working = state;
    for (std::size_t round = 0; round < words.size(); ++round) {
        const auto [a, b, c, d, e] = working;
        working = {std::rotl(a, 5) + mix(round, b, c, d) + e + words[round], a, std::rotl(b, 30), c, d};
    }
    for (std::size_t i = 0; i < state.size(); ++i)
        state[i] += working[i];
}
