#pragma once
// The field table of one C++ record type: which JSON key binds to which
// member, required or optional, with defaults, plus custom fields.
//
// Describe a type either inside it:
//   struct Item { std::string name; int count = 1;
//       static void describeFields(engine::RecordType<Item>& t) {
//           t.required("name", &Item::name);
//           t.field("count", &Item::count);
//       } };
// or outside it (leaves the class untouched):
//   template <> struct engine::RecordDescription<Item> {
//       static void describe(engine::RecordType<Item>& t) { ... } };
// A derived record includes its base's fields with t.base<Base>().
// Unknown keys in a document are ignored (unless the context rejects them:
// BindContext::setRejectUnknownFields); a missing optional field keeps the
// member's default (the value after default construction, or the default
// given to field()).
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/binding/ValueCodec.h"

namespace engine {

template <class T>
class RecordType;

template <class T>
struct RecordDescription {};

template <class T>
    requires requires(RecordType<T>& t) { T::describeFields(t); }
struct RecordDescription<T> {
    static void describe(RecordType<T>& t) { T::describeFields(t); }
};

template <class T>
concept IsRecord = std::is_class_v<T> && requires(RecordType<T>& t) { RecordDescription<T>::describe(t); };

// Type-erased view of a field table (for code that binds objects by type name).
class RecordTypeBase {
public:
    virtual ~RecordTypeBase() = default;
    // Name used in messages: set by the description, else the C++ name.
    const std::string& typeName() const { return typeName_; }
    virtual std::vector<std::string> fieldNames() const = 0;
    // obj must point to an object of this record type.
    virtual void readIntoErased(const Json& j, void* obj, BindContext& ctx) const = 0;
    virtual Json writeErased(const void* obj, BindContext& ctx) const = 0;

protected:
    std::string typeName_;
};

std::string demangledTypeName(const std::type_info& type);
std::string demangledTypeName(std::type_index type);

template <class T>
class RecordType final : public RecordTypeBase {
public:
    using ReadFn = std::function<void(const Json&, T&, BindContext&)>;
    using WriteFn = std::function<Json(const T&, BindContext&)>;

    // The table of T, built once from its description.
    static const RecordType& get() {
        static const RecordType table = [] {
            RecordType t;
            t.typeName_ = demangledTypeName(typeid(T));
            RecordDescription<T>::describe(t);
            return t;
        }();
        return table;
    }

    void setName(std::string name) { typeName_ = std::move(name); }

    // Optional field: an absent key keeps the member as it is.
    template <class F, class C>
        requires std::is_base_of_v<C, T>
    void field(std::string name, F C::*member) {
        add<F, C>(std::move(name), member, false, std::nullopt);
    }
    // Optional field: an absent key sets the member to `defaultValue`.
    template <class F, class C, class D>
        requires std::is_base_of_v<C, T> && std::is_convertible_v<D, F>
    void field(std::string name, F C::*member, D defaultValue) {
        add<F, C>(std::move(name), member, false, std::optional<F>(F(std::move(defaultValue))));
    }
    // Required field: an absent key is an error ("missing required field").
    template <class F, class C>
        requires std::is_base_of_v<C, T>
    void required(std::string name, F C::*member) {
        add<F, C>(std::move(name), member, true, std::nullopt);
    }
    // A field with its own reading and writing (extension point). `read` gets
    // the JSON value of the key; it is not called when the key is absent
    // unless the field is required (then absence is an error). `write`
    // returns the value to store under the key; a null result omits the key
    // when `omitNull` is set.
    void custom(std::string name, ReadFn read, WriteFn write, bool isRequired = false, bool omitNull = false) {
        fields_.push_back(Field{std::move(name), isRequired, omitNull, std::move(read), std::move(write), {}});
    }
    // Includes every field of a base record (T must derive from B).
    template <class B>
        requires std::is_base_of_v<B, T> && IsRecord<B>
    void base() {
        for (const auto& f : RecordType<B>::get().baseFields()) {
            Field copy;
            copy.name = f.name;
            copy.isRequired = f.isRequired;
            copy.omitNull = f.omitNull;
            auto read = f.read;
            auto write = f.write;
            auto reset = f.reset;
            copy.read = [read](const Json& j, T& obj, BindContext& ctx) { read(j, static_cast<B&>(obj), ctx); };
            copy.write = [write](const T& obj, BindContext& ctx) { return write(static_cast<const B&>(obj), ctx); };
            if (reset) copy.reset = [reset](T& obj) { reset(static_cast<B&>(obj)); };
            fields_.push_back(std::move(copy));
        }
    }

