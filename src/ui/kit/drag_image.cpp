/*
 * A child of the root that takes no mouse input and paints the dragged pixmap at its opacity;
 * follow keeps the grab point under the pointer, and clear hides it.
 */
#include "ui/kit/drag_image.h"

#include <QPainter>

namespace zemarill {

DragImage::DragImage(QWidget &root) : QWidget(&root)
{
    setObjectName(QStringLiteral("dragImage"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void DragImage::showImage(const QPixmap &image, QPoint grabOffset, double opacity)
{
    m_pixmap = image;
    m_grabOffset = grabOffset;
    m_opacity = opacity;
    resize(image.deviceIndependentSize().toSize());
    show();
    raise();
}

void DragImage::follow(QPoint rootPos)
{
    // Pointer at (100,50) with grab offset (10,5) puts the image's corner at (90,45).
    move(rootPos - m_grabOffset);
}

void DragImage::clear()
{
    hide();
    m_pixmap = {};
}

void DragImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    painter.drawPixmap(0, 0, m_pixmap);
}

} // namespace zemarill
