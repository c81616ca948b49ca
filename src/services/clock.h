#pragma once

#include <QDateTime>

namespace zemarill {

// The current local date and time: the installed services' context's clock
// (services/service_context.h), or the system's when no context is installed.
QDateTime currentDateTime();

} // namespace zemarill
