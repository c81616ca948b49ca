#pragma once

class QLayout;

namespace zemarill {

// Empties the layout for building it again: its items, the widgets they hold and those of the
// layouts nested in it are deleted.
void clearLayout(QLayout &layout);

} // namespace zemarill
