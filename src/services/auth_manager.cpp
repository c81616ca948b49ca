/*
 * Guest-only account operations: init does nothing, and sign-in, sign-out and deletion each throw
 * CloudError with a Spanish message.
 */
#include "services/auth_manager.h"

#include "services/service_context.h"

namespace zemarill {

namespace {

QString noCloudMessage()
{
    return QStringLiteral("no se ha inicializado ninguna aplicación en la nube");
}

} // namespace

AuthManager &AuthManager::instance()
{
    return ServiceContext::current().auth();
}

QCoro::Task<> AuthManager::init()
{
    co_return;
}

QCoro::Task<> AuthManager::signInWithGoogle()
{
    // The co_return only makes this a coroutine, so the error reaches whoever awaits the task.
    throw CloudError(QStringLiteral("el inicio de sesión con Google no está disponible en esta plataforma"));
    co_return;
}

QCoro::Task<> AuthManager::signOut()
{
    throw CloudError(noCloudMessage());
    co_return;
}

QCoro::Task<> AuthManager::deleteAccount()
{
    throw CloudError(noCloudMessage());
    co_return;
}

} // namespace zemarill
