/*
 * Cycles four brand colours by world order.
 */
#include "paint/theme_colors.h"
#include "ui/screens/story/world_color.h"

#include <array>

namespace zemarill {

QColor worldColor(int order)
{
    constexpr std::array<QRgb, 4> colors{themeColor::brandBlue, themeColor::brandGold, themeColor::brandBlueLight, themeColor::brandBlueNight};
    // Order 5 gives 0; order 0 gives 3, the +4 lifting a negative remainder.
    const int entry = ((order - 1) % 4 + 4) % 4;
    return QColor::fromRgba(colors[std::size_t(entry)]);
}

} // namespace zemarill
