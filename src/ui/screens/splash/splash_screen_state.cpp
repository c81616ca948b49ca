#include "ui/screens/splash/splash_screen_state.h"

#include "services/progress_writes.h"

#include <QtGlobal>

#include <exception>

namespace zemarill {

SplashScreenState::SplashScreenState(SplashWork work, Navigation navigation)
    : m_work(std::move(work)),
      m_navigation(std::move(navigation)),
      m_progress(m_work.loadProgress(), QStringLiteral("no se pudo cargar el progreso")),
      m_account(m_work.startAccount(), QStringLiteral("no se pudo iniciar la cuenta"))
{
}

void SplashScreenState::firstShown() const
{
    m_work.startWhenShown();
}

QCoro::Task<> SplashScreenState::play()
{
    if (std::exchange(m_playing, true))
        co_return;
    // The state goes with the splash: after a wait, only a splash still shown may be touched.
    const auto isShown = m_navigation.isShown;
    bool wentHome = false;
    try {
        wentHome = co_await toHome();
    } catch (const std::exception &error) {
        qWarning("zemarill: el inicio no pudo seguir: %s", error.what());
    }
    if (!wentHome && isShown())
        m_playing = false;
}

QCoro::Task<bool> SplashScreenState::toHome()
{
    // Everything a resumed step needs is copied first, for the same reason.
    const StartedWork progress = m_progress;
    const StartedWork account = m_account;
    const SplashWork work = m_work;
    const Navigation navigation = m_navigation;

    const bool ready = co_await progress.succeeded() && co_await account.succeeded();
    if (!ready || !navigation.isShown())
        co_return false;
    if (!co_await work.hasSeenIntro()) {
        // A flag that cannot be written only means the introduction shows again next time.
        QCoro::Task<> marking = evenIfUnsaved(work.markIntroSeen());
        co_await marking;
        if (!navigation.isShown())
            co_return false;
        co_await navigation.showIntro();
    }
    if (!navigation.isShown())
        co_return false;
    navigation.goHome();
    co_return true;
}

} // namespace zemarill
