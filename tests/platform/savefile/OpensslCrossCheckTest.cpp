// The encrypted format checked against the openssl command-line tool, an
// implementation independent of ours.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "support/TempFolder.h"
#include "engine/crypto/Md5.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/savefile/SaveFile.h"

using namespace engine;

namespace {

// SetUp looks for the tool at this path and the commands call it by the same path, so a copy found
// elsewhere through PATH is not used.
const char* kOpenssl = "/usr/bin/openssl";

// Runs a shell command and returns what it printed to standard output. A non-zero exit marks the
// test as failed but does not stop it, so callers still get the output so far.
std::string run(const std::string& command) {
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return "";
    std::string out;
    char buf[256];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    int rc = ::pclose(p);
    EXPECT_EQ(rc, 0) << command;
    return out;
}

// "openssl kdf" prints the key as colon-separated upper-case hex.
std::string opensslSaveKey(const std::string& password, const std::string& ivHex) {
    // The IV doubles as the PBKDF2 salt, with SHA-1, 100 rounds and a key of 16 bytes. The library
    // has to use the same values or the two sides derive different keys.
    std::string out = run(std::string(kOpenssl) + " kdf -keylen 16 -kdfopt digest:SHA1 -kdfopt pass:" + password +
                          " -kdfopt hexsalt:" + ivHex + " -kdfopt iter:100 PBKDF2");
    std::string hex;
    // Drops the colons and the line end and lowers the case, so "0A:1B" becomes "0a1b", as the -K
    // option takes it.
    for (char c : out)
        if (std::isxdigit(static_cast<unsigned char>(c))) hex.push_back(static_cast<char>(std::tolower(c)));
    return hex;
}

// A file that cannot be opened reads as empty; there is no error.
Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, ByteView data) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

}  // namespace

class OpensslCrossCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so machines without the tool report a
        // skip and not a failure.
        if (!std::filesystem::exists(kOpenssl)) GTEST_SKIP() << "openssl tool not installed (scripts/setup.sh)";
    }
    TempFolder dir;
    // Plain ASCII so it passes a shell argument untouched.
    std::string password = "wpxo.cache.fold.r3.0123456789abcdef0123456789abcdef";
};

TEST_F(OpensslCrossCheck, FileWrittenByOpensslIsReadByTheLibrary) {
    std::string ivHex = randomIdentifierHex();
    std::string key = opensslSaveKey(password, ivHex);
    // 16 bytes are 32 hex digits. A shorter key means the derivation failed, and going on would
    // only blur the cause.
    ASSERT_EQ(key.size(), 32u);
    std::string json =
        R"({"__LocalSaveVersion":{"__type":"int32","value":1},"CurLevel":{"__type":"int32","value":12},)"
        R"("DailySign_SignDay":{"__type":"int32[]","value":[0,1,2]},"AllAlbumData":{"__type":"bytes","value":"AAEC"},)"
        R"("GiftInstallIdentity":{"__type":"string","value":"abc"}})";
    writeFile(dir.file("plain.json"), asBytes(json));
    run(std::string(kOpenssl) + " enc -aes-128-cbc -K " + key + " -iv " + ivHex + " -in " + dir.file("plain.json") +
        " -out " + dir.file("cipher.bin"));
    // A save file is the 16 raw IV bytes followed by the ciphertext, so the reader can derive the
    // key from the password and the file alone.
    Bytes file = fromHex(ivHex);
    Bytes cipher = readFile(dir.file("cipher.bin"));
    file.insert(file.end(), cipher.begin(), cipher.end());
    writeFile(dir.file("save.es3"), file);

    SaveFileSettings s{dir.file("save.es3"), SaveEncryption::Aes, password};
    Bytes raw = SaveFile::readRaw(s);
    EXPECT_EQ(std::string(raw.begin(), raw.end()), json);
    SaveDocument doc = SaveFile::readDocument(s);
    EXPECT_EQ(doc.load<int32_t>("CurLevel"), 12);
    EXPECT_EQ(doc.load<std::vector<int32_t>>("DailySign_SignDay"), (std::vector<int32_t>{0, 1, 2}));
    // "AAEC" is base64 for the bytes 0, 1, 2.
    EXPECT_EQ(doc.load<std::vector<uint8_t>>("AllAlbumData"), (std::vector<uint8_t>{0, 1, 2}));
    EXPECT_EQ(doc.load<std::string>("GiftInstallIdentity"), "abc");
}

TEST_F(OpensslCrossCheck, FileWrittenByTheLibraryIsDecryptedByOpenssl) {
    SaveFileSettings s{dir.file("ours.es3"), SaveEncryption::Aes, password};
    SaveDocument doc;
    doc.save<int32_t>("CurLevel", 33);
    doc.save<std::string>("GiftInstallIdentity", "xyz");
    SaveFile::write(doc, s);

    Bytes file = readFile(s.path);
    // The smallest valid file is 16 bytes of IV and one cipher block of 16. The check also keeps
    // the split below within bounds.
    ASSERT_GE(file.size(), 32u);
    std::string ivHex = toHex(ByteView(file).first(16));
    writeFile(dir.file("cipher.bin"), ByteView(file).subspan(16));
    std::string key = opensslSaveKey(password, ivHex);
    std::string plain = run(std::string(kOpenssl) + " enc -d -aes-128-cbc -K " + key + " -iv " + ivHex + " -in " +
                            dir.file("cipher.bin"));
    // What openssl decrypts must be the document's serialised bytes exactly, with the padding
    // gone.
    Bytes expected = doc.toBytes();
    EXPECT_EQ(plain, std::string(expected.begin(), expected.end()));
}
