#pragma once

#include <QtGlobal>

#include <cstdint>
#include <vector>

namespace zemarill {

class ContainerObject;
class HeapObject;
class PyText;

// The count of one heap, which the values counted in it reach: it outlives its heap while any of
// them lives, so that a value kept after its run (a monitor, a sweep's row) still gives back what
// it took when it goes.
struct HeapAccount {
    qint64 bytes = 0;
    qint64 budget = 0;
    qint64 members = 0; // the values that point here
    std::vector<ContainerObject *> containers;
    bool heapGone = false;
};

// The values that an interpreter's runs make: what they hold (texts, lists, tuples, dictionaries)
// is counted against a budget, and its containers are kept in view, so that those that only hold
// each other are freed without waiting for a holder that will never let go. A value joins the
// heap of the run current on its thread when it is made (RunContext, which owns it); one made with
// none current (the compiler's constants, the owner's own values) is counted nowhere.
class ValueHeap {
public:
    explicit ValueHeap(qint64 budgetBytes);
    // Frees the cycles left; values that outlive it stop being counted against anything.
    ~ValueHeap();
    ValueHeap(const ValueHeap &) = delete;
    ValueHeap &operator=(const ValueHeap &) = delete;

    qint64 budget() const noexcept { return m_account->budget; }
    qint64 bytesHeld() const noexcept { return m_account->bytes; }
    qsizetype containerCount() const noexcept { return qsizetype(m_account->containers.size()); }

    // Fails with std::bad_alloc when bytes more would pass the current heap's budget: asked before
    // a large block is taken, so that a program is stopped before the system runs out.
    static void checkRoom(qint64 bytes);

    // Frees every container that nothing outside the heap's containers holds.
    void collectCycles();

    // For the values: joining, growing and leaving a heap. Those of texts are inline (value.h): a
    // program makes and drops texts at nearly every step.
    static void joinText(PyText &text);
    static void regrowText(PyText &text);
    static void leave(PyText &text) noexcept;
    static void join(ContainerObject &container);
    // After the container's held bytes changed from before.
    static void regrow(ContainerObject &container, qint64 before);
    static void leave(ContainerObject &container) noexcept;

private:
    static qint64 textBytes(const PyText &text) noexcept;
    static void charge(HeapAccount &account, qint64 bytes)
    {
        account.bytes += bytes;
        if (bytes > 0 && account.bytes > account.budget) [[unlikely]]
            overBudget();
    }
    [[noreturn]] static void overBudget();
    static void release(HeapAccount *account) noexcept
    {
        if (--account->members == 0 && account->heapGone) [[unlikely]]
            delete account;
    }
    void collectIfDue();
    // The thread's heap of what outlived the heaps that made it.
    static ValueHeap &leftovers();

    HeapAccount *m_account;
    std::size_t m_collectAt; // the number of containers at which the next collection runs
    bool m_collecting = false;
};

} // namespace zemarill
