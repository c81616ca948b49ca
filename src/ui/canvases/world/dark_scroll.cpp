/*
 * Returns the style sheet for scroll areas on dark panels: a see-through area and viewport child,
 * and a 6 px vertical bar with a rounded translucent white handle at least 24 px tall, no arrow
 * buttons and no page fill.
 */
#include "ui/canvases/world/dark_scroll.h"

namespace zemarill {

QString darkScrollAreaStyle()
{
    return QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
                          "QScrollBar:vertical { background: transparent; width: 6px; margin: 0; }"
                          "QScrollBar::handle:vertical { background: rgba(255, 255, 255, 61); border-radius: 3px;"
                          " min-height: 24px; }"
                          "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                          "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }");
}

} // namespace zemarill
