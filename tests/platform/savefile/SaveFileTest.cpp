/*
 * Exercises the save system at three levels: typed values in an in-memory SaveDocument, whole
 * files written and read through SaveFile, and the sealed bytes made by encryptSaveContent. Each
 * file test works in its own TempFolder and names its file with a settings value that bundles
 * path, encryption and password, so a load must use the same settings as the save. Some tests also
 * read the file directly, past SaveFile, to check what really lands on disk. The commit hook is
 * static state shared by every save, so the test that sets it has to clear it again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/TempFolder.h"
#include "engine/crypto/CryptoError.h"
#include "engine/savefile/FileError.h"
#include "engine/savefile/SaveCipher.h"
#include "engine/savefile/SaveFile.h"

using namespace engine;

namespace {

SaveFileSettings aes(const std::string& path, const std::string& password = "pw") {
    return {path, SaveEncryption::Aes, password};
}

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(SaveDocument, TypedValuesRoundTripThroughBytes) {
    SaveDocument doc;
    doc.save<int32_t>("CurLevel", -7);
    doc.save<std::vector<int32_t>>("Days", {1, 2, 2147483647});
    doc.save<std::vector<uint8_t>>("Blob", {0, 1, 254, 255});
    doc.save<std::string>("Name", "体力 ok");
    doc.save<bool>("Flag", true);
    // Bit 40 lies outside 32 bits, so a value cut down to int32 on the way would come back as 0.
    doc.save<int64_t>("Big", 1LL << 40);
    SaveDocument back = SaveDocument::fromBytes(doc.toBytes());
    // Keys come back in the order they were saved, not sorted; sorting would put "Big" first.
    EXPECT_EQ(back.keys(), (std::vector<std::string>{"CurLevel", "Days", "Blob", "Name", "Flag", "Big"}));
    EXPECT_EQ(back.load<int32_t>("CurLevel"), -7);
    EXPECT_EQ(back.load<std::vector<int32_t>>("Days"), (std::vector<int32_t>{1, 2, 2147483647}));
    EXPECT_EQ(back.load<std::vector<uint8_t>>("Blob"), (std::vector<uint8_t>{0, 1, 254, 255}));
    EXPECT_EQ(back.load<std::string>("Name"), "体力 ok");
    EXPECT_TRUE(back.load<bool>("Flag"));
    EXPECT_EQ(back.load<int64_t>("Big"), 1LL << 40);
    // The notation on disk.
    EXPECT_EQ(back.json()["Blob"]["__type"], "bytes");
    // Four bytes make one full base64 group and a remainder: 00 01 FE gives "AAH+" and the lone FF
    // gives "/w==".
    EXPECT_EQ(back.json()["Blob"]["value"], "AAH+/w==");
    EXPECT_EQ(back.json()["Days"]["__type"], "int32[]");
    EXPECT_EQ(back.typeOf("CurLevel"), "int32");
}

TEST(SaveDocument, MissingKeyAndTypeMismatchFail) {
    SaveDocument doc;
    doc.save<std::string>("CurLevel", "3");
    EXPECT_TRUE(doc.hasKey("CurLevel"));
    EXPECT_THROW(doc.load<int32_t>("CurLevel"), SaveFileTypeError);
    EXPECT_THROW(doc.load<int32_t>("Nope"), SaveFileKeyError);
    EXPECT_TRUE(doc.remove("CurLevel"));
    EXPECT_FALSE(doc.hasKey("CurLevel"));
}

TEST(SaveDocument, RefusesContentThatIsNotTheFormat) {
    struct Case {
        const char* content;
        bool formatError;  // otherwise parses but the typed load fails
    };
    // The last three rows are well-formed entries whose value does not fit the declared int32:
    // 2147483648 is one above the maximum, 1.5 is not whole, and "1" is a string. Such values are
    // checked by the typed load, not while parsing.
    const Case cases[] = {
        {"", true},
        {"{", true},
        {"[1,2]", true},
        {R"({"a": 1})", true},
        {R"({"a": {"value": 1}})", true},
        {R"({"a": {"__type": 5, "value": 1}})", true},
        {R"({"a": {"__type": "int32"}})", true},
        {R"({"a": {"__type": "int32", "value": 2147483648}})", false},
        {R"({"a": {"__type": "int32", "value": 1.5}})", false},
        {R"({"a": {"__type": "int32", "value": "1"}})", false},
    };
    for (const auto& c : cases) {
        std::string s = c.content;
        if (c.formatError) {
            EXPECT_THROW(SaveDocument::fromBytes(asBytes(s)), SaveFileFormatError) << s;
        } else {
            // Parsing stands outside EXPECT_THROW on purpose: an exception here fails the test,
            // which proves that the error comes from load.
            auto doc = SaveDocument::fromBytes(asBytes(s));
            EXPECT_THROW(doc.load<int32_t>("a"), SaveFileTypeError) << s;
        }
    }
    // Base64 is likewise decoded only on load, so the broken text gets through fromBytes.
    auto doc = SaveDocument::fromBytes(asBytes(R"({"b": {"__type": "bytes", "value": "not base64!"}})"));
    EXPECT_THROW(doc.load<std::vector<uint8_t>>("b"), SaveFileTypeError);
}

TEST(SaveFile, EncryptedFileLayoutAndPassword) {
    TempFolder dir;
    auto s = aes(dir.file("a.es3"));
    SaveFile::save<int32_t>("CurLevel", 4, s);
    Bytes first = readFile(s.path);
    // The smallest file is a 16-byte IV plus one 16-byte cipher block.
    ASSERT_GE(first.size(), 32u);
    EXPECT_EQ((first.size() - 16) % 16, 0u);
    EXPECT_EQ(SaveFile::load<int32_t>("CurLevel", 0, s), 4);
    // A new IV on every write.
    SaveFile::save<int32_t>("CurLevel", 4, s);
    Bytes second = readFile(s.path);
    EXPECT_NE(Bytes(first.begin(), first.begin() + 16), Bytes(second.begin(), second.begin() + 16));
    // A wrong password is refused: almost always at the padding, and in the
    // ~1/256 cases where garbage happens to end in valid padding, at the content.
    bool refused = false;
    try {
        SaveFile::readDocument(aes(s.path, "other"));
    } catch (const CryptoError&) {
        refused = true;
    } catch (const SaveFileFormatError&) {
        refused = true;
    }
    EXPECT_TRUE(refused);
    EXPECT_FALSE(std::filesystem::exists(s.path + ".tmp"));
}

TEST(SaveFile, DirectOperationsOnAFile) {
    TempFolder dir;
    auto s = aes(dir.file("b.es3"));
    EXPECT_FALSE(SaveFile::fileExists(s));
    // An absent file counts as an empty one for load and keyExists: the caller's default comes
    // back and nothing throws.
    EXPECT_EQ(SaveFile::load<int32_t>("x", 9, s), 9);
    EXPECT_FALSE(SaveFile::keyExists("x", s));
    SaveFile::save<int32_t>("x", 1, s);
    // A save into an existing file keeps the other entries, so "x" must still be there after "y"
    // is written.
    SaveFile::save<std::string>("y", "two", s);
    EXPECT_TRUE(SaveFile::keyExists("x", s));
    EXPECT_EQ(SaveFile::load<int32_t>("missing", 5, s), 5);
    EXPECT_EQ(SaveFile::load<std::string>("y", "", s), "two");
    // The default covers only a missing key. A key stored with another type throws instead of
    // quietly returning 0.
    EXPECT_THROW(SaveFile::load<int32_t>("y", 0, s), SaveFileTypeError);
    EXPECT_EQ(SaveFile::readDocument(s).keys(), (std::vector<std::string>{"x", "y"}));
    SaveFile::deleteFile(s);
    EXPECT_FALSE(SaveFile::fileExists(s));
    SaveFile::deleteFile(s);  // absent: nothing happens
}

TEST(SaveFile, SaveNeverOverwritesAnUnreadableFile) {
    TempFolder dir;
    auto s = aes(dir.file("c.es3"));
    {
        std::ofstream out(s.path, std::ios::binary);
        // 48 bytes have the shape of an IV and two cipher blocks, so the length alone does not
        // give the file away and decryption itself has to fail.
        out << std::string(48, 'x');
    }
    Bytes before = readFile(s.path);
    // Saving one key means reading the existing document first. The failure has to surface before
    // anything is written, or the old content would be lost.
    EXPECT_THROW(SaveFile::save<int32_t>("x", 1, s), CryptoError);
    EXPECT_EQ(readFile(s.path), before);
}

TEST(SaveFile, PlainRawBytesForPictures) {
    TempFolder dir;
    SaveFileSettings s{dir.file("pic.png"), SaveEncryption::None, ""};
    // The zero byte and the byte above 0x7F would show up any handling of the data as text.
    Bytes png{0x89, 'P', 'N', 'G', 0, 1, 2};
    SaveFile::writeRaw(s, png);
    EXPECT_EQ(readFile(s.path), png);
    EXPECT_EQ(SaveFile::readRaw(s), png);
    // Unlike load, readRaw has no default to fall back on, so an absent file is an error.
    EXPECT_THROW(SaveFile::readRaw({dir.file("none.png"), SaveEncryption::None, ""}), FileError);
}

TEST(SaveFile, CommitHookSeesTheTemporaryFileAndMayTakeOver) {
    TempFolder dir;
    auto s = aes(dir.file("d.es3"));
    std::vector<std::string> seen;
    // Captured by reference, so changing it later switches the installed hook from taking the file
    // over to declining.
    bool take = true;
    // The hook runs once the temporary file is written but before it replaces the target.
    // Returning true means the hook has dealt with the file; returning false lets SaveFile finish
    // the commit itself.
    SaveFile::setCommitHook([&](const SaveFileSettings& settings) {
        seen.push_back(settings.path);
        EXPECT_TRUE(std::filesystem::exists(settings.path + ".tmp"));
        if (!take) return false;
        std::filesystem::rename(settings.path + ".tmp", settings.path + ".taken");
        return true;
    });
    SaveFile::save<int32_t>("k", 1, s);
    EXPECT_FALSE(SaveFile::fileExists(s));
    EXPECT_TRUE(std::filesystem::exists(s.path + ".taken"));
    take = false;
    // The first save never reached the target, so this one starts from an absent file.
    SaveFile::save<int32_t>("k", 2, s);
    EXPECT_EQ(SaveFile::load<int32_t>("k", 0, s), 2);
    // One call per save; the load in between does not run the hook.
    EXPECT_EQ(seen.size(), 2u);
    // A failing hook fails the write and leaves the target as it was.
    SaveFile::setCommitHook([](const SaveFileSettings&) -> bool { throw std::runtime_error("refused"); });
    EXPECT_THROW(SaveFile::save<int32_t>("k", 3, s), std::runtime_error);
    EXPECT_EQ(SaveFile::load<int32_t>("k", 0, s), 2);
    // Without this the throwing hook would stay installed and break every later save in the same
    // process.
    SaveFile::setCommitHook(nullptr);
}

TEST(SaveCipher, RefusesShortAndDamagedFiles) {
    Bytes sealed = encryptSaveContent("pw", asBytes("{}"));
    // Two bytes of content are padded to one 16-byte block, and the IV adds 16 more.
    EXPECT_EQ(sealed.size(), 32u);
    EXPECT_EQ(decryptSaveContent("pw", sealed), Bytes({'{', '}'}));
    // One byte short of the 32-byte minimum.
    EXPECT_THROW(decryptSaveContent("pw", ByteView(sealed).first(31)), CryptoError);
    Bytes longer = sealed;
    // 33 bytes pass the minimum, but the 17 after the IV are not a whole number of blocks.
    longer.push_back(0);
    EXPECT_THROW(decryptSaveContent("pw", longer), CryptoError);
}
