#include "ui/UiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/prefab/ComponentFields.h"
#include "ui/AddQQGroupNotification.h"
#include "ui/AutoSetTextSize.h"
#include "ui/ConfirmNotification.h"
#include "ui/EditorNotification.h"
#include "ui/MessageNotification.h"
#include "ui/NotificationManager.h"
#include "ui/SettingNotification.h"
#include "ui/UITweenSequence.h"
#include "ui/BgColorSet.h"
#include "ui/GridLayoutGroupInit.h"
#include "ui/ImageNumEasy.h"
#include "ui/PaddingItem.h"
#include "ui/PaddingManager.h"
#include "ui/ScaleModifier.h"
#include "ui/ScrollRectInit.h"
#include "ui/UIElementBuilder.h"
#include "ui/UIEffectItem.h"
#include "ui/UIEffectManager.h"
#include "ui/RightUIEffect.h"
#include "ui/WrongUIEffect.h"
#include "ui/ParticleUIEffect.h"
#include "ui/TweenSequenceComponent.h"
#include "ui/TweenSequenceEffectItem.h"
#include "ui/UITipsShow.h"

namespace {

constexpr const char* UiModuleName = "UI";

template <class T>
void addType(engine::ComponentRegistry& registry, const char* name) {
    if (registry.find(name) == nullptr) registry.add<T>(UiModuleName, name);
}

}  // namespace

void registerUiComponents() {
    auto& registry = engine::ComponentRegistry::global();
    addType<UIElementBuilder>(registry, "UIElementBuilder");
    addType<AutoSetTextSize>(registry, "AutoSetTextSize");
    addType<PaddingManager>(registry, "PaddingManager");
    addType<PaddingItem>(registry, "PaddingItem");
    addType<ScrollRectInit>(registry, "ScrollRectInit");
    addType<GridLayoutGroupInit>(registry, "GridLayoutGroupInit");
    addType<ScaleModifier>(registry, "ScaleModifier");
    addType<ImageNumEasy>(registry, "ImageNumEasy");
    addType<BgColorSet>(registry, "BgColorSet");
    addType<UITweenSequence>(registry, "UITweenSequence");
    addType<NotificationManager>(registry, "NotificationManager");
    addType<MessageNotification>(registry, "MessageNotification");
    addType<ConfirmNotification>(registry, "ConfirmNotification");
    addType<SettingNotification>(registry, "SettingNotification");
    addType<AddQQGroupNotification>(registry, "AddQQGroupNotification");
    addType<EditorNotification>(registry, "EditorNotification");
    addType<UIEffectManager>(registry, "UIEffectManager");
    addType<UIEffectItem>(registry, "UIEffectItem");
    addType<RightUIEffect>(registry, "RightUIEffect");
    addType<WrongUIEffect>(registry, "WrongUIEffect");
    addType<ParticleUIEffect>(registry, "ParticleUIEffect");
    addType<TweenSequenceComponent>(registry, "TweenSequenceComponent");
    addType<TweenSequenceEffectItem>(registry, "TweenSequenceEffectItem");
    addType<UITipsShow>(registry, "UITipsShow");

    engine::registerComponentFields<UIElementBuilder>();
    engine::registerComponentFields<AutoSetTextSize>();
    engine::registerComponentFields<PaddingItem>();
    engine::registerComponentFields<ScrollRectInit>();
    engine::registerComponentFields<GridLayoutGroupInit>();
    engine::registerComponentFields<ScaleModifier>();
    engine::registerComponentFields<ImageNumEasy>();
    engine::registerComponentFields<BgColorSet>();
    engine::registerComponentFields<UITweenSequence>();
    engine::registerComponentFields<MessageNotification>();
    engine::registerComponentFields<ConfirmNotification>();
    engine::registerComponentFields<SettingNotification>();
    engine::registerComponentFields<AddQQGroupNotification>();
    engine::registerComponentFields<EditorNotification>();
    engine::registerComponentFields<UIEffectItem>();
    engine::registerComponentFields<RightUIEffect>();
    engine::registerComponentFields<WrongUIEffect>();
    engine::registerComponentFields<ParticleUIEffect>();
    engine::registerComponentFields<TweenSequenceComponent>();
    engine::registerComponentFields<TweenSequenceEffectItem>();
    engine::registerComponentFields<UITipsShow>();
}
