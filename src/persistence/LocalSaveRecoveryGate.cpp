/*
 * Blocks play behind a panel until the save store can be used. Two paths share the ShowUntilReady
 * routine: the boot awaits it directly, while a write failure during play starts it on the gate
 * component itself. The routine loads the font and button picture, has Build create the panel,
 * then checks the store once per frame. Button presses reach it through the retry and reset flags,
 * which it clears as it acts on them.
 */
#include "persistence/LocalSaveRecoveryGate.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/EventSystem.h"
#include "core/FontAssetLoader.h"
#include "persistence/LocalSaveStore.h"

namespace {

constexpr engine::Color kPanelColour{0.08f, 0.1f, 0.18f, 0.98f};
constexpr engine::Color kButtonColour{0.27f, 0.32f, 0.49f, 1};
constexpr float kTextWidth = 460;
constexpr engine::Vector2 kButtonSize{430, 60};
constexpr engine::Vector2 kButtonLabelSize{410, 58};

// Centred on the parent at vertical offset y.
void placeCentred(engine::RectTransform* rect, engine::Vector2 size, float y) {
    rect->setAnchorMin({0.5f, 0.5f});
    rect->setAnchorMax({0.5f, 0.5f});
    rect->setPivot({0.5f, 0.5f});
    rect->setSizeDelta(size);
    rect->setAnchoredPosition({0, y});
}

// Releases a load when the routine ends, also when it is stopped early.
template <class T>
struct ReleaseOnExit {
    // A reference, so the handle must be declared before its guard: locals are destroyed in
    // reverse order, and the guard still needs the handle then.
    engine::AsyncHandle<T>& handle;
    ~ReleaseOnExit() {
        if (handle.valid()) handle.release();
    }
};

}  // namespace

engine::Routine LocalSaveRecoveryGate::WaitUntilReady() {
    // Installed before the early return below, so a write failure later in play raises the panel
    // even when the boot never showed one.
    InstallWriteFailureHandler();
    if (LocalSaveStore::Prepare()) co_return;

    engine::Ref<engine::GameObject> root = engine::GameObject::createUI(ObjectName);
    engine::Ref<LocalSaveRecoveryGate> gate = root->addComponent<LocalSaveRecoveryGate>();
    co_await ShowUntilReady(root, gate);
}

void LocalSaveRecoveryGate::InstallWriteFailureHandler() {
    LocalSaveStore::SetWriteFailureHandler([] { ShowAfterWriteFailure(); });
}

void LocalSaveRecoveryGate::ShowAfterWriteFailure() {
    // Looking the panel up by name keeps repeated write failures from stacking several panels.
    if (!engine::World::current() || engine::GameObject::findInScenes(ObjectName, true)) return;
    // Kept across scene changes: it goes only when the store is ready again.
    engine::Ref<engine::GameObject> root = engine::GameObject::createUI(ObjectName);
    engine::dontDestroyOnLoad(root.get());
    engine::Ref<LocalSaveRecoveryGate> gate = root->addComponent<LocalSaveRecoveryGate>();
    // Has to be set before the routine starts, because Build reads it to decide whether to hide
    // the restart button.
    gate->duringPlay = true;
    // The routine runs on the gate, so it is tied to that component; if it is stopped early, the
    // guards still release the loads.
    gate->startRoutine(ShowUntilReady(root, gate));
}

