/*
 * Reads JSON documents into the test records and checks both the bound values and the exact text
 * of binding errors. One full document covers the field kinds, and a parameterised table covers
 * failures, each with its file, field path and detail. The kinds live in a global registry shared
 * by the whole process, so both fixtures register them before every test. Later tests cover
 * unknown keys and repeated registration.
 */
#include <gtest/gtest.h>

#include <limits>

#include "TestRecords.h"

using namespace bindtest;
using engine::Json;

namespace {

// The first level fills nearly every field and mixes the accepted forms, such as an object for
// "offset" and an array for "cells". The second level leaves most fields out, so that defaults can
// be checked. The value of "big" is 2^53 + 1, which a double cannot hold, so the test fails if
// integers are read by way of floating point.
const char* kFullDocument = R"({
  "levels": [
    {
      "name": "first",
      "tint": "#FF800040",
      "offset": {"x": 1.5, "y": -2},
      "cells": [3, 4],
      "position": {"x": 1, "y": 2, "z": 3},
      "border": [1, 2, 3, 4],
      "mode": "Hard",
      "plain": 1,
      "count": 2147483647,
      "big": 9007199254740993,
      "small": 255,
      "ratio": 0.25,
      "precise": 0.1,
      "locked": true,
      "limit": 4,
      "meta": {"free": ["form", 1]},
      "panels": [
        {"kind": "QuestionPanel", "title": "q", "picture": "p.png", "questions": ["a", "b"]},
        {"kind": "StoryPanel", "title": "s", "lines": [{"speaker": "Ann", "texts": ["hi"]}]},
        {"kind": "SpecialQuestionPanel", "title": "sq", "bonus": 3}
      ],
      "extra": {"title": "plain question"}
    },
    {"name": "second", "mode": 7, "tint": {"r": 0.5, "g": 0.25, "b": 1}}
  ]
})";

class BindingRead : public ::testing::Test {
protected:
    // Runs before each test, but the registration itself happens only on the first call.
    void SetUp() override { registerTestKinds(); }
};

}  // namespace

TEST_F(BindingRead, EveryFieldKindBindsFromAFullDocument) {
    auto cat = engine::readRecord<Catalogue>(Json::parse(kFullDocument), "levels.json");
    // Stops the test on a wrong size, since the lines below index both levels.
    ASSERT_EQ(cat->levels.size(), 2u);
    const Level& a = cat->levels[0];
    EXPECT_EQ(a.name, "first");
    // The hex pairs FF, 80, 00 and 40 are red, green, blue and alpha: 255, 128, 0 and 64.
    EXPECT_EQ(a.tint, engine::Color::fromBytes(255, 128, 0, 64));
    EXPECT_EQ(a.offset, engine::Vector2(1.5f, -2));
    EXPECT_EQ(a.cells, (engine::Vector2Int{3, 4}));
    EXPECT_EQ(a.position, engine::Vector3(1, 2, 3));
    EXPECT_EQ(a.border, (engine::Vector4{1, 2, 3, 4}));
    EXPECT_EQ(a.mode, Mode::Hard);
    EXPECT_EQ(a.plain, Plain::One);
    EXPECT_EQ(a.count, 2147483647);
    EXPECT_EQ(a.big, 9007199254740993LL);
    EXPECT_EQ(a.small, 255);
    EXPECT_FLOAT_EQ(a.ratio, 0.25f);
    EXPECT_DOUBLE_EQ(a.precise, 0.1);
    EXPECT_TRUE(a.locked);
    EXPECT_EQ(a.limit, 4);
    EXPECT_EQ(a.meta["free"][1], 1);

    ASSERT_EQ(a.panels.size(), 3u);
    // The vector holds pointers to the abstract Panel, so a cast that succeeds shows that "kind"
    // chose the created type.
    auto q = std::dynamic_pointer_cast<QuestionPanel>(a.panels[0]);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->title, "q");
    EXPECT_EQ(q->picture, "p.png");
    EXPECT_EQ(q->questions, (std::vector<std::string>{"a", "b"}));
    auto s = std::dynamic_pointer_cast<StoryPanel>(a.panels[1]);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->lines.size(), 1u);
    EXPECT_EQ(s->lines[0].speaker, "Ann");
    auto sq = std::dynamic_pointer_cast<SpecialQuestionPanel>(a.panels[2]);
    ASSERT_TRUE(sq);
    EXPECT_EQ(sq->bonus, 3);
    EXPECT_EQ(sq->title, "sq");
    // A pointer to a concrete base without "kind" creates the base itself.
    ASSERT_TRUE(a.extra);
    // typeid compares the exact dynamic type, whereas a cast would also accept a
    // SpecialQuestionPanel.
    EXPECT_EQ(typeid(*a.extra), typeid(QuestionPanel));

    const Level& b = cat->levels[1];
    // An enum with named entries also accepts their numbers: 7 is the value of Secret, not its
    // position in the list.
    EXPECT_EQ(b.mode, Mode::Secret);
    // The object form has no "a" here, and the missing alpha becomes 1.
    EXPECT_EQ(b.tint, engine::Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(b.count, 11) << "absent field keeps the member default";
    // The member itself starts at 0, so 20 can only come from the field table, which wins over the
    // member initialiser.
    EXPECT_EQ(b.cost, 20) << "absent field takes the table's default";
    EXPECT_FALSE(b.limit.has_value());
    EXPECT_TRUE(b.panels.empty());
    EXPECT_FALSE(b.extra);
}

