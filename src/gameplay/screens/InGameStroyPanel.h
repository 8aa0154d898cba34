#pragma once
// The story panel: plays a StroyGamePlayData record one line per tap of
// nextBtn. A new speaker fades the dialogue box in (0.5 s) before the line is
// typed; the same speaker again types at once. A tap while the box fades or
// the line types completes that first. Each line's voice clip (if it has one)
// plays after the previous voice is stopped: "沐川" on the main-character
// volume, everyone else as a game sound. After the last line the canvas
// advances.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/binding/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "gameplay/StroyGamePlayData.h"
#include "gameplay/screens/IUIPanel.h"

class InGameCanvas;

class InGameStroyPanel : public engine::Component, public IUIPanel {
public:
    static constexpr const char* MainCharacterName = "沐川";
    static constexpr float FadeSeconds = 0.5f;

    engine::Ref<engine::GameObject> stroyModeObj;
    engine::Ref<engine::CanvasGroup> stroyModeCanvasGroup;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Button> nextBtn;

    engine::Ref<InGameCanvas> inGameCanvas;
    std::shared_ptr<StroyGamePlayData> data;
    int32_t curIndex = 0;
    int32_t speakIndex = 0;
    // The speaker shown last (none at first); kept from one record to the next.
    std::optional<std::string> lastTalkName;
    engine::Tween tween;

    InGameStroyPanel() = default;
    InGameStroyPanel(const InGameStroyPanel& other) : engine::Component(other) {}

    void awake() override;

    void SetParent(engine::Component* parent) override;
    void SetData(std::shared_ptr<BaseGamePlayData> data) override;

    void OnNextBtnClick();

    static void describeFields(engine::RecordType<InGameStroyPanel>& t) { t.setName("InGameStroyPanel"); }

private:
    void LookUpElements();
    void ShowLine(int32_t speech, int32_t line);
    void TypeLine(const std::string& text);
    void PlayVoice(SpeakData& speech, int32_t line);
    void SetShown(bool shown);

    bool elementsLookedUp_ = false;
};
