#include "engine/values/text_recycling.h"

#include <algorithm>
#include <array>
#include <bit>
#include <new>
#include <utility>

namespace zemarill::text_recycling {
namespace {

// Buffers are kept by capacity class, 16 to 256 code units, each class twice the one before: a
// text takes a buffer of the smallest class that holds it, so it wastes less than half of it.
constexpr qsizetype smallestClass = 16;
constexpr int classCount = 5;
constexpr qsizetype largestClass = smallestClass << (classCount - 1);
constexpr std::size_t buffersPerClass = 64;
// Objects up to this size are all given blocks of it, so that every kept block serves any of them.
constexpr std::size_t objectBytes = 48;
constexpr std::size_t objectsKept = 512;

// Fixed arrays filled from the front: a use costs no more than a count and an index.
struct Kept {
    ~Kept()
    {
        for (std::size_t i = 0; i < objectCount; ++i)
            ::operator delete(objects[i]);
    }

    std::array<void *, objectsKept> objects{};
    std::size_t objectCount = 0;
    std::array<std::array<QString, buffersPerClass>, classCount> buffers;
    std::array<std::size_t, classCount> bufferCount{};
};

// The thread's store, made at its first use: a plain pointer, so that each use is one load.
thread_local Kept *threadStore = nullptr;
// Texts may outlive the thread's store (a value held by a static is freed after it): they then
// go straight back to the allocator.
thread_local bool storeGone = false;

struct StoreOwner {
    ~StoreOwner()
    {
        storeGone = true;
        delete std::exchange(threadStore, nullptr);
    }
};

[[gnu::noinline]] Kept *makeStore()
{
    if (storeGone)
        return nullptr;
    thread_local StoreOwner owner;
    threadStore = new Kept;
    return threadStore;
}

Kept *store()
{
    if (Kept *kept = threadStore) [[likely]]
        return kept;
    return makeStore();
}

// The smallest class that holds length units, or -1 when none does.
int classHolding(qsizetype length)
{
    if (length > largestClass)
        return -1;
    return length <= smallestClass ? 0 : int(std::bit_width(std::size_t(length - 1) / std::size_t(smallestClass)));
}

// The largest class that a buffer of that capacity fills, or -1 when it is too small or so large
// that keeping it would hold memory no short text needs.
int classFilledBy(qsizetype capacity)
{
    if (capacity < smallestClass || capacity >= 2 * largestClass)
        return -1;
    return int(std::bit_width(std::size_t(capacity) / std::size_t(smallestClass))) - 1;
}

} // namespace

void *takeObject(std::size_t size)
{
    if (size > objectBytes)
        return ::operator new(size);
    if (Kept *kept = store(); kept && kept->objectCount > 0)
        return kept->objects[--kept->objectCount];
    return ::operator new(objectBytes);
}

void giveObject(void *memory, std::size_t size) noexcept
{
    if (size <= objectBytes) {
        if (Kept *kept = store(); kept && kept->objectCount < objectsKept) {
            kept->objects[kept->objectCount++] = memory;
            return;
        }
    }
    ::operator delete(memory);
}

QString takeBuffer(qsizetype length)
{
    const int k = classHolding(length);
    if (k < 0)
        return QString(length, Qt::Uninitialized);
    if (Kept *kept = store(); kept && kept->bufferCount[std::size_t(k)] > 0) {
        QString buffer = std::move(kept->buffers[std::size_t(k)][--kept->bufferCount[std::size_t(k)]]);
        buffer.resize(length); // within its capacity: nothing is allocated
        return buffer;
    }
    QString buffer(smallestClass << k, Qt::Uninitialized);
    buffer.resize(length);
    return buffer;
}

QString copy(QStringView units)
{
    QString text = takeBuffer(units.size());
    std::copy_n(units.utf16(), units.size(), reinterpret_cast<char16_t *>(text.data()));
    return text;
}

QString concatenation(QStringView first, QStringView second)
{
    QString text = takeBuffer(first.size() + second.size());
    char16_t *const out = std::copy_n(first.utf16(), first.size(), reinterpret_cast<char16_t *>(text.data()));
    std::copy_n(second.utf16(), second.size(), out);
    return text;
}

void giveBuffer(QString &&text) noexcept
{
    if (!text.isDetached())
        return; // shared, or characters that were never allocated
    const int k = classFilledBy(text.capacity());
    if (k < 0)
        return;
    Kept *kept = store();
    if (kept && kept->bufferCount[std::size_t(k)] < buffersPerClass)
        kept->buffers[std::size_t(k)][kept->bufferCount[std::size_t(k)]++] = std::move(text);
}

} // namespace zemarill::text_recycling
