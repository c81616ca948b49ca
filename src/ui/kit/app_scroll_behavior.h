#pragma once

class QAbstractScrollArea;

namespace zemarill {

// How the application's lists scroll: dragged with the mouse or a pen, and flicked, as well as
// by the wheel, the trackpad and touch; they stop at their ends. A press that does not become a
// drag still reaches the control under it. Canvases with drags of their own do not take it.
namespace AppScrollBehavior {
void applyTo(QAbstractScrollArea &area);
} // namespace AppScrollBehavior

} // namespace zemarill