TEST_F(BindingRead, NumbersAtTheEdgesOfTheirTypes) {
    // The largest float as usually written, and the int64 extremes as JSON
    // integers and as an integral float.
    auto cat = engine::readRecord<Catalogue>(Json::parse(R"({"levels": [
        {"name": "a", "ratio": 3.4028235e38, "big": 9223372036854775807},
        {"name": "b", "ratio": -3.4028235e38, "big": -9223372036854775808},
        {"name": "c", "big": -9.223372036854775808e18}]})"),
                                             "c.json");
    EXPECT_EQ(cat->levels[0].ratio, std::numeric_limits<float>::max());
    EXPECT_EQ(cat->levels[1].ratio, -std::numeric_limits<float>::max());
    EXPECT_EQ(cat->levels[0].big, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(cat->levels[1].big, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(cat->levels[2].big, std::numeric_limits<int64_t>::min());
}

TEST_F(BindingRead, KindTestByTypeAndByName) {
    auto cat = engine::readRecord<Catalogue>(Json::parse(kFullDocument), "levels.json");
    const auto& panels = cat->levels[0].panels;
    // "is of my kind or derives from it"
    EXPECT_TRUE(std::dynamic_pointer_cast<QuestionPanel>(panels[2]));
    EXPECT_FALSE(std::dynamic_pointer_cast<QuestionPanel>(panels[1]));
    // The name test follows inheritance upwards only: a SpecialQuestionPanel counts as a
    // QuestionPanel and as a Panel, but a QuestionPanel is not a SpecialQuestionPanel.
    EXPECT_TRUE(engine::isKindOrDerived(*panels[2], "QuestionPanel"));
    EXPECT_TRUE(engine::isKindOrDerived(*panels[2], "Panel"));
    EXPECT_TRUE(engine::isKindOrDerived(*panels[0], "QuestionPanel"));
    EXPECT_FALSE(engine::isKindOrDerived(*panels[0], "SpecialQuestionPanel"));
    EXPECT_FALSE(engine::isKindOrDerived(*panels[1], "QuestionPanel"));
    // Registered child-first: the chain still resolves through the parent's type.
    EXPECT_EQ(engine::KindRegistry::global().chain("SpecialQuestionPanel"),
              (std::vector<std::string>{"SpecialQuestionPanel", "QuestionPanel", "Panel"}));
    EXPECT_EQ(engine::KindRegistry::global().kindName(typeid(*panels[1])), "StoryPanel");
}

// One failing document and the error it must produce. An empty fieldPath means that the error
// concerns the document as a whole. The name also becomes part of the test's name, so it must stay
// unique after its punctuation is replaced.
struct BadCase {
    const char* name;
    const char* document;
    const char* fieldPath;
    const char* detail;
};

class BindingErrors : public ::testing::TestWithParam<BadCase> {
protected:
    void SetUp() override { registerTestKinds(); }
};

TEST_P(BindingErrors, NameFileFieldAndExpectation) {
    const BadCase& c = GetParam();
    try {
        // Parsing stays inside the try block because the syntax error row already fails in
        // parseJson. Both calls get the same file name, so either source of error can meet the
        // same expectations.
        auto cat = engine::readRecord<Catalogue>(engine::parseJson(c.document, "Config/levels.json"),
                                                 "Config/levels.json");
        FAIL() << "no error for " << c.name;
    } catch (const engine::BindError& e) {
        EXPECT_EQ(e.file(), "Config/levels.json");
        EXPECT_EQ(e.fieldPath(), c.fieldPath);
        EXPECT_EQ(e.detail(), c.detail);
        // The message joins file, path and detail with ": ", and an empty path drops out together
        // with its separator. A full one reads "Config/levels.json: levels[2].locked: expected a
        // boolean, found a number 1".
        std::string expected = std::string("Config/levels.json: ") + (*c.fieldPath ? std::string(c.fieldPath) + ": " : "") + c.detail;
        EXPECT_EQ(std::string(e.what()), expected);
    }
}

// Puts the tested level after two valid ones, so the reported path must carry the real index,
// levels[2], and not just a zero.
#define LV(x) "{\"levels\": [{\"name\": \"a\"}, {\"name\": \"b\"}, " x "]}"

// Range rows sit just past a limit where they can: 2147483648 is 2^31, 256 is one above a byte,
// and 9.223372036854775808e18 is 2^63. An unknown kind is reported at the "kind" field, but a
// missing one at the panel that lacks it. The lists of known kinds follow registration order and
// leave out Panel, although it is registered too. Changing the order in registerTestKinds
// therefore changes these texts.
INSTANTIATE_TEST_SUITE_P(
    Table, BindingErrors,
    ::testing::Values(
        BadCase{"string for a string field given a number",
                LV(R"({"name": "c", "panels": [{"kind": "StoryPanel", "title": 5}]})"), "levels[2].panels[0].title",
                "expected a string, found a number 5"},
        BadCase{"number field given a string", LV(R"({"name": "c", "count": "7"})"), "levels[2].count",
                "expected a number, found a string \"7\""},
        BadCase{"missing required field", LV(R"({"count": 1})"), "levels[2].name", "missing required field"},
        BadCase{"missing required field of a nested record",
                LV(R"({"name": "c", "panels": [{"kind": "StoryPanel", "title": "t", "lines": [{}, {"texts": []}]}]})"),
                "levels[2].panels[0].lines[0].speaker", "missing required field"},
        BadCase{"unknown kind", LV(R"({"name": "c", "panels": [{"kind": "Puzzle", "title": "t"}]})"),
                "levels[2].panels[0].kind",
                "unknown kind \"Puzzle\" (known: SpecialQuestionPanel, QuestionPanel, StoryPanel)"},
        BadCase{"kind of another branch", LV(R"({"name": "c", "extra": {"kind": "StoryPanel", "title": "t"}})"),
                "levels[2].extra.kind", "kind \"StoryPanel\" is not a QuestionPanel"},
        BadCase{"abstract record without kind", LV(R"({"name": "c", "panels": [{"title": "t"}]})"),
                "levels[2].panels[0]",
                "missing field \"kind\" (expected one of: SpecialQuestionPanel, QuestionPanel, StoryPanel)"},
        BadCase{"kind not a string", LV(R"({"name": "c", "panels": [{"kind": 3}]})"), "levels[2].panels[0].kind",
                "expected a kind name, found a number 3"},
        BadCase{"bad colour", LV(R"({"name": "c", "tint": "#12"})"), "levels[2].tint",
                "expected a colour \"#RRGGBB[AA]\" or {\"r\",\"g\",\"b\",\"a\"}, found a string \"#12\""},
        BadCase{"colour object component", LV(R"({"name": "c", "tint": {"r": 1, "g": "x", "b": 0}})"),
                "levels[2].tint.g", "expected a number, found a string \"x\""},
        BadCase{"int32 out of range", LV(R"({"name": "c", "count": 2147483648})"), "levels[2].count",
                "expected an integer in -2147483648..2147483647, found a number 2147483648"},
        BadCase{"int64 given 2^63 as a float", LV(R"({"name": "c", "big": 9.223372036854775808e18})"), "levels[2].big",
                "expected an integer in -9223372036854775808..9223372036854775807, found a number 9.223372036854776e+18"},
        BadCase{"int64 given 1e300", LV(R"({"name": "c", "big": 1e300})"), "levels[2].big",
                "expected an integer in -9223372036854775808..9223372036854775807, found a number 1e+300"},
        BadCase{"float given 1e300", LV(R"({"name": "c", "ratio": 1e300})"), "levels[2].ratio",
                "expected a number in the float range, found a number 1e+300"},
        BadCase{"vector component beyond float", LV(R"({"name": "c", "offset": [1, -3.5e38]})"), "levels[2].offset[1]",
                "expected a number in the float range, found a number -3.5e+38"},
        BadCase{"fraction for an integer", LV(R"({"name": "c", "count": 1.5})"), "levels[2].count",
                "expected an integer, found a number 1.5"},
        BadCase{"byte out of range", LV(R"({"name": "c", "small": 256})"), "levels[2].small",
                "expected an integer in 0..255, found a number 256"},
        BadCase{"negative byte", LV(R"({"name": "c", "small": -1})"), "levels[2].small",
                "expected an integer in 0..255, found a number -1"},
        BadCase{"bool given a number", LV(R"({"name": "c", "locked": 1})"), "levels[2].locked",
                "expected a boolean, found a number 1"},
        BadCase{"unknown enum name", LV(R"({"name": "c", "mode": "Medium"})"), "levels[2].mode",
                "unknown enum value \"Medium\" (expected one of: Easy, Hard, Secret)"},
        BadCase{"unknown enum number", LV(R"({"name": "c", "mode": 2})"), "levels[2].mode",
                "unknown enum value 2 (expected one of: Easy, Hard, Secret)"},
        BadCase{"vector of the wrong length", LV(R"({"name": "c", "position": [1, 2]})"), "levels[2].position",
                "expected a vector {\"x\",\"y\",\"z\"} or an array of 3 numbers, found an array"},
        BadCase{"vector component", LV(R"({"name": "c", "cells": {"x": 1, "y": 0.5}})"), "levels[2].cells.y",
                "expected an integer, found a number 0.5"},
        BadCase{"array expected", LV(R"({"name": "c", "panels": {"kind": "StoryPanel"}})"), "levels[2].panels",
                "expected an array, found an object"},
        BadCase{"record expected", R"({"levels": [3]})", "levels[0]", "expected an object, found a number 3"},
        BadCase{"document not an object", R"([1, 2])", "", "expected an object, found an array"},
        BadCase{"syntax error", "{\n  \"levels\": [\n    {\"name\": \"a\",}\n  ]\n}", "",
                "invalid JSON: parse error at line 3, column 18: syntax error while parsing "
                "object key - unexpected '}'; expected string literal"}),
    [](const ::testing::TestParamInfo<BadCase>& info) {
        std::string n;
        // Test names may hold only letters, digits and underscores, so "bad colour" becomes
        // bad_colour. The cast is needed because isalnum is undefined for negative char values.
        for (const char* p = info.param.name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return n;
    });

TEST_F(BindingRead, UnknownKeysAreIgnoredUnlessTheContextRejectsThem) {
    // Two keys are misspelt at different depths: "cuont" in the level and "txts" in a line of its
    // panel.
    Json doc = Json::parse(R"({"levels": [{"name": "a", "cuont": 3,
        "panels": [{"kind": "StoryPanel", "title": "t", "lines": [{"speaker": "x", "txts": []}]}]}]})");
    auto lenient = engine::readRecord<Catalogue>(doc, "c.json");
    // The misspelt key sets nothing, so count keeps its member default.
    EXPECT_EQ(lenient->levels[0].count, 11);
    engine::BindContext strict("c.json");
    strict.setRejectUnknownFields(true);
    try {
        // Reading stops at the first error, and the level's own unknown key is reported ahead of
        // the nested one.
        engine::readRecord<Catalogue>(doc, strict);
        FAIL();
    } catch (const engine::BindError& e) {
        EXPECT_STREQ(e.what(), "c.json: levels[0].cuont: unknown field");
    }
    // With the outer key gone, the second strict read gets as far as the nested record.
    doc["levels"][0].erase("cuont");
    engine::BindContext strict2("c.json");
    strict2.setRejectUnknownFields(true);
    try {
        engine::readRecord<Catalogue>(doc, strict2);
        FAIL();
    } catch (const engine::BindError& e) {
        EXPECT_STREQ(e.what(), "c.json: levels[0].panels[0].lines[0].txts: unknown field")
            << "\"kind\" is not unknown; nested records are checked too";
    }
}

TEST_F(BindingRead, RegisteringAKindTwiceChangesNothing) {
    // Repeating a registration with the same type and name is accepted, and the list of names
    // neither grows nor changes order.
    engine::registerKind<StoryPanel, Panel>("StoryPanel");
    EXPECT_EQ(engine::KindTable<Panel>::get().names(), "SpecialQuestionPanel, QuestionPanel, StoryPanel");
    // A name already taken by another type is refused. The inner parentheses keep the comma
    // between the template arguments from splitting the macro's arguments. The registry is shared
    // with the other tests, so the refused call must leave the old name in place, as the last
    // check confirms.
    EXPECT_THROW((engine::registerKind<SpecialQuestionPanel, QuestionPanel>("StoryPanel")), std::logic_error);
    EXPECT_EQ(engine::KindRegistry::global().kindName(typeid(SpecialQuestionPanel)), "SpecialQuestionPanel");
}
