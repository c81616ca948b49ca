#pragma once

#include <QImage>
#include <QPixmap>
#include <QStringView>
#include <QWidget>

namespace zemarill {

// One picture of the data folder's assets at a fixed size; a missing file draws nothing.
class Picture : public QWidget {
    Q_OBJECT
public:
    Picture(QStringView assetPath, QSize size, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    // Scaled once for the size and the screen's pixel ratio.
    QPixmap m_scaled;
};

} // namespace zemarill
