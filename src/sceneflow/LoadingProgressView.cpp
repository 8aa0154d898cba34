/*
 * Builds the progress panel in code and keeps its text, fill and retry button in step with the
 * load. Initialize creates the children once, whether awake or Begin gets there first, and Begin
 * resets the display for each attempt. ShowSceneProgress then updates the percentage and passes
 * the value to SetFill, while ShowFailure swaps the title and may offer a retry. Separately,
 * FitVisibleHeight lifts the whole layout on short canvases, and update calls it again when the
 * canvas height changes.
 */
#include "sceneflow/LoadingProgressView.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/text/TrueTypeFont.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

namespace {

constexpr float kWarmWhite[4] = {1, 0.95686275f, 0.81960785f, 1};
constexpr float kAmountColour[4] = {0.9372549f, 0.9529412f, 0.9882353f, 1};
constexpr float kLabelColour[4] = {1, 0.9490196f, 0.7882353f, 1};
const engine::Color kShadowColour{0.09803922f, 0.19215687f, 0.3372549f, 0.9019608f};
constexpr float kTrackPictureScale = 1.1764706f;
constexpr float kButtonPictureScale = 1.1818181f;

engine::Color colourOf(const float c[4]) { return engine::Color{c[0], c[1], c[2], c[3]}; }

// Horizontally centred at `verticalAnchor` of the parent's height, pivot in the middle.
void place(engine::RectTransform* rect, float verticalAnchor, float width, float height) {
    rect->setAnchorMin({0.5f, verticalAnchor});
    rect->setAnchorMax({0.5f, verticalAnchor});
    rect->setPivot({0.5f, 0.5f});
    rect->setAnchoredPosition({0, 0});
    rect->setSizeDelta({width, height});
}

// Anchored and pivoted at the parent's left middle.
void placeLeftMiddle(engine::RectTransform* rect, float width, float height) {
    rect->setAnchorMin({0, 0.5f});
    rect->setAnchorMax({0, 0.5f});
    // With the pivot on the left edge, a change of width moves only the right edge, which is how
    // the fill clip grows.
    rect->setPivot({0, 0.5f});
    rect->setAnchoredPosition({0, 0});
    rect->setSizeDelta({width, height});
}

}  // namespace

// The copy's initialized flag stays false and its child references stay empty, so its own
// Initialize builds new children instead of returning early.
LoadingProgressView::LoadingProgressView(const LoadingProgressView& other)
    : engine::Component(other),
      trackSprite(other.trackSprite),
      fillSprite(other.fillSprite),
      buttonSprite(other.buttonSprite),
      font(other.font) {}

void LoadingProgressView::awake() { Initialize(); }

void LoadingProgressView::onEnable() { FitVisibleHeight(); }

void LoadingProgressView::update() {
    // Refit when the canvas (the screen) changes height.
    if (canvasRect && canvasRect->rect().height != fittedCanvasHeight_) FitVisibleHeight();
}

// An empty name gives null silently, while a name that cannot be loaded also logs a warning.
// Initialize passes either result on to the image, so a lost picture does not stop the layout from
// being built.
std::shared_ptr<engine::Sprite> LoadingProgressView::LoadSprite(const std::string& resource) {
    if (resource.empty()) return nullptr;
    auto sprite = engine::AssetCatalogue::global().loadResource<engine::Sprite>(resource);
    if (!sprite) engine::Log::warning("LoadingProgressView: picture resource missing: " + resource);
    return sprite;
}

std::shared_ptr<engine::TrueTypeFont> LoadingProgressView::LoadFont() {
    // Both an empty address and one the catalogue does not resolve end in the fallback font; only
    // the second is logged.
    if (font.address.empty()) return engine::TrueTypeFont::fallback();
    auto file = engine::AssetCatalogue::global().fileForAddress(font.address);
    if (!file) {
        engine::Log::warning("LoadingProgressView: font address refused: " + font.address);
        return engine::TrueTypeFont::fallback();
    }
    return engine::TrueTypeFont::load(engine::FontSource{file->string(), 0, {}});
}

engine::Text* LoadingProgressView::MakeText(engine::GameObject* parent, const std::string& name, int size,
                                            const float colour[4]) {
    engine::GameObject* object = engine::GameObject::createUI(name, parent);
    auto* text = object->addComponent<engine::Text>();
    if (auto f = LoadFont()) text->setFont(f);
    text->setFontSize(size);
    text->setFontStyle(engine::FontStyle{});
    text->setColor(colourOf(colour));
    text->setAlignment(engine::TextAnchor::MiddleCenter);
    // Texts take no pointer hits, so a tap on the retry label reaches the button image beneath it.
    text->setRaycastTarget(false);
    text->setHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    text->setVerticalOverflow(engine::VerticalWrapMode::Overflow);
    auto* shadow = object->addComponent<engine::Shadow>();
    shadow->setEffectColor(kShadowColour);
    shadow->setEffectDistance({0, -2});
    return text;
}

