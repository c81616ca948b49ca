#pragma once

#include <QImage>
#include <QRect>

#include <optional>

namespace zemarill {

// The smallest rectangle holding every pixel that is not wholly transparent; none when all are.
std::optional<QRect> opaqueBounds(const QImage &image);

} // namespace zemarill
