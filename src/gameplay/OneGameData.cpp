/*
 * Reads a level by following three addresses to separate record assets. stageField installs one
 * codec per stage; its reader decodes the address and hands it to readStageRecord, which opens the
 * file through the catalogue from catalogueOf. Record and address are both kept, because writing
 * needs the address.
 */
#include "gameplay/OneGameData.h"

#include <filesystem>
#include <system_error>

#include "gameplay/StageRecordSource.h"

namespace {

// A catalogue supplied through the context's user data wins; with none, the global one is used.
engine::AssetCatalogue& catalogueOf(const engine::BindContext& ctx) {
    if (auto* source = ctx.userAs<StageRecordSource>(); source && source->catalogue) return *source->catalogue;
    return engine::AssetCatalogue::global();
}

// Binds the stage record asset at `reference`; errors inside it name its
// own address and field path.
template <class T>
std::shared_ptr<T> readStageRecord(const engine::AssetReference& reference, engine::BindContext& ctx) {
    if (reference.empty()) ctx.fail("missing stage record address");
    if (!reference.subAsset.empty()) ctx.fail("a stage record reference takes no sub-asset");
    auto& catalogue = catalogueOf(ctx);
    auto file = catalogue.fileForAddress(reference.address);
    if (!file) ctx.fail("invalid asset address \"" + reference.address + "\"");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*file, ec)) ctx.fail("no asset at address \"" + reference.address + "\"");
    // The nested record gets its own context under its own address, but the same user data, so
    // anything it reads in turn sees the same source.
    engine::BindContext inner(reference.address, ctx.user());
    // Strictness about unknown fields is not inherited by a new context here, so it is copied
    // over.
    inner.setRejectUnknownFields(ctx.rejectUnknownFields());
    return engine::readRecord<T>(engine::readJsonFile(*file, reference.address), inner);
}

template <class T>
void stageField(engine::RecordType<OneGameData>& t, const char* name, std::shared_ptr<T> OneGameData::*record,
                engine::AssetReference OneGameData::*reference) {
    t.custom(
        name,
        [record, reference](const engine::Json& j, OneGameData& obj, engine::BindContext& ctx) {
            engine::AssetReference ref;
            engine::ValueCodec<engine::AssetReference>::read(j, ref, ctx);
            // The record is read before either member's new address is stored, so a failed read
            // leaves the old pair matching.
            obj.*record = readStageRecord<T>(ref, ctx);
            obj.*reference = std::move(ref);
        },
        [reference](const OneGameData& obj, engine::BindContext& ctx) {
            // Only the address is written back; changes made to the bound record are not saved
            // with the level.
            return engine::ValueCodec<engine::AssetReference>::write(obj.*reference, ctx);
        },
        true);
}

}  // namespace

void OneGameData::describeFields(engine::RecordType<OneGameData>& t) {
    t.setName("OneGameData");
    stageField(t, "preGameData", &OneGameData::preGameData, &OneGameData::preGameDataReference);
    stageField(t, "inGameData", &OneGameData::inGameData, &OneGameData::inGameDataReference);
    stageField(t, "endGameData", &OneGameData::endGameData, &OneGameData::endGameDataReference);
}
