/*
 * Returns the style sheets for scroll bars and scroll areas that sit on dark ground.
 */
#include "ui/widgets/dark_scroll.h"

#include "paint/theme_colors.h"

namespace zemarill {

QString darkScrollBarStyle()
{
    // The one %1 fills both handles with the whiteTrack colour. The zero-size add-line and
    // sub-line remove the arrow buttons.
    return QStringLiteral("QScrollBar:vertical { background: transparent; width: 6px; margin: 0; }"
                          "QScrollBar:horizontal { background: transparent; height: 6px; margin: 0; }"
                          "QScrollBar::handle:vertical { background: %1; border-radius: 3px; min-height: 24px; }"
                          "QScrollBar::handle:horizontal { background: %1; border-radius: 3px; min-width: 24px; }"
                          "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
                          "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"
                          "QAbstractScrollArea::corner { background: transparent; }")
        .arg(cssColor(themeColor::whiteTrack));
}

QString darkScrollAreaStyle()
{
    // The second selector also clears the viewport and the content widget inside it, so the dark
    // ground shows through.
    return QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }") + darkScrollBarStyle();
}

} // namespace zemarill
