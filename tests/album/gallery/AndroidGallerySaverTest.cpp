// Gallery export through the Java bridge, served by the desktop media-store stand-in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "album/AndroidGallerySaver.h"
#include "engine/android/DesktopMediaStore.h"
#include "engine/android/SimulatedJavaBridge.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/base/WallClock.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using engine::android::DesktopMediaStore;
using engine::android::JavaBridge;
using engine::android::SimulatedJavaBridge;

namespace {

// 2026-12-18 09:00:00.123 UTC and its ticks.
constexpr int64_t kNowMs = 1797584400123;
// One millisecond is 10000 ticks, and the constant is the tick count at Unix time zero. The sum
// here is 639331812001230000.
constexpr int64_t kNowTicks = 621355968000000000LL + kNowMs * 10000;

// Runs each test against its own temporary gallery folder, a clock that stands still and a new
// simulated bridge. The media store's counters and faults are static, as is the current bridge, so
// the constructor and destructor both reset them to keep tests apart.
class GalleryTest : public ::testing::Test {
protected:
    GalleryTest()
        : gallerySetting_(DesktopMediaStore::GalleryFolderSetting, dir_.path().string()),
          clock_(kNowMs),
          bridge_(std::make_shared<SimulatedJavaBridge>()) {
        DesktopMediaStore::ResetForTest();
        DesktopMediaStore::Define(*bridge_);
        // SavePng takes no bridge as an argument, so the simulated one has to be installed as the
        // current bridge before a test calls it.
        JavaBridge::setCurrent(bridge_);
    }
    ~GalleryTest() override {
        DesktopMediaStore::ResetForTest();
        JavaBridge::setCurrent(nullptr);
    }

