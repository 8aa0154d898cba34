/*
 * Checks the global, sound and interface settings records in two ways: the authored asset files
 * must bind without leftovers, and short JSON texts show which defaults fill what is left out and
 * what an error says. Both go through the same record binding, which turns JSON into typed records
 * and reports failures by file and field.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetCatalogue.h"
#include "engine/binding/Binding.h"
#include "config/GlobalSetting.h"
#include "config/SoundGlobalSetting.h"
#include "config/UIGlobalSetting.h"

using namespace engine;

namespace {
// Finds the file behind a catalogue address and binds it to T. The address also names the context,
// so it can identify the asset in a binding error.
template <class T>
std::shared_ptr<T> readAsset(const char* address) {
    auto file = AssetCatalogue::global().fileForAddress(address);
    EXPECT_TRUE(file.has_value()) << address;
    BindContext ctx(address);
    // Makes a key that the record does not declare an error, so a misspelt or outdated field in an
    // asset is caught here instead of being skipped.
    ctx.setRejectUnknownFields(true);
    return readRecord<T>(readJsonFile(*file, address), ctx);
}
}  // namespace

TEST(ConfigRecords, AuthoredAssetsBindCompletely) {
    auto global = readAsset<GlobalSetting>(GlobalSetting::Address);
    // Asserted, not expected, because the lines below read through these pointers.
    ASSERT_TRUE(global->strengthRecoverData && global->iqRecoverData);
    EXPECT_EQ(global->strengthRecoverData->max, 100);
    EXPECT_EQ(global->iqRecoverData->max, 100);
    ASSERT_TRUE(global->tipsCostData);
    EXPECT_EQ(global->tipsCostData->moneyType, ItemType::IQ);
    ASSERT_TRUE(global->randomAddData && global->randomAddData->addData);

    auto ui = readAsset<UIGlobalSetting>(UIGlobalSetting::Address);
    EXPECT_FALSE(ui->rewardNotificationRandomContentArray.empty());
    EXPECT_GT(ui->qqGroup, 0);
    EXPECT_EQ(ui->chapterSize, (Vector2Int{1064, 1064}));

    auto sound = readAsset<SoundGlobalSetting>(SoundGlobalSetting::Address);
    for (const AssetReference* r : {&sound->btnSound, &sound->rightSound, &sound->wrongSound, &sound->questionSound,
                                    &sound->windowSound, &sound->tipsSound, &sound->passLevelSound, &sound->lobbyBgm})
        EXPECT_TRUE(AssetCatalogue::global().isKnownAddress(r->address)) << r->address;
}

TEST(ConfigRecords, DefaultsOfNewRecords) {
    GlobalSetting::BaseData data;
    EXPECT_EQ(data.max, 100);
    EXPECT_EQ(data.second, 1);
    EXPECT_EQ(data.num, 1);
    EXPECT_TRUE(data.isCanBiggerThanMax);
    // chapterSize is the one field under test that the text leaves out, so 1064 by 1064 must come
    // from the record's default.
    auto ui = fromJson<UIGlobalSetting>(Json::parse(R"({"bgColor": "#FFFFFF", "rewardNotificationRandomContentArray": [], "qqGroup": 1})"));
    EXPECT_EQ(ui.chapterSize, (Vector2Int{1064, 1064}));
}

// A record that leaves out its nested records still has them, with their
// defaults: nothing downstream (recovery, prices, the lobby's free button)
// is skipped for want of one.
TEST(ConfigRecords, MissingNestedRecordsTakeTheirDefaults) {
    // One nested record is given and the others are absent. The given one must keep its cost of 30
    // while the rest appear with defaults.
    auto global = readRecord<GlobalSetting>(Json::parse(R"({"tipsCostData": {"moneyType": "IQ", "costNum": 30}})"), "g.asset");
    for (const auto* data : {global->strengthRecoverData.get(), global->iqRecoverData.get()}) {
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->max, 100);
        EXPECT_EQ(data->second, 1);
        EXPECT_EQ(data->num, 1);
        EXPECT_TRUE(data->isCanBiggerThanMax);
    }
    ASSERT_TRUE(global->tipsCostData && global->puzzleCoseData);
    EXPECT_EQ(*global->tipsCostData, (CostData{ItemType::IQ, 30}));
    EXPECT_EQ(*global->puzzleCoseData, CostData{});
    ASSERT_TRUE(global->randomAddData && global->randomAddData->addData);
    EXPECT_EQ(global->randomAddData->randomNum, 0);
}

TEST(ConfigRecords, MalformedRecordNamesFileAndField) {
    try {
        // "Gold" is not a name ItemType knows. The error has to carry the dotted path down to the
        // nested field, not just the outer record's name.
        readRecord<GlobalSetting>(Json::parse(R"({"tipsCostData": {"moneyType": "Gold", "costNum": 30}})"), "g.asset");
        FAIL();
    } catch (const BindError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("g.asset"), std::string::npos) << m;
        EXPECT_NE(m.find("tipsCostData.moneyType"), std::string::npos) << m;
    }
}
