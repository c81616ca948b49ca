/*
 * Runs the sign-in flow's state and reaches the account and the screen only through callbacks, so
 * it works without widgets.
 */
#include "ui/screens/account/login_screen_state.h"

#include "services/auth_manager.h"

namespace zemarill {

LoginScreenState::Account LoginScreenState::Account::manager()
{
    return {.canUseGoogleButton = [] { return AuthManager::instance().canUseGoogleButton(); },
            .signInWithGoogle = [] { return AuthManager::instance().signInWithGoogle(); },
            .hasUser = [] { return AuthManager::instance().user().value().has_value(); }};
}

LoginScreenState::LoginScreenState(Account account, Screen screen)
    : m_account(std::move(account)), m_screen(std::move(screen))
{
}

QCoro::Task<> LoginScreenState::signInWithGoogle()
{
    // Holding a shared pointer to itself keeps the state alive across the await, even if the
    // screen that owns it is destroyed meanwhile.
    const auto self = shared_from_this();
    m_busy = true;
    m_error.reset();
    m_screen.changed();
    bool failed = false;
    try {
        co_await m_account.signInWithGoogle();
    } catch (const CloudError &) {
        failed = true;
    }
    // Only CloudError is caught; any other exception leaves the task.
    if (failed)
        m_error = QStringLiteral("No se pudo iniciar sesión. Intenta de nuevo.");
    // When the screen is no longer shown, busy stays true and no change is sent, because nobody is
    // left to redraw.
    if (m_screen.isShown()) {
        m_busy = false;
        m_screen.changed();
    }
}

void LoginScreenState::appleComingSoon() const
{
    m_screen.showMessage(QStringLiteral("Disponible próximamente (falta activar la cuenta de Apple Developer)"));
}

void LoginScreenState::onUserChanged() const
{
    if (m_screen.isShown() && m_account.hasUser())
        m_screen.goHome();
}

} // namespace zemarill
