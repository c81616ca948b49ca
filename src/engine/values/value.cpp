#include "engine/values/value.h"

#include "engine/values/key_hash.h"
#include "engine/values/text_recycling.h"
#include "engine/values/value_ops.h"

#include <algorithm>

namespace zemarill {

void HeapObject::release() noexcept
{
    if (--m_refs == 0)
        destroyHeapObject(this);
}

void HeapObject::destroyHeapObject(HeapObject *object) noexcept
{
    // Freeing a container releases its elements; those that die meanwhile wait here, so a list
    // nested a million levels deep is freed by this loop rather than by a million nested calls.
    thread_local std::vector<HeapObject *> pending;
    thread_local bool draining = false;
    if (draining) {
        pending.push_back(object);
        return;
    }
    draining = true;
    object->dispose();
    while (!pending.empty()) {
        HeapObject *const next = pending.back();
        pending.pop_back();
        next->dispose();
    }
    draining = false;
}

void PyText::dispose() noexcept
{
    ValueHeap::leave(*this);
    text_recycling::give(this);
}

// Held first, so that an object past the budget goes again; held only by the value, so that a
// text, made at nearly every step, costs no count raised and let go.
Value Value::joined(PyText *text)
{
    Value value(ValueKind::text, text);
    ValueHeap::joinText(*text);
    return value;
}

Value Value::joined(ValueKind kind, ContainerObject *container)
{
    Value value(kind, container);
    ValueHeap::join(*container);
    return value;
}

Value Value::fromText(QString text)
{
    return joined(new PyText(std::move(text)));
}

Value Value::newText(qsizetype length)
{
    return joined(text_recycling::take(length));
}

Value Value::textOf(QStringView units)
{
    return textOf(units, {});
}

Value Value::textOf(QStringView first, QStringView second)
{
    Value text = newText(first.size() + second.size());
    char16_t *const out = reinterpret_cast<char16_t *>(text.soleText()->data());
    std::copy_n(second.utf16(), second.size(), std::copy_n(first.utf16(), first.size(), out));
    return text;
}

Value Value::newList(std::vector<Value> items)
{
    return joined(ValueKind::list, new PyList(std::move(items)));
}

Value Value::newTuple(std::vector<Value> items)
{
    return joined(ValueKind::tuple, new PyTuple(std::move(items)));
}

Value Value::newDict()
{
    return joined(ValueKind::dict, new PyDict());
}

void PyList::makeRoomForOneMore()
{
    const qint64 before = heldBytes();
    const std::size_t room = std::max<std::size_t>(4, items.capacity() * 2);
    ValueHeap::checkRoom(qint64((room - items.capacity()) * sizeof(Value)));
    items.reserve(room);
    ValueHeap::regrow(*this, before);
}

void PyList::insert(std::size_t at, Value item)
{
    if (items.size() == items.capacity())
        makeRoomForOneMore();
    items.insert(items.begin() + std::ptrdiff_t(std::min(at, items.size())), std::move(item));
}

namespace {

std::size_t hashOfKey(const Value &key)
{
    return key.isInt() ? intKeyHash(key.asInt()) : keyHash(key);
}

// The slot of the key or the free one where it would go, probing from slot i on. Out of line: the
// int keys' search stays free of calls.
[[gnu::noinline]] qsizetype slotComparingKeys(const std::vector<PyDict::Entry> &entries,
                                             const std::vector<std::int32_t> &table, const Value &key,
                                             std::size_t hash, std::size_t i)
{
    const std::size_t mask = table.size() - 1;
    for (;; i = (i + 1) & mask) {
        const std::int32_t entry = table[i];
        if (entry < 0)
            return qsizetype(i);
        const PyDict::Entry &candidate = entries[std::size_t(entry)];
        if (candidate.hash == hash && keysEqual(candidate.key, key))
            return qsizetype(i);
    }
}

} // namespace

PyDict::~PyDict() = default;

void PyDict::clearEntries() noexcept
{
    m_slots.clear();
    m_entries.clear();
}

qsizetype PyDict::slotOf(const Value &key, std::size_t hash) const
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = hash & mask;
    if (!key.isInt())
        return slotComparingKeys(m_entries, m_slots, key, hash, i);
    // An int key is the commonest: while the candidates are ints too, their numbers decide.
    for (;; i = (i + 1) & mask) {
        const std::int32_t entry = m_slots[i];
        if (entry < 0)
            return qsizetype(i);
        const Entry &candidate = m_entries[std::size_t(entry)];
        if (candidate.hash != hash)
            continue;
        if (!candidate.key.isInt()) [[unlikely]]
            return slotComparingKeys(m_entries, m_slots, key, hash, i); // an equal float, say
        if (candidate.key.asInt() == key.asInt())
            return qsizetype(i);
    }
}

const Value *PyDict::find(const Value &key) const
{
    if (m_entries.empty())
        return nullptr;
    const std::int32_t entry = m_slots[std::size_t(slotOf(key, hashOfKey(key)))];
    return entry < 0 ? nullptr : &m_entries[std::size_t(entry)].value;
}

Value *PyDict::find(const Value &key)
{
    return const_cast<Value *>(std::as_const(*this).find(key));
}

void PyDict::set(const Value &key, Value value)
{
    const std::size_t hash = hashOfKey(key);
    qsizetype slot = -1;
    if (!m_slots.empty()) {
        slot = slotOf(key, hash);
        const std::int32_t entry = m_slots[std::size_t(slot)];
        if (entry >= 0) {
            m_entries[std::size_t(entry)].value = std::move(value);
            return;
        }
    }
    const qint64 before = heldBytes();
    if (m_entries.size() == m_entries.capacity())
        ValueHeap::checkRoom(qint64(std::max<std::size_t>(1, m_entries.size()) * (sizeof(Entry) + 4 * sizeof(std::int32_t))));
    m_entries.push_back({key, std::move(value), hash});
    if (m_entries.size() * 2 > m_slots.size())
        grow();
    else
        m_slots[std::size_t(slot)] = std::int32_t(m_entries.size() - 1);
    ValueHeap::regrow(*this, before);
}

void PyDict::grow()
{
    m_slots.assign(std::max<std::size_t>(8, m_slots.size() * 2), -1);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t e = 0; e < m_entries.size(); ++e) {
        std::size_t i = m_entries[e].hash & mask;
        while (m_slots[i] >= 0)
            i = (i + 1) & mask;
        m_slots[i] = std::int32_t(e);
    }
}

} // namespace zemarill
