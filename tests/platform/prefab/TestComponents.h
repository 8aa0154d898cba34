/*
 * Supplies components whose fields cover the kinds of value a template can bind: plain values, a
 * property behind a setter, references to objects and components, a list of them, and assets. In
 * the types with fields, describeFields names what a template may set and visitRefs hands over the
 * object references. Their awake callbacks add lines to the shared events() log, from which tests
 * read who woke and in which order.
 */
#pragma once
// Small component types with field tables for the template tests.
#include <string>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/prefab/ComponentFields.h"

namespace prefabtest {

// Lines written by the components' life-cycle callbacks.
inline std::vector<std::string>& events() {
    // A local static of an inline function is one object for the whole program, so components and
    // tests in different source files see the same log.
    static std::vector<std::string> e;
    return e;
}

class TestLabel : public engine::Component {
public:
    int fontSize = 14;
    engine::Color color{1, 1, 1, 1};
    engine::AssetReference font;
    engine::Ref<engine::GameObject> target;
    // Counts calls of setText, so a test can tell a value bound through the setter from one
    // written straight into the field.
    int textSets = 0;

    const std::string& text() const { return text_; }
    void setText(std::string t) {
        text_ = std::move(t);
        ++textSets;
    }

    static void describeFields(engine::RecordType<TestLabel>& t) {
        t.field("fontSize", &TestLabel::fontSize);
        t.field("color", &TestLabel::color);
        t.field("font", &TestLabel::font);
        t.field("target", &TestLabel::target);
        engine::bindProperty(t, "text", &TestLabel::text, &TestLabel::setText);
    }
    // Only target points at an object; font is an asset reference and is not passed on.
    void visitRefs(engine::RefVisitor& v) override { v(target); }
    void awake() override { events().push_back("awake TestLabel " + gameObject()->name() + " " + text_); }

private:
    std::string text_;
};

class TestPanel : public engine::Component {
public:
    std::string id;
    engine::Ref<TestLabel> title;
    std::vector<engine::Ref<engine::GameObject>> items;
    engine::Ref<engine::RectTransform> area;
    engine::Ref<engine::Component> any;
    // Where `title` pointed when awake ran.
    bool titleInsideAtAwake = false;

    static void describeFields(engine::RecordType<TestPanel>& t) {
        // The one field here declared with required instead of field.
        t.required("id", &TestPanel::id);
        t.field("title", &TestPanel::title);
        t.field("items", &TestPanel::items);
        t.field("area", &TestPanel::area);
        t.field("any", &TestPanel::any);
    }
    void visitRefs(engine::RefVisitor& v) override {
        v(title);
        v(items);
        v(area);
        v(any);
    }
    void awake() override {
        // An unset title gives false before it is followed. Otherwise it must sit on this object
        // or somewhere below it.
        titleInsideAtAwake = title && (title->gameObject() == gameObject() || title->gameObject()->isChildOf(gameObject()));
        events().push_back("awake TestPanel " + id);
    }
};

// Watches an object of its scene; logs what it sees when it wakes.
class TestProbe : public engine::Component {
public:
    engine::Ref<engine::GameObject> watched;
    engine::LoadedAsset<engine::TextAsset> note;
    static void describeFields(engine::RecordType<TestProbe>& t) {
        t.field("watched", &TestProbe::watched);
        t.field("note", &TestProbe::note);
    }
    void visitRefs(engine::RefVisitor& v) override { v(watched); }
    void awake() override {
        // An unset reference is logged as "nothing" instead of being followed.
        events().push_back("awake TestProbe " + gameObject()->name() + " watching " +
                           (watched ? watched->name() : std::string("nothing")));
    }
};

// A component type without a field table.
class TestMarker : public engine::Component {};

inline void registerTestComponents() {
    // The fixture calls this for each test, but the types are registered once per process.
    static bool done = false;
    if (done) return;
    done = true;
    engine::registerComponentType<TestLabel>("PrefabTest", "TestLabel");
    engine::registerComponentType<TestPanel>("PrefabTest", "TestPanel");
    engine::registerComponentType<TestProbe>("PrefabTest", "TestProbe");
    engine::registerComponentType<TestMarker>("PrefabTest", "TestMarker");
}

}  // namespace prefabtest
