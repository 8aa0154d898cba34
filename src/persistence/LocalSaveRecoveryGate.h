#pragma once
// Keeps the game from starting while the local save cannot be used. The boot
// waits on WaitUntilReady(): when LocalSaveStore::Prepare() succeeds at once
// nothing is shown; otherwise a full-screen panel built in code says the save
// cannot be read and offers retry, quit, and (after a second press) setting
// the old save aside and starting over. The panel goes as soon as the store
// is ready. Buttons only set flags; the store is called from the routine.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/text/TrueTypeFont.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}

class LocalSaveRecoveryGate : public engine::Component {
public:
    static constexpr const char* ObjectName = "LocalSaveRecovery";
    static constexpr const char* FontAddress = "Assets/AutoBundles/Font/SourceHanSerifCN-SemiBold-7.otf";
    static constexpr const char* BuiltinFontName = "Arial.ttf";
    // The UI kit's button picture, under the gate's button colour.
    static constexpr const char* ButtonPicture = "Assets/AutoBundles/Pictures/UI/Popup/btn_lilac.png";
    static constexpr const char* ButtonPictureFrame = "btn_lilac";
    static constexpr int SortingOrder = 32000;
    static constexpr float ReferenceWidth = 540;
    static constexpr float ReferenceHeight = 960;

    static constexpr const char* TitleText = "存档暂时无法读取";
    static constexpr const char* InitialMessage =
        "原有进度已保留。\n请重试，或退出后再进入游戏。\n\n只有确认重新开始，才会建立新进度。";
    static constexpr const char* ConfirmMessage =
        "重新开始后将从初始进度游玩。\n旧存档会另行保留，但不保证能恢复。\n\n确定要重新开始吗？";
    static constexpr const char* RestartingMessage = "正在保留旧档并创建新进度。\n若未能完成，可重试或退出。";
    static constexpr const char* RetryLabel = "重试";
    static constexpr const char* QuitLabel = "退出游戏";
    static constexpr const char* ResetLabel = "保留旧档并重新开始";
    static constexpr const char* ConfirmResetLabel = "确认重新开始";

    std::string typeName() const override { return "LocalSaveRecoveryGate"; }

    // Set before Build: the buttons' picture (none: flat buttons).
    std::shared_ptr<engine::Sprite> buttonPicture;

    // Ends only once LocalSaveStore::Ready() is true. Also installs the
    // store's write-failure handler.
    static engine::Routine WaitUntilReady();
    // A write failed during play (LocalSaveStore::ReportWriteFailure): the
    // same panel goes up over everything and stays, across scene changes,
    // until a retry finds the store writable again. Nothing when there is no
    // world or the panel is already up.
    static void ShowAfterWriteFailure();
    static void InstallWriteFailureHandler();
    // Builds the panel and runs its buttons until the store is ready and
    // takes writes, then destroys `root`.
    static engine::Routine ShowUntilReady(engine::Ref<engine::GameObject> root, engine::Ref<LocalSaveRecoveryGate> gate);

    // Builds the panel on this component's object (a canvas over everything).
    void Build(std::shared_ptr<engine::TrueTypeFont> font);
    // A centred, white, tap-transparent text 460 wide and `height` high at
    // vertical offset `y`, under `parent` (this object when nullptr).
    engine::Text* MakeText(const std::string& name, const std::string& value,
                           const std::shared_ptr<engine::TrueTypeFont>& font, int size, float y, float height,
                           engine::GameObject* parent = nullptr);
    // A 430 x 60 button at vertical offset `y` running `action`; returns its label.
    engine::Text* MakeButton(const std::string& name, const std::string& label,
                             const std::shared_ptr<engine::TrueTypeFont>& font, float y, std::function<void()> action);

    // The button actions.
    void OnRetry();
    void OnQuit();
    void OnReset();

    bool retry = false;
    bool reset = false;
    bool confirming = false;
    // Shown after a failed write during play: no restart button.
    bool duringPlay = false;
    engine::Ref<engine::Text> message;
    engine::Ref<engine::Text> resetLabel;
};
