#pragma once
// The real game booted headless with the in-game scene playing the shipped
// Level_02 dress record, and helpers to open categories and drag items
// onto the character with pointer events.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "album/data/AllAlbumDataHelper.h"
#include "core/UtilsPlugin.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/InputEvent.h"
#include "gameplay/DressGamePlayData.h"
#include "gameplay/panels/PanelFixture.h"
#include "gameplay/screens/InGameDressPanel.h"
#include "gameplay/screens/UIDragItem.h"

namespace dresstest {

namespace fs = std::filesystem;

class DressPanelTest : public paneltest::PanelTest {
protected:
    static constexpr size_t Level02 = 1;
    static constexpr size_t DressRecord = 1;

    void SetUp() override {
        paneltest::PanelTest::SetUp();
        if (HasFatalFailure()) return;
        record_ = shipped<DressGamePlayData>(Level02, DressRecord);
        ASSERT_TRUE(record_);
        play({record_});
        if (HasFatalFailure()) return;
        run(0.5);  // the chapter picture's wipe
        engine::GameObject* o = engine::GameObject::findInScenes(paneltest::PanelPath + "InGameDressPanel", true);
        panel_ = o ? o->getComponent<InGameDressPanel>() : nullptr;
        ASSERT_NE(panel_, nullptr);
        ASSERT_TRUE(panel_->gameObject()->activeInHierarchy());
    }
    void TearDown() override {
        AllAlbumDataHelper::Release();
        paneltest::PanelTest::TearDown();
    }

    size_t categories() const { return record_->dressDataArray.size(); }
    engine::GameObject* categoryButton(size_t c) const {
        engine::GameObject* entry = panel_->layer1ScrollView.scrollRectInit->GetItemObj(c);
        return entry ? entry->child(0) : nullptr;
    }
    engine::RectTransform* itemIcon(size_t j) const {
        engine::GameObject* entry = panel_->layer2ScrollView.scrollRectInit->GetItemObj(j);
        return entry ? entry->child(0)->child(0)->rectTransform() : nullptr;
    }
    void openCategory(size_t c) {
        tap(categoryButton(c));
        frame();
    }

    // Pointer input in screen pixels (the canvas is 1080 x 1920 on a screen of that size).
    void post(engine::InputEvent e) {
        engine::EventSystem::current()->post(e);
        frame();
    }
    static engine::Vector2 at(engine::Vector3 p) { return {p.x, p.y}; }
    // Presses on item j's icon, moves to `to` in steps, and lets go there.
    void dragItemTo(size_t j, engine::Vector2 to, bool release = true) {
        engine::RectTransform* icon = itemIcon(j);
        ASSERT_NE(icon, nullptr);
        const engine::Vector2 from = at(icon->position());
        post(engine::InputEvent::down(0, from));
        for (int s = 1; s <= 6; ++s) post(engine::InputEvent::move(0, from + (to - from) * (static_cast<float>(s) / 6)));
        if (release) post(engine::InputEvent::up(0, to));
    }
    engine::Vector2 slotCentre(size_t c) const {
        const engine::Rect r = panel_->layer2DataArray.at(c).worldRect;
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // Opens category c and drags item j onto its slot.
    void dress(size_t c, size_t j) {
        openCategory(c);
        dragItemTo(j, slotCentre(c));
        run(0.4);
    }
    void dressAll(size_t item = 0) {
        for (size_t c = 0; c < categories(); ++c) dress(c, item);
    }

    std::string dataFile(const std::string& relative) const {
        return (dir_.path() / "data" / relative).string();
    }
    static std::string md5Of(const std::string& file) { return UtilsPlugin::GetMD5Hash(file); }

    std::shared_ptr<DressGamePlayData> record_;
    InGameDressPanel* panel_ = nullptr;
};

}  // namespace dresstest
