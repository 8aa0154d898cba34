/*
 * Runs the dress-up record: the player opens a category in the first list, drags an item from the
 * second onto that category's slot, and gets the confirm button once no category is left without a
 * choice. SetData clears what the last record left, measures the slots of the new layout and opens
 * the first list. A drop passes through EndDragAt to OnItemDrop, which places the picture and
 * returns to the categories. layer2DataArray ties choice, slot and placed picture together by
 * category index, and curLayer1Index must name the open category before the second list is
 * refreshed.
 */
#include "gameplay/screens/InGameDressPanel.h"

#include <algorithm>
#include <exception>

#include "core/UIElementBuilder.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/effects/UIShineEffect.h"
#include "gameplay/screens/GameplayHitArea.h"
#include "gameplay/screens/InGameCanvas.h"
#include "gameplay/screens/TipsClickHaloFeedback.h"
#include "gameplay/screens/UIDragItem.h"
#include "prompts/UIUtils.h"
#include "sceneflow/SceneManager.h"
#include "ui/AudioSourceManager.h"
#include "ui/AudioSourceManagerEasy.h"
#include "ui/UIEffectManager.h"
#include "ui/UIUtilsPlugin.h"

namespace {

SoundGlobalSetting* sounds() {
    SceneManager* manager = SceneManager::Instance.get();
    return manager ? manager->soundGlobalSetting.get() : nullptr;
}

// Null when there is no manager, setting or price. The pointer leads into the manager's setting,
// so it is fetched anew for each use.
const CostData* hintPrice() {
    SceneManager* manager = SceneManager::Instance.get();
    return manager && manager->globalSetting ? manager->globalSetting->tipsCostData.get() : nullptr;
}

void setShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->setActive(shown);
}
void setShown(engine::Component* component, bool shown) {
    if (component) component->gameObject()->setActive(shown);
}

// The image of an entry's first child's first child (the icon of a list entry).
engine::Image* entryIcon(engine::GameObject* entry) {
    // Each step is checked, so an entry without an icon gives null. While an icon is being dragged
    // it hangs under another parent and cannot be found through its entry.
    engine::GameObject* first = entry ? entry->child(0) : nullptr;
    engine::GameObject* icon = first ? first->child(0) : nullptr;
    return icon ? icon->getComponent<engine::Image>() : nullptr;
}

engine::Vector2 worldSize(engine::RectTransform& rect) {
    return UIUtilsPlugin::GetUISizeToWorldSize(rect, rect.sizeDelta());
}

// Overlap of two rectangles; edges that only touch do not overlap.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    // With a from 0 to 10 and b from 10 to 20 on x, the second test is 10 > 10 and fails, so there
    // is no overlap.
    return a.xMin() < b.xMax() && a.xMax() > b.xMin() && a.yMin() < b.yMax() && a.yMax() > b.yMin();
}

}  // namespace

// --- lists ------------------------------------------------------------------

void InGameDressPanel::Layer1ScrollView::Init(InGameDressPanel* owner, engine::ScrollRect* scroll,
                                              std::function<void(int32_t)> click) {
    panel = owner;
    scrollRect = scroll;
    onItemClick = std::move(click);
    scrollRectInit = scroll ? scroll->gameObject()->getComponent<ScrollRectInit>() : nullptr;
    // The callback keeps the address of this list object, so the list must stay where it is for as
    // long as the scroll view can call it.
    if (ScrollRectInit* init = scrollRectInit.get())
        init->itemInit = [this](engine::GameObject* copy, const std::any&, int index) { ItemInit(copy, index); };
}

void InGameDressPanel::Layer1ScrollView::Refresh(const std::vector<DressData>& categories) {
    ScrollRectInit* init = scrollRectInit.get();
    if (!init) return;
    // Only the number of entries matters: the values are empty, and ItemInit looks its category up
    // by index.
    init->dataArray.assign(categories.size(), std::any());
    init->Refresh();
}

