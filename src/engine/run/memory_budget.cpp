/*
 * Works out, on the first call only, how much memory a run's values may hold: a quarter of the
 * physical memory reported by the system, capped at largestBudget.
 */
#include "engine/run/memory_budget.h"

#include <algorithm>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace zemarill {
namespace {

constexpr qint64 largestBudget = qint64{2} << 30;

qint64 physicalMemory()
{
#ifdef Q_OS_WIN
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof(status);
    return GlobalMemoryStatusEx(&status) ? qint64(status.ullTotalPhys) : 0;
#else
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageBytes = sysconf(_SC_PAGE_SIZE);
    return pages > 0 && pageBytes > 0 ? qint64(pages) * qint64(pageBytes) : 0;
#endif
}

} // namespace

qint64 machineMemoryBudget()
{
    // Example: 16 GiB gives 4 GiB, capped to 2 GiB; 4 GiB gives 1 GiB; a machine reporting nothing
    // gets 512 MiB.
    static const qint64 budget = [] {
        const qint64 physical = physicalMemory();
        // A machine that does not tell is taken as a small one.
        return physical > 0 ? std::min(physical / 4, largestBudget) : largestBudget / 4;
    }();
    return budget;
}

} // namespace zemarill
