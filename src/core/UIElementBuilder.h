#pragma once
// The element list of a screen or popup: the objects its controller reads by
// position when it is created (the controller then removes the list). The
// name, type and authority lists are editor notes and are not read.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/binding/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/prefab/ObjectReference.h"

class UIElementBuilder : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> gameobjectList;
    std::vector<std::string> itemNameList;
    std::vector<std::string> itemTypeList;
    std::vector<int32_t> itemAuthorityType;

    // The object at `index`; nullptr when out of range or destroyed.
    engine::GameObject* Get(size_t index) const {
        return index < gameobjectList.size() ? gameobjectList[index].get() : nullptr;
    }
    // Its component of type T, or nullptr.
    template <class T>
    T* GetComponentAt(size_t index) const {
        engine::GameObject* object = Get(index);
        return object ? object->getComponent<T>() : nullptr;
    }

    void visitRefs(engine::RefVisitor& visitor) override;

    static void describeFields(engine::RecordType<UIElementBuilder>& t) {
        t.setName("UIElementBuilder");
        t.field("gameobjectList", &UIElementBuilder::gameobjectList);
        t.field("itemNameList", &UIElementBuilder::itemNameList);
        t.field("itemTypeList", &UIElementBuilder::itemTypeList);
        t.field("itemAuthorityType", &UIElementBuilder::itemAuthorityType);
    }
};
