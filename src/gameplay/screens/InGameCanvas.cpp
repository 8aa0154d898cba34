/*
 * Drives a level from scene load to the request for the end-game scene. awake reads the scene's
 * elements, hooks up the panels and fetches the records; the after-load event then makes the first
 * SetNextData call. That method advances curIndex, updates the texts and chapter picture, hands
 * the record to the panels and has the following record's pictures decoded ahead. The chapter
 * picture is held through up to two references, current and previous, and a running transition is
 * committed before either is replaced. The before-load event and onDestroy both undo this state,
 * so their steps must accept running one after the other.
 */
#include "gameplay/screens/InGameCanvas.h"

#include <algorithm>
#include <exception>

#include "ads/AdvertisementUtils.h"
#include "ads/GroMoreAdvertisementManager.h"
#include "core/EventNames.h"
#include "economy/ResourceEconomyPolicy.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/RefVisitor.h"
#include "engine/core/World.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/image/PicturePrefetch.h"
#include "engine/image/Texture2D.h"
#include "engine/ui/PicturePreload.h"
#include "engine/tween/Tweens.h"
#include "gameplay/DressGamePlayData.h"
#include "gameplay/OneGameData.h"
#include "sceneflow/SceneManager.h"
#include "ui/AudioSourceManager.h"
#include "ui/SettingNotification.h"
#include "core/UIElementBuilder.h"
#include "prompts/UIUtils.h"

namespace {

std::string referenceText(const engine::AssetReference& reference) {
    if (reference.empty()) return "null";
    return reference.subAsset.empty() ? reference.address : reference.address + "[" + reference.subAsset + "]";
}

// Two empty references do not count as the same picture, so a record without one goes on to the
// load branch of UpdateView and is logged there.
bool samePicture(const engine::AssetReference& a, const engine::AssetReference& b) {
    return !a.empty() && !b.empty() && a == b;
}

// The reference is emptied after the release, so a second call finds nothing to release; this lets
// the teardown paths overlap.
void releaseIfHeld(engine::AssetReference& reference) {
    if (reference.isValid()) reference.releaseAsset();
    reference = engine::AssetReference();
}

}  // namespace

void InGameCanvas::awake() {
    ReadElements();
    CollectPanels();
    if (SceneManager* scenes = SceneManager::Instance.get()) {
        // The lookup can throw when no level is chosen. The canvas then lives on without
        // inGameData, and its first SetNextData asks for the end-game scene.
        try {
            inGameData = scenes->GetCurOneGameData().inGameData;
            levelFile = scenes->GetCurOneGameData().inGameDataReference.address;
        } catch (const std::exception& e) {
            engine::Log::error(std::string("InGameCanvas has no level: ") + e.what());
        }
    } else {
        engine::Log::error("InGameCanvas has no level: no SceneManager");
    }
    if (settingBtn) settingBtn->onClick().addListener([] { SettingNotification::Show(); });
    AddListener(PluginsEventName::BeforeSceneLoad,
                EventListener::Make<>(this, std::function<void()>([this] { OnBeforeSceneLoad(); })));
    AddListener(PluginsEventName::AfterSceneLoad,
                EventListener::Make<>(this, std::function<void()>([this] { OnAfterSceneLoad(); })));
}

void InGameCanvas::ReadElements() {
    auto* elements = gameObject()->getComponent<UIElementBuilder>();
    if (!elements) {
        engine::Log::error("InGameCanvas: no element list on " + gameObject()->name());
        return;
    }
    // The numbers are positions in the scene's element list, so that list and these lines must
    // change together.
    titleText = elements->GetComponentAt<engine::Text>(0);
    contentText = elements->GetComponentAt<engine::Text>(1);
    settingBtn = elements->GetComponentAt<engine::Button>(2);
    if (engine::GameObject* panels = elements->Get(3)) childPanel = panels->rectTransform();
    chapterRawImage = elements->GetComponentAt<engine::RawImage>(4);
    addStrengthBtn = elements->GetComponentAt<engine::Button>(5);
    chapterRawImageTranslation = elements->GetComponentAt<engine::RawImage>(6);
    if (chapterRawImage) chapterRawImageShiny = chapterRawImage->gameObject()->getComponent<engine::UIShineEffect>();
    if (chapterRawImageTranslation)
        chapterRawImageTransitionEffect =
            chapterRawImageTranslation->gameObject()->getComponent<engine::UITransitionEffect>();
    // The list is gone after this, so the fields can be filled only once per object.
    engine::destroyImmediate(elements);
}

