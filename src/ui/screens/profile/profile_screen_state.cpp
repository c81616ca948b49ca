/*
 * Runs the profile's actions as coroutines: it asks the view through ProfilePrompts and acts
 * through ProfileServices. Each action first takes a shared pointer to itself, so the state lives
 * until the coroutine finishes. After each await it checks isShown before using a prompt, since
 * the page may have closed meanwhile. accounts connects the services to the profile and auth
 * managers and to the four keepers.
 */
#include "ui/screens/profile/profile_screen_state.h"

#include "services/auth_manager.h"
#include "services/experience_keeper.h"
#include "services/gem_keeper.h"
#include "services/key_keeper.h"
#include "services/profile_manager.h"
#include "services/score_keeper.h"
#include "ui/kit/desktop_seams.h"

namespace zemarill {
namespace {

QCoro::Task<> resetEverything()
{
    // Each reset is awaited before the next one starts; an exception from one skips those after
    // it.
    co_await ScoreKeeper::resetLocal();
    co_await GemKeeper::resetLocal();
    co_await KeyKeeper::resetLocal();
    co_await ExperienceKeeper::resetLocal();
}

} // namespace

ProfileServices ProfileServices::accounts(std::shared_ptr<WebOpener> opener)
{
    return {.setDisplayName = [](QString name) { return ProfileManager::instance().setDisplayName(name); },
            .setAvatar = [](QString id) { return ProfileManager::instance().setAvatar(id); },
            .signOut = [] { return AuthManager::instance().signOut(); },
            .deleteAccount = [] { return AuthManager::instance().deleteAccount(); },
            .resetProgress = resetEverything,
            .openAddress = [opener](const QUrl &address) { return opener->open(address); }};
}

ProfileScreenState::ProfileScreenState(ProfileServices services, ProfilePrompts prompts)
    : m_services(std::move(services)), m_prompts(std::move(prompts))
{
}

QUrl ProfileScreenState::licenseAddress()
{
    return QUrl(QStringLiteral("https://creativecommons.org/licenses/by-nc-nd/4.0/deed.es"));
}

QCoro::Task<> ProfileScreenState::editName(QString current)
{
    const auto self = shared_from_this();
    const std::optional<QString> typed = co_await m_prompts.askName(current);
    // Cancelling gives an empty name, and so does a blank entry; neither is saved. For example, "
    // Ana " is saved as "Ana".
    const QString name = typed.value_or(QString()).trimmed();
    if (!name.isEmpty())
        co_await m_services.setDisplayName(name);
}

QCoro::Task<> ProfileScreenState::pickAvatar()
{
    const auto self = shared_from_this();
    const std::optional<QString> id = co_await m_prompts.askAvatar();
    if (id)
        co_await m_services.setAvatar(*id);
}

QCoro::Task<> ProfileScreenState::confirmSignOut()
{
    const auto self = shared_from_this();
    if (!co_await m_prompts.confirmSignOut())
        co_return;
    // A CloudError ends the action quietly. Only a successful sign-out opens the sign-in screen.
    try {
        co_await m_services.signOut();
    } catch (const CloudError &) {
        // Nobody was signed in: the profile simply stays.
        co_return;
    }
    if (m_prompts.isShown())
        m_prompts.openLogin();
}

QCoro::Task<> ProfileScreenState::confirmDeleteAccount()
{
    const auto self = shared_from_this();
    // isShown is asked only after the learner confirms, because && stops at a refusal.
    if (co_await m_prompts.confirmDeleteAccount() && m_prompts.isShown())
        co_await deleteAccount();
}

QCoro::Task<> ProfileScreenState::deleteAccount()
{
    const auto self = shared_from_this();
    std::optional<QString> failure;
    try {
        co_await m_services.deleteAccount();
    } catch (const CloudError &error) {
        failure = error.message();
    }
    // On failure, the error's text is shown after a fixed prefix and progress is left alone. Local
    // progress is reset only once the account is gone.
    if (failure) {
        if (m_prompts.isShown())
            m_prompts.showMessage(QStringLiteral("No se pudo eliminar la cuenta: ") + *failure);
        co_return;
    }
    co_await m_services.resetProgress();
    if (m_prompts.isShown())
        m_prompts.openLogin();
}

void ProfileScreenState::openLicense() const
{
    // The message appears only when the opener reports that the page did not open.
    if (!m_services.openAddress(licenseAddress()) && m_prompts.isShown())
        m_prompts.showMessage(QStringLiteral("No se pudo abrir la licencia."));
}

} // namespace zemarill
