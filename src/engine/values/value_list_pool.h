#pragma once

#include "engine/values/value.h"

#include <cstddef>
#include <vector>

namespace zemarill {

// The argument lists of user function calls are made and dropped at every call, many at once in a
// recursion: a few emptied ones kept per thread spare the allocator that round trip. Values belong
// to their interpreter's thread, and so do these lists.
class ValueListPool {
public:
    static ValueList take(std::size_t capacity)
    {
        std::vector<ValueList> &lists = idle();
        if (lists.empty()) {
            ValueList list;
            list.reserve(capacity);
            return list;
        }
        ValueList list = std::move(lists.back());
        lists.pop_back();
        list.reserve(capacity);
        return list;
    }

    static void give(ValueList &&list)
    {
        std::vector<ValueList> &lists = idle();
        if (lists.size() >= maxKept || list.capacity() > maxCapacity)
            return;
        list.clear();
        lists.push_back(std::move(list));
    }

private:
    static constexpr std::size_t maxKept = 64;
    static constexpr std::size_t maxCapacity = 16;

    static std::vector<ValueList> &idle()
    {
        thread_local std::vector<ValueList> lists;
        return lists;
    }
};

} // namespace zemarill
