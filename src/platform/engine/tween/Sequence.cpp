/*
 * Builds a timeline through a chainable handle. Each call first asks for the node, which is null
 * once building is no longer allowed, and calls that add a tween then check the tween itself. The
 * position arithmetic is left to SequenceNode. A refused call changes nothing in the timeline and
 * still returns the handle, so the rest of the chain runs.
 */
#include "engine/tween/Sequence.h"

#include "engine/base/Log.h"

#include <string>

namespace engine {

std::shared_ptr<SequenceNode> Sequence::buildable(const char* what) const {
    // The cast holds because a Sequence is constructed either empty or from a SequenceNode.
    return std::static_pointer_cast<SequenceNode>(configurable(what));
}

// The null test must come first, since the later ones dereference the node. Refusing the sequence
// itself and its parents keeps the nesting free of cycles, on which recursive walks such as
// contains() would not end.
std::shared_ptr<TweenNode> Sequence::acceptable(const Tween& tween, const SequenceNode& self) const {
    auto n = tween.node();
    const char* problem = nullptr;
    if (!n || n->killed()) problem = "the tween is not active";
    else if (n->nested()) problem = "the tween is already in a sequence";
    else if (n->locked()) problem = "the tween has already started";
    else if (n.get() == &self) problem = "a sequence cannot contain itself";
    else if (auto* inner = dynamic_cast<SequenceNode*>(n.get()); inner && inner->contains(&self))
        problem = "a sequence cannot contain its parent";
    if (problem) {
        Log::warning(std::string("Sequence: tween not added: ") + problem);
        return nullptr;
    }
    return n;
}

Sequence& Sequence::append(const Tween& tween) {
    // The current end is passed as the position: appended to a 2 s timeline, a tween without delay
    // starts at 2.
    if (auto s = buildable("append"))
        if (auto t = acceptable(tween, *s)) s->insert(s->duration(), t);
    return *this;
}

Sequence& Sequence::join(const Tween& tween) {
    // After appending A (0 to 2) and B (2 to 3), a joined tween starts at 2, together with B.
    if (auto s = buildable("join"))
        if (auto t = acceptable(tween, *s)) s->insert(s->mark(), t);
    return *this;
}

Sequence& Sequence::insert(float at, const Tween& tween) {
    if (auto s = buildable("insert"))
        if (auto t = acceptable(tween, *s)) s->insert(at, t);
    return *this;
}

Sequence& Sequence::prepend(const Tween& tween) {
    if (auto s = buildable("prepend"))
        if (auto t = acceptable(tween, *s)) s->prepend(t);
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (auto s = buildable("appendInterval")) s->appendInterval(seconds);
    return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
    if (auto s = buildable("prependInterval")) s->prependInterval(seconds);
    return *this;
}

Sequence& Sequence::appendCallback(Callback callback) {
    // A callback has no length, so the timeline does not grow, but the mark moves to its end and a
    // following join() starts there.
    if (auto s = buildable("appendCallback")) s->insertCallback(s->duration(), std::move(callback));
    return *this;
}

Sequence& Sequence::insertCallback(float at, Callback callback) {
    if (auto s = buildable("insertCallback")) s->insertCallback(at, std::move(callback));
    return *this;
}

}  // namespace engine
