#pragma once

#include <QString>

namespace zemarill {

// The style of a scroll area on the dark panels: see-through, with a thin pale scroll bar.
QString darkScrollAreaStyle();

} // namespace zemarill