void InGameCanvas::CollectPanels() {
    uiPanelArray.clear();
    engine::GameObject* container = childPanel ? childPanel->gameObject() : nullptr;
    if (!container) return;
    // IUIPanel is not a component type, so a panel is found by a cast and stored beside its
    // component, whose reference tells when the pair is dead.
    for (engine::Component* component : container->getComponentsInChildren<engine::Component>(true))
        if (auto* panel = dynamic_cast<IUIPanel*>(component)) uiPanelArray.emplace_back(component, panel);
    for (const PanelRef& panel : uiPanelArray)
        if (IUIPanel* p = panel.get()) p->SetParent(this);
}

void InGameCanvas::start() {
    if (!inGameData) return;
    AudioSourceManager::PlayBgm(&inGameData->bgm, 1);
    AudioSourceManager::PlayBgm2(&inGameData->bgm2, 1);
}

void InGameCanvas::onEnable() {
    EventBehaviour::onEnable();
    DisableRandomStrengthReward();
}

// Repeated every frame, so a listener or activation that the button got during the frame's updates
// does not last into the next one.
void InGameCanvas::lateUpdate() { DisableRandomStrengthReward(); }

void InGameCanvas::onDestroy() {
    EndLevelBanner();
    // The scene's objects are going too: only let go of the pictures.
    if (chapterTween.isActive()) chapterTween.kill(false);
    chapterTween.reset();
    releaseIfHeld(chapterTransitionPreviousTexture);
    releaseIfHeld(curAssetReferenceTexture);
    engine::PicturePrefetch::global().forget(nextPictureAhead);
    EventBehaviour::onDestroy();
}

void InGameCanvas::visitRefs(engine::RefVisitor& visitor) {
    visitor(titleText);
    visitor(contentText);
    visitor(settingBtn);
    visitor(childPanel);
    visitor(chapterRawImage);
    visitor(addStrengthBtn);
    visitor(chapterRawImageTranslation);
    visitor(chapterRawImageTransitionEffect);
    visitor(chapterRawImageShiny);
}

std::shared_ptr<BaseGamePlayData> InGameCanvas::CurrentRecord() const {
    if (!inGameData || curIndex < 0 || static_cast<size_t>(curIndex) >= inGameData->baseGamePlayDataArray.size())
        return nullptr;
    return inGameData->baseGamePlayDataArray[curIndex];
}

// With three records curIndex goes from -1 through 0, 1 and 2 and then stays at 3, where each call
// asks for the end-game scene. Without level data the count is 0, so the first call already ends
// the level.
void InGameCanvas::SetNextData() {
    const int32_t count = inGameData ? static_cast<int32_t>(inGameData->baseGamePlayDataArray.size()) : 0;
    // Stops at the count: later calls only repeat the (ignored) scene request.
    curIndex = std::min(curIndex + 1, count);
    if (curIndex >= count) {
        if (SceneManager* scenes = SceneManager::Instance.get()) scenes->ChangeScene(EndGameSceneAddress);
        else engine::Log::error("InGameCanvas: no SceneManager to end the level");
        return;
    }
    std::shared_ptr<BaseGamePlayData> record = inGameData->baseGamePlayDataArray[curIndex];
    // The view goes first because a panel may read the canvas's instruction text in SetData, as
    // InGameDressPanel does to restore it later.
    UpdateView(record);
    // A copy: a panel may change the list (a scene change drops it) while we walk it.
    std::vector<PanelRef> panels = uiPanelArray;
    for (const PanelRef& panel : panels)
        if (IUIPanel* p = panel.get()) p->SetData(record);
    // After the panels: they load this record's pictures (decoded ahead while
    // the previous one played), which the next prefetch would drop as untaken.
    PrefetchNextPicture();
    DisableRandomStrengthReward();
    UpdateBanner(record);
}

namespace {

// Every picture record `index` of the level's in-game file names (its chapter
// picture, and its panel's pictures).
std::vector<std::string> picturesOfRecord(const std::string& levelFile, size_t index) {
    // Without a file name there is nothing to look up. For index 2 the path below is
    // "/baseGamePlayDataArray/2".
    if (levelFile.empty()) return {};
    return engine::pictureAddressesReferencedBy(engine::AssetCatalogue::global(), levelFile,
                                                "/baseGamePlayDataArray/" + std::to_string(index));
}

std::string currentLevelFile() {
    SceneManager* scenes = SceneManager::Instance.get();
    if (!scenes || !scenes->totalGameData) return {};
    try {
        return scenes->GetCurOneGameData().inGameDataReference.address;
    } catch (const std::exception&) {
        return {};  // no level chosen: the screen reports it when it wakes
    }
}

}  // namespace

