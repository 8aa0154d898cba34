// The shipped catalogues load through the global asset catalogue as the
// scene manager loads them, with every stage record and reference in place.
#include <gtest/gtest.h>

#include "LevelDataFixture.h"
#include "engine/image/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"
#include "gameplay/DressGamePlayData.h"
#include "gameplay/PuzzleGamePlayData.h"
#include "gameplay/QuestionGamePlayData.h"
#include "gameplay/StroyGamePlayData.h"
#include "gameplay/TotalGameData.h"

namespace {

using leveltest::kindsOf;

// Resets the shared global catalogue before and after each test, so that no test depends on what
// another loaded. Handles collected by load() stay open until the test ends, which keeps the
// assets held while the test reads them.
class LevelCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override { engine::AssetCatalogue::global().reset(); }
    // The handles are released before the catalogue they came from is reset. Invalid ones are
    // skipped.
    void TearDown() override {
        for (auto& h : handles)
            if (h.valid()) h.release();
        engine::AssetCatalogue::global().reset();
    }

    // Loads one asset and blocks until it is done. A failure is recorded with the address and the
    // load error but does not stop the test, and the result is then null, so callers assert it
    // before use.
    template <class T>
    std::shared_ptr<T> load(const engine::AssetReference& ref) {
        auto h = engine::AssetCatalogue::global().loadAsset<T>(ref);
        // Stored before waiting, so a load that fails is cleaned up in TearDown as well.
        handles.push_back(h);
        auto r = h.waitForCompletion();
        EXPECT_TRUE(r) << ref.address << " " << ref.subAsset << ": " << h.operationException();
        return r;
    }

    std::shared_ptr<TotalGameData> catalogue(const char* address) { return load<TotalGameData>(engine::AssetReference(address)); }

    // Holds handles of differing asset types in one list through the untyped handle.
    std::vector<engine::AsyncOperationHandle> handles;
};

}  // namespace

// Every level must carry all three stage records. The first, second and fourth are then checked in
// detail.
TEST_F(LevelCatalogueTest, PlayCatalogueHasItsLevelsWithTheirStages) {
    auto total = catalogue(TotalGameData::Address);
    ASSERT_TRUE(total);
    ASSERT_EQ(total->oneGameDataArray.size(), 12u);
    for (const auto& one : total->oneGameDataArray) {
        // Asserted rather than expected, because the lines below dereference these records.
        ASSERT_TRUE(one.preGameData);
        ASSERT_TRUE(one.inGameData);
        ASSERT_TRUE(one.endGameData);
        EXPECT_FALSE(one.preGameData->levelInfoDataArray.empty());
        EXPECT_FALSE(one.endGameData->text.empty());
    }
    // Array positions count from 0 and chapter indices from 1, so position 0 is chapter 1 and
    // position 3 is chapter 4.
    const OneGameData& first = total->oneGameDataArray[0];
    EXPECT_EQ(first.preGameDataReference.address, "Assets/AutoBundles/Config/GamePlayData/Level_01/PreGameData.asset");
    EXPECT_EQ(first.preGameData->chapterIndex, 1);
    EXPECT_EQ(first.preGameData->levelInfoDataArray[0].title, "第一章");
    EXPECT_EQ(first.inGameData->bgm.address, "Assets/AutoBundles/Audio/Music/chapter_01.ogg");
    // Compares the whole list, so the order of the stages is checked along with their kinds.
    EXPECT_EQ(kindsOf(*first.inGameData),
              (std::vector<std::string>{"StroyGamePlayData", "QuestionGamePlayData", "PuzzleGamePlayData"}));
    EXPECT_EQ(total->oneGameDataArray[1].preGameData->chapterIndex, 2);
    EXPECT_EQ(kindsOf(*total->oneGameDataArray[1].inGameData),
              (std::vector<std::string>{"QuestionGamePlayData", "DressGamePlayData", "StroyGamePlayData"}));
    EXPECT_EQ(total->oneGameDataArray[1].endGameData->iqNum, 20);
    // The fourth, a puzzle on its own chapter picture.
    EXPECT_EQ(total->oneGameDataArray[3].preGameData->chapterIndex, 4);
    EXPECT_EQ(kindsOf(*total->oneGameDataArray[3].inGameData), std::vector<std::string>{"PuzzleGamePlayData"});
}

// Together the first two levels hold all four gameplay kinds; the third is the edge case of a
// level with nothing to play.
TEST_F(LevelCatalogueTest, TestCatalogueHoldsEveryKindAndAnEmptyLevel) {
    auto total = catalogue(TotalGameData::TestAddress);
    ASSERT_TRUE(total);
    ASSERT_EQ(total->oneGameDataArray.size(), 3u);
    EXPECT_EQ(kindsOf(*total->oneGameDataArray[0].inGameData),
              (std::vector<std::string>{"QuestionGamePlayData", "StroyGamePlayData"}));
    EXPECT_EQ(kindsOf(*total->oneGameDataArray[1].inGameData),
              (std::vector<std::string>{"DressGamePlayData", "PuzzleGamePlayData"}));
    // An empty level still has its record: the array is empty, but inGameData itself must not be
    // null.
    EXPECT_TRUE(total->oneGameDataArray[2].inGameData->baseGamePlayDataArray.empty());
    EXPECT_TRUE(total->oneGameDataArray[2].inGameData->bgm.empty());
}

