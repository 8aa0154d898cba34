// The finished outfit kept as a picture: its description and path, the PNG
// beside the save, the album slot it goes to, and what happens when the
// album is full or the write fails.
#include <nlohmann/json.hpp>

#include <regex>
#include <thread>

#include "album/screens/AlbumSaveSuccessNotification.h"
#include "album/screens/AlbumSelectNotification.h"
#include "engine/base/Log.h"
#include "engine/image/PngCodec.h"
#include "gameplay/dress/DressPanelFixture.h"
#include "gameplay/screens/CreateTexHelper.h"
#include "ui/ConfirmNotification.h"
#include "ui/MessageItemView.h"
#include "ui/NotificationManager.h"
#include "ui/ScreenShotEffect.h"

namespace dresstest {
namespace {

// Looks the notification up by its address and hands it back only if it has type T and is active
// in the hierarchy. A missing popup, one of another type and one that is present but hidden all
// come out as nullptr, so a test comparing with nullptr checks that nothing is showing, not that
// the object was destroyed.
template <class T>
T* popup(const std::string& address) {
    auto* p = dynamic_cast<T*>(NotificationManager::instance()->Find(address));
    return p && p->gameObject()->activeInHierarchy() ? p : nullptr;
}

// A file that cannot be opened yields an empty vector rather than an error, so callers that need
// the file to exist assert that separately.
std::vector<uint8_t> readBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Maps an asset address to the source tree by cutting off as many characters as "Assets/" has,
// without checking that they match: "Assets/a/b.json" is read from assets/a/b.json. A missing or
// malformed file makes parse throw, which fails the test.
nlohmann::json readJson(const std::string& address) {
    std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/assets/" + address.substr(std::string("Assets/").size()));
    return nlohmann::json::parse(in);
}

class DressAlbumSaveTest : public DressPanelTest {
protected:
    // A reference into the live album data. Tests that need a before state must copy it into a
    // value, or they would compare the album with itself.
    AllAlbumData::AlbumData& album() { return AllAlbumDataHelper::GetData().albumDataList->at(0); }
    // An entry without a value reads as "null", which keeps it apart from "0", the text of a free
    // slot.
    std::string slot(size_t s) { return album().picturePathList->at(s).value_or("null"); }
    // Taps the button as a player would and runs past the end of the flash, so the save has
    // succeeded, failed or stopped at a question on return. The ASSERT leaves this helper only;
    // the calling test goes on after it.
    void pressSure() {
        ASSERT_TRUE(shown(panel_->sureBtn.get()));
        tap(panel_->sureBtn->gameObject());
        // Looked up before time runs on, while the sound from this tap can still be listed. The
        // result is or-ed in, so a later press without the sound does not clear it.
        for (const auto& shot : oneShots(0)) shutter_ = shutter_ || shot.name.find("camera_shutter") != std::string::npos;
        run(0.6);  // the flash, then the picture
    }
    bool shutter_ = false;
    static bool shown(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    // Every free slot of album 0 given another picture.
    void fillAlbum() {
        // Slots that are not "0" keep their entry. The index makes the names distinct, slot 3
        // getting CreatePicture/0_other3.PNG, and no files are written for them.
        auto& paths = *album().picturePathList;
        for (size_t s = 0; s < paths.size(); ++s)
            if (paths[s] == "0") paths[s] = "CreatePicture/0_other" + std::to_string(s) + ".PNG";
        AllAlbumDataHelper::SaveAllData();
    }
    // Forces composing to go through a readable copy of the atlas, which leaves a ReadbackLog line
    // that tests can look for. Call it after dressing, because it follows the sprite of every
    // layer without a null check. Layers that share a texture just set the same flag again.
    void markAtlasUnreadable() {
        for (auto& layer : panel_->layer2DataArray) layer.createItemImage->sprite()->texture()->setReadable(false);
    }
};

TEST_F(DressAlbumSaveTest, TheOutfitIsKeptInAFreeSlotAsAPngBesideTheSave) {
    dressAll(1);
    engine::LogCapture log;
    pressSure();
    const std::string file = panel_->createTexData.path;
    // The 32 hex digits are an MD5 of the outfit's description, and the 0 before them matches the
    // album used here.
    EXPECT_TRUE(std::regex_match(file, std::regex("CreatePicture/0_[0-9a-f]{32}\\.PNG"))) << file;
    ASSERT_TRUE(fs::exists(dataFile(file)));
    EXPECT_EQ(slot(0), file);
    // This MD5 is taken over the file's bytes. It is a different value from the digest in the file
    // name, which is taken over the description.
    EXPECT_EQ(album().pictureMd5->at(0).value_or(""), md5Of(dataFile(file)));
    EXPECT_EQ(panel_->createTexData.md5, md5Of(dataFile(file)));
    EXPECT_EQ(album().sizeList->at(0).x, 1064);
    // The file holds the composed picture's PNG bytes.
    const engine::Texture2D stored = engine::PngCodec::decode(readBytes(dataFile(file)));
    // Compares the textures' contents, whereas the check on the popup below compares pointers: the
    // popup must show the very same texture object.
    EXPECT_EQ(stored, *panel_->createTexData.createTex);
    EXPECT_TRUE(shutter_);
    EXPECT_FALSE(log.contains(InGameDressPanel::SaveFailedLog));
    auto* saved = popup<AlbumSaveSuccessNotification>(AlbumSaveSuccessNotification::PrefabPath);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->createTex, panel_->createTexData.createTex);
    EXPECT_FALSE(panel_->IsInSpeech());
    tap(saved->confirmBtn->gameObject());
    frame();
    EXPECT_TRUE(panel_->IsInSpeech()) << "the popup's confirmation starts the speech phase";
}

TEST_F(DressAlbumSaveTest, TheSameOutfitSavedTwiceComposesOnceAndKeepsItsSlot) {
    dressAll();
    pressSure();
    const std::shared_ptr<engine::Texture2D> picture = panel_->createTexData.createTex;
    // A copy of the pixels, not another pointer, so the comparison after the record is set again
    // does not depend on what happens to the shared texture.
    const engine::Texture2D composed = *picture;
    const std::string file = panel_->createTexData.path;
    NotificationManager::CloseNotification(AlbumSaveSuccessNotification::PrefabPath);
    run(0.6);
    const auto written = fs::last_write_time(dataFile(file));
    panel_->OnSureBtnClick();
    run(0.6);
    EXPECT_EQ(panel_->createTexData.createTex, picture) << "composed once";
    EXPECT_EQ(fs::last_write_time(dataFile(file)), written) << "written once";
    EXPECT_EQ(popup<ConfirmNotification>(ConfirmNotification::PrefabPath), nullptr) << "no question asked";
    EXPECT_EQ(slot(0), file);
    EXPECT_EQ(slot(1), "0") << "the same slot, not a new one";
    NotificationManager::CloseNotification(AlbumSaveSuccessNotification::PrefabPath);
    run(0.6);

    // The next visit of the record finds the intact picture in the album and
    // loads it instead of composing (composing would read the atlas through a copy).
    panel_->SetData(record_);
    frame();
    dressAll();
    markAtlasUnreadable();
    engine::LogCapture log;
    // The path follows from the outfit alone, so dressing the same items after a reset leads back
    // to the file already in slot 0.
    ASSERT_EQ(panel_->createTexData.GetPath(), file);
    std::shared_ptr<engine::Texture2D> loaded = panel_->createTexData.GetTexture();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, composed);
    EXPECT_EQ(panel_->createTexData.md5, album().pictureMd5->at(0).value_or(""));
    EXPECT_FALSE(log.contains(CreateTexHelper::ReadbackLog));
}

TEST_F(DressAlbumSaveTest, ThePictureIsComposedWhenTheFlashStartsAndKeptWhenItEnds) {
    dressAll();
    tap(panel_->sureBtn->gameObject());
    frame();
    ASSERT_TRUE(panel_->createTexData.HasPreparedTexture()) << "composed, its PNG on the way";
    // The path is already known while the picture is still being prepared, which lets the test
    // check that no file stands there yet.
    const std::string file = panel_->createTexData.path;
    EXPECT_FALSE(fs::exists(dataFile(file))) << "nothing written before the flash ends";
    EXPECT_EQ(slot(0), "0");
    run(0.6);
    EXPECT_FALSE(panel_->createTexData.HasPreparedTexture());
    ASSERT_TRUE(fs::exists(dataFile(file)));
    EXPECT_EQ(slot(0), file);
    EXPECT_EQ(engine::PngCodec::decode(readBytes(dataFile(file))), *panel_->createTexData.createTex);
    EXPECT_EQ(panel_->createTexData.md5, md5Of(dataFile(file)));

    // A picture the album holds intact is loaded later, not prepared.
    NotificationManager::CloseNotification(AlbumSaveSuccessNotification::PrefabPath);
    run(0.6);
    panel_->createTexData.Invalidate();
    panel_->createTexData.PrepareTexture();
    EXPECT_FALSE(panel_->createTexData.HasPreparedTexture());

    // A picture prepared for an outfit that then changes is never kept for the new one.
    dress(3, 2);
    // The outfit with item 2 in category 3 is not in the album, so this time there is something to
    // prepare.
    panel_->createTexData.PrepareTexture();
    ASSERT_TRUE(panel_->createTexData.HasPreparedTexture());
    // Must be copied before the next change of clothes, since dressing an item clears the path.
    const std::string dropped = panel_->createTexData.path;
    dress(3, 1);
    EXPECT_FALSE(panel_->createTexData.HasPreparedTexture()) << "the changed outfit drops it";
    // With nothing prepared, GetTexture composes the current outfit at once and writes its file,
    // as the decode below shows. Three outfits have now had three different paths: the saved one,
    // the dropped one and this one.
    const std::shared_ptr<engine::Texture2D> changed = panel_->createTexData.GetTexture();
    ASSERT_TRUE(changed);
    const std::string kept = panel_->createTexData.path;
    EXPECT_NE(kept, dropped);
    EXPECT_NE(kept, file);
    EXPECT_FALSE(fs::exists(dataFile(dropped)));
    EXPECT_EQ(engine::PngCodec::decode(readBytes(dataFile(kept))), *changed);
    EXPECT_NE(*changed, engine::PngCodec::decode(readBytes(dataFile(file))));
}

TEST_F(DressAlbumSaveTest, ChangingOneItemGivesANewPathFileAndPicture) {
    dressAll();
    pressSure();
    const std::string first = panel_->createTexData.path;
    // Holding the pointer keeps the first texture alive. Otherwise its memory could be reused for
    // the second picture, and the pointer comparison below would prove nothing.
    const std::shared_ptr<engine::Texture2D> firstPicture = panel_->createTexData.createTex;
    NotificationManager::CloseNotification(AlbumSaveSuccessNotification::PrefabPath);
    run(0.6);
    dress(3, 2);
    // Changing an item empties the path at once; it is worked out again when the picture is next
    // needed.
    EXPECT_TRUE(panel_->createTexData.path.empty());
    pressSure();
    const std::string second = panel_->createTexData.path;
    EXPECT_NE(second, first);
    EXPECT_NE(panel_->createTexData.createTex, firstPicture);
    EXPECT_NE(*panel_->createTexData.createTex, *firstPicture);
    EXPECT_TRUE(fs::exists(dataFile(second)));
    EXPECT_TRUE(fs::exists(dataFile(first))) << "slot 0 still shows the first outfit";
    EXPECT_EQ(slot(0), first);
    EXPECT_EQ(slot(1), second);
}

TEST_F(DressAlbumSaveTest, AFullAlbumAsksFirstAndCancellingGoesToTheSpeech) {
    dressAll();
    fillAlbum();
    // Taken by value, after the album was filled, so the last check compares all of the album's
    // data with its state before the press.
    const AllAlbumData::AlbumData before = album();
    pressSure();
    auto* question = popup<ConfirmNotification>(ConfirmNotification::PrefabPath);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->contentText->text(), "是否覆盖之前的相册");
    EXPECT_FALSE(fs::exists(dataFile(panel_->createTexData.path))) << "nothing composed yet";
    tap(question->cancelBtn->gameObject());
    frame();
    EXPECT_TRUE(panel_->IsInSpeech());
    EXPECT_EQ(album(), before);
}

