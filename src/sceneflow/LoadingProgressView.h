#pragma once
// The progress part of the loading screen. Builds its own layout when it is
// created (title, big percentage, amount line, a track with a clipped fill,
// a hidden retry button), shows scene-loading progress, turns into a failure
// message with a retry button, and keeps itself placed for the screen height.
// Only the three pictures and the font come from the screen asset.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AssetReference.h"
#include "engine/binding/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Sprite;
class Text;
class TrueTypeFont;
}  // namespace engine

class LoadingProgressView : public engine::Component {
public:
    static constexpr const char* PhaseChecking = "checking";
    static constexpr const char* PhaseScene = "scene";
    static constexpr const char* PhaseFailed = "failed";
    static constexpr const char* CheckingTitle = "正在检查本关资源";
    static constexpr const char* SceneTitle = "正在加载场景";
    static constexpr const char* FailedTitle = "资源加载失败，请重新尝试";
    static constexpr const char* RetryLabel = "重新尝试";
    static constexpr float ViewHeight = 2341;
    static constexpr float TrackWidth = 660;
    static constexpr float TrackHeight = 34;
    static constexpr float FillSpan = 653.2f;
    static constexpr float FillMinimum = 3.4f;
    static constexpr float VisibleHalfHeight = 1052.5887f;

    // Set in the screen asset: built-in picture resources ("LoadingUI/Track")
    // and the font file (empty: the system's CJK serif).
    std::string trackSprite;
    std::string fillSprite;
    std::string buttonSprite;
    engine::AssetReference font;

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> percentage;
    engine::Ref<engine::Text> amount;
    engine::Ref<engine::Button> retryButton;
    engine::Ref<engine::RectTransform> fillClip;
    engine::Ref<engine::RectTransform> fillImage;
    engine::Ref<engine::RectTransform> layout;
    engine::Ref<engine::RectTransform> canvasRect;
    engine::Ref<engine::RectTransform> caption;
    engine::Vector2 captionOrigin;
    engine::Ref<engine::Image> moon;
    std::function<void()> retry;
    int32_t lastPercent = -2;
    int64_t lastTenth = -1;
    int64_t lastTotal = -1;
    std::string lastPhase;
    bool initialized = false;
    float Progress = 0;
    int64_t DownloadedBytes = 0;
    int64_t TotalBytes = 0;

    LoadingProgressView() = default;
    // A copy builds its own layout: only the asset fields are taken.
    LoadingProgressView(const LoadingProgressView& other);

    void awake() override;
    void onEnable() override;
    void update() override;

    void Initialize();
    void Begin();
    void ShowSceneProgress(float value);
    void ShowFailure(std::function<void()> retryAction);
    void BindCaption(engine::RectTransform* rect);
    void FitVisibleHeight();
    void SetPhase(const std::string& phase, const std::string& message);
    void SetFill(float value);
    void OnRetry();

    static void describeFields(engine::RecordType<LoadingProgressView>& t) {
        t.setName("LoadingProgressView");
        t.field("trackSprite", &LoadingProgressView::trackSprite);
        t.field("fillSprite", &LoadingProgressView::fillSprite);
        t.field("buttonSprite", &LoadingProgressView::buttonSprite);
        t.field("font", &LoadingProgressView::font);
    }

private:
    engine::Text* MakeText(engine::GameObject* parent, const std::string& name, int size, const float colour[4]);
    std::shared_ptr<engine::Sprite> LoadSprite(const std::string& resource);
    std::shared_ptr<engine::TrueTypeFont> LoadFont();

    float fittedCanvasHeight_ = -1;
    // The pictures stay loaded while the view uses them.
    std::shared_ptr<engine::Sprite> trackPicture_, fillPicture_, buttonPicture_;
};
