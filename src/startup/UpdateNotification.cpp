/*
 * Drives one prompt object through two displays, a download size awaiting consent and a running
 * progress bar. awake gathers the parts, publishes the component as Instance and hides the object;
 * the static calls then reach it through Instance and have nothing to show when that is empty.
 * UpdateDownloadSize and UpdatePercent go through UpdateType, which switches the parts on or off,
 * before they write their texts. The confirm click just sets a flag, which the DownloadSizeConfirm
 * routine polls frame by frame.
 */
#include "startup/UpdateNotification.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "core/UIElementBuilder.h"

engine::Ref<UpdateNotification> UpdateNotification::Instance;

namespace {

constexpr double kMinimumMegabytes = 0.01;  // shown sizes never read 0.00

// A megabyte here is 1024 * 1024 bytes, so 1572864 bytes give 1.5.
double toMegabytes(int64_t bytes) { return static_cast<double>(bytes) / 1024.0 / 1024.0; }

void setActive(engine::GameObject* object, bool on) {
    if (object) object->setActive(on);
}

}  // namespace

std::string UpdateNotification::FormatMegabytes(double megabytes) {
    // Rounding before printing settles exact halves: 0.125 becomes 12.5, then 13, and prints as
    // 0.13, where printf with ties to even would give 0.12.
    double hundredths = std::round(megabytes * 100.0);  // std::round: halves away from zero
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", hundredths / 100.0);
    return buffer;
}

void UpdateNotification::awake() {
    engine::GameObject* self = gameObject();
    if (auto* elements = self->getComponent<UIElementBuilder>()) {
        costText = elements->GetComponentAt<engine::Text>(0);
        barImage = elements->GetComponentAt<engine::Image>(1);
        if (engine::GameObject* marker = elements->Get(2)) pointImageRectTransform = marker->rectTransform();
        confirmBtn = elements->GetComponentAt<engine::Button>(3);
        downloadText = elements->GetComponentAt<engine::Text>(4);
        engine::destroyImmediate(elements);
    }
    // The bar shows progress as its fill.
    if (engine::Image* bar = barImage.get(); bar && bar->type() != engine::Image::Type::Filled) {
        bar->setType(engine::Image::Type::Filled);
        bar->setFillMethod(engine::Image::FillMethod::Horizontal);
    }
    // The latest prompt to wake takes over Instance from an earlier one.
    Instance = this;
    if (engine::Button* button = confirmBtn.get()) {
        engine::Ref<UpdateNotification> selfRef(this);
        button->onClick().addListener([selfRef] {
            if (selfRef) selfRef->OnConfirmBtnClick();
        });
    }
    // The prompt starts hidden but stays reachable through Instance; UpdateType shows it again.
    self->setActive(false);
}

void UpdateNotification::onDestroy() {
    // A prompt that a later one has replaced must not clear the newer Instance.
    if (Instance.get() == this) Instance = nullptr;
}

void UpdateNotification::UpdateType(ShowType type) {
    // Repeated progress updates stop here, so they do not send "Play" to the marker again and
    // restart its animation.
    if (type == curType) return;
    curType = type;
    engine::GameObject* self = gameObject();
    // The bar is switched through the image's parent object, so whatever else sits under that
    // parent goes with it.
    engine::GameObject* bar = barImage ? barImage->gameObject()->parent() : nullptr;
    engine::GameObject* cost = costText ? costText->gameObject() : nullptr;
    engine::GameObject* confirm = confirmBtn ? confirmBtn->gameObject() : nullptr;
    engine::GameObject* download = downloadText ? downloadText->gameObject() : nullptr;
    switch (type) {
        case ShowType::DownloadSize:
            self->setActive(true);
            setActive(bar, false);
            setActive(download, false);
            setActive(cost, true);
            setActive(confirm, true);
            break;
        case ShowType::DownloadPercent:
            self->setActive(true);
            setActive(bar, true);
            setActive(download, true);
            setActive(cost, false);
            setActive(confirm, false);
            // Starts the marker's animation where it has one.
            if (pointImageRectTransform) pointImageRectTransform->gameObject()->sendMessage("Play", false);
            break;
        default:
            self->setActive(false);
            break;
    }
}

void UpdateNotification::UpdateDownloadSize(int64_t size) {
    // Cleared before the wait begins, so a click from an earlier prompt does not count as consent
    // to this size.
    isConfirmBtnClick = false;
    UpdateType(ShowType::DownloadSize);
    // A size of 0 bytes is shown as 0.01MB.
    double megabytes = std::max(toMegabytes(size), kMinimumMegabytes);
    if (costText) costText->setText("此次下载所需" + FormatMegabytes(megabytes) + "MB流量");
}

void UpdateNotification::UpdatePercent(float percent, int64_t totalSie) {
    UpdateType(ShowType::DownloadPercent);
    if (barImage) barImage->setFillAmount(percent);
    if (auto* marker = pointImageRectTransform.get()) {
        engine::Vector2 at = marker->anchoredPosition();
        // percent is a fraction: 0 puts the marker at 4.3, 0.5 at 299.1 and 1 at 593.9. The height
        // is kept.
        marker->setAnchoredPosition({percent * MarkerSpan + MarkerStart, at.y});
    }
    double total = toMegabytes(totalSie);
    // The done part uses the real total, and the floor applies to the shown total alone: 10 MB at
    // 0.25 reads "2.50MB/10.00MB", and 0 bytes read "0.00MB/0.01MB".
    double done = total * percent;
    double shownTotal = std::max(total, kMinimumMegabytes);
    if (downloadText) downloadText->setText(FormatMegabytes(done) + "MB/" + FormatMegabytes(shownTotal) + "MB");
}

void UpdateNotification::Close() {
    if (UpdateNotification* live = Instance.get()) engine::destroy(live->gameObject());
    // Cleared here without waiting for onDestroy, so calls made right after Close find no prompt.
    Instance = nullptr;
}

engine::Routine UpdateNotification::DownloadSizeConfirm(int64_t size) {
    // Holding this prompt, rather than rereading Instance, ties the wait to the prompt that showed
    // the size. Its destruction also ends the loop, so a finished routine does not by itself mean
    // that the button was pressed.
    engine::Ref<UpdateNotification> prompt = Instance;
    if (!prompt) co_return;
    prompt->UpdateDownloadSize(size);
    // A plain loop: GCC 12 destroys a capturing condition passed to co_await twice.
    while (prompt && !prompt->isConfirmBtnClick) co_await engine::nextFrame();
}

void UpdateNotification::SetDownloadValue(float percent, int64_t totalSie) {
    if (UpdateNotification* live = Instance.get()) live->UpdatePercent(percent, totalSie);
}
