#include "services/auth_manager.h"

namespace zemarill {

namespace {

QString noCloudMessage()
{
    return QStringLiteral("no se ha inicializado ninguna aplicación en la nube");
}

} // namespace

AuthManager &AuthManager::instance()
{
    static AuthManager manager;
    return manager;
}

QCoro::Task<> AuthManager::init()
{
    co_return;
}

QCoro::Task<> AuthManager::signInWithGoogle()
{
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