    fs::path albumFolder() const { return dir_.path() / "DCIM" / "Zorv"; }
    // Names of the files in the gallery's album folder.
    std::vector<std::string> galleryFiles() const {
        std::vector<std::string> names;
        // A failed export may leave no folder at all, and iterating over a missing one would
        // throw.
        if (!fs::exists(albumFolder())) return names;
        for (const auto& e : fs::directory_iterator(albumFolder())) names.push_back(e.path().filename().string());
        // Directory order is unspecified. Sorting makes the result repeatable.
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::vector<uint8_t> readFile(const fs::path& file) {
        // Binary mode keeps CR and LF bytes as they are. A file that cannot be opened reads as an
        // empty vector, which then differs from png_.
        std::ifstream in(file, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }

    // A PNG signature followed by a few loose bytes, not a decodable picture: the export has to
    // copy bytes without interpreting them. The CR LF pair, the 0 and the 255 would show text
    // conversion, a stop at zero or a sign error.
    const std::vector<uint8_t> png_{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 1, 2, 3, 0, 255};
    // Must stay declared before gallerySetting_, which takes its path: members are built in
    // declaration order, whatever the initialiser list says. Destruction runs in reverse, so the
    // setting is undone before the folder object goes.
    TempFolder dir_;
    engine::ScopedSetting gallerySetting_;
    engine::ScopedManualClock clock_;
    std::shared_ptr<SimulatedJavaBridge> bridge_;
    engine::LogCapture log_;
};

TEST_F(GalleryTest, ExportWritesANewPublishedPictureAndReleasesEveryReference) {
    ASSERT_TRUE(AndroidGallerySaver::SavePng(png_, "3_0123abcd.PNG"));
    ASSERT_EQ(galleryFiles().size(), 1u);
    const std::string name = galleryFiles()[0];
    // name_ticks.ext, the ticks of now (or a tick later when names were made within this tick).
    const std::string prefix = "3_0123abcd_";
    // rfind with position 0 tests for a prefix. This has to hold before the substr calls below cut
    // the name by the prefix length.
    ASSERT_EQ(name.rfind(prefix, 0), 0u) << name;
    ASSERT_EQ(name.substr(name.size() - 4), ".PNG");
    // What lies between the prefix and the four characters of ".PNG" are the tick digits.
    EXPECT_GE(std::stoll(name.substr(prefix.size(), name.size() - prefix.size() - 4)), kNowTicks);
    EXPECT_EQ(readFile(albumFolder() / name), png_);
    EXPECT_TRUE(log_.contains(engine::LogLevel::Info, "ANDROID_GALLERY_SAVE_OK file=" + name + " album=Zorv sdk=34"));
    EXPECT_EQ(DesktopMediaStore::stats().broadcasts, 1);
    EXPECT_EQ(DesktopMediaStore::stats().lastBroadcastAction, "android.intent.action.MEDIA_SCANNER_SCAN_FILE");
    EXPECT_EQ(DesktopMediaStore::stats().lastBroadcastData.rfind(DesktopMediaStore::ContentUriPrefix, 0), 0u);
    // References to Java objects have to be released by hand, so an export that forgot one would
    // leave it listed here.
    EXPECT_TRUE(bridge_->liveRefs().empty());

    // The same picture again is a second entry with a later tick.
    ASSERT_TRUE(AndroidGallerySaver::SavePng(png_, "3_0123abcd.PNG"));
    const std::vector<std::string> files = galleryFiles();
    ASSERT_EQ(files.size(), 2u);
    // The clock has not moved between the two exports, so only the step to a later tick keeps the
    // names apart.
    EXPECT_NE(files[0], files[1]);
    for (const std::string& f : files) EXPECT_EQ(readFile(albumFolder() / f), png_) << f;
    EXPECT_TRUE(bridge_->liveRefs().empty());
}

TEST_F(GalleryTest, OldSystemsAndBadInputFailBeforeTheMediaStore) {
    struct Case {
        int sdk;
        std::vector<uint8_t> bytes;
        std::string name;
        std::string line;
    };
    const std::vector<Case> cases = {
        {28, png_, "a.PNG", "ANDROID_GALLERY_SAVE_FAILED reason=sdk_28"},
        {21, png_, "a.PNG", "ANDROID_GALLERY_SAVE_FAILED reason=sdk_21"},
        {34, {}, "a.PNG", "ANDROID_GALLERY_SAVE_FAILED reason=invalid_input"},
        {34, png_, "", "ANDROID_GALLERY_SAVE_FAILED reason=invalid_input"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Lasts for one pass of the loop, so the next case starts from the previous setting again.
        engine::ScopedSetting sdk(DesktopMediaStore::SdkIntSetting, std::to_string(c.sdk));
        log_.clear();
        EXPECT_FALSE(AndroidGallerySaver::SavePng(c.bytes, c.name));
        EXPECT_TRUE(log_.contains(engine::LogLevel::Error, c.line));
        // The refusal has to come before the insert; otherwise an empty entry could remain in the
        // gallery.
        EXPECT_EQ(DesktopMediaStore::stats().inserted, 0);
        EXPECT_TRUE(bridge_->liveRefs().empty());
    }
    EXPECT_FALSE(fs::exists(dir_.path() / "DCIM"));
    // The boundary: 28 is refused above and 29 is accepted.
    engine::ScopedSetting sdk29(DesktopMediaStore::SdkIntSetting, "29");
    EXPECT_TRUE(AndroidGallerySaver::SavePng(png_, "a.PNG"));
}

TEST_F(GalleryTest, NamesAndMimeTypes) {
    // A day later than the other tests, so no earlier name shares these ticks.
    engine::WallClock::instance().advanceMs(86400000);
    const int64_t dayLater = kNowTicks + 86400000LL * 10000;
    struct Case {
        std::string given, stem, extension, mime;
    };
    // The name is split at its last dot, so "look.jpeg.png" keeps "look.jpeg" as its stem. A name
    // without an extension gets ".png" and an empty one gets the stem "zorv". The extension keeps
    // its case in the name, while the MIME type ignores case.
    const Case cases[] = {
        {"picture", "picture_", ".png", "image/png"},
        {"", "zorv_", ".png", "image/png"},
        {"look.JPEG", "look_", ".JPEG", "image/jpeg"},
        {"look.Jpg", "look_", ".Jpg", "image/jpeg"},
        {"look.jpeg.png", "look.jpeg_", ".png", "image/png"},
        {"3_ab.PNG", "3_ab_", ".PNG", "image/png"},
    };
    // The clock stands still during the loop, so the six names take dayLater to dayLater + 5 in
    // the order of the table.
    int64_t ticks = dayLater;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        const std::string name = AndroidGallerySaver::BuildUniqueFileName(c.given);
        // Names made within one clock tick step on by one tick.
        EXPECT_EQ(name, c.stem + std::to_string(ticks++) + c.extension);
        EXPECT_EQ(AndroidGallerySaver::GuessImageMime(name), c.mime);
    }
    engine::WallClock::instance().advanceMs(1000);
    // One second is 10,000,000 ticks, well past the few used up in the loop, so the name follows
    // the clock again and not the last name made.
    EXPECT_EQ(AndroidGallerySaver::BuildUniqueFileName("x"), "x_" + std::to_string(dayLater + 10000000) + ".png");
}

TEST_F(GalleryTest, FailuresLeaveNoEntryAndSideFailuresDoNotStopTheExport) {
    using Faults = DesktopMediaStore::Faults;
    // One fault and its expected outcome. inject is a plain function pointer, so the lambdas in
    // the table cannot capture anything.
    struct Case {
        const char* name;
        void (*inject)(Faults&);
        bool result;
        engine::LogLevel level;
        std::string line;
        size_t files;
    };
    // The first three faults stop the export and must leave no file, even when the entry was
    // already inserted. The other five hit steps the export can do without: it still returns true
    // and leaves one file, with a warning in four cases and just the success line when the
    // truncating mode is refused.
    const Case cases[] = {
        {"insert gives null", [](Faults& f) { f.insertReturnsNull = true; }, false, engine::LogLevel::Error,
         "ANDROID_GALLERY_SAVE_FAILED reason=insert_null", 0},
        {"no stream", [](Faults& f) { f.openReturnsNull = true; }, false, engine::LogLevel::Error,
         "ANDROID_GALLERY_SAVE_FAILED reason=write_stream", 0},
        {"write fails", [](Faults& f) { f.writeThrows = true; }, false, engine::LogLevel::Error,
         "ANDROID_GALLERY_SAVE_FAILED reason=exception write failed: no space left", 0},
        {"truncating mode refused", [](Faults& f) { f.openWithModeThrows = true; }, true, engine::LogLevel::Info,
         "ANDROID_GALLERY_SAVE_OK file=", 1},
        {"pending flag not cleared", [](Faults& f) { f.updateThrows = true; }, true, engine::LogLevel::Warning,
         "ANDROID_GALLERY_SAVE_PENDING_CLEAR_SKIP update refused", 1},
        {"scan refused", [](Faults& f) { f.broadcastThrows = true; }, true, engine::LogLevel::Warning,
         "ANDROID_GALLERY_SAVE_SCAN_SKIP broadcast refused", 1},
        {"date columns refused", [](Faults& f) { f.putLongThrows = true; }, true, engine::LogLevel::Warning,
         "ANDROID_GALLERY_SAVE_LONG_SKIP key=datetaken Long", 1},
        {"pending flag refused", [](Faults& f) { f.putIntegerThrows = true; }, true, engine::LogLevel::Warning,
         "ANDROID_GALLERY_SAVE_PENDING_SKIP Integer", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Files of the previous case would otherwise be counted in this one.
        fs::remove_all(dir_.path() / "DCIM");
        // The reset also clears the faults, so it has to come before inject; the other way round
        // the case would run without its fault.
        DesktopMediaStore::ResetForTest();
        c.inject(DesktopMediaStore::faults());
        log_.clear();
        EXPECT_EQ(AndroidGallerySaver::SavePng(png_, "1_pic.PNG"), c.result);
        EXPECT_TRUE(log_.contains(c.level, c.line));
        EXPECT_EQ(galleryFiles().size(), c.files);
        // The success line has to appear exactly when the call returns true, also when a side step
        // has logged a warning.
        EXPECT_EQ(log_.contains("ANDROID_GALLERY_SAVE_OK"), c.result);
        EXPECT_TRUE(bridge_->liveRefs().empty());
    }
    // The entry whose pending flag stayed is still hidden as pending.
    DesktopMediaStore::ResetForTest();
    DesktopMediaStore::faults().updateThrows = true;
    fs::remove_all(dir_.path() / "DCIM");
    ASSERT_TRUE(AndroidGallerySaver::SavePng(png_, "2_pic.PNG"));
    ASSERT_EQ(galleryFiles().size(), 1u);
    // The picture is written, but its file name keeps the pending prefix because the update that
    // would clear the flag was refused. The export counts as successful all the same.
    EXPECT_EQ(galleryFiles()[0].rfind(DesktopMediaStore::PendingPrefix, 0), 0u);
}

TEST_F(GalleryTest, NoActivityIsReported) {
    engine::android::SimulatedJavaClass player;
    player.staticObjectFields[JavaBridge::kCurrentActivityField] = "";
    // Has to be defined before SavePng looks for the activity. The bridge is made anew for each
    // test, so the changed class does not reach other tests.
    bridge_->defineClass(JavaBridge::kPlayerClass, player);
    EXPECT_FALSE(AndroidGallerySaver::SavePng(png_, "a.PNG"));
    EXPECT_TRUE(log_.contains(engine::LogLevel::Error, "ANDROID_GALLERY_SAVE_FAILED reason=no_activity"));
    EXPECT_TRUE(bridge_->liveRefs().empty());
    // The activity is needed before the media store can be reached, so nothing may have been
    // inserted.
    EXPECT_EQ(DesktopMediaStore::stats().inserted, 0);
}

}  // namespace
