#pragma once
// The level catalogue: one OneGameData per level in play order; the index is
// the level index (SceneManager.param.gameDataIndex, the lobby's list).
//
// Load it through the asset catalogue, which also reads every stage record
// it names:
//   auto h = engine::AssetCatalogue::global().loadAsset<TotalGameData>(TotalGameData::Address);
//   std::shared_ptr<TotalGameData> data = h.waitForCompletion();   // empty on failure
#include <vector>

#include "engine/binding/Binding.h"
#include "gameplay/OneGameData.h"

struct TotalGameData {
    static constexpr const char* Address = "Assets/AutoBundles/Config/GamePlayData/TotalGameData.asset";
    static constexpr const char* TestAddress = "Assets/AutoBundles/ConfigQzTest/GamePlayData/TotalGameData.asset";

    std::vector<OneGameData> oneGameDataArray;

    static void describeFields(engine::RecordType<TotalGameData>& t) {
        t.setName("TotalGameData");
        t.field("oneGameDataArray", &TotalGameData::oneGameDataArray);
    }
};
