#include "engine/values/text_recycling.h"

#include "engine/values/value.h"

#include <array>
#include <bit>
#include <memory>
#include <utility>

namespace zemarill::text_recycling {
namespace {

// Texts are kept by the capacity class of their buffers, 16 to 256 code units, each class twice
// the one before: a text takes one of the smallest class that holds it, so it wastes less than
// half of its buffer.
constexpr qsizetype smallestClass = 16;
constexpr int classCount = 5;
constexpr qsizetype largestClass = smallestClass << (classCount - 1);
constexpr std::size_t keptPerClass = 64;

// Fixed arrays filled from the front: a use costs no more than a count and an index.
struct Kept {
    std::array<std::array<std::unique_ptr<PyText>, keptPerClass>, classCount> texts{};
    std::array<std::size_t, classCount> counts{};
};

// The thread's store, made at its first use: a plain pointer, so that each use is one load.
thread_local Kept *threadStore = nullptr;
// Texts may outlive the thread's store (a value held by a static is freed after it): they are
// then deleted at once.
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

PyText *take(qsizetype length)
{
    const int k = classHolding(length);
    if (k < 0)
        return new PyText(QString(length, Qt::Uninitialized));
    if (Kept *kept = store(); kept && kept->counts[std::size_t(k)] > 0) {
        PyText *const text = kept->texts[std::size_t(k)][--kept->counts[std::size_t(k)]].release();
        text->text.resize(length); // within its capacity: nothing is allocated
        return text;
    }
    auto *const text = new PyText(QString(smallestClass << k, Qt::Uninitialized));
    text->text.resize(length);
    return text;
}

void give(PyText *text) noexcept
{
    // Only a buffer of its own is kept: one shared with a QString elsewhere may be read there.
    if (const int k = text->text.isDetached() ? classFilledBy(text->text.capacity()) : -1; k >= 0) {
        if (Kept *kept = store(); kept && kept->counts[std::size_t(k)] < keptPerClass) {
            kept->texts[std::size_t(k)][kept->counts[std::size_t(k)]++].reset(text);
            return;
        }
    }
    delete text;
}

} // namespace zemarill::text_recycling
