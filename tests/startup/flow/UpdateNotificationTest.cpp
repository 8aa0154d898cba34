/*
 * Checks the download prompt: the size question with its confirm button, the progress display and
 * the routine that waits for the answer. makePrompt builds the parts and activates the prompt,
 * which takes them from the element list by position, registers itself as Instance and hides. The
 * static calls then reach it through Instance and switch between the two displays, each hiding the
 * parts of the other.
 */
#include "FlowFixture.h"

#include "startup/UpdateNotification.h"

namespace {

class UpdatePromptTest : public FlowFixture {
protected:
    // The prompt with its five parts in element-list order.
    UpdateNotification* makePrompt() {
        // The prompt stays inactive until its list is filled, because it picks up its parts on
        // activation. Their order is the contract: size text, bar, marker, button, amount text.
        engine::GameObject* canvas = engine::GameObject::createUI("Canvas");
        canvas->addComponent<engine::Canvas>();
        engine::GameObject* prompt = engine::GameObject::createUI("UpdateNotification", canvas);
        prompt->setActive(false);
        cost_ = engine::GameObject::createUI("CostText", prompt)->addComponent<engine::Text>();
        engine::GameObject* barParent = engine::GameObject::createUI("Bar", prompt);
        bar_ = engine::GameObject::createUI("BarFill", barParent)->addComponent<engine::Image>();
        marker_ = engine::GameObject::createUI("Point", barParent);
        // A y other than zero lets a later test see that moving the marker changes x alone.
        marker_->rectTransform()->setAnchoredPosition({0, 7});
        confirm_ = engine::GameObject::createUI("Confirm", prompt)->addComponent<engine::Button>();
        download_ = engine::GameObject::createUI("DownloadText", prompt)->addComponent<engine::Text>();
        auto* elements = prompt->addComponent<UIElementBuilder>();
        elements->gameobjectList = {cost_->gameObject(), bar_->gameObject(), marker_, confirm_->gameObject(),
                                    download_->gameObject()};
        auto* notification = prompt->addComponent<UpdateNotification>();
        prompt->setActive(true);
        return notification;
    }

    engine::Text* cost_ = nullptr;
    engine::Image* bar_ = nullptr;
    engine::GameObject* marker_ = nullptr;
    engine::Button* confirm_ = nullptr;
    engine::Text* download_ = nullptr;
};

}  // namespace

TEST_F(UpdatePromptTest, TakesItsPartsAndHidesItself) {
    UpdateNotification* prompt = makePrompt();
    EXPECT_EQ(UpdateNotification::Instance.get(), prompt);
    EXPECT_EQ(prompt->costText.get(), cost_);
    EXPECT_EQ(prompt->barImage.get(), bar_);
    EXPECT_EQ(prompt->pointImageRectTransform.get(), marker_->rectTransform());
    EXPECT_EQ(prompt->confirmBtn.get(), confirm_);
    EXPECT_EQ(prompt->downloadText.get(), download_);
    // The list is needed only for the handover, and the prompt removes that component afterwards.
    EXPECT_EQ(prompt->gameObject()->getComponent<UIElementBuilder>(), nullptr);
    EXPECT_FALSE(prompt->gameObject()->activeSelf());
}

TEST_F(UpdatePromptTest, SizeTextsAndConfirmation) {
    UpdateNotification* prompt = makePrompt();
    struct Case {
        int64_t bytes;
        const char* text;
    };
    // Sizes are bytes / 1048576 with two decimals and a minimum of 0.01, so 1024 bytes do not show
    // as 0.00. 5243 extra bytes are just over 0.005 MB and round 5.005 up to 5.01. The last case,
    // 12884901888 bytes, fits only if the size stays 64 bits wide.
    for (const Case& c : {Case{0, "此次下载所需0.01MB流量"}, Case{1024, "此次下载所需0.01MB流量"},
                          Case{1572864, "此次下载所需1.50MB流量"}, Case{5 * 1048576 + 5243, "此次下载所需5.01MB流量"},
                          Case{int64_t{3} << 32, "此次下载所需12288.00MB流量"}}) {
        SCOPED_TRACE(c.bytes);
        prompt->UpdateDownloadSize(c.bytes);
        EXPECT_EQ(cost_->text(), c.text);
    }
    EXPECT_TRUE(prompt->gameObject()->activeSelf());
    EXPECT_TRUE(cost_->gameObject()->activeSelf());
    EXPECT_TRUE(confirm_->gameObject()->activeSelf());
    // Bar and marker share this parent, so switching it off hides both.
    EXPECT_FALSE(bar_->gameObject()->parent()->activeSelf());
    EXPECT_FALSE(download_->gameObject()->activeSelf());

}

TEST_F(UpdatePromptTest, PercentMovesTheMarkerAndShowsAmounts) {
    UpdateNotification* prompt = makePrompt();
    UpdateNotification::SetDownloadValue(0.5f, 10 * 1048576);
    EXPECT_EQ(download_->text(), "5.00MB/10.00MB");
    EXPECT_FLOAT_EQ(bar_->fillAmount(), 0.5f);
    // The marker's x is 0.5 * 589.6 + 4.3 = 299.1.
    EXPECT_FLOAT_EQ(marker_->rectTransform()->anchoredPosition().x, 0.5f * 589.6f + 4.3f);
    EXPECT_FLOAT_EQ(marker_->rectTransform()->anchoredPosition().y, 7);
    EXPECT_TRUE(bar_->gameObject()->parent()->activeSelf());
    EXPECT_FALSE(cost_->gameObject()->activeSelf());
    EXPECT_FALSE(confirm_->gameObject()->activeSelf());
    EXPECT_EQ(prompt->curType, UpdateNotification::ShowType::DownloadPercent);

    // A total of zero still shows as the 0.01 minimum, while the downloaded amount may read 0.00.
    UpdateNotification::SetDownloadValue(0.25f, 0);
    EXPECT_EQ(download_->text(), "0.00MB/0.01MB");
    prompt->UpdateType(UpdateNotification::ShowType::None);
    EXPECT_FALSE(prompt->gameObject()->activeSelf());
}

TEST_F(UpdatePromptTest, DownloadSizeConfirmWaitsForTheButtonAndCloseDestroys) {
    struct Host : engine::Component {};
    auto* host = engine::GameObject::create("Host")->addComponent<Host>();
    // Without a prompt the wait ends at once.
    EXPECT_TRUE(host->startRoutine(UpdateNotification::DownloadSizeConfirm(100)).isDone());

    UpdateNotification* prompt = makePrompt();
    // The routine runs up to its first wait inside startRoutine, so the size text is set before
    // any frame.
    engine::RoutineHandle wait = host->startRoutine(UpdateNotification::DownloadSizeConfirm(2 * 1048576));
    EXPECT_EQ(cost_->text(), "此次下载所需2.00MB流量");
    // Frames alone must not end the wait; only the press does, and the routine notices it on the
    // next frame.
    world_->runFrames(5);
    EXPECT_TRUE(wait.isRunning());
    confirm_->press();
    world_->runFrame();
    EXPECT_TRUE(wait.isDone());

    // A Ref turns false once its object is destroyed, where a raw pointer would dangle. Close
    // clears Instance at once, but the object is checked after a frame.
    engine::Ref<engine::GameObject> object(prompt->gameObject());
    UpdateNotification::Close();
    EXPECT_FALSE(UpdateNotification::Instance);
    world_->runFrame();
    EXPECT_FALSE(object);
    UpdateNotification::Close();  // nothing live: no effect
}
