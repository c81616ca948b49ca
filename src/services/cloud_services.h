#pragma once

#include "engine/program/block_def.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <vector>

namespace zemarill {

// Community publishing. No user is ever signed in, so nothing is ever published or sent.
class CommunityService {
public:
    CommunityService() = delete;

    static QCoro::Task<> publish(const QString &description, const QStringList &outputs,
                                 const std::vector<BlockDefPtr> &blocks, int points, const QString &title);
};

// Progress synchronisation with an account; progress never leaves the machine.
class ProgressSync {
public:
    ProgressSync() = delete;

    static QCoro::Task<> mergeWithCloud();
};

// Push messages have no implementation on this platform.
class PushNotificationManager {
public:
    // Created at first use in the installed services' context, and gone with it.
    static PushNotificationManager &instance();

    PushNotificationManager(const PushNotificationManager &) = delete;
    PushNotificationManager &operator=(const PushNotificationManager &) = delete;

    QCoro::Task<> start();

private:
    // Made by the services' context, at the first instance().
    friend class ServiceContext;
    PushNotificationManager() = default;
};

} // namespace zemarill
