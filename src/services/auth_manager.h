#pragma once

#include "services/value_holder.h"

#include <QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>

namespace zemarill {

// A signed-in account. No cloud service is linked, so none ever exists; the type is what
// screens would read if one did.
struct CloudUser {
    QString id;
    std::optional<QString> displayName;
    std::optional<QString> photoUrl;
};

// The failure of an account operation; message() is Spanish and may be shown after a colon.
class CloudError : public std::runtime_error {
public:
    explicit CloudError(const QString &message) : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromStdString(what()); }
};

// The account of the learner, who always works as a guest: nothing signs in, nothing is sent.
class AuthManager {
public:
    // Created at first use in the installed services' context, and gone with it.
    static AuthManager &instance();

    AuthManager(const AuthManager &) = delete;
    AuthManager &operator=(const AuthManager &) = delete;

    // Created empty; nothing in this system ever sets it.
    const ValueHolder<std::optional<CloudUser>> &user() const { return m_user; }

    QCoro::Task<> init();
    // Only a build that demanded an account would send the learner to sign in.
    bool requiresLogin() const { return m_loginRequired && !m_user.value(); }
    bool canUseGoogleButton() const { return false; }

    // There is no sign-in service on this desktop platform: always fails with CloudError.
    QCoro::Task<> signInWithGoogle();
    // No cloud application exists: both fail at once with CloudError and change nothing.
    QCoro::Task<> signOut();
    QCoro::Task<> deleteAccount();

private:
    // Made by the services' context, at the first instance().
    friend class ServiceContext;
    AuthManager() = default;

    ValueHolder<std::optional<CloudUser>> m_user;
    const bool m_loginRequired = false;
};

} // namespace zemarill
