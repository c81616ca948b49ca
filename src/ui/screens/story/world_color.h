#pragma once

#include <QColor>

namespace zemarill {

// A world's colour from its order number: four colours in turn, the first for world 1.
QColor worldColor(int order);

} // namespace zemarill
