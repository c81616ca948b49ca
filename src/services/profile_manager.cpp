#include "services/profile_manager.h"

#include "services/auth_manager.h"
#include "services/service_context.h"

namespace zemarill {

ProfileManager &ProfileManager::instance()
{
    return ServiceContext::current().profile();
}

QCoro::Task<> ProfileManager::init()
{
    if (m_started)
        co_return;
    m_started = true;
    QObject::connect(&AuthManager::instance().user(), &ValueNotifier::changed, &m_avatarId,
                     [this] { onUserChanged(); });
    onUserChanged();
}

void ProfileManager::onUserChanged()
{
    // No profile document can be read without a cloud service: every user shows as the guest.
    m_displayName.set(std::nullopt);
    m_avatarId.set(guestAvatar());
    m_photoUrl.set(std::nullopt);
}

QCoro::Task<> ProfileManager::setDisplayName(const QString &)
{
    co_return;
}

QCoro::Task<> ProfileManager::setAvatar(const QString &)
{
    co_return;
}

} // namespace zemarill