TEST_F(DressAlbumSaveTest, ConfirmingOpensTheSlotChoiceAndThePickedSlotIsReplaced) {
    dressAll();
    fillAlbum();
    pressSure();
    auto* question = popup<ConfirmNotification>(ConfirmNotification::PrefabPath);
    ASSERT_NE(question, nullptr);
    tap(question->confirmBtn->gameObject());
    run(0.4);
    auto* page = popup<AlbumSelectNotification>(AlbumSelectNotification::PrefabPath);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->showType, AlbumSelectNotification::ShowType::DeleteOrUnlock);
    EXPECT_EQ(page->curAlbumData, &album());
    // Calls the page's callback directly with a slot index instead of tapping a picture. Slot 1 is
    // chosen because a save that ignored the choice and took the first slot would then be noticed.
    page->deleteOrUnlockAction(1);
    run(0.6);
    EXPECT_EQ(slot(1), panel_->createTexData.path);
    EXPECT_TRUE(fs::exists(dataFile(panel_->createTexData.path)));
}

TEST_F(DressAlbumSaveTest, AFailedWriteLogsShowsTheToastAndLeavesTheAlbum) {
    dressAll();
    markAtlasUnreadable();
    // A file where the picture folder should be: the picture cannot be written.
    fs::create_directories(dir_.path() / "data");
    std::ofstream(dataFile("CreatePicture")) << "not a folder";
    const AllAlbumData::AlbumData before = album();
    engine::LogCapture log;
    pressSure();
    const auto errors = log.texts(engine::LogLevel::Error);
    // Matches the start of the line only, as the text after the slot number is left open. The
    // lines are held in a variable because both iterators must come from the same vector.
    const auto failed = std::find_if(errors.begin(), errors.end(),
                                     [](const std::string& t) { return t.starts_with("ALBUM_SAVE_FAILED album=0 slot=0 "); });
    EXPECT_NE(failed, errors.end()) << "the error line";
    ASSERT_TRUE(MessageNotification::Instance);
    bool toast = false;
    for (const auto& item : MessageNotification::Instance->Items())
        toast = toast || (item->text && item->text->text() == "相册保存失败");
    EXPECT_TRUE(toast);
    EXPECT_EQ(album(), before);
    // A failed save does not hold the player up: the speech phase starts without the success popup
    // and its confirmation.
    EXPECT_TRUE(panel_->IsInSpeech());
    EXPECT_EQ(popup<AlbumSaveSuccessNotification>(AlbumSaveSuccessNotification::PrefabPath), nullptr);
    // The atlas was read through one copy, gone again although the save failed.
    size_t readbacks = 0;
    // Adds one for each matching line, as a bool counts as 0 or 1. A total of one shows that the
    // categories shared a single copy of the atlas instead of making one each.
    for (const auto& t : log.texts()) readbacks += t.starts_with(CreateTexHelper::ReadbackLog);
    EXPECT_EQ(readbacks, 1u);
    EXPECT_TRUE(log.contains(std::string(CreateTexHelper::ReadbackLog) + "dress_02 size="));
    EXPECT_EQ(CreateTexHelper::LiveReadableCopies(), 0);
}

