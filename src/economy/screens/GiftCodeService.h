#pragma once
// Gift-code redemption: a dialog on the lobby screen where the player types a
// four-character code; the code is checked locally, posted with the
// installation's account id to the gift-code service, and what the answer
// grants is added as fixed rewards (capped at 9999) and shown in the reward
// popup. The service decides; the client grants what a well-formed answer
// says and nothing for a malformed one.
//
// The dialog is the template GiftCodeModal.prefab, instantiated under the
// host object (it lives and dies with the lobby screen). Element list of the
// template: 0 panel image, 1 title, 2 code input, 3 status text, 4 redeem
// button, 5 cancel button.
//
// The request runs on the engine's HTTP client and never blocks a frame;
// while it runs the dialog cannot be opened again, closed or resubmitted.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/binding/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/text/TrueTypeFont.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"

namespace engine::http {
class HttpOperation;
}

class GiftCodeService : public engine::Component {
public:
    static constexpr const char* ModalPrefabPath = "Assets/AutoBundles/Prefab/Notification/GiftCodeModal.prefab";
    static constexpr const char* ModalName = "GiftCodeModal";
    static constexpr const char* PanelPicture = "GiftCode/gift_panel";
    static constexpr const char* ButtonPicture = "GiftCode/gift_btn";
    // Setting: host (or host:port, for tests) of the gift-code service.
    static constexpr const char* HostSetting = "gift.host";
    static constexpr const char* DefaultHost = "api.velmora.quietfern.com";
    static constexpr int Port = 18080;
    static constexpr const char* RedeemPath = "/api/gift/redeem";
    static constexpr const char* AccountIdPrefix = "apk-install:";
    static constexpr int CodeLength = 4;
    static constexpr double TimeoutSeconds = 12;
    // Answers are small records; anything longer is not one.
    static constexpr size_t MaxResponseBytes = 64 * 1024;

    static constexpr float PanelWidth = 720, PanelHeight = 464;
    static constexpr float ButtonWidth = 240, ButtonHeight = 88;

    static constexpr engine::Color TitleColor{1, 0.992f, 0.949f, 1};
    static constexpr engine::Color TitleOutlineColor{0.42f, 0.35f, 0.2f, 0.85f};
    static constexpr engine::Color ButtonLabelColor{0.365f, 0.263f, 0.133f, 1};
    static constexpr engine::Color CancelTintColor{0.82f, 0.82f, 0.82f, 1};
    static constexpr engine::Color CodeFieldColor{0.09f, 0.14f, 0.26f, 0.78f};
    static constexpr engine::Color CodeFieldEdgeColor{0.93f, 0.81f, 0.59f, 0.9f};
    static constexpr engine::Color CodePlaceholderColor{0.72f, 0.76f, 0.85f, 1};
    static constexpr engine::Color CodeValueColor{1, 0.973f, 0.894f, 1};
    static constexpr engine::Color StatusErrorColor{1, 0.78f, 0.72f, 1};
    static constexpr engine::Color StatusSuccessColor{0.76f, 1, 0.85f, 1};
    // Without the pictures.
    static constexpr engine::Color PlainPanelColor{0.96f, 0.95f, 0.91f, 1};
    static constexpr engine::Color PlainButtonColor{0.22f, 0.34f, 0.29f, 1};

    // Texts shown to the player.
    static constexpr const char* InvalidCodeText = "请输入4位英文字母或数字";
    static constexpr const char* NotReadyText = "本地数据尚未就绪，请稍后重试";
    static constexpr const char* RequestingText = "正在兑换...";
    static constexpr const char* NetworkFailedText = "网络连接失败，请稍后重试";
    static constexpr const char* BadAnswerText = "服务器返回异常，请稍后重试";
    static constexpr const char* RefusedText = "兑换失败";
    static constexpr const char* MissingRewardsText = "礼包奖励数据异常";
    static constexpr const char* DefaultGiftName = "礼包";
    static constexpr const char* ClaimedSuffix = "领取成功";
    static constexpr const char* ClaimedWithoutPopupText = "礼包领取成功";
    static constexpr const char* CapReachedText = "固定赠送资源已达9999上限";

    struct RedeemRequest {
        std::string code;
        std::string accountId;
    };
    struct GiftData {
        std::string code;
        std::string name;
    };
    struct RewardData {
        int32_t strength = 0;
        int32_t iq = 0;
    };
    struct RedeemResponse {
        bool ok = false;
        std::string status;
        std::string message;
        std::string claimId;
        std::optional<GiftData> gift;
        std::optional<RewardData> rewards;
    };

    engine::Ref<engine::GameObject> modal;
    engine::Ref<engine::InputField> codeInput;
    engine::Ref<engine::Text> statusText;
    engine::Ref<engine::Button> redeemButton;
    engine::Ref<engine::Button> cancelButton;
    std::shared_ptr<engine::TrueTypeFont> font;
    bool initialized = false;
    bool requesting = false;

    GiftCodeService() = default;
    GiftCodeService(const GiftCodeService& other) : engine::Component(other) {}

    // The host's GiftCodeService (added when there is none), initialised.
    static GiftCodeService* Attach(engine::GameObject* host, engine::Button* triggerButton,
                                   std::shared_ptr<engine::TrueTypeFont> labelFont);
    // Once per component: keeps the font, binds the trigger to ShowModal and
    // builds the hidden dialog.
    void Initialize(engine::Button* triggerButton, std::shared_ptr<engine::TrueTypeFont> labelFont);

    void ShowModal();
    void HideModal();
    void OnRedeemClick();
    bool IsModalShown() const { return modal && modal->activeInHierarchy(); }

    // ---- the protocol (GiftCodeProtocol.cpp)

    // Exactly CodeLength characters, each 'A'-'Z' or '0'-'9'.
    static bool IsValidCode(const std::string& code);
    // Surrounding white space removed, ASCII letters upper-cased (nothing else changes).
    static std::string NormalizeCode(const std::string& input);
    // "http://" + host (":18080" unless the setting names a port) + RedeemPath.
    static std::string RedeemUrl();
    // {"code":...,"accountId":...} in this order.
    static std::string RequestJson(const RedeemRequest& request);
    // None for an empty text, a text that is no JSON object, or a known member
    // of the wrong type or an amount outside 32 bits (`error` says which).
    // Absent and null members take their defaults; unknown ones are ignored.
    static std::optional<RedeemResponse> ParseResponse(const std::string& json, std::string* error = nullptr);
    // "apk-install:" + the stored installation id; a missing or malformed
    // stored id is replaced by a new random one first.
    static std::string CreateAccountId();
    static bool IsInstallIdentity(const std::string& id);

    void onDestroy() override;

    static void describeFields(engine::RecordType<GiftCodeService>& t) { t.setName("GiftCodeService"); }

private:
    void BuildModal();
    void ApplyPictures();
    void SetStatus(const std::string& message, bool success);
    void SetRequesting(bool value);
    engine::Routine Redeem(std::string code);
    // Step 9 of an accepted answer: grants, closes the dialog, tells the player.
    void Grant(const RedeemResponse& response);

    engine::Ref<engine::Image> panelImage_;
    engine::Ref<engine::Text> titleText_;
    engine::RoutineHandle redeemRoutine_;
    std::shared_ptr<engine::http::HttpOperation> request_;
};
