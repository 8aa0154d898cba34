/*
 * Turns a JSON document into staged objects by recursive descent, then binds component fields from
 * a queue. buildTemplate and buildScene start a Pass; buildObject and buildInstance create the
 * objects and hand over to addOverrides, addComponents and addChildren, which queue PendingFields
 * or recurse. bindFields drains that queue once the tree is complete. The one ctx_ carries the
 * current field path throughout, so each step opens a BindPathScope before it can fail. Failures
 * are exceptions, and scope guards undo the partial tree. A thread-local stack of file names
 * catches templates that nest themselves.
 */
#include "engine/prefab/PrefabBuilder.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

#include "engine/assets/AssetCatalogue.h"
#include "engine/base/ScopeGuard.h"
#include "engine/binding/BindError.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/prefab/ComponentFields.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/prefab/PrefabBindScope.h"
#include "engine/prefab/TransformBlock.h"

namespace engine {

namespace {

// Files of the builders running on this thread (outermost first).
thread_local std::vector<std::string> buildStack;

void rejectUnknownKeys(const Json& j, std::initializer_list<std::string_view> known, BindContext& ctx) {
    for (const auto& item : j.items()) {
        if (std::find(known.begin(), known.end(), item.key()) != known.end()) continue;
        BindPathScope scope(ctx, item.key());
        ctx.fail("unknown field");
    }
}

const Json* member(const Json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

// Only an absent key gives the fallback; a key that is present with null or a number is an error.
// The code relies on failExpected throwing, since the value is read right after it.
bool readBool(const Json& j, const char* key, bool fallback, BindContext& ctx) {
    const Json* v = member(j, key);
    if (!v) return fallback;
    BindPathScope scope(ctx, key);
    if (!v->is_boolean()) ctx.failExpected("true or false", *v);
    return v->get<bool>();
}

std::string readString(const Json& j, const char* key, BindContext& ctx) {
    const Json* v = member(j, key);
    // Opened before the presence check, so that the error for a missing field also names the key.
    BindPathScope scope(ctx, key);
    if (!v) ctx.fail("missing required field");
    if (!v->is_string() || v->get_ref<const std::string&>().empty()) ctx.failExpected("a non-empty string", *v);
    return v->get<std::string>();
}

// Applies "transform" / "rectTransform" to an object (new or instance root).
void readPlacement(const Json& j, GameObject* object, BindContext& ctx) {
    if (const Json* t = member(j, "transform")) {
        BindPathScope scope(ctx, "transform");
        readTransformBlock(*t, *object->transform(), ctx);
    }
    if (const Json* r = member(j, "rectTransform")) {
        BindPathScope scope(ctx, "rectTransform");
        RectTransform* rect = object->rectTransform();
        // Reached for prefab instances, whose root type comes from the nested template and not
        // from this document; buildObject has already ruled the mismatch out for plain objects.
        if (!rect) ctx.fail("the object has a Transform, not a RectTransform");
        readRectTransformBlock(*r, *rect, ctx);
    }
}

}  // namespace

// One component entry waiting for the second pass. It keeps its own copy of the JSON and of the
// error path, because the path scopes that were open when it was queued are closed by the time it
// is bound. A null table means that no fields are registered for the component's type.
struct PrefabBuilder::PendingFields {
    Component* component;
    const ComponentFieldTables::Entry* table;
    Json fields;  // the entry without "type" and "enabled"
    std::string path;
    bool isOverride = false;  // only the named fields change
};

struct PrefabBuilder::Pass {
    std::vector<PendingFields> pending;
};

// ctx_ takes its copy of the file name in the initialiser list, before the body moves the string
// onto buildStack. The destructor pops the last entry without looking at it, so builders on a
// thread must be destroyed in reverse order of construction, and on the thread that made them.
PrefabBuilder::PrefabBuilder(World& world, std::string file, AssetCatalogue& catalogue)
    : world_(world), catalogue_(catalogue), ctx_(file) {
    ctx_.setRejectUnknownFields(true);
    buildStack.push_back(std::move(file));
}

PrefabBuilder::PrefabBuilder(World& world, std::string file)
    : PrefabBuilder(world, std::move(file), AssetCatalogue::global()) {}

PrefabBuilder::~PrefabBuilder() {
    buildStack.pop_back();
    for (auto& h : nestedHandles_)
        if (h.valid()) h.release();
}

GameObject* PrefabBuilder::buildTemplate(const Json& document) {
    Pass pass;
    Ref<GameObject> root;
    // Covers a failure in bindFields. When buildObject itself throws, root is still empty here and
    // fillOrDiscard has already destroyed the object.
    ScopeGuard discard([&] {
        if (root) world_.destroyImmediate(root.get());
    });
    if (!document.is_object()) ctx_.failExpected("an object", document);
    root = buildObject(document, nullptr, pass);
    bindFields(pass, {root.get()}, false);
    discard.dismiss();
    return root.get();
}

std::vector<GameObject*> PrefabBuilder::buildScene(const Json& document) {
    Pass pass;
    std::vector<Ref<GameObject>> roots;
    // Destroys the roots finished so far. If roots[2] fails while being built, fillOrDiscard
    // removes that one and this guard removes roots 0 and 1.
    ScopeGuard discard([&] {
        for (auto& r : roots)
            if (r) world_.destroyImmediate(r.get());
    });
    if (!document.is_object()) ctx_.failExpected("an object", document);
    rejectUnknownKeys(document, {"roots"}, ctx_);
    {
        const Json* list = member(document, "roots");
        BindPathScope scope(ctx_, "roots");
        if (!list) ctx_.fail("missing required field");
        if (!list->is_array()) ctx_.failExpected("an array", *list);
        for (size_t i = 0; i < list->size(); ++i) {
            BindPathScope item(ctx_, i);
            roots.emplace_back(buildObject((*list)[i], nullptr, pass));
        }
    }
    std::vector<GameObject*> out;
    for (auto& r : roots) out.push_back(r.get());
    bindFields(pass, out, true);
    discard.dismiss();
    return out;
}

template <class Fill>
GameObject* PrefabBuilder::fillOrDiscard(GameObject* object, GameObject* parent, Fill&& fill) {
    // From here on the object belongs to the tree being built: a root is
    // destroyed here on error, a child with its parent.
    Ref<GameObject> owned(object);
    ScopeGuard discard([&] {
        if (!parent && owned) world_.destroyImmediate(owned.get());
    });
    fill();
    discard.dismiss();
    return object;
}

// Checks the object's own keys and flags before creating anything, so those errors leave nothing
// to clean up. Once the object exists, the remaining work runs inside fillOrDiscard.
GameObject* PrefabBuilder::buildObject(const Json& j, GameObject* parent, Pass& pass) {
    if (!j.is_object()) ctx_.failExpected("an object", j);
    if (member(j, "prefab")) return buildInstance(j, parent, pass);
    rejectUnknownKeys(j, {"name", "active", "ui", "transform", "rectTransform", "components", "children"}, ctx_);
    std::string name = readString(j, "name", ctx_);
    bool hasRect = member(j, "rectTransform") != nullptr;
    // The presence of "rectTransform" is the default for "ui", so {"name": "A", "rectTransform":
    // {}} makes a UI object, while adding "ui": false to it is a contradiction and is rejected
    // below.
    bool ui = readBool(j, "ui", hasRect, ctx_);
    if (hasRect && !ui) {
        BindPathScope scope(ctx_, "rectTransform");
        ctx_.fail("a rectTransform needs \"ui\": true");
    }
    if (ui && member(j, "transform")) {
        BindPathScope scope(ctx_, "transform");
        ctx_.fail("a UI object is placed by \"rectTransform\"");
    }
    bool active = readBool(j, "active", true, ctx_);

    // Only a root is created through the staging call; a child is created directly under its
    // parent and so lands in the same staged tree.
    GameObject* object = parent ? (ui ? GameObject::createUI(name, parent) : GameObject::create(name, parent))
                                : world_.createStaged(name, ui);
    return fillOrDiscard(object, parent, [&] {
        if (!active) object->setActive(false);
        readPlacement(j, object, ctx_);
        addComponents(j, object, pass);
        addChildren(j, object, pass);
    });
}

GameObject* PrefabBuilder::buildInstance(const Json& j, GameObject* parent, Pass& pass) {
    rejectUnknownKeys(
        j, {"prefab", "name", "active", "transform", "rectTransform", "components", "children", "overrides"}, ctx_);
    std::string address = readString(j, "prefab", ctx_);
    std::shared_ptr<PrefabAsset> asset;
    {
        BindPathScope scope(ctx_, "prefab");
        // If A nests B and B nests A, the stack holds A and then B when B's builder meets A again,
        // and the build fails instead of recursing without end. The comparison is by exact string,
        // so the file name given to a builder must be spelled like the address used to nest it.
        if (std::find(buildStack.begin(), buildStack.end(), address) != buildStack.end())
            ctx_.fail("prefab \"" + address + "\" contains itself");
        // Rethrows a load failure as an error of this document at its "prefab" field, keeping the
        // inner message as the cause.
        try {
            asset = loadNested(address);
        } catch (const std::exception& e) {
            ctx_.fail("cannot load prefab \"" + address + "\": " + e.what());
        }
        if (!asset || !asset->root()) ctx_.fail("cannot load prefab \"" + address + "\"");
    }
    // The copy stays asleep under a staged parent (or in the staging area).
    GameObject* object = world_.instantiate(*asset->root(), parent ? parent : world_.stagingRoot());
    return fillOrDiscard(object, parent, [&] {
        if (const Json* name = member(j, "name")) {
            BindPathScope scope(ctx_, "name");
            if (!name->is_string() || name->get_ref<const std::string&>().empty())
                ctx_.failExpected("a non-empty string", *name);
            object->setName(name->get<std::string>());
        }
        // Tested for presence first, because an omitted "active" must leave the nested root's own
        // state alone instead of applying the default of true.
        if (member(j, "active")) object->setActive(readBool(j, "active", true, ctx_));
        readPlacement(j, object, ctx_);
        // Must run before components and children are added: override paths and types are then
        // looked up only among what the nested template brought along. A child "Label" added by
        // this document cannot be taken for the template's "Label".
        addOverrides(j, object, pass);
        addComponents(j, object, pass);
        addChildren(j, object, pass);
    });
}

// Walks two levels, object path and then component type, and queues one entry per component.
// Targets are resolved now, but the values are merged only in bindFields.
void PrefabBuilder::addOverrides(const Json& j, GameObject* instance, Pass& pass) {
    const Json* overrides = member(j, "overrides");
    if (!overrides) return;
    BindPathScope scope(ctx_, "overrides");
    if (!overrides->is_object()) ctx_.failExpected("an object of object paths", *overrides);
    for (const auto& byPath : overrides->items()) {
        BindPathScope pathScope(ctx_, byPath.key());
        const std::string& path = byPath.key();
        GameObject* target = path.empty() ? instance : instance->findByPath(path);
        if (!target) ctx_.fail("no object at path \"" + path + "\" in the instance");
        if (!byPath.value().is_object()) ctx_.failExpected("an object of component types", byPath.value());
        for (const auto& byType : byPath.value().items()) {
            BindPathScope typeScope(ctx_, byType.key());
            Component* component = nullptr;
            // When the object has several components of the same type, the first one is the
            // target; the others can't be reached by an override.
            for (Component* c : target->components())
                if (!component && c->typeName() == byType.key()) component = c;
            if (!component) ctx_.fail("the object has no component " + byType.key());
            if (!byType.value().is_object()) ctx_.failExpected("an object of fields", byType.value());
            pass.pending.push_back(PendingFields{component, ComponentFieldTables::global().find(typeid(*component)),
                                                 byType.value(), ctx_.path(), true});
        }
    }
}

void PrefabBuilder::addComponents(const Json& j, GameObject* object, Pass& pass) {
    const Json* list = member(j, "components");
    if (!list) return;
    BindPathScope scope(ctx_, "components");
    if (!list->is_array()) ctx_.failExpected("an array", *list);
    for (size_t i = 0; i < list->size(); ++i) {
        BindPathScope item(ctx_, i);
        const Json& entry = (*list)[i];
        if (!entry.is_object()) ctx_.failExpected("an object", entry);
        std::string type = readString(entry, "type", ctx_);
        {
            BindPathScope typeScope(ctx_, "type");
            const ComponentType* registered = ComponentRegistry::global().find(type);
            if (!registered) ctx_.fail("unknown component type \"" + type + "\"");
            // The module is compared too, so a type of the same name registered by another module
            // is still accepted.
            if (registered->module == "Engine" && (type == "Transform" || type == "RectTransform"))
                ctx_.fail("the transform is given by \"transform\" or \"rectTransform\", not as a component");
        }
        bool enabled = readBool(entry, "enabled", true, ctx_);
        Component* component = object->addComponent(type);
        if (!component) {
            BindPathScope typeScope(ctx_, "type");
            ctx_.fail("component type \"" + type + "\" could not be added");
        }
        if (!enabled) component->setEnabled(false);
        // The path is taken while the item scope is open and the "type" scope is closed, giving
        // for example "children[2].components[1]". bindFields later appends the field name to it.
        PendingFields p{component, ComponentFieldTables::global().find(typeid(*component)), entry, ctx_.path()};
        // These two keys are consumed here. Left in, they would reach the field reader, which is
        // set to reject unknown fields, and an entry without any fields would no longer count as
        // empty.
        p.fields.erase("type");
        p.fields.erase("enabled");
        pass.pending.push_back(std::move(p));
    }
}

void PrefabBuilder::addChildren(const Json& j, GameObject* object, Pass& pass) {
    const Json* list = member(j, "children");
    if (!list) return;
    BindPathScope scope(ctx_, "children");
    if (!list->is_array()) ctx_.failExpected("an array", *list);
    for (size_t i = 0; i < list->size(); ++i) {
        BindPathScope item(ctx_, i);
        // The result can be ignored because the child is already attached to object, which takes
        // it along if a later step fails.
        buildObject((*list)[i], object, pass);
    }
}

// Binds the queue in the order it was filled. A template call must pass at least one root, as
// roots.front() is read unchecked.
void PrefabBuilder::bindFields(Pass& pass, std::vector<GameObject*> roots, bool sceneRoots) {
    PrefabBindScope scope = sceneRoots ? PrefabBindScope::forScene(std::move(roots))
                                       : PrefabBindScope::forTemplate(roots.front());
    scope.setCatalogue(&catalogue_);
    ctx_.setUser(&scope);
    // scope is a local that ctx_ points to, so the pointer has to be cleared on every way out,
    // including a throw from a field reader.
    struct ClearUser {
        BindContext& ctx;
        ~ClearUser() { ctx.setUser(nullptr); }
    } clear{ctx_};
    for (auto& p : pass.pending) {
        // The saved path of the entry is pushed as one segment.
        BindPathScope at(ctx_, p.path);
        // An entry such as {"type": "X"} is fine for a component without a field table; any
        // leftover key is an error, reported under the first such key.
        if (!p.table) {
            if (p.fields.empty()) continue;
            BindPathScope field(ctx_, p.fields.begin().key());
            ctx_.fail("unknown field (" + p.component->typeName() + " has no bound fields)");
        }
        const RecordTypeBase& table = *p.table->table;
        void* record = p.table->record(p.component);
        if (!p.isOverride) {
            table.readIntoErased(p.fields, record, ctx_);
            continue;
        }
        // Overrides: the component's current values with the named fields replaced.
        std::vector<std::string> names = table.fieldNames();
        for (const auto& item : p.fields.items()) {
            if (std::find(names.begin(), names.end(), item.key()) != names.end()) continue;
            BindPathScope field(ctx_, item.key());
            ctx_.fail("unknown field");
        }
        // With current values {"text": "Hi", "fontSize": 20} and the override {"text": "OK"},
        // merged becomes {"text": "OK", "fontSize": 20}. Replacement is by top-level key, so an
        // override for a structured field must give its whole value.
        Json merged = table.writeErased(record, ctx_);
        for (const auto& item : p.fields.items()) merged[item.key()] = item.value();
        table.readIntoErased(merged, record, ctx_);
    }
    // Runs after the last entry has been read and while the scope is still set on ctx_, because
    // clear resets it only when the function returns.
    ctx_.runFixups();
}

// Blocks until the nested template is loaded. Errors leave as runtime_error, which buildInstance
// turns into a BindError with the field path.
std::shared_ptr<PrefabAsset> PrefabBuilder::loadNested(const std::string& address) {
    auto h = catalogue_.loadAsset<PrefabAsset>(address);
    // Stored before waiting, so that the destructor also releases a handle whose load failed.
    nestedHandles_.push_back(h);
    auto asset = h.waitForCompletion();
    if (h.status() != AsyncStatus::Succeeded || !asset) {
        std::string error = h.operationException();
        throw std::runtime_error(error.empty() ? "load failed" : error);
    }
    return asset;
}

}  // namespace engine