// Static, so it asks SceneManager for the level file and not a canvas's levelFile. Record 0 is
// handled here because PrefetchNextPicture looks only at the record after the current one.
std::vector<std::string> InGameCanvas::FirstPicturesFor(const std::string& scene) {
    if (scene != SceneAddress) return {};
    return picturesOfRecord(currentLevelFile(), 0);
}

void InGameCanvas::PrefetchNextPicture() {
    engine::PicturePrefetch& ahead = engine::PicturePrefetch::global();
    ahead.forget(nextPictureAhead);  // not taken: the record did not show it
    nextPictureAhead = {};
    // At curIndex -1 the cast wraps to the largest size_t and the addition brings it back to 0,
    // the first record. On the last record next equals the count and nothing is claimed.
    const size_t next = static_cast<size_t>(curIndex) + 1;
    if (!inGameData || next >= inGameData->baseGamePlayDataArray.size()) return;
    engine::AssetCatalogue& catalogue = engine::AssetCatalogue::global();
    // Pictures held now are decoded too: the change may release them first
    // (what is not taken then is dropped at the change after).
    std::vector<std::filesystem::path> files;
    for (const std::string& picture : picturesOfRecord(levelFile, next))
        if (auto file = catalogue.fileForAddress(picture)) files.push_back(*file);
    nextPictureAhead = ahead.prefetch(files);
}

void InGameCanvas::UpdateView(const std::shared_ptr<BaseGamePlayData>& data) {
    if (!data) {
        engine::Log::error(std::string(UpdateViewFailLog) + "null");
        return;
    }
    if (titleText) titleText->setText(data->titleText);
    if (contentText) {
        contentText->setText(data->contentText);
        UIUtils::DoFade(*contentText, 1, ContentFadeDuration);
    }

    // A transition still running is committed first, so that chapterTransitionPreviousTexture is
    // free again and the main image shows the picture curAssetReferenceTexture holds. Otherwise
    // the next transition would start from an outdated picture, and overwriting the previous
    // reference would lose its release.
    FinishChapterTransition();
    engine::RawImage* main = chapterRawImage.get();
    const engine::AssetReference& next = data->chapterImage;
    const bool same = samePicture(curAssetReferenceTexture, next);
    if (same && main && main->texture()) {
        SetAlpha(*main, 1);
        return;
    }

    std::shared_ptr<engine::Texture2D> texture;
    // The held reference moves to old so that a failed load can put it back. From here each path
    // has to restore old, hand it on or release it.
    engine::AssetReference old = std::move(curAssetReferenceTexture);
    if (same && old.isDone()) {
        // The picture is still held: show it again without a second load.
        texture = old.asset<engine::Texture2D>();
        curAssetReferenceTexture = std::move(old);
        if (main && texture) ShowOnMain(*main, texture);
        return;
    }
    curAssetReferenceTexture = engine::AssetReference(next.address, next.subAsset);
    if (!next.empty()) {
        auto handle = curAssetReferenceTexture.loadAssetAsync<engine::Texture2D>();
        handle.waitForCompletion();
        texture = curAssetReferenceTexture.asset<engine::Texture2D>();
    }
    // Empty reference or failed load: the old picture stays on screen and stays held, and the
    // level goes on.
    if (!texture) {
        releaseIfHeld(curAssetReferenceTexture);
        curAssetReferenceTexture = std::move(old);
        if (main) SetAlpha(*main, 1);
        engine::Log::error(std::string(UpdateViewFailLog) + referenceText(next));
        return;
    }
    if (!main) {
        releaseIfHeld(old);
        return;
    }
    if (!old.empty() && !same) {
        if (!main->texture()) {
            ShowOnMain(*main, texture);
            releaseIfHeld(old);
            return;
        }
        StartChapterTransition(texture, std::move(old));
        return;
    }
    // Reached with no earlier picture, or with the same one whose earlier load had not finished;
    // the new load then takes its place.
    ShowOnMain(*main, texture);
    releaseIfHeld(old);
}

