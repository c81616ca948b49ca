#pragma once

class QLayout;

namespace zemarill {

// Empties the layout for building it again: its items are deleted, and the widgets they hold and
// those of the layouts nested in it leave their parent at once and are deleted when control
// returns to the event loop, so that a rebuild may start from an event of one of them.
void clearLayout(QLayout &layout);

} // namespace zemarill
