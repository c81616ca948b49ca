/*
 * Encodes an image as PNG in memory. A null image and a failed save both give an empty array.
 */
#include "ui/canvases/world/export_sink.h"

#include <QBuffer>
#include <QImage>

namespace zemarill {

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    if (image.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

} // namespace zemarill
