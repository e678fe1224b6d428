/*
 * Checks the client's own SHA-1, HMAC-SHA1, MD5 and Base64, first against fixed known results and
 * then against OpenSSL. The second part uses libcrypto as the reference for message lengths 0 to
 * 199, so block boundaries are covered without typing in expected values.
 */
#include "backend/BackendCrypto.h"
#include "backend/BackendSDKUser.h"
#include "backend/Sha1.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <random>

namespace {

const unsigned char* raw(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

TEST(Crypto, MatchesThePublishedVectors) {
    const auto sha1 = [](std::string_view message) { return BackendCrypto::toHex(Sha1::of(message)); };
    EXPECT_EQ(sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // These 56 bytes leave no room in a 64-byte block for the padding byte and the 8-byte length,
    // so a second block is needed.
    EXPECT_EQ(sha1("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    EXPECT_EQ(sha1(std::string(1'000'000, 'a')), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
    EXPECT_EQ(BackendCrypto::HMAC_SHA1("what do ya want for nothing?", "Jefe"),
              "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
    // An 80-byte key is longer than the 64-byte block, so HMAC has to hash it to 20 bytes first.
    EXPECT_EQ(
        BackendCrypto::HMAC_SHA1("Test Using Larger Than Block-Size Key - Hash Key First", std::string(80, '\xaa')),
        "aa4ae5e15272d00e95705637ce8a3b55ed402112");
    EXPECT_EQ(BackendCrypto::MD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(BackendCrypto::MD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Lengths 4, 5 and 6 leave 1, 2 and 0 bytes over a multiple of three, giving two, one and no
    // padding signs.
    EXPECT_EQ(BackendSDKUser::base64_encode("foob"), "Zm9vYg==");
    EXPECT_EQ(BackendSDKUser::base64_encode("fooba"), "Zm9vYmE=");
    EXPECT_EQ(BackendSDKUser::base64_encode("foobar"), "Zm9vYmFy");
}

TEST(Crypto, AgreesWithLibcryptoAtEveryLengthAroundABlock) {
    // The fixed seed makes a failing length fail again with the same bytes.
    std::mt19937 random(1);
    // One object serves all the rounds, so Reset has to clear whatever Final left behind.
    Sha1 reused;
    for (std::string bytes; bytes.size() < 200; bytes += static_cast<char>(random())) {
        SCOPED_TRACE(bytes.size());
        const int size = static_cast<int>(bytes.size());
        // Base64 of 199 bytes takes 268 characters and a closing NUL, which fits.
        unsigned char out[300];

        reused.Reset();
        // At 100 bytes this feeds 33 and then 67, so the second call starts in a partly filled
        // block and crosses its end.
        reused.Update(bytes.substr(0, size / 3));
        reused.Update(bytes.substr(size / 3));
        reused.Final();
        EVP_Digest(raw(bytes), size, out, nullptr, EVP_sha1(), nullptr);
        EXPECT_EQ(reused.GetHash(), std::string(out, out + 20));

        // The same bytes serve as key and message, so key lengths on both sides of 64 are tried
        // too.
        HMAC(EVP_sha1(), raw(bytes), size, raw(bytes), size, out, nullptr);
        EXPECT_EQ(BackendCrypto::HMAC_SHA1(bytes, bytes), BackendCrypto::toHex(std::string(out, out + 20)));

        const int written = EVP_EncodeBlock(out, raw(bytes), size);
        EXPECT_EQ(BackendSDKUser::base64_encode(bytes), std::string(out, out + written));
    }
}

} // namespace
