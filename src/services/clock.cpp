#include "services/clock.h"

namespace zemarill {
namespace {

std::function<QDateTime()> &injectedClock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

} // namespace

QDateTime currentDateTime()
{
    return injectedClock() ? injectedClock()() : QDateTime::currentDateTime();
}

void setClock(std::function<QDateTime()> clock)
{
    injectedClock() = std::move(clock);
}

} // namespace zemarill
