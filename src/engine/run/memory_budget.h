#pragma once

#include <QtGlobal>

namespace zemarill {

// The memory a run's values may hold on this machine: a quarter of its physical memory, at most
// 2 GiB, so that a program that keeps too much fails in Spanish long before the system has to end
// the application. Worked out once.
qint64 machineMemoryBudget();

} // namespace zemarill
