#pragma once
// The controller of the pre-game scene: the chapter number in picture digits
// and the level's intro pages one after another, each page's text typed out
// after a short pause. A tap while a text is typing (or still waiting to
// start) shows it whole; the next tap turns the page; after the last page the
// in-game scene loads.
#include <cstdint>
#include <memory>

#include "engine/binding/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "gameplay/PreGameData.h"
#include "ui/ImageNumEasy.h"

class PreGameCanvas : public engine::Component {
public:
    static constexpr const char* SceneAddress = "Assets/AutoBundles/Scenes/PreGame.unity";
    static constexpr const char* InGameSceneAddress = "Assets/AutoBundles/Scenes/InGame.unity";
    // Pause before a page's text starts typing.
    static constexpr float TypingDelay = 1.0f;

    engine::Ref<engine::GameObject> numImageObj;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Button> startBtn;
    std::shared_ptr<PreGameData> preGameData;
    engine::Ref<ImageNumEasy> imageNumEasy;
    int32_t curIndex = 0;
    engine::Tween tween;

    PreGameCanvas() = default;
    PreGameCanvas(const PreGameCanvas& other) : engine::Component(other) {}

    void awake() override;
    void start() override;
    void onDestroy() override;
    void visitRefs(engine::RefVisitor& visitor) override;

    // Every page has been shown.
    bool IsFinish() const;
    void ShowPage(int32_t index);
    void OnStartBtnClick();

    static void describeFields(engine::RecordType<PreGameCanvas>& t) { t.setName("PreGameCanvas"); }

private:
    int32_t PageCount() const;
};
