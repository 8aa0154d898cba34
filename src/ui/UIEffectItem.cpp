/*
 * Fans Show and Hide out to the effect parts gathered by CollectEffects, which must run first or
 * both reach nothing.
 */
#include "ui/UIEffectItem.h"

#include "engine/core/GameObject.h"

void UIEffectItem::CollectEffects() {
    uiEffectArray = gameObject()->getComponentsInChildren<IUIEffect>(true);
}

void UIEffectItem::Show() {
    for (IUIEffect* effect : uiEffectArray) effect->Show();
}

void UIEffectItem::Hide() {
    for (IUIEffect* effect : uiEffectArray) effect->Hide();
}
