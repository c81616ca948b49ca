/*
 * Each cloud operation here completes at once doing nothing; only
 * PushNotificationManager::instance reaches the installed services' context.
 */
#include "services/cloud_services.h"

#include "services/service_context.h"

namespace zemarill {

// Parameters go unnamed because nothing is published.
QCoro::Task<> CommunityService::publish(const QString &, const QStringList &, const std::vector<BlockDefPtr> &,
                                        int, const QString &)
{
    co_return;
}

QCoro::Task<> ProgressSync::mergeWithCloud()
{
    co_return;
}

PushNotificationManager &PushNotificationManager::instance()
{
    return ServiceContext::current().pushNotifications();
}

QCoro::Task<> PushNotificationManager::start()
{
    co_return;
}

} // namespace zemarill
