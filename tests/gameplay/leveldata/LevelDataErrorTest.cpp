// A malformed level record fails its load with an error naming the record's
// address and the field.
#include <gtest/gtest.h>

#include "LevelDataFixture.h"
#include "gameplay/GamePlayDataLoaders.h"
#include "gameplay/TotalGameData.h"

namespace {

// Expected addresses are built from this, so it has to match the folder spelled out in the
// catalogue texts below.
const std::string kDir = "Assets/AutoBundles/Config/GamePlayData/L1/";

// A sound catalogue with one level and all three stage references. Cases that put the error in the
// level record use it unchanged.
const char* const kCatalogue = R"({"oneGameDataArray": [{
  "preGameData": "Assets/AutoBundles/Config/GamePlayData/L1/PreGameData.asset",
  "inGameData": "Assets/AutoBundles/Config/GamePlayData/L1/InGameData.asset",
  "endGameData": "Assets/AutoBundles/Config/GamePlayData/L1/EndGameData.asset"}]})";

// One malformed input and the error it must produce. The expected message is put together as file,
// field path and detail, joined by a colon and a space.
struct Case {
    const char* name;
    const char* inGame;      // InGameData.asset text
    const char* catalogue;   // TotalGameData.asset text (nullptr: the good one)
    std::string errorFile;   // address the error names
    // Dotted names with array positions in brackets, counted from the root of the file that
    // errorFile names.
    std::string fieldPath;
    // May be empty, in which case only the file and field path are checked.
    std::string detail;      // part of the message
};

// Used where the error lies in the catalogue, so that the level record cannot be the cause of the
// failure.
const char* const kGoodInGame = R"({"baseGamePlayDataArray": [{"kind": "PuzzleGamePlayData"}]})";

// The first six cases break the level record and expect its address in the error. The last two
// break a stage reference, which is written in the catalogue, so the error names the catalogue
// file instead.
std::vector<Case> cases() {
    const std::string inGame = kDir + "InGameData.asset";
    const std::string total = "Assets/AutoBundles/Config/GamePlayData/TotalGameData.asset";
    return {
        {"number field given a string",
         R"({"baseGamePlayDataArray": [{"kind": "DressGamePlayData", "albumIndex": "first"}]})", nullptr, inGame,
         "baseGamePlayDataArray[0].albumIndex", "expected"},
        {"nested text given a number",
         R"({"baseGamePlayDataArray": [{"kind": "QuestionGamePlayData", "questionDataArray": [{"question": 5}]}]})",
         nullptr, inGame, "baseGamePlayDataArray[0].questionDataArray[0].question", "expected a string"},
        {"sprite reference given a number",
         R"({"baseGamePlayDataArray": [{"kind": "DressGamePlayData",
             "dressDataArray": [{"itemDataArray": [{"itemSprite": 3}]}]}]})",
         nullptr, inGame, "baseGamePlayDataArray[0].dressDataArray[0].itemDataArray[0].itemSprite", ""},
        {"gameplay record without a kind", R"({"baseGamePlayDataArray": [{"titleText": "x"}]})", nullptr, inGame,
         "baseGamePlayDataArray[0]", "missing field \"kind\""},
        {"unknown kind", R"({"baseGamePlayDataArray": [{"kind": "FishingGamePlayData"}]})", nullptr, inGame,
         "baseGamePlayDataArray[0].kind", "unknown kind \"FishingGamePlayData\""},
        {"null gameplay record", R"({"baseGamePlayDataArray": [null]})", nullptr, inGame, "baseGamePlayDataArray[0]",
         "a gameplay record cannot be null"},
        {"stage record file missing", kGoodInGame,
         R"({"oneGameDataArray": [{"preGameData": "Assets/AutoBundles/Config/GamePlayData/L1/PreGameData.asset",
             "inGameData": "Assets/AutoBundles/Config/GamePlayData/L1/Nope.asset",
             "endGameData": "Assets/AutoBundles/Config/GamePlayData/L1/EndGameData.asset"}]})",
         total, "oneGameDataArray[0].inGameData", "no asset at address \"" + kDir + "Nope.asset\""},
        {"stage reference missing", kGoodInGame,
         R"({"oneGameDataArray": [{"preGameData": "Assets/AutoBundles/Config/GamePlayData/L1/PreGameData.asset",
             "endGameData": "Assets/AutoBundles/Config/GamePlayData/L1/EndGameData.asset"}]})",
         total, "oneGameDataArray[0].inGameData", "missing required field"},
    };
}

}  // namespace

