#pragma once

#include "ui/kit/page_stack.h"
#include "ui/screens/splash/splash_screen_state.h"

#include <QPixmap>

#include <memory>

namespace zemarill {

class SplashLogo;

// The first page: a breathing logo on a white background of grey squares, which waits for a tap
// on the logo. The first time, the tap leads through the story introduction; then the home screen
// takes the splash's place for good.
class SplashScreen : public Page {
    Q_OBJECT
public:
    explicit SplashScreen(SplashWork work = SplashWork::application());
    ~SplashScreen() override;

    SplashLogo &logo() const { return *m_logo; }
    SplashScreenState &state() const { return *m_state; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void pageClosed() override;

private:
    SplashScreenState::Navigation navigation();
    // For the page's size and pixel ratio, when they changed; the logo gets it too.
    void drawBackground();

    std::unique_ptr<SplashScreenState> m_state;
    SplashLogo *m_logo;
    // The background, drawn once for the page's size.
    QPixmap m_background;
    bool m_drawnBefore = false;
};

} // namespace zemarill
