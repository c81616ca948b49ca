#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace zemarill {

// The interface's small line icons, drawn as vector paths so they stay sharp at every scale.
enum class LineIcon {
    back, lightBulb, bin, play, pause, hourglass, forward, stepLine, stepChange, copy, share, community, flask,
    save, open, upload, book, keyboard, variable, chevronDown, close, stop, replay, speed, compass, flag,
    braces, output, forkRoute, stickyNote, paw, musicNote, puzzle, terminal, chart, globe, image,
    lock, tick, more, wand, table,
};

void paintLineIcon(QPainter &painter, LineIcon icon, const QRectF &box, const QColor &color);

} // namespace zemarill
