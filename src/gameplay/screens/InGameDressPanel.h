#pragma once
// The dress panel: plays a DressGamePlayData record in three phases.
// Dressing: a category list; a tapped category opens its items, and an item
// dragged onto the category's slot on the character is placed there (another
// item of the same category replaces it). When every category is dressed the
// sure button composes the outfit into a picture and keeps it in the level's
// album. Speech: invisible spots over the picture, each found one shows a
// bubble and plays the character's voice; after the last the level moves on.
// Hints (IQ or a rewarded advert) point at the open category's slot or at the
// next speech spot.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/AssetLoadItem.h"
#include "core/EventClass.h"
#include "core/FrameTimerManager.h"
#include "engine/binding/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollRect.h"
#include "gameplay/DressGamePlayData.h"
#include "gameplay/screens/CreateTexHelper.h"
#include "gameplay/screens/IUIPanel.h"
#include "ui/EffectData.h"
#include "ui/ScrollRectInit.h"

class InGameCanvas;
class InGameDressPanel;

class InGameDressPanel : public engine::Component, public IUIPanel {
public:
    static constexpr const char* DressShowEffectPath = "Assets/AutoBundles/Prefab/Effect/DressShowEffect.prefab";
    static constexpr const char* RightEffectPath = "Assets/AutoBundles/Prefab/Effect/RightEffect.prefab";
    static constexpr const char* CameraShutterPath = "Assets/AutoBundles/Audio/Sound/UISound/camera_shutter.mp3";
    static constexpr const char* SpeechInstruction = "找出并点击图片中的心动点";
    static constexpr const char* OverwriteQuestion = "是否覆盖之前的相册";
    static constexpr const char* SaveFailedText = "相册保存失败";
    static constexpr const char* SaveFailedLog = "ALBUM_SAVE_FAILED album=";
    static constexpr const char* TextureNotCreated = "Album picture texture was not created.";
    static constexpr float ShowFadeSeconds = 0.3f;
    static constexpr float ShineBandWidth = 0.154f;
    static constexpr float BubbleScaleSeconds = 0.3f;
    // Speech texts shorter than this (in characters) use the short bubble.
    static constexpr size_t LongBubbleFrom = 12;
    static constexpr float FinishWithoutVoiceSeconds = 3.5f;
    static constexpr float FinishAfterVoiceSeconds = 0.5f;

    // One category's slot and what is placed in it.
    struct Layer2Data {
        engine::Ref<engine::RectTransform> configRect;
        engine::Rect worldRect;
        int32_t selectIndex = -1;
        engine::Ref<engine::Image> createItemImage;
    };

    // The category list.
    struct Layer1ScrollView {
        InGameDressPanel* panel = nullptr;
        engine::Ref<engine::ScrollRect> scrollRect;
        engine::Ref<ScrollRectInit> scrollRectInit;
        std::function<void(int32_t)> onItemClick;
        void Init(InGameDressPanel* owner, engine::ScrollRect* scroll, std::function<void(int32_t)> click);
        void Refresh(const std::vector<DressData>& categories);
        void ItemInit(engine::GameObject* copy, int32_t index);
    };

    // The item list of the open category; its icons are dragged out of it.
    struct Layer2scrollView {
        // Item index, release position, the dragged icon's rectangle, preview size.
        using EndDrag = std::function<void(int32_t, engine::Vector2, engine::RectTransform&, engine::Vector2)>;
        struct IconHome {
            engine::Ref<engine::Transform> parent;
            engine::Vector2 size;
            engine::Vector3 scale{1, 1, 1};
            engine::Vector2 previewSize;
        };
        InGameDressPanel* panel = nullptr;
        engine::Ref<engine::ScrollRect> scrollRect;
        engine::Ref<ScrollRectInit> scrollRectInit;
        EndDrag onEngDrag;
        std::vector<IconHome> homes;
        void Init(InGameDressPanel* owner, engine::ScrollRect* scroll, EndDrag endDrag);
        void Refresh(const DressData& category);
        void ItemInit(engine::GameObject* copy, int32_t index);
        void BeginDrag(int32_t index, engine::RectTransform& icon);
        void EndDragAt(int32_t index, engine::RectTransform& icon, engine::Vector2 released);
    };