// Rebuilds the description from the asset files and compares it with the one made from the panel's
// outfit. The order of fields, the separators and the number format all count, because the text is
// hashed into the file name: any change to it gives existing outfits new paths.
TEST_F(DressAlbumSaveTest, TheDescriptionNamesEveryPlacedPictureAndSlot) {
    dressAll(2);
    const nlohmann::json atlas = readJson(record_->dressDataArray[0].typeSprite.address + ".atlas");
    const nlohmann::json slots = readJson(record_->positionAsset.address);
    const auto texture = panel_->layer2DataArray[0].createItemImage->sprite()->texture();
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    auto r = CreateTexHelper::FormatRoundTrip;
    std::string expected = "dress-picture-v2|" + BuildIdentifier() + "|dressroom|1064x1064";
    for (size_t c = 0; c < categories(); ++c) {
        // Index 2 is the item that dressAll(2) put on, counted from zero.
        const std::string name = record_->dressDataArray[c].itemDataArray[2].itemSprite.subAsset;
        nlohmann::json frame;
        for (const auto& f : atlas["frames"])
            if (f["name"] == name) frame = f;
        ASSERT_FALSE(frame.is_null()) << name;
        const float x = frame["x"].get<float>(), w = frame["w"].get<float>(), h = frame["h"].get<float>();
        // The atlas file measures y from the top, the sprite's rect from the bottom. In a texture
        // 1000 high, a frame at y 100 with height 200 starts at 1000 - 100 - 200 = 700.
        const float y = th - frame["y"].get<float>() - h;
        const auto& rt = slots["children"][c]["rectTransform"];
        // The uv values are the rect's edges divided by the texture size: x 256 and width 128 in a
        // texture 1024 wide give 0.25 and 0.375.
        expected += "|" + name + "|dress_02|rect:" + r(x) + "," + r(y) + "," + r(w) + "," + r(h) + "|uv:" + r(x / tw) +
                    "," + r(y / th) + "," + r((x + w) / tw) + "," + r((y + h) / th) + "|pos:" +
                    r(rt["anchoredPosition"][0].get<float>()) + "," + r(rt["anchoredPosition"][1].get<float>()) +
                    "|scale:" + r(rt["localScale"][0].get<float>()) + "," + r(rt["localScale"][1].get<float>()) +
                    "|rot:0";
    }
    EXPECT_EQ(CreateTexHelper::DescribeOutfit(BuildIdentifier(), panel_->CurrentOutfit()), expected);
    // Hashes the characters of the string without a terminating zero.
    const std::string digest = UtilsPlugin::GetMD5Hash(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(expected.data()), expected.size()));
    EXPECT_EQ(panel_->createTexData.GetPath(), "CreatePicture/0_" + digest + ".PNG");
}

