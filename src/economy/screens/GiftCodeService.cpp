/*
 * Runs the gift-code dialog from button press to granted reward. Attach finds or adds the
 * component, and Initialize builds the hidden dialog once and ties the trigger button to
 * ShowModal. A redeem click normalises and checks the code, then starts the Redeem routine, which
 * posts it, waits for the answer, parses it and hands an accepted one to Grant. The requesting
 * flag is shared by these steps: while it is set, showing, hiding and redeeming return at once.
 * Outcomes that grant nothing are mostly reported in the dialog's status line, which stays open
 * for another try.
 */
#include "economy/screens/GiftCodeService.h"

#include <algorithm>
#include <exception>

#include "core/AssetLoadManager.h"
#include "core/UIElementBuilder.h"
#include "economy/screens/RewardNotification.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/http/HttpClient.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/events/EventSystem.h"
#include "persistence/UserDataManger.h"
#include "ui/AudioSourceManagerEasy.h"
#include "ui/MessageNotification.h"

namespace {

// What an answer's body says in a log line: its start, on one line.
std::string logExcerpt(const std::string& body) {
    // Counts bytes, and the dots are added only when something was cut: a body of 160 bytes is
    // logged whole, one of 161 is shortened.
    std::string s = body.substr(0, 160);
    std::replace_if(s.begin(), s.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return body.size() > s.size() ? s + "..." : s;
}

}  // namespace

// Returns nullptr without a host. On a host that already has an initialised service, the button
// and font passed here are ignored, because Initialize acts only once.
GiftCodeService* GiftCodeService::Attach(engine::GameObject* host, engine::Button* triggerButton,
                                         std::shared_ptr<engine::TrueTypeFont> labelFont) {
    if (!host) return nullptr;
    auto* service = host->getComponent<GiftCodeService>();
    if (!service) service = host->addComponent<GiftCodeService>();
    service->Initialize(triggerButton, std::move(labelFont));
    return service;
}

void GiftCodeService::Initialize(engine::Button* triggerButton, std::shared_ptr<engine::TrueTypeFont> labelFont) {
    if (initialized) return;
    // Set before the dialog is built, so a template that fails to load is not tried again; modal
    // then stays empty and ShowModal does nothing.
    initialized = true;
    font = std::move(labelFont);
    if (triggerButton) triggerButton->onClick().addListener([this] { ShowModal(); });
    BuildModal();
}

void GiftCodeService::BuildModal() {
    AssetLoadManager* loader = AssetLoadManager::Instance();
    std::shared_ptr<engine::PrefabAsset> prefab = loader ? loader->LoadAsset<engine::PrefabAsset>(ModalPrefabPath) : nullptr;
    if (!prefab) {
        engine::Log::error(std::string("GiftCodeService dialog template could not be loaded: ") + ModalPrefabPath);
        return;
    }
    engine::GameObject* root = prefab->instantiate(gameObject());
    root->setName(ModalName);
    modal = root;
    if (auto* elements = root->getComponent<UIElementBuilder>()) {
        // The indices are the template's element order, so reordering that list in the prefab
        // means changing these numbers too.
        panelImage_ = elements->GetComponentAt<engine::Image>(0);
        titleText_ = elements->GetComponentAt<engine::Text>(1);
        codeInput = elements->GetComponentAt<engine::InputField>(2);
        statusText = elements->GetComponentAt<engine::Text>(3);
        redeemButton = elements->GetComponentAt<engine::Button>(4);
        cancelButton = elements->GetComponentAt<engine::Button>(5);
        // The builder served only to look up the elements, so it is removed once the references
        // are taken.
        engine::destroyImmediate(elements);
    }
    if (font)
        for (engine::Text* text : root->getComponentsInChildren<engine::Text>(true)) text->setFont(font);
    if (codeInput) codeInput->setCharacterLimit(CodeLength);
    ApplyPictures();
    if (redeemButton) redeemButton->onClick().addListener([this] { OnRedeemClick(); });
    if (cancelButton) cancelButton->onClick().addListener([this] { HideModal(); });
    // Hidden last, after fonts, pictures and listeners are in place; ShowModal makes it visible.
    root->setActive(false);
}

// Works with or without the pictures: a sprite that does not load is set as null and a plain
// colour takes over. The label colour follows the same choice, so it suits the background it is
// drawn on.
void GiftCodeService::ApplyPictures() {
    auto& catalogue = engine::AssetCatalogue::global();
    if (panelImage_) {
        auto panel = catalogue.loadResource<engine::Sprite>(PanelPicture);
        panelImage_->setSprite(panel);
        panelImage_->setColor(panel ? engine::Color{1, 1, 1, 1} : PlainPanelColor);
    }
    auto picture = catalogue.loadResource<engine::Sprite>(ButtonPicture);
    // Both buttons share one picture; the grey tint is what sets cancel apart.
    const std::pair<engine::Button*, engine::Color> buttons[] = {{redeemButton.get(), engine::Color{1, 1, 1, 1}},
                                                                 {cancelButton.get(), CancelTintColor}};
    for (const auto& [button, tint] : buttons) {
        if (!button) continue;
        if (auto* image = button->gameObject()->getComponent<engine::Image>()) {
            image->setSprite(picture);
            image->setColor(picture ? tint : PlainButtonColor);
        }
        engine::GameObject* labelObject = button->gameObject()->findChild("Label");
        auto* label = labelObject ? labelObject->getComponent<engine::Text>() : nullptr;
        if (!label) continue;
        label->setColor(picture ? ButtonLabelColor : engine::Color{1, 1, 1, 1});
        if (picture) {
            auto* shadow = labelObject->getComponent<engine::Shadow>();
            // An existing shadow is reused, so applying the pictures again does not stack a second
            // one.
            if (!shadow) shadow = labelObject->addComponent<engine::Shadow>();
            shadow->setEffectColor({1, 1, 1, 0.5f});
            shadow->setEffectDistance({0, -1.5f});
        }
    }
}

void GiftCodeService::ShowModal() {
    // Refusing while a request runs keeps the status line and typed code from being wiped under
    // it.
    if (requesting || !modal) return;
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    SetStatus("", false);
    if (codeInput) codeInput->setText("");
    modal->setActive(true);
    // Moved last among its siblings so that it draws over the rest of the host's children.
    modal->setAsLastSibling();
    if (codeInput) {
        if (engine::EventSystem* events = engine::EventSystem::current())
            events->setSelectedGameObject(codeInput->gameObject());
        codeInput->activateInputField();
    }
}

void GiftCodeService::HideModal() {
    if (requesting || !modal) return;
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    modal->setActive(false);
}

// Checks go from cheap to costly: the code's form, then the user data, and only then the routine
// that uses the network. A missing input field reads as an empty code and gives the invalid-code
// text.
void GiftCodeService::OnRedeemClick() {
    if (requesting) return;
    const std::string code = NormalizeCode(codeInput ? codeInput->text() : "");
    if (!IsValidCode(code)) {
        SetStatus(InvalidCodeText, false);
        return;
    }
    if (!UserDataManger::Instance) {
        SetStatus(NotReadyText, false);
        return;
    }
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    redeemRoutine_ = startRoutine(Redeem(code));
}

void GiftCodeService::SetStatus(const std::string& message, bool success) {
    if (!statusText) return;
    statusText->setText(message);
    statusText->setColor(success ? StatusSuccessColor : StatusErrorColor);
}

// The flag guards the methods and the controls show the lock to the player, so both are changed
// together here. Each true needs a matching false, or the dialog can be neither closed nor
// resubmitted.
void GiftCodeService::SetRequesting(bool value) {
    requesting = value;
    if (redeemButton) redeemButton->setInteractable(!value);
    if (cancelButton) cancelButton->setInteractable(!value);
    if (codeInput) codeInput->setInteractable(!value);
}

// The code is taken by value because the routine outlives the click handler whose local string it
// came from.
engine::Routine GiftCodeService::Redeem(std::string code) {
    SetRequesting(true);
    SetStatus(RequestingText, true);
    std::string body;
    try {
        // CreateAccountId may throw without user data, or while reading or storing the id. The
        // handler unlocks the dialog before leaving, since nothing has been sent yet.
        body = RequestJson({code, CreateAccountId()});
    } catch (const std::exception& e) {
        engine::Log::error(std::string("GIFT_CODE account id unavailable: ") + e.what());
        SetRequesting(false);
        SetStatus(NotReadyText, false);
        co_return;
    }
    auto http = engine::http::HttpRequest::post(RedeemUrl(), std::move(body), TimeoutSeconds);
    http.headers.emplace_back("Content-Type", "application/json");
    engine::Log::info("GIFT_CODE_REQUEST url=" + http.url);
    // Kept in a member during the wait so that onDestroy can abort it.
    request_ = engine::http::HttpClient::current().send(http);
    co_await request_;
    // Moved to a local, which keeps the finished operation alive for the reads below while the
    // member becomes empty and onDestroy has nothing left to abort.
    std::shared_ptr<engine::http::HttpOperation> done = std::move(request_);
    request_.reset();

    std::string parseError;
    // Parsed before the result is examined, because a failed request may still carry a JSON body
    // whose message tells the player more than the general network text.
    const std::optional<RedeemResponse> response = ParseResponse(done->body(), &parseError);
    // Unlocked ahead of the branches below, so each early exit leaves a usable dialog.
    SetRequesting(false);
    if (!done->succeeded()) {
        engine::Log::warning(std::string("GIFT_CODE_REQUEST_FAILED result=") + engine::http::httpResultName(done->result()) +
                             " status=" + std::to_string(done->status()) + " error=" + done->error());
        SetStatus(response && !response->message.empty() ? response->message : NetworkFailedText, false);
        co_return;
    }
    if (!response) {
        engine::Log::warning("GIFT_CODE_ANSWER_REJECTED reason=" + parseError + " body=" + logExcerpt(done->body()));
        SetStatus(BadAnswerText, false);
        co_return;
    }
    if (!response->ok) {
        engine::Log::info("GIFT_CODE_REFUSED status=" + response->status);
        SetStatus(response->message.empty() ? RefusedText : response->message, false);
        co_return;
    }
    // An accepted answer without rewards stops here, which is what allows Grant to read the
    // optional without testing it.
    if (!response->rewards) {
        engine::Log::warning("GIFT_CODE_ANSWER_WITHOUT_REWARDS body=" + logExcerpt(done->body()));
        SetStatus(MissingRewardsText, false);
        co_return;
    }
    Grant(*response);
}

// Expects response.rewards to be set. The amounts are added first and the display follows, so a
// popup problem does not affect what was granted.
void GiftCodeService::Grant(const RedeemResponse& response) {
    UserDataManger* userData = UserDataManger::Instance.get();
    if (!userData) {
        SetStatus(NotReadyText, false);
        return;
    }
    // Negative amounts become 0, so an answer cannot take anything away.
    const int32_t strength = std::max(0, response.rewards->strength);
    const int32_t iq = std::max(0, response.rewards->iq);
    int32_t strengthGain = 0, iqGain = 0;
    try {
        const int32_t strengthBefore = userData->GetItem(ItemType::Strength);
        const int32_t iqBefore = userData->GetItem(ItemType::IQ);
        // The gain is measured rather than taken from the answer, because the total is capped.
        // With 9990 before and 20 offered, a returned total of 9999 gives a gain of 9, and that is
        // what the popup shows.
        strengthGain = userData->AddFixedReward(ItemType::Strength, strength) - strengthBefore;
        iqGain = userData->AddFixedReward(ItemType::IQ, iq) - iqBefore;
    } catch (const std::exception& e) {
        // A failed save shows the recovery gate; the dialog stays with the reason.
        engine::Log::error(std::string("GIFT_CODE_GRANT_FAILED ") + e.what());
        SetStatus(NotReadyText, false);
        return;
    }
    engine::Log::info("GIFT_CODE_GRANTED strength=" + std::to_string(strengthGain) + " iq=" + std::to_string(iqGain));
    if (modal) modal->setActive(false);
    // One gain above zero is enough to go on to the popup.
    if (strengthGain == 0 && iqGain == 0) {
        MessageNotification::Show(CapReachedText);
        return;
    }
    // A missing gift and an empty gift name both fall back to the default name.
    const std::string name = response.gift && !response.gift->name.empty() ? response.gift->name : DefaultGiftName;
    RewardNotification* popup = nullptr;
    try {
        popup = RewardNotification::Open(strengthGain, iqGain, name + ClaimedSuffix, nullptr);
    } catch (const std::exception& e) {
        engine::Log::error(std::string("GIFT_CODE reward popup unavailable: ") + e.what());
    }
    // Covers both a null popup and one that threw; the reward is already added, so the player
    // still gets a plain confirmation.
    if (!popup) MessageNotification::Show(ClaimedWithoutPopupText);
}

void GiftCodeService::onDestroy() {
    // A request still running is cancelled with the component, so it does not carry on for a
    // dialog that is gone.
    if (request_) request_->abort();
    request_.reset();
}
