/*
 * Chooses between two fixed screen looks for a zone: neon cyan and white on a night ground for the
 * secret zone, and the brand blue with grey text on the light ground for every other zone.
 */
#include "paint/theme_colors.h"

namespace zemarill {

ZoneLook zoneLook(bool secret)
{
    using namespace themeColor;
    // In the secret look the accent, the card border and the top bar's icons all share the cyan,
    // while the title and card text are plain white.
    if (secret)
        return ZoneLook{
            .accent = QColor::fromRgba(secretCyan),
            .background = QColor::fromRgba(secretNight),
            .card = QColor::fromRgba(secretCard),
            .cardBorder = QColor::fromRgba(secretCyan),
            .ink = Qt::white,
            .title = Qt::white,
            .barInk = QColor::fromRgba(secretCyan),
            .label = QColor::fromRgba(whiteText),
            .icon = QColor::fromRgba(whiteIcon),
            .itemLabel = QColor::fromRgba(whiteText),
            .sectionIdle = QColor::fromRgba(whiteText),
        };
    // In the light look the palette's labels and icons share one muted grey, and the title and bar
    // icons share barInk.
    return ZoneLook{
        .accent = QColor::fromRgba(brandBlue),
        .background = QColor::fromRgba(screenBackground),
        .card = Qt::white,
        .cardBorder = QColor::fromRgba(cardBorder),
        .ink = QColor::fromRgba(codeInk),
        .title = QColor::fromRgba(barInk),
        .barInk = QColor::fromRgba(barInk),
        .label = QColor::fromRgba(textMuted),
        .icon = QColor::fromRgba(textMuted),
        .itemLabel = QColor::fromRgba(textSecondary),
        .sectionIdle = QColor::fromRgba(textBody),
    };
}

} // namespace zemarill
