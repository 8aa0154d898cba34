// Gift codes on the real lobby: the dialog behind the "礼包" button, the local
// refusals, the request sent to a loopback gift-code server and what each
// kind of answer grants and shows; the installation id across restarts.
#include "lobby/EconomyPopupFixture.h"

#include <nlohmann/json.hpp>

#include "economy/screens/GiftCodeService.h"
#include "engine/core/Time.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/events/EventSystem.h"
#include "support/https/LoopbackHttpServer.h"

namespace lobbytest {
namespace {

using Behaviour = LoopbackHttpServer::Behaviour;

// Runs gift codes from the lobby's button to a loopback HTTP server and back. A typed code passes
// the field's filter and the local check and goes out as JSON with the installation id; the
// scripted answer ends as a message in the dialog, which stays open, or as a closed dialog with a
// reward popup or a toast. The server and the host setting naming its port must exist before the
// lobby starts and outlast it. The service's requesting flag tells the helpers when an answer has
// been handled. The rule tests at the end call static functions without a lobby.
bool isLowerHex32(const std::string& s) {
    return s.size() == 32 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

class GiftCodeTest : public EconomyPopupTest {
protected:
    // The order matters: the port is known only once the server exists, and the host setting needs
    // the port before the lobby comes up.
    void SetUp() override {
        server_ = std::make_unique<LoopbackHttpServer>(std::nullopt, LoopbackHttpServer::Options{32, 60});
        host_ = std::make_unique<engine::ScopedSetting>(GiftCodeService::HostSetting,
                                                        "127.0.0.1:" + std::to_string(server_->port()));
        EconomyPopupTest::SetUp();
    }
    // Undoes SetUp backwards, so the game is gone before the setting and the server it was using.
    void TearDown() override {
        EconomyPopupTest::TearDown();
        host_.reset();
        server_.reset();
    }
    // The qualified calls skip this class's own SetUp and TearDown, so the server keeps its port,
    // its reply and its recorded requests. Unlike restart(), this goes through the popup fixture's
    // SetUp, which puts the clock back to 2026-12-18.
    void restartKeepingServer() {
        EconomyPopupTest::TearDown();
        data_.reset();
        assets_.reset();
        EconomyPopupTest::SetUp();
    }

    // Looked up on each call, because a restart replaces the lobby and a kept pointer would go
    // stale.
    GiftCodeService& service() { return *lobby().gameObject()->getComponent<GiftCodeService>(); }
    engine::GameObject* modalPart(const char* path) { return service().modal->findByPath(path); }
    std::string status() { return modalPart("Panel/Status")->getComponent<engine::Text>()->text(); }
    std::string fieldText() { return service().codeInput->text(); }
    bool dialogShown() { return service().IsModalShown(); }

    // Needs a closed dialog. A failed ASSERT leaves only this helper, not the test that called it;
    // the same holds for type() and redeem().
    void openDialog() {
        tap(lobby().giftCodeBtn->gameObject());
        ASSERT_TRUE(dialogShown());
    }
    // The text is not addressed to the code field: it lands there because opening the dialog gives
    // the field the focus. The callback lets the game run frames during the typing.
    void type(const std::string& text) {
        auto r = engine::HeadlessInput::type(text, [this] { world_->runFrame(); });
        ASSERT_EQ(r.kind, engine::headless::ActionResult::Kind::Done) << r.message;
    }
    // Taps "兑换" and waits (bounded) until the answer is handled.
    void redeem() {
        tap(modalPart("Panel/RedeemButton"));
        // The answer comes over a real socket, so frames are run until the flag drops; 3000 is the
        // limit that keeps a lost answer from hanging the test.
        for (int i = 0; i < 3000 && service().requesting; ++i) world_->runFrame();
        ASSERT_FALSE(service().requesting) << "no answer handled";
        world_->runFrames(2);
    }
    void redeemCode(const std::string& typed) {
        openDialog();
        type(typed);
        redeem();
    }
    // The reply stays in force until it is replaced, so one call can serve several requests.
    void answer(int httpStatus, const std::string& body) { server_->setReply({httpStatus, body}); }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. With no
    // request it returns a null JSON value and does not touch back() of an empty list.
    nlohmann::json lastRequestBody() {
        auto requests = server_->requests();
        EXPECT_FALSE(requests.empty());
        return requests.empty() ? nlohmann::json() : nlohmann::json::parse(requests.back().body);
    }
    std::string storedIdentity() { return userData().GetKey<std::string>(UserDataKey::GiftInstallIdentity); }

    std::unique_ptr<LoopbackHttpServer> server_;
    std::unique_ptr<engine::ScopedSetting> host_;
};

TEST_F(GiftCodeTest, TheLobbyButtonOpensTheDialogAndCancelClosesIt) {
    ASSERT_NE(lobby().giftCodeBtn, nullptr);
    EXPECT_FALSE(dialogShown());
    openDialog();
    EXPECT_EQ(service().modal->name(), "GiftCodeModal");
    EXPECT_EQ(service().modal->parent(), lobby().gameObject());
    EXPECT_EQ(service().modal->siblingIndex(), static_cast<int>(lobby().gameObject()->children().size()) - 1);
    EXPECT_EQ(modalPart("Panel/Title")->getComponent<engine::Text>()->text(), "兑换礼包码");
    EXPECT_EQ(modalPart("Panel/CodeInput/Placeholder")->getComponent<engine::Text>()->text(), "4位字母或数字");
    // The field has the focus: typing goes into it at once.
    EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(), service().codeInput->gameObject());
    type("ab");
    EXPECT_EQ(fieldText(), "ab");
    tap(modalPart("Panel/RedeemButton"));
    EXPECT_EQ(status(), GiftCodeService::InvalidCodeText);
    tap(modalPart("Panel/CancelButton"));
    EXPECT_FALSE(dialogShown());
    // Opening again starts clean.
    openDialog();
    EXPECT_EQ(fieldText(), "");
    EXPECT_EQ(status(), "");
    EXPECT_TRUE(server_->requests().empty());
}

TEST_F(GiftCodeTest, AttachingAgainKeepsTheOneServiceAndDialogWithTheLobbysFont) {
    GiftCodeService* first = &service();
    // Null is passed as the last argument this time; the dialog's texts must still have the lobby
    // title's font afterwards.
    GiftCodeService* again = GiftCodeService::Attach(lobby().gameObject(), lobby().giftCodeBtn.get(), nullptr);
    EXPECT_EQ(again, first);
    EXPECT_EQ(lobby().gameObject()->getComponents<GiftCodeService>().size(), 1u);
    int dialogs = 0;
    for (engine::GameObject* child : lobby().gameObject()->children()) dialogs += child->name() == "GiftCodeModal";
    EXPECT_EQ(dialogs, 1);
    // Every text of the dialog is set in the lobby title's font.
    ASSERT_NE(lobby().titleText->font(), nullptr);
    for (engine::Text* text : service().modal->getComponentsInChildren<engine::Text>(true))
        EXPECT_EQ(text->font(), lobby().titleText->font()) << text->gameObject()->name();
    // One click opens it once: cancel closes it at the first tap.
    openDialog();
    tap(modalPart("Panel/CancelButton"));
    EXPECT_FALSE(dialogShown());
}

// Two stages refuse a code. The field drops characters it does not take while typing, and the
// button then checks what is left: "ÄB1C" is four characters typed, but "B1C" has three and is
// refused.
TEST_F(GiftCodeTest, CodesThatAreNotFourLettersOrDigitsAreRefusedWithoutARequest) {
    struct Case {
        const char* typed;
        const char* field;  // what the field keeps
    } cases[] = {
        {"abc", "abc"},        // three characters
        {"", ""},              // nothing
        {"ÄB1C", "B1C"},       // a non-ASCII letter is not taken
        {"AB-1", "AB1"},       // neither is punctuation
        {"数字12", "12"},
    };
    for (const Case& c : cases) {
        openDialog();
        type(c.typed);
        EXPECT_EQ(fieldText(), c.field) << c.typed;
        tap(modalPart("Panel/RedeemButton"));
        EXPECT_EQ(status(), GiftCodeService::InvalidCodeText) << c.typed;
        EXPECT_TRUE(dialogShown());
        EXPECT_FALSE(service().requesting);
        tap(modalPart("Panel/CancelButton"));
    }
    world_->runFrames(5);
    EXPECT_EQ(server_->connections(), 0);
    // The id is made only for a code that passes the check, so five refusals leave the key absent.
    EXPECT_FALSE(userData().HasKey(UserDataKey::GiftInstallIdentity));
}

TEST_F(GiftCodeTest, TheCodeIsSentTrimmedUpperCasedAndCutToFourCharacters) {
    answer(200, R"({"ok":false,"message":"礼包码不存在"})");
    struct Case {
        const char* typed;
        const char* sent;
    } cases[] = {{" ab1c ", "AB1C"}, {"xyz9q", "XYZ9"}, {"Q7k2", "Q7K2"}};
    for (const Case& c : cases) {
        redeemCode(c.typed);
        // For "xyz9q" the fifth character is gone before sending. NormalizeCode does not shorten,
        // as the rule test with "AB1CD" shows, so the limit is applied outside it.
        EXPECT_EQ(lastRequestBody()["code"], c.sent) << c.typed;
        tap(modalPart("Panel/CancelButton"));
    }
    const auto request = server_->requests().back();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/api/gift/redeem");
    EXPECT_NE(request.head.find("Content-Type: application/json"), std::string::npos) << request.head;
    // Two members, in this order.
    const std::string id = storedIdentity();
    // Compared as text, not as parsed JSON, which also fixes the member order and the absence of
    // spaces.
    EXPECT_EQ(request.body, R"({"code":"Q7K2","accountId":"apk-install:)" + id + R"("})");
}

TEST_F(GiftCodeTest, EachAnswerGrantsAndShowsWhatTheRulesAllow) {
    struct Case {
        const char* what;
        Behaviour behaviour;
        // An error status grants nothing even if the body says otherwise: 503 with "ok" true and
        // 50 of each leaves 100 and 100. At most the body's message is used, as with 400; without
        // one the network text appears.
        int status;
        // One member of the wrong type spoils the whole body: strength given as the string "20"
        // also loses the valid 20 IQ beside it. Members the game does not know are passed over.
        const char* body;
        int32_t strengthBefore, iqBefore;
        // Dialog left open with this status; or closed ("") with the popup's cells or a toast.
        const char* statusText;
        // What was really added, not what was sent: 9990 strength plus 30 stops at 9999 and shows
        // "+9", and a resource that gained nothing has its cell hidden.
        std::pair<std::string, std::string> cells;
        const char* content;  // the popup's line, or the toast when there is no popup
        int32_t strengthAfter, iqAfter;
    } cases[] = {
        {"success", Behaviour::Answer, 200,
         R"({"ok":true,"status":"redeemed","claimId":"c-1","gift":{"code":"AB12","name":"新春礼包"},"rewards":{"strength":30,"iq":50}})",
         100, 100, "", {"+30", "+50"}, "新春礼包领取成功", 130, 150},
        {"partial: capped at 9999", Behaviour::Answer, 200, R"({"ok":true,"rewards":{"strength":30,"iq":50}})",
         9990, 9999, "", {"+9", ""}, "礼包领取成功", 9999, 9999},
        {"partial: one resource only", Behaviour::Answer, 200,
         R"({"ok":true,"gift":{"name":""},"rewards":{"iq":40}})", 100, 60, "", {"", "+40"}, "礼包领取成功", 100, 100},
        {"negative amounts grant nothing", Behaviour::Answer, 200,
         R"({"ok":true,"gift":{"name":"补偿"},"rewards":{"strength":-50,"iq":20}})", 100, 100, "", {"", "+20"},
         "补偿领取成功", 100, 120},
        {"zero rewards", Behaviour::Answer, 200, R"({"ok":true,"rewards":{"strength":0,"iq":0}})", 100, 100, "",
         {"", ""}, GiftCodeService::CapReachedText, 100, 100},
        {"both at the cap", Behaviour::Answer, 200, R"({"ok":true,"rewards":{"strength":5,"iq":5}})", 9999, 9999, "",
         {"", ""}, GiftCodeService::CapReachedText, 9999, 9999},
        {"unknown members are ignored", Behaviour::Answer, 200,
         R"({"ok":true,"rewards":{"strength":10,"iq":0,"gold":500},"vip":{"level":3},"extra":[1,2]})", 100, 100, "",
         {"+10", ""}, "礼包领取成功", 110, 100},
        {"refused with a message", Behaviour::Answer, 200, R"({"ok":false,"message":"礼包码已被使用"})", 100, 100,
         "礼包码已被使用", {}, "", 100, 100},
        {"refused without a message", Behaviour::Answer, 200, R"({"ok":false})", 100, 100, "兑换失败", {}, "", 100, 100},
        {"ok without rewards", Behaviour::Answer, 200, R"({"ok":true,"gift":{"name":"空礼包"}})", 100, 100,
         "礼包奖励数据异常", {}, "", 100, 100},
        {"HTTP error with a message", Behaviour::Answer, 400, R"({"ok":false,"message":"兑换过于频繁"})", 100, 100,
         "兑换过于频繁", {}, "", 100, 100},
        {"HTTP error, message empty", Behaviour::Answer, 500, R"({"message":""})", 100, 100,
         "网络连接失败，请稍后重试", {}, "", 100, 100},
        {"HTTP error with rewards grants nothing", Behaviour::Answer, 503,
         R"({"ok":true,"rewards":{"strength":50,"iq":50}})", 100, 100, "网络连接失败，请稍后重试", {}, "", 100, 100},
        {"garbage instead of HTTP", Behaviour::Garbage, 200, "", 100, 100, "网络连接失败，请稍后重试", {}, "", 100, 100},
        {"connection closed", Behaviour::Close, 200, "", 100, 100, "网络连接失败，请稍后重试", {}, "", 100, 100},
        {"empty body", Behaviour::Answer, 200, "", 100, 100, "服务器返回异常，请稍后重试", {}, "", 100, 100},
        {"not JSON", Behaviour::Answer, 200, "<html>ok</html>", 100, 100, "服务器返回异常，请稍后重试", {}, "", 100, 100},
        {"not an object", Behaviour::Answer, 200, R"([{"ok":true,"rewards":{"strength":9}}])", 100, 100,
         "服务器返回异常，请稍后重试", {}, "", 100, 100},
        {"ok as a string", Behaviour::Answer, 200, R"({"ok":"true","rewards":{"strength":20,"iq":20}})", 100, 100,
         "服务器返回异常，请稍后重试", {}, "", 100, 100},
        {"amount as a string", Behaviour::Answer, 200, R"({"ok":true,"rewards":{"strength":"20","iq":20}})", 100, 100,
         "服务器返回异常，请稍后重试", {}, "", 100, 100},
        {"amount beyond 32 bits", Behaviour::Answer, 200,
         R"({"ok":true,"rewards":{"strength":99999999999,"iq":20}})", 100, 100, "服务器返回异常，请稍后重试", {}, "",
         100, 100},
        {"huge negative amount", Behaviour::Answer, 200,
         R"({"ok":true,"rewards":{"strength":-1e300,"iq":20}})", 100, 100, "服务器返回异常，请稍后重试", {}, "", 100,
         100},
        {"fractional amount", Behaviour::Answer, 200, R"({"ok":true,"rewards":{"strength":20.5,"iq":20}})", 100, 100,
         "服务器返回异常，请稍后重试", {}, "", 100, 100},
        {"rewards as an array", Behaviour::Answer, 200, R"({"ok":true,"rewards":[20,20]})", 100, 100,
         "服务器返回异常，请稍后重试", {}, "", 100, 100},
        {"gift name as a number", Behaviour::Answer, 200, R"({"ok":true,"gift":{"name":7},"rewards":{"iq":20}})",
         100, 100, "服务器返回异常，请稍后重试", {}, "", 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set afresh each round, since earlier grants moved the balances and the expected totals
        // are absolute.
        userData().SetItemTotalForEconomy(ItemType::Strength, c.strengthBefore);
        userData().SetItemTotalForEconomy(ItemType::IQ, c.iqBefore);
        // The server keeps its behaviour between requests, so after Garbage or Close it has to be
        // put back to Answer.
        server_->setBehaviour(c.behaviour);
        answer(c.status, c.body);
        redeemCode("gf01");
        EXPECT_EQ(strength(), c.strengthAfter);
        EXPECT_EQ(iq(), c.iqAfter);
        // A status text means the dialog stayed open. Otherwise two empty cells stand for a toast
        // and anything else for the reward popup.
        if (*c.statusText) {
            EXPECT_TRUE(dialogShown());
            EXPECT_EQ(status(), c.statusText);
            EXPECT_EQ(modalPart("Panel/Status")->getComponent<engine::Text>()->color(), GiftCodeService::StatusErrorColor);
            EXPECT_FALSE(popupShown("RewardNotification"));
            // The controls are usable again.
            EXPECT_TRUE(service().redeemButton->interactable());
            EXPECT_TRUE(service().codeInput->interactable());
            tap(modalPart("Panel/CancelButton"));
        } else if (c.cells == std::pair<std::string, std::string>{"", ""}) {
            EXPECT_FALSE(dialogShown());
            EXPECT_FALSE(popupShown("RewardNotification"));
            auto shown = toasts();
            EXPECT_NE(std::find(shown.begin(), shown.end(), c.content), shown.end());
        } else {
            EXPECT_FALSE(dialogShown());
            ASSERT_TRUE(popupShown("RewardNotification"));
            EXPECT_EQ(rewardCells(), c.cells);
            EXPECT_EQ(rewardContent(), c.content);
            confirmReward();
        }
        EXPECT_FALSE(dialogShown());
        // The zero-reward and both-at-the-cap rows follow each other and expect the same toast, so
        // the first one must be gone or it could satisfy the second.
        world_->runFor(3);  // toasts fade
    }
    // One request per row, the failed connections included, so nothing is sent a second time by
    // itself.
    EXPECT_EQ(server_->requests().size(), std::size(cases));
}

TEST_F(GiftCodeTest, WhileARequestRunsTheDialogCannotBeClosedReopenedOrResubmitted) {
    server_->setBehaviour(Behaviour::NeverAnswer);
    openDialog();
    type("AB12");
    tap(modalPart("Panel/RedeemButton"));
    // redeem() is no use here, as it waits for the flag to drop; a few frames are enough to get
    // the request under way.
    world_->runFrames(5);
    ASSERT_TRUE(service().requesting);
    EXPECT_EQ(status(), GiftCodeService::RequestingText);
    EXPECT_EQ(modalPart("Panel/Status")->getComponent<engine::Text>()->color(), GiftCodeService::StatusSuccessColor);
    EXPECT_FALSE(service().redeemButton->interactable());
    EXPECT_FALSE(service().cancelButton->interactable());
    EXPECT_FALSE(service().codeInput->interactable());
    // Called directly, because the disabled buttons would not pass a tap on. Each must leave a
    // running request alone; ShowModal in particular would otherwise clear the field, which is
    // checked below.
    service().HideModal();
    service().OnRedeemClick();
    service().ShowModal();
    EXPECT_TRUE(dialogShown());
    EXPECT_EQ(status(), GiftCodeService::RequestingText);
    EXPECT_EQ(fieldText(), "AB12");
    // The frames go on meanwhile (nothing blocks), and the twelve seconds end it.
    const double start = engine::Time::realtimeSinceStartup();
    for (int i = 0; i < 3000 && service().requesting; ++i) world_->runFor(0.1);
    EXPECT_FALSE(service().requesting);
    // The start time is read some frames after the request went out, so slightly less than the
    // twelve seconds may remain; 11.9 leaves room for that.
    EXPECT_GE(engine::Time::realtimeSinceStartup() - start, 11.9);
    EXPECT_EQ(status(), GiftCodeService::NetworkFailedText);
    EXPECT_TRUE(service().cancelButton->interactable());
    EXPECT_EQ(server_->requests().size(), 1u);
}

TEST_F(GiftCodeTest, TheInstallationIdIsStoredOnceAndSentAgainAfterARestart) {
    answer(200, R"({"ok":false})");
    EXPECT_FALSE(userData().HasKey(UserDataKey::GiftInstallIdentity));
    redeemCode("AB12");
    const std::string id = storedIdentity();
    EXPECT_TRUE(isLowerHex32(id)) << id;
    // Only the 32 hex digits are stored; the prefix is added for the request.
    EXPECT_EQ(lastRequestBody()["accountId"], "apk-install:" + id);
    restartKeepingServer();
    redeemCode("CD34");
    EXPECT_EQ(storedIdentity(), id);
    EXPECT_EQ(lastRequestBody()["accountId"], "apk-install:" + id);
}

TEST_F(GiftCodeTest, AMalformedStoredIdIsReplacedAndAnUpperCaseOneSentInLowerCase) {
    answer(200, R"({"ok":false})");
    const std::string upper = "0123456789ABCDEF0123456789ABCDEF";
    // In turn: not hex at all, 31 characters, a "g" as the 32nd, hyphens, and a leading space
    // making 33. The last one shows that a stored id is not trimmed into shape.
    const std::string malformed[] = {"not-an-id", "0123456789abcdef0123456789abcde", "0123456789abcdef0123456789abcdeg",
                                     "01234567-89ab-cdef-0123-456789abcdef", " 0123456789abcdef0123456789abcdef"};
    for (const std::string& bad : malformed) {
        userData().SetKey<std::string>(UserDataKey::GiftInstallIdentity, bad);
        // There is no restart in between: the stored id is read again for each redemption, so a
        // bad value written under a running game is noticed.
        redeemCode("AB12");
        const std::string now = storedIdentity();
        EXPECT_TRUE(isLowerHex32(now)) << bad << " -> " << now;
        EXPECT_EQ(lastRequestBody()["accountId"], "apk-install:" + now) << bad;
        tap(modalPart("Panel/CancelButton"));
    }
    userData().SetKey<std::string>(UserDataKey::GiftInstallIdentity, upper);
    redeemCode("AB12");
    EXPECT_EQ(lastRequestBody()["accountId"], "apk-install:0123456789abcdef0123456789abcdef");
    EXPECT_EQ(storedIdentity(), upper);  // valid: kept as stored
}

TEST_F(GiftCodeTest, WithoutUserDataTheCodeIsRefusedLocally) {
    openDialog();
    type("AB12");
    // Holds the manager so that it can be put back. It is taken away only for the tap: opening the
    // dialog, typing and the later frames run with user data in place.
    engine::Ref<UserDataManger> kept = UserDataManger::Instance;
    UserDataManger::Instance = nullptr;
    tap(modalPart("Panel/RedeemButton"));
    UserDataManger::Instance = kept;
    EXPECT_EQ(status(), GiftCodeService::NotReadyText);
    EXPECT_FALSE(service().requesting);
    world_->runFrames(5);
    EXPECT_EQ(server_->connections(), 0);
}

// The game's content without the built-in gift-code pictures.
class GiftCodeWithoutPicturesTest : public GiftCodeTest {
protected:
    // Builds an asset folder of links to the real one. Resources has to be a real folder with its
    // entries linked one by one, since a link to the whole would bring GiftCode along. The setting
    // must be in place before the base SetUp starts the lobby.
    void SetUp() override {
        const fs::path real = engine::AssetCatalogue::defaultRoot();
        const fs::path root = dir_.path() / "assets";
        fs::create_directories(root / "Resources");
        fs::create_symlink(real / "catalogue.json", root / "catalogue.json");
        fs::create_directory_symlink(real / "AutoBundles", root / "AutoBundles");
        for (const auto& entry : fs::directory_iterator(real / "Resources"))
            if (entry.path().filename() != "GiftCode") fs::create_symlink(entry.path(), root / "Resources" / entry.path().filename());
        root_ = std::make_unique<engine::ScopedSetting>("assets.root", root.string());
        GiftCodeTest::SetUp();
    }
    void TearDown() override {
        GiftCodeTest::TearDown();
        root_.reset();
    }
    std::unique_ptr<engine::ScopedSetting> root_;
};

TEST_F(GiftCodeWithoutPicturesTest, TheDialogIsDrawnInPlainColoursAndTheButtonIsHidden) {
    // The lobby hides the button without its icon; the dialog is still built.
    EXPECT_FALSE(lobby().giftCodeBtn->gameObject()->activeSelf());
    // modalPart() goes through modal without a check, so a missing dialog has to stop the test
    // here.
    ASSERT_NE(service().modal, nullptr);
    auto* panel = modalPart("Panel")->getComponent<engine::Image>();
    EXPECT_EQ(panel->sprite(), nullptr);
    EXPECT_EQ(panel->color(), GiftCodeService::PlainPanelColor);
    for (const char* name : {"Panel/RedeemButton", "Panel/CancelButton"}) {
        auto* image = modalPart(name)->getComponent<engine::Image>();
        EXPECT_EQ(image->sprite(), nullptr) << name;
        EXPECT_EQ(image->color(), GiftCodeService::PlainButtonColor) << name;
        auto* label = modalPart(name)->findChild("Label");
        EXPECT_EQ(label->getComponent<engine::Text>()->color(), (engine::Color{1, 1, 1, 1})) << name;
        EXPECT_EQ(label->getComponent<engine::Shadow>(), nullptr) << name;
    }
}

TEST_F(GiftCodeTest, WithThePicturesTheButtonsAreTintedAndTheLabelsShadowed) {
    auto* panel = modalPart("Panel")->getComponent<engine::Image>();
    EXPECT_NE(panel->sprite(), nullptr);
    EXPECT_EQ(panel->color(), (engine::Color{1, 1, 1, 1}));
    const std::pair<const char*, engine::Color> buttons[] = {{"Panel/RedeemButton", {1, 1, 1, 1}},
                                                             {"Panel/CancelButton", GiftCodeService::CancelTintColor}};
    for (const auto& [name, tint] : buttons) {
        auto* image = modalPart(name)->getComponent<engine::Image>();
        EXPECT_NE(image->sprite(), nullptr) << name;
        EXPECT_EQ(image->color(), tint) << name;
        auto* label = modalPart(name)->findChild("Label");
        EXPECT_EQ(label->getComponent<engine::Text>()->color(), GiftCodeService::ButtonLabelColor) << name;
        auto* shadow = label->getComponent<engine::Shadow>();
        ASSERT_NE(shadow, nullptr) << name;
        EXPECT_EQ(shadow->effectColor(), (engine::Color{1, 1, 1, 0.5f}));
        EXPECT_EQ(shadow->effectDistance(), (engine::Vector2{0, -1.5f}));
    }
}

// A host with its own port keeps it, and one without gets the default port. A setting that is not
// a plain host with an optional valid port is dropped as a whole in favour of the built-in host:
// 99999 is above 65535, "host:" has no port after the colon, and ":80" has no host.
TEST(GiftCodeRules, RedeemUrlTakesTheHostSettingAndPort18080) {
    struct Case {
        const char* host;  // nullptr: not set
        const char* url;
    } cases[] = {
        {nullptr, "http://api.velmora.quietfern.com:18080/api/gift/redeem"},
        {"gift.example.org", "http://gift.example.org:18080/api/gift/redeem"},
        {"127.0.0.1:5555", "http://127.0.0.1:5555/api/gift/redeem"},
        {"evil.example/steal?x=", "http://api.velmora.quietfern.com:18080/api/gift/redeem"},
        {"user@host", "http://api.velmora.quietfern.com:18080/api/gift/redeem"},
        {"host:99999", "http://api.velmora.quietfern.com:18080/api/gift/redeem"},
        {"host:", "http://api.velmora.quietfern.com:18080/api/gift/redeem"},
        {":80", "http://api.velmora.quietfern.com:18080/api/gift/redeem"},
        {"", "http://api.velmora.quietfern.com:18080/api/gift/redeem"},
    };
    for (const Case& c : cases) {
        std::optional<engine::ScopedSetting> setting;
        if (c.host) setting.emplace(GiftCodeService::HostSetting, c.host);
        EXPECT_EQ(GiftCodeService::RedeemUrl(), c.url) << (c.host ? c.host : "(unset)");
    }
}

// Normalising trims the ends, tabs and line breaks included, and raises ASCII letters. It does not
// drop or cut anything inside, so "A B1" keeps its space and "AB1CD" its five characters, and the
// check then refuses both.
TEST(GiftCodeRules, CodeCheckAndNormalisation) {
    struct Case {
        const char* input;
        const char* normalized;
        bool valid;
    } cases[] = {
        {" ab1c ", "AB1C", true}, {"\tZZ99\n", "ZZ99", true}, {"AB1", "AB1", false}, {"AB1CD", "AB1CD", false},
        {"A B1", "A B1", false},  {"ÄB1C", "ÄB1C", false},    {"ab-1", "AB-1", false}, {"", "", false},
        {"ｑ123", "ｑ123", false},  // a full-width letter stays as it is, and is refused
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GiftCodeService::NormalizeCode(c.input), c.normalized) << c.input;
        EXPECT_EQ(GiftCodeService::IsValidCode(GiftCodeService::NormalizeCode(c.input)), c.valid) << c.input;
    }
}

// Null counts as absent, which differs from a wrong type: "ok" as null reads as false, while "ok"
// as a string makes the whole answer unreadable.
TEST(GiftCodeRules, AbsentAndNullMembersTakeTheirDefaults) {
    auto r = GiftCodeService::ParseResponse(R"({"ok":null,"message":null,"gift":null,"rewards":{"iq":null}})");
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->message, "");
    EXPECT_FALSE(r->gift);
    // The rewards object itself is there, so it is kept with zeros, while a null gift gives none.
    ASSERT_TRUE(r->rewards);
    EXPECT_EQ(r->rewards->strength, 0);
    EXPECT_EQ(r->rewards->iq, 0);
    auto edge = GiftCodeService::ParseResponse(R"({"ok":true,"rewards":{"strength":2147483647,"iq":-2147483648}})");
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->rewards->strength, 2147483647);
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, and the minus sign is
    // applied only after the literal is read.
    EXPECT_EQ(edge->rewards->iq, -2147483647 - 1);
    std::string error;
    // One above the largest 32-bit value; the error names the member at fault.
    EXPECT_FALSE(GiftCodeService::ParseResponse(R"({"ok":true,"rewards":{"strength":2147483648}})", &error));
    EXPECT_EQ(error, "\"strength\" is out of range");
    // Spaces before an object are valid JSON, so it is the length, 70002 bytes, that gets this
    // refused.
    EXPECT_FALSE(GiftCodeService::ParseResponse(std::string(70000, ' ') + "{}", &error));
}

}  // namespace
}  // namespace lobbytest
