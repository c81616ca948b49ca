#pragma once

#include <QDateTime>

#include <functional>

namespace zemarill {

// The current local date and time, from the system or from the clock that tests set.
QDateTime currentDateTime();

// Replaces the clock for the whole process; an empty function restores the system's.
void setClock(std::function<QDateTime()> clock);

} // namespace zemarill
