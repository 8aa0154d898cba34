/*
 * Hands out effect copies and takes them back when their time is up. The static calls go through
 * Instance to m_ShowEffect, which gets a record from GetEffect, shows it and lists it in
 * usingEffectDic. GetEffect takes a showing copy at the limit, else an idle one, else a new one
 * from CreateEffect. update moves expired records to unusedEffectDic or destroys their objects, so
 * a record sits in one of the two maps at a time.
 */
#include "ui/UIEffectManager.h"

#include <algorithm>

#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/ui/events/EventSystem.h"
#include "ui/UIUtilsPlugin.h"

engine::Ref<UIEffectManager> UIEffectManager::Instance;

void UIEffectManager::awake() {
    Instance = this;
    engine::GameObject* parent = engine::GameObject::find(ParentName);
    // Without the parent object the manager still runs: parentRect stays empty and copies are
    // created without a parent.
    if (!parent) {
        engine::Log::error(std::string("UIEffectManager: no scene object named ") + ParentName);
        return;
    }
    parentRect = parent->rectTransform();
    parentCanvas = parent->getComponentInParent<engine::Canvas>();
}

void UIEffectManager::onDestroy() {
    // Another manager may have taken over Instance in its own awake; clearing it then would cut
    // off the live one.
    if (Instance.get() == this) Instance = nullptr;
}

std::shared_ptr<EffectData> UIEffectManager::ShowEffect(const std::string& loadStr, engine::Vector3 worldPos) {
    if (!Instance) return nullptr;
    auto data = Instance->m_ShowEffect(loadStr);
    if (data && data->rectTransform) data->rectTransform->setPosition(worldPos);
    return data;
}

std::shared_ptr<EffectData> UIEffectManager::ShowEffectWithAnchoredPosition(const std::string& loadStr,
                                                                           engine::Vector2 anchoredPosition) {
    if (!Instance) return nullptr;
    auto data = Instance->m_ShowEffect(loadStr);
    if (data && data->rectTransform) data->rectTransform->setAnchoredPosition(anchoredPosition);
    return data;
}

std::shared_ptr<EffectData> UIEffectManager::ShowEffect(const std::string& loadStr) {
    if (!Instance) return nullptr;
    return Instance->m_ShowEffect(loadStr);
}

std::shared_ptr<EffectData> UIEffectManager::ShowEffectMousePosition(const std::string& loadStr) {
    if (!Instance) return nullptr;
    engine::Vector2 pointer{0, 0};
    if (engine::EventSystem* events = engine::EventSystem::current()) pointer = events->lastPointerPosition();
    engine::Vector2 world = pointer;
    // Without a canvas the pointer's screen position serves as the world position unchanged.
    if (Instance->parentCanvas) world = UIUtilsPlugin::GetScreenPosToCanvasWorldPos(*Instance->parentCanvas, pointer);
    return ShowEffect(loadStr, engine::Vector3{world.x, world.y, 0});
}

void UIEffectManager::SetMaxNum(const std::string& loadStr, int maxNum) {
    if (Instance) Instance->maxNumDic[loadStr] = maxNum;
}

engine::Canvas* UIEffectManager::GetEffectCanvas() { return Instance ? Instance->parentCanvas.get() : nullptr; }

int UIEffectManager::MaxNumOf(const std::string& loadStr) const {
    auto found = maxNumDic.find(loadStr);
    return found != maxNumDic.end() ? found->second : DefaultMaxNum;
}

std::shared_ptr<EffectDataForManager> UIEffectManager::m_ShowEffect(const std::string& loadStr) {
    std::shared_ptr<EffectDataForManager> data = GetEffect(loadStr);
    if (!data) return nullptr;
    data->Show();
    usingEffectDic[loadStr].push_back(data);
    return data;
}

std::shared_ptr<EffectDataForManager> UIEffectManager::GetEffect(const std::string& loadStr) {
    auto& showing = usingEffectDic[loadStr];
    // Copies destroyed from outside are forgotten.
    std::erase_if(showing, [](const auto& d) { return !d->gameObject; });
    // At the limit the copy shown last is hidden and reused, so the older ones run on. With a
    // limit of 3 and 3 showing, a fourth call takes the third copy. Because of the empty check, a
    // limit of 0 still lets one copy show.
    if (!showing.empty() && static_cast<int>(showing.size()) >= MaxNumOf(loadStr)) {
        std::shared_ptr<EffectDataForManager> data = showing.back();
        showing.pop_back();
        data->Hide();
        return data;
    }
    auto& idle = unusedEffectDic[loadStr];
    // Idle copies are reused longest-waiting first; records whose object is gone are dropped on
    // the way.
    while (!idle.empty()) {
        std::shared_ptr<EffectDataForManager> data = idle.front();
        idle.pop_front();
        if (data->gameObject) return data;
    }
    return CreateEffect(loadStr);
}

std::shared_ptr<EffectDataForManager> UIEffectManager::CreateEffect(const std::string& loadStr) {
    std::shared_ptr<engine::PrefabAsset> prefab;
    try {
        // Waits for the load to finish, so the first use of a template can hold up the caller. An
        // exception and an empty result both end in nullptr, which m_ShowEffect returns before
        // listing anything.
        prefab = engine::AssetCatalogue::global().loadAsset<engine::PrefabAsset>(loadStr).waitForCompletion();
    } catch (const std::exception& e) {
        engine::Log::error("UIEffectManager: cannot load effect " + loadStr + ": " + e.what());
        return nullptr;
    }
    if (!prefab) {
        engine::Log::error("UIEffectManager: cannot load effect " + loadStr);
        return nullptr;
    }
    // The template stays loaded for later copies.
    prefabs_[loadStr] = prefab;
    engine::GameObject* copy = prefab->instantiate(parentRect ? parentRect->gameObject() : nullptr);
    auto data = std::make_shared<EffectDataForManager>();
    data->loadStr = loadStr;
    data->gameObject = copy;
    data->rectTransform = copy->rectTransform();
    UIEffectItem* item = copy->getComponent<UIEffectItem>();
    // A template without a UIEffectItem gets one with the defaults: a lifeTime of 5 and no
    // destruction on finish.
    if (!item) item = copy->addComponent<UIEffectItem>();
    // Needed for each new copy, since copying a UIEffectItem leaves uiEffectArray empty.
    item->CollectEffects();
    data->effectItem = item;
    return data;
}

void UIEffectManager::update() {
    const float now = static_cast<float>(engine::Time::time());
    for (auto& [loadStr, showing] : usingEffectDic) {
        // Walking from the back means an erase shifts just the entries already visited. The local
        // shared_ptr keeps the record alive once it has left the list.
        for (size_t i = showing.size(); i-- > 0;) {
            std::shared_ptr<EffectDataForManager> data = showing[i];
            if (data->closeTime > now) continue;
            showing.erase(showing.begin() + static_cast<std::ptrdiff_t>(i));
            data->Hide();
            // A record whose object is gone is dropped here instead of being kept for reuse.
            if (!data->gameObject) continue;
            if (data->effectItem && data->effectItem->isDestroyOnFinish)
                engine::destroy(data->gameObject.get());
            else
                unusedEffectDic[loadStr].push_back(data);
        }
    }
}
