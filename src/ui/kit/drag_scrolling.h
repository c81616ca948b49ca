#pragma once

class QAbstractScrollArea;

namespace zemarill {

// Lets a list be dragged with the mouse or a pen, and flicked, as well as scrolled by the wheel,
// the trackpad and touch; it stops at its ends. A press that does not become a drag still reaches
// the control under it.
void enableDragScrolling(QAbstractScrollArea &area);

} // namespace zemarill
