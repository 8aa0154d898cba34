/*
 * Binds the in-game stage, reading and writing its gameplay records through their registered kinds
 * while the two music references bind as plain fields.
 */
#include "gameplay/InGameData.h"

#include "gameplay/GamePlayDataKinds.h"

void InGameData::describeFields(engine::RecordType<InGameData>& t) {
    RegisterGamePlayDataKinds();
    t.setName("InGameData");
    t.custom(
        "baseGamePlayDataArray",
        [](const engine::Json& j, InGameData& obj, engine::BindContext& ctx) {
            if (!j.is_array()) ctx.failExpected("an array", j);
            // Elements gather in a local list that replaces the member only after the loop, so a
            // failure midway leaves the old records in place.
            std::vector<std::shared_ptr<BaseGamePlayData>> list;
            for (std::size_t i = 0; i < j.size(); ++i) {
                // Adds the index to the path, so an error in the third record points at element 2.
                engine::BindPathScope scope(ctx, i);
                auto record = engine::readShared<BaseGamePlayData>(j[i], ctx);
                if (!record) ctx.fail("a gameplay record cannot be null");
                list.push_back(std::move(record));
            }
            obj.baseGamePlayDataArray = std::move(list);
        },
        [](const InGameData& obj, engine::BindContext& ctx) {
            engine::Json out = engine::Json::array();
            for (std::size_t i = 0; i < obj.baseGamePlayDataArray.size(); ++i) {
                engine::BindPathScope scope(ctx, i);
                out.push_back(engine::writeShared(obj.baseGamePlayDataArray[i], ctx));
            }
            return out;
        });
    t.field("bgm", &InGameData::bgm);
    t.field("bgm2", &InGameData::bgm2);
}