void InGameDressPanel::Layer1ScrollView::ItemInit(engine::GameObject* copy, int32_t index) {
    if (!panel->dressGamePlayData || !copy || copy->childCount() == 0) return;
    const auto i = static_cast<size_t>(index);
    DressData& category = panel->dressGamePlayData->dressDataArray.at(i);
    if (engine::Image* icon = entryIcon(copy)) icon->setSprite(panel->LoadSprite(category.typeSprite));
    engine::GameObject* buttonObj = copy->child(0);
    if (auto* button = buttonObj->getComponent<engine::Button>()) {
        // An entry can be set up again by a later Refresh; without this a tap would call
        // onItemClick once for each setup.
        button->onClick().removeAllListeners();
        button->onClick().addListener([this, index] {
            AudioSourceManagerEasy::PlayUISound_BtnClick();
            if (onItemClick) onItemClick(index);
        });
    }
    // Dressed categories look grey but stay tappable.
    const bool empty = i >= panel->layer2DataArray.size() || panel->layer2DataArray[i].selectIndex == -1;
    UIUtilsPlugin::SetUIDisableStyle(*buttonObj->transform(), empty);
}

void InGameDressPanel::Layer2scrollView::Init(InGameDressPanel* owner, engine::ScrollRect* scroll, EndDrag endDrag) {
    panel = owner;
    scrollRect = scroll;
    onEngDrag = std::move(endDrag);
    scrollRectInit = scroll ? scroll->gameObject()->getComponent<ScrollRectInit>() : nullptr;
    if (ScrollRectInit* init = scrollRectInit.get())
        init->itemInit = [this](engine::GameObject* copy, const std::any&, int index) { ItemInit(copy, index); };
}

void InGameDressPanel::Layer2scrollView::Refresh(const DressData& category) {
    ScrollRectInit* init = scrollRectInit.get();
    if (!init) return;
    // Sized before the scroll view refreshes, because ItemInit writes homes[j] and gives up on an
    // index past the end.
    homes.assign(category.itemDataArray.size(), IconHome{});
    init->dataArray.assign(category.itemDataArray.size(), std::any());
    init->Refresh();
}

void InGameDressPanel::Layer2scrollView::ItemInit(engine::GameObject* copy, int32_t index) {
    if (!panel->dressGamePlayData || !copy || copy->childCount() == 0) return;
    // The open category is read from the panel and not passed in, so curLayer1Index has to be set
    // before Refresh.
    const auto c = static_cast<size_t>(panel->curLayer1Index);
    const auto j = static_cast<size_t>(index);
    DressData& category = panel->dressGamePlayData->dressDataArray.at(c);
    engine::Image* icon = entryIcon(copy);
    if (!icon || j >= homes.size()) return;
    icon->setSprite(panel->LoadSprite(category.itemDataArray.at(j).itemSprite));
    icon->setPreserveAspect(true);
    if (scrollRect && scrollRect->content()) GameplayHitArea::Apply(icon, scrollRect->content());
    engine::RectTransform* rect = icon->rectTransform();
    UIDragItem* drag = icon->gameObject()->getComponent<UIDragItem>();
    // The drag component is added once and reused at later refreshes, which is why its old
    // listeners are cleared before new ones go on.
    if (!drag) drag = icon->gameObject()->addComponent<UIDragItem>();
    drag->onBeginDrag.removeAllListeners();
    drag->onEndDrag.removeAllListeners();
    drag->onBeginDrag.addListener([this, index](engine::RectTransform& r, engine::Vector2) { BeginDrag(index, r); });
    drag->onEndDrag.addListener(
        [this, index](engine::RectTransform& r, engine::Vector2 released) { EndDragAt(index, r, released); });
    // Where EndDragAt puts the icon back. These are the icon's present values, so it must be at
    // rest in its entry when this runs. BeginDrag fills in the preview size.
    homes[j] = IconHome{rect->parent(), rect->sizeDelta(), rect->localScale(), {0, 0}};
    const bool placed = c < panel->layer2DataArray.size() && panel->layer2DataArray[c].selectIndex == index;
    drag->setEnabled(!placed);
    UIUtilsPlugin::SetUIDisableStyle(*copy->child(0)->transform(), !placed);
}

