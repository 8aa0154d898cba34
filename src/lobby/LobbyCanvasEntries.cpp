// The lobby's top row (settings, sign-in with its red dot and pulse, group,
// album, gift code) and the IQ balance laid out beside the Strength balance.
#include "album/screens/AlbumTotalNotification.h"
#include "economy/screens/DailySignNotification.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "lobby/LobbyCanvas.h"
#include "ui/AudioSourceManagerEasy.h"
#include "ui/NotificationManager.h"
#include "ui/SettingNotification.h"

namespace {

engine::RectTransform* rectOf(engine::Component* component) {
    return component ? component->gameObject()->rectTransform() : nullptr;
}

}  // namespace

void LobbyCanvas::OnSignBtnClick() {
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    NotificationManager::ShowNotification(DailySignNotification::PrefabPath);
}

void LobbyCanvas::OnSettingBtnClick() {
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    SettingNotification::Show();
}

void LobbyCanvas::OnGroupBtnClick() {
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    NotificationManager::ShowNotification(GroupPrefabPath);
}

void LobbyCanvas::OnAlbumBtnClick() {
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    AlbumTotalNotification::Open();
}

// ---- sign-in reminder

void LobbyCanvas::CreateDailySignReminder() {
    // Without a sign button there is nothing to hang the dot on. dailySignRedDotImage then stays
    // unset, and RefreshDailySignReminder returns early because of it.
    if (!signBtn) return;
    engine::GameObject* sign = signBtn->gameObject();
    // A dot that is already a child of the button is adopted as it stands, so a repeated call does
    // not add a second one.
    if (engine::GameObject* existing = sign->findChild(RedDotName)) {
        dailySignRedDotImage = existing->getComponent<engine::Image>();
        return;
    }
    engine::GameObject* dot = engine::GameObject::createUI(RedDotName, sign);
    auto* rect = dot->rectTransform();
    // Both anchors sit on the same corner of the button and the pivot is the dot's centre. With
    // the -3 offset and a size of 36, the dot reaches 18 - 3 = 15 units beyond the button on both
    // axes.
    rect->setAnchorMin({1, 1});
    rect->setAnchorMax({1, 1});
    rect->setPivot({0.5f, 0.5f});
    rect->setAnchoredPosition({-3, -3});
    rect->setSizeDelta({36, 36});
    auto* image = dot->addComponent<engine::Image>();
    image->setPreserveAspect(true);
    // The dot covers part of the button, so it must not take the taps meant for it.
    image->setRaycastTarget(false);
    auto sprite = engine::AssetCatalogue::global().loadResource<engine::Sprite>(RedDotResource);
    // A missing sprite is only logged. The image is still stored, so the reminder and its pulse
    // keep working.
    if (sprite)
        image->setSprite(sprite);
    else
        engine::Log::error("Missing daily sign red dot: Resources/Douyin/sidebar_reward_red_dot.png");
    dailySignRedDotImage = image;
}

void LobbyCanvas::RefreshDailySignReminder() {
    // Both widgets are needed, so a refresh that comes before CreateDailySignReminder does
    // nothing.
    if (!signBtn || !dailySignRedDotImage) return;
    const bool claimable = DailySignNotification::Progress::CanClaimToday(DailySignNotification::Progress::RewardDayCount);
    dailySignRedDotImage->gameObject()->setActive(claimable);
    // The dot follows the claim state alone, while the pulse also needs the button to be active in
    // the hierarchy. The other branch also puts the button back to its base scale.
    if (claimable && signBtn->gameObject()->activeInHierarchy())
        StartDailySignReminderTween();
    else
        StopDailySignReminderTween();
}