    // Reads the fields of `obj` from a JSON object. On error `obj` may hold
    // some fields already; callers that must not see partial objects read
    // into a fresh object (readRecord does).
    void readInto(const Json& j, T& obj, BindContext& ctx) const {
        if (!j.is_object()) ctx.failExpected("an object", j);
        if (ctx.rejectUnknownFields()) {
            for (const auto& item : j.items()) {
                if (item.key() == kKindField) continue;
                bool known = std::any_of(fields_.begin(), fields_.end(),
                                         [&](const Field& f) { return f.name == item.key(); });
                if (!known) {
                    BindPathScope scope(ctx, item.key());
                    ctx.fail("unknown field");
                }
            }
        }
        for (const auto& f : fields_) {
            auto it = j.find(f.name);
            if (it == j.end()) {
                if (f.isRequired) {
                    BindPathScope scope(ctx, f.name);
                    ctx.fail("missing required field");
                }
                if (f.reset) f.reset(obj);
                continue;
            }
            BindPathScope scope(ctx, f.name);
            f.read(*it, obj, ctx);
        }
    }

    Json write(const T& obj, BindContext& ctx) const {
        Json out = Json::object();
        for (const auto& f : fields_) {
            BindPathScope scope(ctx, f.name);
            Json v = f.write(obj, ctx);
            if (f.omitNull && v.is_null()) continue;
            out[f.name] = std::move(v);
        }
        return out;
    }

    std::vector<std::string> fieldNames() const override {
        std::vector<std::string> names;
        for (const auto& f : fields_) names.push_back(f.name);
        return names;
    }
    void readIntoErased(const Json& j, void* obj, BindContext& ctx) const override {
        readInto(j, *static_cast<T*>(obj), ctx);
    }
    Json writeErased(const void* obj, BindContext& ctx) const override {
        return write(*static_cast<const T*>(obj), ctx);
    }

private:
    struct Field {
        std::string name;
        bool isRequired = false;
        bool omitNull = false;
        ReadFn read;
        WriteFn write;
        std::function<void(T&)> reset;  // applies the explicit default
    };

    template <class U>
    friend class RecordType;

    const std::vector<Field>& baseFields() const { return fields_; }

    template <class F, class C>
    void add(std::string name, F C::*member, bool isRequired, std::optional<F> defaultValue) {
        static_assert(Bindable<F>, "field type has no ValueCodec");
        Field f;
        f.name = std::move(name);
        f.isRequired = isRequired;
        f.read = [member](const Json& j, T& obj, BindContext& ctx) {
            F value{};
            ValueCodec<F>::read(j, value, ctx);
            static_cast<C&>(obj).*member = std::move(value);
        };
        f.write = [member](const T& obj, BindContext& ctx) {
            return ValueCodec<F>::write(static_cast<const C&>(obj).*member, ctx);
        };
        if (defaultValue) {
            f.reset = [member, d = std::move(*defaultValue)](T& obj) { static_cast<C&>(obj).*member = d; };
        }
        fields_.push_back(std::move(f));
    }

    std::vector<Field> fields_;
};

// A record held by value (no kinds; see KindRegistry.h for shared_ptr).
template <class T>
    requires IsRecord<T>
struct ValueCodec<T> {
    static void read(const Json& j, T& out, BindContext& ctx) { RecordType<T>::get().readInto(j, out, ctx); }
    static Json write(const T& v, BindContext& ctx) { return RecordType<T>::get().write(v, ctx); }
};

}  // namespace engine
