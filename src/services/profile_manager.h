#pragma once

#include "services/value_holder.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace zemarill {

// The player's public profile. Without a signed-in user there is no profile document, so it
// keeps the guest's values and drops every change.
class ProfileManager {
public:
    // Created at first use in the installed services' context, and gone with it.
    static ProfileManager &instance();

    ProfileManager(const ProfileManager &) = delete;
    ProfileManager &operator=(const ProfileManager &) = delete;

    // None makes the profile screen show its default name.
    const ValueHolder<std::optional<QString>> &displayName() const { return m_displayName; }
    const ValueHolder<QString> &avatarId() const { return m_avatarId; }
    const ValueHolder<std::optional<QString>> &photoUrl() const { return m_photoUrl; }
    bool isStarted() const { return m_started; }

    // Once per process: follows the signed-in user and applies its values; later calls do nothing.
    QCoro::Task<> init();
    void onUserChanged();

    QCoro::Task<> setDisplayName(const QString &name);
    QCoro::Task<> setAvatar(const QString &avatarId);

private:
    // Made by the services' context, at the first instance().
    friend class ServiceContext;
    ProfileManager() = default;

    static QString guestAvatar() { return QStringLiteral("avatar_1"); }

    ValueHolder<std::optional<QString>> m_displayName;
    ValueHolder<QString> m_avatarId{guestAvatar()};
    ValueHolder<std::optional<QString>> m_photoUrl;
    bool m_started = false;
};

} // namespace zemarill
