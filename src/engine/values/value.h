#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include "engine/values/run_context.h"
#include "engine/values/value_heap.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace zemarill {

class PlacedBlock;

// The kinds of interpreter values. Numbers and booleans live inside the value; every other kind
// is a reference-counted object, so copying a value never copies a container.
enum class ValueKind : std::uint8_t {
    voidResult, // the interpreter's sentinel for a call that ended without return
    integer,
    real,
    boolean,
    text,
    list,
    tuple,
    dict,
    function,
    lambda,
    foreign, // an object of a layer above the values, through the ForeignObject hook
};

// Base of the shared objects. The count is not atomic: values belong to the interpreter's thread.
class HeapObject {
public:
    HeapObject() = default;
    HeapObject(const HeapObject &) = delete;
    HeapObject &operator=(const HeapObject &) = delete;
    virtual ~HeapObject() = default;

    void retain() noexcept { ++m_refs; }
    // Out of line: inlined into every destructor it costs code size and confuses the compiler's
    // bounds analysis of the number payloads that share the value's storage.
    void release() noexcept;
    std::uint32_t refCount() const noexcept { return m_refs; }

private:
    friend class ValueHeap;

    // Called when the last holder lets go: deletes the object, or keeps it for reuse.
    virtual void dispose() noexcept { delete this; }
    // Defers nested releases to a loop, so that a very deep structure is freed without recursion.
    static void destroyHeapObject(HeapObject *object) noexcept;

    std::uint32_t m_refs = 0;
    // A text's bytes as counted, a container's place among its heap's containers.
    std::uint32_t m_heapSlot = 0;
    HeapAccount *m_account = nullptr; // the heap it is counted in, if any
};

// A list, a tuple or a dictionary: counted with the elements it has room for, and seen by its
// heap's collector of cycles.
class ContainerObject : public HeapObject {
public:
    explicit ContainerObject(ValueKind kind) noexcept : m_kind(kind) {}
    ValueKind kind() const noexcept { return m_kind; }
    // What it takes beyond the values it holds: its own size and its elements' room.
    virtual qint64 heldBytes() const noexcept = 0;

private:
    void dispose() noexcept override
    {
        ValueHeap::leave(*this);
        delete this;
    }

    const ValueKind m_kind;
};

// An owning intrusive pointer to a HeapObject.
template <class T>
class Ref {
public:
    Ref() noexcept = default;
    explicit Ref(T *object) noexcept : m_ptr(object)
    {
        if (m_ptr)
            m_ptr->retain();
    }
    Ref(const Ref &other) noexcept : Ref(other.m_ptr) {}
    Ref(Ref &&other) noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
    ~Ref()
    {
        if (m_ptr)
            m_ptr->release();
    }
    Ref &operator=(Ref other) noexcept
    {
        std::swap(m_ptr, other.m_ptr);
        return *this;
    }

    T *get() const noexcept { return m_ptr; }
    T *operator->() const noexcept { return m_ptr; }
    T &operator*() const noexcept { return *m_ptr; }
    explicit operator bool() const noexcept { return m_ptr != nullptr; }

private:
    T *m_ptr = nullptr;
};

template <class T, class... Args>
Ref<T> makeRef(Args &&...args)
{
    return Ref<T>(new T(std::forward<Args>(args)...));
}

class PyText;
class PyList;
class PyTuple;
class PyDict;
struct PyFunction;
struct PyLambda;
class ForeignObject;

// One interpreter value: 16 bytes, a tag and either an inline number or a shared object.
// A default-constructed value is the sentinel `ValueKind::voidResult`.
class Value {
public:
    Value() noexcept : m_int(0), m_kind(ValueKind::voidResult) {}
    Value(const Value &other) noexcept : m_int(other.m_int), m_kind(other.m_kind)
    {
        if (isHeap())
            m_object->retain();
    }
    Value(Value &&other) noexcept : m_int(other.m_int), m_kind(other.m_kind)
    {
        other.m_kind = ValueKind::voidResult;
    }
    Value &operator=(const Value &other) noexcept
    {
        Value copy(other);
        swap(copy);
        return *this;
    }
    Value &operator=(Value &&other) noexcept
    {
        if (this == &other)
            return *this;
        // What this held is let go last: it may be what holds `other`.
        HeapObject *const held = isHeap() ? m_object : nullptr;
        m_int = other.m_int;
        m_kind = other.m_kind;
        other.m_kind = ValueKind::voidResult;
        if (held)
            held->release();
        return *this;
    }
    ~Value()
    {
        if (isHeap())
            m_object->release();
    }
    void swap(Value &other) noexcept
    {
        std::swap(m_int, other.m_int);
        std::swap(m_kind, other.m_kind);
    }

