#pragma once

#include <QPixmap>
#include <QWidget>

namespace zemarill {

// The picture that follows the pointer during a drag. It takes no pointer input, so the widget
// under the pointer stays the one found beneath it.
class DragImage : public QWidget {
    Q_OBJECT
public:
    explicit DragImage(QWidget &root);

    void showImage(const QPixmap &image, QPoint grabOffset, double opacity);
    void follow(QPoint rootPos);
    void clear();
    const QPixmap &pixmap() const { return m_pixmap; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_pixmap;
    QPoint m_grabOffset;
    double m_opacity = 1;
};

} // namespace zemarill