TEST_F(DressAlbumSaveTest, AnUndressedCategoryEndsTheSureActionWithoutSaving) {
    // Only category 0 is dressed, so the first gap is category 1. The layer number in the log line
    // therefore counts from zero.
    dress(0, 0);
    engine::LogCapture log;
    panel_->OnSureBtnClick();
    run(0.6);
    EXPECT_TRUE(log.contains("Album picture configuration is incomplete at layer 1."));
    EXPECT_FALSE(panel_->IsInSpeech()) << "dressing goes on";
    EXPECT_EQ(slot(0), "0");
    // Not even the picture folder is made, so the check for a complete outfit comes before any
    // writing.
    EXPECT_FALSE(fs::exists(dataFile("CreatePicture")));
}

TEST_F(DressAlbumSaveTest, ThePictureIsComposedOnAWorkerAndKeptAsTheOneComposedInPlace) {
    dressAll(2);
    markAtlasUnreadable();
    tap(panel_->sureBtn->gameObject());
    frame();
    ASSERT_TRUE(panel_->createTexData.HasPreparedTexture());
    run(0.6);
    ASSERT_TRUE(panel_->createTexData.createTex);
    // Has to be checked before the outfit is composed in place below, because that call replaces
    // the recorded thread with this one.
    EXPECT_NE(CreateTexHelper::LastComposeThread(), std::this_thread::get_id()) << "composed off the main thread";
    EXPECT_EQ(CreateTexHelper::LiveReadableCopies(), 0) << "the worker's copy of the atlas is gone";
    // The same outfit composed and encoded on this thread, byte for byte.
    const std::shared_ptr<engine::Texture2D> inPlace = CreateTexHelper::ComposeOutfit(panel_->CurrentOutfit());
    EXPECT_EQ(CreateTexHelper::LastComposeThread(), std::this_thread::get_id());
    EXPECT_EQ(*panel_->createTexData.createTex, *inPlace);
    const std::string file = dataFile(panel_->createTexData.path);
    // Compares the encoded bytes and not just the pixels, since the MD5 kept in the album depends
    // on them.
    EXPECT_EQ(readBytes(file), engine::PngCodec::encode(*inPlace));
    EXPECT_EQ(panel_->createTexData.md5, md5Of(file));
    EXPECT_EQ(album().pictureMd5->at(0).value_or(""), md5Of(file));
}

