/*
 * Shows the toast, confirm, settings, group and debug popups, steps frames, presses their buttons,
 * and checks what is left in the scene, the stored values, the sound list and the clipboard.
 * Closing a popup only deactivates its object, so the pointer from a first showing stays good for
 * later showings in the same test. The toast timing tests take the duration from the item's own
 * sequence and place their checks shortly before and after its end. The last popup pictures are
 * also measured, so that one which draws nothing is noticed.
 */
#include "PopupFixture.h"

#include <cstdlib>

#include "engine/android/Clipboard.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSource.h"
#include "engine/ui/Image.h"
#include "ui/AddQQGroupNotification.h"
#include "ui/ConfirmNotification.h"
#include "ui/EditorNotification.h"
#include "ui/ImageNumEasy.h"
#include "ui/SettingNotification.h"

using namespace popuptest;

namespace {

// Texts come in grid order. Idle items stay in the grid but inactive, and messageItemObj is no
// toast, so both are passed over. The first child of each remaining item must carry a Text, as the
// result of getComponent is used unchecked.
std::vector<std::string> activeToastTexts(const MessageNotification& popup) {
    std::vector<std::string> texts;
    for (engine::GameObject* child : popup.gridRectTransform->gameObject()->children())
        if (child->activeSelf() && child != popup.messageItemObj.get())
            texts.push_back(child->child(0)->getComponent<engine::Text>()->text());
    return texts;
}

}  // namespace

// Follows the item pool through growth and reuse: five showings without a frame between them need
// five items, the finished items go to unusedQueue, and the sixth toast takes one from there
// instead of adding another.
TEST_F(PopupTest, FiveToastsThenASixthReusingAnIdleItem) {
    for (int i = 1; i <= 5; ++i) MessageNotification::Show("消息" + std::to_string(i));
    MessageNotification* popup = MessageNotification::Instance.get();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->curShowingNum, 5);
    EXPECT_EQ(popup->Items().size(), 5u);
    EXPECT_EQ(activeToastTexts(*popup), (std::vector<std::string>{"消息1", "消息2", "消息3", "消息4", "消息5"}));

    // The five toasts start together, so one duration serves for all. At duration - 0.3 none has
    // ended; 0.5 s later, at duration + 0.2, all of them have.
    const float duration = popup->Items()[0]->sequence->Duration();
    run(duration - 0.3);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->curShowingNum, 5);
    run(0.5);
    EXPECT_EQ(popup->curShowingNum, 0);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->unusedQueue.size(), 5u);

    // Has to be read before the next showing, which takes the front item out of the queue: five
    // idle items become four while the total stays at five.
    MessageItemView* idle = popup->unusedQueue.front();
    MessageNotification::Show("第六条");
    EXPECT_EQ(popup->Items().size(), 5u);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->unusedQueue.size(), 4u);
    EXPECT_EQ(idle->text->text(), "第六条");
    EXPECT_TRUE(idle->gameObject->activeSelf());
    // The newest toast is the last in the grid.
    EXPECT_EQ(popup->gridRectTransform->gameObject()->children().back(), idle->gameObject.get());
}

