/*
 * Writes records back to JSON and shows how a custom field kind plugs into the binding. The first
 * tests compare a document after a round trip and check that pointers write the kind of the object
 * they hold. The later ones read a tree of named nodes in two phases: reading fills an index and
 * queues fix-ups, and the fix-ups then turn names into pointers. The index reaches the field
 * readers through the BindContext's user pointer.
 */
#include <gtest/gtest.h>

#include "TestRecords.h"

using namespace bindtest;
using engine::Json;

namespace {

// The two tints need different output. The first has whole bytes, but 0.3 * 255 is 76.5, so the
// second has no exact hex form.
const char* kDocument = R"({
  "levels": [
    {"name": "first", "tint": "#FF800040", "offset": {"x": 0.1, "y": -2}, "cells": {"x": 3, "y": 4},
     "mode": "Secret", "plain": 1, "ratio": 0.3, "big": -5, "limit": 9,
     "panels": [
       {"kind": "SpecialQuestionPanel", "title": "sq", "questions": ["x"], "bonus": 2},
       {"kind": "StoryPanel", "title": "s", "lines": [{"speaker": "Ann", "texts": ["hi", "yo"]}]}
     ],
     "extra": {"kind": "SpecialQuestionPanel", "title": "e"}},
    {"name": "second", "tint": {"r": 0.3, "g": 0, "b": 0, "a": 1}}
  ]
})";

}  // namespace

TEST(BindingWrite, RoundTripKeepsEveryValueAndKind) {
    registerTestKinds();
    auto first = engine::readRecord<Catalogue>(Json::parse(kDocument), "a.json");
    Json written = engine::writeRecord(*first);
    auto second = engine::readRecord<Catalogue>(written, "b.json");
    // The records have no equality operator, so the two written documents are compared instead.
    // This alone would miss a field lost on the first read, which is why single values are checked
    // below.
    EXPECT_EQ(engine::writeRecord(*second), written);

    const Json& level = written["levels"][0];
    EXPECT_EQ(level["tint"], "#FF800040");
    // Widening the float 0.1 to double gives about 0.100000001, so this exact comparison holds
    // only if the shortest decimal form was written.
    EXPECT_EQ(level["offset"]["x"].get<double>(), 0.1) << "floats are written by their shortest form";
    EXPECT_EQ(level["mode"], "Secret");
    EXPECT_EQ(level["plain"], 1) << "enums without names are numbers";
    EXPECT_EQ(level["limit"], 9);
    EXPECT_EQ(level["panels"][0]["kind"], "SpecialQuestionPanel");
    EXPECT_EQ(level["panels"][0]["bonus"], 2);
    EXPECT_EQ(level["panels"][0]["title"], "sq") << "base fields are written with the derived ones";
    EXPECT_EQ(level["panels"][1]["lines"][0]["texts"][1], "yo");
    EXPECT_EQ(level["extra"]["kind"], "SpecialQuestionPanel");
    // A colour that is not a whole byte per component stays an object.
    EXPECT_TRUE(written["levels"][1]["tint"].is_object());
    EXPECT_FLOAT_EQ(second->levels[1].tint.r, 0.3f);
    // An unset optional is written as null here, not left out.
    EXPECT_TRUE(written["levels"][1]["limit"].is_null());

    auto sq = std::dynamic_pointer_cast<SpecialQuestionPanel>(second->levels[0].panels[0]);
    ASSERT_TRUE(sq);
    EXPECT_EQ(sq->questions, std::vector<std::string>{"x"});
    EXPECT_EQ(second->levels[0].big, -5);
}

TEST(BindingWrite, PointerWritesKindOfDynamicType) {
    registerTestKinds();
    // The static type is the abstract base, so both "kind" and the "lines" field must come from
    // the object itself. The empty list is still written as an array, and a null pointer becomes
    // JSON null.
    std::shared_ptr<Panel> p = std::make_shared<StoryPanel>();
    p->title = "t";
    Json j = engine::writeRecord(p);
    EXPECT_EQ(j["kind"], "StoryPanel");
    EXPECT_EQ(j["title"], "t");
    EXPECT_TRUE(j["lines"].is_array());
    EXPECT_TRUE(engine::writeRecord(std::shared_ptr<Panel>()).is_null());
}

// --- extension point: a custom field kind with the context's user pointer and fix-ups ---

namespace {

// Declared ahead because NodeRef and NodeIndex hold pointers to Node, while Node in turn contains
// a NodeRef.
struct Node;

// Names another node of the same document; resolved after the whole
// document is read.
struct NodeRef {
    std::string target;
    Node* resolved = nullptr;
};

// Filled while nodes are read and searched by the fix-ups afterwards. The pointers are borrowed
// from the tree, so they are valid only while its nodes live.
struct NodeIndex {
    std::map<std::string, Node*> byName;
    int resolvedCount = 0;
};

}  // namespace

template <>
struct engine::ValueCodec<NodeRef> {
    // Stores just the name and clears any earlier link, since the node it names may not have been
    // read yet.
    static void read(const Json& j, NodeRef& out, BindContext& ctx) {
        if (!j.is_string()) ctx.failExpected("a node name", j);
        out.target = j.get<std::string>();
        out.resolved = nullptr;
    }
    static Json write(const NodeRef& v, BindContext&) { return v.target; }
};

namespace {

struct Node {
    std::string name;
    NodeRef next;
    std::vector<std::shared_ptr<Node>> children;
    int weight = 0;

