#pragma once

#include "ui/kit/page_stack.h"
#include "ui/screens/account/login_screen_state.h"

#include <functional>
#include <memory>
#include <vector>

class QLabel;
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
    void buildPanel();

    std::shared_ptr<LoginScreenState> m_state;
    QVBoxLayout *m_panel;
    // The panel's parts, each shown or hidden as one.
    std::vector<QWidget *> m_busy;
    std::vector<QWidget *> m_choices;
    std::vector<QWidget *> m_errorPart;
    QLabel *m_error = nullptr;
};

} // namespace zemarill
