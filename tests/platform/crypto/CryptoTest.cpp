/*
 * Checks the digest, key derivation, cipher, encoding and random functions against published
 * vectors, round trips and refused inputs. The fixed vectors pin the exact output, while the round
 * trips cover lengths and byte values that no vector lists. Bad input must end in a CryptoError
 * rather than in a short or empty result. The last test starts the warm-up, waits for it, and then
 * uses the same functions on the calling thread.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "engine/crypto/Aes.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/CryptoError.h"
#include "engine/crypto/CryptoWarmUp.h"
#include "engine/crypto/Md5.h"
#include "engine/crypto/Pbkdf2.h"
#include "engine/crypto/SecureRandom.h"

using namespace engine;

TEST(Md5, KnownDigests) {
    EXPECT_EQ(md5Hex(asBytes("")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex(asBytes("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(md5Hex(asBytes("The quick brown fox jumps over the lazy dog")), "9e107d9d372bb6826bd81d3542a419d6");
    // The raw digest and its hex form must agree, so the same input is hashed both ways.
    auto raw = md5(asBytes("abc"));
    EXPECT_EQ(toHex(raw), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Hex, RoundTripAndBadInput) {
    Bytes b{0x00, 0x7f, 0xff, 0xa5};
    EXPECT_EQ(toHex(b), "007fffa5");
    // Decoding takes digits of either case, while toHex writes lower case, so the text itself does
    // not survive the round trip here, only the bytes.
    EXPECT_EQ(fromHex("007FffA5"), b);
    // Three digits leave half a byte over; the next line has an even length but no hex digits.
    EXPECT_THROW(fromHex("abc"), CryptoError);
    EXPECT_THROW(fromHex("zz"), CryptoError);
}

TEST(Pbkdf2, Rfc6070Vectors) {
    Bytes salt(asBytes("salt").begin(), asBytes("salt").end());
    EXPECT_EQ(toHex(pbkdf2HmacSha1("password", salt, 1, 20)), "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6");
    EXPECT_EQ(toHex(pbkdf2HmacSha1("password", salt, 2, 20)), "ea600e44311f192490414fa62d3027f05da0c066");
    EXPECT_EQ(toHex(pbkdf2HmacSha1("password", salt, 4096, 20)), "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633");
    // Zero iterations and a zero output length are refused instead of giving an unmixed or empty
    // key.
    EXPECT_THROW(pbkdf2HmacSha1("p", salt, 0, 16), CryptoError);
    EXPECT_THROW(pbkdf2HmacSha1("p", salt, 1, 0), CryptoError);
}

TEST(Aes, Sp800_38aFirstBlockAndPkcs7Padding) {
    Bytes key = fromHex("2b7e151628aed2a6abf7158809cf4f3c");
    Bytes iv = fromHex("000102030405060708090a0b0c0d0e0f");
    Bytes plain = fromHex("6bc1bee22e409f96e93d7e117393172a");
    Bytes cipher = aes128CbcEncrypt(key, iv, plain);
    ASSERT_EQ(cipher.size(), 32u);  // a full block of padding follows a whole block
    // The published vector has no padding, so only the first of the two blocks can be compared
    // with it.
    EXPECT_EQ(toHex(ByteView(cipher).first(16)), "7649abac8119b246cee98e9b12e9197d");
    EXPECT_EQ(aes128CbcDecrypt(key, iv, cipher), plain);

    // Padding is added even to whole blocks, so the size is the next multiple of 16 above n: 0 and
    // 15 give 16, 17 gives 32, and 100 gives (6 + 1) * 16 = 112.
    for (size_t n : {0u, 1u, 15u, 17u, 100u}) {
        Bytes p(n, 0x5a);
        Bytes c = aes128CbcEncrypt(key, iv, p);
        EXPECT_EQ(c.size(), (n / 16 + 1) * 16);
        EXPECT_EQ(aes128CbcDecrypt(key, iv, c), p);
    }
}

TEST(Aes, RefusesBadLengthsAndBadPadding) {
    Bytes key = fromHex("2b7e151628aed2a6abf7158809cf4f3c");
    Bytes iv(16, 0);
    EXPECT_THROW(aes128CbcEncrypt(Bytes(15, 0), iv, Bytes{1}), CryptoError);
    EXPECT_THROW(aes128CbcEncrypt(key, Bytes(8, 0), Bytes{1}), CryptoError);
    EXPECT_THROW(aes128CbcDecrypt(key, iv, Bytes{}), CryptoError);
    EXPECT_THROW(aes128CbcDecrypt(key, iv, Bytes(17, 0)), CryptoError);

    // The text is exactly 32 bytes, so the last of the three cipher blocks holds nothing but
    // padding.
    Bytes cipher = aes128CbcEncrypt(key, iv, asBytes("some content that is long enough"));
    Bytes wrongKey = key;
    wrongKey[0] ^= 1;
    // A wrong key is noticed only through the padding. Garbled bytes can form valid padding by
    // chance, roughly once in 256 keys, so the fixed key, IV and text are what make this result
    // repeatable; changing them may make the test fail.
    EXPECT_THROW(aes128CbcDecrypt(wrongKey, iv, cipher), CryptoError);
    Bytes damaged = cipher;
    // Changing one bit of the last cipher block garbles the whole block when it is decrypted, and
    // the padding with it.
    damaged.back() ^= 0x40;
    EXPECT_THROW(aes128CbcDecrypt(key, iv, damaged), CryptoError);
}

TEST(Base64, Rfc4648VectorsAndBadInput) {
    // Lengths 0 to 6 go twice through each remainder of division by 3, which decides whether two,
    // one or no padding characters follow.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"}};
    for (auto [plain, encoded] : cases) {
        EXPECT_EQ(base64Encode(asBytes(plain)), encoded);
        Bytes decoded = base64Decode(encoded);
        EXPECT_EQ(std::string(decoded.begin(), decoded.end()), plain);
    }
    // Zero bytes must not end the data early, as they would if it were handled as a C string.
    Bytes zeros(5, 0);
    EXPECT_EQ(base64Decode(base64Encode(zeros)), zeros);
    // In order: a length that is not a multiple of 4, too much padding, data after padding, a
    // character outside the alphabet, and padding at the start.
    for (const char* bad : {"Zg=", "Z===", "Zg=a", "Zm9v!A==", "=Zm9"}) EXPECT_THROW(base64Decode(bad), CryptoError) << bad;
}

TEST(SecureRandom, IdentifiersHaveTheirFormAndDiffer) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        std::string id = randomIdentifierHex();
        ASSERT_EQ(id.size(), 32u);
        ASSERT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
        // The set drops duplicates, so a size of 100 after the loop proves that no identifier came
        // twice.
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 100u);
    std::string g = randomGuid();
    // This must stop the test on failure, because the lines below index up to position 19.
    ASSERT_EQ(g.size(), 36u);
    EXPECT_EQ(g[8], '-');
    // In the 8-4-4-4-12 layout the third group starts at 8 + 1 + 4 + 1 = 14 with the version
    // digit, and the fourth at 19 with the variant, which is one of 8, 9, a or b.
    EXPECT_EQ(g[14], '4');
    EXPECT_NE(std::string("89ab").find(g[19]), std::string::npos);
    EXPECT_EQ(secureRandomBytes(0).size(), 0u);
    EXPECT_NE(secureRandomBytes(32), secureRandomBytes(32));
}

TEST(CryptoWarmUp, RunsOnceOnAnotherThreadAndLeavesTheFunctionsWorking) {
    const std::shared_future<void> first = warmUpCryptoAhead();
    ASSERT_TRUE(first.valid());
    first.wait();
    const std::shared_future<void> again = warmUpCryptoAhead();
    // A zero timeout only polls, so this passes only if the returned future is already complete.
    EXPECT_EQ(again.wait_for(std::chrono::seconds(0)), std::future_status::ready) << "a second call starts nothing new";
    // The library answers as before on this thread.
    const Bytes key = pbkdf2HmacSha1("password", asBytes("saltsalt"), 2, kAes128KeySize);
    const Bytes iv = secureRandomBytes(kAesBlockSize);
    const Bytes plain{'h', 'e', 'l', 'l', 'o'};
    EXPECT_EQ(aes128CbcDecrypt(key, iv, aes128CbcEncrypt(key, iv, plain)), plain);
}
