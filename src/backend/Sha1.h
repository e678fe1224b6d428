#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/// SHA-1 (FIPS 180-1): any number of updates, then Final, then GetHash.
class Sha1 {
public:
    static constexpr std::size_t blockSize = 64;

    /// The 20 bytes of a whole message's digest.
    static std::string of(std::string_view message);

    void Reset() { *this = {}; }
    void Update(std::string_view bytes);
    void Final();
    std::string GetHash() const;

private:
    /// Folds the full block into the state.
    void Transform();

    std::array<std::uint32_t, 5> state{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    std::array<std::uint8_t, blockSize> block{};
    std::uint64_t length = 0;
};