void LobbyCanvas::StartDailySignReminderTween() {
    // A running pulse is left alone, so frequent refreshes do not restart it in the middle of a
    // beat.
    if (dailySignReminderTween.isActive() || !signBtn) return;
    engine::Transform& t = *signBtn->transform();
    t.setLocalScale(dailySignButtonBaseScale);
    dailySignReminderTween = engine::Tweens::sequence(engine::UITweens::targetOf(*signBtn));
    // One round takes 0.4 + 0.4 + 0.8 = 1.6 s and ends at the base scale, so the next round starts
    // without a jump. It repeats until StopDailySignReminderTween kills it.
    dailySignReminderTween.append(engine::UITweens::scale(t, dailySignButtonBaseScale * PulseScale, PulseHalf)
                                      .setEase(engine::Ease::InOutSine))
        .append(engine::UITweens::scale(t, dailySignButtonBaseScale, PulseHalf).setEase(engine::Ease::InOutSine))
        .appendInterval(PulsePause)
        .setLoops(-1)
        .setUpdate(true);
}

void LobbyCanvas::StopDailySignReminderTween() {
    if (dailySignReminderTween.isActive()) dailySignReminderTween.kill(false);
    dailySignReminderTween = engine::Sequence();
    // The kill can land in mid-pulse, for example at 1.05 x, so the scale is reset by hand. This
    // runs even when no tween was active.
    if (signBtn) signBtn->transform()->setLocalScale(dailySignButtonBaseScale);
}

void LobbyCanvas::ListenToDailySign() {
    // The old registration goes first, so calling this again still leaves a single listener. An id
    // of 0 means that none is registered.
    if (dailySignListener_) DailySignNotification::Progress::RemoveStateChanged(dailySignListener_);
    // The callback is held outside this object, so it reaches the lobby through a Ref that it
    // tests on each call.
    engine::Ref<LobbyCanvas> self(this);
    dailySignListener_ = DailySignNotification::Progress::AddStateChanged([self] {
        if (self) self->RefreshDailySignReminder();
    });
}

void LobbyCanvas::StopListeningToDailySign() {
    if (dailySignListener_) DailySignNotification::Progress::RemoveStateChanged(dailySignListener_);
    // Clearing the id keeps a second stop from removing the same registration again.
    dailySignListener_ = 0;
    StopDailySignReminderTween();
}

// ---- resource bar

void LobbyCanvas::ConfigureResourceBalanceDisplay() {
    if (!strengthText) return;
    engine::GameObject* parent = strengthText->gameObject()->parent();
    if (!parent || parent->children().empty()) return;
    engine::RectTransform* p = parent->rectTransform();
    // The shift is added to the current position, and the clones below are made without looking
    // for earlier ones, so this method has to run just once per screen.
    p->setAnchoredPosition(p->anchoredPosition() + engine::Vector2{26, 8});
    engine::RectTransform* strengthRect = rectOf(strengthText.get());
    engine::GameObject* iqText = engine::instantiate(*strengthText->gameObject(), parent);
    iqText->setName("IQBalanceText");
    iqBalanceText = iqText->getComponent<engine::Text>();
    iqBalanceText->setRaycastTarget(false);
    // The IQ text takes over the height of the "full" label, which is hidden at the end, and keeps
    // the x of the Strength text.
    const float markerY = strengthFullTextObj && strengthFullTextObj->rectTransform()
                              ? strengthFullTextObj->rectTransform()->anchoredPosition().y
                              : strengthRect->anchoredPosition().y;
    iqText->rectTransform()->setAnchoredPosition({strengthRect->anchoredPosition().x, markerY});
    // The Strength icon is found by position: it must be the parent's first child. If that child
    // or the IQ advert button has no Image, the IQ text is shown without an icon.
    auto* strengthIcon = parent->children().front()->getComponent<engine::Image>();
    auto* iqAdImage = iqPlayBtn ? iqPlayBtn->gameObject()->getComponent<engine::Image>() : nullptr;
    if (strengthIcon && iqAdImage) {
        strengthIcon->setPreserveAspect(true);
        engine::RectTransform* iconRect = strengthIcon->gameObject()->rectTransform();
        iconRect->setSizeDelta({54, 48});
        engine::GameObject* iqIcon = engine::instantiate(*strengthIcon->gameObject(), parent);
        iqIcon->setName("IQBalanceIcon");
        iqBalanceIcon = iqIcon->getComponent<engine::Image>();
        // The picture is borrowed from the IQ advert button, so no asset has to be loaded for it.
        iqBalanceIcon->setSprite(iqAdImage->sprite());
        iqBalanceIcon->setPreserveAspect(false);
        iqBalanceIcon->setRaycastTarget(false);
        iqIcon->rectTransform()->setSizeDelta({54, 36});
        // The IQ icon gets the same offset from its text as the Strength icon has. With the
        // Strength text at (40, 0) and its icon at (-20, 0), the offset is (-60, 0), and an IQ
        // text at (40, -50) puts its icon at (-20, -50).
        const engine::Vector2 offset = iconRect->anchoredPosition() - strengthRect->anchoredPosition();
        iqIcon->rectTransform()->setAnchoredPosition(iqText->rectTransform()->anchoredPosition() + offset);
    }
    if (strengthFullTextObj) strengthFullTextObj->setActive(false);
}

