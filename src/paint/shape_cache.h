#pragma once

#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;

namespace zemarill {

// Paints a shape through the process-wide pixmap cache: the first call for a key renders it at
// the painter's device pixel ratio and scale, later ones copy the pixmap. For canvases that
// repaint many unchanged shapes each frame. Under a rotation or shear it paints directly.
void paintThroughCache(QPainter &painter, QSizeF size, const QString &key,
                       const std::function<void(QPainter &)> &paint);

// The cache key of one picture: what the shape's painter depends on and its size.
QString shapeCacheKey(QStringView kind, std::initializer_list<double> fields, QSizeF size);

} // namespace zemarill
