#pragma once

#include "ui/kit/page_stack.h"
#include "ui/screens/splash/splash_work.h"

#include <QPixmap>

namespace zemarill {

class SplashLogo;

// The first page: a breathing logo on a white background of grey squares. It starts the
// progress loads and the account when created, the sound and the profile once its first frame is
// drawn, and waits for a tap on the logo. The first time, the tap leads through the story introduction;
// then the home screen takes the splash's place for good.
class SplashScreen : public Page {
    Q_OBJECT
public:
    explicit SplashScreen(SplashWork work = SplashWork::application());

    SplashLogo &logo() const { return *m_logo; }

    // The tap on the logo: waits for the loads and the account, shows the introduction once
    // (its flag written first) and replaces the splash by the home screen. A failed load leaves
    // the splash as it is. A tap while an earlier one is still on its way does nothing.
    QCoro::Task<> play();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void pageClosed() override;

private:
    // Answers whether the splash went on to the home screen.
    QCoro::Task<bool> toHome();

    SplashWork m_work;
    StartedWork m_progress;
    StartedWork m_account;
    SplashLogo *m_logo;
    // The background, drawn once for the page's size.
    QPixmap m_background;
    bool m_drawnBefore = false;
    bool m_playing = false;
};

} // namespace zemarill
