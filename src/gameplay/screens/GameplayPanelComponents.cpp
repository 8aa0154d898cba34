/*
 * Enters three component classes in the global registry under the module name "Gameplay", looking
 * each name up first so that a repeated call adds nothing.
 */
#include "gameplay/screens/GameplayPanelComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/prefab/ComponentFields.h"
#include "gameplay/screens/InGameQuestionPanel.h"
#include "gameplay/screens/InGameStroyPanel.h"
#include "gameplay/screens/QuestionItem.h"

namespace {

constexpr const char* GameplayModuleName = "Gameplay";

template <class T>
void addType(const char* name) {
    // Goes by name alone: an entry already there under this name stays, whatever class it was made
    // for.
    if (engine::ComponentRegistry::global().find(name) == nullptr) engine::registerComponentType<T>(GameplayModuleName, name);
}

}  // namespace

void registerGameplayPanelComponents() {
    addType<QuestionItem>("QuestionItem");
    addType<InGameQuestionPanel>("InGameQuestionPanel");
    addType<InGameStroyPanel>("InGameStroyPanel");
}
