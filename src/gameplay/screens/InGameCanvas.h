#pragma once
// The controller of the in-game scene: runs the level's gameplay records one
// after another. It shows each record's title, instruction and chapter
// picture (a changed picture wipes in over the old one), hands the record to
// every panel under childPanel, moves on when a panel calls SetNextData and
// asks for the end-game scene after the last record. It also switches the
// banner per record, opens the settings popup and keeps the add-strength
// button hidden and inert.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/EventBehaviour.h"
#include "engine/assets/AssetReference.h"
#include "engine/binding/Binding.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/image/PicturePrefetch.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/effects/UIShineEffect.h"
#include "engine/ui/effects/UITransitionEffect.h"
#include "gameplay/BaseGamePlayData.h"
#include "gameplay/InGameData.h"
#include "gameplay/screens/IUIPanel.h"

class InGameCanvas : public EventBehaviour {
public:
    static constexpr const char* SceneAddress = "Assets/AutoBundles/Scenes/InGame.unity";
    // The pictures the screen shows first for the current level (its first
    // record's), when `scene` is this screen's (decoded ahead with the
    // scene); empty otherwise.
    static std::vector<std::string> FirstPicturesFor(const std::string& scene);
    static constexpr const char* EndGameSceneAddress = "Assets/AutoBundles/Scenes/EndGame.unity";
    static constexpr float TransitionDuration = 0.3f;
    static constexpr float ContentFadeDuration = 0.5f;
    static constexpr const char* UpdateViewFailLog = "InGameCanvas UpdateView fail ";

    // A panel found under childPanel; reads as absent once its component is destroyed.
    class PanelRef {
    public:
        PanelRef() = default;
        PanelRef(engine::Component* component, IUIPanel* panel) : component_(component), panel_(panel) {}
        IUIPanel* get() const { return component_ ? panel_ : nullptr; }
        engine::Component* component() const { return component_.get(); }

    private:
        engine::Ref<engine::Component> component_;
        IUIPanel* panel_ = nullptr;
    };

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> contentText;
    engine::Ref<engine::Button> settingBtn;
    engine::Ref<engine::RectTransform> childPanel;
    engine::Ref<engine::RawImage> chapterRawImage;
    engine::Ref<engine::Button> addStrengthBtn;
    engine::Ref<engine::RawImage> chapterRawImageTranslation;
    engine::Ref<engine::UITransitionEffect> chapterRawImageTransitionEffect;
    engine::Ref<engine::UIShineEffect> chapterRawImageShiny;
    std::vector<PanelRef> uiPanelArray;
    std::shared_ptr<InGameData> inGameData;
    int32_t curIndex = -1;
    // The picture shown and, while a transition runs, the one it replaces.
    // Both are this canvas's own references (the records stay untouched):
    // set means holding a load, released exactly once.
    engine::AssetReference curAssetReferenceTexture;
    engine::AssetReference chapterTransitionPreviousTexture;
    // The next record's pictures, decoded ahead on workers while this one plays.
    engine::PicturePrefetch::Claim nextPictureAhead;
    std::string levelFile;  // the in-game file the records were read from
    void PrefetchNextPicture();
    engine::Tween chapterTween;

    InGameCanvas() = default;
    // Copies start a fresh run.
    InGameCanvas(const InGameCanvas& other) : EventBehaviour(other) {}

    void awake() override;
    void start() override;
    void onEnable() override;
    void lateUpdate() override;
    void onDestroy() override;
    void visitRefs(engine::RefVisitor& visitor) override;

    // Advances to the next record, or to the end-game scene after the last.
    void SetNextData();
    // Shows a record's texts and chapter picture.
    void UpdateView(const std::shared_ptr<BaseGamePlayData>& data);
    // Completes a running picture transition at once (the overlay's picture
    // becomes the main one; the replaced picture is released).
    void FinishChapterTransition();
    // Hides, unhooks and deactivates the add-strength button.
    void DisableRandomStrengthReward();

    // The record now running, or null before the first and after the last.
    std::shared_ptr<BaseGamePlayData> CurrentRecord() const;
    bool IsChapterTransitionRunning() const { return chapterTween.isActive(); }

    static void describeFields(engine::RecordType<InGameCanvas>& t) { t.setName("InGameCanvas"); }

private:
    void ReadElements();
    void CollectPanels();
    void CommitChapterTransition();
    void StartChapterTransition(const std::shared_ptr<engine::Texture2D>& texture, engine::AssetReference previous);
    void UpdateBanner(const std::shared_ptr<BaseGamePlayData>& data);
    void OnBeforeSceneLoad();
    void OnAfterSceneLoad();
    // Hides the banner at the end of the level (scene change or destruction).
    static void EndLevelBanner();
    static void ShowOnMain(engine::RawImage& image, const std::shared_ptr<engine::Texture2D>& texture);
    static void SetAlpha(engine::Graphic& graphic, float alpha);
};
