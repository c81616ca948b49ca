#pragma once

#include "ui/kit/window_root.h"

namespace zemarill {

// The application object: it sets the application's theme and the toolkit's English labels (no
// Qt translation is loaded; every text of ours is Spanish) and the icon of every window, and its
// first page is the splash. It holds no state of its own.
class ZemarillApp : public WindowRoot {
    Q_OBJECT
public:
    ZemarillApp();
};

} // namespace zemarill
