#pragma once

#include "ui/kit/page_stack.h"
#include "ui/screens/account/login_screen_state.h"

#include <functional>
#include <memory>

class QVBoxLayout;

namespace zemarill {

// The sign-in screen. No learner reaches it: nobody is asked to sign in, and no sign-out or
// account deletion ever succeeds to lead here.
class LoginScreen : public Page {
    Q_OBJECT
public:
    using PageFactory = std::function<std::unique_ptr<Page>()>;

    // The home screen that a signed-in user goes on to; without one the screen stays.
    explicit LoginScreen(PageFactory makeHome = {});
    LoginScreen(LoginScreenState::Account account, PageFactory makeHome);
    ~LoginScreen() override;

    LoginScreenState &state() const { return *m_state; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showState();

    std::shared_ptr<LoginScreenState> m_state;
    QVBoxLayout *m_panel;
};

} // namespace zemarill