void InGameDressPanel::Layer2scrollView::BeginDrag(int32_t index, engine::RectTransform& icon) {
    const auto j = static_cast<size_t>(index);
    if (j >= homes.size()) return;
    if (engine::GameObject* layer = panel->clickImageObj.get()) {
        layer->setActive(true);
        icon.setParent(layer->transform(), true);
    }
    // Native size and the slot's scale are also what OnItemDrop gives the placed picture, so the
    // dragged icon already has its final size. Without a slot the scale is 1.
    if (auto* image = icon.gameObject()->getComponent<engine::Image>()) image->setNativeSize();
    const auto c = static_cast<size_t>(panel->curLayer1Index);
    engine::RectTransform* slot = c < panel->layer2DataArray.size() ? panel->layer2DataArray[c].configRect.get() : nullptr;
    icon.setLocalScale(slot ? slot->localScale() : engine::Vector3{1, 1, 1});
    // Measured with that size and scale applied, because EndDragAt undoes both before it reports
    // the drop, and the overlap test needs the size the player saw.
    homes[j].previewSize = worldSize(icon);
}

void InGameDressPanel::Layer2scrollView::EndDragAt(int32_t index, engine::RectTransform& icon,
                                                   engine::Vector2 released) {
    const auto j = static_cast<size_t>(index);
    if (j >= homes.size()) return;
    // A copy, since the drop callback can refresh the list and that replaces homes.
    const IconHome home = homes[j];
    // The icon goes home before the callback runs. OnItemDrop refreshes the list, and ItemInit
    // would otherwise miss the icon or record its dragged size as the home size.
    if (engine::Transform* parent = home.parent.get()) icon.setParent(parent, false);
    icon.setSizeDelta(home.size);
    icon.setLocalScale(home.scale);
    setShown(panel->clickImageObj, false);
    if (onEngDrag) onEngDrag(index, released, icon, home.previewSize);
}

// --- panel ------------------------------------------------------------------

InGameDressPanel::InGameDressPanel()
    : createTexData(this, [this] { return CurrentOutfit(); }) {}

// The helper is built anew and not copied, because its callback captures this; a copied callback
// would go on describing the other panel's outfit. The panel's remaining fields start from their
// defaults.
InGameDressPanel::InGameDressPanel(const InGameDressPanel& other)
    : engine::Component(other), IUIPanel(other), createTexData(this, [this] { return CurrentOutfit(); }) {}

void InGameDressPanel::awake() { ReadElements(); }

void InGameDressPanel::ReadElements() {
    // awake, SetParent and SetData all come through here, and whichever is first does the work.
    // The flag is set before the lookup, so a missing list is logged once; a list that was found
    // is destroyed below, so a second read would have nothing to find.
    if (elementsRead_) return;
    elementsRead_ = true;
    auto* elements = gameObject()->getComponent<UIElementBuilder>();
    if (!elements) {
        engine::Log::error("InGameDressPanel: no element list on " + gameObject()->name());
        return;
    }
    layer1Obj = elements->Get(0);
    layer2Obj = elements->Get(1);
    sureBtn = elements->GetComponentAt<engine::Button>(2);
    backBtn = elements->GetComponentAt<engine::Button>(3);
    layer1ScrollRect = elements->GetComponentAt<engine::ScrollRect>(4);
    layer2ScrollRect = elements->GetComponentAt<engine::ScrollRect>(5);
    dressObj = elements->Get(6);
    clickImageObj = elements->Get(7);
    if (engine::GameObject* center = elements->Get(8)) centerRect = center->rectTransform();
    if (engine::Text* text = elements->GetComponentAt<engine::Text>(9)) contentText = text;
    speakItemObj = elements->Get(10);
    speakItemLongObj = elements->Get(11);
    speakChildObj = elements->Get(12);
    tipsBtn = elements->GetComponentAt<engine::Button>(13);
    tipsNumText = elements->GetComponentAt<engine::Text>(14);
    wrongBtn = elements->GetComponentAt<engine::Button>(15);
    dressTopObj = elements->Get(16);
    engine::destroyImmediate(elements);

    PlaceButtonContainer();
    layer1ScrollView.Init(this, layer1ScrollRect.get(), [this](int32_t i) { OpenCategory(i); });
    layer2ScrollView.Init(this, layer2ScrollRect.get(),
                          [this](int32_t j, engine::Vector2 q, engine::RectTransform& icon, engine::Vector2 s) {
                              OnItemDrop(j, q, icon, s);
                          });
    if (backBtn) backBtn->onClick().addListener([this] { OnBackBtnClick(); });
    if (sureBtn) sureBtn->onClick().addListener([this] { OnSureBtnClick(); });
    if (const CostData* price = hintPrice(); price && tipsNumText)
        tipsNumText->setText("-" + std::to_string(price->costNum));
    speakSubPanel.Init(this);
}

