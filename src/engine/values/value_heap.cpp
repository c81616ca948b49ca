#include "engine/values/value_heap.h"

#include "engine/values/run_context.h"
#include "engine/values/value.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

namespace zemarill {
namespace {

// Collections wait until this many containers are alive at least, and then until their number has
// doubled since the last one: each costs a walk of the living, so their cost per container made
// stays constant, and cycles dropped meanwhile hold at most about as much as the living.
constexpr std::size_t fewestToCollect = 20'000;

// The values that a container holds directly.
template <class Visit>
void forEachHeld(ContainerObject &container, Visit &&visit)
{
    switch (container.kind()) {
    case ValueKind::list:
        for (const Value &item : static_cast<PyList &>(container).items)
            visit(item);
        break;
    case ValueKind::tuple:
        for (const Value &item : static_cast<PyTuple &>(container).items)
            visit(item);
        break;
    default:
        for (const PyDict::Entry &entry : static_cast<PyDict &>(container).entries()) {
            visit(entry.key);
            visit(entry.value);
        }
        break;
    }
}

} // namespace

ValueHeap::ValueHeap(qint64 budgetBytes)
    : m_account(new HeapAccount)
    , m_collectAt(fewestToCollect)
{
    m_account->budget = budgetBytes;
    m_account->members = 1; // the heap itself, until it goes
}

ValueHeap::~ValueHeap()
{
    collectCycles();
    // The containers still alive are held from outside (a monitor, a sweep's row): the thread's
    // heap of leftovers takes them in, so that those among them that come to hold only each other
    // are freed too. Texts keep this heap's account until they go.
    if (ValueHeap &rest = leftovers(); &rest != this) {
        HeapAccount &to = *rest.m_account;
        for (ContainerObject *container : m_account->containers) {
            const qint64 bytes = container->heldBytes();
            m_account->bytes -= bytes;
            --m_account->members;
            to.bytes += bytes;
            ++to.members;
            container->m_account = &to;
            container->m_heapSlot = std::uint32_t(to.containers.size());
            to.containers.push_back(container);
        }
        rest.collectIfDue();
    } else {
        for (ContainerObject *container : m_account->containers)
            container->m_heapSlot = 0;
    }
    m_account->containers.clear();
    m_account->heapGone = true;
    release(m_account);
}

ValueHeap &ValueHeap::leftovers()
{
    // Made on first use and so gone before the thread's end is checked for leaks.
    thread_local ValueHeap rest(std::numeric_limits<qint64>::max());
    return rest;
}

void ValueHeap::checkRoom(qint64 bytes)
{
    if (const RunContext *run = RunContext::current(); run && bytes > run->heap().budget() - run->heap().bytesHeld())
        throw std::bad_alloc();
}

void ValueHeap::overBudget()
{
    throw std::bad_alloc(); // the caller's value leaves the account as it goes
}

void ValueHeap::join(ContainerObject &container)
{
    RunContext *const run = RunContext::current();
    if (!run)
        return;
    ValueHeap &heap = run->heap();
    HeapAccount &account = *heap.m_account;
    ++account.members;
    container.m_account = &account;
    container.m_heapSlot = std::uint32_t(account.containers.size());
    account.containers.push_back(&container);
    charge(account, container.heldBytes());
    heap.collectIfDue();
}

void ValueHeap::regrow(ContainerObject &container, qint64 before)
{
    if (container.m_account)
        charge(*container.m_account, container.heldBytes() - before);
}

void ValueHeap::leave(ContainerObject &container) noexcept
{
    HeapAccount *const account = std::exchange(container.m_account, nullptr);
    if (!account)
        return;
    account->bytes -= container.heldBytes();
    if (!account->heapGone) {
        std::vector<ContainerObject *> &containers = account->containers;
        ContainerObject *const last = containers.back();
        containers[container.m_heapSlot] = last;
        last->m_heapSlot = container.m_heapSlot;
        containers.pop_back();
    }
    release(account);
}

void ValueHeap::collectIfDue()
{
    if (m_account->containers.size() >= m_collectAt && !m_collecting) [[unlikely]]
        collectCycles();
}

void ValueHeap::collectCycles()
{
    // Trial deletion: a container's holders less those among the heap's containers are its
    // holders from outside (names, the interpreter's own values, the owner's). What such holders
    // reach stays; every other container is held only by cycles, and is emptied, which frees it.
    std::vector<ContainerObject *> &containers = m_account->containers;
    const std::size_t count = containers.size();
    const auto memberSlot = [&](const Value &value) -> std::size_t {
        if (value.kind() != ValueKind::list && value.kind() != ValueKind::tuple && value.kind() != ValueKind::dict)
            return count;
        const auto *const container = static_cast<const ContainerObject *>(value.object());
        return container->m_account == m_account && container->m_heapSlot < count
                       && containers[container->m_heapSlot] == container
                   ? container->m_heapSlot
                   : count;
    };
    std::vector<std::int64_t> outside(count);
    for (std::size_t i = 0; i < count; ++i)
        outside[i] = containers[i]->refCount();
    for (std::size_t i = 0; i < count; ++i)
        forEachHeld(*containers[i], [&](const Value &held) {
            if (const std::size_t slot = memberSlot(held); slot < count)
                --outside[slot];
        });

    // Marks what is held from outside, and everything it reaches, with -1.
    std::vector<std::size_t> reached;
    for (std::size_t i = 0; i < count; ++i)
        if (outside[i] > 0) {
            outside[i] = -1;
            reached.push_back(i);
        }
    while (!reached.empty()) {
        ContainerObject &container = *containers[reached.back()];
        reached.pop_back();
        forEachHeld(container, [&](const Value &held) {
            if (const std::size_t slot = memberSlot(held); slot < count && outside[slot] != -1) {
                outside[slot] = -1;
                reached.push_back(slot);
            }
        });
    }

    // The rest are held while they are emptied, so that none goes while another is emptied.
    std::vector<Ref<ContainerObject>> unreached;
    for (std::size_t i = 0; i < count; ++i)
        if (outside[i] != -1)
            unreached.emplace_back(containers[i]);
    m_collecting = true;
    for (const Ref<ContainerObject> &container : unreached) {
        switch (container->kind()) {
        case ValueKind::list:
            static_cast<PyList &>(*container).items.clear();
            break;
        case ValueKind::tuple:
            static_cast<PyTuple &>(*container).items.clear();
            break;
        default:
            static_cast<PyDict &>(*container).clearEntries();
            break;
        }
    }
    unreached.clear();
    m_collecting = false;
    m_collectAt = std::max(fewestToCollect, 2 * containers.size());
}

} // namespace zemarill