    static Value fromInt(std::int64_t v) noexcept { return Value(ValueKind::integer, v); }
    static Value fromFloat(double v) noexcept
    {
        Value value;
        value.m_kind = ValueKind::real;
        value.m_double = v;
        return value;
    }
    static Value fromBool(bool v) noexcept { return Value(ValueKind::boolean, v ? 1 : 0); }
    static Value fromText(QString text);
    // A new text of that many code units, which the caller writes at once through soleText()
    // before anyone else sees it. A short one reuses a text that nobody holds any more.
    static Value newText(qsizetype length);
    // A new text holding a copy of the units, or of the two parts one after the other.
    static Value textOf(QStringView units);
    static Value textOf(QStringView first, QStringView second);
    static Value newList(std::vector<Value> items = {});
    static Value newTuple(std::vector<Value> items = {});
    static Value newDict();
    static Value voidResult() noexcept { return Value(); }

    explicit Value(const Ref<PyText> &object) noexcept;
    explicit Value(const Ref<PyList> &object) noexcept;
    explicit Value(const Ref<PyTuple> &object) noexcept;
    explicit Value(const Ref<PyDict> &object) noexcept;
    explicit Value(const Ref<PyFunction> &object) noexcept;
    explicit Value(const Ref<PyLambda> &object) noexcept;
    template <class Foreign>
        requires std::derived_from<Foreign, ForeignObject>
    explicit Value(const Ref<Foreign> &object) noexcept
        : Value(ValueKind::foreign, static_cast<HeapObject *>(object.get()))
    {
    }

    ValueKind kind() const noexcept { return m_kind; }
    bool isVoid() const noexcept { return m_kind == ValueKind::voidResult; }
    bool isInt() const noexcept { return m_kind == ValueKind::integer; }
    bool isFloat() const noexcept { return m_kind == ValueKind::real; }
    bool isBool() const noexcept { return m_kind == ValueKind::boolean; }
    bool isText() const noexcept { return m_kind == ValueKind::text; }
    bool isList() const noexcept { return m_kind == ValueKind::list; }
    bool isTuple() const noexcept { return m_kind == ValueKind::tuple; }
    bool isDict() const noexcept { return m_kind == ValueKind::dict; }
    bool isFunction() const noexcept { return m_kind == ValueKind::function; }
    bool isLambda() const noexcept { return m_kind == ValueKind::lambda; }
    bool isForeign() const noexcept { return m_kind == ValueKind::foreign; }
    // An int or a float, never a bool.
    bool isNumber() const noexcept { return m_kind == ValueKind::integer || m_kind == ValueKind::real; }
    bool isHeap() const noexcept { return m_kind >= ValueKind::text; }

    // Unchecked accessors: test the kind first.
    std::int64_t asInt() const noexcept { return m_int; }
    double asFloat() const noexcept { return m_double; }
    bool asBool() const noexcept { return m_int != 0; }
    // An int or a float as a double.
    double numberAsDouble() const noexcept { return isInt() ? double(m_int) : m_double; }
    const QString &asText() const noexcept;
    // The text of a text value that nobody else holds, which may then change in place unseen;
    // null for any other value.
    QString *soleText() noexcept;
    // Appends tail to this text in place when this value is the text's only holder, as when a
    // program builds a text piece by piece: false, changing nothing, for any other value.
    bool appendToSoleText(const QString &tail);
    PyList &asList() const noexcept;
    PyTuple &asTuple() const noexcept;
    PyDict &asDict() const noexcept;
    PyFunction &asFunction() const noexcept;
    PyLambda &asLambda() const noexcept;
    ForeignObject &asForeign() const noexcept;
    // The elements of a list or a tuple (unchecked).
    const std::vector<Value> &sequenceItems() const noexcept;

    // The shared object of a heap value, for identity tests; null for inline kinds.
    const HeapObject *object() const noexcept { return isHeap() ? m_object : nullptr; }
    bool sameObject(const Value &other) const noexcept { return isHeap() && m_object == other.object(); }

private:
    Value(ValueKind kind, std::int64_t bits) noexcept : m_int(bits), m_kind(kind) {}
    Value(ValueKind kind, HeapObject *object) noexcept : m_object(object), m_kind(kind) { m_object->retain(); }
    // A new object, held by the value answered and counted in the current run's heap.
    static Value joined(PyText *text);
    static Value joined(ValueKind kind, ContainerObject *container);