    // The speech phase.
    struct SpeakSubPanel {
        EventClass event{true};
        InGameDressPanel* inGameDressPanel = nullptr;
        int32_t timerIndex = -1;
        std::vector<std::shared_ptr<EffectData>> rightEffectList;
        engine::Ref<engine::GameObject> positionObj;
        // The layout's load, released with it.
        engine::AssetReference loadedPosition;
        int32_t finishTimer = -1;
        engine::Tween bubbleScale;
        engine::Sequence bubbleTyping;

        void Init(InGameDressPanel* owner);
        void Show();
        void OnSpotFound(engine::RectTransform* rect, int32_t index, bool isFinish);
        void ShowBubble(SoundData& data, engine::Vector3 position);
        void OnWrongBtnClick();
        void End();
        void RemoveSpeakingTimer();
        void CloseRightEffects();
    };

    engine::Ref<engine::GameObject> layer1Obj, layer2Obj;
    engine::Ref<engine::Button> sureBtn, backBtn;
    engine::Ref<engine::ScrollRect> layer1ScrollRect, layer2ScrollRect;
    engine::Ref<engine::GameObject> dressObj, clickImageObj;
    engine::Ref<engine::RectTransform> centerRect;
    engine::Ref<engine::Text> contentText;
    engine::Ref<engine::GameObject> speakItemObj, speakItemLongObj, speakChildObj;
    engine::Ref<engine::Button> tipsBtn;
    engine::Ref<engine::Text> tipsNumText;
    engine::Ref<engine::Button> wrongBtn;
    engine::Ref<engine::GameObject> dressTopObj;

    Layer1ScrollView layer1ScrollView;
    Layer2scrollView layer2ScrollView;
    std::shared_ptr<DressGamePlayData> dressGamePlayData;
    engine::Ref<InGameCanvas> inGameCanvas;
    AssetLoadItem assetLoadItem;
    std::string baesContentTextStr;
    SpeakSubPanel speakSubPanel;
    CreateTexHelper createTexData;
    int32_t curLayer1Index = 0;
    int32_t curLayer = 1;
    engine::Ref<engine::GameObject> positionObj;
    std::vector<Layer2Data> layer2DataArray;

    InGameDressPanel();
    // A copy reads its own element list when it wakes.
    InGameDressPanel(const InGameDressPanel& other);

    void awake() override;
    void onEnable() override;
    void onDestroy() override;

    void SetParent(engine::Component* parent) override;
    void SetData(std::shared_ptr<BaseGamePlayData> data) override;

    void ShowLayer1();
    void ShowLayer2();
    void OpenCategory(int32_t index);
    void OnBackBtnClick();
    // Item j of the open category released at world position q (preview size s).
    void OnItemDrop(int32_t j, engine::Vector2 q, engine::RectTransform& icon, engine::Vector2 s);
    void OnTipsBtnClick();
    void OnSureBtnClick();
    void SaveToAlbum(int32_t saveIndex);

    // The sure and back buttons' container height on a W x H screen (pixels):
    // -60, lifted by half the height beyond 1080 x 1920's shape.
    static float ButtonContainerY(float width, float height);
    // Whether every category holds an item.
    bool IsDressed() const;
    // What the picture is made of now.
    CreateTexHelper::Outfit CurrentOutfit() const;
    bool IsInSpeech() const { return static_cast<bool>(speakSubPanel.positionObj); }
    // A picture of the record through the panel's loader, loaded once per record.
    std::shared_ptr<engine::Sprite> LoadSprite(const engine::AssetReference& reference);

    static void describeFields(engine::RecordType<InGameDressPanel>& t) { t.setName("InGameDressPanel"); }

private:
    void ReadElements();
    void PlaceButtonContainer();
    void BuildSlotLayout();
    void DropSlotLayout();
    void DropPlacedPictures();
    void SetShown(bool shown);
    // Runs `step` after `delay` seconds unless the panel has left the record
    // by then (the flash ends either way).
    void ArmSaveStep(FrameTimerManager& timers, float delay, std::function<void(InGameDressPanel&)> step);
    void TakePictureWhenReady(int32_t saveIndex, const std::string& replacedPath);
    void TakePicture(int32_t saveIndex, const std::string& replacedPath);
    void ShowSaved(const std::shared_ptr<engine::Texture2D>& picture, int32_t albumIndex);
    void EndFlash();

    bool elementsRead_ = false;
    std::map<std::string, std::shared_ptr<engine::Sprite>> sprites_;
    // Counts saves so a flash timer of an older record does nothing.
    int32_t saveRequest_ = 0;
    engine::Ref<FrameTimerManager> saveTimerOwner_;
    int32_t saveTimer_ = -1;
};