// Loads the top catalogue each time, so an error deep in a stage record must come through the
// outer load with its own address and field path intact.
TEST(LevelDataErrors, MalformedRecordsNameTheirAddressAndField) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // A new folder and a new catalogue for each case, so no file or loaded record carries over
        // from the one before.
        assettest::TempAssets files;
        files.write("AutoBundles/Config/GamePlayData/TotalGameData.asset", c.catalogue ? c.catalogue : kCatalogue);
        // The other two stage records are well formed, which leaves the case's own error as the
        // only one to report.
        files.write("AutoBundles/Config/GamePlayData/L1/PreGameData.asset", R"({"chapterIndex": 1})");
        files.write("AutoBundles/Config/GamePlayData/L1/InGameData.asset", c.inGame);
        files.write("AutoBundles/Config/GamePlayData/L1/EndGameData.asset", R"({"text": "完"})");
        engine::AssetCatalogue catalogue(files.root());
        // Loaders belong to a catalogue, so this local one needs them registered before its first
        // load.
        RegisterGamePlayDataLoaders(catalogue);

        auto h = catalogue.loadAsset<TotalGameData>(TotalGameData::Address);
        // A failed load gives null here instead of throwing; the error is read from the handle
        // afterwards.
        EXPECT_EQ(h.waitForCompletion(), nullptr);
        const std::string message = h.operationException();
        // For the unknown kind the text looked for is the record's address, then ":
        // baseGamePlayDataArray[0].kind: " and then the detail. Searching for it allows other text
        // around it.
        EXPECT_NE(message.find(c.errorFile + ": " + c.fieldPath + ": " + c.detail), std::string::npos) << message;

        // The error carries the parts separately too.
        try {
            // The handle keeps the exception as a pointer, and rethrowing is the way to get at its
            // type and its separate parts.
            std::rethrow_exception(h.exception());
        } catch (const engine::BindError& e) {
            EXPECT_EQ(e.file(), c.errorFile);
            EXPECT_EQ(e.fieldPath(), c.fieldPath);
        } catch (...) {
            // An error of another type fails this case only; the loop goes on to the next.
            ADD_FAILURE() << "not a BindError: " << message;
        }
        h.release();
    }
}

// The counterpart to the error cases: the same file layout with nothing broken must load, which
// shows that those failures come from the malformed input and not from the setup.
TEST(LevelDataErrors, GoodFixtureLoadsAndStageRecordsComeFromTheLoadingCatalogue) {
    assettest::TempAssets files;
    files.write("AutoBundles/Config/GamePlayData/TotalGameData.asset", kCatalogue);
    // Chapter 7 at position 0 is a value the shipped first level does not have, as that one is
    // chapter 1. It shows which catalogue the stage record was read from.
    files.write("AutoBundles/Config/GamePlayData/L1/PreGameData.asset", R"({"chapterIndex": 7})");
    files.write("AutoBundles/Config/GamePlayData/L1/InGameData.asset", kGoodInGame);
    files.write("AutoBundles/Config/GamePlayData/L1/EndGameData.asset", R"({"text": "完"})");
    engine::AssetCatalogue catalogue(files.root());
    RegisterGamePlayDataLoaders(catalogue);
    auto h = catalogue.loadAsset<TotalGameData>(TotalGameData::Address);
    auto total = h.waitForCompletion();
    ASSERT_TRUE(total) << h.operationException();
    ASSERT_EQ(total->oneGameDataArray.size(), 1u);
    // Not the shipped level 1 of the global catalogue's root.
    EXPECT_EQ(total->oneGameDataArray[0].preGameData->chapterIndex, 7);
    EXPECT_EQ(leveltest::kindsOf(*total->oneGameDataArray[0].inGameData),
              std::vector<std::string>{"PuzzleGamePlayData"});
    h.release();
}
