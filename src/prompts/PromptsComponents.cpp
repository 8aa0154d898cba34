/*
 * Adds RightUIEffect to the global component registry by name, then registers its component
 * fields.
 */
#include "prompts/PromptsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/prefab/ComponentFields.h"
#include "prompts/RightUIEffect.h"

void registerPromptsComponents() {
    auto& registry = engine::ComponentRegistry::global();
    registry.addIfAbsent<RightUIEffect>("UI", "RightUIEffect");
    engine::registerComponentFields<RightUIEffect>();
}
