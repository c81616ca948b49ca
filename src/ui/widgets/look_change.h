#pragma once

#include <QLayout>
#include <QWidget>

namespace zemarill {

// Gives a painted widget with a padded child its new look: a repaint only when the shape's painter
// would draw differently, a new layout only when the padding changed.
template <class Look, class PainterFor>
void changeLook(QWidget &widget, QLayout &layout, Look &current, const Look &next, PainterFor painterFor)
{
    const bool repaint = painterFor(next).shouldRepaint(painterFor(current));
    const bool relayout = next.padding != current.padding;
    current = next;
    if (relayout)
        layout.setContentsMargins(next.padding);
    if (repaint)
        widget.update();
}

} // namespace zemarill
