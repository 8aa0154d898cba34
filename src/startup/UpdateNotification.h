#pragma once
// The update prompt of the start scene: the size of a content download with
// a confirm button, or the download's progress bar with a moving marker.
// Its five parts come from the object's element list: cost text, bar image,
// marker, confirm button, download text. The boot removes it with Close().
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class UpdateNotification : public engine::Component {
public:
    enum class ShowType { None = 0, DownloadSize = 1, DownloadPercent = 2 };

    static constexpr float MarkerSpan = 589.6f;
    static constexpr float MarkerStart = 4.3f;

    static engine::Ref<UpdateNotification> Instance;

    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Image> barImage;
    engine::Ref<engine::RectTransform> pointImageRectTransform;
    engine::Ref<engine::Button> confirmBtn;
    engine::Ref<engine::Text> downloadText;
    ShowType curType = ShowType::None;
    bool isConfirmBtnClick = false;

    UpdateNotification() = default;
    // A copy reads its own element list when it wakes.
    UpdateNotification(const UpdateNotification& other) : engine::Component(other) {}

    void awake() override;
    void onDestroy() override;

    void UpdateType(ShowType type);
    void UpdateDownloadSize(int64_t size);
    void UpdatePercent(float percent, int64_t totalSie);
    void OnConfirmBtnClick() { isConfirmBtnClick = true; }

    // Destroys the live prompt's object, if any, and clears Instance.
    static void Close();
    // Shows the size and waits until the confirm button is pressed (ends at
    // once without a live prompt, or when the prompt goes away).
    static engine::Routine DownloadSizeConfirm(int64_t size);
    static void SetDownloadValue(float percent, int64_t totalSie);

    // "0.00" with halves rounded away from zero.
    static std::string FormatMegabytes(double megabytes);
};
