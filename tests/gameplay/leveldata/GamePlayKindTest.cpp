// "The record is of my kind or derives from it", as the panels test it.
#include <gtest/gtest.h>

#include "LevelDataFixture.h"
#include "gameplay/DressGamePlayData.h"
#include "gameplay/GamePlayDataKinds.h"
#include "gameplay/PuzzleGamePlayData.h"
#include "gameplay/QuestionGamePlayData.h"
#include "gameplay/StroyGamePlayData.h"

namespace {

// A kind derived from a gameplay kind, as a later content kind might be.
struct SeasonalDressGamePlayData : DressGamePlayData {
    std::string season;
    // Tells the record reader which fields this kind has and under which JSON names.
    static void describeFields(engine::RecordType<SeasonalDressGamePlayData>& t) {
        t.setName("SeasonalDressGamePlayData");
        // Brings in the parent's fields. The test relies on it for albumIndex and titleText, which
        // this struct does not list itself.
        t.base<DressGamePlayData>();
        t.field("season", &SeasonalDressGamePlayData::season);
    }
};

// Which of the four panels accept the record.
std::string acceptedBy(const std::shared_ptr<BaseGamePlayData>& r) {
    // The checks are independent, not an else chain, so a record that several panels accept would
    // give several letters and fail the comparison. A null record gives an empty string.
    std::string s;
    if (std::dynamic_pointer_cast<QuestionGamePlayData>(r)) s += "Q";
    if (std::dynamic_pointer_cast<StroyGamePlayData>(r)) s += "S";
    if (std::dynamic_pointer_cast<DressGamePlayData>(r)) s += "D";
    if (std::dynamic_pointer_cast<PuzzleGamePlayData>(r)) s += "P";
    return s;
}

// The order of the records must match the expected letters in the test below, and the derived kind
// must stay at index 4.
const char* const kLevel = R"({
  "baseGamePlayDataArray": [
    {"kind": "QuestionGamePlayData", "titleText": "q"},
    {"kind": "StroyGamePlayData", "titleText": "s"},
    {"kind": "DressGamePlayData", "titleText": "d", "albumIndex": 1},
    {"kind": "PuzzleGamePlayData", "titleText": "p"},
    {"kind": "SeasonalDressGamePlayData", "titleText": "w", "albumIndex": 2, "season": "冬"}
  ]
})";

}  // namespace

// Covers the dynamic casts and the lookup by kind name, which must agree about derived kinds.
TEST(GamePlayKind, EachPanelAcceptsItsKindAndKindsDerivedFromIt) {
    RegisterGamePlayDataKinds();
    // Registered before reading, since the reader picks the type to create from the "kind" text.
    // The second type argument names the parent.
    engine::registerKind<SeasonalDressGamePlayData, DressGamePlayData>("SeasonalDressGamePlayData");
    auto data = engine::readRecord<InGameData>(engine::parseJson(kLevel, "level"), "level");
    ASSERT_EQ(data->baseGamePlayDataArray.size(), 5u);
    const std::vector<std::string> expected = {"Q", "S", "D", "P", "D"};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(acceptedBy(data->baseGamePlayDataArray[i]), expected[i]) << "record " << i;

    auto seasonal = std::dynamic_pointer_cast<SeasonalDressGamePlayData>(data->baseGamePlayDataArray[4]);
    ASSERT_TRUE(seasonal);
    EXPECT_EQ(seasonal->season, "冬");
    EXPECT_EQ(seasonal->albumIndex, 2);
    EXPECT_EQ(seasonal->titleText, "w");
    EXPECT_TRUE(engine::isKindOrDerived(*seasonal, "DressGamePlayData"));
    // Holds over two steps: the seasonal kind derives from the dress kind, and that from the base.
    EXPECT_TRUE(engine::isKindOrDerived(*seasonal, "BaseGamePlayData"));
    // The relation goes one way only: a plain dress record is not a seasonal one.
    EXPECT_FALSE(engine::isKindOrDerived(*data->baseGamePlayDataArray[2], "SeasonalDressGamePlayData"));
    EXPECT_FALSE(engine::isKindOrDerived(*seasonal, "PuzzleGamePlayData"));
}

// Reads, writes and reads again. Without the kind in the written JSON, the second read could not
// tell which type each record had.
TEST(GamePlayKind, WritingKeepsEachRecordsKind) {
    auto first = engine::readRecord<InGameData>(
        engine::readJsonFile(leveltest::realAssets() / "AutoBundles/Config/GamePlayData/Level_02/InGameData.asset"),
        "Level_02/InGameData.asset");
    engine::Json written = engine::writeRecord(*first);
    EXPECT_EQ(written["baseGamePlayDataArray"][1]["kind"], "DressGamePlayData");
    auto second = engine::readRecord<InGameData>(written, "written");
    EXPECT_EQ(leveltest::kindsOf(*second), leveltest::kindsOf(*first));
    // Comparing the two written forms covers every written field without comparing the records one
    // by one.
    EXPECT_EQ(engine::writeRecord(*second), written);
}
