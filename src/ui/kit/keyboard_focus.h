#pragma once

namespace zemarill {

// For the whole application, installed once (later calls change nothing): Return and Enter press
// the focused button as Space does, while a text field keeps them as its own; and while the
// learner works with the keys, the focused button shows a ring around it, in the theme's primary
// colour edged with white so that it stands out on light and dark screens alike. A press of the
// pointer puts the ring away until the next key.
void installKeyboardFocus();

} // namespace zemarill
