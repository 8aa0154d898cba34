// Pictures under docs/ of the complete lobby, the sign-in popup, the gift-code
// dialog and the reward popup (written with VELMORA_WRITE_DOCS=1, always into
// the test's own picture folder), each checked for what it shows in the
// boxes of the objects that draw it.
#include <algorithm>

#include "economy/screens/GiftCodeService.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Renderer.h"
#include "lobby/EconomyPopupFixture.h"
#include "support/DocsPictures.h"
#include "support/https/LoopbackHttpServer.h"

namespace lobbytest {
namespace {

struct Rgb {
    int r, g, b;
};
// A pixel box, top-left origin.
struct Box {
    int x0, y0, x1, y1;
};

int spread(Rgb c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }
bool reddish(Rgb c) { return c.r > 190 && c.g < 110 && c.b < 120; }
bool dark(Rgb c) { return c.r < 90 && c.g < 90 && c.b < 90; }
bool light(Rgb c) { return c.r > 225 && c.g > 215 && c.b > 195; }
// The code field: dark blue over its gold edge, which shows through it.
bool slate(Rgb c) { return c.r < 100 && c.g < 100 && c.b < 110 && c.b >= c.r + 6; }
bool colourful(Rgb c) { return spread(c) > 40; }
bool goldish(Rgb c) { return c.r > 200 && c.g > 150 && c.b < 190 && c.r > c.b + 40; }

class EconomyPicturesTest : public EconomyPopupTest {
protected:
    engine::PixelBuffer picture(const std::string& name) {
        world_->runFor(1.0);  // popups' fade-ins end
        auto& ui = engine::UIRenderer::of(*world_);
        ui.drawFrame();
        const std::string path = docs_pictures::pathFor(name);
        ui.screenshot(path);
        docs_pictures::publish(path, name);
        return app_->renderer().readPixels();
    }
    Box boxOf(engine::GameObject* object) {
        EXPECT_NE(object, nullptr);
        auto c = object->rectTransform()->getWorldCorners();
        return {static_cast<int>(c[0].x), screenHeight_ - static_cast<int>(c[1].y), static_cast<int>(c[2].x),
                screenHeight_ - static_cast<int>(c[0].y)};
    }
    // Share of the pixels in `b` that pass `test`.
    template <class F>
    static double share(const engine::PixelBuffer& p, Box b, F test) {
        int hits = 0, all = 0;
        for (int y = std::max(0, b.y0); y < std::min(p.height, b.y1); y += 2)
            for (int x = std::max(0, b.x0); x < std::min(p.width, b.x1); x += 2) {
                engine::Color32 c = p.atRow(x, y);
                ++all;
                hits += test(Rgb{c.r, c.g, c.b}) ? 1 : 0;
            }
        return all ? static_cast<double>(hits) / all : 0;
    }
    static double meanBrightness(const engine::PixelBuffer& p, Box b) {
        double sum = 0;
        int all = 0;
        for (int y = std::max(0, b.y0); y < std::min(p.height, b.y1); y += 2)
            for (int x = std::max(0, b.x0); x < std::min(p.width, b.x1); x += 2) {
                engine::Color32 c = p.atRow(x, y);
                sum += (c.r + c.g + c.b) / 3.0;
                ++all;
            }
        return all ? sum / all : 0;
    }
};

TEST_F(EconomyPicturesTest, TheCompleteLobbyShowsTheTopRowTheRedDotAndBothBalances) {
    auto p = picture("lobby-complete.png");
    // Four buttons in the top row, each a drawn picture; the group button is hidden.
    for (const char* name : {"SettingBtn", "SignBtn", "AlbumBtn", "GiftCodeBtn"}) {
        engine::GameObject* button = widget(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->activeInHierarchy()) << name;
        EXPECT_GT(share(p, boxOf(button), colourful), 0.2) << name;
    }
    // The red dot on the sign button is red.
    EXPECT_GT(share(p, boxOf(lobby().dailySignRedDotImage->gameObject()), reddish), 0.3);
    // Both balances are written ("100/100") in the resource bar, with their icons.
    for (engine::Text* balance : {lobby().strengthText.get(), lobby().iqBalanceText.get()}) {
        EXPECT_EQ(balance->text(), "100/100");
        EXPECT_GT(share(p, boxOf(balance->gameObject()), [](Rgb c) { return c.r < 170 && c.g < 140; }), 0.03);
    }
    EXPECT_GT(share(p, boxOf(lobby().iqBalanceIcon->gameObject()), colourful), 0.2);
    // The two advert buttons with "+20" and "+40".
    for (const char* name : {"StrengthPlayBtn", "IQPlayBtn"}) EXPECT_GT(share(p, boxOf(widget(name)), colourful), 0.2);
    EXPECT_EQ(lobby().strengthAddNumText->text(), "+20");
    EXPECT_EQ(lobby().iqAddNumText->text(), "+40");
}

TEST_F(EconomyPicturesTest, TheSignInPopupShowsSevenCellsWithTodaysBright) {
    DailySignNotification* sign = openSign();
    ASSERT_NE(sign, nullptr);
    auto p = picture("popup-daily-sign.png");
    const auto& cells = sign->gridLayoutGroupInit->itemObjList;
    ASSERT_EQ(cells.size(), 7u);
    // Today's cell (the first) is drawn normal, the others darkened.
    const double today = meanBrightness(p, boxOf(cells[0].get()));
    for (size_t i = 1; i < cells.size(); ++i) EXPECT_GT(today, meanBrightness(p, boxOf(cells[i].get())) + 25) << i;
    // Today's icon in its colours; every cell writes its amount ("20", "10", ...) under the icon.
    EXPECT_GT(share(p, boxOf(cells[0]->findChild("Icon")), colourful), 0.15);
    for (const auto& cell : cells)
        EXPECT_GT(share(p, boxOf(cell->findChild("Num")), [](Rgb c) { return c.r < 170 && c.g < 130; }), 0.03)
            << cell->findChild("Num")->getComponent<engine::Text>()->text();
    // The claim button is a drawn rose button; the lobby behind is dimmed.
    EXPECT_GT(share(p, boxOf(popupObject("DailySignNotification")->findByPath("Panel/ClaimBtn")), colourful), 0.5);
    EXPECT_LT(meanBrightness(p, {0, 1700, 1080, 1900}), 200);
}

class GiftCodePicturesTest : public EconomyPicturesTest {
protected:
    void SetUp() override {
        host_ = std::make_unique<engine::ScopedSetting>(GiftCodeService::HostSetting,
                                                        "127.0.0.1:" + std::to_string(server_.port()));
        server_.setReply({200, R"({"ok":true,"gift":{"name":"新春礼包"},"rewards":{"strength":30,"iq":50}})"});
        EconomyPicturesTest::SetUp();
    }
    void TearDown() override {
        EconomyPicturesTest::TearDown();
        host_.reset();
    }
    GiftCodeService& service() { return *lobby().gameObject()->getComponent<GiftCodeService>(); }
    void type(const std::string& text) {
        auto r = engine::HeadlessInput::type(text, [this] { world_->runFrame(); });
        ASSERT_EQ(r.kind, engine::headless::ActionResult::Kind::Done) << r.message;
    }

