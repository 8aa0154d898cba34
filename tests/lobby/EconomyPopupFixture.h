#pragma once
// The real lobby with the device clock frozen at a chosen local day (UTC+8),
// helpers for the sign-in and reward popups, and a restart of the game on the
// same data folder.
#include <chrono>

#include "economy/screens/DailySignNotification.h"
#include "economy/screens/RewardNotification.h"
#include "engine/base/WallClock.h"
#include "lobby/LobbyFixture.h"
#include "ui/NotificationManager.h"

namespace lobbytest {

class EconomyPopupTest : public LobbyTest {
protected:
    static constexpr int32_t Offset = 8 * 3600;

    // 10:00 local time on that day.
    static void setDay(int y, unsigned m, unsigned d) {
        using namespace std::chrono;
        const sys_days day{year{y} / month{m} / d};
        const int64_t utcMs = duration_cast<milliseconds>(day.time_since_epoch()).count() + (10 * 3600 - Offset) * 1000LL;
        engine::WallClock::instance().setManual(utcMs);
    }

    void SetUp() override {
        engine::WallClock::instance().setFixedUtcOffset(Offset);
        setDay(2026, 12, 18);
        LobbyTest::SetUp();
    }
    void TearDown() override {
        LobbyTest::TearDown();
        engine::WallClock::instance().useSystemTime();
        engine::WallClock::instance().useSystemTimeZone();
    }
    // Ends the game and starts it again on the same data folder (the clock stays).
    void restart() {
        LobbyTest::TearDown();
        data_.reset();
        assets_.reset();
        LobbyTest::SetUp();
    }

    static engine::GameObject* popupObject(const char* name) {
        return engine::GameObject::find(std::string("MasterCanvas/Notification/") + name);
    }
    static bool popupShown(const char* name) {
        engine::GameObject* o = popupObject(name);
        return o && o->activeInHierarchy();
    }
    DailySignNotification* openSign() {
        tap(widget("SignBtn"));
        engine::GameObject* o = popupObject("DailySignNotification");
        return o ? o->getComponent<DailySignNotification>() : nullptr;
    }
    void tapClaim() { tap(popupObject("DailySignNotification")->findByPath("Panel/ClaimBtn")); }
    std::string claimLabel() { return popupObject("DailySignNotification")->findByPath("Panel/ClaimBtn/Text")->getComponent<engine::Text>()->text(); }

    // The reward popup's cells as shown: "" for a hidden cell, else its amount text.
    std::pair<std::string, std::string> rewardCells() {
        engine::GameObject* grid = popupObject("RewardNotification")->findByPath("Panel/Grid");
        auto cell = [&](const char* name) -> std::string {
            engine::GameObject* c = grid->findChild(name);
            if (!c->activeInHierarchy()) return "";
            return c->findByPath("Bg/LoveImage/NumText")->getComponent<engine::Text>()->text();
        };
        return {cell("Strength"), cell("IQ")};
    }
    std::string rewardContent() {
        return popupObject("RewardNotification")->findByPath("Panel/Content")->getComponent<engine::Text>()->text();
    }
    void confirmReward() { tap(popupObject("RewardNotification")->findByPath("Panel/Confirm")); }

    int32_t iq() { return userData().GetItem(ItemType::IQ); }
    std::vector<int32_t> signDays() { return userData().GetKey<std::vector<int32_t>>(UserDataKey::DailySign_SignDay); }
    int32_t lastClaimDay() { return userData().GetKey<int32_t>(UserDataKey::DailySign_LastClaimDay); }
    bool redDotShown() { return lobby().dailySignRedDotImage && lobby().dailySignRedDotImage->gameObject()->activeInHierarchy(); }
    bool pulsing() { return lobby().dailySignReminderTween.isActive(); }
};

}  // namespace lobbytest