    union {
        std::int64_t m_int;
        double m_double;
        HeapObject *m_object;
    };
    ValueKind m_kind;
};

inline void swap(Value &a, Value &b) noexcept { a.swap(b); }

using ValueList = std::vector<Value>;
// Argument values handed to a function without copying them into a list.
using Arguments = std::span<const Value>;

// A text, immutable to every program that can see it: only a sole holder extends it in place.
class PyText final : public HeapObject {
public:
    explicit PyText(QString text) : text(std::move(text)) {}
    QString text;

private:
    void dispose() noexcept override; // a short one is kept for reuse (text_recycling.h)
};

// A mutable ordered sequence, shared by every name bound to it.
class PyList final : public ContainerObject {
public:
    PyList() : ContainerObject(ValueKind::list) {}
    explicit PyList(ValueList items) : ContainerObject(ValueKind::list), items(std::move(items)) {}
    qint64 heldBytes() const noexcept override
    {
        return qint64(sizeof(PyList) + items.capacity() * sizeof(Value));
    }
    // Adds at the end or before position at, with the room it takes counted against the heap: a
    // list grows in place only through these.
    void append(Value item)
    {
        if (items.size() == items.capacity()) [[unlikely]]
            makeRoomForOneMore();
        items.push_back(std::move(item));
    }
    void insert(std::size_t at, Value item);
    ValueList items;

private:
    void makeRoomForOneMore();
};

// A fixed sequence: equal by content, usable as a dictionary key. Only its heap's collector
// empties one, when nothing can reach it any more.
class PyTuple final : public ContainerObject {
public:
    explicit PyTuple(ValueList items) : ContainerObject(ValueKind::tuple), items(std::move(items)) {}
    qint64 heldBytes() const noexcept override
    {
        return qint64(sizeof(PyTuple) + items.capacity() * sizeof(Value));
    }
    ValueList items;
};

// A map from values to values that keeps insertion order, with hashed lookup. Keys compare by the
// values' native equality (1 and 1.0 are one key, True is not 1, tuples by content, lists and
// dictionaries by identity). Lookups of a deeply nested tuple may throw the RecursionError.
class PyDict final : public ContainerObject {
public:
    struct Entry {
        Value key;
        Value value;
        std::size_t hash;
    };

    PyDict() : ContainerObject(ValueKind::dict) {}
    ~PyDict() override;
    qint64 heldBytes() const noexcept override
    {
        return qint64(sizeof(PyDict) + m_entries.capacity() * sizeof(Entry)
                      + m_slots.capacity() * sizeof(std::int32_t));
    }
    // Lets go of every entry, keeping the room: for the collector, on a dictionary nobody reaches.
    void clearEntries() noexcept;

    qsizetype size() const noexcept { return qsizetype(m_entries.size()); }
    bool isEmpty() const noexcept { return m_entries.empty(); }
    const std::vector<Entry> &entries() const noexcept { return m_entries; }

    // The value stored under the key, or null.
    const Value *find(const Value &key) const;
    Value *find(const Value &key);
    bool contains(const Value &key) const { return find(key) != nullptr; }
    // Stores the value; an existing key keeps its first object and its position.
    void set(const Value &key, Value value);

private:
    qsizetype slotOf(const Value &key, std::size_t hash) const;
    void grow();

    std::vector<Entry> m_entries;
    std::vector<std::int32_t> m_slots; // open addressing: index into m_entries, or -1
};

// The children of a def block: the very list of the program tree, read live as the block is
// edited, and keeping its def block alive.
using FunctionBody = std::shared_ptr<const std::vector<std::shared_ptr<PlacedBlock>>>;

// A function defined by a def block. Its body is the def block's children, shared with the tree.
struct PyFunction final : HeapObject {
    PyFunction(QString name, QStringList params, FunctionBody body)
        : name(std::move(name)), params(std::move(params)), body(std::move(body))
    {
    }
    QString name;
    QStringList params;
    FunctionBody body;
    std::vector<std::uint32_t> paramIds; // the params in the interpreter's name table, set when made
};

// A function written as a lambda block; its body text is evaluated afresh at every call.
struct PyLambda final : HeapObject {
    PyLambda(QStringList params, QString body) : params(std::move(params)), body(std::move(body)) {}
    QStringList params;
    QString body;
    std::vector<std::uint32_t> paramIds; // the params in the interpreter's name table, set when made
};