void InGameDressPanel::PlaceButtonContainer() {
    engine::Transform* holder = sureBtn ? sureBtn->transform()->parent() : nullptr;
    auto* container = holder ? dynamic_cast<engine::RectTransform*>(holder->parent()) : nullptr;
    if (!container) return;
    const engine::Vector2 screen = engine::UIScreen::size();
    container->setAnchoredPosition({0, ButtonContainerY(screen.x, screen.y)});
}

float InGameDressPanel::ButtonContainerY(float width, float height) {
    // Scales the height to a width of 1080 and takes half of what exceeds 1920, less 60 at the
    // end. A 720 by 1600 screen scales to 2400, which is 480 over; half is 240 and the result 180.
    // At a scaled height of 1920 or less the result is -60. The inner max keeps a zero width from
    // dividing by zero.
    const float extra = (height * 1080.0f / std::max(width, 1.0f) - 1920.0f) * 0.5f;
    return std::max(0.0f, extra) - 60.0f;
}

void InGameDressPanel::onEnable() {
    if (!tipsBtn) return;
    TipsClickHaloFeedback::Ensure(tipsBtn.get());
    tipsBtn->onClick().removeAllListeners();
    tipsBtn->onClick().addListener([this] { OnTipsBtnClick(); });
}

void InGameDressPanel::onDestroy() {
    speakSubPanel.End();
    speakSubPanel.event.OnDestroy();
    if (FrameTimerManager* timers = saveTimerOwner_.get()) timers->RemoveTimer(saveTimer_);
}

void InGameDressPanel::SetParent(engine::Component* parent) {
    inGameCanvas = dynamic_cast<InGameCanvas*>(parent);
    ReadElements();
    // The instruction line is the canvas's unless the template has one of its own.
    if (!contentText && inGameCanvas) contentText = inGameCanvas->contentText.get();
}

void InGameDressPanel::SetShown(bool shown) {
    gameObject()->setActive(shown);
    setShown(dressObj, shown);
    setShown(dressTopObj, shown);
}

void InGameDressPanel::SetData(std::shared_ptr<BaseGamePlayData> data) {
    ReadElements();
    setShown(speakChildObj, false);
    auto dress = std::dynamic_pointer_cast<DressGamePlayData>(data);
    // Whatever belonged to the previous record goes first.
    ++saveRequest_;
    speakSubPanel.End();
    createTexData.Destroy();
    DropSlotLayout();
    // Finds the pictures through layer2DataArray, so it has to come before the clear; afterwards
    // nothing would lead to them.
    DropPlacedPictures();
    layer2DataArray.clear();
    dressGamePlayData = dress;
    if (!dress) {
        setShown(dressTopObj, false);
        SetShown(false);
        // The sprite cache goes together with the loads it was filled from. Between two dress
        // records in a row neither is cleared, so a picture they share is not loaded twice.
        assetLoadItem.CleanAll();
        sprites_.clear();
        setShown(clickImageObj, false);
        return;
    }
    SetShown(true);
    curLayer1Index = 0;
    curLayer = 1;
    // When this line is the canvas's, it already holds the record's instruction, since SetNextData
    // updates the view before the panels. It is kept so that ShowLayer1 can restore it after a
    // category's tip.
    baesContentTextStr = contentText ? contentText->text() : std::string();
    layer2DataArray.assign(dress->dressDataArray.size(), Layer2Data{});
    BuildSlotLayout();
    speakSubPanel.event.OnEnable();
    ShowLayer1();
}