TEST_F(DressAlbumSaveTest, LeavingTheRecordDuringTheFlashKeepsNothing) {
    dressAll();
    tap(panel_->sureBtn->gameObject());
    frame();
    ASSERT_TRUE(panel_->createTexData.HasPreparedTexture());
    // Copied while the picture is being made, because setting the record again drops the prepared
    // picture.
    const std::string file = panel_->createTexData.path;
    // The record starts again while the picture is still being made.
    panel_->SetData(record_);
    EXPECT_FALSE(panel_->createTexData.HasPreparedTexture());
    EXPECT_TRUE(panel_->createTexData.IsPreparedTextureReady()) << "nothing left to wait for";
    // Runs past the moment at which the flash would have kept the picture, so a late save would
    // show up in the checks below.
    run(0.6);
    EXPECT_FALSE(fs::exists(dataFile(file)));
    EXPECT_EQ(slot(0), "0");
    EXPECT_EQ(popup<AlbumSaveSuccessNotification>(AlbumSaveSuccessNotification::PrefabPath), nullptr);
    EXPECT_FALSE(panel_->IsInSpeech());
    // Dressed again, the same outfit is composed and kept as before.
    dressAll();
    pressSure();
    EXPECT_EQ(panel_->createTexData.path, file);
    ASSERT_TRUE(fs::exists(dataFile(file)));
    EXPECT_EQ(slot(0), file);
    EXPECT_EQ(engine::PngCodec::decode(readBytes(dataFile(file))), *panel_->createTexData.createTex);
}

