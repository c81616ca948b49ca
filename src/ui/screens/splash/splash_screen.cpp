#include "ui/screens/splash/splash_screen.h"

#include "paint/splash_background.h"
#include "ui/screens/home/home_screen.h"
#include "ui/screens/splash/splash_logo.h"
#include "ui/screens/story/game_intro_screen.h"

#include <QPainter>
#include <QTimer>

namespace zemarill {

SplashScreen::SplashScreen(SplashWork work)
    : m_state(std::make_unique<SplashScreenState>(std::move(work), navigation())), m_logo(new SplashLogo(this))
{
    setObjectName(QStringLiteral("splashScreen"));
    // The background covers the page: nothing beneath it is painted again at the logo's frames.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The page takes the focus when it is shown: the logo has it, so the keyboard can start.
    setFocusProxy(m_logo);
    connect(m_logo, &SplashLogo::clicked, this, [this] { m_state->play(); });
}

SplashScreen::~SplashScreen() = default;

SplashScreenState::Navigation SplashScreen::navigation()
{
    // The state asks isShown before each of the others, so they only ever reach a live splash.
    return {
        .isShown = [shown = ShownToken(*this)] { return shown.stillShown(); },
        .showIntro =
            [this] {
                auto intro = std::make_unique<GameIntroScreen>();
                const Completion closed = intro->closing();
                pageStack()->push(std::move(intro));
                return closed;
            },
        .goHome =
            [this] {
                PageStack &stack = *pageStack();
                auto home = std::make_unique<HomeScreen>();
                const Page &bottom = *home;
                stack.push(std::move(home));
                stack.removeAllBeneath(&bottom);
            },
    };
}

void SplashScreen::resizeEvent(QResizeEvent *event)
{
    Page::resizeEvent(event);
    m_logo->place(splashLogoBox(width()), QRectF(rect()).center());
    drawBackground();
}

void SplashScreen::drawBackground()
{
    const QSize pixels = size() * devicePixelRatioF();
    if (m_background.size() == pixels)
        return;
    m_background = QPixmap(pixels);
    m_background.setDevicePixelRatio(devicePixelRatioF());
    QPainter painter(&m_background);
    paintSplashBackground(painter, size());
    painter.end();
    m_logo->setBackdrop(m_background);
}

void SplashScreen::paintEvent(QPaintEvent *)
{
    // Made again here as well: the screen's pixel ratio may have changed since the last resize.
    drawBackground();
    QPainter(this).drawPixmap(0, 0, m_background);
    if (std::exchange(m_drawnBefore, true))
        return;
    // Shown for the first time. The sound's start takes a while: after this frame, not before it.
    m_logo->startBreathing();
    QTimer::singleShot(0, this, [this] { m_state->firstShown(); });
}

void SplashScreen::pageClosed()
{
    m_logo->stopBreathing();
}

} // namespace zemarill
