// MD5 digests of bytes and of files, as lowercase hexadecimal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/UtilsPlugin.h"
#include "support/TempFolder.h"

namespace {

std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// The program's own folder for the files these tests write.
const TempFolder& folder() {
    static TempFolder files("velmora_md5");
    return files;
}

std::filesystem::path tempFile(const std::string& name, const std::vector<uint8_t>& content) {
    auto path = folder().path() / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(content.data()),
                                                static_cast<std::streamsize>(content.size()));
    return path;
}

}  // namespace

TEST(UtilsPluginMd5, KnownDigestsOfBytes) {
    // RFC 1321 test suite values.
    EXPECT_EQ(UtilsPlugin::GetMD5Hash(bytesOf("")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(UtilsPlugin::GetMD5Hash(bytesOf("a")), "0cc175b9c0f1b6a831c399e269772661");
    EXPECT_EQ(UtilsPlugin::GetMD5Hash(bytesOf("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(UtilsPlugin::GetMD5Hash(bytesOf("12345678901234567890123456789012345678901234567890123456789012345678901234567890")),
              "57edf4a22be3c955ac49da2e2107b67a");
}

TEST(UtilsPluginMd5, FileDigestEqualsDigestOfItsBytes) {
    const auto fox = tempFile("fox.txt", bytesOf("The quick brown fox jumps over the lazy dog"));
    EXPECT_EQ(UtilsPlugin::GetMD5Hash(fox.string()), "9e107d9d372bb6826bd81d3542a419d6");

    // Larger than the read buffer, so the digest spans several reads.
    std::vector<uint8_t> big(200 * 1024 + 7);
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 31 + (i >> 9));
    const auto path = tempFile("big.bin", big);
    EXPECT_EQ(UtilsPlugin::GetMD5Hash(path.string()), UtilsPlugin::GetMD5Hash(big));

    // The file is closed again: it can be removed at once.
    EXPECT_TRUE(std::filesystem::remove(path));
}

TEST(UtilsPluginMd5, MissingFileErrorIsPassedOn) {
    const std::string missing = folder().file("no-such-file.png");
    try {
        UtilsPlugin::GetMD5Hash(missing);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Could not find file '" + missing + "'.");
    }
}