TEST_F(DressAlbumSaveTest, TheFrameKeepingThePictureLeavesThePopupAndTheFlashsEndToTheNext) {
    // Both passes share one fixture, and the second builds on the first: slot 0 is taken by then,
    // so the new outfit must land in slot 1. The order of the two values therefore matters.
    for (const bool leave : {false, true}) {
        SCOPED_TRACE(leave ? "the record left in between" : "staying");
        if (leave) {
            NotificationManager::CloseNotification(AlbumSaveSuccessNotification::PrefabPath);
            run(0.6);
            dress(3, 2);  // another outfit: another picture for slot 1
        } else {
            dressAll();
        }
        const size_t target = leave ? 1 : 0;
        tap(panel_->sureBtn->gameObject());
        // Stops after 120 frames, so a picture that is never kept fails the assertion below
        // instead of hanging the test. Stepping frame by frame stops the loop right after the
        // frame that filled the slot.
        int frames = 0;
        while (slot(target) == "0" && frames++ < 120) frame();
        ASSERT_NE(slot(target), "0") << "the album took the picture";
        EXPECT_TRUE(fs::exists(dataFile(slot(target))));
        EXPECT_EQ(popup<AlbumSaveSuccessNotification>(AlbumSaveSuccessNotification::PrefabPath), nullptr);
        EXPECT_TRUE(ScreenShotEffect::effectData) << "the flash is still up";
        // Falls exactly between the frame that kept the picture and the one that would open the
        // popup. The kept slot stays, but the popup must not appear over the restarted record.
        if (leave) panel_->SetData(record_);
        frame();
        EXPECT_EQ(popup<AlbumSaveSuccessNotification>(AlbumSaveSuccessNotification::PrefabPath) != nullptr, !leave);
        EXPECT_FALSE(ScreenShotEffect::effectData) << "the flash fades out";
    }
}

TEST(DressPictureText, FloatsInTheRoundTripForm) {
    // The shortest digits that read back as the same float: 123456789 is stored as 123456792, and
    // 123456790 is enough to find it again. The cases sit on both sides of the switch to exponent
    // form: 0.0001 and 100000000 are written out, 1E-05 and 1E+09 are not. Exponents carry a sign
    // and at least two digits, and negative zero keeps its sign. Picture paths depend on this form
    // through the hashed description.
    struct Case {
        float value;
        const char* text;
    } cases[] = {{0.0f, "0"},           {-0.0f, "-0"},          {1.0f, "1"},          {0.5f, "0.5"},
                 {-60.0f, "-60"},       {1.25f, "1.25"}, {0.1f, "0.1"},     {1e-5f, "1E-05"},
                 {0.0001f, "0.0001"},   {123456789.0f, "123456790"}, {1e15f, "1E+15"}, {3.4028235e38f, "3.4028235E+38"},
                 {1.5e-7f, "1.5E-07"}, {-2.25e20f, "-2.25E+20"},
                 {1e8f, "100000000"},   {1e9f, "1E+09"},        {-1234.5f, "-1234.5"}, {0.00012345f, "0.00012345"}};
    for (const Case& c : cases) EXPECT_EQ(CreateTexHelper::FormatRoundTrip(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace dresstest