void LoadingProgressView::Initialize() {
    if (initialized) return;
    // Set before any child is made, so a later call from awake or Begin cannot build a second set.
    initialized = true;
    engine::GameObject* self = gameObject();

    auto* rect = self->rectTransform();
    if (rect) {
        rect->setAnchorMin({0, 0.5f});
        rect->setAnchorMax({1, 0.5f});
        rect->setPivot({0.5f, 0.5f});
        rect->setAnchoredPosition({0, 0});
        // The layout stretches to the parent's width but keeps a fixed height of 2341. The
        // vertical anchors used below are fractions of that height: the track's 0.16916 puts its
        // centre about 396 units above the bottom edge.
        rect->setSizeDelta({0, ViewHeight});
        layout = rect;
    }
    if (auto* canvas = self->getComponentInParent<engine::Canvas>(true)) {
        // The root canvas is used because FitVisibleHeight needs the height of the whole screen
        // area, not that of a nested canvas.
        engine::Canvas* root = canvas->rootCanvas();
        if (root && root->gameObject()) canvasRect = root->gameObject()->rectTransform();
    }

    engine::Text* t = MakeText(self, "Stage", 38, kWarmWhite);
    place(t->rectTransform(), 0.22469f, 1000, 62);
    title = t;
    engine::Text* p = MakeText(self, "Progress", 56, kWarmWhite);
    place(p->rectTransform(), 0.19692f, 980, 76);
    percentage = p;
    engine::Text* a = MakeText(self, "Bytes", 32, kAmountColour);
    place(a->rectTransform(), 0.14737f, 980, 55);
    amount = a;

    trackPicture_ = LoadSprite(trackSprite);
    fillPicture_ = LoadSprite(fillSprite);
    buttonPicture_ = LoadSprite(buttonSprite);

    engine::GameObject* track = engine::GameObject::createUI("Track", self);
    auto* trackImage = track->addComponent<engine::Image>();
    trackImage->setSprite(trackPicture_);
    trackImage->setType(engine::Image::Type::Sliced);
    trackImage->setPixelsPerUnitMultiplier(kTrackPictureScale);
    trackImage->setRaycastTarget(false);
    place(track->rectTransform(), 0.16916f, TrackWidth, TrackHeight);

    // The clip starts with no width and SetFill widens it. The tiled picture inside keeps the full
    // track width, so progress uncovers the pattern instead of stretching or shifting it.
    engine::GameObject* clip = engine::GameObject::createUI("FillClip", track);
    placeLeftMiddle(clip->rectTransform(), 0, TrackHeight);
    clip->addComponent<engine::RectMask2D>();
    fillClip = clip->rectTransform();

    engine::GameObject* fill = engine::GameObject::createUI("Fill", clip);
    auto* fillPicture = fill->addComponent<engine::Image>();
    fillPicture->setSprite(fillPicture_);
    fillPicture->setType(engine::Image::Type::Tiled);
    fillPicture->setPixelsPerUnitMultiplier(kTrackPictureScale);
    fillPicture->setRaycastTarget(false);
    placeLeftMiddle(fill->rectTransform(), TrackWidth, TrackHeight);
    fillImage = fill->rectTransform();

    engine::GameObject* retryObject = engine::GameObject::createUI("Retry", self);
    auto* retryImage = retryObject->addComponent<engine::Image>();
    retryImage->setSprite(buttonPicture_);
    retryImage->setType(engine::Image::Type::Sliced);
    retryImage->setPixelsPerUnitMultiplier(kButtonPictureScale);
    retryImage->setRaycastTarget(true);
    place(retryObject->rectTransform(), 0.08625f, 389, 88);
    auto* button = retryObject->addComponent<engine::Button>();
    engine::ColorBlock colours = button->colors();
    colours.highlightedColor = engine::Color{1, 1, 1, 1};
    colours.pressedColor = engine::Color{0.85f, 0.85f, 0.85f, 1};
    button->setColors(colours);
    button->setTargetGraphic(retryImage);
    // The listener holds a Ref and tests it, so a tap arriving after the view is gone does
    // nothing.
    engine::Ref<LoadingProgressView> selfRef(this);
    button->onClick().addListener([selfRef] {
        if (selfRef) selfRef->OnRetry();
    });
    retryButton = button;

    engine::Text* label = MakeText(retryObject, "Label", 33, kLabelColour);
    auto* labelRect = label->rectTransform();
    labelRect->setAnchorMin({0, 0});
    labelRect->setAnchorMax({1, 1});
    labelRect->setPivot({0.5f, 0.5f});
    labelRect->setAnchoredPosition({0, 0});
    // With the anchors on opposite corners, a zero size delta makes the label exactly as large as
    // the button.
    labelRect->setSizeDelta({0, 0});
    label->setText(RetryLabel);
    // Hidden until ShowFailure is given an action to offer.
    retryObject->setActive(false);

    FitVisibleHeight();
}

