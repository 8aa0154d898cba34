#pragma once
// Shows effect copies on the top-level canvas, closes them when their close
// time (game time) has come and keeps closed copies for reuse, per template
// address, with at most a limited number shown at once.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/binding/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/ui/Canvas.h"
#include "ui/EffectData.h"

class UIEffectManager : public engine::Component {
public:
    static constexpr const char* ParentName = "MasterCanvas";
    static constexpr int DefaultMaxNum = 10;
    static engine::Ref<UIEffectManager> Instance;

    engine::Ref<engine::RectTransform> parentRect;
    engine::Ref<engine::Canvas> parentCanvas;
    std::map<std::string, int> maxNumDic;
    std::map<std::string, std::vector<std::shared_ptr<EffectDataForManager>>> usingEffectDic;
    std::map<std::string, std::deque<std::shared_ptr<EffectDataForManager>>> unusedEffectDic;

    // All return nullptr when there is no manager or the template cannot be made.
    static std::shared_ptr<EffectData> ShowEffect(const std::string& loadStr, engine::Vector3 worldPos);
    static std::shared_ptr<EffectData> ShowEffectWithAnchoredPosition(const std::string& loadStr,
                                                                      engine::Vector2 anchoredPosition);
    static std::shared_ptr<EffectData> ShowEffect(const std::string& loadStr);
    static std::shared_ptr<EffectData> ShowEffectMousePosition(const std::string& loadStr);
    static void SetMaxNum(const std::string& loadStr, int maxNum);
    static engine::Canvas* GetEffectCanvas();

    void awake() override;
    void update() override;
    void onDestroy() override;

    static void describeFields(engine::RecordType<UIEffectManager>& t) { t.setName("UIEffectManager"); }

private:
    std::shared_ptr<EffectDataForManager> m_ShowEffect(const std::string& loadStr);
    std::shared_ptr<EffectDataForManager> GetEffect(const std::string& loadStr);
    std::shared_ptr<EffectDataForManager> CreateEffect(const std::string& loadStr);
    int MaxNumOf(const std::string& loadStr) const;

    std::map<std::string, std::shared_ptr<engine::PrefabAsset>> prefabs_;
};
