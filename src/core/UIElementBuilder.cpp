/*
 * Shows the visitor the object list, the only field holding references.
 */
#include "core/UIElementBuilder.h"

#include "engine/core/RefVisitor.h"

void UIElementBuilder::visitRefs(engine::RefVisitor& visitor) { visitor(gameobjectList); }
