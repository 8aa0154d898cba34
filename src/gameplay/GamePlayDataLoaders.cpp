/*
 * Installs a JSON reader for level catalogues that resolves nested stage records in the source's
 * own catalogue.
 */
#include "gameplay/GamePlayDataLoaders.h"

#include "gameplay/GamePlayDataKinds.h"
#include "gameplay/StageRecordSource.h"
#include "gameplay/TotalGameData.h"

void RegisterGamePlayDataLoaders(engine::AssetCatalogue& catalogue) {
    RegisterGamePlayDataKinds();
    catalogue.registerLoader<TotalGameData>(
        [](const engine::AssetSource& s) {
            // Lives on the stack and is passed by pointer, so it serves this one read only.
            StageRecordSource source{s.catalogue};
            return engine::readRecord<TotalGameData>(engine::parseJson(s.text(), s.address), s.address, &source);
        },
        {".asset"});
}
