/*
 * Small helpers for item names, notices and common text and graphic tweens. The tween helpers set
 * the starting alpha at once and return the tween, which the caller can later stop through
 * FinishTween.
 */
#include "ui/UIUtils.h"

#include <random>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "ui/MessageNotification.h"

namespace {

float uniform(float from, float to) {
    // Seeded once and shared by later calls, so successive values come from one random stream.
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_real_distribution<float>(from, to)(generator);
}

void setAlpha(engine::Graphic& graphic, float alpha) {
    engine::Color c = graphic.color();
    c.a = alpha;
    graphic.setColor(c);
}

}  // namespace

std::string UIUtils::GetItemTypeName(ItemType itemType) {
    // Any type other than Strength gets the second name.
    return itemType == ItemType::Strength ? "体力" : "提示点";
}

void UIUtils::ShowRewardAdFail() { MessageNotification::Show(RewardAdFailText); }

size_t UIUtils::Utf16Length(const std::string& str) {
    size_t units = 0;
    for (size_t i = 0; i < str.size();) {
        const auto lead = static_cast<unsigned char>(str[i]);
        // The lead byte gives the length of a UTF-8 character, and a four-byte one takes two
        // UTF-16 units. "体力a" is 3 + 3 + 1 bytes and counts as 3 units. The input is expected to
        // be valid UTF-8.
        size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        units += bytes == 4 ? 2 : 1;
        i += bytes;
    }
    return units;
}

engine::Sequence UIUtils::DoText(engine::Text& text, const std::string& str) {
    text.setText("");
    setAlpha(text, 0);
    // Typing runs at 15 units a second, so 30 units take 2 seconds and an empty string takes none.
    const float duration = static_cast<float>(Utf16Length(str)) / 15.0f;
    engine::Sequence sequence = engine::Tweens::sequence(engine::UITweens::targetOf(text));
    sequence.append(engine::UITweens::typeText(text, str, duration)).join(engine::UITweens::fade(text, 1, duration));
    return sequence;
}

engine::Tween UIUtils::DoFade(engine::CanvasGroup& canvasGroup, float endValue, float duration) {
    // An end value of exactly 0 starts from opaque; other values start from transparent, so a fade
    // to 0.5 rises from 0.
    canvasGroup.setAlpha(endValue == 0 ? 1.0f : 0.0f);
    return engine::UITweens::fade(canvasGroup, endValue, duration);
}

engine::Tween UIUtils::DoFade(engine::Graphic& maskableGraphic, float endValue, float duration) {
    setAlpha(maskableGraphic, endValue == 0 ? 1.0f : 0.0f);
    return engine::UITweens::fade(maskableGraphic, endValue, duration);
}

engine::Sequence UIUtils::DoStar(engine::Graphic& maskableGraphic) {
    setAlpha(maskableGraphic, 0);
    // Random timing keeps several stars from blinking in step. The fade in and the fade out share
    // one duration.
    const float duration = uniform(0.1f, 1.0f);
    const float delay = uniform(0.0f, 0.5f);
    engine::Sequence sequence = engine::Tweens::sequence(engine::UITweens::targetOf(maskableGraphic));
    sequence.append(engine::UITweens::fade(maskableGraphic, 1, duration).setDelay(delay))
        .append(engine::UITweens::fade(maskableGraphic, 0, duration))
        .setLoops(-1);
    return sequence;
}

bool UIUtils::FinishTween(engine::Tween& tween, bool isComplete) {
    if (!tween.isActive()) return false;
    tween.kill(isComplete);
    return true;
}
