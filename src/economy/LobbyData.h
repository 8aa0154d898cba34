#pragma once
// The lobby's configuration record ("Assets/AutoBundles/Config/LobbyData/LobbyData.asset"):
// one entry per level in play order (the position is the level index) and the
// rewards of the two advert buttons. Prices and rewards are overwritten by
// ResourceEconomyPolicy::ApplyLobbyData before use. Entries and nested records
// may be absent (null); readers check before use.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CostData.h"
#include "engine/assets/AssetReference.h"
#include "engine/binding/Binding.h"

struct LobbyData {
    static constexpr const char* Address = "Assets/AutoBundles/Config/LobbyData/LobbyData.asset";

    // One level of the carousel.
    struct Data {
        // Chapter picture (possibly cut into several pictures) and title picture.
        engine::AssetReference chapterTexture;
        engine::AssetReference titleTexture;
        // What starting the level costs.
        std::shared_ptr<CostData> costData;
        std::string titleStr;

        static void describeFields(engine::RecordType<Data>& t) {
            t.setName("LobbyData.Data");
            t.field("chapterTexture", &Data::chapterTexture);
            t.field("titleTexture", &Data::titleTexture);
            t.field("costData", &Data::costData);
            t.field("titleStr", &Data::titleStr);
        }
    };

    // Reward of an advert button and its cool-down in seconds.
    struct AddData {
        int32_t addNum = 30;
        int32_t coolTime = 60;

        bool operator==(const AddData&) const = default;

        static void describeFields(engine::RecordType<AddData>& t) {
            t.setName("LobbyData.AddData");
            t.field("addNum", &AddData::addNum);
            t.field("coolTime", &AddData::coolTime);
        }
    };

    std::vector<std::shared_ptr<Data>> dataArray;
    std::shared_ptr<AddData> strengthAddData;
    std::shared_ptr<AddData> iqAddData;

    static void describeFields(engine::RecordType<LobbyData>& t) {
        t.setName("LobbyData");
        t.field("dataArray", &LobbyData::dataArray);
        t.field("strengthAddData", &LobbyData::strengthAddData);
        t.field("iqAddData", &LobbyData::iqAddData);
    }
};
