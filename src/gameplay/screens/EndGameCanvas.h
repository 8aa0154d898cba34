#pragma once
// The controller of the end-game scene: the level's two closing texts and
// one continue button. Continuing unlocks the next level, charges its entry
// cost and opens its pre-game scene, or returns to the lobby with a notice
// (a resource short, or every level finished).
#include <memory>

#include "engine/binding/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "gameplay/EndGameData.h"

class EndGameCanvas : public engine::Component {
public:
    static constexpr const char* SceneAddress = "Assets/AutoBundles/Scenes/EndGame.unity";
    static constexpr const char* ContinueLabel = "继 续";
    static constexpr const char* ShortSuffix = "不足";
    static constexpr const char* AllLevelsDoneTips = "恭喜你已全部通关";

    engine::Ref<engine::RectTransform> gridRectTransform;
    engine::Ref<engine::Text> contentText1;
    engine::Ref<engine::Text> contentText2;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Button> normalBtn;
    std::shared_ptr<EndGameData> endGameData;

    EndGameCanvas() = default;
    EndGameCanvas(const EndGameCanvas& other) : engine::Component(other) {}

    void awake() override;
    void onEnable() override;
    void start() override;
    void visitRefs(engine::RefVisitor& visitor) override;

    // The continue button's action.
    void OnContinueByPolicy();

    static void describeFields(engine::RecordType<EndGameCanvas>& t) { t.setName("EndGameCanvas"); }
};
