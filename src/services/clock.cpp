/*
 * Time comes from the installed context's clock, else from the system.
 */
#include "services/clock.h"

#include "services/service_context.h"

namespace zemarill {

QDateTime currentDateTime()
{
    return ServiceContext::isInstalled() ? ServiceContext::current().now() : QDateTime::currentDateTime();
}

} // namespace zemarill