// The hook through which a value holds an object of a layer above the values, such as the turtle
// world's turtles and patch grids, without the values knowing that layer. As a value, a foreign
// object is true, equals only itself and hashes by its identity, so it can be a dictionary key;
// everything else the values do with it (its type name, its text, indexing, methods) they ask of
// the object. The layer that makes such objects tells its own kinds apart by their tag.
class ForeignObject : public HeapObject {
public:
    explicit ForeignObject(std::uint8_t tag) noexcept : m_tag(tag) {}

    std::uint8_t tag() const noexcept { return m_tag; }

    // The Spanish name of its kind, as messages use it ("una tortuga").
    virtual QString typeName() const = 0;
    // The text that print and str show, also inside a container.
    virtual QString text() const = 0;
    // object[key], and object[key] = value: each fails with the learner's error where it cannot.
    virtual Value item(const Value &key) const = 0;
    virtual void setItem(const Value &key, const Value &value) = 0;
    // object.name(args) inside an expression; by default the AttributeError of a kind without methods.
    virtual Value callMethod(const QString &name, Arguments args);

private:
    std::uint8_t m_tag;
};

inline Value::Value(const Ref<PyText> &object) noexcept : Value(ValueKind::text, object.get()) {}
inline Value::Value(const Ref<PyList> &object) noexcept : Value(ValueKind::list, object.get()) {}
inline Value::Value(const Ref<PyTuple> &object) noexcept : Value(ValueKind::tuple, object.get()) {}
inline Value::Value(const Ref<PyDict> &object) noexcept : Value(ValueKind::dict, object.get()) {}
inline Value::Value(const Ref<PyFunction> &object) noexcept : Value(ValueKind::function, object.get()) {}
inline Value::Value(const Ref<PyLambda> &object) noexcept : Value(ValueKind::lambda, object.get()) {}

inline const QString &Value::asText() const noexcept { return static_cast<PyText *>(m_object)->text; }
inline QString *Value::soleText() noexcept
{
    return isText() && m_object->refCount() == 1 ? &static_cast<PyText *>(m_object)->text : nullptr;
}
inline bool Value::appendToSoleText(const QString &tail)
{
    QString *const text = soleText();
    if (!text)
        return false;
    const qsizetype room = text->capacity();
    *text += tail;
    if (text->capacity() != room) // most appends fit the room a text grew to before
        ValueHeap::regrowText(*static_cast<PyText *>(m_object));
    return true;
}
inline PyList &Value::asList() const noexcept { return *static_cast<PyList *>(m_object); }
inline PyTuple &Value::asTuple() const noexcept { return *static_cast<PyTuple *>(m_object); }
inline PyDict &Value::asDict() const noexcept { return *static_cast<PyDict *>(m_object); }
inline PyFunction &Value::asFunction() const noexcept { return *static_cast<PyFunction *>(m_object); }
inline PyLambda &Value::asLambda() const noexcept { return *static_cast<PyLambda *>(m_object); }
inline ForeignObject &Value::asForeign() const noexcept { return *static_cast<ForeignObject *>(m_object); }
inline const ValueList &Value::sequenceItems() const noexcept
{
    return m_kind == ValueKind::list ? static_cast<PyList *>(m_object)->items
                                     : static_cast<PyTuple *>(m_object)->items;
}

inline qint64 ValueHeap::textBytes(const PyText &text) noexcept
{
    // The object, its buffer's header and the buffer.
    return qint64(sizeof(PyText)) + 16 + (qint64(text.text.capacity()) + 1) * qint64(sizeof(char16_t));
}

inline void ValueHeap::joinText(PyText &text)
{
    RunContext *const run = RunContext::current();
    if (!run)
        return;
    HeapAccount &account = *run->heap().m_account;
    ++account.members;
    text.m_account = &account;
    const qint64 bytes = textBytes(text);
    text.m_heapSlot = std::uint32_t(bytes); // a text is bounded far below 4 GiB
    charge(account, bytes);
}

inline void ValueHeap::regrowText(PyText &text)
{
    if (!text.m_account)
        return;
    const qint64 bytes = textBytes(text);
    const qint64 before = std::exchange(text.m_heapSlot, std::uint32_t(bytes));
    charge(*text.m_account, bytes - before);
}

inline void ValueHeap::leave(PyText &text) noexcept
{
    if (HeapAccount *const account = std::exchange(text.m_account, nullptr)) {
        account->bytes -= text.m_heapSlot;
        release(account);
    }
}

// The longest text a program may build; a longer one fails with a MemoryError. Lists, tuples and
// dictionaries are bounded by the memory budget of their run (ValueHeap) instead.
inline constexpr qsizetype maxTextLength = 10'000'000;

} // namespace zemarill