    LoopbackHttpServer server_{std::nullopt, LoopbackHttpServer::Options{4, 60}};
    std::unique_ptr<engine::ScopedSetting> host_;
};

TEST_F(GiftCodePicturesTest, TheGiftCodeDialogAndTheRewardPopupAfterARedemption) {
    tap(lobby().giftCodeBtn->gameObject());
    type("AB12");
    engine::GameObject* modal = service().modal.get();
    ASSERT_TRUE(modal->activeInHierarchy());
    auto p = picture("popup-gift-code.png");
    // The lobby is dimmed around the card, the card drawn with its picture.
    engine::GameObject* panel = modal->findChild("Panel");
    const Box card = boxOf(panel);
    EXPECT_NEAR(card.x1 - card.x0, 720, 2);
    EXPECT_GT(share(p, {0, card.y1 + 40, 1080, card.y1 + 240}, dark), 0.6);
    EXPECT_GT(share(p, {card.x0 + 30, card.y0 + 150, card.x0 + 100, card.y1 - 40}, light), 0.6);
    // The code field is dark with the typed code written on it in light letters.
    const Box field = boxOf(panel->findChild("CodeInput"));
    EXPECT_GT(share(p, {field.x0 + 6, field.y0 + 6, field.x0 + 60, field.y1 - 6}, slate), 0.8);
    EXPECT_GT(share(p, {field.x0 + 160, field.y0 + 8, field.x1 - 160, field.y1 - 8},
                    [](Rgb c) { return c.r > 180 && c.g > 170; }),
              0.02);
    // The title is written in light letters with a brown outline; both buttons are gold pictures.
    EXPECT_GT(share(p, boxOf(panel->findChild("Title")), [](Rgb c) { return c.r < 150 && c.g < 130 && c.b < 90; }),
              0.03);
    for (const char* name : {"RedeemButton", "CancelButton"}) {
        const Box b = boxOf(panel->findChild(name));
        EXPECT_GT(share(p, {b.x0 + 20, b.y0 + 10, b.x0 + 60, b.y1 - 10}, goldish), 0.5) << name;
    }

    tap(panel->findByPath("RedeemButton"));
    for (int i = 0; i < 3000 && service().requesting; ++i) world_->runFrame();
    ASSERT_TRUE(popupShown("RewardNotification"));
    EXPECT_FALSE(modal->activeInHierarchy());
    auto r = picture("popup-reward.png");
    engine::GameObject* reward = popupObject("RewardNotification");
    EXPECT_EQ(rewardCells(), (std::pair<std::string, std::string>{"+30", "+50"}));
    EXPECT_EQ(rewardContent(), "新春礼包领取成功");
    // Both cells are drawn side by side with their icons, the amounts and the line written.
    const Box strengthCell = boxOf(reward->findByPath("Panel/Grid/Strength"));
    const Box iqCell = boxOf(reward->findByPath("Panel/Grid/IQ"));
    EXPECT_LT(strengthCell.x1, iqCell.x0);
    for (const char* icon : {"Panel/Grid/Strength/Bg/LoveImage", "Panel/Grid/IQ/Bg/LoveImage"})
        EXPECT_GT(share(r, boxOf(reward->findByPath(icon)), colourful), 0.15) << icon;
    for (const char* path : {"Panel/Grid/Strength/Bg/LoveImage/NumText", "Panel/Grid/IQ/Bg/LoveImage/NumText",
                             "Panel/Content"})
        EXPECT_GT(share(r, boxOf(reward->findByPath(path)), [](Rgb c) { return c.r < 160 && c.g < 110; }), 0.02)
            << path;
    EXPECT_GT(share(r, boxOf(reward->findByPath("Panel/Confirm")), colourful), 0.5);
}

}  // namespace
}  // namespace lobbytest
