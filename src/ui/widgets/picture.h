#pragma once

#include <QImage>
#include <QPixmap>
#include <QStringView>
#include <QWidget>

#include <functional>

namespace zemarill {

// A picture of the data folder's assets, read and scaled to fit within pixels on a worker thread,
// for pictures that take longer than a frame to decode, and handed to `arrived` on the receiver's
// thread; nothing arrives once the receiver is gone. A missing file gives a null image.
void readScaledPicture(QStringView assetPath, QSize pixels, QObject &receiver,
                       std::function<void(const QImage &)> arrived);

// One picture of the data folder's assets at a fixed size; a missing file draws nothing.
class Picture : public QWidget {
    Q_OBJECT
public:
    Picture(QStringView assetPath, QSize size, QWidget *parent = nullptr);

    // How opaque the picture is drawn, 0 to 1.
    double opacity() const { return m_opacity; }
    void setOpacity(double opacity);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    // Scaled once for the size and the screen's pixel ratio.
    QPixmap m_scaled;
    double m_opacity = 1;
};

} // namespace zemarill