std::shared_ptr<engine::Sprite> InGameDressPanel::LoadSprite(const engine::AssetReference& reference) {
    const std::string key = reference.address + "[" + reference.subAsset + "]";
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
    std::shared_ptr<engine::Sprite> sprite;
    if (!reference.empty()) sprite = assetLoadItem.LoadAsset<engine::Sprite>(reference);
    if (!sprite) engine::Log::error("InGameDressPanel: no picture at " + key);
    // A failed load is cached as null too, so it is logged once and not tried again until the
    // cache is cleared.
    sprites_[key] = sprite;
    return sprite;
}

void InGameDressPanel::BuildSlotLayout() {
    if (!dressGamePlayData || !dressObj) return;
    std::shared_ptr<engine::PrefabAsset> layout;
    if (!dressGamePlayData->positionAsset.empty())
        layout = assetLoadItem.LoadAsset<engine::PrefabAsset>(dressGamePlayData->positionAsset);
    if (!layout) {
        engine::Log::error("InGameDressPanel: no slot layout at " + dressGamePlayData->positionAsset.address);
        return;
    }
    positionObj = layout->instantiate(dressObj.get());
    // The layout stays inactive here; its slots serve as markers for the position, scale and
    // rotation of the placed pictures.
    positionObj->setActive(false);
    for (size_t i = 0; i < layer2DataArray.size(); ++i) {
        // Slot i belongs to category i by child order. A category without a slot keeps an empty
        // configRect, and OnItemDrop then turns down each drop on it.
        engine::GameObject* slotObj = positionObj->child(i);
        if (!slotObj) {
            engine::Log::error("InGameDressPanel: the slot layout has no slot " + std::to_string(i));
            continue;
        }
        engine::RectTransform* slot = slotObj->rectTransform();
        Layer2Data& layer = layer2DataArray[i];
        layer.configRect = slot;
        const engine::Vector2 p = UIUtilsPlugin::GetRectTransformScreenPosition(*slot);
        const engine::Vector2 s = worldSize(*slot);
        // The slot's position is taken as its centre: at (100, 200) with a size of 40 by 60 the
        // corner is (80, 170). It is computed once per record, so a slot moved later is still
        // tested at its old place.
        layer.worldRect = {p.x - s.x * 0.5f, p.y - s.y * 0.5f, s.x, s.y};
    }
}

void InGameDressPanel::DropSlotLayout() {
    if (engine::GameObject* o = positionObj.get()) engine::destroyImmediate(o);
    positionObj = nullptr;
}

void InGameDressPanel::DropPlacedPictures() {
    for (Layer2Data& layer : layer2DataArray)
        if (engine::Image* image = layer.createItemImage.get()) engine::destroyImmediate(image->gameObject());
}

bool InGameDressPanel::IsDressed() const {
    // all_of is true for an empty list, so without this a record with no categories would count as
    // dressed and show the confirm button.
    if (layer2DataArray.empty()) return false;
    return std::all_of(layer2DataArray.begin(), layer2DataArray.end(),
                       [](const Layer2Data& l) { return l.selectIndex != -1; });
}

