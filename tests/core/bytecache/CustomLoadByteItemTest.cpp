/*
 * Checks a cache that turns files into objects and keeps them by path. A load first looks for a
 * cached object; otherwise it reads the file, compares its digest if one is given, converts the
 * bytes and stores the result. A wrong digest or a failed conversion deletes the file and leaves
 * nothing cached. The tests follow this path through the fixture's read counts, the number of
 * conversions and the contents of dic.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ByteCacheFixture.h"
#include "core/CustomLoadByteItem.h"
#include "core/UtilsPlugin.h"
#include "engine/base/Log.h"

namespace {

using Text = std::shared_ptr<std::string>;

// Files hold text; the text "bad" cannot be turned into an object.
class TextItem : public CustomLoadByteItem<Text> {
public:
    int made = 0;

protected:
    // Counts before it can throw, so made includes failed conversions and stays 0 only if GetObj
    // was not reached.
    Text GetObj(const engine::Bytes& byteArray) override {
        ++made;
        std::string s(byteArray.begin(), byteArray.end());
        if (s == "bad") throw std::runtime_error("unreadable text");
        return std::make_shared<std::string>(s);
    }
};

engine::Bytes bytesOf(const std::string& s) { return engine::Bytes(s.begin(), s.end()); }

}  // namespace

TEST_F(ByteCacheTest, SecondLoadReturnsTheCachedObjectWithoutReadingTheFile) {
    TextItem item;
    const std::string path = writeFile("a.txt", bytesOf("hello"));
    Text first, second;
    ASSERT_TRUE(item.Load(path, first));
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, "hello");
    // Reads are counted under the full path, while the item is given the relative one.
    EXPECT_EQ(files_.readsOf(full(path)), 1);

    // Neither a changed nor a missing file reaches the second load.
    writeFile(path, bytesOf("changed"));
    EXPECT_TRUE(item.Load(path, second));
    std::filesystem::remove(full(path));
    Text third;
    EXPECT_TRUE(item.Load(path, third));
    EXPECT_EQ(second.get(), first.get());
    EXPECT_EQ(third.get(), first.get());
    EXPECT_EQ(*third, "hello");
    EXPECT_EQ(files_.readsOf(full(path)), 1);
    EXPECT_EQ(item.made, 1);
}

TEST_F(ByteCacheTest, DigestDecidesWhetherTheFileIsKept) {
    const engine::Bytes content = bytesOf("picture bytes");
    const std::string digest = UtilsPlugin::GetMD5Hash(content);
    struct Case {
        const char* name;
        std::string md5;
        bool loads;
    };
    // The digest is compared as exact text: changing its letter case or cutting its 32 characters
    // to 31 makes it a mismatch, while an empty string skips the comparison.
    const Case cases[] = {
        {"matching digest", digest, true},
        {"empty digest: not checked", "", true},
        {"other digest", "0123456789abcdef0123456789abcdef", false},
        {"digest in upper case differs", [&] {
             std::string up = digest;
             for (char& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
             return up;
         }(), false},
        {"truncated digest", digest.substr(0, 31), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextItem item;
        // Written anew for every case, because a mismatch deletes the file.
        const std::string path = writeFile("CreatePicture/p.PNG", content);
        // Starts non-null so that a failed load has to clear it, not merely leave it alone.
        Text out = std::make_shared<std::string>("stale");
        EXPECT_EQ(item.Load(path, out, c.md5), c.loads);
        EXPECT_EQ(fileExists(path), c.loads);
        // Entries are keyed by the path as passed to Load, not by the full path.
        EXPECT_EQ(item.dic.count(path), c.loads ? 1u : 0u);
        if (c.loads) {
            ASSERT_TRUE(out);
            EXPECT_EQ(*out, "picture bytes");
        } else {
            EXPECT_FALSE(out);
            // The digest is compared before conversion, so rejected bytes do not get as far as
            // GetObj.
            EXPECT_EQ(item.made, 0);
        }
    }
}

TEST_F(ByteCacheTest, MismatchingFileIsGoneSoTheNextLoadFailsToo) {
    TextItem item;
    const std::string path = writeFile("x.bin", bytesOf("abc"));
    Text out;
    EXPECT_FALSE(item.Load(path, out, "ffffffffffffffffffffffffffffffff"));
    EXPECT_FALSE(fileExists(path));
    // Without the file even an unchecked load has nothing to read.
    EXPECT_FALSE(item.Load(path, out));
    EXPECT_FALSE(out);
    EXPECT_TRUE(item.dic.empty());
}

TEST_F(ByteCacheTest, MissingFileFailsQuietly) {
    TextItem item;
    engine::LogCapture log;
    Text out = std::make_shared<std::string>("stale");
    EXPECT_FALSE(item.Load("CreatePicture/none.PNG", out));
    EXPECT_FALSE(out);
    EXPECT_TRUE(log.texts(engine::LogLevel::Error).empty());
    // The missing file is noticed without a call to read().
    EXPECT_EQ(files_.reads.size(), 0u);
}

TEST_F(ByteCacheTest, ObjectThatCannotBeMadeIsLoggedAndItsFileDeleted) {
    TextItem item;
    engine::LogCapture log;
    const std::string path = writeFile("broken.txt", bytesOf("bad"));
    Text out = std::make_shared<std::string>("stale");
    EXPECT_FALSE(item.Load(path, out));
    EXPECT_FALSE(out);
    EXPECT_FALSE(fileExists(path));
    EXPECT_TRUE(item.dic.empty());
    const auto errors = log.texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The log line joins the exception's type name and its message.
    EXPECT_EQ(errors[0], "std::runtime_error: unreadable text");
}

TEST_F(ByteCacheTest, RelativePathsAreInTheDataFolderAbsoluteOnesAsGiven) {
    TextItem item;
    writeFile("rel.txt", bytesOf("relative"));
    Text a, b;
    ASSERT_TRUE(item.Load("rel.txt", a));
    EXPECT_EQ(*a, "relative");
    EXPECT_EQ(files_.readsOf(full("rel.txt")), 1);

    // The path already contains the data folder, so it must be used as it stands; putting the
    // folder in front again would point to a file that does not exist.
    std::filesystem::path elsewhere = dir_ / "CreatePicture" / "abs.txt";
    writeFile("CreatePicture/abs.txt", bytesOf("absolute"));
    ASSERT_TRUE(item.Load(elsewhere.string(), b));
    EXPECT_EQ(*b, "absolute");
    EXPECT_EQ(CustomLoadByteFiles::FullPath("CreatePicture/x.PNG"), dir_.string() + "/CreatePicture/x.PNG");
    EXPECT_EQ(CustomLoadByteFiles::FullPath("/tmp/y"), "/tmp/y");
}

TEST_F(ByteCacheTest, CustomConverterReplacesGetObj) {
    TextItem item;
    // GetObj would throw on this text, so a successful load shows that the converter took its
    // place. It gets the 3 raw bytes, hence "custom:3".
    const std::string path = writeFile("c.txt", bytesOf("bad"));
    Text out;
    int calls = 0;
    ASSERT_TRUE(item.Load(path, out, "", [&](const engine::Bytes& bytes) {
        ++calls;
        return std::make_shared<std::string>("custom:" + std::to_string(bytes.size()));
    }));
    EXPECT_EQ(*out, "custom:3");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(item.made, 0);
    EXPECT_TRUE(fileExists(path));
}

TEST_F(ByteCacheTest, AddCacheKeepsTheFirstObjectOfAPath) {
    TextItem item;
    auto made = std::make_shared<std::string>("made in memory");
    EXPECT_TRUE(item.AddCache("CreatePicture/new.PNG", made));
    // A path already taken is refused with false, and the first object stays.
    EXPECT_FALSE(item.AddCache("CreatePicture/new.PNG", std::make_shared<std::string>("second")));
    Text out;
    // No file exists: the cached object is all there is.
    ASSERT_TRUE(item.Load("CreatePicture/new.PNG", out));
    EXPECT_EQ(out.get(), made.get());
    EXPECT_EQ(files_.reads.size(), 0u);
}

TEST_F(ByteCacheTest, DestroyForgetsOnePathAndTheNextLoadReadsAgain) {
    TextItem item;
    const std::string a = writeFile("a.txt", bytesOf("A"));
    const std::string b = writeFile("b.txt", bytesOf("B"));
    Text ta, tb;
    ASSERT_TRUE(item.Load(a, ta));
    ASSERT_TRUE(item.Load(b, tb));
    item.Destroy(a);
    // Destroying a path that was not cached does nothing.
    item.Destroy("never cached");
    EXPECT_EQ(item.dic.count(a), 0u);
    EXPECT_EQ(item.dic.count(b), 1u);
    Text again;
    ASSERT_TRUE(item.Load(a, again));
    // ta still holds the old object, so its address cannot be reused and a different pointer means
    // a new object.
    EXPECT_NE(again.get(), ta.get());
    // One read for the first load and one after Destroy.
    EXPECT_EQ(files_.readsOf(full(a)), 2);
    EXPECT_TRUE(fileExists(a));  // destroying an object never touches its file

    item.DestroyAll();
    EXPECT_TRUE(item.dic.empty());
    EXPECT_TRUE(fileExists(b));
}

TEST_F(ByteCacheTest, EmptyCachedHandleIsReloadedNotReturned) {
    TextItem item;
    const std::string path = writeFile("d.txt", bytesOf("D"));
    // An empty handle is accepted as an entry, but Load treats it as not cached and goes to the
    // file, so callers do not get success with a null object.
    ASSERT_TRUE(item.AddCache(path, Text{}));
    Text out;
    ASSERT_TRUE(item.Load(path, out));
    ASSERT_TRUE(out);
    EXPECT_EQ(*out, "D");
}