    // The order of fields matters: the reader of "weight" files the node under its name, so "name"
    // has to come before it.
    static void describeFields(engine::RecordType<Node>& t) {
        t.required("name", &Node::name);
        // A custom field: registers itself in the index and defers its link.
        t.custom(
            "next",
            [](const Json& j, Node& n, engine::BindContext& ctx) {
                engine::ValueCodec<NodeRef>::read(j, n.next, ctx);
                // The path is copied as text now, because the context has moved on by the time the
                // fix-up runs and could no longer tell where the name stood.
                std::string path = ctx.path();
                // The fix-up keeps this raw address, so the node must not move before it runs.
                // Children are held by shared pointers, so a growing vector moves the pointers and
                // not the nodes.
                Node* self = &n;
                ctx.addFixup([self, path](engine::BindContext& c) {
                    auto* index = c.userAs<NodeIndex>();
                    auto it = index->byName.find(self->next.target);
                    if (it == index->byName.end())
                        c.failAt(path, "no node named \"" + self->next.target + "\" in this document");
                    // A name that was not found has already left through the exception from
                    // failAt, so the iterator is valid here.
                    self->next.resolved = it->second;
                    ++index->resolvedCount;
                });
            },
            [](const Node& n, engine::BindContext& ctx) {
                // An empty target gives null, which the field's settings then drop from the
                // output.
                return n.next.target.empty() ? Json(nullptr) : engine::ValueCodec<NodeRef>::write(n.next, ctx);
            },
            false, true);
        t.field("children", &Node::children);
        t.custom("weight",
                 [](const Json& j, Node& n, engine::BindContext& ctx) {
                     engine::ValueCodec<int>::read(j, n.weight, ctx);
                     // Assignment overwrites, so if two nodes share a name, the one whose weight
                     // is read last is found.
                     ctx.userAs<NodeIndex>()->byName[n.name] = &n;  // name is read first (table order)
                 },
                 [](const Node& n, engine::BindContext& ctx) { return engine::ValueCodec<int>::write(n.weight, ctx); },
                 true);
    }
};

}  // namespace

TEST(BindingExtension, FixupsResolveReferencesAfterTheWholeDocument) {
    // "a" refers forward to "c", which appears later in the document.
    Json doc = Json::parse(R"({"name": "a", "next": "c", "weight": 1, "children": [
        {"name": "b", "next": "a", "weight": 2},
        {"name": "c", "weight": 3, "children": [{"name": "d", "next": "b", "weight": 4}]}]})");
    // One index serves the whole tree, as nested nodes are read with the same context. It must
    // outlive the read, because the context holds only its address.
    NodeIndex index;
    engine::BindContext ctx("tree.json", &index);
    auto root = engine::readRecord<Node>(doc, ctx);
    // Three nodes carry "next": a points to c, b to a, and d to b. Node c has none, so its link
    // stays null and adds nothing to the count.
    EXPECT_EQ(index.resolvedCount, 3);
    EXPECT_EQ(ctx.pendingFixups(), 0u);
    ASSERT_EQ(root->children.size(), 2u);
    EXPECT_EQ(root->next.resolved, root->children[1].get());
    EXPECT_EQ(root->children[0]->next.resolved, root.get());
    EXPECT_EQ(root->children[1]->children[0]->next.resolved, root->children[0].get());
    EXPECT_EQ(root->children[1]->next.resolved, nullptr);

    Json back = engine::writeRecord(*root);
    EXPECT_EQ(back["next"], "c");
    EXPECT_FALSE(back["children"][1].contains("next")) << "omitNull drops an empty reference";
    EXPECT_EQ(back["children"][1]["weight"], 3);
}

TEST(BindingExtension, FailingFixupNamesTheFieldAndHandsOutNothing) {
    Json doc = Json::parse(R"({"name": "a", "weight": 1, "children": [{"name": "b", "next": "zz", "weight": 2}]})");
    NodeIndex index;
    engine::BindContext ctx("tree.json", &index);
    std::shared_ptr<Node> root;
    try {
        // The fix-ups run inside readRecord, so the exception prevents the assignment and root
        // stays null, although every node had been read.
        root = engine::readRecord<Node>(doc, ctx);
        FAIL() << "expected an error";
    } catch (const engine::BindError& e) {
        EXPECT_STREQ(e.what(), "tree.json: children[0].next: no node named \"zz\" in this document");
    }
    EXPECT_FALSE(root);
}

TEST(BindingExtension, ErrorBeforeTheEndRunsNoFixups) {
    // Node "a" queues a fix-up for its own "next" before its children are read. The bad weight in
    // "b" then ends the read, so a count of 0 shows that the queued fix-up was dropped.
    Json doc = Json::parse(R"({"name": "a", "next": "a", "weight": 1, "children": [{"name": "b", "weight": "heavy"}]})");
    NodeIndex index;
    engine::BindContext ctx("tree.json", &index);
    EXPECT_THROW(engine::readRecord<Node>(doc, ctx), engine::BindError);
    EXPECT_EQ(index.resolvedCount, 0);
}

TEST(BindingExtension, FromJsonBindsPlainValuesAndContainers) {
    EXPECT_EQ(engine::fromJson<std::vector<int>>(Json::parse("[1, 2, 3]")), (std::vector<int>{1, 2, 3}));
    // std::vector<bool> packs its elements and gives no bool& to them, so a reader that fills
    // elements by reference cannot handle it like other vectors.
    EXPECT_EQ(engine::fromJson<std::vector<bool>>(Json::parse("[true, false]")), (std::vector<bool>{true, false}));
    EXPECT_EQ(engine::toJson(std::vector<bool>{true, false}), Json::parse("[true, false]"));
    try {
        // The root is an array here, so the error path starts with an index and has no leading
        // dot.
        engine::fromJson<std::vector<engine::Vector2>>(Json::parse(R"([{"x": 1}, {"x": true}])"), "v.json");
        FAIL();
    } catch (const engine::BindError& e) {
        EXPECT_STREQ(e.what(), "v.json: [1].x: expected a number, found a boolean true");
    }
}