void InGameDressPanel::ShowLayer1() {
    curLayer = 1;
    if (dressGamePlayData) layer1ScrollView.Refresh(dressGamePlayData->dressDataArray);
    setShown(layer1Obj, true);
    setShown(layer2Obj, false);
    if (contentText) contentText->setText(baesContentTextStr);
    setShown(sureBtn.get(), IsDressed());
    setShown(tipsBtn.get(), false);
}

void InGameDressPanel::ShowLayer2() {
    if (!dressGamePlayData) return;
    const auto c = static_cast<size_t>(curLayer1Index);
    if (c >= dressGamePlayData->dressDataArray.size()) return;
    curLayer = 2;
    setShown(layer1Obj, false);
    setShown(layer2Obj, true);
    DressData& category = dressGamePlayData->dressDataArray[c];
    layer2ScrollView.Refresh(category);
    if (contentText) contentText->setText(category.tipsText);
    // A hint is offered only while the category has no choice; after that OnTipsBtnClick would
    // return without one.
    setShown(tipsBtn.get(), layer2DataArray[c].selectIndex == -1);
}

void InGameDressPanel::OpenCategory(int32_t index) {
    curLayer1Index = index;
    curLayer = 2;
    ShowLayer2();
}

void InGameDressPanel::OnBackBtnClick() {
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    ShowLayer1();
}

void InGameDressPanel::OnItemDrop(int32_t j, engine::Vector2 q, engine::RectTransform& icon, engine::Vector2 s) {
    if (!dressGamePlayData) return;
    const auto c = static_cast<size_t>(curLayer1Index);
    if (c >= layer2DataArray.size()) return;
    if (s.x <= 0 || s.y <= 0) s = worldSize(icon);
    Layer2Data& layer = layer2DataArray[c];
    // The drop point is the centre, as with the slots. Released at x 100 with a width of 40, the
    // icon spans 80 to 120: on that axis it meets a slot that begins at 110 and misses one that
    // begins at 120.
    const engine::Rect drop{q.x - s.x * 0.5f, q.y - s.y * 0.5f, s.x, s.y};
    if (!layer.configRect || !overlaps(drop, layer.worldRect)) {
        if (SoundGlobalSetting* sound = sounds()) AudioSourceManager::PlayUISound(&sound->wrongSound, 1);
        return;
    }
    auto* iconImage = icon.gameObject()->getComponent<engine::Image>();
    // Taken before the list is refreshed, which sets the icons up again.
    std::shared_ptr<engine::Sprite> sprite = iconImage ? iconImage->sprite() : nullptr;
    if (!layer.createItemImage || layer.createItemImage->sprite() != sprite) createTexData.Invalidate();
    // Stored before the refresh, so that ItemInit sees the new choice and turns off this item's
    // drag.
    layer.selectIndex = j;
    layer2ScrollView.Refresh(dressGamePlayData->dressDataArray[c]);

    const bool first = !layer.createItemImage;
    if (first && centerRect) {
        engine::GameObject* placed = engine::GameObject::createUI(std::to_string(c));
        placed->setParent(centerRect->gameObject(), true);
        layer.createItemImage = placed->addComponent<engine::Image>();
        layer.createItemImage->setRaycastTarget(false);
        auto* shine = placed->addComponent<engine::UIShineEffect>();
        shine->setEffectFactor(0);
        shine->setWidth(ShineBandWidth);
        shine->setEnabled(false);
        // Drawn in category order, as the kept picture is composed.
        for (Layer2Data& other : layer2DataArray)
            if (engine::Image* picture = other.createItemImage.get()) picture->gameObject()->setAsLastSibling();
    }
    engine::Image* image = layer.createItemImage.get();
    if (!image) return;
    image->setSprite(sprite);
    image->setNativeSize();
    engine::RectTransform* rect = image->rectTransform();
    // The slot's own anchored values are copied without conversion, so the layout has to share
    // centerRect's frame for the picture to land on its slot.
    rect->setAnchoredPosition(layer.configRect->anchoredPosition());
    rect->setLocalScale(layer.configRect->localScale());
    rect->setLocalRotation(layer.configRect->localRotation());
    if (first) {
        engine::Color color = image->color();
        color.a = 0;
        image->setColor(color);
        // A reference, because the next SetData can destroy the picture before the fade ends; the
        // callback then finds nothing and stops.
        engine::Ref<engine::GameObject> placedObj = image->gameObject();
        engine::UITweens::fade(*image, 1, ShowFadeSeconds).onComplete([placedObj] {
            engine::GameObject* o = placedObj.get();
            auto* shine = o ? o->getComponent<engine::UIShineEffect>() : nullptr;
            if (!shine) return;
            shine->setEnabled(true);
            shine->play(1.0f);
        });
        if (auto effect = UIEffectManager::ShowEffect(DressShowEffectPath, rect->position()); effect && effect->gameObject) {
            if (engine::GameObject* child = effect->gameObject->child(0))
                if (auto* copy = child->getComponent<engine::Image>()) {
                    copy->setSprite(sprite);
                    copy->rectTransform()->setSizeDelta(rect->sizeDelta());
                    copy->rectTransform()->setLocalScale(rect->localScale());
                }
        }
    }
    setShown(tipsBtn.get(), false);
    if (SoundGlobalSetting* sound = sounds()) AudioSourceManager::PlayUISound(&sound->rightSound, 1);
    curLayer = 1;
    // Back to the categories: the refresh there updates this entry's look, and the confirm button
    // appears if this was the last one without a choice.
    ShowLayer1();
}