// Loading a record does not show that what it refers to exists. This test follows sample
// references from each kind and loads them as the type they are used as.
TEST_F(LevelCatalogueTest, EveryKindLoadsWithItsReferences) {
    // Needed here because this test loads sprites as well as records and plain files.
    engine::registerSpriteLoaders(engine::AssetCatalogue::global());
    auto total = catalogue(TotalGameData::Address);
    ASSERT_TRUE(total);
    // These refer into the catalogue record, so total has to stay alive for the rest of the test.
    const auto& level1 = total->oneGameDataArray[0].inGameData->baseGamePlayDataArray;
    const auto& level2 = total->oneGameDataArray[1].inGameData->baseGamePlayDataArray;

    // Story: speaker, lines, voices; a spoken clip (Ogg) per line.
    auto story = std::dynamic_pointer_cast<StroyGamePlayData>(level1[0]);
    ASSERT_TRUE(story);
    ASSERT_EQ(story->speakDataArray.size(), 6u);
    const SpeakData& muchuan = story->speakDataArray[1];
    EXPECT_EQ(muchuan.nameText, "沐川");
    EXPECT_EQ(muchuan.speakTextArray.size(), 2u);
    // Two text lines and two clips: each line has its own voice.
    ASSERT_EQ(muchuan.audioClipAssetReferenceArray.size(), 2u);
    auto voice = load<engine::ByteAsset>(muchuan.audioClipAssetReferenceArray[0]);
    ASSERT_TRUE(voice);
    // An Ogg stream begins with these four bytes, so this confirms the file's real format and not
    // just its extension.
    EXPECT_EQ(std::string(voice->begin(), voice->begin() + 4), "OggS");

    // Question: questions with their spot layouts.
    auto question = std::dynamic_pointer_cast<QuestionGamePlayData>(level1[1]);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->contentText, "找出并点击图片中的心动点");
    ASSERT_EQ(question->questionDataArray.size(), 2u);
    auto spots = load<engine::Json>(question->questionDataArray[0].questionPosition);
    ASSERT_TRUE(spots);
    // Spot layouts are plain JSON with one child per spot, so this question has three spots to
    // find.
    EXPECT_EQ((*spots)["children"].size(), 3u);
    auto picture = load<engine::Texture2D>(question->chapterImage);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 1064);
    EXPECT_EQ(picture->height(), 1064);
    EXPECT_EQ(question->chapterImage, story->chapterImage);  // one picture for both records

    // Puzzle: the chapter picture's nine tiles.
    auto puzzle = std::dynamic_pointer_cast<PuzzleGamePlayData>(level1[2]);
    ASSERT_TRUE(puzzle);
    EXPECT_EQ(puzzle->firstSprite.subAsset, "blossom_1");
    // Loads all sprites cut from one picture at once. This goes around load(), so the handle has
    // to be added to the list by hand for TearDown to release it.
    auto tilesHandle = engine::AssetCatalogue::global().loadAssets<engine::Sprite>(puzzle->chapterImage);
    handles.push_back(tilesHandle);
    auto tiles = tilesHandle.waitForCompletion();
    ASSERT_TRUE(tiles);
    ASSERT_EQ(tiles->size(), 9u);
    // The tiles arrive in name order here, with index 8 being the ninth.
    EXPECT_EQ((*tiles)[8]->name(), "blossom_9");
    EXPECT_EQ((*tiles)[0]->rect().width, 355);  // 355, 354, 355 across the 1064 picture
    EXPECT_EQ((*tiles)[1]->rect().width, 354);

    // Dress: categories with atlased sprites, slot layout, speeches.
    auto dress = std::dynamic_pointer_cast<DressGamePlayData>(level2[1]);
    ASSERT_TRUE(dress);
    ASSERT_EQ(dress->dressDataArray.size(), 4u);
    EXPECT_EQ(dress->dressDataArray[1].itemDataArray.size(), 3u);
    EXPECT_EQ(dress->albumIndex, 0);
    // A sprite reference names a sub-asset as well as an address. Item index 1 is the sprite
    // numbered 2.
    auto item = load<engine::Sprite>(dress->dressDataArray[0].itemDataArray[1].itemSprite);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->name(), "hair_2");
    EXPECT_EQ(item->rect().width, 228);
    auto icon = load<engine::Sprite>(dress->dressDataArray[2].typeSprite);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->name(), "type_skirt");
    auto slots = load<engine::Json>(dress->positionAsset);
    ASSERT_TRUE(slots);
    // At least one child per category; the layout may hold more children than there are
    // categories.
    EXPECT_GE((*slots)["children"].size(), dress->dressDataArray.size());
    ASSERT_EQ(dress->soundDataArray.size(), 3u);
    // Every speech of the shipped dress room is voiced.
    for (const SoundData& speech : dress->soundDataArray) EXPECT_TRUE(speech.speakClip.runtimeKeyIsValid());
    auto room = load<engine::Texture2D>(dress->chapterImage);
    ASSERT_TRUE(room);
    EXPECT_EQ(room->getPixel(135, 480 - 1 - 250).a, 255);  // readable pixel by pixel
}
