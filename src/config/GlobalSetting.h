#pragma once
// Economy configuration record ("Assets/AutoBundles/Config/GlobalSetting/GlobalSetting.asset").
// Nested records left out of the asset keep their defaults.
#include <cstdint>
#include <memory>

#include "core/CostData.h"
#include "engine/binding/Binding.h"

struct GlobalSetting {
    static constexpr const char* Address = "Assets/AutoBundles/Config/GlobalSetting/GlobalSetting.asset";

    // Recovery rule of one resource.
    struct BaseData {
        int32_t max = 100;
        int32_t second = 1;
        int32_t num = 1;
        bool isCanBiggerThanMax = true;

        static void describeFields(engine::RecordType<BaseData>& t) {
            t.setName("GlobalSetting.BaseData");
            t.field("max", &BaseData::max);
            t.field("second", &BaseData::second);
            t.field("num", &BaseData::num);
            t.field("isCanBiggerThanMax", &BaseData::isCanBiggerThanMax);
        }
    };

    // The lobby's occasional free-resource button.
    struct RandomAddData {
        float randomNum = 0;
        std::shared_ptr<CostData> addData = std::make_shared<CostData>();

        static void describeFields(engine::RecordType<RandomAddData>& t) {
            t.setName("GlobalSetting.RandomAddData");
            t.field("randomNum", &RandomAddData::randomNum);
            t.field("addData", &RandomAddData::addData);
        }
    };

    // Every nested record exists with its defaults, also when the asset
    // leaves it out (as a serialised record always has its nested records).
    std::shared_ptr<BaseData> strengthRecoverData = std::make_shared<BaseData>();
    std::shared_ptr<BaseData> iqRecoverData = std::make_shared<BaseData>();
    std::shared_ptr<CostData> tipsCostData = std::make_shared<CostData>();
    std::shared_ptr<CostData> puzzleCoseData = std::make_shared<CostData>();
    std::shared_ptr<RandomAddData> randomAddData = std::make_shared<RandomAddData>();

    static void describeFields(engine::RecordType<GlobalSetting>& t) {
        t.setName("GlobalSetting");
        t.field("strengthRecoverData", &GlobalSetting::strengthRecoverData);
        t.field("iqRecoverData", &GlobalSetting::iqRecoverData);
        t.field("tipsCostData", &GlobalSetting::tipsCostData);
        t.field("puzzleCoseData", &GlobalSetting::puzzleCoseData);
        t.field("randomAddData", &GlobalSetting::randomAddData);
    }
};