void InGameDressPanel::OnTipsBtnClick() {
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    if (!tipsBtn) return;
    engine::GameObject* target = nullptr;
    std::string hint;
    // While speakSubPanel has a layout, its first active child is the target and the hint text
    // stays empty. A layout with no active child ends the tap without a hint.
    if (engine::GameObject* layout = speakSubPanel.positionObj.get()) {
        for (engine::GameObject* child : layout->children())
            if (child->activeSelf()) {
                target = child;
                break;
            }
    } else if (curLayer == 2 && dressGamePlayData) {
        const auto c = static_cast<size_t>(curLayer1Index);
        if (c >= layer2DataArray.size() || layer2DataArray[c].selectIndex != -1 || !layer2DataArray[c].configRect)
            return;
        target = layer2DataArray[c].configRect->gameObject();
        hint = dressGamePlayData->dressDataArray[c].tipsText;
    }
    if (!target) return;
    const CostData* price = hintPrice();
    if (!price) {
        engine::Log::error("InGameDressPanel: no hint price configured");
        return;
    }
    // The positions at the tap are a fallback for the callback, which prefers the objects'
    // positions at the time it runs and may find them destroyed.
    const engine::Vector3 from = tipsBtn->transform()->position();
    const engine::Vector3 to = target->transform()->position();
    engine::Ref<engine::GameObject> fromObj = tipsBtn->gameObject(), toObj = target;
    engine::Ref<InGameDressPanel> self = this;
    UIUtils::TryShowTipsOnce(*price, [self, hint, fromObj, toObj, from, to] {
        if (InGameDressPanel* panel = self.get(); panel && !hint.empty() && panel->contentText)
            panel->contentText->setText(hint);
        UIUtils::ShowTipsEffect(fromObj ? fromObj->transform()->position() : from,
                                toObj ? toObj->transform()->position() : to);
    });
}

CreateTexHelper::Outfit InGameDressPanel::CurrentOutfit() const {
    CreateTexHelper::Outfit outfit;
    if (InGameCanvas* canvas = inGameCanvas.get()) outfit.chapter = canvas->chapterRawImage.get();
    if (dressGamePlayData) outfit.albumIndex = dressGamePlayData->albumIndex;
    // One entry per category, in category order and with a null image where nothing is placed, so
    // the indices keep matching.
    for (const Layer2Data& layer : layer2DataArray)
        outfit.layers.push_back({layer.createItemImage.get(), layer.configRect.get()});
    return outfit;
}