engine::Routine LocalSaveRecoveryGate::ShowUntilReady(engine::Ref<engine::GameObject> root,
                                                      engine::Ref<LocalSaveRecoveryGate> gate) {
    engine::AssetCatalogue& catalogue = engine::AssetCatalogue::global();
    // The font loader is registered here because the gate can run during boot and should not
    // depend on anyone having done so earlier.
    FontAssetLoader::Register(catalogue);
    engine::AsyncHandle<engine::TrueTypeFont> fontHandle = catalogue.loadAsset<engine::TrueTypeFont>(FontAddress);
    ReleaseOnExit<engine::TrueTypeFont> releaseFont{fontHandle};
    co_await fontHandle;
    std::shared_ptr<engine::TrueTypeFont> font;
    if (fontHandle.valid() && fontHandle.status() == engine::AsyncStatus::Succeeded) font = fontHandle.result();
    // A failed load falls back to the built-in font. If that is null too, MakeText leaves the
    // text's font unset.
    if (!font) font = FontAssetLoader::BuiltinFont(BuiltinFontName);
    // The UI kit's rounded button picture (tinted by the button colour); flat
    // buttons when it does not load.
    engine::registerSpriteLoaders(catalogue);
    engine::AsyncHandle<engine::Sprite> buttonHandle = catalogue.loadAsset<engine::Sprite>(ButtonPicture, ButtonPictureFrame);
    ReleaseOnExit<engine::Sprite> releaseButton{buttonHandle};
    // Must be set before Build, since MakeButton chooses between the picture and a flat button as
    // it creates each one.
    if (gate) gate->buttonPicture = buttonHandle.waitForCompletion();  // a small picture, at once
    if (gate) gate->Build(font);

    // The references are tested on every pass because the objects can be destroyed while the
    // routine is suspended.
    while (true) {
        if (gate && gate->retry) {
            // Cleared before the call, so one press causes one attempt. The result of Prepare is
            // not used: the readiness check below decides, and a failed attempt just leaves the
            // panel up for another press.
            gate->retry = false;
            LocalSaveStore::Prepare();
        }
        if (gate && gate->reset) {
            gate->reset = false;
            LocalSaveStore::StartNewAfterConfirmation();
        }
        // Being ready is not enough: after a failed write the store can be loaded and still refuse
        // writes, and closing the panel then would let play go on unsaved. The check also runs on
        // the first pass, before any press.
        if (LocalSaveStore::Ready() && !LocalSaveStore::WriteBlocked()) {
            if (root) engine::destroy(root.get());
            co_return;  // the font is released on the way out
        }
        co_await engine::nextFrame();
    }
}

void LocalSaveRecoveryGate::Build(std::shared_ptr<engine::TrueTypeFont> font) {
    engine::GameObject* self = gameObject();

    auto* canvas = self->addComponent<engine::Canvas>();
    canvas->setSortingOrder(SortingOrder);
    auto* scaler = self->addComponent<engine::CanvasScaler>();
    scaler->setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // On a 1080 x 1920 screen both ratios to the 540 x 960 reference are 2, so the layout is drawn
    // at twice its size; for other shapes 0.5 weighs width and height equally.
    scaler->setReferenceResolution({ReferenceWidth, ReferenceHeight});
    scaler->setMatchWidthOrHeight(0.5f);
    self->addComponent<engine::GraphicRaycaster>();

    // Without an event system the buttons would get no presses, and at boot there may be none yet.
    // It is made a child of the gate so that it disappears with the panel.
    if (!engine::EventSystem::current())
        engine::GameObject::create("Events", self)->addComponent<engine::EventSystem>();

    // Under the panel (which lets 2 % through) an opaque backdrop of its
    // colour: nothing of the screen below shows through the gate.
    engine::GameObject* backdrop = engine::GameObject::createUI("Backdrop", self);
    // Anchors in opposite corners with zero offsets stretch the rectangle over its whole parent at
    // any screen size.
    backdrop->rectTransform()->setAnchorMin({0, 0});
    backdrop->rectTransform()->setAnchorMax({1, 1});
    backdrop->rectTransform()->setOffsetMin({0, 0});
    backdrop->rectTransform()->setOffsetMax({0, 0});
    auto* backdropImage = backdrop->addComponent<engine::Image>();
    backdropImage->setColor({kPanelColour.r, kPanelColour.g, kPanelColour.b, 1});
    backdropImage->setRaycastTarget(false);

    engine::GameObject* panel = engine::GameObject::createUI("Panel", self);
    auto* panelRect = panel->rectTransform();
    panelRect->setAnchorMin({0, 0});
    panelRect->setAnchorMax({1, 1});
    panelRect->setOffsetMin({0, 0});
    panelRect->setOffsetMax({0, 0});
    panel->addComponent<engine::Image>()->setColor(kPanelColour);

    // The offsets are centres, so the rows must not overlap: the title spans 165 to 235, the
    // message -40 to 150, Retry -130 to -70, Quit -205 to -145 and Reset -305 to -245. Reset
    // stands 40 below Quit, against 15 between the other two buttons.
    MakeText("Title", TitleText, font, 28, 200, 70);
    message = MakeText("Message", InitialMessage, font, 22, 55, 190);
    // The actions capture this; the buttons are children of this object and go when it is
    // destroyed.
    MakeButton("Retry", RetryLabel, font, -100, [this] { OnRetry(); });
    MakeButton("Quit", QuitLabel, font, -175, [this] { OnQuit(); });
    // The label is kept because its wording changes between the two presses; its parent is the
    // button object, which is how the whole button is hidden below.
    resetLabel = MakeButton("Reset", ResetLabel, font, -275, [this] { OnReset(); });
    // During play the save itself is fine, only writing failed: starting over
    // would not help, and the running game would go on without its defaults.
    if (duringPlay) resetLabel->gameObject()->parent()->setActive(false);
}

