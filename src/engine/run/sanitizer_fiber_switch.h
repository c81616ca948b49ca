#pragma once

#include <cstddef>

// AddressSanitizer must be told about every switch between stacks, or it reports false errors
// (and misses real ones) on the interpreter's fibers. Without ASan these do nothing.
#if defined(__SANITIZE_ADDRESS__)
#define ZEMARILL_HAS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEMARILL_HAS_ASAN 1
#endif
#endif

#ifdef ZEMARILL_HAS_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace zemarill::sanitizer {

// A stack's lowest address and size.
struct StackBounds {
    const void *bottom = nullptr;
    std::size_t size = 0;
};

// Before switching to the stack `to`; `fakeStack` keeps this stack's state (none when leaving for good).
inline void startSwitch([[maybe_unused]] void **fakeStack, [[maybe_unused]] const StackBounds &to)
{
#ifdef ZEMARILL_HAS_ASAN
    __sanitizer_start_switch_fiber(fakeStack, to.bottom, to.size);
#endif
}

// Just after arriving on a stack; `from` learns the stack that was left.
inline void finishSwitch([[maybe_unused]] void *fakeStack, [[maybe_unused]] StackBounds *from)
{
#ifdef ZEMARILL_HAS_ASAN
    __sanitizer_finish_switch_fiber(fakeStack, from ? &from->bottom : nullptr, from ? &from->size : nullptr);
#endif
}

} // namespace zemarill::sanitizer
