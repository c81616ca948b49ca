#pragma once

#include "ui/kit/page_stack.h"

namespace zemarill {

// The home screen, at the bottom of the page stack once the splash has gone. For now it shows
// only the application's name.
class HomeScreen : public Page {
    Q_OBJECT
public:
    HomeScreen();
};

} // namespace zemarill
