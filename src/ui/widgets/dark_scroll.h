#pragma once

#include <QString>

namespace zemarill {

// The scroll bars of the dark screens and panels: thin and pale on a see-through track, with no
// arrows and no light corner, so that they read as part of the dark screen. For a widget whose
// scroll areas all sit on dark ground.
QString darkScrollBarStyle();

// The style of a scroll area on the dark panels: see-through, with the dark screens' scroll bars.
QString darkScrollAreaStyle();

} // namespace zemarill
