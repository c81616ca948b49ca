#pragma once

#include "ui/kit/page_stack.h"
#include "ui/screens/profile/profile_screen_state.h"

#include <memory>

class QPushButton;
class QVBoxLayout;

namespace zemarill {

class PixelPanel;

// The player's avatar and name, the story introduction again, the account's actions and the
// content's licence. It shows the profile's holders live and keeps nothing of its own.
class ProfileScreen : public Page {
    Q_OBJECT
public:
    ProfileScreen();
    explicit ProfileScreen(ProfileServices services);
    ~ProfileScreen() override;

    ProfileScreenState &state() const { return *m_state; }
    QPushButton *licenseBadge() const { return m_licenseBadge; }

private:
    // The panel's avatar, name and account line, drawn again whenever a holder changes.
    void showPlayer();
    QPushButton *actionButton(const QString &text, const QString &objectName, const QString &icon, const QColor &color);

    std::shared_ptr<ProfileScreenState> m_state;
    QWidget *m_content;
    QVBoxLayout *m_player;
    QPushButton *m_licenseBadge = nullptr;
};

} // namespace zemarill
