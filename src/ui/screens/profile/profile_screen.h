#pragma once

#include "ui/kit/page_stack.h"
#include "ui/screens/profile/profile_screen_state.h"

#include <memory>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zemarill {

class PixelPanel;
class PlayerAvatarCircle;
class StyledText;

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
    // The panel's avatar, name and account line, following the holders whenever one changes.
    void showPlayer();
    void buildPlayer();
    QPushButton *actionButton(const QString &text, const QString &objectName, const QString &icon, const QColor &color);

    std::shared_ptr<ProfileScreenState> m_state;
    QWidget *m_content;
    QVBoxLayout *m_player;
    QPushButton *m_licenseBadge = nullptr;
    PlayerAvatarCircle *m_avatar = nullptr;
    QPushButton *m_nameButton = nullptr;
    StyledText *m_shownName = nullptr;
    QLabel *m_account = nullptr;
};

} // namespace zemarill
