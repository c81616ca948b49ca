#pragma once

#include "ui/screens/challenge/screen_dialogs.h"

namespace zemarill {

class Page;

// The screen's dialogs and messages in the window that shows the page; none once it has gone.
ScreenDialogs windowDialogs(const Page &page, bool isSecretZone);

} // namespace zemarill