// The toasts start one second apart, so they end at duration and duration + 1. The first check
// falls at duration + 0.2, between the two ends, and the second at duration + 1.2, after both.
TEST_F(PopupTest, ToastPopupHidesOnlyAfterTheLastAnimation) {
    MessageNotification::Show("先");
    MessageNotification* popup = MessageNotification::Instance.get();
    const float duration = popup->Items()[0]->sequence->Duration();
    run(1.0);
    MessageNotification::Show("后");
    run(duration - 1.0 + 0.2);  // the first has finished
    EXPECT_EQ(popup->curShowingNum, 1);
    EXPECT_FALSE(popup->Items()[0]->gameObject->activeSelf());
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    run(1.0);
    EXPECT_EQ(popup->curShowingNum, 0);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(PopupTest, DestroyedToastPopupIsOpenedAgain) {
    MessageNotification::Show("一");
    engine::Ref<MessageNotification> first = MessageNotification::Instance;
    // Destroying takes effect without a frame, and references to the popup turn null with it.
    // Showing a toast therefore has to test Instance and open a new popup when it is gone.
    engine::destroyImmediate(first->gameObject());
    EXPECT_FALSE(first);
    MessageNotification::Show("二");
    ASSERT_TRUE(MessageNotification::Instance);
    // The toast is the first item of the new popup, so no items were carried over from the
    // destroyed one.
    EXPECT_EQ(MessageNotification::Instance->Items().front()->text->text(), "二");
}

// The counters run on through all three showings, so an action left over from an earlier showing
// would appear as an extra count.
TEST_F(PopupTest, ConfirmRunsItsActionsAndHides) {
    int confirmed = 0;
    int cancelled = 0;
    ConfirmNotification* popup = ConfirmNotification::Show("确定要这样做吗？", [&] { ++confirmed; }, [&] { ++cancelled; });
    // Gives the newly shown popup one frame, so that its layout is current when the tap looks for
    // the button.
    frame();
    tap(popup->confirmBtn->gameObject());
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_FALSE(popup->gameObject()->activeSelf());

    ConfirmNotification::Show("再问一次", [&] { ++confirmed; }, [&] { ++cancelled; });
    frame();
    // The pointer comes from the first showing; the second one reused the same object.
    tap(popup->cancelBtn->gameObject());
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(popup->gameObject()->activeSelf());

    // Without a cancel action the cancel button only hides; the old actions are gone.
    ConfirmNotification::Show("没有取消动作", [&] { ++confirmed; });
    frame();
    tap(popup->cancelBtn->gameObject());
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

// Sizes are read straight after Show with no frame in between, so fitting the text and the panel
// has to be finished when Show returns.
TEST_F(PopupTest, ConfirmTextFitsAndThePanelFollowsButNotBelowItsMinimum) {
    ConfirmNotification* popup = ConfirmNotification::Show("短");
    // Entry 0 of referenceRectArray is the panel, and entry 0 of offsetSizeDeltaArray is what gets
    // added to the text size for it. The result is held at 860 × 560 or more, which is what the
    // short text shows.
    engine::RectTransform* panel = popup->autoSetTextSize->referenceRectArray[0].get();
    const engine::Vector2 shortText = popup->contentText->gameObject()->rectTransform()->sizeDelta();
    EXPECT_LT(shortText.x, 200);
    EXPECT_FLOAT_EQ(panel->sizeDelta().x, 860);
    EXPECT_FLOAT_EQ(panel->sizeDelta().y, 560);

    std::string longText;
    // Twelve copies of a twelve-character phrase make 144 characters, far more than one line
    // holds. The text stops widening at 700 and grows in height instead.
    for (int i = 0; i < 12; ++i) longText += "这是一段很长的提示文字，";
    ConfirmNotification::Show(longText);
    const engine::Vector2 longSize = popup->contentText->gameObject()->rectTransform()->sizeDelta();
    EXPECT_FLOAT_EQ(longSize.x, 700);
    EXPECT_GT(longSize.y, 200);
    // Above the minimum the panel height is exactly the text height plus the offset, so text and
    // panel grow by the same amount.
    EXPECT_FLOAT_EQ(panel->sizeDelta().y, longSize.y + popup->autoSetTextSize->offsetSizeDeltaArray[0].y);
    EXPECT_GT(panel->sizeDelta().y, 560);
}

// Items 0, 1 and 2 stand for BGMVolume, SoundVolume and MainCharacterVolume. A stored 1 is on and
// 0 is off, and closeImageObj is shown while the value is 0. With a fresh save all three start
// switched on.
TEST_F(PopupTest, SettingSwitchesFollowTheUserDataAndClickOnlyWhenSwitchedOn) {
    SettingNotification* popup = SettingNotification::Show();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->itemViewArray.size(), 3u);
    for (auto& item : popup->itemViewArray) EXPECT_FALSE(item->closeImageObj->activeSelf());
    frame();
    // Taken after the popup has opened, so that only sounds caused by the switches are counted.
    const size_t before = uiSoundCount();

    tap(popup->itemViewArray[0]->button->gameObject());
    EXPECT_EQ(userData_->GetKey<int32_t>(UserDataKey::BGMVolume), 0);
    EXPECT_TRUE(popup->itemViewArray[0]->closeImageObj->activeSelf());
    EXPECT_FLOAT_EQ(AudioSourceManager::BGMSound, 0.0f);
    // Going from 1 to 0 leaves the count alone; going back to 1 below adds exactly one click.
    EXPECT_EQ(uiSoundCount(), before);

    tap(popup->itemViewArray[0]->button->gameObject());
    EXPECT_EQ(userData_->GetKey<int32_t>(UserDataKey::BGMVolume), 1);
    EXPECT_FALSE(popup->itemViewArray[0]->closeImageObj->activeSelf());
    EXPECT_EQ(uiSounds().size(), before + 1);
    EXPECT_EQ(uiSounds().back(), "btn_click");

    // Switching interface sounds off is silent too, and only that switch changes.
    tap(popup->itemViewArray[1]->button->gameObject());
    EXPECT_EQ(userData_->GetKey<int32_t>(UserDataKey::SoundVolume), 0);
    EXPECT_EQ(userData_->GetKey<int32_t>(UserDataKey::MainCharacterVolume), 1);
    EXPECT_TRUE(popup->itemViewArray[1]->closeImageObj->activeSelf());
    EXPECT_FALSE(popup->itemViewArray[2]->closeImageObj->activeSelf());

    // A later showing reflects the stored values.
    userData_->SetKey<int32_t>(UserDataKey::MainCharacterVolume, 0);
    // The value was changed without using the switch, so the popup is closed and shown again to
    // read it. The old pointer still serves because closing keeps the object.
    NotificationManager::CloseNotification(SettingNotification::PrefabPath);
    SettingNotification::Show();
    EXPECT_TRUE(popup->itemViewArray[2]->closeImageObj->activeSelf());
}

TEST_F(PopupTest, SettingConfirmInTheLobbyOnlyClosesElsewhereGoesToTheLobby) {
    // Scenes made in code stand in for the real ones, each with a single root object. The popup
    // lives on the canvas marked with dontDestroyOnLoad, so it outlasts both scene changes and can
    // be shown again.
    auto scenes = std::make_shared<engine::CodeSceneSource>();
    scenes->add(SceneManager::LobbyScene, [] { engine::GameObject::create("LobbyRoot"); });
    scenes->add(SceneManager::InGameScene, [] { engine::GameObject::create("InGameRoot"); });
    app_->world().setSceneSource(scenes);
    app_->world().loadScene(SceneManager::LobbyScene);
    // The load is given six frames to complete before the active scene is read.
    run(0.1);
    ASSERT_EQ(app_->world().activeScene()->name(), "Lobby");

    SettingNotification* popup = SettingNotification::Show();
    frame();
    tap(popup->confirmBtn->gameObject());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    // Must be checked before the second half of the test, where the same field is filled by the
    // request for the lobby.
    EXPECT_TRUE(sceneManager_->requestedScene.empty());
    EXPECT_EQ(uiSounds().back(), "btn_click");

    app_->world().loadScene(SceneManager::InGameScene);
    run(0.1);
    ASSERT_EQ(app_->world().activeScene()->name(), "InGame");
    SettingNotification::Show();
    frame();
    engine::LogCapture log;
    tap(popup->confirmBtn->gameObject());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    // Only the request is checked here; the test does not wait for the lobby to load.
    EXPECT_EQ(sceneManager_->requestedScene, SceneManager::LobbyScene);
}

TEST_F(PopupTest, SettingCloseButtonClicksAndHides) {
    SettingNotification* popup = SettingNotification::Show();
    frame();
    // Counted after opening, so the one extra sound further down can only come from closing.
    const size_t before = uiSoundCount();
    tap(popup->closeBtn->gameObject());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(uiSoundCount(), before + 1);
    EXPECT_TRUE(sceneManager_->requestedScene.empty());
}

TEST_F(PopupTest, GroupDialogShowsTheNumberAndCopiesIt) {
    // The installed clipboard is shared by the whole process. The one in memory lets the test read
    // the copied text back, and it is taken out again at the end.
    auto clipboard = std::make_shared<engine::MemoryClipboard>();
    engine::Clipboard::install(clipboard);
    // Twelve digits do not fit into 32 bits, so the number must stay 64 bits wide on its way to
    // the digit images and to the clipboard.
    sceneManager_->uiGlobalSetting->qqGroup = 987654321012LL;
    auto* popup = NotificationManager::ShowNotification<AddQQGroupNotification>(AddQQGroupNotification::PrefabPath);
    ASSERT_NE(popup, nullptr);
    ImageNumEasy* digits = popup->imageNumEasy.get();
    ASSERT_NE(digits, nullptr);
    std::string shown;
    // The list begins with the lowest digit, so each character is put in front of those already
    // read: for ...012 the images give 2, then 1, then 0. Unused images follow the used ones, so
    // the first inactive image ends the number.
    for (auto& image : digits->imageList) {
        if (!image->gameObject()->activeSelf()) break;
        const std::string name = image->sprite()->name();  // "num_D"
        shown.insert(shown.begin(), name.back());
    }
    EXPECT_EQ(shown, "987654321012");
    frame();
    tap(popup->confirmBtn->gameObject());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(clipboard->text(), "987654321012");
    // The same tap that copies the number also reports it with a toast.
    ASSERT_TRUE(MessageNotification::Instance);
    EXPECT_EQ(MessageNotification::Instance->Items().back()->text->text(), "已经添加到剪贴板");
    engine::Clipboard::install(nullptr);
}

TEST_F(PopupTest, Screenshots) {
    // A soft backdrop standing in for the screen below the popups.
    engine::GameObject* backdrop = engine::GameObject::createUI("Backdrop", canvas_);
    // Index 0 puts the backdrop before the popup layer among the canvas's children, so it is drawn
    // behind the popups.
    backdrop->setSiblingIndex(0);
    backdrop->rectTransform()->setAnchorMin({0, 0});
    backdrop->rectTransform()->setAnchorMax({1, 1});
    backdrop->rectTransform()->setSizeDelta({0, 0});
    backdrop->addComponent<engine::Image>()->setColor(engine::Color(0.99f, 0.86f, 0.89f, 1.0f));
    // Share of the frame, in percent, that differs from its top-left corner
    // (the backdrop, dimmed under a dialog): what the popup itself drew.
    auto drawnPercent = [&] {
        const engine::PixelBuffer pixels = app_->renderer().readPixels();
        // An empty picture counts as nothing drawn, which then fails the lower bounds below.
        if (pixels.empty()) return 0.0;
        // Relies on the popups leaving this corner free; a popup covering it would be taken for
        // the background.
        const engine::Color32 corner = pixels.atRow(2, 2);
        size_t drawn = 0;
        for (int row = 0; row < pixels.height; ++row)
            for (int x = 0; x < pixels.width; ++x) {
                const engine::Color32 c = pixels.atRow(x, row);
                const int difference = std::abs(c.r - corner.r) + std::abs(c.g - corner.g) + std::abs(c.b - corner.b);
                // The sum over three channels runs from 0 to 765. Small shifts are let through: 8
                // in each channel adds up to 24 and is not counted, 9 in each gives 27 and is.
                if (difference > 24) ++drawn;
            }
        return 100.0 * static_cast<double>(drawn) / (pixels.width * pixels.height);
    };

    const std::vector<std::string> toasts = {"观看广告获取奖励失败", "已经添加到剪贴板", "请通关上一关卡"};
    for (const std::string& text : toasts) MessageNotification::Show(text);
    // Long enough for the toasts to be visible and short enough that none has ended, as all three
    // texts are expected below.
    run(0.6);
    screenshot("popup-toasts.png");
    ASSERT_TRUE(MessageNotification::Instance);
    EXPECT_EQ(activeToastTexts(*MessageNotification::Instance), toasts);
    EXPECT_GT(drawnPercent(), 5.0);
    EXPECT_LT(drawnPercent(), 50.0);  // toasts, not a full-screen panel
    // Lets the toasts run out, so that they are not part of the next picture and its measured
    // share.
    run(3.0);

    const std::string longText =
        "确定要返回大厅吗？当前关卡的进度不会保存，再次进入时需要重新开始，并且会再次消耗体力。"
        "如果体力不足，可以观看广告获取体力。";
    auto* confirm = ConfirmNotification::Show(longText);
    run(0.3);
    screenshot("popup-confirm.png");
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(confirm->gameObject()->activeInHierarchy());
    EXPECT_EQ(confirm->contentText->text(), longText);
    EXPECT_GT(drawnPercent(), 15.0);  // the panel over the dimmed screen
    // Each dialog is closed before the next one opens, so that a share belongs to one popup alone.
    NotificationManager::CloseNotification(ConfirmNotification::PrefabPath);

    // Set before the showing, because the switches take their look from the stored values when the
    // popup is shown.
    userData_->SetKey<int32_t>(UserDataKey::BGMVolume, 0);
    auto* setting = SettingNotification::Show();
    run(0.3);
    screenshot("popup-settings.png");
    ASSERT_NE(setting, nullptr);
    ASSERT_EQ(setting->itemViewArray.size(), 3u);
    EXPECT_TRUE(setting->itemViewArray[0]->closeImageObj->activeSelf());  // music off
    EXPECT_FALSE(setting->itemViewArray[1]->closeImageObj->activeSelf());
    EXPECT_FALSE(setting->itemViewArray[2]->closeImageObj->activeSelf());
    EXPECT_GT(drawnPercent(), 15.0);  // the panel over the dimmed screen
    NotificationManager::CloseNotification(SettingNotification::PrefabPath);

    auto* group = NotificationManager::ShowNotification<AddQQGroupNotification>(AddQQGroupNotification::PrefabPath);
    run(0.3);
    screenshot("popup-group.png");
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(group->imageNumEasy);
    size_t shownDigits = 0;
    // A null image adds 0, since the condition yields a bool that is summed as 0 or 1.
    for (const auto& image : group->imageNumEasy->imageList) shownDigits += image && image->gameObject()->activeSelf();
    // One active image per decimal digit of the configured number, so the test holds for a number
    // of another length.
    EXPECT_EQ(shownDigits, std::to_string(AddQQGroupNotification::QQGroup()).size());
    EXPECT_GT(drawnPercent(), 15.0);  // the panel over the dimmed screen
}

TEST_F(PopupTest, BackgroundTakesTheConfiguredColour) {
    engine::GameObject* bg = engine::GameObject::createUI("Bg", canvas_);
    // Kept inactive until the image has its starting colour, so that the component added below
    // finds it in place when the object is activated.
    bg->setActive(false);
    auto* image = bg->addComponent<engine::Image>();
    image->setColor(engine::Color(0, 0, 0, 1));
    // Added by its registered name instead of its type, so this also depends on the registration
    // done in the fixture.
    bg->addComponent("BgColorSet");
    bg->setActive(true);
    EXPECT_EQ(image->color(), sceneManager_->uiGlobalSetting->bgColor);
    // Without this line the test would pass with no colour applied if the configured one happened
    // to be the same black.
    EXPECT_NE(image->color(), engine::Color(0, 0, 0, 1));
}

TEST_F(PopupTest, DebugPanelOpensAndItsItemsTakeTheirWidgets) {
    engine::GameObject* root = engine::GameObject::createUI("EditorNotification", canvas_);
    // Inactive while it is put together, so that EditorNotification wakes with its panel and
    // button already assigned.
    root->setActive(false);
    engine::GameObject* panel = engine::GameObject::createUI("Show", root);
    engine::GameObject* open = engine::GameObject::createUI("Open", root);
    auto* editor = root->addComponent<EditorNotification>();
    editor->showRectTransform = panel->rectTransform();
    editor->openBtn = open->addComponent<engine::Button>();
    root->setActive(true);
    // The panel starts out active and the button toggles it, so the first press hides it and the
    // second brings it back.
    editor->openBtn->press();
    EXPECT_FALSE(panel->activeSelf());
    editor->openBtn->press();
    EXPECT_TRUE(panel->activeSelf());

    engine::GameObject* item = engine::GameObject::createUI("Item", panel);
    // Switched off so that the test can tell that constructing the view turns the item on.
    item->setActive(false);
    auto* elements = item->addComponent<UIElementBuilder>();
    const char* parts[] = {"Title", "Input", "Button", "Toggle"};
    // Positions matter: the widgets are added below by index, with 0 the title text, 1 the input
    // field, 2 the button and 3 the toggle.
    for (const char* name : parts) elements->gameobjectList.push_back(engine::GameObject::createUI(name, item));
    elements->gameobjectList[0]->addComponent<engine::Text>();
    elements->gameobjectList[1]->addComponent<engine::InputField>();
    elements->gameobjectList[2]->addComponent<engine::Button>();
    elements->gameobjectList[3]->addComponent<engine::Toggle>();
    // The marks start hidden. A view made with 1 must show the child named "1" and leave the other
    // two off.
    for (const char* mark : {"0", "1", "2"}) engine::GameObject::createUI(mark, item)->setActive(false);

    EditorNotification::ItemView view(item, 1);
    EXPECT_TRUE(item->activeSelf());
    EXPECT_TRUE(view.titleText && view.inputField && view.button && view.toggle);
    EXPECT_TRUE(item->findChild("1")->activeSelf());
    EXPECT_FALSE(item->findChild("0")->activeSelf());
    EXPECT_FALSE(item->findChild("2")->activeSelf());
    // The view removes the builder once it has taken the widgets from it, so the list cannot be
    // read from the item afterwards.
    EXPECT_EQ(item->getComponent<UIElementBuilder>(), nullptr);
}