engine::Text* LocalSaveRecoveryGate::MakeText(const std::string& name, const std::string& value,
                                              const std::shared_ptr<engine::TrueTypeFont>& font, int size, float y,
                                              float height, engine::GameObject* parent) {
    engine::GameObject* object = engine::GameObject::createUI(name, parent ? parent : gameObject());
    placeCentred(object->rectTransform(), {kTextWidth, height}, y);
    auto* text = object->addComponent<engine::Text>();
    if (font) text->setFont(font);
    text->setFontSize(size);
    text->setAlignment(engine::TextAnchor::MiddleCenter);
    text->setColor(engine::Color::white());
    // Labels lie over their buttons, so they must let taps through to the button's image.
    text->setRaycastTarget(false);
    text->setText(value);
    return text;
}

engine::Text* LocalSaveRecoveryGate::MakeButton(const std::string& name, const std::string& label,
                                                const std::shared_ptr<engine::TrueTypeFont>& font, float y,
                                                std::function<void()> action) {
    engine::GameObject* object = engine::GameObject::createUI(name, gameObject());
    placeCentred(object->rectTransform(), kButtonSize, y);
    auto* image = object->addComponent<engine::Image>();
    image->setColor(kButtonColour);
    if (buttonPicture) {
        image->setSprite(buttonPicture);
        // Sliced drawing keeps the picture's rounded corners undistorted when it is stretched to
        // 430 x 60.
        image->setType(engine::Image::Type::Sliced);
    }
    object->addComponent<engine::Button>()->onClick().addListener(std::move(action));
    engine::Text* text = MakeText(name + "Label", label, font, 23, 0, 58, object);
    // MakeText made the label 460 wide, wider than the button; 410 leaves a margin of 10 on each
    // side.
    text->gameObject()->rectTransform()->setSizeDelta(kButtonLabelSize);
    return text;
}

void LocalSaveRecoveryGate::OnRetry() {
    // Retrying withdraws a half-given confirmation, so starting over needs two presses again.
    confirming = false;
    if (auto* label = resetLabel.get()) label->setText(ResetLabel);
    retry = true;
}

void LocalSaveRecoveryGate::OnQuit() {
    if (engine::World* world = gameObject()->world()) world->quit();
}

// The first press only asks for confirmation and the second requests the restart. confirming stays
// true afterwards, so if the restart fails, one more press tries it again, unless Retry has
// cleared it in between.
void LocalSaveRecoveryGate::OnReset() {
    if (!confirming) {
        confirming = true;
        if (auto* body = message.get()) body->setText(ConfirmMessage);
        if (auto* label = resetLabel.get()) label->setText(ConfirmResetLabel);
        return;
    }
    // The routine picks this up on its next pass; the message changes at once so that the press is
    // seen to have worked.
    reset = true;
    if (auto* body = message.get()) body->setText(RestartingMessage);
}
