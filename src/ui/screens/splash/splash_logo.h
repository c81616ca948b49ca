#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QSizeF>

namespace zemarill {

class RepeatingAnimation;

// The box the logo is fitted in: 85 % of the available width, at most 520 px, and as tall as
// the picture's proportion makes it.
QSizeF splashLogoBox(double availableWidth);

// The logo's breathing scale along its period: 0.94 at the start, 1.08 halfway, easing in and out
// each way.
double breathScale(double phase);

// The splash's logo, scaled by its breathing about its centre; a tap on it starts the
// application. The widget is the largest breath's size, the box centred in it. The picture is
// large: it is read and scaled off the UI thread, so that the splash's first frame does not wait
// for it, and shows once it is ready, cut to what it shows. A frame of the breath repaints only
// where the picture was and is, and only when it has grown or shrunk by a pixel of the screen.
class SplashLogo : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr double smallestScale = 0.94;
    static constexpr double largestScale = 1.08;

    explicit SplashLogo(QWidget *parent = nullptr);

    // Places the logo's box centred on the point.
    void place(QSizeF box, QPointF centre);
    QSizeF box() const { return m_box; }
    double scale() const { return m_scale; }
    bool hasPicture() const { return !m_picture.isNull(); }

    // The page's background, laid beneath the picture by the logo itself: a frame of the breath
    // then repaints nothing of the page.
    void setBackdrop(const QPixmap &backdrop);

    // 850 ms larger, 850 ms smaller, for as long as the logo lives or until it stops.
    void startBreathing();
    void stopBreathing();

signals:
    void pictureReady();

protected:
    void paintEvent(QPaintEvent *event) override;
    // Return and Enter tap it, as Space does.
    void keyPressEvent(QKeyEvent *event) override;
    // Only the logo as drawn takes the tap, not the room left for its breathing.
    bool hitButton(const QPoint &pos) const override;

private:
    // The box at the breath's scale, which takes the tap.
    QRectF drawnRect() const;
    // Where the picture's visible part is drawn at a scale, on whole pixels of the screen.
    QRectF pictureRect(double scale) const;
    void breathe(double phase);

    // At the largest box and breath at the screen's pixel ratio, cut to its visible part; each
    // frame only scales it.
    QPixmap m_picture;
    QPixmap m_backdrop;
    QRectF m_visible; // the visible part's place in the whole picture, as shares of its size
    QSizeF m_box;
    double m_scale = smallestScale;
    RepeatingAnimation *m_breath = nullptr;
};

} // namespace zemarill