void LoadingProgressView::FitVisibleHeight() {
    if (!layout || !canvasRect) return;
    float canvasHeight = canvasRect->rect().height;
    fittedCanvasHeight_ = canvasHeight;
    // Lifts the layout when half the canvas is shorter than VisibleHalfHeight, so its lower part
    // stays in view. A canvas 1920 high gives 1052.5887 - 960, a lift of about 92.6; from about
    // 2105.2 upwards the result is 0.
    float y = std::max(0.0f, VisibleHalfHeight - canvasHeight * 0.5f);
    layout->setAnchoredPosition({0, y});
    // The caption is not a child of this layout, so it gets the same lift, added to its original
    // position so that repeated fits do not pile up.
    if (caption) caption->setAnchoredPosition({captionOrigin.x, y + captionOrigin.y});
}

void LoadingProgressView::BindCaption(engine::RectTransform* rect) {
    caption = rect;
    // The current position becomes the base for every later fit, so the caption must be bound
    // while it still stands at its unlifted place.
    if (rect) captionOrigin = rect->anchoredPosition();
    FitVisibleHeight();
}

void LoadingProgressView::Begin() {
    Initialize();
    retry = nullptr;
    if (retryButton) retryButton->gameObject()->setActive(false);
    DownloadedBytes = TotalBytes = 0;
    // ShowSceneProgress yields 0 to 100, so -2 never matches and the first call writes its text
    // even at 0%.
    lastPercent = -2;
    lastTenth = lastTotal = -1;
    SetPhase(PhaseChecking, CheckingTitle);
    if (percentage) percentage->setText("");
    if (amount) amount->setText("");
    SetFill(0);
}

void LoadingProgressView::SetPhase(const std::string& phase, const std::string& message) {
    // Scene progress arrives every frame, so the title is rewritten only when the phase or the
    // text differs.
    if (lastPhase == phase && title && title->text() == message) return;
    lastPhase = phase;
    if (title) title->setText(message);
}

void LoadingProgressView::SetFill(float value) {
    float fraction = value >= 0 ? std::min(value, 1.0f) : 0.0f;  // NaN fails the test: 0
    Progress = fraction;
    // Any progress above zero gets the minimum width on top of its share: 0.5 gives 326.6 + 3.4 =
    // 330, and 1 gives 656.6, just inside the 660 track. Zero and NaN give no width, so no sliver
    // shows at the start.
    float width = value > 0 ? fraction * FillSpan + FillMinimum : 0.0f;
    if (fillClip) fillClip->setSizeDelta({width, fillClip->sizeDelta().y});
    if (moon) moon->setFillAmount(fraction);
}

void LoadingProgressView::ShowSceneProgress(float value) {
    SetPhase(PhaseScene, SceneTitle);
    // NaN is replaced first, because the clamp does not remove it and converting it to an integer
    // is undefined.
    Progress = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    // Rounds down, so 0.999 shows 99% and 100% appears only at the very end.
    auto percent = static_cast<int32_t>(std::floor(Progress * 100.0f));
    if (percent != lastPercent) {
        if (percentage) {
            percentage->setFontSize(56);
            percentage->setText(std::to_string(percent) + "%");
        }
        lastPercent = percent;
    }
    SetFill(Progress);
}

void LoadingProgressView::ShowFailure(std::function<void()> retryAction) {
    SetPhase(PhaseFailed, FailedTitle);
    // The percentage and fill are left where the load stopped; only the title and the button
    // change.
    retry = std::move(retryAction);
    if (retryButton) {
        bool offered = static_cast<bool>(retry);
        retryButton->gameObject()->setActive(offered);
        // Needed in both directions: OnRetry switches the button off, so a second failure has to
        // switch it on again.
        retryButton->setInteractable(offered);
    }
}

void LoadingProgressView::OnRetry() {
    if (!retry) return;
    // The action is moved to a local before it runs, because a retry leads back to Begin, which
    // clears this member and would destroy the function during its own call. A second tap finds it
    // empty and returns.
    std::function<void()> action = std::move(retry);
    retry = nullptr;
    if (retryButton) retryButton->setInteractable(false);
    action();
}
