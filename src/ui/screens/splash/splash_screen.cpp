#include "ui/screens/splash/splash_screen.h"

#include "paint/splash_background.h"
#include "ui/screens/home/home_screen.h"
#include "ui/screens/splash/splash_logo.h"
#include "ui/screens/story/game_intro_screen.h"

#include <QPainter>
#include <QTimer>
#include <QtGlobal>

#include <exception>

namespace zemarill {

SplashScreen::SplashScreen(SplashWork work)
    : m_work(std::move(work)),
      m_progress(m_work.loadProgress(), QStringLiteral("no se pudo cargar el progreso")),
      m_account(m_work.startAccount(), QStringLiteral("no se pudo iniciar la cuenta")),
      m_logo(new SplashLogo(this))
{
    setObjectName(QStringLiteral("splashScreen"));
    connect(m_logo, &SplashLogo::clicked, this, [this] { play(); });
}

QCoro::Task<> SplashScreen::play()
{
    if (std::exchange(m_playing, true))
        co_return;
    const ShownToken shown(*this);
    bool wentHome = false;
    try {
        wentHome = co_await toHome();
    } catch (const std::exception &error) {
        qWarning("zemarill: no se pudo guardar que la introducción se vio: %s", error.what());
    }
    if (shown && !wentHome)
        m_playing = false;
}

QCoro::Task<bool> SplashScreen::toHome()
{
    // Everything a resumed step needs is copied first: the splash may be gone by then.
    const ShownToken shown(*this);
    const StartedWork progress = m_progress;
    const StartedWork account = m_account;
    const auto hasSeenIntro = m_work.hasSeenIntro;
    const auto markIntroSeen = m_work.markIntroSeen;

    const bool ready = co_await progress.succeeded() && co_await account.succeeded();
    if (!ready || !shown)
        co_return false;
    if (!co_await hasSeenIntro()) {
        co_await markIntroSeen();
        if (!shown)
            co_return false;
        auto intro = std::make_unique<GameIntroScreen>();
        const Completion introClosed = intro->closing();
        pageStack()->push(std::move(intro));
        co_await introClosed;
    }
    if (!shown)
        co_return false;
    PageStack &stack = *pageStack();
    auto home = std::make_unique<HomeScreen>();
    const Page &bottom = *home;
    stack.push(std::move(home));
    stack.removeAllBeneath(&bottom);
    co_return true;
}

void SplashScreen::resizeEvent(QResizeEvent *event)
{
    Page::resizeEvent(event);
    m_logo->place(splashLogoBox(width()), QRectF(rect()).center());
}

void SplashScreen::paintEvent(QPaintEvent *)
{
    const QSize pixels = size() * devicePixelRatioF();
    if (m_background.size() != pixels) {
        m_background = QPixmap(pixels);
        m_background.setDevicePixelRatio(devicePixelRatioF());
        QPainter painter(&m_background);
        paintSplashBackground(painter, size());
    }
    QPainter(this).drawPixmap(0, 0, m_background);
    if (std::exchange(m_drawnBefore, true))
        return;
    // Shown for the first time. The sound's start takes a while: after this frame, not before it.
    m_logo->startBreathing();
    QTimer::singleShot(0, this, [this] { m_work.startWhenShown(); });
}

void SplashScreen::pageClosed()
{
    m_logo->stopBreathing();
}

} // namespace zemarill
