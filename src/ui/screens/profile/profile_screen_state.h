#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace zemarill {

class WebOpener;

// The account's services as the profile uses them; failures are thrown (CloudError).
struct ProfileServices {
    std::function<QCoro::Task<>(QString)> setDisplayName;
    std::function<QCoro::Task<>(QString)> setAvatar;
    std::function<QCoro::Task<>()> signOut;
    std::function<QCoro::Task<>()> deleteAccount;
    // Points, gems, keys and experience, in that order.
    std::function<QCoro::Task<>()> resetProgress;
    // True when the browser opened the page.
    std::function<bool(const QUrl &)> openAddress;

    // The profile and account managers and the keepers; pages open through the opener.
    static ProfileServices accounts(std::shared_ptr<WebOpener> opener);
};

// What the profile's actions ask of the screen: the view gives it.
struct ProfilePrompts {
    std::function<bool()> isShown;
    std::function<void(const QString &)> showMessage;
    // The text saved, or none for "Cancelar" and a dismissed dialog.
    std::function<QCoro::Task<std::optional<QString>>(QString current)> askName;
    // The avatar id tapped, or none.
    std::function<QCoro::Task<std::optional<QString>>()> askAvatar;
    std::function<QCoro::Task<bool>()> confirmSignOut;
    std::function<QCoro::Task<bool>()> confirmDeleteAccount;
    // Opens the sign-in screen with nothing beneath it.
    std::function<void()> openLogin;
};

// The profile's actions, without widgets; shared, so that an action outlives a closed screen.
class ProfileScreenState : public std::enable_shared_from_this<ProfileScreenState> {
public:
    ProfileScreenState(ProfileServices services, ProfilePrompts prompts);

    // The Spanish deed of the content's licence.
    static QUrl licenseAddress();

    QCoro::Task<> editName(QString current);
    QCoro::Task<> pickAvatar();
    QCoro::Task<> confirmSignOut();
    QCoro::Task<> confirmDeleteAccount();
    QCoro::Task<> deleteAccount();
    void openLicense() const;

private:
    ProfileServices m_services;
    ProfilePrompts m_prompts;
};

} // namespace zemarill