// ---- gift-code button and the top row

void LobbyCanvas::CreateGiftCodeButton() {
    if (!albumBtn || !signBtn) return;
    engine::GameObject* album = albumBtn->gameObject();
    engine::GameObject* copy = engine::instantiate(*album, album->parent());
    copy->setName(GiftCodeButtonName);
    giftCodeBtn = copy->getComponent<engine::Button>();
    // Handlers that belong to the album button must not fire from the copy. The gift button's own
    // handler has to be added after this call, or it would be dropped here.
    if (giftCodeBtn) giftCodeBtn->onClick().removeAllListeners();
    const engine::Vector2 a = album->rectTransform()->anchoredPosition();
    const engine::Vector2 s = signBtn->gameObject()->rectTransform()->anchoredPosition();
    // One sign-to-album step past the album button, less 12 units: sign at 100 and album at 220
    // give 220 + 120 - 12 = 328.
    copy->rectTransform()->setAnchoredPosition({a.x + (a.x - s.x) - 12, a.y});
    copy->rectTransform()->setSizeDelta(album->rectTransform()->sizeDelta());
    copy->setSiblingIndex(album->siblingIndex() + 1);
    auto icon = engine::AssetCatalogue::global().loadResource<engine::Sprite>(GiftCodeIconResource);
    if (!icon) {
        engine::Log::error("Gift code lobby icon could not be loaded.");
        // giftCodeBtn stays set on this path, but the inactive object is passed over when the row
        // is spaced out.
        copy->setActive(false);
        return;
    }
    if (auto* image = copy->getComponent<engine::Image>()) {
        image->setSprite(icon);
        image->setPreserveAspect(true);
    }
    if (auto* caption = copy->getComponentInChildren<engine::Text>(true)) caption->setText(GiftCodeCaption);
}

void LobbyCanvas::HideLobbyAddGroupAndCompactTopButtons() {
    if (addGroupBtn) addGroupBtn->gameObject()->setActive(false);
    if (!signBtn || !albumBtn) return;
    // The step is measured before the loop, because the loop moves both of these buttons.
    // CreateGiftCodeButton has to come earlier if the gift button is to be placed too.
    const float step = rectOf(albumBtn.get())->anchoredPosition().x - rectOf(signBtn.get())->anchoredPosition().x;
    // The album button must lie to the right of the sign button. Otherwise the step would stack or
    // reverse the row, so the layout is left alone.
    if (step <= 0) return;
    bool first = true;
    engine::Vector2 origin;
    int kept = 0;
    for (engine::Button* button : {settingBtn.get(), signBtn.get(), albumBtn.get(), giftCodeBtn.get()}) {
        if (!button || !button->gameObject()->activeSelf()) continue;
        engine::RectTransform* rect = rectOf(button);
        if (first) {
            // The first active button stays where it is and sets the origin and height for the
            // rest. With settings at 50, sign at 200 and album at 320, the step is 120 and the row
            // becomes 50, 170, 290 and 410.
            origin = rect->anchoredPosition();
            first = false;
        } else {
            rect->setAnchoredPosition({origin.x + static_cast<float>(kept) * step, origin.y});
        }
        // Only active buttons are counted, so a hidden one leaves no gap.
        ++kept;
    }
}
