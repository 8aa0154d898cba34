#pragma once
// One level of the catalogue: its three stage records. In the asset each
// stage is the address of its own record asset; reading the catalogue reads
// those records too, so a bound OneGameData holds them (never null).
//   {"preGameData": "Assets/AutoBundles/Config/GamePlayData/Level1/PreGameData.asset",
//    "inGameData": "...", "endGameData": "..."}
#include <memory>

#include "engine/assets/AssetReference.h"
#include "engine/binding/Binding.h"
#include "gameplay/EndGameData.h"
#include "gameplay/InGameData.h"
#include "gameplay/PreGameData.h"

struct OneGameData {
    std::shared_ptr<PreGameData> preGameData;
    std::shared_ptr<InGameData> inGameData;
    std::shared_ptr<EndGameData> endGameData;

    // Where each stage record was read from.
    engine::AssetReference preGameDataReference;
    engine::AssetReference inGameDataReference;
    engine::AssetReference endGameDataReference;

    static void describeFields(engine::RecordType<OneGameData>& t);
};
