#include "ui/screens/story/world_color.h"

#include <array>

namespace zemarill {

QColor worldColor(int order)
{
    constexpr std::array<QRgb, 4> colors{0xFF306998, 0xFFE8B900, 0xFF4B8BBE, 0xFF1B4965};
    const int entry = ((order - 1) % 4 + 4) % 4;
    return QColor::fromRgba(colors[std::size_t(entry)]);
}

} // namespace zemarill
