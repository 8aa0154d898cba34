/*
 * Defines the records that the binding tests read and write, each with a describeFields function
 * that lists its fields for the binding. Derived records pull in their parent's fields through
 * base. Panels are held by pointer, so a document's "kind" can choose the concrete type.
 */
#pragma once
// Small record types shaped like real content: a catalogue of levels whose
// panels are polymorphic.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/binding/Binding.h"

namespace bindtest {

// The gap before 7 keeps value and position apart: Secret is third in the list, but its number is
// 7.
enum class Mode { Easy = 0, Hard = 1, Secret = 7 };
// Has no EnumBinding, so it is read and written as a bare number.
enum class Plain { Zero, One };

struct Panel {
    virtual ~Panel() = default;
    std::string title;
    std::string picture;
    // Makes Panel abstract, so a panel read through a Panel pointer must name its kind.
    virtual void abstractMarker() const = 0;
    static void describeFields(engine::RecordType<Panel>& t) {
        t.setName("Panel");
        t.required("title", &Panel::title);
        t.field("picture", &Panel::picture);
    }
};

// Concrete, so a pointer to it can be filled from an object without "kind".
struct QuestionPanel : Panel {
    std::vector<std::string> questions;
    void abstractMarker() const override {}
    static void describeFields(engine::RecordType<QuestionPanel>& t) {
        t.base<Panel>();
        t.field("questions", &QuestionPanel::questions);
    }
};

// Inherits the override of abstractMarker, which is enough to make it concrete.
struct SpecialQuestionPanel : QuestionPanel {
    int bonus = 0;
    static void describeFields(engine::RecordType<SpecialQuestionPanel>& t) {
        t.base<QuestionPanel>();
        t.field("bonus", &SpecialQuestionPanel::bonus);
    }
};

struct Line {
    std::string speaker;
    std::vector<std::string> texts;
    static void describeFields(engine::RecordType<Line>& t) {
        t.required("speaker", &Line::speaker);
        t.field("texts", &Line::texts);
    }
};

struct StoryPanel : Panel {
    std::vector<Line> lines;
    void abstractMarker() const override {}
    static void describeFields(engine::RecordType<StoryPanel>& t) {
        t.base<Panel>();
        t.field("lines", &StoryPanel::lines);
    }
};

struct Level {
    std::string name;
    engine::Color tint;
    engine::Vector2 offset;
    engine::Vector2Int cells;
    engine::Vector3 position;
    engine::Vector4 border;
    Mode mode = Mode::Easy;
    Plain plain = Plain::Zero;
    int32_t count = 11;  // member default
    int32_t cost = 0;    // explicit default in the table
    int64_t big = 0;
    uint8_t small = 0;
    float ratio = 0;
    double precise = 0;
    bool locked = false;
    // Stays empty when the document has no such field, which differs from holding 0.
    std::optional<int32_t> limit;
    std::vector<std::shared_ptr<Panel>> panels;
    std::shared_ptr<QuestionPanel> extra;
    engine::Json meta;

    // Defined at the end of the header, because the Mode field needs the EnumBinding
    // specialisation to be declared before it is used.
    static void describeFields(engine::RecordType<Level>& t);
};

struct Catalogue {
    std::vector<Level> levels;
    static void describeFields(engine::RecordType<Catalogue>& t) { t.field("levels", &Catalogue::levels); }
};

// Registers the kinds once (children before parents on purpose).
void registerTestKinds();

}  // namespace bindtest

template <>
struct engine::EnumBinding<bindtest::Mode> {
    // Error messages list the names in this order.
    static constexpr engine::EnumEntry<bindtest::Mode> entries[] = {
        {"Easy", bindtest::Mode::Easy}, {"Hard", bindtest::Mode::Hard}, {"Secret", bindtest::Mode::Secret}};
};

// Inline, because several source files include this header and would otherwise each define the
// function.
inline void bindtest::Level::describeFields(engine::RecordType<Level>& t) {
    t.required("name", &Level::name);
    t.field("tint", &Level::tint);
    t.field("offset", &Level::offset);
    t.field("cells", &Level::cells);
    t.field("position", &Level::position);
    t.field("border", &Level::border);
    t.field("mode", &Level::mode);
    t.field("plain", &Level::plain);
    t.field("count", &Level::count);
    // The third argument replaces the member's 0 when "cost" is absent, giving 20.
    t.field("cost", &Level::cost, 20);
    t.field("big", &Level::big);
    t.field("small", &Level::small);
    t.field("ratio", &Level::ratio);
    t.field("precise", &Level::precise);
    t.field("locked", &Level::locked);
    t.field("limit", &Level::limit);
    t.field("panels", &Level::panels);
    t.field("extra", &Level::extra);
    t.field("meta", &Level::meta);
}
