#include "services/cloud_services.h"

namespace zemarill {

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
    static PushNotificationManager manager;
    return manager;
}

QCoro::Task<> PushNotificationManager::start()
{
    co_return;
}

} // namespace zemarill