// Needs a live chapterRawImage, which UpdateView has checked. The overlay carries the new picture
// while the main image still draws the old one, so both loads stay held until
// CommitChapterTransition.
void InGameCanvas::StartChapterTransition(const std::shared_ptr<engine::Texture2D>& texture,
                                          engine::AssetReference previous) {
    engine::RawImage* overlay = chapterRawImageTranslation.get();
    engine::UITransitionEffect* effect = chapterRawImageTransitionEffect.get();
    chapterTransitionPreviousTexture = std::move(previous);
    if (!overlay || !effect) {
        // No overlay in the scene: switch at once.
        ShowOnMain(*chapterRawImage, texture);
        releaseIfHeld(chapterTransitionPreviousTexture);
        return;
    }
    SetAlpha(*chapterRawImage, 1);
    overlay->setTexture(texture);
    SetAlpha(*overlay, 1);
    // Set before the overlay is activated, so that it does not appear with the 1 that the last
    // commit left.
    effect->setEffectFactor(0);
    overlay->gameObject()->setActive(true);
    engine::Ref<engine::UITransitionEffect> target(effect);
    engine::Ref<InGameCanvas> self(this);
    // The callbacks hold references, not pointers, because the scene can be destroyed during the
    // 0.3 seconds. With the effect gone the getter answers 1, the end value.
    chapterTween = engine::Tweens::toFloat([target] { return target ? target->effectFactor() : 1.0f; },
                                           [target](float v) {
                                               if (target) target->setEffectFactor(v);
                                           },
                                           1.0f, TransitionDuration,
                                           engine::TweenTarget::of(effect, [target] { return static_cast<bool>(target); }))
                       .onComplete([self] {
                           if (!self) return;
                           self->chapterTween.reset();
                           self->CommitChapterTransition();
                       });
}

// Commits directly after the kill and does not count on the tween's completion callback. With no
// transition running, the commit leaves the main texture as it is.
void InGameCanvas::FinishChapterTransition() {
    if (chapterTween.isActive()) chapterTween.kill(false);
    chapterTween.reset();
    CommitChapterTransition();
}

void InGameCanvas::CommitChapterTransition() {
    engine::RawImage* overlay = chapterRawImageTranslation.get();
    // An active overlay is the sign of an uncommitted transition. Its texture has to be read
    // before the overlay is cleared below.
    const bool overlayShown = overlay && overlay->gameObject()->activeSelf();
    if (engine::RawImage* main = chapterRawImage.get()) {
        std::shared_ptr<engine::Texture2D> texture = overlayShown ? overlay->texture() : main->texture();
        if (texture != main->texture()) main->setTexture(texture);
        SetAlpha(*main, 1);
    }
    if (engine::UITransitionEffect* effect = chapterRawImageTransitionEffect.get()) effect->setEffectFactor(1);
    if (overlayShown) {
        overlay->gameObject()->setActive(false);
        overlay->setTexture(nullptr);
    }
    // Only now has the main image stopped showing the replaced picture, so its load can go.
    releaseIfHeld(chapterTransitionPreviousTexture);
}

void InGameCanvas::UpdateBanner(const std::shared_ptr<BaseGamePlayData>& data) {
    IAdvertisementManager* ads = AdvertisementUtils::Get();
    if (!ads) return;
    if (std::dynamic_pointer_cast<DressGamePlayData>(data)) ads->HideBannerAd();
    else ads->ShowBannerAd({});
}

void InGameCanvas::EndLevelBanner() {
    IAdvertisementManager* ads = AdvertisementUtils::Get();
    if (!ads) return;
    ads->HideBannerAd();
    // The mediation manager lifts its per-level banner block.
    if (auto* mediation = dynamic_cast<GroMoreAdvertisementManager*>(ads)) mediation->OnBannerLevelEnded();
}

void InGameCanvas::OnBeforeSceneLoad() {
    EndLevelBanner();
    FinishChapterTransition();
    std::vector<PanelRef> panels = uiPanelArray;
    for (const PanelRef& panel : panels)
        if (IUIPanel* p = panel.get()) p->SetData(nullptr);
    // Released after the panels have dropped their record, because InGameDressPanel's outfit
    // refers to the chapter image that shows this picture.
    releaseIfHeld(curAssetReferenceTexture);
}

void InGameCanvas::OnAfterSceneLoad() { SetNextData(); }

void InGameCanvas::DisableRandomStrengthReward() {
    SceneManager* scenes = SceneManager::Instance.get();
    ResourceEconomyPolicy::ApplyGlobalSetting(scenes ? scenes->globalSetting.get() : nullptr);
    if (engine::Button* button = addStrengthBtn.get()) {
        button->onClick().removeAllListeners();
        if (button->gameObject()->activeSelf()) button->gameObject()->setActive(false);
    }
}

void InGameCanvas::ShowOnMain(engine::RawImage& image, const std::shared_ptr<engine::Texture2D>& texture) {
    image.setTexture(texture);
    SetAlpha(image, 1);
}

void InGameCanvas::SetAlpha(engine::Graphic& graphic, float alpha) {
    engine::Color c = graphic.color();
    if (c.a == alpha) return;
    c.a = alpha;
    graphic.setColor(c);
}
