/*
 * Makes the UI kit's components known to the engine in two passes. The first ties each class to a
 * type name in the global component registry, under one shared module name; the second registers
 * the fields that a template can fill in. The test fixtures call this after
 * engine::registerEngineTypes and before they build a world, so that the types are known by the
 * time objects are made.
 */
#include "ui/UiComponents.h"

#include "core/GameFont.h"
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
#include "core/UIElementBuilder.h"
#include "ui/UIEffectItem.h"
#include "ui/UIEffectManager.h"
#include "ui/ScreenShotEffect.h"
#include "ui/WrongUIEffect.h"
#include "ui/ParticleUIEffect.h"
#include "ui/TweenSequenceComponent.h"
#include "ui/TweenSequenceEffectItem.h"
#include "ui/UITipsShow.h"

namespace {

// Every registry entry below is filed under this one module name, so changing it moves all of them
// together.
constexpr const char* UiModuleName = "UI";

}  // namespace

void registerUiComponents() {
    // The kit's texts are set in the game's font.
    GameFont::Install();
    // addIfAbsent leaves a type that is already registered alone, which lets the fixtures call
    // this function again for every test of one process. A new component needs its own line here,
    // with the name spelled like the class as in the others.
    auto& registry = engine::ComponentRegistry::global();
    registry.addIfAbsent<UIElementBuilder>(UiModuleName, "UIElementBuilder");
    registry.addIfAbsent<AutoSetTextSize>(UiModuleName, "AutoSetTextSize");
    registry.addIfAbsent<PaddingManager>(UiModuleName, "PaddingManager");
    registry.addIfAbsent<PaddingItem>(UiModuleName, "PaddingItem");
    registry.addIfAbsent<ScrollRectInit>(UiModuleName, "ScrollRectInit");
    registry.addIfAbsent<GridLayoutGroupInit>(UiModuleName, "GridLayoutGroupInit");
    registry.addIfAbsent<ScaleModifier>(UiModuleName, "ScaleModifier");
    registry.addIfAbsent<ImageNumEasy>(UiModuleName, "ImageNumEasy");
    registry.addIfAbsent<BgColorSet>(UiModuleName, "BgColorSet");
    registry.addIfAbsent<UITweenSequence>(UiModuleName, "UITweenSequence");
    registry.addIfAbsent<NotificationManager>(UiModuleName, "NotificationManager");
    registry.addIfAbsent<MessageNotification>(UiModuleName, "MessageNotification");
    registry.addIfAbsent<ConfirmNotification>(UiModuleName, "ConfirmNotification");
    registry.addIfAbsent<SettingNotification>(UiModuleName, "SettingNotification");
    registry.addIfAbsent<AddQQGroupNotification>(UiModuleName, "AddQQGroupNotification");
    registry.addIfAbsent<EditorNotification>(UiModuleName, "EditorNotification");
    registry.addIfAbsent<UIEffectManager>(UiModuleName, "UIEffectManager");
    registry.addIfAbsent<UIEffectItem>(UiModuleName, "UIEffectItem");
    registry.addIfAbsent<WrongUIEffect>(UiModuleName, "WrongUIEffect");
    registry.addIfAbsent<ScreenShotEffect>(UiModuleName, "ScreenShotEffect");
    registry.addIfAbsent<ParticleUIEffect>(UiModuleName, "ParticleUIEffect");
    registry.addIfAbsent<TweenSequenceComponent>(UiModuleName, "TweenSequenceComponent");
    registry.addIfAbsent<TweenSequenceEffectItem>(UiModuleName, "TweenSequenceEffectItem");
    registry.addIfAbsent<UITipsShow>(UiModuleName, "UITipsShow");

    // PaddingManager, NotificationManager and UIEffectManager are named above but have no line
    // here, so this function registers no template fields for them. WrongUIEffect shows the
    // smallest entry: its describeFields only sets the record's name, because its two images come
    // from the element list in awake.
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
    engine::registerComponentFields<WrongUIEffect>();
    engine::registerComponentFields<ScreenShotEffect>();
    engine::registerComponentFields<ParticleUIEffect>();
    engine::registerComponentFields<TweenSequenceComponent>();
    engine::registerComponentFields<TweenSequenceEffectItem>();
    engine::registerComponentFields<UITipsShow>();
}
