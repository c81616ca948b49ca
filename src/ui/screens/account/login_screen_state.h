#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace zemarill {

// The sign-in screen's state, without widgets: whether a sign-in is under way and its error.
class LoginScreenState : public std::enable_shared_from_this<LoginScreenState> {
public:
    struct Account {
        std::function<bool()> canUseGoogleButton;
        std::function<QCoro::Task<>()> signInWithGoogle; // throws CloudError
        std::function<bool()> hasUser;
        static Account manager();
    };
    struct Screen {
        std::function<bool()> isShown;
        std::function<void()> changed;
        std::function<void(const QString &)> showMessage;
        // Puts the home screen in the sign-in screen's place.
        std::function<void()> goHome;
    };

    LoginScreenState(Account account, Screen screen);

    bool isBusy() const { return m_busy; }
    const std::optional<QString> &error() const { return m_error; }
    bool offersGoogle() const { return m_account.canUseGoogleButton(); }

    QCoro::Task<> signInWithGoogle();
    void appleComingSoon() const;
    void onUserChanged() const;

private:
    Account m_account;
    Screen m_screen;
    bool m_busy = false;
    std::optional<QString> m_error;
};

} // namespace zemarill
